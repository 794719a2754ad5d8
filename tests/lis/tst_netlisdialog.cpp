/*
 * Exercises the LIS settings screen, netlisdialog, against LisRig's simulated network and link. It
 * covers what the screen shows on opening for each interface state and which entries it refuses
 * with a message box. It also covers how Connect stores settings and brings the link up or down,
 * what happens on a full disk or when settings arrive while the screen is open, and the exact
 * commands its DHCP button and a new address produce. Message boxes are closed and recorded by
 * BoxCatcher. Commands are read from the rig's journal. Each test stores its own settings first,
 * because DeviceSettingIni is one shared instance.
 */
#include "diskfull.h"
#include "languagescope.h"
#include "lisrig.h"
#include "screenshot.h"
#include "testmain.h"
#include "windowtap.h"

#include "data/globalvariable.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "ui/settings/netlisdialog.h"
#include "ui/settings/netlisdialog_p.h"
#include "widgets/mymessagebox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

namespace {

// English captions of this screen (the translation files do not exist yet).
class ScreenEnglish : public QTranslator
{
public:
    // Returns a null string for any other context or any unlisted source, so Qt falls back to the
    // source text; only this screen's captions change.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "netlisdialog") != 0)
            return QString();
        // Built once on first call; each key is the UTF-8 source text exactly as the screen passes
        // it, trailing spaces included.
        static const QHash<QString, QString> english = {
                {"连   接", "Connect"},
                {"断开", "Disconnect"},
                {"返    回", "Back"},
                {"自动获取IP", "DHCP"},
                {"成功连接至目标地址！", "Connected to the target address!"},
                {"未连接至目标地址！ ", "Not connected to the target address! "},
                {"请稍候", "Please wait"},
                {"设备IP:", "Device IP:"},
                {"目标IP:", "Target IP:"},
                {"目标端口号:", "Target port:"},
        };
        return english.value(QString::fromUtf8(source));
    }
    // Overridden because this translator loads no file yet must not report itself as empty.
    bool isEmpty() const override { return false; }
};

// Closes every message box that opens and keeps its texts.
class BoxCatcher
{
public:
    // Polls every 10 ms on the test thread's event loop, which keeps running while a modal box's
    // exec() or a QTRY wait spins. Each box is recorded as its non-empty label texts joined by
    // spaces. done(0) then closes it, so the blocked call returns and the box is not found again
    // on the next tick.
    BoxCatcher()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<myMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            QStringList texts;
            for (QLabel *l : box->findChildren<QLabel *>())
                if (!l->text().isEmpty())
                    texts << l->text();
            shown << texts.join(' ');
            box->done(0);
        });
        m_timer.start(10);
    }
    // One entry per box, in the order the boxes opened.
    QStringList shown;

private:
    QTimer m_timer;
};

void setSettings(int type, int way, int dhcp, int autoip, const QString &ip,
                 const QString &port = QStringLiteral("5600"))
{
    NetLIS net;
    net.ip = "127.0.0.1";
    net.port = port;
    net.type = type;
    net.way = way;
    DeviceSettingIni::Instance()->setNet(net, DeviceSettingIni::Instance()->getNet());
    DeviceSettingIni::Instance()->setEth0Param(dhcp, autoip, ip);
}

const QJsonObject kNoEth0 {{"eth0", QJsonObject {{"up", false}}}};

} // namespace

class TestNetLisDialog : public QObject
{
    Q_OBJECT

private slots:
    // The link's timers run at a hundredth of their time: Clock::scaled(45000) waits 450 real
    // milliseconds.
    void initTestCase() { Clock::setTimeScale(0.01); }

