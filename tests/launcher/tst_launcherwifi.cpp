/*
 * Checks the launcher's WiFi setup against a simulated WLAN daemon and against the stored password
 * file. Tests that talk to the daemon build a WlanRig: it makes a fresh root and starts a
 * WlanModel in a SimThread with the given networks. WiFiConfig then opens its control connection,
 * and the rig reads back the SET_NETWORK and REMOVE_NETWORK lines the model received. Scan replies
 * go straight to parseBss, and the password store is driven through its free functions and read
 * back with QSettings. LogCapture and the command journal confirm that a password appears in
 * neither logs nor commands.
 */
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"
#include "wlanmodel.h"

#include "launcher/wifilink.h"
#include "network/wifipasswd.h"
#include "platform/commandrunner.h"

#include <QFile>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>

namespace {

// One network entry for the simulator: only ssid, flags and password vary, and level, frequency
// and lease are fixed.
QJsonObject bss(const QString &ssid, const QString &flags, const QString &password)
{
    return {{"ssid", ssid},      {"flags", flags},       {"level", 40},
            {"frequency", 2437}, {"password", password}, {"lease", true}};
}

// k7sim's WLAN daemon on a fresh root, in a thread of the test.
struct WlanRig
{
    // Declared first, so the root exists before the simulator and outlives it, since members are
    // destroyed in reverse order.
    TempRoot root;
    SimThread sim;
    WlanModel *model = new WlanModel;
    // Tests check this first; it holds whatever sim.add returned for the model.
    bool started = false;

    explicit WlanRig(const QJsonArray &networks)
    {
        started = sim.add(model, QJsonObject {{"networks", networks}, {"associateMs", 1000}});
    }
    QStringList setLines()
    {
        // Runs on the model's own thread through onModel and returns the SET_NETWORK lines the
        // model recorded.
        return SimThread::onModel(model, [this] { return model->setNetworkLines(); });
    }
    QStringList removeLines()
    {
        return SimThread::onModel(model, [this] { return model->removeNetworkLines(); });
    }
};

// Every log line written while it lives.
class LogCapture
{
public:
    // Keeps the handler that was installed before, so each message still reaches it after being
    // captured.
    LogCapture() { s_previous = qInstallMessageHandler(&LogCapture::handle); }
    // Puts the earlier handler back when the capture ends.
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    static QString all() { return s_lines.join('\n'); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        s_lines << text;
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

// Hex of the UTF-8 bytes, so "Net" becomes "4e6574", the form the ssid takes in the expected
// lines.
QString hex(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toHex());
}

// Reads one key of one group straight from wifipasswd.ini by a relative path, without the store's
// own functions.
QString group(const QString &name, const QString &key)
{
    return QSettings(QStringLiteral("wifipasswd.ini"), QSettings::IniFormat)
            .value(name + '/' + key)
            .toString();
}

} // namespace

class tst_LauncherWifi : public QObject
{
    Q_OBJECT

private slots:
    void addNetwork_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("cipher");
        QTest::addColumn<QStringList>("lines"); // after "SET_NETWORK <id> "
        // 64 characters, which the expected lines send unquoted, while "labpass1" is sent inside
        // quotes.
        const QString psk64 = QStringLiteral("0123456789abcdef").repeated(4);
        const QString wep26 = QStringLiteral("0123456789abcdef0123456789");
        const QStringList tail {"phase2 NULL", "identity NULL", "password NULL", "ca_cert NULL"};
        const QStringList wpa2 {"auth_alg OPEN", "proto WPA2", "key_mgmt WPA-PSK", "pairwise CCMP",
                                "group TKIP CCMP WEP104 WEP40"};
        // Expected type and cipher: WPA2-PSK gives 6 and 1, WEP gives 1 and 1, and open gives 0
        // and 0.
        QTest::newRow("WPA2-PSK") << "[WPA2-PSK-CCMP][ESS]"
                                  << "labpass1" << 6 << 1
                                  << (QStringList {"ssid " + hex("Net")} + wpa2
                                      + QStringList {"psk \"labpass1\""} + tail
                                      + QStringList {"id_str NULL", "priority 0"});
        QTest::newRow("64-character key unquoted")
                << "[WPA2-PSK-CCMP][ESS]" << psk64 << 6 << 1
                << (QStringList {"ssid " + hex("Net")} + wpa2 + QStringList {"psk " + psk64} + tail
                    + QStringList {"id_str NULL", "priority 0"});
        QTest::newRow("WEP, 26 hexadecimal digits")
                << "[WEP][ESS]" << wep26 << 1 << 1
                << (QStringList {"ssid " + hex("Net"), "auth_alg OPEN", "key_mgmt NONE"} + tail
                    + QStringList {"wep_key0 " + wep26, "wep_tx_keyidx 0", "id_str NULL",
                                   "priority 0"});
        QTest::newRow("open") << "[ESS]"
                              << "" << 0 << 0
                              << (QStringList {"ssid " + hex("Net"), "auth_alg OPEN",
                                               "key_mgmt NONE"}
                                  + tail + QStringList {"id_str NULL", "priority 0"});
    }

