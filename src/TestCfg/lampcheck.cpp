// The lamp start of a run and the early readings the mixing script asks for:
// the reference levels through hole 29, the first readings of the control
// and item holes before the sample reaches them, the leak check when the
// sample memory falls behind, and the DA check after the run.
#include "lampcheck.h"

#include "CmdComm/comdata.h"
#include "CmdComm/fpgaregisters.h"
#include "CmdComm/spidatathread.h"
#include "data/projectinfo.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/xenonflashctl.h"
#include "platform/clock.h"
#include "projectinfctl.h"
#include "projectthread.h"
#include "runconstants_p.h"
#include "runstate.h"
#include "settings/devicesettingini.h"
#include "testabsb.h"

#include <QDebug>

#include <algorithm>

namespace {
// Seconds the lamp is left warming, after the forced flashes, before the lamp start.
constexpr int kWarmUpSeconds = 24;
// Inclusive band for every location register value. Within it, a sample count fault is recorded as
// a leak with the location values.
constexpr int kLocationLow = 380;
constexpr int kLocationHigh = 480;

// Each value is narrowed to uchar, so anything above 255 wraps.
HoleWaveInfo entry(int hole, int wl1, int wl2)
{
    return HoleWaveInfo {uchar(hole), uchar(wl1), uchar(wl2)};
}

// The first neighbour pair closer than kConsistent starts the run of settled
// values; none: no level.
int firstClose(const QVector<double> &v)
{
    // Expects sorted input, where close readings sit next to each other. For example, sorted 100,
    // 250, 255 returns 1 when 5 is under kConsistent and 150 is not.
    for (int i = 0; i + 1 < v.size(); ++i) {
        if (qAbs(v.at(i + 1) - v.at(i)) < kConsistent)
            return i;
    }
    return -1;
}

int runLevel(const QVector<double> &v, int from)
{
    // Sums from 'from' while each step to the next stays under kConsistent, stopping at the first
    // larger step. The sum is truncated before dividing, so 250 and 255 give 505 / 2 = 252.
    double sum = v.at(from);
    int count = 1;
    for (int i = from + 1; i < v.size() && qAbs(v.at(i) - v.at(i - 1)) < kConsistent; ++i) {
        sum += v.at(i);
        ++count;
    }
    return int(qint64(sum) / count);
}
} // namespace

LampCheck::LampCheck(RunState &run, std::function<void(int, int)> askReader)
    : m_run(run)
    , m_askReader(std::move(askReader))
{ }

LampReadings LampCheck::readings() const
{
    // The snapshot is taken under the lamp lock, so it cannot be copied while XENONStart or
    // XENONFlash_Start holds that lock.
    std::lock_guard<std::recursive_mutex> lock(m_lampMutex);
    return LampReadings {m_lampAd, m_ctrlres, m_firstAds, m_holeRef, m_sampleRef, m_2sres};
}

bool LampCheck::settledLevel(QVector<double> a, QVector<double> b, int *levelA, int *levelB)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    const int ia = firstClose(a);
    const int ib = firstClose(b);
    // Both channels must settle, or neither level is written.
    if (ia < 0 || ib < 0)
        return false;
    *levelA = runLevel(a, ia);
    *levelB = runLevel(b, ib);
    return true;
}

QPair<adgain, adgain> LampCheck::adPair(double ad1, int gain1, double ad2, int gain2)
{
    adgain a;
    a.ad = ad1;
    a.gain = gain1;
    adgain b;
    b.ad = ad2;
    b.gain = gain2;
    return qMakePair(a, b);
}