    // Each row gives the simulated network and stored eth0 settings. It expects the interface the
    // screen picks, the device address it shows, whether that field is editable, whether the DHCP
    // button shows and which commands the constructor ran.
    void opening_data()
    {
        QTest::addColumn<QJsonObject>("network");
        QTest::addColumn<int>("dhcp");
        QTest::addColumn<QString>("storedIp");
        QTest::addColumn<QString>("iface");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("dhcpButton");
        QTest::addColumn<QStringList>("commands");

        QTest::newRow("eth0 up, static address")
                << QJsonObject() << 0 << "192.168.1.20"
                << "eth0"
                << "192.168.1.20" << false << true
                << QStringList {"recorded ifconfig eth0 192.168.1.20 up"};
        QTest::newRow("eth0 up, DHCP answers")
                << QJsonObject {{"eth0", QJsonObject {{"ipv4", "192.168.1.50"}}}} << 1
                << "192.168.1.99"
                << "eth0"
                << "192.168.1.50" << true << true << QStringList {"recorded udhcpc -i eth0"};
        // With eth0 down, wlan0's address is shown, the DHCP button is hidden and nothing is run.
        QTest::newRow("eth0 down, wlan0 up")
                << QJsonObject {{"eth0", QJsonObject {{"up", false}}},
                                {"wlan0", QJsonObject {{"up", true}, {"ipv4", "192.168.8.30"}}}}
                << 0 << "192.168.1.20"
                << "wlan0"
                << "192.168.8.30" << true << false << QStringList {};
        // DHCP is tried first; when it times out, the stored address is put back on eth0 and left
        // editable.
        QTest::newRow("neither up, DHCP times out")
                << QJsonObject {{"eth0", QJsonObject {{"up", false}}}, {"dhcp", "timeout"}} << 1
                << "192.168.1.20"
                << "eth0"
                << "192.168.1.20" << false << true
                << QStringList {"recorded udhcpc -i eth0",
                                "recorded ifconfig eth0 192.168.1.20 up"};
        // No stored address and no interface up: nothing is run and the field stays empty.
        QTest::newRow("neither up, no stored address") << kNoEth0 << 0 << ""
                                                       << "eth0"
                                                       << "" << false << true << QStringList {};
    }

    // Only the constructor runs here, so every command in the journal comes from opening the
    // screen. Way 1 shows as TCP, and type 0 leaves the connection label empty.
    void opening()
    {
        QFETCH(QJsonObject, network);
        QFETCH(int, dhcp);
        QFETCH(QString, storedIp);
        LisRig rig(network);
        QVERIFY(rig.ok());
        setSettings(0, 1, dhcp, 1, storedIp);
        netlisdialog screen(nullptr, rig.link());
        Ui::netlisdialog *f = screen.form();
        QTEST(screen.interfaceInUse(), "iface");
        QTEST(f->lineEdit_DeviceIP->text(), "shown");
        QTEST(f->lineEdit_DeviceIP->isReadOnly(), "readOnly");
        QTEST(!f->pushButton_DHCP->isHidden(), "dhcpButton");
        QTEST(rig.commands(), "commands");
        QCOMPARE(f->lineEdit_TargetIP->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(f->lineEdit_TargetPort->text(), QStringLiteral("5600"));
        QVERIFY(f->radioButton_Tcp->isChecked());
        QVERIFY(f->cloundconnect_label->text().isEmpty());
    }

    // Each row spoils one field of an otherwise valid entry and gives the text its box must
    // contain.
    void refusals_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("no device address") << ""
                                           << "5600"
                                           << "10.0.0.2"
                                           << "设备未检测到可用IP";
        QTest::newRow("no port") << "192.168.1.20"
                                 << ""
                                 << "10.0.0.2"
                                 << "请输入端口号!";
        QTest::newRow("no LIS address") << "192.168.1.20"
                                        << "5600"
                                        << ""
                                        << "请输入目标IP地址!";
        // 300 is above 255 in the last group.
        QTest::newRow("malformed device address") << "192.168.1.300"
                                                  << "5600"
                                                  << "10.0.0.2"
                                                  << "设备IP格式不正确!";
        // Judged as a received group is.
        QTest::newRow("a URL for TCP") << "192.168.1.20"
                                       << "5600"
                                       << "http://10.0.0.2/lis"
                                       << "目标地址或端口号不正确!";
        // 70000 is above the highest TCP port, 65535.
        QTest::newRow("port out of range") << "192.168.1.20"
                                           << "70000"
                                           << "10.0.0.2"
                                           << "目标地址或端口号不正确!";
        // A port of blanks is refused like an empty one, with the same message.
        QTest::newRow("blank port") << "192.168.1.20"
                                    << "  "
                                    << "10.0.0.2"
                                    << "请输入端口号!";
    }

