/*
 * Runs one aging pass of a panel project: drawer and optics adjustment, panel check, mixing, lamp
 * start, the main measurement and then a separate HDL-C measurement. The constructor splits the
 * project's tests into the main items, collected by a TestAbsb over a reduced project, and the
 * HDL-C item, which run adds to the results only after the main phase. Phases set m_run.step and
 * wait through hold, so a stop request or a silent board ends them; a failure sets StepFault or
 * StepStopped and calls Stop, and run emits finshed on each way out.
 */
#include "agingprojectthread.h"

#include "CmdComm/spidatathread.h"
#include "MiQC/iqcerrtype.h"
#include "MiQC/miqc.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "lampcheck.h"
#include "platform/clock.h"
#include "projectinfctl.h"
#include "runconstants_p.h"
#include "testabsb.h"

#include <QDebug>

#include <algorithm>

namespace {
// Lamp sample wait: 500 polls 5 ms apart, about 2.5 seconds.
constexpr int kLampPolls = 500;
constexpr int kLampPollMs = 5;
constexpr int kCycleMs = 4000;
// The main phase may last 300 s and the HDL-C phase 100 s before it counts as timed out.
constexpr qint64 kMeasureLimitMs = 300000;
constexpr qint64 kHdlcLimitMs = 100000;
constexpr int kHdlcCycles = 10;
constexpr int kRestSeconds = 120;
constexpr int kMainTableSeconds = 2;
constexpr int kHdlcTableSeconds = 25;
constexpr int kLocationLow = 380;
constexpr int kLocationHigh = 480;

} // namespace

AgingProjectThread::AgingProjectThread(ProjectInfo *project, QObject *parent,
                                       const RunDevices &devices)
    : AgingRun(project, devices, parent)
    , m_named(!project->name.isEmpty())
    , m_reduced(new ProjectInfo)
{
    QMap<QString, TestRes> results;
    // Collects each wavelength used by any test once, in first-seen order, including the HDL-C
    // item's.
    for (const TestInfo &item : qAsConst(project->tests)) {
        for (int wl : {int(item.wl1()), int(item.wl2())}) {
            if (!m_run.wavelengths.contains(wl))
                m_run.wavelengths.append(wl);
        }
        TestInfo copy = item;
        // The HDL-C item is set aside without a results entry, so the main collector never works
        // on it.
        if (item.Name() == kHdlc)
            m_hdlcItem = item;
        else
            results.insert(item.Name(), TestRes(copy, project->name));
    }
    m_run.results = results;
    m_reduced->name = project->name;
    m_reduced->mix = project->mix;
    m_reduced->tests = mainItems();
    // The hole/wave table is packed from the main items only, and the collector is sized from it
    // right after.
    ProjectInfCtl::PackHoleWaveInf(m_reduced->tests);
    m_collector.reset(new TestAbsb(ProjectInfCtl::getHoleWaveInfSize(), m_reduced.get(),
                                   m_run.results, m_run.earlyValues, m_run.earlySamples,
                                   &m_run.resultsMutex, m_run.dev.collect, m_run.dev.optics));
    // A project that fails chkProject leaves the thread in StepFault before any start.
    if (!chkProject()) {
        m_run.step = StepFault;
        Stop();
    }
}

AgingProjectThread::~AgingProjectThread()
{
    // Sets the stop flag and waits for run to return before the members are destroyed.
    if (isRunning()) {
        m_run.stop = true;
        wait();
    }
}

void AgingProjectThread::Start()
{
    if (!m_named) {
        // Nothing to run: no project was loaded into the thread.
        emit finshed();
        return;
    }
    AgingRun::Start();
}

// Lamp start table: each entry is flashed three times in XENONFlash_Start, and its wl1 and wl2 key
// the AD1 and AD2 maxima.
QVector<HoleWaveInfo> AgingProjectThread::lampTable1()
{
    return {{29, 0, 1}, {29, 2, 3}, {29, 4, 5}, {29, 6, 7}, {29, 8, 8}};
}

