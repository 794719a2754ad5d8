/*
 * Drives the burn-in cycle from a one-second tick. The tick starts the drawer run and each panel
 * run, and once the cycle is stopped it stops the current run or tears down the current stage. The
 * reader, cellular and WLAN stages advance from signals and their own timeout timers. m_stage
 * holds the single current stage, and each slot checks it so that late signals from an earlier
 * stage are ignored. Runs are threads held in shared pointers. Connections to the process-wide
 * reader, cellular, cloud and WLAN objects are made per stage with Qt::UniqueConnection and
 * removed by the end helpers; Exit tears everything down and halts the instrument.
 */
#include "agingdialog.h"

#include "Client/qmqttinstance.h"
#include "TestCfg/agingprojectthread.h"
#include "TestCfg/debugagingprojectthread.h"
#include "data/globalvariable.h"
#include "data/vorikacode.h"
#include "device/motorctl.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"
#include "device/tempctl.h"
#include "network/net3gconfigthread.h"
#include "network/wificonfig.h"
#include "network/wifipasswd.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QTimer>

// Warnings reach this dialog's pane only while this pointer equals it; the routing lambda reads it
// from any thread, hence atomic.
std::atomic<AgingDialog *> gs_dlg_aging {nullptr};

namespace {
const QString kAgePanel = QStringLiteral(":/VORIKA_Project/agepanel.pob");
constexpr int kTickMs = 1000;
// The reader stage's window for a good code; wrong codes re-arm the reader without restarting this
// window.
constexpr int kReaderMs = 10000;
// The limit for the cellular link and the cloud connection to come up.
constexpr int kCellularMs = 30000;
// How long the WLAN stage waits for the cellular cloud session to end.
constexpr int kCellularDownMs = 10000;
} // namespace

AgingDialog::AgingDialog(QWidget *parent, const RunDevices &devices)
    : AgingScreen(parent, 50, [this] { return gs_dlg_aging.load() == this; })
    , m_devices(devices)
    , m_readerTimeout(new QTimer(this))
    , m_cellularTimeout(new QTimer(this))
    , m_cellularDown(new QTimer(this))
{
    setObjectName(QStringLiteral("AgingDialog"));
    connect(m_start, &QPushButton::clicked, this, &AgingDialog::startAging);
    connect(m_exit, &QPushButton::clicked, this, &AgingDialog::Exit);
    connect(m_tick, &QTimer::timeout, this, &AgingDialog::updatetime);
    Clock::startTimer(m_tick, kTickMs);
    // This timer repeats, so the timeout slot must stop it itself.
    Clock::setInterval(m_readerTimeout, kReaderMs);
    connect(m_readerTimeout, &QTimer::timeout, this, &AgingDialog::Slots_scanTimeout,
            Qt::UniqueConnection);
    m_cellularTimeout->setSingleShot(true);
    Clock::setInterval(m_cellularTimeout, kCellularMs);
    connect(m_cellularTimeout, &QTimer::timeout, this, &AgingDialog::Slots_3gTimeout,
            Qt::UniqueConnection);
    // Fallback in case Signals_MQTT_3gDisconnected never arrives: the WLAN stage starts anyway
    // after 10 s.
    m_cellularDown->setSingleShot(true);
    Clock::setInterval(m_cellularDown, kCellularDownMs);
    connect(m_cellularDown, &QTimer::timeout, this, &AgingDialog::cellularSessionEnded);
}

AgingDialog::~AgingDialog()
{
    // Clears the global only if it still points here, so another dialog's registration survives.
    AgingDialog *self = this;
    gs_dlg_aging.compare_exchange_strong(self, nullptr);
    leaveAgingLog();
    // Blocks until both threads end, before m_project and the devices they were given go away.
    stopAndWait(m_panelRun.data());
    stopAndWait(m_drawerRun.data());
}