    // What the daemon is told for each kind of network, and that it joins.
    void addNetwork()
    {
        QFETCH(QString, flags);
        QFETCH(QString, password);
        QFETCH(int, type);
        QFETCH(int, cipher);
        QFETCH(QStringList, lines);
        WlanRig rig({bss(QStringLiteral("Net"), flags, password)});
        QVERIFY(rig.started);
        LogCapture log;
        Launcher::WiFiConfig wifi;
        // 0 means the control connection opened.
        QCOMPARE(wifi.openCtrlConnection(), 0);
        Launcher::WifiMessage entry {QStringLiteral("Net"),
                                     QStringLiteral("02:00:00:00:00:10"),
                                     QStringLiteral("2437"),
                                     QStringLiteral("72"),
                                     flags,
                                     {}};
        // paramsFromScanResults returns the type from the flags and also sets the cipher and keeps
        // the entry's bssid as the chosen one.
        QCOMPARE(wifi.paramsFromScanResults(entry), type);
        QCOMPARE(wifi.cipherFlag(), cipher);
        QCOMPARE(wifi.chosenBssid(), entry.bssid);
        // Open networks are given no password.
        if (type != 0)
            wifi.setpid(password);
        QVERIFY(wifi.addNetwork(entry));
        QStringList sent;
        // section(' ', 2) drops the first two words, SET_NETWORK and the id, and keeps the rest.
        for (const QString &l : rig.setLines())
            sent << l.section(QLatin1Char(' '), 2);
        QCOMPARE(sent, lines);
        // Watched before the thread starts: it may read the join at once.
        QSignalSpy joined(&wifi, &Launcher::WiFiConfig::Signals_WiFiConnected);
        wifi.Start();
        QTRY_COMPARE(joined.count(), 1);
        // Checked only when there is a password, since an empty one would be found in any text.
        if (!password.isEmpty()) {
            QVERIFY(!log.all().contains(password));
            QVERIFY(!CommandRunner::journal().join('\n').contains(password));
        }
    }

    // A control character could end the value: nothing is configured.
    void controlCharacterRefused()
    {
        WlanRig rig({bss(QStringLiteral("Net"), QStringLiteral("[WPA2-PSK-CCMP][ESS]"),
                         QStringLiteral("a\"b\ncd12"))});
        QVERIFY(rig.started);
        Launcher::WiFiConfig wifi;
        QCOMPARE(wifi.openCtrlConnection(), 0);
        Launcher::WifiMessage entry {QStringLiteral("Net"),
                                     QString(),
                                     QString(),
                                     QString(),
                                     QStringLiteral("[WPA2-PSK-CCMP][ESS]"),
                                     {}};
        // The returned type is not checked; the call only prepares the chosen parameters.
        wifi.paramsFromScanResults(entry);
        wifi.setpid(QStringLiteral("a\"b\ncd12"));
        // The refusal happens before any line is sent, so the model records no SET_NETWORK at all,
        // not even the ssid.
        QVERIFY(!wifi.addNetwork(entry));
        QVERIFY(rig.setLines().isEmpty());
    }

