/*
 * Drives the launcher's cellular link and its screens against a simulated modem and WLAN. The
 * tests check which peer is dialled, how pppd's output becomes state signals and the shared
 * network state, and how the screen and recovery menu react. Each test first builds a ModemRig,
 * which resets the shared gs_netstate and points the cloud link at a closed port. It then
 * constructs Net3GConfigThread or a dialog, and constructing it already starts the dial. Results
 * are read from the command journal, signal spies, the link's accessors and widget texts.
 */
#include "launcherrig.h"
#include "modemmodel.h"
#include "screenshot.h"
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"
#include "windowtap.h"
#include "wlanmodel.h"

#include "launcher/cloudlink.h"
#include "launcher/launcherglobals.h"
#include "launcher/launcherwidgets.h"
#include "launcher/net3glink.h"
#include "launcher/net3gscreen.h"
#include "launcher/recoverymenu.h"
#include "launcher/wifilink.h"
#include "launcher/wifiscreen.h"
#include "platform/commandrunner.h"

#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>

namespace {

// k7sim's modem on a fresh root; the cloud broker is a closed loopback port.
struct ModemRig
{
    // Members are built in declaration order, so the temporary root exists before the simulator
    // thread and model are made, and it outlives them on destruction.
    TempRoot root;
    SimThread sim;
    ModemModel *model = new ModemModel;
    // True when no modem was wanted (an empty section) or the simulator accepted the model; every
    // test verifies it before relying on the modem.
    bool started = false;

    explicit ModemRig(const QJsonObject &section)
    {
        // gs_netstate is process-wide, so it is zeroed here and again in the destructor to keep
        // one test's network state from reaching the next.
        Launcher::GlobalVariable::gs_netstate = 0;
        qputenv("VK7_SERVER", "127.0.0.1:9");
        qputenv("VK7_MQTT_PORT", "1");
        // An empty section skips sim.add, so no modem is simulated; outputReading and screenLooks
        // rely on this to build the link with nothing to dial.
        started = section.isEmpty() || sim.add(model, section);
    }
    ~ModemRig()
    {
        Launcher::GlobalVariable::gs_netstate = 0;
        qunsetenv("VK7_SERVER");
        qunsetenv("VK7_MQTT_PORT");
    }
};

// Keeps only the journal lines that start a pppd peer, so a test can count dials and read which
// peer each named.
QStringList dials()
{
    return CommandRunner::journal().filter(QStringLiteral("pppd call"));
}

// Builds the simulator section for one modem: the module name, the ttyUSB port numbers it exposes,
// the outcome its pppd run reports, and the dial time, 1000 ms unless a test needs the dial to
// hang.
QJsonObject modem(const QString &module, const QJsonArray &ports, int outcome, int dialMs = 1000)
{
    return {{"module", module}, {"ports", ports}, {"outcome", outcome}, {"dialMs", dialMs}};
}

} // namespace

