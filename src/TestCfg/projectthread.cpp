#include "projectthread.h"

#include "device/chipctl.h"
#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "MiQC/motormonitor.h"
#include "MiQC/tempmonitor.h"
#include "platform/clock.h"
#include "device/cls_readspithread.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "data/globalvariable.h"
#include "projectinfctl.h"
#include "rawdatafile.h"
#include "settings/devicesettingini.h"
#include "testabsb.h"

#include "platform/commandrunner.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cmath>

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
    if (m_step == StepTesting || (m_step == StepFault && m_errType == ErrIqc)) {
        std::lock_guard<std::mutex> lock(m_tempMutex);
        m_tempMax = m_tempMonitor->highest();
        m_tempMin = m_tempMonitor->lowest();
        m_temps = m_tempMonitor->history();
    }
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

int ProjectThread::testMode() const
{
    const int mode = m_testMode;
    return mode >= 0 ? mode : m_dev.device->getTestmode();
}

int ProjectThread::GetIntendTime() const
{
    int seconds = kBaseIntendSeconds;
    if (!GlobalVariable::gs_nomix)
        seconds += ChipCtl::getCMDsTime_Except_HDL_C(m_project->mix) / 1000;
    if (testMode() == 0 && m_hasHdlc && m_twoPhase)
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
    if (testMode() != 0) {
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
    m_mcucfg = m_dev.optics->getMcucfg();
    m_qc.savetoDevData(deviceLines());
    if (GlobalVariable::gs_projecttest)
        return; // left unpacked and plain for the project test
    archiveRun();
}

QString ProjectThread::archiveName(int panel, const QDateTime &checkTime)
{
    const qint64 seconds = (checkTime.toMSecsSinceEpoch() - 28800000) / 1000;
    return QStringLiteral("./TmpData/7z/%1%2.7z").arg(panel, 2, 10, QLatin1Char('0')).arg(seconds);
}

// Packs the run's folder, then removes the day's folder of the panel, but
// only once the archive is there, and only a folder inside ./TmpData/: the
// folder comes from the check screens and must never widen what is deleted.
void ProjectThread::archiveRun()
{
    const QString runFolder = QString(TestRes::sTmpDataPath);
    const QString tmpPath = QFileInfo(QStringLiteral("./TmpData")).canonicalFilePath();
    const QString runPath
            = runFolder.isEmpty() ? QString() : QFileInfo(runFolder).canonicalFilePath();
    const QString dayPath = QFileInfo(runPath).absolutePath();
    const bool inside = !tmpPath.isEmpty() && !runPath.isEmpty()
            && dayPath.startsWith(tmpPath + QLatin1Char('/'))
            && dayPath != tmpPath + QStringLiteral("/7z");
    if (!inside || !QFileInfo(runPath).isDir() || QDir(runPath).isEmpty()) {
        qDebug() << "run: no raw-data folder to archive:" << runFolder;
        return;
    }
    const QString archive
            = archiveName(m_project->panelid, GlobalVariable::sanalyzeresult.getDateTime());
    QDir().mkpath(QStringLiteral("./TmpData/7z"));
    Command pack;
    pack.program = QStringLiteral("7za");
    pack.arguments = QStringList {QStringLiteral("a"), QFileInfo(archive).absoluteFilePath(),
                                  runPath + QStringLiteral("/*")};
    pack.timeoutMs = -1;
    const CommandResult packed = CommandRunner::run(pack);
    if (!packed.ok() || !QFileInfo::exists(archive)) {
        qDebug() << "run: archiving failed, the raw data stay in" << runFolder << packed.exitCode
                 << packed.error;
        return;
    }
    qDebug() << "cloud: raw-data archive ready to send" << archive;
    if (!QDir(dayPath).removeRecursively())
        qDebug() << "run: the day's folder could not be removed" << dayPath;
}

QStringList ProjectThread::deviceLines()
{
    const auto g6 = [](double v) { return QString::number(v, 'g', 6); };
    const auto nine = [](const QList<quint8> &list) {
        QStringList v;
        for (int i = 0; i < 9; ++i)
            v << QString::number(list.value(i));
        return v;
    };
    const auto waveLine = [](const QString &head, const QStringList &v) {
        return head
                + QStringLiteral("340:%1 405:%2 450:%3 505:%4 546:%5 600:%6 630:%7 700:%8 800:%9")
                          .arg(v.at(0), v.at(1), v.at(2), v.at(3), v.at(4), v.at(5), v.at(6),
                               v.at(7), v.at(8));
    };
    const auto levels = [](const auto &r) {
        return QStringList {
                QString::number(r.wl340), QString::number(r.wl405), QString::number(r.wl450),
                QString::number(r.wl505), QString::number(r.wl546), QString::number(r.wl600),
                QString::number(r.wl630), QString::number(r.wl700), QString::number(r.wl800)};
    };
    const McuCfg cfg = m_mcucfg;
    QVector<int> correction;
    m_dev.mcu->Read_Correction(correction);
    QStringList location;
    for (int v : locationReadout())
        location << QString::number(v);
    const FacInf factory = m_dev.optics->getFacInf();

    QStringList lines;
    lines << QStringLiteral("IR:%1 CUV:%2 delay:%3 zero:%4 nonzero:%5")
                     .arg(cfg.ir)
                     .arg(cfg.cuv_t)
                     .arg(cfg.xdelay)
                     .arg(correction.value(0))
                     .arg(correction.value(1));
    lines << QStringLiteral("location:") + location.join(QLatin1Char(' '));
    double tempMax = 0;
    double tempMin = 0;
    double mean = 0;
    {
        std::lock_guard<std::mutex> lock(m_tempMutex);
        tempMax = m_tempMax;
        tempMin = m_tempMin;
        for (double t : qAsConst(m_temps))
            mean += t;
        if (!m_temps.isEmpty())
            mean = QString::number(mean / m_temps.size(), 'f', 2).toDouble();
    }
    QList<double> temps = m_dev.board->tempWindow;
    temps = temps.mid(qMax(0, temps.size() - 3));
    while (temps.size() < 3)
        temps.prepend(0);
    QList<int> speeds = m_dev.board->speedWindow;
    speeds = speeds.mid(qMax(0, speeds.size() - 3));
    while (speeds.size() < 3)
        speeds.prepend(0);
    lines << QStringLiteral("tempmax:%1 tempmin:%2 temp:%3 currenttemp1:%4 currenttemp1:%5 "
                            "currenttemp1:%6 motorspeed1:%7 motorspeed2:%8 motorspeed3:")
                            .arg(g6(tempMax), g6(tempMin), g6(mean), g6(temps.at(0)),
                                 g6(temps.at(1)), g6(temps.at(2)))
                            .arg(speeds.at(0))
                            .arg(speeds.at(1))
                    + QString::number(speeds.at(2));
    lines << waveLine(QStringLiteral("DA:"), levels(cfg));
    lines << QString(GlobalVariable::gs_bootDavalue);
    lines << waveLine(QStringLiteral("factory:DA:"), levels(factory));
    lines << waveLine(QStringLiteral("wl1id:"), nine(cfg.wl1id));
    lines << waveLine(QStringLiteral("wl12d:"), nine(cfg.wl2id));
    if (!factory.wl1id.isEmpty())
        lines << waveLine(QStringLiteral("wl1id:"), nine(factory.wl1id));
    if (!factory.wl2id.isEmpty())
        lines << waveLine(QStringLiteral("wl12d:"), nine(factory.wl2id));
    m_dev.temp->TempQueryAdjust();
    Clock::sleepMs(50);
    lines << QStringLiteral("tempadjust:%1").arg(g6(m_dev.board->tempAdjust.load() / 100.0));
    if (m_motorDuty != 0)
        lines << QStringLiteral("dblcduty:%1").arg(m_motorDuty.load());
    const QVector<QPair<double, double>> da = daTestResults();
    if (da.size() == 5) {
        const int holes[5] = {12, 26, 27, 28, 29};
        for (int i = 0; i < 5; ++i)
            lines << QStringLiteral("I%1_340:%2 / I%1_800:%3")
                             .arg(holes[i])
                             .arg(g6(da.at(i).first), g6(da.at(i).second));
        const double z1 = cfg.wl1id.value(0);
        const double z2 = cfg.wl2id.value(8);
        const auto absorbance = [&](const QPair<double, double> &p) {
            return std::log10(((p.first - z1) / cfg.wl340) / ((p.second - z2) / cfg.wl800));
        };
        const double a1 = absorbance(da.at(1));
        const double a2 = absorbance(da.at(3));
        lines << QStringLiteral("A1:%1 / A2:%2 / A:%3").arg(g6(a1), g6(a2), g6(a1 - a2));
    }
    {
        std::lock_guard<std::mutex> lock(m_resultsMutex);
        for (auto it = m_results.begin(); it != m_results.end(); ++it) {
            it.value().getk_b();
            lines << QStringLiteral("name:%1,lot:%2,k=%3,b=%4,conhole = %5, hole = %6")
                             .arg(it.key())
                             .arg(m_lot.load())
                             .arg(g6(it.value().k), g6(it.value().b))
                             .arg(it.value().info.ContHole(), it.value().info.Hole());
        }
    }
    {
        std::lock_guard<std::recursive_mutex> lamp(m_lampMutex);
        for (int i = 0; i < m_2sres.size(); ++i) {
            const auto &p = m_2sres.at(i);
            lines << QStringLiteral("I%1_340:%2 / I%1_800:%3 A:%4")
                             .arg(i + 5)
                             .arg(g6(p.first.ad), g6(p.second.ad),
                                  g6(-std::log10(p.first.ad / p.second.ad)));
        }
        for (auto it = m_holeRef.constBegin(); it != m_holeRef.constEnd(); ++it)
            lines << QStringLiteral("I%1_340:%2 / I%1_800:%3")
                             .arg(it.key())
                             .arg(g6(it.value().first.ad), g6(it.value().second.ad));
    }
    const PatientInfo &patient = GlobalVariable::spatient;
    lines << QStringLiteral("patientinfo:age:%1,sex:%2,patientid:%3")
                     .arg(patient.Age())
                     .arg(patient.Sex(), patient.ID());
    lines << QString(GlobalVariable::gs_mixErrInfo);
    if (GlobalVariable::gs_bDarkCollect)
        AddiQCSummary1(QStringLiteral("0111"), QStringLiteral("DarkCurrent"));
    return lines;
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