void LampCheck::programSequence(const QVector<HoleWaveInfo> &table, int perEntry, bool start)
{
    // The flash count is entries times perEntry, cast to uchar. Each entry then fills perEntry
    // consecutive slots with a running slot number. For example, 5 entries at 3 each give count
    // 15, and entry 2 takes slots 6 to 8.
    m_run.dev.flash->XENONFlash_Delay(m_run.mcucfg.xdelay);
    m_run.dev.flash->XENONFlash_Count(uchar(table.size() * perEntry));
    int slot = 0;
    for (const HoleWaveInfo &e : table) {
        for (int j = 0; j < perEntry; ++j) {
            unsigned char word[4];
            SPIdataThread::ulong2array(
                    XenonFlashCtl::tableWord(uchar(slot++), e.hole, e.wl1, e.wl2), word);
            m_run.dev.spi->writeMySPI(word);
        }
    }
    if (start)
        m_run.dev.flash->XENONFlash_Start();
}

bool LampCheck::waitSamples(int target, int polls, int gapMs, bool above, int *count)
{
    int last = 0;
    // Up to polls reads, gapMs apart. above requires strictly more than target, otherwise target
    // or more. *count receives the last count read even on a timeout, so a fault report can show
    // it.
    for (int i = 0; i < polls; ++i) {
        last = m_run.dev.collect->ReadRAM_CurrCount(target);
        if (above ? last > target : last >= target) {
            if (count)
                *count = last;
            return true;
        }
        Clock::sleepMs(gapMs);
    }
    if (count)
        *count = last;
    return false;
}

int LampCheck::motorSpeed() const
{
    // Median of the last three speedWindow entries, with missing entries counted as 0. A single
    // reading of 1200 sorts as 0, 0, 1200 and gives 0.
    QList<int> speeds = m_run.dev.board->speedWindow;
    speeds = speeds.mid(qMax(0, speeds.size() - 3));
    while (speeds.size() < 3)
        speeds.prepend(0);
    std::sort(speeds.begin(), speeds.end());
    return speeds.at(1);
}

QVector<int> LampCheck::locationReadout()
{
    // The strobe is pulsed 0, 1, 0 before the location registers are read.
    m_run.dev.spi->writeRegister(Fpga::kLocationStrobeReg, 0);
    Clock::sleepMs(1);
    m_run.dev.spi->writeRegister(Fpga::kLocationStrobeReg, 1);
    Clock::sleepMs(1);
    m_run.dev.spi->writeRegister(Fpga::kLocationStrobeReg, 0);
    Clock::sleepMs(10);
    // Above the type's version limit (301 for FPGA type 2, otherwise 226) values are scaled by 4
    // after the integer division by 50. For example, raw 5000 gives 100, or 400 when scaled.
    const int limit = m_run.dev.device->getFPGA() == 2 ? 301 : 226;
    const bool scaled = m_run.dev.mcu->fpgaVersion.value().toInt() > limit;
    QVector<int> values;
    for (int i = 0; i < Fpga::kLocationRegs; ++i) {
        quint16 raw = 0;
        m_run.dev.spi->readRegister(uchar(Fpga::kLocationFirstReg + i), &raw);
        values.append(raw / 50 * (scaled ? 4 : 1));
    }
    return values;
}

