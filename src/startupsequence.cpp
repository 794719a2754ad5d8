#include "startupsequence.h"

#include "Client/pathconfine.h"
#include "Client/qmqttinstance.h"
#include "CmdComm/spidatathread.h"
#include "Update/updateinterface.h"
#include "appinit.h"
#include "common.h"
#include "data/calibrateinfo.h"
#include "data/factoryrestore.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "data/storecheck.h"
#include "device/buzzer.h"
#include "device/cls_comcyclethread.h"
#include "device/fpgaload.h"
#include "device/idcardctl.h"
#include "device/mcuctl.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"
#include "device/tempctl.h"
#include "device/tsreadrawthread.h"
#include "device/usbctl.h"
#include "input/phoneticcfg.h"
#include "links/bluetooth.h"
#include "links/bluetoothconnect.h"
#include "links/pcconnect.h"
#include "links/socketthread.h"
#include "mainwindow.h"
#include "network/net3gconfigthread.h"
#include "network/wificonfig.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "refrange/referencerangeinterface.h"
#include "refrange/syscfg.h"
#include "selfchkdriver.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "settings/officeinterface.h"
#include "ui/check/checkstart.h"
#include "ui/engineering/tscalibratedialog.h"
#include "ui/network/cellularlink.h"
#include "ui/settings/shutdowndialog.h"
#include "ui/settings/userverificationdialog.h"
#include "ui/startup/progressbarsplashscreen.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QSocketNotifier>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const char kInstanceName[] = "Vantorial1";
constexpr int kContinue = -1;
constexpr int kShutDown = 4;
constexpr int kRestart = 773;
constexpr int kReboot = 651;
// The program was asked to end during the start-up.
constexpr int kTerminated = 0;
// The start-up cannot go on at all (as when the root is missing).
constexpr int kStartFailed = 1;
// The end of the program waits no longer than this for the cloud link to let
// go of its broker (real time: a peer over a socket). The launcher ends a copy
// that takes more than 5 s.
constexpr int kCloudStopMs = 2000;

int quitPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    ssize_t written = ::write(quitPipe[1], &byte, 1);
    Q_UNUSED(written)
}

// The socket name: on a host it lies under the root, so that two sandboxes
// on one machine never see each other.
QString instanceName()
{
    return Platform::isDevice() ? QLatin1String(kInstanceName)
                                : Platform::path(QStringLiteral("/run/") + kInstanceName);
}

void reboot()
{
    CommandRunner::run(QStringLiteral("reboot"));
}

// The calibration screen of the start-up: a calibration ends in the reboot
// that starts the GUI's touch input on it. False when there is no panel to
// calibrate (the screen said so): the start-up then goes on.
bool calibrateTouch()
{
    auto *screen = new TsCalibrateDialog(false, nullptr);
    screen->exec();
    screen->deleteLater();
    return TsReadRawThread::Instance()->hasDevice();
}

// A fault box ends the start-up when it is answered with a shutdown, or when
// a termination closed it: the code to return, else kContinue.
int afterFaultBox()
{
    if (MessageBox() == kShutDown)
        return kShutDown;
    return terminationRequested() ? kTerminated : kContinue;
}
} // namespace

void quitOnSignal(QCoreApplication *app)
{
    if (quitPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, quitPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char byte;
        ssize_t got = ::read(quitPipe[0], &byte, 1);
        Q_UNUSED(got)
        qDebug("termination requested");
        requestTermination();
        // Ends every running loop: the event loop, or a dialog's during start-up.
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// The launcher knows by this file that the program it started came up: its
// start-up got as far as waiting for a person. Until then the launcher keeps
// the previous copy.
static void writePidFile()
{
    const QString path = Platform::path(QStringLiteral("/var/run/VantorialK7.pid"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString why;
    if (!DurableFile::replace(path, QByteArray::number(QCoreApplication::applicationPid()) + '\n',
                              DurableFile::Reader(), &why))
        qWarning() << "cannot write" << path << ":" << why;
}

namespace {
// Writes the pid file at the first window that waits for a person: a modal
// box or screen of the start-up (language, log-in, calibration, a fault box)
// or the main window.
class CameUpWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() && (w->isModal() || qobject_cast<QMainWindow *>(w))) {
                writePidFile();
                deleteLater();
                QCoreApplication::instance()->removeEventFilter(this);
            }
        }
        return false;
    }
};
} // namespace