TempCtl *AgingDialog::temp() const
{
    // A null field of RunDevices falls back to the process-wide controller.
    return m_devices.temp ? m_devices.temp : TempCtl::Instance();
}

MotorCtl *AgingDialog::motor() const
{
    return m_devices.motor ? m_devices.motor : MotorCtl::Instance();
}

void AgingDialog::say(const QString &text)
{
    qDebug().noquote() << text;
    qWarning().noquote() << text;
}

void AgingDialog::stopAndWait(QThread *thread)
{
    if (!thread || !thread->isRunning())
        return;
    // Only an AgingRun is asked to stop; any other thread is just waited for.
    if (auto *run = qobject_cast<AgingRun *>(thread))
        run->Stop();
    thread->wait();
}

void AgingDialog::startAging()
{
    // While running, this only clears the flag and turns the lamp red, and the next tick stops the
    // run and tears the stage down. Otherwise it starts the fan, and the next tick resumes from
    // the current stage, which is the drawer run when Idle.
    if (m_running) {
        m_running = false;
        setLamp("background-color: red;");
        return;
    }
    temp()->Fan_start();
    m_running = true;
    setLamp("background-color: green;");
}

void AgingDialog::updatetime()
{
    AgingProject();
}

void AgingDialog::AgingProject()
{
    // Called each second by the tick.
    if (m_running) {
        switch (m_stage) {
        case Idle:
            m_delete->setEnabled(false);
            m_start->setText(tr("停止检测"));
            // Lets the new button text paint before the drawer run is started.
            QApplication::processEvents();
            Chamer_test();
            break;
        case Drawer:
            if (m_drawerRun && m_drawerRun->isFinished()) {
                // The finished drawer thread is dropped before the reader stage begins.
                m_drawerRun.reset();
                Test_Scan();
            }
            break;
        case PanelRun:
            // With no run yet, one is started; a load failure leaves it null and the next tick
            // retries. A run left from the previous cycle is dropped once finished, and the next
            // tick starts a new one.
            if (!m_panelRun)
                startNewProject();
            else if (m_panelRun->isFinished())
                m_panelRun.reset();
            break;
        default:
            break; // the reader, cellular and WLAN stages move on by signals
        }
        return;
    }
    // When stopped, a run stage waits one tick at a time for its thread to end before cleanup; any
    // other non-idle stage is cleaned up at once.
    if (m_stage == Drawer || m_stage == PanelRun) {
        AgingRun *run = m_stage == Drawer ? static_cast<AgingRun *>(m_drawerRun.data())
                                          : static_cast<AgingRun *>(m_panelRun.data());
        if (run && run->isRunning())
            run->Stop(); // again each second until it has ended
        else
            cleanUpStage();
    } else if (m_stage != Idle) {
        cleanUpStage();
    }
}

void AgingDialog::disconnectReader()
{
    // m_readerKind records which reader Test_Scan connected: 1 the scan engine, 2 the camera.
    if (m_readerKind == 1) {
        disconnect(ScanEngineCtl::Instance(), &ScanEngineCtl::getcode, this,
                   &AgingDialog::DecodeQRCodeSuccess);
        disconnect(ScanEngineCtl::Instance(), &ScanEngineCtl::getwrongcode, this,
                   &AgingDialog::getwrongcode);
    } else if (m_readerKind == 2 && m_camera) {
        disconnect(m_camera, &QRCtrl::DecodeSuccess, this, &AgingDialog::DecodeQRCodeSuccess);
        disconnect(m_camera, &QRCtrl::getwrongcode, this, &AgingDialog::getwrongcode);
    }
}

void AgingDialog::cleanUpStage()
{
    // Undoes every stage's connections and timers whatever the current stage is, then shows the
    // idle form; the lamp keeps its colour.
    disconnectReader();
    m_readerTimeout->stop();
    endCellular();
    endWlan();
    m_stage = Idle;
    setRunningLook(false);
}

