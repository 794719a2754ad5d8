#include "projectthread.h"

#include "CmdComm/chipctl.h"
#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "MiQC/motormonitor.h"
#include "MiQC/tempmonitor.h"
#include "clock.h"
#include "device/cls_readspithread.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "globalvariable.h"
#include "projectinfctl.h"
#include "rawdatafile.h"
#include "settings/devicesettingini.h"
#include "testabsb.h"

#include <QDebug>

namespace {
constexpr int kBaseIntendSeconds = 189;
constexpr int kHdlcExtraSeconds = 68;
constexpr int kDutyBandLow = 1150;
constexpr int kDutyBandHigh = 1250;
constexpr int kIrLow = 600;
constexpr int kIrHigh = 700;
const QString kPause = QStringLiteral("PAUSE");
const QString kHdlc = QStringLiteral("HDL-C");

// "{PAUSE}" with at least two characters after it marks a second phase.
bool hasSecondPhase(const QString &script)
{
    const int pos = script.indexOf(kPause);
    return pos >= 0 && pos + 7 < script.size();
}
} // namespace

ProjectThread::ProjectThread(ProjectInfo *project, const RunDevices &devices)
    : QThread(nullptr)
    , m_project(project)
    , m_activeProject(project)
    , m_dev(devices.resolved())
    , m_eventThread(new QThread)
    , m_ownerThread(QThread::currentThread())
{
    m_motorMonitor.reset(new MotorMonitor(MotorMonitor::TestRun, m_dev.motor));
    m_tempMonitor.reset(new TempMonitor(37, 1.0, TempMonitor::TestRun, m_dev.temp));
    TestRes::m_pname = project->name;
    for (TestInfo item : qAsConst(project->tests)) {
        for (int wl : {int(item.wl1()), int(item.wl2())}) {
            if (!m_wavelengths.contains(wl))
                m_wavelengths.append(wl);
        }
        if (item.Name() == kHdlc)
            m_hasHdlc = true;
        m_results.insert(item.Name(), TestRes(item));
    }
    saveDevData({QStringLiteral("projectInfo:%1").arg(project->mix)});
    m_twoPhase = hasSecondPhase(project->mix);
    if (m_hasHdlc && m_twoPhase) {
        m_projectCopy = std::make_unique<ProjectInfo>();
        m_projectCopy->name = project->name;
        m_projectCopy->mix = project->mix;
        m_projectCopy->tests = project->tests;
        m_projectCopy->panelid = project->panelid;
        m_activeProject = m_projectCopy.get();
        for (const TestInfo &item : qAsConst(project->tests)) {
            if (item.Name() == kHdlc)
                m_hdlcItem = item;
        }
    }
    ProjectInfCtl::PackHoleWaveInf(m_activeProject->tests);
    m_collector = QSharedPointer<TestAbsb>::create(
            ProjectInfCtl::getHoleWaveInfSize(), m_activeProject, m_results, m_earlyValues,
            m_earlySamples, &m_resultsMutex, m_dev.spi, m_dev.optics);
    m_mcucfg = m_dev.optics->getMcucfg();
    m_step = StepReady;
    qDebug() << "project ready";

    moveToThread(m_eventThread);
    m_eventThread->start(QThread::InheritPriority);
    connect(m_collector.data(), &TestAbsb::absbchked, this, &ProjectThread::absbchked);
    connect(m_collector.data(), &TestAbsb::unnormalR2, this, &ProjectThread::unnormalR2);
    connect(m_collector.data(), &TestAbsb::unnormalend, this, &ProjectThread::unnormalend);
    connect(this, &ProjectThread::Signal_start, m_dev.reader,
            &CLS_ReadSpiThread::slots_startReadAd);
}

// A run is never freed under its own feet: a running one is stopped and
// awaited first, and its event thread goes with it.
ProjectThread::~ProjectThread()
{
    if (isRunning()) {
        m_stop = true;
        wait();
    }
    closeallthread();
    m_collector.reset();
    m_tempMonitor.reset();
    m_motorMonitor.reset();
    m_eventThread->quit();
    if (QThread::currentThread() != m_eventThread) {
        m_eventThread->wait();
        delete m_eventThread;
    } else {
        connect(m_eventThread, &QThread::finished, m_eventThread, &QObject::deleteLater);
    }
}