    // A refused entry shows its message; nothing is stored, run or asked of the link.
    void refusals()
    {
        QFETCH(QString, device);
        QFETCH(QString, port);
        QFETCH(QString, target);
        LisRig rig;
        QVERIFY(rig.ok());
        setSettings(0, 0, 0, 0, "192.168.1.20");
        netlisdialog screen(nullptr, rig.link());
        // Counts ConnecttoLis: a refused entry must never ask the link to connect.
        QSignalSpy asked(&screen, &netlisdialog::ConnecttoLis);
        const QStringList before = rig.commands();
        Ui::netlisdialog *f = screen.form();
        f->lineEdit_DeviceIP->setText(device);
        f->lineEdit_TargetPort->setText(port);
        f->lineEdit_TargetIP->setText(target);
        // Created before Connect(), since the refusal box is modal and would otherwise block this
        // call.
        BoxCatcher boxes;
        screen.Connect();
        QCOMPARE(boxes.shown.size(), 1);
        QFETCH(QString, message);
        QVERIFY2(boxes.shown.first().contains(message), qPrintable(boxes.shown.first()));
        QCOMPARE(asked.count(), 0);
        QCOMPARE(rig.commands(), before);
        const NetLIS net = DeviceSettingIni::Instance()->getNet();
        // The stored target and type 0 are unchanged, so nothing typed was saved.
        QCOMPARE(net.ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(net.type, 0);
    }

    void connectAndDisconnect_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Chinese") << int(GlobalVariable::Chinese);
        QTest::newRow("English") << int(GlobalVariable::English);
    }

    // Connect stores the settings and brings the link up over loopback; disconnect
    // stores net/type and net/way as 0 and the link, not the screen, drops the flag.
    void connectAndDisconnect()
    {
        // The English translator is installed only for the English row; the Chinese row uses the
        // source texts as they are.
        QFETCH(int, language);
        LanguageScope lang(language);
        ScreenEnglish english;
        if (language == GlobalVariable::English)
            qApp->installTranslator(&english);
        LisRig rig;
        QVERIFY(rig.ok());
        TcpPeer peer;
        setSettings(0, 0, 0, 0, "192.168.1.20");
        SocketThread *link = rig.link();
        SignalCount down(link, &SocketThread::netdisconnect);
        {
            netlisdialog screen(nullptr, link);
            Ui::netlisdialog *f = screen.form();
            const QString tag = language == GlobalVariable::Chinese ? "zh" : "en";
            QImage picture;
            VK7_LOOK(&screen, "netlis_down_" + tag, &picture);
            const QRect icon = areaIn(f->cloundicon_label, &screen);
            // With the link down, no blue is drawn in the cloud icon's area.
            QCOMPARE(countPixels(picture, icon, isBlue), 0);
            f->lineEdit_TargetIP->setText("127.0.0.1");
            f->lineEdit_TargetPort->setText(QString::number(peer.port()));
            f->radioButton_Tcp->click();
            screen.Connect();
            NetLIS net = DeviceSettingIni::Instance()->getNet();
            // Connect() stores type 1, way 1 and the port before returning; the connection itself
            // comes later.
            QCOMPARE(net.type, 1);
            QCOMPARE(net.way, 1);
            QCOMPARE(net.port, QString::number(peer.port()));
            QTRY_VERIFY_WITH_TIMEOUT(!f->cloundconnect_label->text().isEmpty(), 30000);
            QVERIFY(link->bConnected);
            // The link may see its connection before the peer's loop takes it.
            QTRY_COMPARE_WITH_TIMEOUT(peer.accepted(), 1, 30000);
            // While connected, the DHCP button is hidden; the disconnect shows it again.
            QCOMPARE(f->pushButton_DHCP->isHidden(), true);
            VK7_LOOK(&screen, "netlis_up_" + tag, &picture);
            QVERIFY(countPixels(picture, icon, isBlue) > 20); // the cloud

            // With the link up, the same button disconnects.
            screen.Connect(); // now the disconnect
            net = DeviceSettingIni::Instance()->getNet();
            // Type and way drop to 0 while the address and port stay as typed.
            QCOMPARE(net.type, 0);
            QCOMPARE(net.way, 0);
            QCOMPARE(net.ip, QStringLiteral("127.0.0.1"));
            QCOMPARE(net.port, QString::number(peer.port()));
            QTRY_COMPARE_WITH_TIMEOUT(down.count(), 1, 30000);
            QTRY_COMPARE_WITH_TIMEOUT(peer.open(), 0, 30000);
            QVERIFY(!link->bConnected);
            QVERIFY(!f->pushButton_DHCP->isHidden());
            QVERIFY(!f->lineEdit_TargetIP->isReadOnly());
        }
        // 45 scaled seconds, longer than the link's 20 s reconnect timer, so a single acceptance
        // shows that no retry followed.
        QTest::qWait(Clock::scaled(45000));
        QCOMPARE(peer.accepted(), 1);
        int dhcp = -1, autoip = -1;
        QString ip;
        DeviceSettingIni::Instance()->getEth0Setting(dhcp, autoip, ip);
        QCOMPARE(ip, QStringLiteral("192.168.1.20"));
        // The journal holds one command for the whole test: the stored static address put on eth0.
        QCOMPARE(rig.commands(), QStringList {"recorded ifconfig eth0 192.168.1.20 up"});
        qApp->removeTranslator(&english);
    }

