/*
 * Runs the remote console's measurement. It mixes with the script's first part, sends the packed
 * table, then reads a set number of sample cycles; each cycle becomes a frame that is emitted and
 * appended to a local file. When the project has an HDL-C item and its script has a second part, a
 * second phase mixes with that part and reads ten two-sample cycles. run() drives the phases in
 * order and turns each failure into StepFault or StepStopped. The cycle count, period, speed and
 * table wait come from global settings.
 */
#include "anprojectthread.h"

#include "CmdComm/fpgaregisters.h"
#include "CmdComm/spidatathread.h"
#include "data/globalvariable.h"
#include "device/chipctl.h"
#include "device/collectctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "platform/clock.h"
#include "projectinfctl.h"
#include "projectthread.h"
#include "runconstants_p.h"
#include "settings/devicesettingini.h"

#include <QDebug>
#include <QFile>

namespace {
constexpr int kHdlcSpeed = 1200;
constexpr int kShortTableWait = 10;
constexpr int kTableWait = 25;
constexpr int kHdlcCycles = 10;
constexpr int kHdlcCycleMs = 4000;
constexpr qint64 kHdlcLimitMs = 100000;
// Sample addresses are 16 bits wide: a run that would pass the last one
// would read the first samples again.
constexpr int kLastAddress = 0xFFFF;

// What is left of a cycle of periodMs; one that ran over gets a full period.
qint64 restOfCycle(const Clock::ElapsedTimer &cycle, qint64 periodMs)
{
    const qint64 used = cycle.elapsed();
    return used > periodMs ? periodMs : periodMs - used;
}
} // namespace

// The base is built with check-run monitors and without a parent. When several items are named
// HDL-C, m_hdlcItem keeps the last.
AnProjectThread::AnProjectThread(ProjectInfo *project, const RunDevices &devices)
    : AgingRun(project, devices, nullptr, true)
{
    m_run.errType = ErrGeneral;
    for (const TestInfo &item : qAsConst(project->tests)) {
        if (item.Name() == kHdlc) {
            m_run.hasHdlc = true;
            m_hdlcItem = item;
        }
    }
    ProjectInfCtl::PackHoleWaveInf(project->tests);
    // A project without a name is marked faulty and its devices are stopped while the thread is
    // being built.
    if (project->name.isEmpty()) {
        m_run.step = StepFault;
        Stop();
        return;
    }
    m_run.step = StepReady;
    qDebug() << "project ready";
}

AnProjectThread::~AnProjectThread() = default;

QString AnProjectThread::StepString() const
{
    return ProjectThread::stepText(step(), m_run.errType);
}

int AnProjectThread::GetIntendTime() const
{
    const int xstate = GlobalVariable::gs_xstate;
    int seconds = ChipCtl::getCMDsTime_Except_HDL_C(m_project->mix) / 1000;
    // Example: a script of 90000 ms with xstate 0 gives 90 + 185 = 275 s. A two-phase HDL-C run
    // then adds the HDL-C script's seconds plus 68.
    seconds += xstate == 2 ? 170 : xstate == 1 ? 625 : 185;
    if (m_run.hasHdlc && m_run.twoPhase)
        seconds += ChipCtl::getCMDsTime_HDL_C(m_project->mix) / 1000 + 68;
    return seconds;
}

void AnProjectThread::fail()
{
    m_run.step = StepFault;
    Stop();
}

void AnProjectThread::run()
{
    // runScript() returns false only on a stop, so a stop during mixing also ends as StepFault.
    if (!mix())
        return fail();
    if (!anaInit()) {
        if (m_run.stop) {
            m_run.step = StepStopped;
            Stop();
            return;
        }
        // A table that did not go out ends the run as a fault, not as a measurement.
        GlobalVariable::scancel = true;
        return fail();
    }
    motormonitor(true);
    if (!test()) {
        if (m_run.step != StepFault)
            m_run.step = StepStopped;
        Stop();
        return;
    }
    // After a one-phase run, test() leaves StepDone, and there is nothing more to do.
    if (m_run.step != StepMainDone)
        return;
    ProjectInfCtl::PackHoleWaveInf_HDL_C(m_hdlcItem);
    if (!HDL_C_mix() || !HDL_C_anaInit()) {
        // Only a stop after HDL_C_anaInit() set StepHdlcTesting counts as a stop. One during HDL-C
        // mixing ends as a fault.
        if (m_run.stop && step() == StepHdlcTesting) {
            m_run.step = StepStopped;
            Stop();
            return;
        }
        return fail();
    }
    motormonitor(true);
    if (!HDL_C_test()) {
        if (m_run.step != StepFault)
            m_run.step = StepStopped;
        Stop();
    }
}

