/*
 * Drives one panel's measurement. The constructor fills the run state from the project's items:
 * the distinct wavelengths, a result per item name, the HDL-C flag and the two-phase flag. It also
 * packs the table, builds the collector and the measuring cycles, and then moves the object onto
 * its own event thread. run() goes through the phases in order: mix, table/lamp preparation,
 * monitors, then cycles. After that it takes one of three paths: a DA check in non-zero test
 * modes, an IR check for single-phase runs, or the HDL-C mix, preparation and cycles. Every exit
 * passes through one `end` step that records the run, halts the hardware and hands the object
 * back. Stop() and the destructor share the stop flag and m_wake, which cuts a table hold short.
 */
#include "projectthread.h"

#include "CmdComm/comdata.h"
#include "MiQC/motormonitor.h"
#include "MiQC/tempmonitor.h"
#include "data/globalvariable.h"
#include "device/chipctl.h"
#include "device/cls_readspithread.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "measuringcycles.h"
#include "platform/clock.h"
#include "projectinfctl.h"
#include "runconstants_p.h"
#include "settings/devicesettingini.h"
#include "testabsb.h"

#include <QDebug>

namespace {
// Fixed seconds of GetIntendTime; the next constant is added only for the HDL-C second phase.
constexpr int kBaseIntendSeconds = 189;
constexpr int kHdlcExtraSeconds = 68;
// Inclusive band accepted for the first IR correction value.
constexpr int kIrLow = 600;
constexpr int kIrHigh = 700;

// "{PAUSE}" with at least two characters after it marks a second phase.
bool hasSecondPhase(const QString &script)
{
    const int pos = script.indexOf(kPause);
    return pos >= 0 && pos + 7 < script.size();
}
} // namespace

ProjectThread::ProjectThread(ProjectInfo *project, const RunDevices &devices,
                             const QString &dataFolder)
    : QThread(nullptr)
    , m_run(project, devices, dataFolder)
    , m_lamp(m_run, [this](int first, int count) { emit Signal_start(first, count); })
    , m_record(m_run, m_lamp)
    , m_eventThread(new QThread)
    , m_ownerThread(QThread::currentThread())
{
    // Stays general until a specific fault type is set.
    m_run.errType = ErrGeneral;
    const RunDevices &dev = m_run.dev;
    m_motorMonitor.reset(new MotorMonitor(MotorMonitor::TestRun, dev.motor));
    m_tempMonitor.reset(new TempMonitor(37, 1.0, TempMonitor::TestRun, dev.temp));
    // Each wavelength is listed once; a later item with the same name replaces the earlier result
    // entry.
    for (TestInfo item : qAsConst(project->tests)) {
        for (int wl : {int(item.wl1()), int(item.wl2())}) {
            if (!m_run.wavelengths.contains(wl))
                m_run.wavelengths.append(wl);
        }
        if (item.Name() == kHdlc)
            m_run.hasHdlc = true;
        m_run.results.insert(item.Name(), TestRes(item, project->name));
    }
    m_run.qc.savetoDevData({QStringLiteral("projectInfo:%1").arg(project->mix)});
    m_run.twoPhase = hasSecondPhase(project->mix);
    // Two-phase HDL-C runs measure from a copy owned by this object. The loop below keeps the last
    // item named HDL-C.
    if (m_run.hasHdlc && m_run.twoPhase) {
        m_projectCopy = std::make_unique<ProjectInfo>();
        m_projectCopy->name = project->name;
        m_projectCopy->mix = project->mix;
        m_projectCopy->tests = project->tests;
        m_projectCopy->panelid = project->panelid;
        m_run.activeProject = m_projectCopy.get();
        for (const TestInfo &item : qAsConst(project->tests)) {
            if (item.Name() == kHdlc)
                m_hdlcItem = item;
        }
    }
    // Packed before the collector is built, because the collector takes the table's size.
    ProjectInfCtl::PackHoleWaveInf(m_run.activeProject->tests);
    m_collector = QSharedPointer<TestAbsb>::create(
            ProjectInfCtl::getHoleWaveInfSize(), m_run.activeProject, m_run.results,
            m_run.earlyValues, m_run.earlySamples, &m_run.resultsMutex, dev.collect, dev.optics);
    m_collector->setDataFolder(dataFolder);
    m_cycles = std::make_unique<MeasuringCycles>(
            m_run, m_lamp, m_record, m_collector.data(), [this] { closeallthread(); },
            [this](const QString &name) { emit absbchked(name); });
    m_run.mcucfg = dev.optics->getMcucfg();
    m_run.step = StepReady;
    qDebug() << "project ready";

    // Done after setup: from here the object's queued slots and the connections below deliver into
    // m_eventThread.
    moveToThread(m_eventThread);
    m_eventThread->start(QThread::InheritPriority);
    connect(m_collector.data(), &TestAbsb::absbchked, this, &ProjectThread::absbchked);
    connect(m_collector.data(), &TestAbsb::unnormalR2, this, &ProjectThread::unnormalR2);
    connect(m_collector.data(), &TestAbsb::unnormalend, this, &ProjectThread::unnormalend);
    connect(this, &ProjectThread::Signal_start, dev.reader, &CLS_ReadSpiThread::slots_startReadAd);
}