void LampCheck::sampleCountFault(int count, int cycle)
{
    const int speed = motorSpeed();
    // A negative cycle marks the lamp start, whose log and summary lines leave out read_count.
    const bool lampStart = cycle < 0;
    if (speed >= kSpeedBandLow && speed <= kSpeedBandHigh) {
        const QVector<int> location = locationReadout();
        const bool located = std::all_of(location.cbegin(), location.cend(), [](int v) {
            return v >= kLocationLow && v <= kLocationHigh;
        });
        // A median speed inside the band with every location value in range records Leak02141.
        // Anything else records Leak0214 with the correction values. Either way the step becomes
        // fault.
        if (located) {
            QStringList joined;
            for (int v : location)
                joined << QString::number(v);
            const QString where = joined.join(QLatin1Char(' '));
            if (lampStart)
                qDebug("ram_write_count:%d motorspeed:%d location:%s", count, speed,
                       qPrintable(where));
            else
                qDebug("ram_write_count:%d read_count:%d motorspeed:%d location:%s", count, cycle,
                       speed, qPrintable(where));
            m_run.qc.AddiQCErrType(IqcBit::Leak02141);
            const QString readCount
                    = lampStart ? QString() : QStringLiteral("read_count:%1 ").arg(cycle);
            m_run.qc.AddiQCSummary(
                    QStringLiteral("0214"),
                    QStringLiteral("ram_value:%1 %2motorspeed:%3 location:%4 0214漏液")
                            .arg(quint16(count))
                            .arg(readCount)
                            .arg(speed)
                            .arg(where));
            m_run.step = ProjectThread::StepFault;
            return;
        }
    }
    QVector<int> correction;
    m_run.dev.mcu->Read_Correction(correction);
    // value() gives 0 when the correction list is shorter.
    const int zero = correction.value(0);
    const int nonzero = correction.value(1);
    if (lampStart)
        qDebug("ram_write_count:%d motorspeed:%d zero:%d nonzero:%d", count, speed, zero, nonzero);
    else
        qDebug("ram_write_count:%d read_count:%d motorspeed:%d zero:%d nonzero:%d", count, cycle,
               speed, zero, nonzero);
    m_run.qc.AddiQCErrType(IqcBit::Leak0214);
    const QString readCount = lampStart ? QString() : QStringLiteral("read_count:%1 ").arg(cycle);
    m_run.qc.AddiQCSummary(QStringLiteral("0214"),
                           QStringLiteral("ram_value:%1 %2motorspeed:%3 zero:%4 nonzero:%5 0214")
                                   .arg(quint16(count))
                                   .arg(readCount)
                                   .arg(quint16(speed))
                                   .arg(zero)
                                   .arg(nonzero));
    m_run.step = ProjectThread::StepFault;
}

void LampCheck::closeScriptChecks()
{
    std::lock_guard<std::recursive_mutex> lock(m_lampMutex);
    m_scriptChecksClosed = true;
}

bool LampCheck::scriptCheckTooLate(const char *check) const
{
    // Once closed, a check the script asks for is skipped with a log line; the lamp start and
    // closeScriptChecks() close them.
    if (m_scriptChecksClosed)
        qDebug("%s left out: the lamp start has begun or the run has ended", check);
    return m_scriptChecksClosed;
}

void LampCheck::XENONStart()
{
    std::lock_guard<std::recursive_mutex> lock(m_lampMutex);
    // Reads every hole once at wavelengths 0 and 8, with the 340 gain on both channels. On a
    // timeout m_2sres stays empty, having been cleared first.
    if (scriptCheckTooLate("early lamp reading"))
        return;
    m_flashTable.clear();
    for (int hole = kFirstHole; hole <= kLastHole; ++hole)
        m_flashTable.append(entry(hole, 0, 8));
    m_2sres.clear();
    const int n = m_flashTable.size();
    programSequence(m_flashTable, 1);
    if (!waitSamples(n * kSamples, 500, 5, false))
        return;
    const int gain = m_run.mcucfg.wl340;
    for (int i = 0; i < n; ++i)
        m_2sres.append(adPair(m_run.dev.collect->ReadAD1Max_FPGA(uchar(i)), gain,
                              m_run.dev.collect->ReadAD2Max_FPGA(uchar(i)), gain));
}