bool AnProjectThread::mix()
{
    m_run.step = StepMixing;
    const QString &mix = m_project->mix;
    const int pos = mix.indexOf(kPause);
    // The run has two phases only when the marker is found with more than seven characters from it
    // to the end.
    if (pos >= 0 && pos + 7 < mix.size())
        m_run.twoPhase = true;
    bool succeeded = false;
    if (!runScript(scriptPart(mix, true), false, &succeeded))
        return false;
    if (!succeeded)
        qDebug() << "mixing script failed";
    return succeeded;
}

bool AnProjectThread::HDL_C_mix()
{
    m_run.step = StepHdlcMixing;
    qDebug() << "HDL-C mixing";
    bool succeeded = false;
    if (!runScript(scriptPart(m_project->mix, false), false, &succeeded))
        return false;
    if (!succeeded)
        qDebug() << "HDL-C mixing script failed";
    return succeeded;
}

bool AnProjectThread::anaInit()
{
    m_run.step = StepTesting;
    qDebug() << "project testing";
    MotorCtl *motor = m_run.dev.motor;
    motor->BLDC_Rotate_Clockwise();
    motor->BLDC_SetSpeed(ushort(GlobalVariable::gs_speed.load()), true);
    motor->BLDC_Run(true);
    const int xstate = GlobalVariable::gs_xstate;
    // The table gets a 10 s wait when xstate is 1 or 2, and 25 s otherwise.
    return sendTable(xstate == 1 || xstate == 2 ? kShortTableWait : kTableWait,
                     "send holewave infomation fail");
}

bool AnProjectThread::HDL_C_anaInit()
{
    m_run.step = StepHdlcTesting;
    qDebug() << "HDL-C testing";
    measuringSpeed();
    return sendTable(kTableWait, "send holewave infomation fail");
}

QByteArray AnProjectThread::readFrame(char code, int first, int count)
{
    // The frame is the code byte, then four bytes per sample: ad1 and then ad2, each high byte
    // first. With first 0 and count 3, it reads addresses 1 to 3 and holds 13 bytes.
    QByteArray frame(1, code);
    frame.reserve(1 + 4 * count);
    for (int j = 1; j <= count; ++j) {
        quint16 ad1 = 0;
        quint16 ad2 = 0;
        m_run.dev.collect->readSample(quint16(first + j), &ad1, &ad2);
        frame.append(char(ad1 >> 8)).append(char(ad1 & 0xFF));
        frame.append(char(ad2 >> 8)).append(char(ad2 & 0xFF));
    }
    return frame;
}

void AnProjectThread::publish(const QByteArray &frame)
{
    // The frame is emitted before it is written, so it still goes out once the local file is full.
    emit this->frame(frame);
    savetoTmpData(frame);
}

