/*
 * Holds the shared body of the aging and remote run threads. The constructor ties the run state to
 * its devices and builds the motor and temperature monitors. Start() and Stop() set the stop
 * request and the wake flag that every pause() sleeps on. The step helpers poll m_run.stop, so a
 * request ends them: the panel check, the mixing script, the disc halt, the drawer cycle and the
 * table send. Data lines go to one file per item under the pass folder, which beginPassFolder()
 * fixes under a mutex.
 */
#include "agingrun.h"

#include "CmdComm/comdata.h"
#include "MiQC/motormonitor.h"
#include "MiQC/tempmonitor.h"
#include "device/chipctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "platform/clock.h"
#include "projectinfctl.h"
#include "rawdatafile.h"
#include "runconstants_p.h"
#include "testabsb.h"

#include <QDebug>

#include <algorithm>

namespace {
constexpr int kDrawerPollMs = 100;
constexpr int kPanelSpeed = 5000;
constexpr int kMeasureSpeed = 1200;
constexpr int kScriptPollMs = 100;
} // namespace

// testRunMonitors only picks the mode both monitors are built in; they start later, in
// motormonitor().
AgingRun::AgingRun(ProjectInfo *project, const RunDevices &devices, QObject *parent,
                   bool testRunMonitors)
    : QThread(parent)
    , m_project(project)
    , m_run(project, devices, QString())
    , m_motorMonitor(new MotorMonitor(
              testRunMonitors ? MotorMonitor::TestRun : MotorMonitor::Aging, m_run.dev.motor))
    , m_tempMonitor(new TempMonitor(37, 1.0,
                                    testRunMonitors ? TempMonitor::TestRun : TempMonitor::Aging,
                                    m_run.dev.temp))
{
    // The MCU configuration is read from the optics controller once, when the run is built.
    m_run.mcucfg = m_run.dev.optics->getMcucfg();
}

AgingRun::~AgingRun()
{
    // A screen that goes while the run works ends it first.
    if (isRunning()) {
        m_run.stop = true;
        m_wake.set();
        // The destructor waits for run() to return before it stops the monitors, so the thread no
        // longer uses them.
        wait();
    }
    closeallthread();
}

void AgingRun::Start()
{
    // Clearing both flags keeps a Stop() from an earlier run from ending this run's first pause at
    // once.
    m_run.stop = false;
    m_wake.clear();
    start(QThread::HighPriority);
}

void AgingRun::Stop()
{
    // The lamp reset and the halts happen even when no run is active, so Stop() also serves as a
    // plain shutdown.
    m_run.dev.flash->Reset();
    if (isRunning()) {
        m_run.stop = true;
        m_wake.set();
    }
    closeallthread();
    m_run.dev.temp->Halt();
    m_run.dev.motor->BLDC_Halt();
}

QString AgingRun::dataFolder(const QString &projectName)
{
    // The folder is "./AgingTmpData/", then the project name, then "#" and eight digits of year,
    // month and day, then "/". A new day gives a new folder.
    return QStringLiteral("./AgingTmpData/") + projectName
            + Clock::currentDateTime().toString(QStringLiteral("#yyyyMMdd")) + QLatin1Char('/');
}

void AgingRun::logBoth(const QString &line)
{
    qDebug().noquote() << line;
    qWarning().noquote() << line;
}

QString AgingRun::lineTime()
{
    return Clock::currentDateTime().toString(QStringLiteral("HHmmss"));
}

bool AgingRun::chkProject()
{
    if (m_project->name.isEmpty())
        return false;
    m_run.step = StepReady;
    qDebug() << "Aging project ready";
    return true;
}

bool AgingRun::chkPanel()
{
    MotorCtl *motor = m_run.dev.motor;
    motor->BLDC_Rotate_Clockwise();
    m_run.dev.mcu->ClearPanel();
    motor->BLDC_SetSpeed(kPanelSpeed, true);
    motor->BLDC_Run(true);
    const bool found = m_run.dev.mcu->ChkPanel();
    if (!found)
        motor->BLDC_Halt();
    return found;
}

QString AgingRun::scriptPart(const QString &mix, bool firstPart)
{
    const int pos = mix.indexOf(kPause);
    if (firstPart)
        return mix.left(pos < 0 ? mix.size() : qMax(0, pos - 1));
    return mix.mid(pos + 6);
}

