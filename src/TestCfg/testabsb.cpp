/*
 * Turns one measuring cycle of collector samples into absorbance records. Each run() reads slots
 * from m_first on: first one per distinct contrast channel, then one per measured item in the
 * project's order, feeds them to the item's TestRes under the shared results lock, appends its
 * debug line to the item's raw-data file and emits absbchked. The first three cycles keep raw
 * samples and give TP and ALB an early value; cycle kCycles marks every record final and checks
 * the curves. Start() sets the start slot and runs a cycle; Stop() also resets the cycle count.
 */
#include "testabsb.h"

#include "data/globalvariable.h"
#include "data/projectinfo.h"
#include "device/collectctl.h"
#include "projectinfctl.h"
#include "rawdatafile.h"
#include "settings/cfgsettingini.h"

#include <QDebug>

#include <cmath>

namespace {
constexpr int kEarlyCycles = 3;
constexpr double kMinR2 = 0.9;

// The measuring and contrast channels share the item's wavelengths and differ only in the hole.
HoleWaveInfo measuringChannel(const TestInfo &item)
{
    return HoleWaveInfo {item.hole(), item.wl1(), item.wl2()};
}

HoleWaveInfo contrastChannel(const TestInfo &item)
{
    return HoleWaveInfo {item.conthole(), item.wl1(), item.wl2()};
}
} // namespace

// The lock is the caller's when given, else the object's own, so records shared with the run stay
// guarded by one mutex.
TestAbsb::TestAbsb(int tableSize, ProjectInfo *project, QMap<QString, TestRes> &results,
                   QMap<QString, double> &earlyValues,
                   QMap<HoleWaveInfo, QVector<ads_hole>> &earlySamples, std::mutex *resultsLock,
                   CollectCtl *collector, CfgSettingIni *optics)
    : m_tableSize(tableSize)
    , m_project(project)
    , m_results(results)
    , m_earlyValues(earlyValues)
    , m_collector(collector ? collector : CollectCtl::Instance())
    , m_earlySamples(earlySamples)
    , m_lock(resultsLock ? resultsLock : &m_ownLock)
    // Taken here, on the owner's thread, like the rest of the run's check.
    , m_plainText(GlobalVariable::gs_projecttest || GlobalVariable::sOutputMsgType == 1)
{
    // Both scales of every reading use the 340 DA level of the lamp settings, read once here.
    m_scale = (optics ? optics : CfgSettingIni::Instance())->getMcucfg().wl340;
}

void TestAbsb::Start(int first)
{
    m_first = first;
    m_stop = false;
    m_pause = false;
    run();
}

void TestAbsb::Stop()
{
    m_stop = true;
    m_cycle = 0;
}

void TestAbsb::Pause()
{
    m_pause = true;
}

void TestAbsb::Restart(int first)
{
    m_first = first;
    m_pause = false;
}

// Reads the slot at m_first plus s and advances s, so the caller's counter fixes the slot order.
ads_hole TestAbsb::readNext(int &s)
{
    ads_hole r;
    m_collector->readSample(quint16(m_first + s), &r.ad1, &r.ad2);
    r.scale1 = r.scale2 = m_scale;
    ++s;
    return r;
}

bool TestAbsb::savetoTmpData(QString item, QString line)
{
    return RawDataFile::append(m_dataFolder, RawDataFile::itemFile(item), line, !m_plainText);
}

