/*
 * Runs the production aging kinds on the run thread. run() reads the kind from GlobalVariable and
 * calls one test; for Whole it chains motor, drawer, exposure and restart with &&, so SPI runs
 * only when all four return true. The tests poll m_run.stop between steps and halt the disc motor
 * where it is turning; pause() returns true when a stop cuts its wait short. The exposure kind
 * builds a reduced project and a TestAbsb collector for each measurement, then test() reads each
 * cycle's samples and hands their offset to that collector. m_counts sets how many checks, cycles,
 * passes or attempts each kind makes.
 */
#include "debugagingprojectthread.h"

#include "CmdComm/boardcommands.h"
#include "CmdComm/comdata.h"
#include "CmdComm/fpgaloader.h"
#include "CmdComm/updatehardware.h"
#include "MiQC/miqc.h"
#include "data/globalvariable.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "platform/clock.h"
#include "projectinfctl.h"
#include "runconstants_p.h"
#include "settings/devicesettingini.h"
#include "testabsb.h"

#include <QDebug>
#include <QDir>
#include <QFile>

namespace {
// The pause before the first sample count read in test() and between its polls and cycles.
constexpr int kCycleMs = 4000;
// Seconds sendTable() may take to send the packed exposure table; the SPI table below gets
// kSpiTableSeconds.
constexpr int kExposureTableSeconds = 25;
constexpr int kSpiTableSeconds = 2;
} // namespace

DebugAgingProjectThread::DebugAgingProjectThread(ProjectInfo *project, QObject *parent,
                                                 const RunDevices &devices)
    : AgingRun(project, devices, parent)
{ }

DebugAgingProjectThread::~DebugAgingProjectThread()
{
    // Only a running thread is told to stop and waited for, through the same flag every test
    // polls.
    if (isRunning()) {
        m_run.stop = true;
        wait();
    }
}

int DebugAgingProjectThread::kind() const
{
    return m_kind;
}

void DebugAgingProjectThread::run()
{
    // The kind is read when the thread runs, not when it is built, so a value set after
    // construction still counts. Any value outside 0 to 5 runs nothing.
    m_kind = GlobalVariable::gs_debugagingtype;
    switch (m_kind) {
    case Motor:
        BLDC_test();
        break;
    case Drawer:
        Chamer_test();
        break;
    case Exposure:
        Aging_test();
        break;
    case McuRestart:
        Hardware_test();
        break;
    case Spi:
        SPI_test();
        break;
    case Whole:
        // && stops the chain at the first kind that returns false, whether it faulted or was
        // stopped.
        if (BLDC_test() && Chamer_test() && Aging_test() && Hardware_test())
            SPI_test();
        break;
    default:
        break;
    }
}

// Checks the stop flag before each of up to seconds one-second pauses. True means a stop came and
// the motor was halted; false means the whole hold passed. For example, 30 gives up to 30 checks.
bool DebugAgingProjectThread::holdStopped(int seconds)
{
    for (int i = 0; i < seconds; ++i) {
        if (m_run.stop) {
            m_run.dev.motor->BLDC_Halt();
            return true;
        }
        pause(1000);
    }
    return false;
}

bool DebugAgingProjectThread::FPGA_test()
{
    if (FpgaLoader::test())
        return true;
    logBoth(QStringLiteral("spi read error"));
    return false;
}

// Once per second, for count seconds, logs a motor speed of 0 and optionally runs the FPGA read
// test. Both are only logged, never failures; only a stop halts the motor and returns false.
bool DebugAgingProjectThread::motorChecks(int count, bool withSpiTest)
{
    for (int i = 0; i < count; ++i) {
        if (m_run.stop) {
            m_run.dev.motor->BLDC_Halt();
            return false;
        }
        if (m_run.dev.motor->ReadSpeed() == 0)
            logBoth(QStringLiteral("Aging motor is not started"));
        if (withSpiTest)
            FPGA_test();
        pause(1000);
    }
    return true;
}