int LampCheck::warmUpAndStart()
{
    {
        // The lamp lock covers only the core setting and ten forced flashes 10 ms apart.
        std::lock_guard<std::recursive_mutex> lamp(m_lampMutex);
        m_run.dev.flash->XENONFlash_Core(5, 0, 0, 1);
        for (int i = 0; i < 10; ++i) {
            m_run.dev.flash->XENONFlash_Force();
            Clock::sleepMs(10);
        }
    }
    // The lamp is free while it warms up: a check the script asked for at
    // the end of mixing runs now, before the lamp start.
    m_run.timeline.mark(RunTimeline::WarmUp);
    // Each second ends on the warm-up's schedule, so the wake-ups' delays do
    // not add up (from the next whole millisecond: none is shorter).
    const qint64 warmUpStart = Clock::monotonicMs() + 1;
    for (int i = 0; i < kWarmUpSeconds; ++i)
        Clock::sleepUntil(warmUpStart + (i + 1) * 1000);
    // Retaking the lamp lock lets a script check still holding it finish before the lamp start.
    // The mutex is recursive, so XENONFlash_Start can lock it again on this thread.
    std::lock_guard<std::recursive_mutex> lamp(m_lampMutex);
    m_run.timeline.mark(RunTimeline::LampStart);
    m_run.dev.flash->Reset();
    return XENONFlash_Start();
}

int LampCheck::XENONFlash_Start()
{
    std::lock_guard<std::recursive_mutex> lock(m_lampMutex);
    // Checks are closed before lampStart runs, so a script check waiting on the lock afterwards
    // finds them closed. m_lampStartMs keeps how long the lamp start took.
    m_scriptChecksClosed = true;
    Clock::ElapsedTimer took;
    took.start();
    const int result = lampStart();
    m_lampStartMs = took.elapsed();
    return result;
}