void TestAbsb::run()
{
    if (m_stop)
        return;
    ++m_cycle;
    const QVector<TestInfo> items = m_project->Tests();
    if (m_cycle == kCycles) {
        std::lock_guard<std::mutex> lock(*m_lock);
        for (TestRes &r : m_results)
            r.finalCycle = 1;
    }
    m_contrast.clear();
    // Slots count from 1 past m_first: two items sharing contrast hole 29 read that hole once at
    // m_first+1, then their own holes at m_first+2 and m_first+3.
    int s = 1;
    for (const TestInfo &item : items) {
        // Factor items take no slot, and a contrast channel already read this cycle is not read
        // again.
        if (item.isFactorItem() || m_contrast.contains(contrastChannel(item)))
            continue;
        const ads_hole reading = readNext(s);
        m_contrast.insert(contrastChannel(item), reading);
        // Contrasts read with a start offset of 0 are kept for method-1 items, which compare
        // against them instead of the current cycle's.
        if (m_first == 0)
            m_firstContrast.insert(contrastChannel(item), reading);
    }
    for (const TestInfo &item : items) {
        const QString name = item.Name();
        if (item.isFactorItem()) {
            if (m_cycle == 1) {
                std::lock_guard<std::mutex> lock(*m_lock);
                auto it = m_results.find(name);
                if (it != m_results.end())
                    it->getk_b();
            }
            continue;
        }
        // The slot is taken before the record lookup below, so an item with no record still uses
        // its slot and later items keep their places.
        const ads_hole reading = readNext(s);
        if (m_cycle <= kEarlyCycles)
            m_earlySamples[measuringChannel(item)].append(reading);
        const QMap<HoleWaveInfo, ads_hole> &contrasts
                = item.method() == 1 ? m_firstContrast : m_contrast;
        // A channel with no contrast, such as a method-1 item before any offset-0 cycle, is
        // compared against zero readings at the run's scale.
        ads_hole contrast {0, 0, m_scale, m_scale};
        contrast = contrasts.value(contrastChannel(item), contrast);
        QString line;
        {
            std::lock_guard<std::mutex> lock(*m_lock);
            auto it = m_results.find(name);
            // Leaving here drops the lock and skips the file line and the signal.
            if (it == m_results.end())
                continue;
            it->saveMhole(reading);
            it->saveChole(contrast);
            it->calc();
            // Cycle 3's early value maps the mean of the first three absorbances through the fit:
            // 0.2, 0.3 and 0.4 with k 2 and b 0.1 give 0.7.
            if (m_cycle == kEarlyCycles
                && (name == QLatin1String("TP") || name == QLatin1String("ALB"))) {
                it->getk_b();
                if (it->absSeries.size() > 2) {
                    const double mean
                            = (it->absSeries.at(0) + it->absSeries.at(1) + it->absSeries.at(2)) / 3;
                    m_earlyValues.insert(name, mean * it->k + it->b);
                }
            }
            line = it->debugText;
        }
        // The file is written outside the lock; a failed write is only logged.
        if (!savetoTmpData(name, line))
            qDebug() << "save absb error!";
        emit absbchked(name);
    }
    if (m_cycle == kCycles)
        checkCurves();
}

double TestAbsb::endSlopeLimit(const QString &item)
{
    static const QMap<QString, double> limits {
            {QStringLiteral("TP"), 0.015},  {QStringLiteral("ALB"), 0.01},
            {QStringLiteral("TBIL"), 0.01}, {QStringLiteral("DBIL"), 0.1},
            {QStringLiteral("UA"), 0.005},  {QStringLiteral("Ca2+"), 0.007},
            {QStringLiteral("P"), 0.016},   {QStringLiteral("TG"), 0.3},
            {QStringLiteral("CHOL"), 0.07}, {QStringLiteral("HDL-C"), 0.004},
            {QStringLiteral("GLU"), 0.025}, {QStringLiteral("CRE"), 0.035},
    };
    // Items not listed get 0, which checkCurves takes as no end-point check.
    return limits.value(item, 0.0);
}

bool TestAbsb::endPointSettled(const QVector<double> &x, double limit)
{
    const int n = x.size();
    if (n < 3)
        return true; // nothing to judge; such a record has no end point anyway
    // Both of the last two steps must be smaller than limit times the later value: with limit
    // 0.01, 1.000, 1.005, 1.008 has steps 0.005 and 0.003, under 0.01005 and 0.01008, so it is
    // settled; a NaN fails.
    if (!(limit * std::fabs(x[n - 1]) > std::fabs(x[n - 1] - x[n - 2])))
        return false;
    return limit * std::fabs(x[n - 2]) > std::fabs(x[n - 2] - x[n - 3]);
}

void TestAbsb::checkCurves()
{
    // Works on a copy, so the signals are emitted without holding the results lock.
    QMap<QString, TestRes> records;
    {
        std::lock_guard<std::mutex> lock(*m_lock);
        records = m_results;
    }
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        // Method-0 records get the end-point test; all others get the fit test, which reports an
        // R2 below 0.9.
        if (it->info.method() == 0) {
            const double limit = endSlopeLimit(it.key());
            if (limit > 0 && !endPointSettled(it->absSeries, limit))
                emit unnormalend(it.key());
        } else if (it->R2 < kMinR2) {
            emit unnormalR2(it.key(), it->R2);
        }
    }
}
