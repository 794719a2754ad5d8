#include "launcherrig.h"
#include "mosquittobroker.h"
#include "screenshot.h"
#include "simfixture.h"
#include "temproot.h"
#include "testmain.h"
#include "windowtap.h"

#include "Update/updatepackages.h"
#include "launcher/cloudlink.h"
#include "launcher/launcherglobals.h"
#include "launcher/launcherwidgets.h"
#include "launcher/restore.h"
#include "launcher/updatesoft.h"
#include "launcher/wifiscreen.h"
#include "platform/commandrunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>

namespace {

// One scan entry as the simulator takes it, on a fixed 2437 frequency; lease is a JSON value
// rather than a bool, so a row can carry something other than true, as NoLease's 1 does.
QJsonObject bss(const QString &ssid, const QString &flags, const QString &password,
                const QJsonValue &lease = true, int level = 40)
{
    return {{"ssid", ssid},      {"flags", flags},       {"level", level},
            {"frequency", 2437}, {"password", password}, {"lease", lease}};
}

// The test expects rows with these flags to report isSecured(), and rows with kOpen not to.
const QString kWpa2 = QStringLiteral("[WPA2-PSK-CCMP][ESS]");
const QString kOpen = QStringLiteral("[ESS]");

// The air of the road: a duplicate name, a nameless third, six names in all.
QJsonArray air()
{
    // Eight entries minus the second "Lab" and the nameless one leave six names. The first "Lab"
    // is expected to be kept even though the second has the higher level (60 against -40).
    return {bss("Lab", kWpa2, "labpass1", true, -40),
            bss("Lab", kWpa2, "other-ap", true, 60),
            bss("", kOpen, ""),
            bss("Guest", kOpen, ""),
            bss("NoLease", kOpen, "", 1),
            bss("Cafe", kWpa2, "cafepass1"),
            bss("Office", kWpa2, "officepass"),
            bss("Store", kWpa2, "storepass")};
}

// k7sim with the WLAN and the update server, a broker for the cloud link.
struct ScreenRig
{
    TempRoot root;
    // Update directory under the root, reused by serve() to switch the server on.
    QString served;
    // Built late, once the served files exist, because the simulator is configured with that
    // directory.
    std::unique_ptr<SimFixture> sim;
    MosquittoBroker broker;
    // Set only on the last line of the constructor; each early return leaves it false, which the
    // tests check first.
    bool ready = false;

    ScreenRig()
    {
        if (!startWindowOfAMinute(root))
            return;
        // The keyboard's dictionary, as the installation has it.
        if (!root.writeFile(QStringLiteral("pinyin/ziku"),
                            "\xe5\x95\x8a"
                            "a\r\n"))
            return;
        served = root.root() + QStringLiteral("/served");
        if (!packStandIn(served + QStringLiteral("/VantorialK7_arm.7z"), "restored dictionary"))
            return;
        // The archive is unpacked into a scratch directory only to digest the program inside it,
        // because version.xml must list that digest.
        QTemporaryDir side;
        QProcess sevenZip;
        sevenZip.start(QStringLiteral("7za"),
                       {QStringLiteral("x"), QStringLiteral("-y"),
                        QStringLiteral("-o") + side.path(),
                        served + QStringLiteral("/VantorialK7_arm.7z")});
        // A timeout after 60 s or a nonzero exit aborts setup.
        if (!sevenZip.waitForFinished(60000) || sevenZip.exitCode() != 0)
            return;
        const QString digest
                = UpdatePackages::fileDigest(side.filePath(QStringLiteral("VantorialK7")));
        QFile list(served + QStringLiteral("/version.xml"));
        // Both digest arguments get the same value, and an empty or failed write aborts setup.
        if (!list.open(QIODevice::WriteOnly) || list.write(updateList(digest, digest)) <= 0)
            return;
        list.close();
        // Status 404 makes the first restore fail; serve() later sends the directory without a
        // status.
        const QJsonObject updates {{"dir", served}, {"status", 404}};
        sim.reset(
                new SimFixture(root,
                               QJsonObject {{"wlan", QJsonObject {{"networks", air()}}},
                                            {"calibration", QJsonObject {{"updates", updates}}}}));
        if (!sim->isReady() || !broker.start())
            return;
        // The server address comes from the port the simulator wrote, trimmed of its newline.
        qputenv("VK7_SERVER",
                "127.0.0.1:" + root.readFile(QStringLiteral("/run/calibration.port")).trimmed());
        qputenv("VK7_MQTT_PORT", QByteArray::number(broker.port()));
        // Zeroed here so that a 0 read later reflects the screen's own state.
        Launcher::GlobalVariable::gs_netstate = 0;
        // Language 1 is set because the tests compare Chinese message texts.
        Launcher::applyLanguage(1);
        ready = true;
    }
    // Unsets the variables and resets the net state so the next test starts clean.
    ~ScreenRig()
    {
        qunsetenv("VK7_SERVER");
        qunsetenv("VK7_MQTT_PORT");
        Launcher::GlobalVariable::gs_netstate = 0;
    }