// Returns 0 after a sample count fault or a failed pre-test check. Otherwise it returns 1, also
// when a stage-3 hole could not be collected, which is only written to the device data.
int LampCheck::lampStart()
{
    // Stage 1: the lamp at every wavelength through the reference hole.
    m_lampAd.clear();
    m_flashTable.clear();
    m_ctrlres.clear();
    // Five entries at three flashes each cover wavelength indexes 0 to 8. The last pairs 8 with
    // itself, so its AD2 readings replace the AD1 ones under key 8, as QMap::insert overwrites.
    m_flashTable << entry(kReferenceHole, 0, 1) << entry(kReferenceHole, 2, 3)
                 << entry(kReferenceHole, 4, 5) << entry(kReferenceHole, 6, 7)
                 << entry(kReferenceHole, 8, 8);
    programSequence(m_flashTable, 3);
    int count = 0;
    if (!waitSamples(m_flashTable.size() * 3 * kSamples, 500, 5, false, &count)) {
        sampleCountFault(count, -1);
        return 0;
    }
    for (int e = 0; e < m_flashTable.size(); ++e) {
        QVector<int> ad1;
        QVector<int> ad2;
        for (int j = 0; j < 3; ++j) {
            // Entry e's three flashes sit in slots 3e to 3e+2.
            ad1 << m_run.dev.collect->ReadAD1Max_FPGA(uchar(3 * e + j));
            ad2 << m_run.dev.collect->ReadAD2Max_FPGA(uchar(3 * e + j));
        }
        m_lampAd.insert(m_flashTable.at(e).wl1, ad1);
        m_lampAd.insert(m_flashTable.at(e).wl2, ad2);
    }
    // A failed pre-test check runs the DA test before the run faults with ErrIqc.
    if (!m_run.qc.PreTestChk(m_lampAd, m_run.wavelengths)) {
        DA1test();
        m_run.errType = ProjectThread::ErrIqc;
        m_run.step = ProjectThread::StepFault;
        return 0;
    }

    // Stage 2: control holes and the calibrated items' holes, before the sample.
    const bool altHoles = m_run.context.panelId == 27;
    const int ctrl4 = altHoles ? 29 : 4;
    const int ctrl26 = altHoles ? 28 : 26;
    m_flashTable.clear();
    m_flashTable << entry(1, 0, 8) << entry(ctrl4, 0, 8) << entry(3, 0, 8) << entry(12, 0, 8)
                 << entry(ctrl26, 0, 8) << entry(ctrl26, 1, 2) << entry(ctrl4, 1, 2)
                 << entry(kReferenceHole, 0, 8);
    // The eight control entries fill the first slots and are read into m_ctrlres with the 340
    // gain. The items' holes follow in the order of flashed.
    const int controls = m_flashTable.size();
    QVector<TestInfo> flashed;
    {
        std::lock_guard<std::mutex> results(m_run.resultsMutex);
        for (const TestInfo &item : qAsConst(m_run.activeProject->tests)) {
            // operator[] inserts a default result for an item not yet in the map. Only items with
            // a nonzero k or b after getk_b() are flashed.
            TestRes &res = m_run.results[item.Name()];
            res.getk_b();
            if (res.k != 0 || res.b != 0) {
                m_flashTable << entry(item.hole(), 0, 8);
                flashed << item;
            }
        }
    }
    programSequence(m_flashTable, 1);
    if (!waitSamples(m_flashTable.size() * kSamples, 1200, 5, false, &count)) {
        sampleCountFault(count, -1);
        return 0;
    }
    const int g340 = m_run.mcucfg.wl340;
    const int g800 = m_run.mcucfg.wl800;
    for (int k = 0; k < controls; ++k)
        m_ctrlres.append(adPair(m_run.dev.collect->ReadAD1Max_FPGA(uchar(k)), g340,
                                m_run.dev.collect->ReadAD2Max_FPGA(uchar(k)), g340));
    m_sampleRef.clear();
    m_holeRef.clear();
    int tpHole = -1;
    for (int k = controls; k < m_flashTable.size(); ++k) {
        const TestInfo &item = flashed.at(k - controls);
        const quint16 ad1 = m_run.dev.collect->ReadAD1Max_FPGA(uchar(k));
        const quint16 ad2 = m_run.dev.collect->ReadAD2Max_FPGA(uchar(k));
        // ALB1 and ALB2 are kept out of m_firstAds but still enter m_holeRef. m_firstAds is keyed
        // by the whole entry.
        if (item.Name() != QLatin1String("ALB1") && item.Name() != QLatin1String("ALB2"))
            m_firstAds.insert(m_flashTable.at(k), ads_hole {ad1, ad2, 0, 0});
        if (item.Name() == QLatin1String("TP"))
            tpHole = item.hole();
        // When two items share a hole, the later reading stays.
        m_holeRef.insert(m_flashTable.at(k).hole, adPair(ad1, g340, ad2, g800));
    }

    // Stage 3: every other hole, read twice until two readings agree.
    for (int hole = kFirstHole; hole <= kLastHole; ++hole) {
        // Holes already read in stage 2 are skipped.
        if (m_holeRef.contains(uchar(hole)))
            continue;
        const QVector<HoleWaveInfo> one {entry(hole, 0, 8)};
        programSequence(one, 2);
        // The count must exceed 2*kSamples-1, that is, reach 2*kSamples. A timeout ends the lamp
        // start with 1 and leaves later holes unread.
        if (!waitSamples(2 * kSamples - 1, 80, 10, true)) {
            m_run.qc.savetoDevData({QStringLiteral("[Err]hole:%1 collect failed").arg(hole)});
            return 1;
        }
        QVector<double> a {double(m_run.dev.collect->ReadAD1Max_FPGA(0)),
                           double(m_run.dev.collect->ReadAD1Max_FPGA(1))};
        QVector<double> b {double(m_run.dev.collect->ReadAD2Max_FPGA(0)),
                           double(m_run.dev.collect->ReadAD2Max_FPGA(1))};
        // Two readings within kConsistent on both channels are averaged and truncated; 1000 and
        // 1005 give 1002.
        if (qAbs(a[0] - a[1]) <= kConsistent && qAbs(b[0] - b[1]) <= kConsistent) {
            m_holeRef.insert(
                    uchar(hole),
                    adPair(int((a[0] + a[1]) * 0.5), g340, int((b[0] + b[1]) * 0.5), g800));
            continue;
        }
        // Otherwise up to three more single flashes, sharing 40 polls of 10 ms in all, add a
        // reading to each channel, and each time the set is tested. For example, 1000, 1200, then
        // 1004 sort to 1000, 1004, 1200 and settle at 1002 when 4 is under kConsistent and 196 is
        // not.
        int budget = 40;
        bool settled = false;
        for (int flash = 0; flash < 3 && !settled; ++flash) {
            programSequence(one, 1);
            bool filled = false;
            while (budget > 0) {
                --budget;
                if (m_run.dev.collect->ReadRAM_CurrCount(kSamples - 1) > kSamples - 1) {
                    filled = true;
                    break;
                }
                Clock::sleepMs(10);
            }
            if (!filled) {
                m_run.qc.savetoDevData({QStringLiteral("[Err]hole:%1 collect failed").arg(hole)});
                return 1;
            }
            a << m_run.dev.collect->ReadAD1Max_FPGA(0);
            b << m_run.dev.collect->ReadAD2Max_FPGA(0);
            int la = 0;
            int lb = 0;
            if (settledLevel(a, b, &la, &lb)) {
                m_holeRef.insert(uchar(hole), adPair(la, g340, lb, g800));
                settled = true;
            }
        }
        // An unsettled hole stays out of m_holeRef and so out of m_sampleRef.
        if (!settled)
            m_run.qc.savetoDevData({QStringLiteral("[Err]hole:%1 can not find ad").arg(hole)});
    }

    // Stage 4: the holes the sample check compares later.
    for (auto it = m_holeRef.constBegin(); it != m_holeRef.constEnd(); ++it) {
        // Hole kFirstHole and the TP hole are left out; a tpHole of -1 leaves nothing else out
        // when no TP item was flashed.
        if (it.key() != kFirstHole && int(it.key()) != tpHole)
            m_sampleRef.insert(it.key(), it.value());
    }
    return 1;
}