bool DebugAgingProjectThread::BLDC_test()
{
    if (!plainDrawerCycle() || !chkPanel())
        return false;
    MotorCtl *motor = m_run.dev.motor;
    motor->BLDC_Rotate_Clockwise();
    // The slow phase runs at 3000 for motorSlowChecks seconds (3600 by default), then the fast
    // phase at 6000 with the SPI read test for motorFastChecks (1800).
    motor->BLDC_SetSpeed(3000, true);
    motor->BLDC_Run(true);
    Clock::sleepMs(1000);
    if (!motorChecks(m_counts.motorSlowChecks, false))
        return false;
    motor->BLDC_Rotate_Clockwise();
    motor->BLDC_SetSpeed(6000, true);
    motor->BLDC_Run(true);
    if (!motorChecks(m_counts.motorFastChecks, true))
        return false;
    motor->BLDC_Halt();
    // The finish text goes out only when motor is the chosen kind; under Whole only SPI_test
    // emits, at the very end.
    if (kind() == Motor)
        emit daagingfinsh(QStringLiteral("电机老化结束"));
    return true;
}

bool DebugAgingProjectThread::Chamer_test()
{
    if (!plainDrawerCycle() || !chkPanel())
        return false;
    MotorCtl *motor = m_run.dev.motor;
    // Each cycle halts the disc, moves the drawer out and in, then runs 6000 for a second and 1200
    // held 30 s. Six one-second checks of that speed follow, then a halt and a 5 s rest; 100
    // cycles by default.
    for (int cycle = 0; cycle < m_counts.drawerCycles; ++cycle) {
        if (m_run.stop)
            return false;
        // A stop noticed while the disc halts also ends the test.
        if (!haltDisc() || m_run.stop)
            return false;
        if (!drawerCycle(1000))
            return false;
        motor->BLDC_SetSpeed(6000, true);
        motor->BLDC_Run(true);
        pause(1000);
        motor->BLDC_SetSpeed(1200, true);
        if (m_run.stop) {
            motor->BLDC_Halt();
            return false;
        }
        // True from holdStopped means the motor is already halted.
        if (holdStopped(30))
            return false;
        for (int check = 0; check < 6; ++check) {
            if (m_run.stop) {
                motor->BLDC_Halt();
                return false;
            }
            const int speed = motor->ReadSpeed();
            // 1260 is off by 60, more than 50, and is logged; 1240 is not. An off speed is only
            // logged, never a failure.
            if (drawerSpeedOff(speed)) {
                const QString line = QStringLiteral("motor speed is %1").arg(speed);
                qDebug() << line;
                qWarning() << line;
            }
            pause(1000);
        }
        motor->BLDC_Halt();
        pause(5000);
    }
    if (kind() == Drawer)
        emit daagingfinsh(QStringLiteral("进出舱老化结束"));
    return true;
}

bool DebugAgingProjectThread::Aging_test()
{
    // A failed project or panel check or mixing script marks the run as faulted and stops it. A
    // failed plain drawer cycle only returns false.
    if (!chkProject()) {
        m_run.step = StepFault;
        Stop();
        return false;
    }
    if (!plainDrawerCycle())
        return false;
    if (!chkPanel() || !runScript(scriptPart(m_project->mix, true), true)) {
        m_run.step = StepFault;
        Stop();
        return false;
    }
    for (int n = 0; n < m_counts.exposureMeasurements; ++n) {
        // Each measurement starts from fresh results, one TestRes per main item, swapped in under
        // resultsMutex so other holders of that lock never see a half-built map.
        QMap<QString, TestRes> results;
        for (const TestInfo &item : mainItems()) {
            TestInfo copy = item;
            results.insert(item.Name(), TestRes(copy, m_project->name));
        }
        {
            std::lock_guard<std::mutex> lock(m_run.resultsMutex);
            m_run.results = results;
        }
        // The old collector is released before the reduced project is replaced, because TestAbsb
        // is handed m_reduced.get() as a raw pointer.
        m_collector.reset();
        m_reduced.reset(new ProjectInfo);
        m_reduced->name = m_project->name;
        m_reduced->mix = m_project->mix;
        m_reduced->tests = mainItems();
        ProjectInfCtl::PackHoleWaveInf(m_reduced->tests);
        // The packed table size sizes the collector; the results, early values and mutex are
        // shared with the run state.
        m_collector.reset(new TestAbsb(ProjectInfCtl::getHoleWaveInfSize(), m_reduced.get(),
                                       m_run.results, m_run.earlyValues, m_run.earlySamples,
                                       &m_run.resultsMutex, m_run.dev.collect, m_run.dev.optics));
        m_run.step = StepTesting;
        qDebug() << "Aging project testing";
        measuringSpeed();
        if (!sendExposureTable()) {
            // A stop that cut the hold short ends it as one while measuring does.
            m_run.step = m_run.stop ? StepStopped : StepFault;
            Stop();
            return false;
        }
        motormonitor(false);
        // test() returns false only after a stop; a fault step set meanwhile is kept, otherwise
        // the run ends as stopped.
        if (!test()) {
            if (m_run.step != StepFault)
                m_run.step = StepStopped;
            Stop();
            return false;
        }
    }
    // Hours long, it ends unattended: the disc does not go on turning.
    closeallthread();
    m_run.dev.motor->BLDC_Halt();
    if (kind() == Exposure)
        emit daagingfinsh(QStringLiteral("曝光老化结束"));
    return true;
}