// A run is never freed under its own feet: a running one is stopped and
// awaited first, and its event thread goes with it.
ProjectThread::~ProjectThread()
{
    if (isRunning()) {
        m_run.stop = true;
        m_wake.set();
        wait();
    }
    closeallthread();
    m_cycles.reset();
    m_collector.reset();
    m_tempMonitor.reset();
    m_motorMonitor.reset();
    m_eventThread->quit();
    // The event thread cannot wait on itself, so when destruction runs there, deletion is deferred
    // to its finished signal.
    if (QThread::currentThread() != m_eventThread) {
        m_eventThread->wait();
        delete m_eventThread;
    } else {
        connect(m_eventThread, &QThread::finished, m_eventThread, &QObject::deleteLater);
    }
}

void ProjectThread::setLot(int lot)
{
    m_run.lot = lot;
    // Results are also copied from other threads through resMap(), so lots are written under the
    // same mutex.
    std::lock_guard<std::mutex> lock(m_run.resultsMutex);
    for (const TestInfo &item : qAsConst(m_run.project->tests))
        m_run.results[item.Name()].lot = lot;
}

// The check is taken here, once, on the owner's thread: the screens may go
// on to the next check while this one measures.
void ProjectThread::Start()
{
    m_run.context = RunContext::fromCheck(m_run.context.projectName, m_run.context.dataFolder);
    m_run.qc.setRunInfo(m_run.context);
    m_record.setTemperatures(0, 0, {});
    m_run.stop = false;
    // Clears a wake left by an earlier Stop, so it cannot cut this run's table hold short.
    m_wake.clear();
    start(QThread::HighPriority);
}

void ProjectThread::Stop()
{
    if (isRunning()) {
        m_run.stop = true;
        m_wake.set();
        // The script pointer is read under its mutex so it cannot change while being stopped.
        // closeallthread runs even when no run is active.
        std::lock_guard<std::mutex> lock(m_scriptMutex);
        if (m_script)
            m_script->Stop();
    }
    closeallthread();
}

void ProjectThread::closeallthread()
{
    if (m_motorMonitor->isRunning()) {
        m_motorMonitor->Stop();
        m_motorMonitor->wait();
    }
    // Temperatures are kept only while testing or on an iQC fault, and are read before the monitor
    // stops.
    if (m_run.step == StepTesting || (m_run.step == StepFault && m_run.errType == ErrIqc)) {
        m_record.setTemperatures(m_tempMonitor->highest(), m_tempMonitor->lowest(),
                                 m_tempMonitor->history());
    }
    if (m_tempMonitor->isRunning()) {
        m_tempMonitor->Stop();
        m_tempMonitor->wait();
    }
}

QMap<QString, TestRes> ProjectThread::resMap() const
{
    return m_run.resultsCopy();
}

void ProjectThread::AddiQCSummary(QString key, QVariant value)
{
    m_run.qc.AddiQCSummary(key, value);
}