QVector<QPair<double, double>> LampCheck::daTestResults() const
{
    // Returns a copy taken under the DA lock.
    std::lock_guard<std::mutex> lock(m_daMutex);
    return m_daTestRes;
}

int LampCheck::DA1test()
{
    // Flashes holes 12 and 26 to 29 at wavelengths 0 and 8 and waits 4 s. When at least one sample
    // per entry has arrived, the five AD pairs are appended to m_daTestRes, which is never cleared
    // here. A short count is only logged and returns 0.
    m_run.dev.flash->Reset();
    Clock::sleepMs(1000);
    m_daTestTable.clear();
    for (uchar hole : {12, 26, 27, 28, 29})
        m_daTestTable.append(HoleWaveInfo {hole, 0, 8});
    const int size = m_daTestTable.size();
    ProjectInfCtl::sendTable(m_daTestTable, 2, m_run.dev.spi);
    m_run.dev.flash->Startcheck();
    Clock::sleepMs(4000);
    const int count = m_run.dev.collect->ReadRAM_CurrCount(size);
    qDebug() << Q_FUNC_INFO << "DA1test"
             << "ram_write_count:" << count << " size:" << size;
    if (count < size) {
        QVector<int> correction;
        m_run.dev.mcu->Read_Correction(correction);
        qDebug("DAtest:ram_write_count:%d read_count:%d motorspeed:%d zero:%d nonzero:%d", count,
               size, int(m_run.dev.motor->ReadSpeed()), correction.value(0), correction.value(1));
        return 0;
    }
    QVector<QPair<double, double>> pairs;
    for (int i = 0; i < size; ++i) {
        quint16 ad1 = 0;
        quint16 ad2 = 0;
        // Sample addresses start at 1, so entry i is read from address i + 1.
        m_run.dev.collect->readSample(quint16(i + 1), &ad1, &ad2);
        pairs.append(qMakePair(double(ad1), double(ad2)));
    }
    {
        std::lock_guard<std::mutex> lock(m_daMutex);
        m_daTestRes += pairs;
    }
    m_run.dev.flash->Reset();
    return 1;
}