void AgingDialog::Chamer_test()
{
    // Set before the thread is built, so it is in place when the run starts.
    GlobalVariable::gs_debugagingtype = DebugAgingProjectThread::Drawer;
    m_stage = Drawer;
    // No parent: the shared pointer owns the thread, and the project it is handed is m_project.
    m_drawerRun.reset(new DebugAgingProjectThread(&m_project, nullptr, m_devices));
    m_drawerRun->Start();
}

void AgingDialog::Test_Scan()
{
    m_stage = Reader;
    ScanEngineCtl *engine = ScanEngineCtl::Instance();
    // The scan engine is preferred when open, else the first camera in GQRCtrlMap; with neither,
    // the cycle goes straight to the cellular stage and no reader timeout starts.
    if (engine->isOpen()) {
        m_readerKind = 1;
        engine->StartThread();
        // UniqueConnection keeps repeated cycles from stacking duplicate connections.
        connect(engine, &ScanEngineCtl::getcode, this, &AgingDialog::DecodeQRCodeSuccess,
                Qt::UniqueConnection);
        connect(engine, &ScanEngineCtl::getwrongcode, this, &AgingDialog::getwrongcode,
                Qt::UniqueConnection);
    } else if (!QRCtrl::GQRCtrlMap.isEmpty()) {
        m_readerKind = 2;
        m_camera = QRCtrl::GQRCtrlMap.first();
        connect(m_camera, &QRCtrl::DecodeSuccess, this, &AgingDialog::DecodeQRCodeSuccess,
                Qt::UniqueConnection);
        connect(m_camera, &QRCtrl::getwrongcode, this, &AgingDialog::getwrongcode,
                Qt::UniqueConnection);
        m_camera->Start();
    } else {
        say(QStringLiteral("Not have scan"));
        Test_3G();
        return;
    }
    // Starts the 10 s window, then clears old code data and arms the reader.
    m_readerTimeout->start();
    resetScan();
}

void AgingDialog::resetScan()
{
    VorikaCode::Instance()->clearInfo();
    if (m_readerKind == 1)
        ScanEngineCtl::Instance()->SetScan();
    else if (m_readerKind == 2 && m_camera)
        m_camera->QRCtrlSetCamara();
}

void AgingDialog::getwrongcode()
{
    // A wrong code re-arms the reader while the window keeps running, so all retries share the
    // same 10 s.
    resetScan();
}

void AgingDialog::DecodeQRCodeSuccess()
{
    // The reader stays connected after a success, so later codes that arrive while other stages
    // run are ignored here.
    if (m_stage != Reader)
        return;
    m_readerTimeout->stop();
    Test_3G();
}

void AgingDialog::Slots_scanTimeout()
{
    // The reader timer repeats, so it is stopped here; the reader is released and the cycle moves
    // on to the cellular stage, as on a success.
    m_readerTimeout->stop();
    disconnectReader();
    say(QStringLiteral("scan is error"));
    Test_3G();
}

void AgingDialog::Test_3G()
{
    m_stage = Cellular;
    Net3GConfigThread *cellular = Net3GConfigThread::Instance();
    // With no peer name, the cellular stage is skipped.
    if (cellular->peerName().isEmpty()) {
        Test_WiFi();
        return;
    }
    const int net = GlobalVariable::gs_nettype;
    // gs_nettype picks what is dropped first: with 2, the WLAN networks are removed, the default
    // route is deleted and the cloud is disconnected; with 1, the cellular link is disconnected
    // before it is reconnected.
    if (net == 2) {
        // singleShot with a context object queues each call to run in that object's thread.
        QTimer::singleShot(1, WiFiConfig::Instance(),
                           [] { WiFiConfig::Instance()->removeNetwork(QStringLiteral("all")); });
        CommandRunner::run(QStringLiteral("route"),
                           {QStringLiteral("del"), QStringLiteral("default")});
        QTimer::singleShot(1, QMqttInstance::Instance(), &QMqttInstance::Slots_MQTT_Disconnect);
    } else if (net == 1) {
        QTimer::singleShot(1, cellular, &Net3GConfigThread::DisconnectTo3G);
    }
    connect(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_Connected, this,
            &AgingDialog::Slots_MQTT_Connected, Qt::UniqueConnection);
    connect(cellular, &Net3GConfigThread::Signals_3gNotConnected, this,
            &AgingDialog::Slots_net3GNotConnected, Qt::UniqueConnection);
    QTimer::singleShot(1, cellular, &Net3GConfigThread::ConnectTo3G);
    // Whichever comes first (cloud connected, cellular failure or this 30 s timeout) ends the
    // stage; each handler checks the stage so the others are then ignored.
    m_cellularTimeout->start();
}