bool AgingRun::runScript(const QString &script, bool watchMotor, bool *succeeded)
{
    const RunDevices &dev = m_run.dev;
    QSharedPointer<ChipCtl> chip(
            new ChipCtl(script, ChipDevices {dev.channel, dev.motor, dev.temp}));
    if (watchMotor)
        connect(chip.data(), &ChipCtl::SpeedStart, this, &AgingRun::ChkMotorIsStarted);
    chip->Start();
    // The script is polled every 100 ms until it ends by itself or a stop request comes.
    for (;;) {
        if (!chip->isRunning()) {
            chip->wait();
            if (succeeded)
                *succeeded = chip->success();
            return true;
        }
        if (m_run.stop) {
            // The chip is stopped and waited for, and then the disc is halted, so a script cut
            // short does not leave the disc turning.
            chip->Stop();
            while (chip->isRunning())
                Clock::sleepMs(kScriptPollMs);
            dev.motor->BLDC_Halt();
            return false;
        }
        Clock::sleepMs(kScriptPollMs);
    }
}

bool AgingRun::discStill(int pauseMs, QString *fault)
{
    MotorCtl *motor = m_run.dev.motor;
    const MotorCtl::HaltWait result = motor->haltAndWait(pauseMs, MotorCtl::kHaltLimitMs,
                                                         [this] { return bool(m_run.stop); });
    QString code;
    switch (result) {
    case MotorCtl::HaltWait::Still:
        return true;
    case MotorCtl::HaltWait::Stopped:
        // On a stop *fault is left as it was, so a caller can tell a stop from a logged fault.
        return false;
    case MotorCtl::HaltWait::Silent:
        code = QStringLiteral("0303");
        logBoth(QStringLiteral("Aging 747 board silent 0303"));
        break;
    case MotorCtl::HaltWait::Turning:
        code = QStringLiteral("0206");
        logBoth(QStringLiteral("Aging motor fault speed is %1").arg(motor->ReadSpeed()));
        break;
    }
    if (fault)
        *fault = code;
    return false;
}

bool AgingRun::haltDisc(QString *fault)
{
    // pause() returns true on a stop, so a stop during the 2 s settle also gives false.
    return discStill(kDrawerPollMs, fault) && !pause(2000);
}

bool AgingRun::pause(qint64 ms)
{
    return m_wake.sleepMs(ms);
}

bool AgingRun::waitDrawer(DrawerWatch::Move move, bool *stopped)
{
    // Stop() sets both; a thread's destructor sets the request alone.
    const McuCtl::DrawerWait result = m_run.dev.mcu->waitChamberState(
            move, [this](qint64 ms) { return m_run.stop || pause(ms) || m_run.stop; });
    if (stopped && result == McuCtl::DrawerWait::Stopped)
        *stopped = true;
    return result == McuCtl::DrawerWait::Reached;
}

bool AgingRun::drawerCycle(qint64 outMs, QString *fault, const std::function<bool()> &whileOut)
{
    // The lambda logs the failed move and returns false, so each failure path is a single return.
    const auto failed = [fault](DrawerWatch::Move move) {
        logBoth(QStringLiteral("Aging ") + DrawerWatch::faultLine(move));
        if (fault)
            *fault = DrawerWatch::faultCode(move);
        return false;
    };
    bool stopped = false;
    m_run.dev.mcu->Chamber_Out();
    // A wait ended by a stop is not a drawer fault; the cycle goes on to send the drawer back in.
    if (!waitDrawer(DrawerWatch::Out, &stopped) && !stopped)
        return failed(DrawerWatch::Out);
    // A stop ends the cycle at once, but never with the drawer out.
    const bool going = !stopped && !m_run.stop;
    // When whileOut fails without a stop, the cycle returns with the drawer still out. When it
    // failed because of a stop, the drawer still goes in below.
    if (going && whileOut && !whileOut() && !m_run.stop)
        return false;
    stopped = stopped || m_run.stop || pause(outMs);
    // Every path that reaches this line sends the drawer in, a stop included. Only the wait for it
    // is skipped.
    m_run.dev.mcu->Chamber_In();
    if (stopped)
        return false;
    if (!waitDrawer(DrawerWatch::In, &stopped))
        return stopped ? false : failed(DrawerWatch::In);
    return true;
}

bool AgingRun::plainDrawerCycle()
{
    // The drawer moves only once the disc is still and has settled.
    return haltDisc() && drawerCycle(5000);
}

void AgingRun::measuringSpeed()
{
    MotorCtl *motor = m_run.dev.motor;
    motor->BLDC_Rotate_Clockwise();
    motor->BLDC_SetSpeed(kMeasureSpeed, true);
    motor->BLDC_Run(true);
}

bool AgingRun::sendTable(int waitSeconds, const char *failure)
{
    // Passing m_wake lets Stop() cut the send's wait short.
    if (ProjectInfCtl::sendTable(ProjectInfCtl::getPackHoleWaveInf(), waitSeconds, m_run.dev.spi,
                                 &m_wake))
        return true;
    qDebug() << failure;
    return false;
}