bool DebugAgingProjectThread::sendExposureTable()
{
    return sendTable(kExposureTableSeconds);
}

bool DebugAgingProjectThread::test()
{
    // With both buffers cleared, the first cycle has nothing to compare against.
    m_current.clear();
    m_previous.clear();
    beginPassFolder();
    const QString folder = passFolder();
    m_collector->setDataFolder(folder);
    writeToItems(kStarted.arg(lineTime()));
    m_run.dev.flash->Startcheck();
    pause(kCycleMs);
    const QVector<HoleWaveInfo> table = ProjectInfCtl::getPackHoleWaveInf();
    const int size = table.size();
    int c = 1;
    while (!m_run.stop) {
        // Cycle c is ready once memory holds c*size samples. For example, with size 40, cycle 3
        // needs 120. A short count is logged with the correction values and the same cycle is
        // polled again, so a stalled memory is waited on until a stop.
        const int count = m_run.dev.collect->ReadRAM_CurrCount(c * size);
        if (count < c * size) {
            int zero = 0;
            int nonzero = 0;
            corrections(&zero, &nonzero);
            logBoth(QString::asprintf(
                    "Aging ram_write_count:%d read_count:%d motorspeed:%d zero:%d nonzero:%d",
                    count, c, int(m_run.dev.motor->ReadSpeed()), zero, nonzero));
            pause(kCycleMs);
            continue;
        }
        m_previous = m_current;
        m_current.clear();
        // This cycle's samples, where the sample processor reads them too.
        int address = (c - 1) * size + 1;
        for (int i = 0; i < size; ++i, ++address) {
            quint16 ad1 = 0;
            quint16 ad2 = 0;
            m_run.dev.collect->readSample(quint16(address), &ad1, &ad2);
            m_current.append(qMakePair(int(ad1), int(ad2)));
            if (i >= m_previous.size())
                continue;
            const QPair<int, int> last = m_previous.at(i);
            // For example, a last value of 1000 and a new one of 1700 differ by 700, more than
            // kJumpLimit, and are logged; jumps are never failures.
            if (jumped(last.first, ad1))
                logBoth(QString::asprintf(
                        "Aging read_count:%d hole:%d wl1:%d last value:%d this value:%d", c,
                        table.at(i).hole, table.at(i).wl1, last.first, int(ad1)));
            if (jumped(last.second, ad2))
                logBoth(QString::asprintf(
                        "Aging read_count:%d hole:%d wl2:%d last value:%d this value:%d", c,
                        table.at(i).hole, table.at(i).wl2, last.second, int(ad2)));
        }
        // The collector gets the zero-based offset of this cycle's first sample.
        m_collector->Start((c - 1) * size);
        // After TestAbsb::kCycles cycles the lamp is reset, the collector threads are closed and
        // the run is marked done.
        if (c == TestAbsb::kCycles) {
            Clock::sleepMs(1000);
            m_run.dev.flash->Reset();
            closeallthread();
            writeToItems(kFinished.arg(lineTime()));
            m_run.step = StepDone;
            return true;
        }
        pause(kCycleMs);
        ++c;
    }
    // Only a stop reaches here; the lamp is reset and the stop time is written to the items.
    m_run.dev.flash->Reset();
    writeToItems(kStopped.arg(lineTime()));
    return false;
}