void ProjectThread::AddiQCSummary1(QString key, QVariant value)
{
    m_run.qc.AddiQCSummary1(key, value);
}

QMap<QString, QVariant> ProjectThread::iQCSummary() const
{
    return m_run.qc.summary();
}

QMap<QString, QVariant> ProjectThread::iQCSummary1() const
{
    return m_run.qc.summary1();
}

int ProjectThread::GetIntendTime() const
{
    // Command times are in ms and truncated to whole seconds. For example, a 45 500 ms mix gives
    // 189 + 45 = 234, and a two-phase HDL-C run in mode 0 adds its own command seconds + 68.
    int seconds = kBaseIntendSeconds;
    if (!GlobalVariable::gs_nomix)
        seconds += ChipCtl::getCMDsTime_Except_HDL_C(m_run.project->mix) / 1000;
    if (testMode() == 0 && m_run.hasHdlc && m_run.twoPhase)
        seconds += ChipCtl::getCMDsTime_HDL_C(m_run.project->mix) / 1000 + kHdlcExtraSeconds;
    return seconds;
}

QString ProjectThread::stepText(int step, int errType)
{
    switch (step) {
    case StepInitial:
        return QStringLiteral("初始状态");
    case StepStart:
        return QStringLiteral("开始检测");
    case StepPaused:
        return QStringLiteral("暂停检测");
    case StepReady:
        return QStringLiteral("初始化完毕");
    case StepMixing:
        return QStringLiteral("混合中");
    case StepTesting:
        return QStringLiteral("检测中");
    case StepHdlcMixing:
        return QStringLiteral("HDL-C混合中");
    case StepHdlcTesting:
        return QStringLiteral("HDL-C检测中");
    case StepFault:
        // A fault's text depends on errType; an unknown step gives an empty string.
        switch (errType) {
        case ErrIqc:
            return QStringLiteral("iQC出错");
        case ErrMotor:
            return QStringLiteral("电机转速出错");
        case ErrTemperature:
            return QStringLiteral("温度故障");
        default:
            return QStringLiteral("检测出错");
        }
    case StepDone:
        return QStringLiteral("检测完毕");
    case StepStopped:
        return QStringLiteral("检测中止");
    default:
        return QString();
    }
}

bool ProjectThread::chkProject()
{
    m_run.step = StepReady;
    qDebug() << "project ready";
    return true;
}

int ProjectThread::CheckPanel()
{
    const RunDevices &dev = m_run.dev;
    dev.motor->BLDC_Rotate_Clockwise();
    dev.mcu->ClearPanel();
    dev.motor->BLDC_SetSpeed(5000, true);
    dev.motor->BLDC_Run(true);
    const int present = dev.mcu->ChkPanel();
    // The motor is halted only when no panel is found; with a panel present it is left spinning at
    // 5000.
    if (present == 0)
        dev.motor->BLDC_Halt();
    return present;
}