    // Parses the simulator's reply as a JSON array of strings; a reply that is not an array gives
    // an empty list, just like no set-network calls at all.
    QStringList setLines()
    {
        QStringList out;
        for (const QJsonValue &v :
             QJsonDocument::fromJson(sim->command(QStringLiteral("wlan set-network")).toUtf8())
                     .array())
            out << v.toString();
        return out;
    }
    // Sends the directory with no status, which lifts the 404; any reply starting with "error"
    // counts as failure.
    bool serve()
    {
        const QString event = QStringLiteral("event calibration {\"event\":\"set\",\"updates\":"
                                             "{\"dir\":\"%1\"}}")
                                      .arg(served);
        return !sim->command(event).startsWith(QLatin1String("error"));
    }
};

// Linear search by shown name; nullptr when absent, which pick() turns into a failed QVERIFY.
Launcher::TVXWiFiButton *buttonOf(Launcher::WiFiConfigureDialog &screen, const QString &ssid)
{
    for (Launcher::TVXWiFiButton *b : screen.listButtons())
        if (b->ssidText() == ssid)
            return b;
    return nullptr;
}

// A real string used as a marker, so that a null QString can still mean no prompt.
const QString kCancel = QStringLiteral("<cancel>");

// Taps the network's button (turning to its page) and answers the prompt
// with the password or kCancel (a null one: no prompt expected). A refusal's
// message is acknowledged.
void pick(Launcher::WiFiConfigureDialog &screen, const QString &ssid,
          const QString &password = QString(), bool expectRefusal = false)
{
    Launcher::TVXWiFiButton *button = buttonOf(screen, ssid);
    QVERIFY(button);
    // Tapping right until the button's page is current assumes the button lies on or after the
    // current page.
    while (screen.stackedWidget->currentWidget() != button->parentWidget())
        windowTap(screen.pushButton_right);
    // The handlers are armed before the button is tapped, since the prompt and the message box are
    // modal and open during that tap.
    if (!password.isNull())
        whenModal<Launcher::WiFiPasswordDialog>([password](Launcher::WiFiPasswordDialog *prompt) {
            if (password == kCancel) {
                windowTap(prompt->pushButton_cancel);
                return;
            }
            QTest::keyClicks(prompt->password_lienedit, password);
            windowTap(prompt->pushButton_connect);
        });
    bool refused = false;
    if (expectRefusal)
        whenModal<Launcher::myMessageBox>([&refused](Launcher::myMessageBox *box) {
            // Only the exact wrong-password text counts as a refusal; any other box is still
            // dismissed.
            refused = box->textLabel->text() == QStringLiteral("密码错误!请重新连接!");
            windowTap(box->button1);
        });
    windowTap(button);
    if (expectRefusal)
        QTRY_VERIFY(refused);
}

QString stored(const QString &group, const QString &key)
{
    // Reads wifipasswd.ini by a relative path, so it resolves against the process's working
    // directory.
    return QSettings(QStringLiteral("wifipasswd.ini"), QSettings::IniFormat)
            .value(group + '/' + key)
            .toString();
}

} // namespace

class tst_LauncherWifiScreen : public QObject
{
    Q_OBJECT

private slots:
    // Drops modal handlers still waiting, so one armed in a failed test cannot answer a dialog in
    // the next.
    void cleanup() { cancelModalWaits(); }