// Sends the burn-in setup command, then waits 30 s. The pass succeeds only when a version request
// then gets a non-empty answer; otherwise 0303 is logged.
bool DebugAgingProjectThread::Init747()
{
    // The kept version is the board's answer to this restart, not an older one.
    m_run.dev.board->versionBytes = QByteArray();
    m_run.dev.board->writeCommand(BoardCommand::kBurnInSetup, Comdata::kBurnInGuard);
    if (pause(30000)) // a stop ends the wait for the restart
        return false;
    m_run.dev.temp->Get747VersionCMD();
    Clock::sleepMs(1000);
    if (!m_run.dev.temp->Get747Version().isEmpty())
        return true;
    logBoth(QStringLiteral("0303"));
    return false;
}

bool DebugAgingProjectThread::FPGA_Load()
{
    const int type = m_run.dev.device->getFPGA();
    const QDir dir = QDir::current();
    const QString image = FpgaLoader::imageName(type);
    const QString backup = FpgaLoader::backupName(type);
    // A missing image is restored by renaming the backup. The backup is then removed in every
    // case, so only the image is left. The open only checks that the image is readable before
    // UpdateFPGA runs.
    if (!dir.exists(image) && dir.exists(backup))
        QDir(dir).rename(backup, image);
    QFile::remove(dir.filePath(backup));
    QFile file(dir.filePath(image));
    if (!file.open(QIODevice::ReadOnly)) {
        const QString line = QStringLiteral("cannot open %1").arg(image);
        qDebug() << line;
        qWarning() << line;
        return false;
    }
    file.close();
    UpdateHardWare loader(m_run.dev.board);
    if (loader.UpdateFPGA())
        return true;
    // This text is logged for any UpdateFPGA failure.
    logBoth(QStringLiteral("cannot open /dev/gpio"));
    return false;
}

bool DebugAgingProjectThread::ChamberOutiQC()
{
    // The drawer is not moved when discStill(3000) reports false.
    if (!discStill(3000))
        return false;
    m_run.dev.mcu->Chamber_Out();
    bool stopped = false;
    // A wait ended by a stop returns false without a log. A failed move logs the fault line and
    // calls Get_optical.
    if (waitDrawer(DrawerWatch::Out, &stopped))
        return true;
    if (stopped)
        return false;
    logBoth(DrawerWatch::faultLine(DrawerWatch::Out));
    m_run.dev.mcu->Get_optical();
    return false;
}

bool DebugAgingProjectThread::ChamberIniQC()
{
    m_run.dev.mcu->Chamber_In();
    bool stopped = false;
    if (waitDrawer(DrawerWatch::In, &stopped))
        return true;
    if (stopped)
        return false;
    logBoth(DrawerWatch::faultLine(DrawerWatch::In));
    m_run.dev.mcu->Get_optical();
    // Only the closing fault sets selfchk_code.
    selfchk_code = 0x203;
    return false;
}

bool DebugAgingProjectThread::restartPass(bool *stopped)
{
    // halted copies the stop flag into *stopped and returns it, so the caller can tell a stop from
    // a fault at whichever step ended the pass.
    auto halted = [&]() { return *stopped = m_run.stop; };
    if (!Init747() || halted())
        return false;
    if (MiQC::TemptInit() && !MiQC::TempChk())
        return false;
    if (halted())
        return false;
    // The result of FPGA_Load is not checked; the read test after it decides, logging 0301 on
    // failure.
    FPGA_Load();
    Clock::sleepMs(20);
    if (!FPGA_test()) {
        logBoth(QStringLiteral("0301"));
        return false;
    }
    if (halted())
        return false;
    // The drawer is out from here on, so each failure pulls it back in before returning.
    if (!ChamberOutiQC()) {
        m_run.dev.mcu->Chamber_In();
        return false;
    }
    if (halted())
        return false;
    MiQC::XflashInit();
    MiQC::McuInit();
    MiQC::MotorInit();
    if (halted())
        return false;
    if (!MiQC::OptmodelAdj() || !MiQC::OptmodelChk() || !MiQC::Power_Switch_ADChk()
        || !MiQC::DAChk() || !MiQC::LEDChk()) {
        m_run.dev.mcu->Chamber_In();
        return false;
    }
    if (halted() || !ChamberIniQC() || halted())
        return false;
    MiQC::Load_Parameter();
    MiQC::Set_IRCUV();
    return !halted();
}