bool AnProjectThread::test()
{
    const int n = ProjectInfCtl::getHoleWaveInfSize();
    const int cycles = GlobalVariable::gs_cylinder;
    const qint64 periodMs = qint64(GlobalVariable::gs_cycle) * 1000;
    // readFrame() reaches address cycles × n. Example: 12 entries × 5000 cycles = 60000 is
    // accepted, but 6000 cycles = 72000 is refused.
    if (cycles < 1 || periodMs < 1 || qint64(cycles) * n > kLastAddress) {
        qDebug("remote run refused: %d cycles of %d entries, %lld ms each", cycles, n, periodMs);
        m_run.step = StepFault;
        return false;
    }
    m_run.dev.flash->Startcheck();
    // A cycle may last up to 65,535 s: a stop wakes every wait of it.
    pause(periodMs);
    for (int c = 0;;) {
        Clock::ElapsedTimer cycle;
        cycle.start();
        if (m_run.stop) {
            m_run.dev.flash->Reset();
            return false;
        }
        // The count is cumulative: cycle c needs (c + 1) × n samples written in all.
        const int expected = (c + 1) * n;
        const int count = m_run.dev.collect->ReadRAM_CurrCount(expected);
        if (count < expected) {
            qDebug("ram_write_count:%d read_count:%d", count, c + 1);
            m_run.qc.AddiQCErrType(0x400);
            m_run.step = StepFault;
            return false;
        }
        publish(readFrame(84, c * n, n));
        if (++c == cycles)
            break;
        // Example: a 4000 ms period with 1500 ms used waits 2500 ms; with 4500 ms used it waits a
        // full 4000.
        pause(restOfCycle(cycle, periodMs));
    }
    Clock::sleepMs(1000);
    m_run.dev.flash->Reset();
    closeallthread();
    if (m_run.hasHdlc && m_run.twoPhase) {
        // The monitors are stopped, but the heater and the disc stay on for the HDL-C phase.
        m_run.step = StepMainDone;
        return true;
    }
    m_run.dev.temp->Halt();
    m_run.dev.motor->BLDC_Halt();
    m_run.step = StepDone;
    beep(100);
    return true;
}

bool AnProjectThread::HDL_C_test()
{
    Clock::ElapsedTimer phase;
    phase.start();
    m_run.dev.flash->Startcheck();
    pause(kHdlcCycleMs);
    for (int c = 0; c < kHdlcCycles;) {
        Clock::ElapsedTimer cycle;
        cycle.start();
        // The phase has 100 s for its ten 4 s cycles. On timeout the stop request is set, so run()
        // records StepStopped, not a fault.
        if (phase.elapsed() > kHdlcLimitMs) {
            qDebug() << "HDL-C test exceed 100 seconds";
            m_run.stop = true;
            GlobalVariable::scancel = true;
            m_run.dev.flash->Reset();
            return false;
        }
        if (m_run.stop) {
            m_run.dev.flash->Reset();
            return false;
        }
        // Each cycle adds two samples. A short count leaves c unchanged, so the same cycle is read
        // after the wait.
        const int expected = 2 * (c + 1);
        const int count = m_run.dev.collect->ReadRAM_CurrCount(expected);
        if (count < expected) {
            // Short of samples: the same cycle is read again after the wait.
            qDebug("HDL-C ram_write_count:%d read_count:%d", count, c + 1);
        } else {
            publish(readFrame(85, 2 * c, 2));
            if (++c == kHdlcCycles)
                break;
        }
        pause(restOfCycle(cycle, kHdlcCycleMs));
    }
    Clock::sleepMs(1000);
    m_run.dev.flash->Reset();
    closeallthread();
    m_run.dev.temp->Halt();
    m_run.dev.motor->BLDC_Halt();
    m_run.step = StepDone;
    beep(300);
    return true;
}

bool AnProjectThread::savetoTmpData(const QByteArray &frame)
{
    // Once the file is full, the flag stays set for the thread's life. The size check comes before
    // the write, so a frame that would pass kLocalFileLimit is not written in part.
    if (m_localFull)
        return false;
    QFile file(localFile());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return false;
    if (file.size() + frame.size() > kLocalFileLimit) {
        qDebug() << "localtmpdata.dat is full: further frames are only sent";
        m_localFull = true;
        return false;
    }
    return file.write(frame) == frame.size();
}

void AnProjectThread::beep(int ms)
{
    // The beep sounds only when the volume setting is 1. It blocks the run thread for ms.
    if (m_run.dev.device->getVolume().volume != 1)
        return;
    m_run.dev.spi->writeRegister(Fpga::kBuzzerReg, 1);
    Clock::sleepMs(ms);
    m_run.dev.spi->writeRegister(Fpga::kBuzzerReg, 0);
}

void AnProjectThread::motorerror(ushort speed)
{
    qDebug().noquote() << QStringLiteral("motor fault 0206 speed is %1").arg(speed);
}

void AnProjectThread::temperror(double)
{
    // The error type set here is what StepString() uses to word the fault.
    m_run.errType = ErrTemperature;
    qDebug() << "temp fault 0213";
}