    // From the scan to the restored program, with the refusals on the way.
    void restoreOverTheWlan()
    {
        ScreenRig rig;
        QVERIFY(rig.ready);
        Launcher::WiFiConfigureDialog screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTRY_COMPARE(screen.scanList().size(), 6);

        // One entry per name (the first access point), the nameless one left
        // out, two pages of five and one.
        QStringList names;
        for (const Launcher::WifiMessage &m : screen.scanList())
            names << m.ssid;
        QCOMPARE(names, QStringList({"Lab", "Guest", "NoLease", "Cafe", "Office", "Store"}));
        QCOMPARE(screen.scanList().first().bssid, QStringLiteral("02:00:00:00:00:10"));
        // Six names at five per page give two pages.
        QCOMPARE(screen.stackedWidget->count(), 2);
        QCOMPARE(screen.stackedWidget->currentIndex(), 0);
        QTRY_VERIFY(screen.pushButton_left->isVisible() && screen.pushButton_right->isVisible());
        // Left on the first page stays at 0; two rights end on page 1, the last.
        windowTap(screen.pushButton_left);
        QCOMPARE(screen.stackedWidget->currentIndex(), 0);
        windowTap(screen.pushButton_right);
        windowTap(screen.pushButton_right);
        QCOMPARE(screen.stackedWidget->currentIndex(), 1);
        windowTap(screen.pushButton_left);
        // -40 dBm is a strong signal.
        QCOMPARE(buttonOf(screen, "Lab")->signalLevelValue(), 100);
        QVERIFY(buttonOf(screen, "Lab")->isSecured());
        QVERIFY(!buttonOf(screen, "Guest")->isSecured());

        // Too short, too long, cancelled: nothing reaches the daemon.
        pick(screen, "Lab", QStringLiteral("seven77"), true);
        pick(screen, "Lab", QString(65, QLatin1Char('a')), true);
        pick(screen, "Lab", kCancel);
        QVERIFY(rig.setLines().isEmpty());
        QCOMPARE(buttonOf(screen, "Lab")->connectFlagValue(), TVXWiFiButton::NotConnected);

        // 64 characters are taken (as a key); a wrong one never associates.
        const QString key64 = QStringLiteral("0123456789abcdef").repeated(4);
        pick(screen, "Lab", key64);
        QTRY_VERIFY(rig.setLines().contains("SET_NETWORK 0 psk " + key64));
        QCOMPARE(buttonOf(screen, "Lab")->connectFlagValue(), TVXWiFiButton::Connecting);

        // No lease: nothing saved, the row falls back.
        pick(screen, "NoLease");
        QTRY_COMPARE(buttonOf(screen, "NoLease")->connectFlagValue(), TVXWiFiButton::NotConnected);
        QCOMPARE(Launcher::GlobalVariable::gs_netstate, 0);
        QVERIFY(getGroups().isEmpty());

        // Eight characters, the right ones: lease, saved with the access point, cloud.
        pick(screen, "Lab", QStringLiteral("labpass1"));
        QTRY_COMPARE_WITH_TIMEOUT(buttonOf(screen, "Lab")->connectFlagValue(),
                                  TVXWiFiButton::Connected, 20000);
        QCOMPARE(Launcher::GlobalVariable::gs_netstate, 1);
        // The recovery key replaces the scan key once the cloud link is up, which can take up to
        // 30 s.
        QTRY_VERIFY_WITH_TIMEOUT(screen.pushButton_recovery->isVisible(), 30000);
        QVERIFY(!screen.pushButton_scan->isVisible());
        QCOMPARE(screen.cloundconnect_label->text(), QStringLiteral("成功连接至服务器"));
        const QStringList groups = getGroups();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(stored(groups.first(), "ssid"), QStringLiteral("Lab"));
        QCOMPARE(stored(groups.first(), "bssid"), QStringLiteral("02:00:00:00:00:10"));
        QCOMPARE(stored(groups.first(), "passwd"), QStringLiteral("labpass1"));

        // An open network: no prompt, saved with an empty password.
        pick(screen, "Guest");
        QTRY_COMPARE_WITH_TIMEOUT(buttonOf(screen, "Guest")->connectFlagValue(),
                                  TVXWiFiButton::Connected, 20000);
        // The second connection adds a second Wifi- group, read back as the last one.
        QTRY_COMPARE(getGroups().size(), 2);
        QCOMPARE(stored(getGroups().last(), "ssid"), QStringLiteral("Guest"));
        QCOMPARE(stored(getGroups().last(), "passwd"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(screen.pushButton_recovery->isVisible(), 30000);

        // The server has nothing yet: a failure, and a new scan.
        QSignalSpy scans(Launcher::WiFiConfig::Instance(),
                         &Launcher::WiFiConfig::Signals_WiFi_scanResults);
        bool failedShown = false;
        whenModal<Launcher::myMessageBox>([&failedShown](Launcher::myMessageBox *box) {
            failedShown = box->textLabel->text() == QStringLiteral("恢复失败!");
            windowTap(box->button1);
        });
        windowTap(screen.pushButton_recovery);
        QTRY_VERIFY_WITH_TIMEOUT(failedShown, 30000);
        QTRY_VERIFY(scans.count() >= 1);
        QVERIFY(!screen.restore()->isRunning());

        // Now it serves: downloaded, checked, unpacked, started; the launcher ends with 442.
        QVERIFY(rig.serve());
        QVERIFY(screen.pushButton_recovery->isVisible());
        // Queued so the taps run inside the exec() loop below; the second press lands while the
        // restore is running and must start nothing.
        QTimer::singleShot(0, [&screen] {
            windowTap(screen.pushButton_recovery);
            windowTap(screen.pushButton_recovery); // a second press while it runs: nothing
        });
        // If the restore never ends the loop, this guard exits with -1 after 120 s, so the
        // comparison fails instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        guard.start(120000);
        const int code = QApplication::exec();
        QCOMPARE(code, Launcher::kRestoredExitCode);
        // The restored program runs detached: its mark may come a moment later.
        QTRY_COMPARE_WITH_TIMEOUT(standInsRan(rig.root), QStringLiteral("restored"), 30000);
        // The dictionary now holds the archive's contents, and the downloaded archive has been
        // removed from the application directory.
        QCOMPARE(rig.root.readFile(QStringLiteral("pinyin/ziku")),
                 QByteArray("restored dictionary"));
        QVERIFY(!QFileInfo::exists(rig.root.appDir() + QStringLiteral("/VantorialK7_arm.7z")));

        // The host saw none of it: every tool is in the journal.
        const QString journal = CommandRunner::journal().join('\n');
        QVERIFY(journal.contains(QLatin1String("udhcpc -i wlan0")));
        QVERIFY(!journal.contains(QLatin1String("labpass1")));
    }

    // Both screens of the WLAN road in each language.
    void screenLooks()
    {
        ScreenRig rig;
        QVERIFY(rig.ready);
        // A fresh screen for each language, so its texts are built under that language.
        for (int language : {1, 2, 3}) {
            Launcher::applyLanguage(language);
            Launcher::WiFiConfigureDialog screen;
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            QTRY_COMPARE(screen.scanList().size(), 6);
            // Rows are forced into the connected and connecting states so both colours appear in
            // the capture.
            buttonOf(screen, "Guest")->setConnectFlag(TVXWiFiButton::Connected);
            buttonOf(screen, "NoLease")->setConnectFlag(TVXWiFiButton::Connecting);
            QImage picture;
            lookAt(&screen, QStringLiteral("launcher-wifi-%1").arg(language), &picture);
            QCOMPARE(screen.pushButton_scan->text(),
                     language == 1           ? QStringLiteral("扫    描")
                             : language == 2 ? QStringLiteral("Scan")
                                             : QStringLiteral("Поиск"));
            QCOMPARE(buttonOf(screen, "Guest")->stateText(),
                     language == 1           ? QStringLiteral("已连接")
                             : language == 2 ? QStringLiteral("Connected")
                                             : QStringLiteral("Подключен"));
            // The row shows its name in the state's colour: blue when connected.
            const QImage row = buttonOf(screen, "Guest")->face();
            bool blue = false;
            // Stops at the first pure blue pixel found anywhere on the row's face.
            for (int x = 0; x < row.width() && !blue; ++x)
                for (int y = 0; y < row.height() && !blue; ++y)
                    blue = row.pixelColor(x, y) == QColor(0, 0, 255);
            QVERIFY(blue);

            // The connect key stays disabled while the password field is empty.
            Launcher::WiFiPasswordDialog prompt(QStringLiteral("Lab"), true);
            lookAt(&prompt, QStringLiteral("launcher-wifi-password-%1").arg(language));
            QVERIFY(prompt.password_lienedit->isVisible());
            QVERIFY(!prompt.pushButton_connect->isEnabled());
        }
        // Puts language 1 back for later tests.
        Launcher::applyLanguage(1);
    }

private:
    // Only groups starting with "Wifi-" count as saved networks; any other group in the file is
    // ignored.
    static QStringList getGroups()
    {
        QStringList out;
        for (const QString &g :
             QSettings(QStringLiteral("wifipasswd.ini"), QSettings::IniFormat).childGroups())
            if (g.startsWith(QLatin1String("Wifi-")))
                out << g;
        return out;
    }
};

VK7_TEST(tst_LauncherWifiScreen)
#include "tst_launcherwifiscreen.moc"