bool DebugAgingProjectThread::Hardware_test()
{
    int failed = 0;
    // A stop, whether reported by the pass or seen on the flag, ends the test at once without the
    // summary line. Other failures are counted: with 30 passes, 29 failures still return true, and
    // 30 return false.
    for (int pass = 0; pass < m_counts.restartPasses; ++pass) {
        bool stopped = false;
        if (!restartPass(&stopped)) {
            // A step the stop cut short is no failed pass.
            if (stopped || m_run.stop)
                return false;
            ++failed;
        }
    }
    logBoth(QStringLiteral("MCU restart aging: %1 of %2 passes failed")
                    .arg(failed)
                    .arg(m_counts.restartPasses));
    // A board that never came through is no finished aging.
    if (failed == m_counts.restartPasses)
        return false;
    if (kind() == McuRestart)
        emit daagingfinsh(QStringLiteral("下位机重启结束"));
    return true;
}

bool DebugAgingProjectThread::SPI_test()
{
    if (!plainDrawerCycle() || !chkPanel())
        return false;
    MotorCtl *motor = m_run.dev.motor;
    motor->BLDC_Rotate_Clockwise();
    motor->BLDC_SetSpeed(1200, true);
    motor->BLDC_Run(true);
    // Twenty-five entries of hole 5 at wavelengths 0 and 1, sent on every attempt that gets that
    // far, with a 2 s wait.
    const QVector<HoleWaveInfo> table(25, HoleWaveInfo {5, 0, 1});
    if (holdStopped(25))
        return false;
    // An attempt whose speed is outside 1101 to 1299, or whose correction pair is missing or not
    // first greater than second, is skipped but still counted. So fewer than spiAttempts attempts
    // may flash.
    for (int attempt = 0; attempt < m_counts.spiAttempts; ++attempt) {
        if (m_run.stop) {
            motor->BLDC_Halt();
            return false;
        }
        if (!spiSpeedOk(motor->ReadSpeed()))
            continue;
        QVector<int> correction;
        m_run.dev.mcu->Read_Correction(correction);
        if (correction.size() < 2 || correction.at(0) <= correction.at(1))
            continue;
        // A send cut short by a stop halts the motor and ends the test; any other failed send
        // moves on to the next attempt.
        if (!ProjectInfCtl::sendTable(table, kSpiTableSeconds, m_run.dev.spi, &m_wake)) {
            if (m_run.stop) {
                motor->BLDC_Halt();
                return false;
            }
            continue;
        }
        if (pause(2000)) {
            motor->BLDC_Halt();
            return false;
        }
        m_run.dev.flash->Startcheck();
        Clock::ElapsedTimer flashing;
        flashing.start();
        // Runs the FPGA read test back to back for spiFlashSeconds (160 by default) while the lamp
        // flashes; failures are only logged.
        while (flashing.elapsed() <= qint64(m_counts.spiFlashSeconds) * 1000) {
            if (m_run.stop) {
                motor->BLDC_Halt();
                return false;
            }
            FPGA_test();
        }
        m_run.dev.flash->Reset();
    }
    motor->BLDC_Halt();
    // SPI is last in Whole, so the Whole finish text is emitted here.
    if (kind() == Spi)
        emit daagingfinsh(QStringLiteral("SPI老化结束"));
    else if (kind() == Whole)
        emit daagingfinsh(QStringLiteral("整体老化结束"));
    return true;
}