QVector<HoleWaveInfo> AgingProjectThread::lampTable2()
{
    return {{1, 0, 8},  {4, 0, 8},  {3, 0, 8}, {12, 0, 8},
            {26, 0, 8}, {26, 1, 2}, {4, 1, 2}, {29, 0, 8}};
}

void AgingProjectThread::run()
{
    // A drawer failure returns without setting a step.
    if (!ChamberInOut()) {
        emit finshed();
        return;
    }
    // Order: panel, mixing, board alive, then lamp start and table; the first failure skips the
    // rest.
    if (!chkPanel() || !mix() || boardSilent() || !anaInit()) {
        m_run.step = StepFault;
        Stop();
        emit finshed();
        return;
    }
    motormonitor(true);
    if (!test()) {
        // A StepFault set inside test stays; any other failure, such as a stop request or a
        // timeout, counts as stopped.
        if (m_run.step != StepFault)
            m_run.step = StepStopped;
        Stop();
        emit finshed();
        return;
    }
    {
        // Inserted under resultsMutex, the lock the collector shares, so the HDL-C entry appears
        // only after the main phase.
        std::lock_guard<std::mutex> lock(m_run.resultsMutex);
        m_run.results.insert(kHdlc, TestRes(m_hdlcItem, m_project->name));
    }
    // Replaces the hole/wave table with the HDL-C item's before its mixing.
    ProjectInfCtl::PackHoleWaveInf_HDL_C(m_hdlcItem);
    if (!HDL_C_mix() || boardSilent() || !HDL_C_anaInit()) {
        m_run.step = StepFault;
        Stop();
    } else {
        motormonitor(true);
        if (!HDL_C_test()) {
            if (m_run.step != StepFault)
                m_run.step = StepStopped;
            Stop();
        }
    }
    emit finshed();
}

bool AgingProjectThread::ChamberInOut()
{
    QString fault;
    if (!haltDisc(&fault)) {
        Stop();
        if (!fault.isEmpty())
            emit ChamberInOutError(fault);
        return false;
    }
    // Handed to drawerCycle to run the optical adjustment; a failed adjustment also emits
    // Signal_err.
    const auto adjust = [this] {
        if (MiQC::OptmodelAdj())
            return true;
        emit Signal_err();
        return false;
    };
    if (drawerCycle(5000, &fault, adjust))
        return true;
    // With no fault text the thread is not stopped and nothing is emitted; false is returned
    // either way.
    if (!fault.isEmpty()) {
        Stop();
        emit ChamberInOutError(fault);
    }
    return false;
}

bool AgingProjectThread::mix()
{
    m_run.step = StepMixing;
    // scriptPart with true selects the main phase's share of the mix script; HDL_C_mix passes
    // false.
    return runScript(scriptPart(m_project->mix, true), true);
}

bool AgingProjectThread::HDL_C_mix()
{
    m_run.step = StepHdlcMixing;
    qDebug() << "Aging HDL-C mixing";
    return runScript(scriptPart(m_project->mix, false), false);
}

bool AgingProjectThread::anaInit()
{
    m_run.step = StepTesting;
    qDebug() << "Aging project testing";
    // A new pass folder is made first, then both the collector and the quality record's run info
    // point at it, so deviceinfo.txt lands beside the raw data.
    beginPassFolder();
    const QString folder = passFolder();
    m_collector->setDataFolder(folder);
    IqcRunInfo info = m_run.qc.runInfo();
    info.dataFolder = folder;
    m_run.qc.setRunInfo(info);
    measuringSpeed();
    // hold fails on a stop or a silent board, before the lamp is reset.
    if (!hold(25000))
        return false;
    m_run.dev.flash->Reset();
    if (!XENONFlash_Start())
        return false;
    return sendMainTable();
}

bool AgingProjectThread::sendMainTable()
{
    return sendTable(kMainTableSeconds);
}

bool AgingProjectThread::HDL_C_anaInit()
{
    m_run.step = StepHdlcTesting;
    qDebug() << "Aging HDL_C testing";
    measuringSpeed();
    return sendHdlcTable();
}

bool AgingProjectThread::sendHdlcTable()
{
    return sendTable(kHdlcTableSeconds);
}