// Connected before each monitor starts: its first report may come at once.
void AgingRun::motormonitor(bool reportTemperature)
{
    if (!m_motorMonitor->isRunning()) {
        // Each monitor's signal is connected once per object, tracked by these flags. The
        // temperature signal is connected only on a call that asks for it.
        if (!m_motorConnected) {
            connect(m_motorMonitor.data(), &MotorMonitor::motorabnormal, this,
                    &AgingRun::motorerror, Qt::UniqueConnection);
            m_motorConnected = true;
        }
        m_motorMonitor->Start();
    }
    if (!m_tempMonitor->isRunning()) {
        if (reportTemperature && !m_tempConnected) {
            connect(m_tempMonitor.data(), &TempMonitor::tempabnormal, this, &AgingRun::temperror,
                    Qt::UniqueConnection);
            m_tempConnected = true;
        }
        m_tempMonitor->Start();
    }
}

void AgingRun::closeallthread()
{
    if (m_motorMonitor->isRunning()) {
        // Each monitor is stopped and then waited for, so none is still running when this returns.
        // A monitor that is not running is skipped.
        m_motorMonitor->Stop();
        m_motorMonitor->wait();
    }
    if (m_tempMonitor->isRunning()) {
        m_tempMonitor->Stop();
        m_tempMonitor->wait();
    }
}

QString AgingRun::passFolder() const
{
    std::lock_guard<std::mutex> lock(m_passFolderMutex);
    // Before a pass begins measuring, today's folder is used.
    return m_passFolder.isEmpty() ? dataFolder(m_project->name) : m_passFolder;
}

void AgingRun::beginPassFolder()
{
    // The folder is built before the lock is taken, so the lock covers only the assignment.
    const QString folder = dataFolder(m_project->name);
    std::lock_guard<std::mutex> lock(m_passFolderMutex);
    m_passFolder = folder;
}

bool AgingRun::savetoTmpData(const QString &item, const QString &line)
{
    return RawDataFile::append(passFolder(), RawDataFile::itemFile(item), line, false);
}

QVector<TestInfo> AgingRun::mainItems() const
{
    QVector<TestInfo> items;
    for (const TestInfo &item : qAsConst(m_project->tests)) {
        if (item.Name() != kHdlc)
            items.append(item);
    }
    return items;
}

void AgingRun::writeToItems(const QString &line)
{
    for (const TestInfo &item : mainItems())
        savetoTmpData(item.Name(), line);
}

void AgingRun::corrections(int *zero, int *nonzero)
{
    QVector<int> values;
    // QVector::value gives 0 for a missing index, so a short or empty reading yields zeros.
    m_run.dev.mcu->Read_Correction(values);
    *zero = values.value(0);
    *nonzero = values.value(1);
}

int AgingRun::motorSpeed() const
{
    return middleSpeed(m_run.dev.board->speedWindow);
}

int AgingRun::middleSpeed(QList<int> speeds)
{
    // Example: [10, 30, 20, 50] keeps [30, 20, 50], which sorts to [20, 30, 50], giving 30. The
    // list [40] becomes [0, 0, 40], giving 0.
    speeds = speeds.mid(qMax(0, speeds.size() - 3));
    while (speeds.size() < 3)
        speeds.prepend(0);
    std::sort(speeds.begin(), speeds.end());
    return speeds.at(1);
}

void AgingRun::sleepSeconds(int seconds)
{
    // These sleeps do not use m_wake, so a stop request does not shorten them.
    for (int i = 0; i < seconds; ++i)
        Clock::sleepMs(1000);
}

void AgingRun::ChkMotorIsStarted()
{
    // The disc is checked up to three times, 1 s apart, which is 2 s of sleep in all. Only a disc
    // that never turns is logged.
    for (int i = 0; i < 3; ++i) {
        if (m_run.dev.motor->IsRotating())
            return;
        if (i < 2)
            Clock::sleepMs(1000);
    }
    qWarning() << "Aging motor is not started";
    qDebug() << "Aging motor is not started";
}

void AgingRun::motorerror(ushort speed)
{
    const QString line = QStringLiteral("Aging motor fault speed is %1").arg(speed);
    qDebug() << line;
    qWarning() << line;
}

void AgingRun::temperror(double temperature)
{
    // The temperature is formatted with 'g' and six significant digits.
    const QString line = QStringLiteral("temp fault temp is %1").arg(temperature, 0, 'g', 6);
    qDebug() << line;
    qWarning() << line;
}