bool checkOnly()
{
    QCoreApplication::setApplicationName(QLatin1String(kInstanceName));
    const QString name = instanceName();
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    if (socket.waitForConnected(500))
        return false;
    auto *server = new QLocalServer; // listens until the process ends
    if (!server->listen(name) && server->serverError() == QAbstractSocket::AddressInUseError
        && QFile::exists(server->fullServerName().isEmpty() ? name : server->fullServerName())) {
        QLocalServer::removeServer(name);
        server->listen(name);
    }
    if (server->isListening())
        QCoreApplication::instance()->installEventFilter(
                new CameUpWatch(QCoreApplication::instance()));
    return true;
}

StartupSequence::StartupSequence() = default;

StartupSequence::~StartupSequence()
{
    m_mainWindow.reset();
    g_mainwindow = nullptr;
}

void StartupSequence::setRootPassword()
{
    QFile::remove(Platform::path(QStringLiteral("/etc/passwd+")));
    // The password travels on standard input: never on a command line or in a log.
    Command command;
    command.program = QStringLiteral("chpasswd");
    command.input = QByteArrayLiteral("root:")
            + DeviceSettingIni::Instance()->getRootPassword().toUtf8() + '\n';
    command.secretInput = true;
    CommandRunner::run(command);
}

void StartupSequence::phase(int value)
{
    if (m_splash)
        m_splash->setCurProcess(ProgressBarSplashScreen::SplashScreen_Process(value));
}

int StartupSequence::run()
{
    // Not handed on to a copy this one starts: nobody watches that one.
    m_launcherWatches = qEnvironmentVariableIsSet(kLauncherWatchVariable);
    qunsetenv(kLauncherWatchVariable);
    // Settings, database and data files are opened relative to the installation
    // directory: elsewhere the program would write wherever it was started.
    if (!enterInstallationDirectory()) {
        QTextStream(stderr) << "VantorialK7: cannot enter the installation directory\n";
        return kStartFailed;
    }
    // The temporaries of writes a power cut left go first: the room they
    // took is free before it is judged, and no write is under way yet.
    PathConfine::removeCutWrites(QDir::currentPath());
    // Said at start, not at the end of a check: a damaged database is left as
    // it is and refused until mended, before anything opens it.
    const StoreCheck::Result stores = StoreCheck::run();
    SqliteInterface::provideMachineIdToSettings();
    setRootPassword();
    AppInit();
    ShutDownDialog::install();

    SqliteInterface *db = SqliteInterface::Instance();
    if (!stores.databaseDamaged && !db->ensureSchema())
        qWarning("database schema could not be applied");
    // A factory restore that a power cut left half done is done again whole
    // before anything reads the stores it clears.
    // It ends as the restore does, in a reboot: the settings read above are
    // those it has just reset.
    if (!stores.databaseDamaged
        && FactoryRestore::finishInterrupted(&updateInterface::Clear7zFiles)) {
        CommandRunner::run(QStringLiteral("sync"));
        reboot();
        return 0;
    }
    db->setHardwareVersionSource([] {
        return SqliteInterface::HardwareVersions {TempCtl::Instance()->Get747Version(),
                                                  McuCtl::Instance()->fpgaVersion.value()};
    });

    const QString usb = USBCtl::Instance()->USBname();
    TsReadRawThread *touch = TsReadRawThread::Instance();
    if (!usb.isEmpty() && QFile::exists(Platform::path(usb + QStringLiteral("calibrate.user")))) {
        touch->Start(false);
        if (calibrateTouch()) {
            reboot();
            return 0;
        }
    }
    // A touch held through the boot for more than 10 s asks for a calibration.
    touch->Start(true);

    m_splash = new ProgressBarSplashScreen;
    m_splash->show();
    const int code = selfCheck();
    if (code != kContinue)
        return code;
    if (touch->calibrationRequest) {
        if (calibrateTouch()) {
            reboot();
            return 0;
        }
    } else {
        touch->Stop();
    }
    if (terminationRequested())
        return kTerminated;
    startServices();
    if (!logIn())
        return kTerminated;
    startLinks();
    showMainWindow();
    // Under the launcher's watch the launcher removes it, once this copy
    // still runs a moment after it came up.
    if (!m_launcherWatches)
        removePreviousProgram();
    showStoreNotices(stores);
    return kContinue;
}