void AgingProjectThread::flashTable(const QVector<HoleWaveInfo> &table, int perEntry)
{
    // Each entry takes perEntry consecutive slots; example 5 entries at 3 each set a count of 15
    // and slots 0 to 14.
    m_run.dev.flash->XENONFlash_Delay(m_run.mcucfg.xdelay);
    m_run.dev.flash->XENONFlash_Count(uchar(perEntry * table.size()));
    int slot = 0;
    for (const HoleWaveInfo &e : table) {
        for (int j = 0; j < perEntry; ++j) {
            unsigned char word[4];
            SPIdataThread::ulong2array(
                    XenonFlashCtl::tableWord(uchar(slot++), e.hole, e.wl1, e.wl2), word);
            m_run.dev.spi->writeMySPI(word);
        }
    }
    m_run.dev.flash->XENONFlash_Start();
}

bool AgingProjectThread::waitSamples(int target, int *count)
{
    // Stops early on m_run.stop; *count then holds the last read count, or the caller's value if
    // no poll ran.
    for (int i = 0; i < kLampPolls && !m_run.stop; ++i) {
        *count = m_run.dev.collect->ReadRAM_CurrCount(target);
        if (*count >= target)
            return true;
        if (i + 1 < kLampPolls)
            Clock::sleepMs(kLampPollMs);
    }
    return false;
}

// Waits in slices of at most one second so a stop or a silent board is noticed within a second;
// true only once the full time has passed.
bool AgingProjectThread::hold(qint64 ms)
{
    constexpr qint64 kSliceMs = 1000;
    Clock::ElapsedTimer held;
    held.start();
    for (;;) {
        if (m_run.stop || boardSilent())
            return false;
        const qint64 left = ms - held.elapsed();
        if (left <= 0)
            return true;
        if (pause(qMin(left, kSliceMs)))
            return false;
    }
}

bool AgingProjectThread::boardSilent()
{
    // Watched through the whole pass, so a busy moment is no silence: the
    // board reports several times a second.
    constexpr qint64 kSilentMs = 30000;
    // Silent means the motor reported no known speed in the last 30 s.
    if (m_run.dev.motor->speedKnown(kSilentMs))
        return false;
    // The fault is logged, set and signalled once per thread; later calls only return true.
    if (!m_silentSaid) {
        m_silentSaid = true;
        logBoth(QStringLiteral("Aging 747 board silent 0303"));
        m_run.step = StepFault;
        emit ChamberInOutError(QStringLiteral("0303"));
    }
    return true;
}

bool AgingProjectThread::XENONFlash_Start()
{
    m_lampMax.clear();
    const QVector<HoleWaveInfo> first = lampTable1();
    flashTable(first, 3);
    int count = 0;
    // Three flashes per entry, each kSamples samples: 3 × 5 × kSamples in all.
    if (!waitSamples(3 * first.size() * kSamples, &count)) {
        // A stop request ends quietly; otherwise the shortfall is logged with motor speed and
        // correction counts.
        if (m_run.stop)
            return false;
        int zero = 0;
        int nonzero = 0;
        corrections(&zero, &nonzero);
        const int speed = m_run.dev.motor->ReadSpeed();
        count = m_run.dev.collect->ReadRAM_CurrCount(3 * first.size() * kSamples);
        logBoth(QString::asprintf("Aging ram_write_count:%d motorspeed:%d zero:%d nonzero:%d",
                                  count, speed, zero, nonzero));
        emit Signal_err();
        return false;
    }
    // Flash slots 3e to 3e+2 belong to entry e; with {29, 8, 8} wavelength 8 keeps the AD2
    // readings, since insert replaces the AD1 ones.
    for (int e = 0; e < first.size(); ++e) {
        QVector<int> ad1;
        QVector<int> ad2;
        for (int j = 0; j < 3; ++j) {
            ad1 << m_run.dev.collect->ReadAD1Max_FPGA(uchar(3 * e + j));
            ad2 << m_run.dev.collect->ReadAD2Max_FPGA(uchar(3 * e + j));
        }
        m_lampMax.insert(first.at(e).wl1, ad1);
        m_lampMax.insert(first.at(e).wl2, ad2);
    }
    // The lamp energy check is recorded; it does not end the pass.
    m_run.qc.PreTestChk(m_lampMax, m_run.wavelengths);

    const QVector<HoleWaveInfo> second = lampTable2();
    flashTable(second, 1);
    // One flash per entry of the second table, so 8 × kSamples samples.
    if (!waitSamples(second.size() * kSamples, &count)) {
        if (!m_run.stop)
            lampShortfall(count);
        return false;
    }
    for (int j = 0; j < second.size(); ++j) {
        m_run.dev.collect->ReadAD1Max_FPGA(uchar(j));
        m_run.dev.collect->ReadAD2Max_FPGA(uchar(j));
    }
    return true;
}