    // On a full disk the new address is not saved: the screen says so in the
    // operator's language and does not try it, and the file keeps the old one.
    void connectOnFullDisk()
    {
        // Outside the full-disk preload, this one test is run again in a child process under it; a
        // zero exit code is a pass, and the child's output is shown on failure.
        if (!underFullDiskPreload()) {
            QByteArray output;
            const int code = rerunOnFullDisk("TestNetLisDialog", "connectOnFullDisk", &output);
            QVERIFY2(code == 0, output.constData());
            return;
        }
        LanguageScope lang(GlobalVariable::English);
        LisRig rig;
        QVERIFY(rig.ok());
        setSettings(0, 0, 0, 0, "192.168.1.20");
        // The file's bytes are kept so the end can show the failed save left it unchanged.
        QFile settingsFile(QStringLiteral("Setting.ini"));
        QVERIFY(settingsFile.open(QIODevice::ReadOnly));
        const QByteArray before = settingsFile.readAll();
        settingsFile.close();
        fillDisk(QFileInfo(QDir::currentPath()).canonicalFilePath());
        BoxCatcher boxes;
        {
            netlisdialog screen(nullptr, rig.link());
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            Ui::netlisdialog *f = screen.form();
            f->lineEdit_TargetIP->setText("127.0.0.2");
            f->lineEdit_TargetPort->setText("5700");
            windowTap(f->radioButton_Tcp);
            QSignalSpy tried(&screen, &netlisdialog::ConnecttoLis);
            windowTap(f->pushButton_Connect);
            // Exactly one box, and its English text starts with the saving error.
            QTRY_COMPARE(boxes.shown.size(), 1);
            QVERIFY2(boxes.shown.first().startsWith(QLatin1String("Saving failed")),
                     qPrintable(boxes.shown.first()));
            // A failed save means no connection attempt is made.
            QCOMPARE(tried.count(), 0);
        }
        const NetLIS net = DeviceSettingIni::Instance()->getNet();
        QCOMPARE(net.ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(net.port, QStringLiteral("5600"));
        QCOMPARE(net.way, 0);
        QVERIFY(settingsFile.open(QIODevice::ReadOnly));
        QCOMPARE(settingsFile.readAll(), before);
        // An empty path gives the space back for the tests after this one.
        fillDisk(QString());
    }

    // A LIS address received while the screen is open, then a new port typed:
    // both are stored, and the link connects to the received address.
    void receivedWhileOpen()
    {
        LisRig rig;
        QVERIFY(rig.ok());
        TcpPeer peer;
        NetLIS net;
        net.ip = "127.0.0.9";
        net.port = "5600";
        net.way = 1;
        DeviceSettingIni::Instance()->setNet(net, DeviceSettingIni::Instance()->getNet());
        DeviceSettingIni::Instance()->setEth0Param(0, 0, "192.168.1.20");
        BoxCatcher boxes;
        netlisdialog screen(nullptr, rig.link());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        Ui::netlisdialog *f = screen.form();
        QString why;
        // Replaces the target while the screen is open; on failure the reason lands in why.
        QVERIFY2(DeviceSettingIni::Instance()->adoptReceived("[net]\nip=127.0.0.1\n", &why),
                 qPrintable(why));
        windowTap(f->lineEdit_TargetPort);
        f->lineEdit_TargetPort->setText(QString::number(peer.port()));
        windowTap(f->pushButton_Connect);
        QTRY_COMPARE_WITH_TIMEOUT(peer.accepted(), 1, 30000);
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join('\n')));
        // Checked first in memory, then after reloading the file, so the values were both held and
        // written.
        for (bool fromFile : {false, true}) {
            if (fromFile)
                DeviceSettingIni::Instance()->reloadIni();
            net = DeviceSettingIni::Instance()->getNet();
            QCOMPARE(net.ip, QStringLiteral("127.0.0.1"));
            QCOMPARE(net.port, QString::number(peer.port()));
            QCOMPARE(net.way, 1);
            QCOMPARE(net.type, 1);
        }
    }

    // A way stored as none shows as TCP. Connecting as shown takes TCP; a
    // way received while the screen is open, which the operator left as
    // shown, is the one stored, used and then shown.
    void storedNoWayShownAsTcp_data()
    {
        QTest::addColumn<bool>("received");
        QTest::newRow("nothing received") << false;
        QTest::newRow("HTTP received while open") << true;
    }
    void storedNoWayShownAsTcp()
    {
        QFETCH(bool, received);
        LisRig rig;
        QVERIFY(rig.ok());
        TcpPeer peer;
        FormServer server;
        // The stored port is the peer's, so the TCP path reaches it when nothing is received.
        setSettings(0, 0, 0, 0, "192.168.1.20", QString::number(peer.port()));
        BoxCatcher boxes;
        netlisdialog screen(nullptr, rig.link());
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        Ui::netlisdialog *f = screen.form();
        QVERIFY(f->radioButton_Tcp->isChecked());
        const QString url = QStringLiteral("http://127.0.0.1:%1/lis").arg(server.port());
        if (received) {
            QString why;
            QVERIFY2(DeviceSettingIni::Instance()->adoptReceived(
                             QStringLiteral("[net]\nip=%1\nway=2\n").arg(url).toUtf8(), &why),
                     qPrintable(why));
        }
        windowTap(f->pushButton_Connect);
        QTRY_VERIFY_WITH_TIMEOUT(rig.link()->bConnected, 30000);
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join('\n')));
        const NetLIS net = DeviceSettingIni::Instance()->getNet();
        QCOMPARE(net.way, received ? 2 : 1);
        QCOMPARE(net.ip, received ? url : QStringLiteral("127.0.0.1"));
        if (received)
            QCOMPARE(server.posts.first().body, QByteArray("RequestName=Connect"));
        else
            QTRY_COMPARE_WITH_TIMEOUT(peer.accepted(), 1, 30000);
        // The screen shows what the link was told to reach.
        QCOMPARE(f->lineEdit_TargetIP->text(), net.ip);
        QCOMPARE(f->lineEdit_TargetPort->text(), net.port);
        QCOMPARE(f->radioButton_Http->isChecked(), received);
    }

    // HTTP needs no port: the attempt goes ahead with an empty one.
    void httpWithoutPort()
    {
        // The URL carries its own port, so the port field is cleared and the attempt still goes
        // ahead.
        LisRig rig;
        QVERIFY(rig.ok());
        FormServer server;
        setSettings(0, 0, 0, 0, "192.168.1.20");
        netlisdialog screen(nullptr, rig.link());
        Ui::netlisdialog *f = screen.form();
        f->lineEdit_TargetIP->setText(QStringLiteral("http://127.0.0.1:%1/lis").arg(server.port()));
        f->lineEdit_TargetPort->clear();
        f->radioButton_Http->click();
        BoxCatcher boxes;
        screen.Connect();
        QTRY_VERIFY_WITH_TIMEOUT(rig.link()->bConnected, 30000);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(DeviceSettingIni::Instance()->getNet().way, 2);
        QCOMPARE(server.posts.first().body, QByteArray("RequestName=Connect"));
    }

    // DHCP on the button, then a new typed address over DHCP: exactly these
    // commands, all recorded, none run on the host.
    void dhcpAndNewAddress()
    {
        LisRig rig(QJsonObject {{"dhcp", "timeout"}});
        QVERIFY(rig.ok());
        TcpPeer peer;
        setSettings(0, 0, 0, 0, "192.168.1.20");
        netlisdialog screen(nullptr, rig.link());
        Ui::netlisdialog *f = screen.form();

        // With DHCP timing out, the flag stays false and the field stays editable.
        screen.eth0Dhcp(); // no server: the previous address goes back on
        QVERIFY(!screen.dhcpFlag());
        QVERIFY(!f->lineEdit_DeviceIP->isReadOnly());

        rig.networkEvent("dhcp", QJsonObject {{"answer", "ok"}});
        rig.networkEvent("address", QJsonObject {{"iface", "eth0"}, {"ipv4", "192.168.1.50"}});
        screen.eth0Dhcp();
        QVERIFY(screen.dhcpFlag());
        QCOMPARE(f->lineEdit_DeviceIP->text(), QStringLiteral("192.168.1.50"));
        QVERIFY(f->lineEdit_DeviceIP->isReadOnly());

        // The operator overwrites the DHCP address. The stored settings below keep DHCP on (1)
        // with autoip 0 and the typed address.
        f->lineEdit_DeviceIP->setText("192.168.1.77");
        f->lineEdit_TargetIP->setText("127.0.0.1");
        f->lineEdit_TargetPort->setText(QString::number(peer.port()));
        screen.Connect();
        QTRY_VERIFY_WITH_TIMEOUT(rig.link()->bConnected, 30000);
        int dhcp = -1, autoip = -1;
        QString ip;
        DeviceSettingIni::Instance()->getEth0Setting(dhcp, autoip, ip);
        QCOMPARE(dhcp, 1);
        QCOMPARE(autoip, 0);
        QCOMPARE(ip, QStringLiteral("192.168.1.77"));
        const QString route = "recorded ip route add 127.0.0.0/24 via 192.168.1.1 dev eth0";
        const QString show = "recorded ip route show dev eth0";
        // In journal order: the constructor's ifconfig, then the timed-out DHCP and its restored
        // address, then the answered DHCP. Everything after that follows Connect(), from the route
        // check and the typed address to the default route's removal.
        QCOMPARE(rig.commands(),
                 (QStringList {"recorded ifconfig eth0 192.168.1.20 up", "recorded udhcpc -i eth0",
                               "recorded ifconfig eth0 192.168.1.20 up", "recorded udhcpc -i eth0",
                               show, "recorded ifconfig eth0 192.168.1.77 up", route, show, route,
                               "recorded route del default dev eth0"}));
    }
};

VK7_TEST(TestNetLisDialog)
#include "tst_netlisdialog.moc"