void ProjectThread::run()
{
    // Every end records the run (except a failed HDL-C preparation), switches
    // the hardware off and gives the object back to its owner's thread.
    const auto end = [this](bool record) {
        // A lamp check the script asked for must not drive the lamp of an ended run.
        m_lamp.closeScriptChecks();
        m_run.timeline.mark(RunTimeline::Record);
        if (record)
            SaveDevice();
        m_run.timeline.mark(RunTimeline::Halt);
        Slots_threadFinished();
        handBack();
    };
    m_run.timeline.clear();
    m_run.timeline.mark(RunTimeline::Mixing);
    if (!m_run.context.noMix && !mix()) {
        m_run.step = StepFault;
        return end(true);
    }
    if (!anaInit()) {
        // A table that did not go out is a fault, never a finished measurement;
        // a stop that cut its hold short ends the run as a stop while measuring.
        m_run.step = m_run.stop && m_run.step != StepFault ? StepStopped : StepFault;
        return end(true);
    }
    motormonitor();
    tempmonitor37();
    if (!m_cycles->test()) {
        if (m_run.step != StepFault)
            m_run.step = StepStopped;
        return end(true);
    }
    // Non-zero test modes have no HDL-C phase: the IR check, then the DA check.
    if (testMode() != 0) {
        checkIrCorrection();
        m_run.timeline.mark(RunTimeline::DaCheck);
        DA1test();
        return end(true);
    }
    // Any step other than StepPaused means no second phase is pending, so the run ends after the
    // IR check.
    if (m_run.step != StepPaused) {
        checkIrCorrection();
        return end(true);
    }
    // The table switches to the HDL-C pair, and its result takes the run's lot, before the second
    // mix.
    ProjectInfCtl::PackHoleWaveInf_HDL_C(m_hdlcItem);
    {
        std::lock_guard<std::mutex> lock(m_run.resultsMutex);
        m_run.results[kHdlc].lot = m_run.lot;
    }
    if (!HDL_C_mix()) {
        m_run.step = StepFault;
        return end(false);
    }
    if (!HDL_C_anaInit()) {
        if (m_run.stop) { // as a stop in the HDL-C measuring ends
            m_run.step = StepStopped;
            return end(true);
        }
        m_run.step = StepFault;
        return end(false);
    }
    motormonitor();
    if (!m_cycles->HDL_C_test()) {
        if (m_run.step != StepFault)
            m_run.step = StepStopped;
        return end(true);
    }
    checkIrCorrection();
    m_run.timeline.mark(RunTimeline::DaCheck);
    DA1test();
    end(true);
}

// An in-range first value (600..700) resets the device's IR error count. An empty reading or, for
// example, 720 adds one to it.
void ProjectThread::checkIrCorrection()
{
    m_run.timeline.mark(RunTimeline::IrCheck);
    QVector<int> values;
    m_run.dev.mcu->Read_Correction(values);
    if (!values.isEmpty() && values.first() >= kIrLow && values.first() <= kIrHigh)
        m_run.dev.device->setCheckirerr(0);
    else
        m_run.dev.device->setCheckirerr(m_run.dev.device->getCheckirerr() + 1);
}

void ProjectThread::Slots_threadFinished()
{
    const RunDevices &dev = m_run.dev;
    // Stop() also ends both monitors. The duty is read 50 ms after asking, and only when the speed
    // is within the band.
    dev.flash->Reset();
    Stop();
    const int speed = dev.motor->ReadSpeed();
    if (speed >= kSpeedBandLow && speed <= kSpeedBandHigh) {
        dev.motor->BLDC_CMD_getduty();
        Clock::sleepMs(50);
        m_record.setMotorDuty(dev.board->motorDuty.load());
    }
    dev.temp->Halt();
    dev.motor->BLDC_Halt();
}

// The object's slots ran in its event thread during the run; afterwards the
// owner may free it, so it goes back to the owner's thread and the event
// thread ends here rather than being left running.
void ProjectThread::handBack()
{
    QThread *owner = m_ownerThread;
    // moveToThread has to be called from the object's current thread, so it runs on the event
    // thread. The call blocks, so the move is done before that thread is quit.
    QMetaObject::invokeMethod(
            this, [this, owner] { moveToThread(owner); }, Qt::BlockingQueuedConnection);
    m_eventThread->quit();
    m_eventThread->wait();
}

bool ProjectThread::savetoTmpData(QString item, QString line)
{
    return m_record.savetoTmpData(item, line);
}

void ProjectThread::SaveDevice()
{
    // The motor record is told to stop before the run record is written.
    emit stopmotorRecord();
    m_record.SaveDevice();
}

QString ProjectThread::archiveName(int panel, const QDateTime &checkTime)
{
    return RunRecord::archiveName(panel, checkTime);
}

bool ProjectThread::settledLevel(QVector<double> a, QVector<double> b, int *levelA, int *levelB)
{
    return LampCheck::settledLevel(std::move(a), std::move(b), levelA, levelB);
}

int ProjectThread::DA1test()
{
    return m_lamp.DA1test();
}

int ProjectThread::XENONFlash_Start()
{
    return m_lamp.XENONFlash_Start();
}

QVector<QPair<double, double>> ProjectThread::daTestResults() const
{
    return m_lamp.daTestResults();
}