void AgingProjectThread::lampShortfall(int count)
{
    const int speed = motorSpeed();
    // Only with the motor speed in band is the location readout tried; all values from 380 to 480
    // give the Leak02141 record, any other case the Leak0214 one.
    if (speed >= kSpeedBandLow && speed <= kSpeedBandHigh) {
        LampCheck lamp(m_run, nullptr);
        const QVector<int> location = lamp.locationReadout();
        // An empty readout does not count as located.
        const bool located = !location.isEmpty()
                && std::all_of(location.cbegin(), location.cend(),
                               [](int v) { return v >= kLocationLow && v <= kLocationHigh; });
        if (located) {
            QStringList joined;
            for (int v : location)
                joined << QString::number(v);
            const QString where = joined.join(QLatin1Char(' '));
            logBoth(QString::asprintf("ram_write_count:%d motorspeed:%d location:%s", count, speed,
                                      qPrintable(where)));
            m_run.qc.AddiQCErrType(IqcBit::Leak02141);
            m_run.qc.AddiQCSummary(QStringLiteral("0214"),
                                   QStringLiteral("ram_value:%1 motorspeed:%2 location:%3 0214漏液")
                                           .arg(quint16(count))
                                           .arg(speed)
                                           .arg(where));
            m_run.step = StepFault;
            emit Signal_err();
            return;
        }
    }
    int zero = 0;
    int nonzero = 0;
    corrections(&zero, &nonzero);
    logBoth(QString::asprintf("ram_write_count:%d motorspeed:%d zero:%d nonzero:%d", count, speed,
                              zero, nonzero));
    m_run.qc.AddiQCErrType(IqcBit::Leak0214);
    m_run.qc.AddiQCSummary(QStringLiteral("0214"),
                           QStringLiteral("ram_value:%1 motorspeed:%2 zero:%3 nonzero:%4 0214")
                                   .arg(quint16(count))
                                   .arg(speed)
                                   .arg(zero)
                                   .arg(nonzero));
    m_run.step = StepFault;
    emit Signal_err();
}

bool AgingProjectThread::test()
{
    Clock::ElapsedTimer phase;
    phase.start();
    writeToItems(kStarted.arg(lineTime()));
    m_run.dev.flash->Startcheck();
    // The first hold gives one full cycle before the first count check.
    bool going = hold(kCycleMs);
    const int size = ProjectInfCtl::getHoleWaveInfSize();
    for (int c = 1; going && !m_run.stop && phase.elapsed() <= kMeasureLimitMs; ++c) {
        // Cycle c needs c times the table size; example size 40, cycle 3 needs 120 samples.
        const int count = m_run.dev.collect->ReadRAM_CurrCount(c * size);
        if (count < c * size) {
            int zero = 0;
            int nonzero = 0;
            corrections(&zero, &nonzero);
            logBoth(QString::asprintf(
                    "Aging ram_write_count:%d read_count:%d motorspeed:%d zero:%d nonzero:%d",
                    count, c, int(m_run.dev.motor->ReadSpeed()), zero, nonzero));
            m_run.step = StepFault;
            emit Signal_err();
            return false;
        }
        // The collector starts at the first sample of this cycle.
        m_collector->Start((c - 1) * size);
        // After the last cycle the lamp and the collectors stop, and each main item gets its
        // result and an end line in its data file.
        if (c == TestAbsb::kCycles) {
            pause(1000);
            m_run.dev.flash->Reset();
            closeallthread();
            const QMap<QString, TestRes> results = m_run.resultsCopy();
            const QString finished = kFinished.arg(lineTime());
            for (const TestInfo &item : mainItems()) {
                savetoTmpData(item.Name(), results.value(item.Name()).resultText);
                savetoTmpData(item.Name(), finished);
            }
            m_run.step = StepMainDone;
            return true;
        }
        going = hold(kCycleMs);
    }
    // Only a timeout sets m_run.stop here; a loop ended by hold or a stop request is reported as
    // stopped only.
    if (phase.elapsed() > kMeasureLimitMs) {
        logBoth(QStringLiteral("test exceed 300 seconds"));
        m_run.stop = true;
    }
    m_run.dev.flash->Reset();
    writeToItems(kStopped.arg(lineTime()));
    return false;
}