    void removeNetwork_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("sent");
        // An "id:name" entry sends only the id, "all" is passed on, and anything else sends
        // nothing.
        QTest::newRow("id and name") << "3:home" << QStringList {"REMOVE_NETWORK 3"};
        QTest::newRow("all") << "all" << QStringList {"REMOVE_NETWORK all"};
        QTest::newRow("neither") << "x" << QStringList();
    }

    void removeNetwork()
    {
        QFETCH(QString, which);
        QFETCH(QStringList, sent);
        WlanRig rig({});
        QVERIFY(rig.started);
        Launcher::WiFiConfig wifi;
        QCOMPARE(wifi.openCtrlConnection(), 0);
        wifi.removeNetwork(which);
        QCOMPARE(rig.removeLines(), sent);
    }

    void levels_data()
    {
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("level");
        QTest::newRow("dBm -40") << -40 << 100; // 2 x 60, limited
        // -40 is above the top of the scale and held at 100, -75 gives 50, and -110 gives 0.
        QTest::newRow("dBm -75") << -75 << 50;
        QTest::newRow("dBm -110") << -110 << 0;
        // On the quality scale 40 gives 72 and 70 is held at 100.
        QTest::newRow("quality 40") << 40 << 72;
        QTest::newRow("quality 70") << 70 << 100;
    }

    // A negative level is dBm; a positive one keeps the quality scale.
    void levels()
    {
        QFETCH(int, reported);
        QFETCH(int, level);
        // The ssid comes with its UTF-8 bytes escaped as \xNN, and parseBss must turn them back
        // into "Café".
        const QByteArray reply = "bssid=02:00:00:00:00:10\nfreq=2437\nlevel="
                + QByteArray::number(reported) + "\nflags=[ESS]\nssid=Caf\\xc3\\xa9\n";
        const Launcher::WifiMessage m = Launcher::WiFiConfig::parseBss(reply);
        QCOMPARE(m.level.toInt(), level);
        QCOMPARE(m.ssid, QStringLiteral("Café"));
        QCOMPARE(m.bssid, QStringLiteral("02:00:00:00:00:10"));
        QCOMPARE(m.frequency, QStringLiteral("2437"));
        QCOMPARE(m.flags, QStringLiteral("[ESS]"));
    }

    // The store tells networks apart by name and access point.
    void passwordStore()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        // Written by the application: no "bssid", and a gap (count 2, groups 0 and 2).
        QVERIFY(root.writeFile(QStringLiteral("wifipasswd.ini"),
                               "[Global]\nwifiCount=2\n"
                               "[Wifi-0]\nssid=Lab\npasswd=apppass1\n"
                               "[Wifi-2]\nssid=Kept\npasswd=keptpass\n"));
        const QString a = QStringLiteral("02:00:00:00:00:10");
        const QString b = QStringLiteral("02:00:00:00:00:11");
        // Lab exists only without a bssid, so with an access point it is unknown.
        QVERIFY(!isWifiPasswdExist(QStringLiteral("Lab"), a));
        saveWifiPasswd(QStringLiteral("Lab"), a, QStringLiteral("first111"));
        // Same name with a second access point makes a separate entry, and each keeps its own
        // password.
        saveWifiPasswd(QStringLiteral("Lab"), b, QStringLiteral("second22"));
        QCOMPARE(getWifiPasswd(QStringLiteral("Lab"), b), QStringLiteral("second22"));
        QCOMPARE(getWifiPasswd(QStringLiteral("Lab"), a), QStringLiteral("first111"));
        // New groups take unused numbers: the one behind the gap stays.
        QCOMPARE(group(QStringLiteral("Wifi-3"), QStringLiteral("bssid")), a);
        QCOMPARE(group(QStringLiteral("Wifi-4"), QStringLiteral("bssid")), b);
        QCOMPARE(group(QStringLiteral("Wifi-2"), QStringLiteral("ssid")), QStringLiteral("Kept"));
        QCOMPARE(group(QStringLiteral("Wifi-0"), QStringLiteral("passwd")),
                 QStringLiteral("apppass1"));
        // Two groups already in the file plus two new ones give 4.
        QCOMPARE(getWifiCount(), 4);
        // Known name and access point: only the password changes.
        saveWifiPasswd(QStringLiteral("Lab"), a, QStringLiteral("changed1"));
        // The count stays 4 because the name and access point were already stored.
        QCOMPARE(getWifiCount(), 4);
        QCOMPARE(getWifiPasswd(QStringLiteral("Lab"), a), QStringLiteral("changed1"));
        // An open network is kept with an empty password, and counts as unknown.
        saveWifiPasswd(QStringLiteral("Guest"), a, QString());
        QVERIFY(!isWifiPasswdExist(QStringLiteral("Guest"), a));
        // The group exists even though isWifiPasswdExist reports the network as unknown.
        QVERIFY(!getWifiGroup(QStringLiteral("Guest"), a).isEmpty());
        const QFile::Permissions others
                = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        // The file must carry no read or write bit for group or others.
        QVERIFY(!(QFile(QStringLiteral("wifipasswd.ini")).permissions() & others));
    }
};

VK7_TEST(tst_LauncherWifi)
#include "tst_launcherwifi.moc"