// Shown over the main window: the operator sees it before any check.
void StartupSequence::showStoreNotices(const StoreCheck::Result &stores)
{
    const DeviceSettingIni::StartNotice settings = DeviceSettingIni::Instance()->startNotice();
    QStringList texts;
    if (!stores.ok())
        texts << CheckStart::storeFaultText(stores);
    const QString settingsText = CheckStart::settingsNoticeText(settings.restored, settings.reset);
    if (!settingsText.isEmpty())
        texts << settingsText;
    // A file refused at the start and kept aside: the operator learns what took its place.
    for (const QString &text : {OfficeInterface::Instance()->startNotice(),
                                ReferenceRangeInterface::Instance()->startNotice(),
                                CalibrateInfo::Instance()->startNotice()}) {
        if (!text.isEmpty())
            texts << text;
    }
    for (const QString &text : qAsConst(texts))
        NoticeBox(text);
}

int StartupSequence::selfCheck()
{
    const bool fast = GlobalVariable::gs_fastboot;
    phase(ProgressBarSplashScreen::Process_747);
    if (!fast && !Init747()) {
        qDebug("H747 error 0303");
        selfchk_summary = QStringLiteral("0303 H747 error 0303");
        if (const int end = afterFaultBox(); end != kContinue)
            return end;
    }
    if (terminationRequested()) // the low-temperature prompt may have been open
        return kTerminated;

    phase(ProgressBarSplashScreen::Process_Temp);
    if (!fast && SelfChkPass && MiQC::TemptInit() && !MiQC::TempChk()) {
        if (const int end = afterFaultBox(); end != kContinue)
            return end;
    }

    phase(ProgressBarSplashScreen::Process_Usb);
    USB_reset();
    if (!fast && !FPGA_LoadAndFindType(DeviceSettingIni::Instance())) {
        qDebug("FPGA error 0301");
        selfchk_code = SELFCHK_FPGA;
        selfchk_summary = QStringLiteral("0301 FPGA error 0301");
        if (const int end = afterFaultBox(); end != kContinue)
            return end;
    }
    // The start-up beep sounds in every start, fast boot included.
    Buzzer::beep(300);
    Clock::sleepMs(1000);
    ChkThreeTimes(MiQC::Dark_Current_Set);

    phase(ProgressBarSplashScreen::Process_Drawer);
    const bool full = !fast && GlobalVariable::gs_starupType == 0;
    if (full && !ChamberOutiQC()) {
        if (const int end = afterFaultBox(); end != kContinue)
            return end;
        McuCtl::Instance()->Chamber_In();
    }
    MiQC::XflashInit();
    MiQC::McuInit();
    MiQC::MotorInit();
    // Unreadable optical values would be compared as zeros and read as a power fault.
    const QStringList unreadable
            = full ? CfgSettingIni::Instance()->unreadableOpticalKeys() : QStringList();
    if (!unreadable.isEmpty()) {
        if (OpticalParametersBox(unreadable) == kShutDown)
            return kShutDown;
        if (terminationRequested())
            return kTerminated;
        McuCtl::Instance()->Chamber_In(); // opened for the checks that do not run
    }
    if (full && GlobalVariable::gs_starupType == 0) {
        const int optics = opticalChecks();
        if (optics != kContinue)
            return optics;
    }

    MiQC::Load_Parameter();
    MiQC::Set_IRCUV();
    const McuCfg cfg = CfgSettingIni::Instance()->getMcucfg();
    GlobalVariable::gs_bootDavalue = QStringLiteral("boot:DA:340:%1 405:%2 450:%3 505:%4 546:%5 "
                                                    "600:%6 630:%7 700:%8 800:%9")
                                             .arg(cfg.wl340)
                                             .arg(cfg.wl405)
                                             .arg(cfg.wl450)
                                             .arg(cfg.wl505)
                                             .arg(cfg.wl546)
                                             .arg(cfg.wl600)
                                             .arg(cfg.wl630)
                                             .arg(cfg.wl700)
                                             .arg(cfg.wl800);
    return kContinue;
}