void AgingDialog::endCellular()
{
    m_cellularTimeout->stop();
    // Only objects that exist are touched, so cleanup paths can call this at any stage.
    if (QMqttInstance *cloud = QMqttInstance::Instance())
        disconnect(cloud, &QMqttInstance::Signals_MQTT_Connected, this,
                   &AgingDialog::Slots_MQTT_Connected);
    if (Net3GConfigThread::exists())
        disconnect(Net3GConfigThread::Instance(), &Net3GConfigThread::Signals_3gNotConnected, this,
                   &AgingDialog::Slots_net3GNotConnected);
}

void AgingDialog::Slots_MQTT_Connected()
{
    if (m_stage != Cellular)
        return;
    endCellular();
    // The cellular link marks itself in use in its own thread, after this
    // signal: the WLAN run starts once that session has ended, or it would
    // find the cellular link in use and leave the network alone.
    m_stage = Wlan;
    connect(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_3gDisconnected, this,
            &AgingDialog::cellularSessionEnded, Qt::UniqueConnection);
    QTimer::singleShot(1, Net3GConfigThread::Instance(), &Net3GConfigThread::DisconnectTo3G);
    // Either the disconnect signal or the 10 s m_cellularDown timer ends the wait; the flag lets
    // only the first one through.
    m_awaitCellularDown = true;
    m_cellularDown->start();
}

void AgingDialog::cellularSessionEnded()
{
    if (m_stage != Wlan || !m_awaitCellularDown)
        return;
    // endWlan clears the wait and its fallback timer before the WLAN run makes its own
    // connections.
    endWlan();
    Test_WiFi();
}

void AgingDialog::Slots_net3GNotConnected()
{
    if (m_stage != Cellular)
        return;
    // A failed cellular link still moves the cycle on to the WLAN stage.
    endCellular();
    say(QStringLiteral("3G connection failed"));
    Test_WiFi();
}

void AgingDialog::Slots_3gTimeout()
{
    if (m_stage != Cellular)
        return;
    // A timeout also moves on to the WLAN stage; the cycle never halts on the link.
    endCellular();
    say(QStringLiteral("3G connection timed out"));
    Test_WiFi();
}

void AgingDialog::Test_WiFi()
{
    m_stage = Wlan;
    // When getWifiCount reports none, the WLAN stage is skipped and the next tick starts the panel
    // run.
    if (getWifiCount() < 1) {
        say(QStringLiteral("Never connected to WiFi"));
        m_stage = PanelRun;
        return;
    }
    // With gs_nettype 1, the cellular link is disconnected before the WLAN connect is queued.
    if (GlobalVariable::gs_nettype == 1)
        QTimer::singleShot(1, Net3GConfigThread::Instance(), &Net3GConfigThread::DisconnectTo3G);
    GlobalVariable::gs_netstate = 5;
    WiFiConfig *wlan = WiFiConfig::Instance();
    // The WLAN stage has no timer of its own: it ends on WiFiConfig's DHCP or timeout signal.
    QTimer::singleShot(1, wlan, &WiFiConfig::AutoConnectToWiFi);
    connect(wlan, &WiFiConfig::Signals_WiFiTimeout, this, &AgingDialog::WiFiTimeout,
            Qt::UniqueConnection);
    connect(wlan, &WiFiConfig::Signals_WiFiDHCP, this, &AgingDialog::WiFiConnected,
            Qt::UniqueConnection);
}