void ProjectThread::setLot(int lot)
{
    m_lot = lot;
    std::lock_guard<std::mutex> lock(m_resultsMutex);
    for (const TestInfo &item : qAsConst(m_project->tests))
        m_results[item.Name()].lot = lot;
}

void ProjectThread::Start()
{
    {
        std::lock_guard<std::mutex> lock(m_tempMutex);
        m_tempMax = 0;
        m_tempMin = 0;
        m_temps.clear();
    }
    m_stop = false;
    start(QThread::HighPriority);
}

void ProjectThread::Stop()
{
    if (isRunning())
        m_stop = true;
    closeallthread();
}

void ProjectThread::closeallthread()
{
    if (m_motorMonitor->isRunning()) {
        m_motorMonitor->Stop();
        m_motorMonitor->wait();
    }
    if (m_step == StepTesting || (m_step == StepFault && m_errType == ErrIqc))
        qDebug() << "run: the temperature monitor keeps no extremes for the run record yet";
    if (m_tempMonitor->isRunning()) {
        m_tempMonitor->Stop();
        m_tempMonitor->wait();
    }
}

QMap<QString, TestRes> ProjectThread::resMap() const
{
    std::lock_guard<std::mutex> lock(m_resultsMutex);
    return m_results;
}

void ProjectThread::AddiQCSummary(QString key, QVariant value)
{
    m_qc.AddiQCSummary(key, value);
}

void ProjectThread::AddiQCSummary1(QString key, QVariant value)
{
    m_qc.AddiQCSummary1(key, value);
}

QMap<QString, QVariant> ProjectThread::iQCSummary() const
{
    return m_qc.summary();
}

QMap<QString, QVariant> ProjectThread::iQCSummary1() const
{
    return m_qc.summary1();
}

int ProjectThread::GetIntendTime() const
{
    int seconds = kBaseIntendSeconds;
    if (!GlobalVariable::gs_nomix)
        seconds += ChipCtl::getCMDsTime_Except_HDL_C(m_project->mix) / 1000;
    if (m_dev.device->getTestmode() == 0 && m_hasHdlc && m_twoPhase)
        seconds += ChipCtl::getCMDsTime_HDL_C(m_project->mix) / 1000 + kHdlcExtraSeconds;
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
    m_step = StepReady;
    qDebug() << "project ready";
    return true;
}

int ProjectThread::CheckPanel()
{
    m_dev.motor->BLDC_Rotate_Clockwise();
    m_dev.mcu->ClearPanel();
    m_dev.motor->BLDC_SetSpeed(5000, true);
    m_dev.motor->BLDC_Run(true);
    const int present = m_dev.mcu->ChkPanel();
    if (present == 0)
        m_dev.motor->BLDC_Halt();
    return present;
}

void ProjectThread::run()
{
    // Every end records the run (except a failed HDL-C preparation), switches
    // the hardware off and gives the object back to its owner's thread.
    const auto end = [this](bool record) {
        if (record)
            SaveDevice();
        Slots_threadFinished();
        handBack();
    };
    if (!GlobalVariable::gs_nomix && !mix()) {
        m_step = StepFault;
        return end(true);
    }
    if (!anaInit()) {
        // A table that did not go out is a fault, never a finished measurement.
        m_step = StepFault;
        return end(true);
    }
    motormonitor();
    tempmonitor37();
    if (!test()) {
        if (m_step != StepFault)
            m_step = StepStopped;
        return end(true);
    }
    if (m_dev.device->getTestmode() != 0) {
        checkIrCorrection();
        DA1test();
        return end(true);
    }
    if (m_step != StepPaused) {
        checkIrCorrection();
        return end(true);
    }
    ProjectInfCtl::PackHoleWaveInf_HDL_C(m_hdlcItem);
    {
        std::lock_guard<std::mutex> lock(m_resultsMutex);
        m_results[kHdlc].lot = m_lot;
    }
    if (!HDL_C_mix() || !HDL_C_anaInit()) {
        m_step = StepFault;
        return end(false);
    }
    motormonitor();
    if (!HDL_C_test()) {
        if (m_step != StepFault)
            m_step = StepStopped;
        return end(true);
    }
    checkIrCorrection();
    DA1test();
    end(true);
}

