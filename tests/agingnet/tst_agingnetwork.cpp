/*
 * Drives the burn-in screen through its network stages against the simulated modem and WLAN in a
 * SimThread and a loopback MQTT broker. initTestCase slows the clock, makes a temporary root,
 * starts the broker, sends Qt messages to the logger, sets the device ID and network globals and
 * saves a WLAN password. It then starts the MQTT, WiFi and 3G objects in their own threads and
 * waits for the dial-up before any test runs. Both tests share that broker and those threads, each
 * showing its own AgingDialog registered in gs_dlg_aging and tapping its buttons.
 */
#include "mosquittobroker.h"
#include "temproot.h"
#include "testmain.h"

#include "Client/qmqttinstance.h"
#include "data/globalvariable.h"
#include "logger.h"
#include "modemmodel.h"
#include "network/net3gconfigthread.h"
#include "network/wificonfig.h"
#include "network/wifipasswd.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"
#include "simthread.h"
#include "ui/aging/agingdialog.h"
#include "widgets/tvxpushbutton.h"
#include "wlanmodel.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

namespace {
// Sends a left press and release at the widget's centre, mapped into its top-level window, so the
// click goes through the window the way a touch does.
void touch(QWidget *w)
{
    QWidget *top = w->window();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    const QPoint at = w->mapTo(top, w->rect().center());
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at);
    // Lets the click's handlers run before the caller checks any state.
    QCoreApplication::processEvents();
}
} // namespace

// The burn-in's network stages on k7sim's modem and WLAN and a loopback
// broker, with the network objects in their own threads as the main window
// starts them.
class tst_AgingNetwork : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempRoot> m_root;
    std::unique_ptr<SimThread> m_sim;
    MosquittoBroker m_broker;
    // The time scale found at start, restored by cleanupTestCase.
    double m_scale = 1;
    // The handler replaced by Logger::outputMessage, put back in cleanupTestCase.
    QtMessageHandler m_oldHandler = nullptr;

private slots:
    void initTestCase()
    {
        m_scale = Clock::timeScale();
        // The stages wait for real processes (pppd, the broker): at 0.1 their
        // instrument time-outs stay longer than a busy machine's pauses.
        Clock::setTimeScale(0.1);
        m_root = std::make_unique<TempRoot>();
        QVERIFY(m_root->isValid());
        QVERIFY(m_broker.start());
        Logger::gLogDir = m_root->appDir() + QStringLiteral("/Log");
        QDir().mkpath(Logger::gLogDir);
        // Installed only after the Log directory exists under the temporary root.
        m_oldHandler = qInstallMessageHandler(&Logger::outputMessage);
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("K7SIM004512"));
        GlobalVariable::gs_downloadserver = QStringLiteral("127.0.0.1:%1").arg(m_broker.port());
        GlobalVariable::gs_nettype = 2;
        GlobalVariable::gs_netstate = 5;
        saveWifiPasswd(QStringLiteral("Lab"), QString());
        m_sim = std::make_unique<SimThread>();
        QVERIFY(m_sim->add(new ModemModel,
                           {{"module", "ZTEAD3812"},
                            {"ports", QJsonArray {0, 1, 2}},
                            {"creg", "2,1,\"2F0A\",\"0B1C2D\",7"},
                            {"outcome", 6}}));
        QVERIFY(m_sim->add(new WlanModel,
                           {{"networks",
                             QJsonArray {QJsonObject {{"ssid", "Lab"},
                                                      {"flags", "[ESS]"},
                                                      {"level", 40},
                                                      {"frequency", 2437},
                                                      {"lease", true}}}}}));
        QMqttInstance::startInOwnThread();
        WiFiConfig::startInOwnThread();
        Net3GConfigThread::startInOwnThread();
        // Waits up to 30 s of real time for the 3G object to report a peer name, so every test
        // starts with the dial-up up.
        QTRY_VERIFY_WITH_TIMEOUT(!Net3GConfigThread::Instance()->peerName().isEmpty(), 30000);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(m_oldHandler);
        Clock::setTimeScale(m_scale);
        // Runs DisconnectTo3G in the 3G object's own thread and blocks until it returns, before
        // that thread is told to quit.
        QMetaObject::invokeMethod(Net3GConfigThread::Instance(), &Net3GConfigThread::DisconnectTo3G,
                                  Qt::BlockingQueuedConnection);
        // The static_casts give the initializer list one element type.
        for (QObject *link : {static_cast<QObject *>(Net3GConfigThread::Instance()),
                              static_cast<QObject *>(WiFiConfig::Instance()),
                              static_cast<QObject *>(QMqttInstance::Instance())}) {
            // Each thread is quit and waited on in turn, so none still runs when the test case
            // ends.
            link->thread()->quit();
            link->thread()->wait();
        }
    }

    // No code reader; the dial-up brings the cloud up, the saved WLAN
    // answers, and the panel run follows. The WLAN was cleared through
    // k7sim and the default route through the command runner.
    void stagesPassOnTheSimulatedNetwork()
    {
        AgingDialog screen;
        gs_dlg_aging = &screen;
        screen.show();
        touch(screen.startButton());
        QTRY_VERIFY_WITH_TIMEOUT(screen.stage() == AgingDialog::Cellular, 120000);
        QTRY_VERIFY_WITH_TIMEOUT(screen.stage() >= AgingDialog::Wlan, 120000);
        // Stops waiting either at the panel run or once the run has ended, so a failed stage shows
        // up in the pane checks below rather than as a time-out.
        QTRY_VERIFY_WITH_TIMEOUT(screen.stage() == AgingDialog::PanelRun || !screen.running(),
                                 180000);
        const QString pane = screen.pane()->toPlainText();
        QVERIFY2(pane.contains(QLatin1String(":Not have scan")), qPrintable(pane));
        QVERIFY2(!pane.contains(QLatin1String("3G connection")), qPrintable(pane));
        QVERIFY2(!pane.contains(QLatin1String("WiFi connect timed out")), qPrintable(pane));
        QVERIFY2(!pane.contains(QLatin1String("Never connected")), qPrintable(pane));
        // The default route's deletion is read back from the command runner's journal.
        QVERIFY(!CommandRunner::journal().filter(QStringLiteral("route del default")).isEmpty());
        // Left during a run: the panel thread ends, the routes close.
        touch(screen.exitButton());
        QVERIFY(!gs_dlg_aging.load());
        QCOMPARE(GlobalVariable::sOutputMsgType.load(), 2);
    }

    // A stop in a network stage or the panel run returns the screen to idle.
    void stopReturnsToIdle()
    {
        AgingDialog screen;
        gs_dlg_aging = &screen;
        screen.show();
        touch(screen.startButton());
        // Any stage from Reader to PanelRun will do; the second tap on the start button then acts
        // as a stop.
        QTRY_VERIFY_WITH_TIMEOUT(screen.stage() >= AgingDialog::Reader
                                         && screen.stage() <= AgingDialog::PanelRun,
                                 120000);
        touch(screen.startButton());
        // Running and the lamp change at once, while the stage itself may take up to 120 s to
        // reach Idle.
        QVERIFY(!screen.running());
        QVERIFY(!screen.isLampGreen());
        QTRY_COMPARE_WITH_TIMEOUT(screen.stage(), int(AgingDialog::Idle), 120000);
        QVERIFY(screen.deleteButton()->isEnabled());
        QCOMPARE(static_cast<TVXPushButton *>(screen.startButton())->text(),
                 QStringLiteral("开始老化检测"));
        touch(screen.exitButton());
    }
};

VK7_TEST(tst_AgingNetwork)
#include "tst_agingnetwork.moc"