void AgingDialog::endWlan()
{
    // Also ends the wait for the cellular session, because that wait belongs to the WLAN stage.
    m_awaitCellularDown = false;
    m_cellularDown->stop();
    if (QMqttInstance *cloud = QMqttInstance::Instance())
        disconnect(cloud, &QMqttInstance::Signals_MQTT_3gDisconnected, this,
                   &AgingDialog::cellularSessionEnded);
    if (!WiFiConfig::exists())
        return;
    disconnect(WiFiConfig::Instance(), &WiFiConfig::Signals_WiFiTimeout, this,
               &AgingDialog::WiFiTimeout);
    disconnect(WiFiConfig::Instance(), &WiFiConfig::Signals_WiFiDHCP, this,
               &AgingDialog::WiFiConnected);
}

void AgingDialog::WiFiConnected()
{
    if (m_stage != Wlan)
        return;
    endWlan();
    // The next tick starts the panel run.
    m_stage = PanelRun;
}

void AgingDialog::WiFiTimeout()
{
    if (m_stage != Wlan)
        return;
    endWlan();
    say(QStringLiteral("WiFi connect timed out"));
    m_stage = PanelRun;
}

void AgingDialog::startNewProject()
{
    m_warning->clear();
    VorikaCode::Instance()->clearInfo();
    QString path = kAgePanel;
    // A missing panel file shows the warning and leaves m_panelRun null, so the tick retries it
    // each second.
    if (!m_project.loadFile(path)) {
        m_warning->setText(tr("未找到agepanel.Pob文件,无法检测!"));
        return;
    }
    m_panelRun.reset(new AgingProjectThread(&m_project, nullptr, m_devices));
    // ChamberInOutError carries a message for the warning label; Signal_err only stops the cycle.
    connect(m_panelRun.data(), &AgingProjectThread::ChamberInOutError, this,
            qOverload<QString>(&AgingDialog::AgingError));
    connect(m_panelRun.data(), &AgingProjectThread::Signal_err, this,
            qOverload<>(&AgingDialog::AgingError));
    connect(m_panelRun.data(), &AgingProjectThread::finshed, this, &AgingDialog::Finshed);
    m_panelRun->Start();
}

void AgingDialog::Finshed()
{
    // The next cycle starts only while running; when stopped, the stage stays PanelRun and the
    // tick stops and cleans it up.
    if (m_running)
        Test_Scan();
}

void AgingDialog::AgingError(QString code)
{
    // Stops the cycle; the tick then waits out the current run and cleans up the stage.
    m_running = false;
    m_warning->setText(code);
    setLamp("background-color: red;");
}

void AgingDialog::AgingError()
{
    m_running = false;
    setLamp("background-color: red;");
}

void AgingDialog::Exit()
{
    temp()->Fan_stop();
    // Stopping the tick first keeps AgingProject from starting anything during the teardown.
    m_tick->stop();
    emit exitagingdialog();
    // A waiting reader, cellular or WLAN stage ends with the screen.
    disconnectReader();
    m_readerTimeout->stop();
    endCellular();
    endWlan();
    // Blocks the GUI thread until each run has ended, before the temperature and motor controllers
    // are halted.
    stopAndWait(m_panelRun.data());
    stopAndWait(m_drawerRun.data());
    temp()->Halt();
    motor()->BLDC_Halt();
    // Uses the same compare as the destructor, so only this dialog's own registration is cleared.
    AgingDialog *self = this;
    gs_dlg_aging.compare_exchange_strong(self, nullptr);
    leaveAgingLog();
    close();
}