int StartupSequence::opticalChecks()
{
    phase(ProgressBarSplashScreen::Process_Optics);
    const std::function<bool()> steps[] = {
            [] { return MiQC::OptmodelAdj() != 0; },
            [] { return ChkThreeTimes(MiQC::Power_Switch_ADChk); },
            [] { return ChkThreeTimes(MiQC::DAChk); },
            [] { return ChkThreeTimes(MiQC::LEDChk); },
    };
    for (const auto &step : steps) {
        if (!SelfChkPass || step())
            continue;
        if (const int end = afterFaultBox(); end != kContinue)
            return end;
        McuCtl::Instance()->Chamber_In();
    }
    if (SelfChkPass)
        MiQC::StableChk();

    phase(ProgressBarSplashScreen::Process_DrawerClose);
    if (SelfChkPass && !ChkThreeTimes(ChamberIniQC))
        return afterFaultBox();
    return kContinue;
}

void StartupSequence::startServices()
{
    // Before any link can send what a task left, and in the day log; the
    // launcher does the same.
    PathConfine::removeStartLeftovers();
    phase(ProgressBarSplashScreen::Process_Links);
    PhoneticCfg::Instance();
    SysCfg::Instance();
    QRCtrl::InitQRCtrl();
    ScanEngineCtl::Instance()->CommCanOpend();
    pcconnect::Instance()->Start();

    installLauncher();
    // The previous program stays until this one has come up: a start that
    // fails before its main window still has it to fall back on.
    rollBackUpdate(QStringLiteral("VantorialK7"));
    QFile::remove(rollBackUpdate(QStringLiteral("Vantorial_747.hex")));
}

void StartupSequence::installLauncher()
{
    const QString dir = QDir::currentPath();
    if (!QFile::exists(dir + QStringLiteral("/Tollwick")))
        return;
    const QString source = Platform::devicePath(dir) + QStringLiteral("/Tollwick");
    // Copied beside the old launcher and renamed over it: /bin never holds a
    // half-written launcher, and the delivered one stays until the copy is whole.
    const CommandResult copied = CommandRunner::run(QStringLiteral("cp"),
                                                    {source, QStringLiteral("/bin/Tollwick.new")});
    if (!copied.ok()) {
        qDebug() << "launcher copy failed; the delivered launcher is kept";
        return;
    }
    const CommandResult moved
            = CommandRunner::run(QStringLiteral("mv"),
                                 {QStringLiteral("-f"), QStringLiteral("/bin/Tollwick.new"),
                                  QStringLiteral("/bin/Tollwick")});
    if (moved.ok())
        QFile::remove(dir + QStringLiteral("/Tollwick"));
}

QString StartupSequence::rollBackUpdate(const QString &file)
{
    const QString dir = QDir::currentPath();
    const QString current = dir + QLatin1Char('/') + file;
    const QString old = dir + QLatin1Char('/') + QFileInfo(file).completeBaseName()
            + QStringLiteral("_old")
            + (QFileInfo(file).suffix().isEmpty() ? QString()
                                                  : QLatin1Char('.') + QFileInfo(file).suffix());
    if (!QFile::exists(current) && QFile::exists(old)) {
        QFile::rename(old, current);
        CommandRunner::run(QStringLiteral("chmod"),
                           {QStringLiteral("555"), Platform::devicePath(current)});
    }
    return old;
}

void StartupSequence::removePreviousProgram()
{
    const QString dir = QDir::currentPath();
    if (QFileInfo::exists(dir + QStringLiteral("/VantorialK7"))
        && QFile::remove(dir + QStringLiteral("/VantorialK7_old")))
        qDebug("previous program removed: this one came up");
}

void StartupSequence::startLisLink()
{
    // The link works in a thread of its own; Init() creates its socket there.
    SocketThread *lis = SocketThread::Instance();
    if (lis->thread() != QThread::currentThread())
        return; // already running in its own thread
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("lis"));
    lis->moveToThread(thread);
    thread->start(QThread::InheritPriority);
    QTimer::singleShot(1, lis, &SocketThread::Init);
}

// While accounts are on nothing else starts before someone has logged in.
bool StartupSequence::logIn()
{
    bool readable = false;
    if (!SqliteInterface::Instance()->GetIsOpenInfo(&readable))
        return true;
    // No account can be checked in a store that cannot be read: the screen
    // would hold the instrument for good. The store fault is said over the
    // main window.
    if (!readable) {
        qDebug("log-in skipped: the accounts cannot be read");
        return true;
    }
    auto *dialog = new UserVerificationDialog;
    qDebug("log-in screen shown");
    const bool loggedIn = dialog->exec() == QDialog::Accepted;
    dialog->deleteLater();
    if (!loggedIn)
        qDebug("no log-in: the program ends");
    return loggedIn;
}