bool AgingProjectThread::HDL_C_test()
{
    Clock::ElapsedTimer phase;
    phase.start();
    savetoTmpData(kHdlc, kStarted.arg(lineTime()));
    m_run.dev.flash->Startcheck();
    bool going = hold(kCycleMs);
    int s = 0;
    for (int c = 1; going && !m_run.stop && phase.elapsed() <= kHdlcLimitMs; ++c) {
        // Two samples per cycle: cycle c needs 2c.
        const int count = m_run.dev.collect->ReadRAM_CurrCount(2 * c);
        if (count < 2 * c) {
            logBoth(QString::asprintf("Aging HDL-C ram_write_count:%d read_count:%d", count, c));
            m_run.step = StepFault;
            emit Signal_err();
            return false;
        }
        QString pointLine;
        // s carries over between cycles, so each sample is read once; odd s go to saveChole and
        // trigger calc, even s to saveMhole.
        for (; s < 2 * c; ++s) {
            // Both wavelength ids are the settings' wl340.
            ads_hole sample {0, 0, quint8(m_run.mcucfg.wl340), quint8(m_run.mcucfg.wl340)};
            // readSample takes numbers from 1, hence s + 1.
            m_run.dev.collect->readSample(quint16(s + 1), &sample.ad1, &sample.ad2);
            std::lock_guard<std::mutex> lock(m_run.resultsMutex);
            TestRes &res = m_run.results[kHdlc];
            // finalCycle is set before the last cycle's samples are saved, so their calc already
            // sees it.
            if (c == kHdlcCycles)
                res.finalCycle = 1;
            if (s % 2 == 1) {
                res.saveChole(sample);
                res.calc();
                pointLine = res.debugText;
            } else {
                res.saveMhole(sample);
            }
            if (!pointLine.isEmpty()) {
                if (!savetoTmpData(kHdlc, pointLine))
                    qDebug() << "save absb error!";
                pointLine.clear();
            }
        }
        if (c == kHdlcCycles) {
            pause(1000);
            m_run.dev.flash->Reset();
            closeallthread();
            // The last cycle ends the pass: heater and motor halt, results are written, and the
            // drawer cycles before the rest; true is returned whatever the pause gives.
            m_run.dev.temp->Halt();
            m_run.dev.motor->BLDC_Halt();
            savetoTmpData(kHdlc, m_run.resultsCopy().value(kHdlc).resultText);
            savetoTmpData(kHdlc, kFinished.arg(lineTime()));
            m_run.step = StepDone;
            ChamberInOut();
            // Two minutes: leaving the screen must not wait them out.
            pause(kRestSeconds * 1000);
            return true;
        }
        going = hold(kCycleMs);
    }
    // As in the main phase, only a timeout sets m_run.stop.
    if (phase.elapsed() > kHdlcLimitMs) {
        logBoth(QStringLiteral("HDL-C test exceed 100 seconds"));
        m_run.stop = true;
    }
    m_run.dev.flash->Reset();
    savetoTmpData(kHdlc, kStopped.arg(lineTime()));
    return false;
}