class tst_Launcher3G : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after every test function, failed ones included, so modal waits
    // registered with whenModal do not carry into the next test.
    void cleanup() { cancelModalWaits(); }

    void peers_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QJsonArray>("ports");
        QTest::addColumn<QString>("peer"); // empty: nothing dialled
        // Each module row picks its own port: with ports {1,2,3} the highest, 3, is dialled; with
        // {2,3,4,5,6} the second-lowest, also 3; with only {5}, that port.
        QTest::newRow("Huawei, lowest")
                << "huaweiMU709s" << QJsonArray {0, 1, 2, 3, 4} << "wcdma-ttyusb0";
        QTest::newRow("ZTE, highest") << "ZTEMF210" << QJsonArray {1, 2, 3} << "wcdma-ttyusb3";
        QTest::newRow("LongSung, second-lowest")
                << "longshangU9300C" << QJsonArray {2, 3, 4, 5, 6} << "wcdma-ttyusb3";
        QTest::newRow("LongSung, one port")
                << "longshangU9300C" << QJsonArray {5} << "wcdma-ttyusb5";
        // Both a made-up name and a module name absent from the launcher's table expect no peer,
        // and so no dial.
        QTest::newRow("unknown module") << "unknown" << QJsonArray {0, 1} << "";
        QTest::newRow("a module this launcher does not know")
                << "QUECTEL-EC200S" << QJsonArray {0, 1, 2} << "";
    }

    // The module table chooses the peer; without a known modem nothing is dialled.
    void peers()
    {
        QFETCH(QString, module);
        QFETCH(QJsonArray, ports);
        QFETCH(QString, peer);
        ModemRig rig(modem(module, ports, 6));
        QVERIFY(rig.started);
        Launcher::Net3GConfigThread link;
        QCOMPARE(link.peerName(), peer);
        const QStringList journal = CommandRunner::journal();
        // The link's construction runs these housekeeping commands whether or not a peer is found.
        QVERIFY(!journal.filter(QStringLiteral("killall pppd")).isEmpty());
        QVERIFY(!journal.filter(QStringLiteral("cp -a /etc/disk /mnt/")).isEmpty());
        if (peer.isEmpty()) {
            QVERIFY(dials().isEmpty());
            // The connect key then fails at once.
            QSignalSpy failed(&link, &Launcher::Net3GConfigThread::Signals_3gNotConnected);
            link.ConnectTo3G();
            QTRY_COMPARE(failed.count(), 1);
            QVERIFY(dials().isEmpty());
        } else {
            // Exactly one dial, whose command line must end in the expected peer, e.g. "pppd call
            // wcdma-ttyusb0" for ports {0,...,4} in the first row.
            QCOMPARE(dials().size(), 1);
            QVERIFY2(dials().first().endsWith(QStringLiteral("pppd call ") + peer),
                     qPrintable(dials().first()));
        }
    }

    void outcomes_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("netstate");
        // Every outcome but 6 is a failure that must leave gs_netstate at 0; 6 alone connects and
        // must set it to 2.
        for (int outcome : {1, 2, 3, 5})
            QTest::addRow("failure %d", outcome) << outcome << 0;
        QTest::newRow("connected") << 6 << 2;
    }

    // pppd's log decides; a connected link asks the cloud link to connect.
    void outcomes()
    {
        QFETCH(int, outcome);
        QFETCH(int, netstate);
        ModemRig rig(modem(QStringLiteral("huaweiMU709s"), {0, 1, 2, 3}, outcome));
        QVERIFY(rig.started);
        // Set to 1 before the link exists, so the comparison below proves the link overwrote it: 0
        // on failure, 2 on connection.
        Launcher::GlobalVariable::gs_netstate = 1;
        Launcher::Net3GConfigThread link;
        QSignalSpy state(&link, &Launcher::Net3GConfigThread::Signals_3gState);
        QSignalSpy failed(&link, &Launcher::Net3GConfigThread::Signals_3gNotConnected);
        QSignalSpy connected(&link, &Launcher::Net3GConfigThread::Signals_3gConnected);
        // Each outcome yields exactly one state signal; the failure and connection spies are then
        // read without waiting.
        QTRY_COMPARE(state.count(), 1);
        QCOMPARE(link.stateCode(), outcome);
        QCOMPARE(Launcher::GlobalVariable::gs_netstate, netstate);
        QCOMPARE(failed.count(), outcome == 6 ? 0 : 1);
        QCOMPARE(connected.count(), outcome == 6 ? 1 : 0);
        // Once the outcome is decided, the pppd output read so far has been consumed and the
        // buffer is empty.
        QVERIFY(link.outputBuffer().isEmpty());
        // Only outcomes 3 and above expect the level the simulated modem reports; outcomes 1 and 2
        // leave it unchecked.
        if (outcome >= 3)
            QCOMPARE(link.signalLevel(), 18); // the modem's "+CSQ: 18,99"
    }

    // The signal report counts only once its line has ended; "local" alone
    // is no connection; only the last 64 KiB of output are kept.
    void outputReading()
    {
        ModemRig rig {QJsonObject()};
        Launcher::Net3GConfigThread link; // no modem file: nothing dialled
        QVERIFY(dials().isEmpty());
        link.takeOutput("send (AT+CSQ^M)\nexpect (OK)\n+CSQ: 18,99");
        // The report's line has not ended yet, so the level stays at -3, the same value the
        // service corner shows before any level is read.
        QCOMPARE(link.signalLevel(), -3);
        // The carriage-return markers and the newline close the report's line, and the level 18 is
        // taken.
        link.takeOutput("^M^M\nOK\n");
        QCOMPARE(link.signalLevel(), 18);
        QSignalSpy state(&link, &Launcher::Net3GConfigThread::Signals_3gState);
        link.takeOutput("local  IP address 10.64.1.2\n");
        QCOMPARE(state.count(), 0);
        // 100 KiB of filler exceeds kMaxBuffer, so older output is dropped and at most kMaxBuffer
        // bytes remain.
        link.takeOutput(QByteArray(100 * 1024, 'x'));
        QVERIFY(link.outputBuffer().size() <= Launcher::Net3GConfigThread::kMaxBuffer);
        // After the overflow, the hang-up text still ends the run with one state signal and code
        // 5.
        link.takeOutput("Modem hangup\nConnection terminated\n");
        QCOMPARE(state.count(), 1);
        QCOMPARE(link.stateCode(), 5);
    }

    // No outcome within 30 s of the launch dial: no network, pppd left running;
    // the hang-up then ends it.
    void dialTimeoutAndHangUp()
    {
        // A 600000 ms dial never finishes during the test, so the link's own timeout produces the
        // state signal.
        ModemRig rig(modem(QStringLiteral("huaweiMU709s"), {0, 1}, 6, 600000));
        QVERIFY(rig.started);
        // Starts at 2 so the check below shows the timeout cleared it.
        Launcher::GlobalVariable::gs_netstate = 2;
        Launcher::Net3GConfigThread link;
        QSignalSpy state(&link, &Launcher::Net3GConfigThread::Signals_3gState);
        QTRY_COMPARE(state.count(), 1);
        QCOMPARE(Launcher::GlobalVariable::gs_netstate, 0);
        QVERIFY(link.isDialling());
        link.DisconnectTo3G();
        QVERIFY(!link.isDialling());
    }

    // The screen opened with the WLAN up takes it down; its connect key with
    // no known modem ends in the failure text; the service corner shows the
    // link's numbers.
    void screenWithTheWlanUp()
    {
        // The unknown module gives the link no peer, so the connect key must fail without
        // dialling.
        ModemRig rig(modem(QStringLiteral("unknown"), {0}, 6));
        QVERIFY(rig.started);
        SimThread wlanSim;
        auto *wlan = new WlanModel;
        QVERIFY(wlanSim.add(wlan, QJsonObject {{"networks", QJsonArray()}}));
        Launcher::applyLanguage(1);
        Launcher::WiFiConfig::Instance()->openCtrlConnection();
        Launcher::GlobalVariable::gs_netstate = 1;
        // Constructing the dialog takes the WLAN down: gs_netstate drops from 1 to 0, the default
        // route is deleted and the WLAN model receives a single "REMOVE_NETWORK all".
        Launcher::Net3GConfigureDialog screen;
        QCOMPARE(Launcher::GlobalVariable::gs_netstate, 0);
        QVERIFY(!CommandRunner::journal().filter(QStringLiteral("route del default")).isEmpty());
        QCOMPARE(SimThread::onModel(wlan, [wlan] { return wlan->removeNetworkLines(); }),
                 QStringList {"REMOVE_NETWORK all"});
        // The first label text is the not-connected message; the disconnect and recovery keys stay
        // hidden while there is no connection.
        QCOMPARE(screen.cloundconnect_label->text(), QStringLiteral("没有连接网络"));
        QVERIFY(screen.pushbutton_disconnect->isHidden());
        QVERIFY(screen.pushButton_recovery->isHidden());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The tap needs the exposed window; afterwards the label shows the failure message and the
        // screen is back to its idle keys with no busy overlay.
        windowTap(screen.pushbutton_connect);
        QTRY_COMPARE(screen.cloundconnect_label->text(), QStringLiteral("网络连接失败"));
        QVERIFY(!screen.busyOverlay());
        QVERIFY(screen.pushbutton_connect->isVisible());
        QVERIFY(screen.pushButton_back->isVisible());
        QVERIFY(dials().isEmpty());
        // A click near the bottom-left corner at (20, 580) opens the service corner, whose labels
        // show the link's level -3 and state 0.
        QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, QPoint(20, 580));
        QCOMPARE(screen.label_signal->text(), QStringLiteral("-3"));
        QCOMPARE(screen.label_state->text(), QStringLiteral("0"));
    }

    // The recovery menu's keys open the two network screens modally; their
    // back keys return to the menu.
    void menuOpensTheNetworkScreens()
    {
        ModemRig rig {QJsonObject()};
        SimThread wlanSim;
        QVERIFY(wlanSim.add(new WlanModel, QJsonObject {{"networks", QJsonArray()}}));
        Launcher::applyLanguage(1); // the 3G key is the Chinese interface's
        Launcher::MainWindow menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        bool wifiShown = false;
        // The handler is registered before the tap because the dialog runs modally; it presses
        // back inside the modal loop, which lets the tap return.
        whenModal<Launcher::WiFiConfigureDialog>([&wifiShown](Launcher::WiFiConfigureDialog *d) {
            wifiShown = true;
            windowTap(d->pushButton_back);
        });
        windowTap(menu.pushButton_wifi_recovery);
        QVERIFY(wifiShown);
        bool cellularShown = false;
        whenModal<Launcher::Net3GConfigureDialog>(
                [&cellularShown](Launcher::Net3GConfigureDialog *d) {
                    cellularShown = true;
                    windowTap(d->pushButton_back);
                });
        windowTap(menu.pushButton_3G_recovery);
        QVERIFY(cellularShown);
        // Neither dialog may remain as a child of the menu once its back key has closed it.
        QVERIFY(!menu.findChild<Launcher::WiFiConfigureDialog *>());
        QVERIFY(!menu.findChild<Launcher::Net3GConfigureDialog *>());
    }

    // The screen in each language: every text fits and nothing overlaps.
    void screenLooks()
    {
        ModemRig rig {QJsonObject()};
        for (int language : {1, 2, 3}) {
            Launcher::applyLanguage(language);
            Launcher::Net3GConfigureDialog screen;
            QImage picture;
            // Captures the screen under a name of its own for each language, into picture.
            lookAt(&screen, QStringLiteral("launcher-3g-%1").arg(language), &picture);
            // The light key's caption is dark, to be read.
            const QImage key = screen.pushbutton_connect->face();
            // Counts pixels with a grey level below 80; more than 20 of them means the caption on
            // the light key is dark enough to read.
            int dark = 0;
            for (int x = 0; x < key.width(); ++x)
                for (int y = 0; y < key.height(); ++y)
                    dark += qGray(key.pixel(x, y)) < 80 ? 1 : 0;
            QVERIFY2(dark > 20, qPrintable(QString::number(dark)));
            QCOMPARE(screen.pushbutton_connect->text(),
                     language == 1           ? QStringLiteral("连    接")
                             : language == 2 ? QStringLiteral("Connect")
                                             : QStringLiteral("Подключить"));
        }
        // Restores language 1 so later tests start from the Chinese interface.
        Launcher::applyLanguage(1);
    }
};

// The moc include below is needed because this Q_OBJECT class is declared in a .cpp file.
VK7_TEST(tst_Launcher3G)
#include "tst_launcher3g.moc"