void StartupSequence::startLinks()
{
    BluetoothConnect::Instance();
    BlueTooth::Instance()->Start();
    switch (GlobalVariable::gs_starupType) {
    case 2:
        if (Eth0Up()) {
            startCloudLink();
            GlobalVariable::gs_starupType = 0;
            GlobalVariable::gs_nettype = 1;
            QMqttInstance *link = QMqttInstance::Instance();
            Clock::singleShot(15000, link, [link] { link->Slots_MQTT_Connect(); });
        }
        break;
    case 1:
        break;
    default:
        startCloudLink();
        WiFiConfig::startInOwnThread();
        // The network screens reach the cellular link through this view.
        CellularLink::setProgram(
                new CellularLinkOf<Net3GConfigThread>(Net3GConfigThread::startInOwnThread()));
        break;
    }
    startLisLink();
    IDCardCtl::Instance()->StartComm();
    CalibrateInfo *calibration = CalibrateInfo::Instance();
    if (QMqttInstance::isStarted()) {
        // The cloud hears when calibration data were last downloaded.
        QMqttInstance *link = QMqttInstance::Instance();
        QObject::connect(calibration, &CalibrateInfo::Signals_CalibrateReplyHandled, link,
                         [link](bool merged) {
                             if (merged)
                                 link->CalibrationTimeUpload();
                         });
    }
    CLS_ComCycleThread::Instance();
}

void StartupSequence::startCloudLink()
{
    QMqttInstance *link = QMqttInstance::Instance();
    link->setMachineVersionSource([] {
        return QMqttInstance::MachineVersions {TempCtl::Instance()->Get747Version(),
                                               McuCtl::Instance()->fpgaVersion.value()};
    });
    QMqttInstance::startInOwnThread();
}

void StartupSequence::showMainWindow()
{
    QCoreApplication::processEvents();
    m_mainWindow = std::make_unique<MainWindow>();
    g_mainwindow = m_mainWindow.get();
    m_mainWindow->setTranslator(translator);
    m_mainWindow->setLanguage(DeviceSettingIni::Instance()->getLanguage());
    m_mainWindow->translateLanguage();
    m_mainWindow->show();
    if (m_splash) {
        m_splash->finish(m_mainWindow.get());
        m_splash->deleteLater();
    }
    qDebug("main window shown");
}

int StartupSequence::finish(int loopResult)
{
    // Not behind the link's backlog: what it has not begun is dropped, and a
    // link still busy when the wait is over is left to the process's end.
    if (GlobalVariable::gs_starupType != 1 && QMqttInstance::isStarted()
        && !QMqttInstance::Instance()->stop(kCloudStopMs))
        qDebug("cloud link still busy at the end: not waited for");
    if (GlobalVariable::gs_starupType != 1 && GlobalVariable::slanguage == 1
        && Net3GConfigThread::exists()) {
        // Waits for it, so pppd is ended before the program exits.
        QMetaObject::invokeMethod(Net3GConfigThread::Instance(), &Net3GConfigThread::DisconnectTo3G,
                                  Qt::BlockingQueuedConnection);
    }
    if (GlobalVariable::gs_starupType != 1 && WiFiConfig::exists()) {
        // Waits for it, so the daemon is ended before the program exits.
        QMetaObject::invokeMethod(WiFiConfig::Instance(), &WiFiConfig::TerminateProcess,
                                  Qt::BlockingQueuedConnection);
    }
    int code = loopResult;
    const QString dir = QDir::currentPath();
    if (loopResult == kRestart) {
        Command again;
        again.program = dir + QStringLiteral("/VantorialK7");
        again.arguments = QStringList {QStringLiteral("-qws"), QStringLiteral("-version")};
        if (!CommandRunner::startDetached(again)) {
            again.program = dir + QStringLiteral("/VantorialK7_old");
            CommandRunner::startDetached(again);
        }
        code = 3;
    } else if (loopResult == kReboot) {
        reboot();
    }
    return code;
}