void ProjectThread::checkIrCorrection()
{
    QVector<int> values;
    m_dev.mcu->Read_Correction(values);
    if (!values.isEmpty() && values.first() >= kIrLow && values.first() <= kIrHigh)
        m_dev.device->setCheckirerr(0);
    else
        m_dev.device->setCheckirerr(m_dev.device->getCheckirerr() + 1);
}

void ProjectThread::Slots_threadFinished()
{
    m_dev.flash->Reset();
    Stop();
    const int speed = m_dev.motor->ReadSpeed();
    if (speed >= kDutyBandLow && speed <= kDutyBandHigh) {
        m_dev.motor->BLDC_CMD_getduty();
        Clock::sleepMs(50);
        m_motorDuty = m_dev.board->motorDuty.load();
    }
    m_dev.temp->Halt();
    m_dev.motor->BLDC_Halt();
}

// The object's slots ran in its event thread during the run; afterwards the
// owner may free it, so it goes back to the owner's thread and the event
// thread ends here rather than being left running.
void ProjectThread::handBack()
{
    QThread *owner = m_ownerThread;
    QMetaObject::invokeMethod(
            this, [this, owner] { moveToThread(owner); }, Qt::BlockingQueuedConnection);
    m_eventThread->quit();
    m_eventThread->wait();
}

bool ProjectThread::savetoTmpData(QString item, QString line)
{
    return RawDataFile::append(RawDataFile::itemFile(item), line, !GlobalVariable::gs_projecttest);
}

void ProjectThread::saveDevData(const QStringList &lines)
{
    m_qc.savetoDevData(lines);
}

void ProjectThread::SaveDevice()
{
    emit stopmotorRecord();
    qDebug() << "run: device record and raw-data archive not written yet";
}

void ProjectThread::beep(int ms)
{
    m_dev.spi->writeRegister(0x0F, 1);
    Clock::sleepMs(ms);
    m_dev.spi->writeRegister(0x0F, 0);
}

QVector<QPair<double, double>> ProjectThread::daTestResults() const
{
    std::lock_guard<std::mutex> lock(m_daMutex);
    return m_daTestRes;
}

int ProjectThread::DA1test()
{
    m_dev.flash->Reset();
    Clock::sleepMs(1000);
    m_daTestTable.clear();
    for (uchar hole : {12, 26, 27, 28, 29})
        m_daTestTable.append(HoleWaveInfo {hole, 0, 8});
    const int size = m_daTestTable.size();
    sendTable(m_daTestTable, 2);
    m_dev.flash->Startcheck();
    Clock::sleepMs(4000);
    const int count = m_dev.collect->ReadRAM_CurrCount(size);
    qDebug() << Q_FUNC_INFO << "DA1test"
             << "ram_write_count:" << count << " size:" << size;
    if (count < size) {
        QVector<int> correction;
        m_dev.mcu->Read_Correction(correction);
        qDebug("DAtest:ram_write_count:%d read_count:%d motorspeed:%d zero:%d nonzero:%d", count,
               size, int(m_dev.motor->ReadSpeed()), correction.value(0), correction.value(1));
        return 0;
    }
    QVector<QPair<double, double>> pairs;
    for (int i = 0; i < size; ++i) {
        quint16 ad1 = 0;
        quint16 ad2 = 0;
        TestAbsb::readSample(m_dev.spi, quint16(i + 1), &ad1, &ad2);
        pairs.append(qMakePair(double(ad1), double(ad2)));
    }
    {
        std::lock_guard<std::mutex> lock(m_daMutex);
        m_daTestRes += pairs;
    }
    m_dev.flash->Reset();
    return 1;
}
