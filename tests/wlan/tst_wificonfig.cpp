/*
 * Tests the WLAN link against a simulated supplicant daemon that runs in its own thread and
 * records each control line it receives. Parsing helpers are checked on fixed replies. The other
 * tests build a WlanRig, open the control connection, choose a network with setconnect and start
 * ConnectToWifi, Scan or AutoConnectToWiFi. They then read the daemon's records through
 * SimThread::onModel and compare them with the shared global network state. Those globals outlive
 * each WiFiConfig, so every rig resets them when it is built and when it is destroyed. Timed runs
 * are measured on the instrument clock and checked with isDelay and ClockTicks.
 */
#include "testmain.h"

#include "clockticks.h"
#include "data/globalvariable.h"
#include "network/wificonfig.h"
#include "network/wifipasswd.h"
#include "network/wpactrl.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "simfixture.h"
#include "simthread.h"
#include "temproot.h"
#include "timescalefloor.h"
#include "wlanmodel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <atomic>

namespace {

const QString kWpa2 = QStringLiteral("[WPA2-PSK-CCMP][ESS]");

// Builds one network for the simulated daemon with a fixed level of 40 and frequency of 2437. Rows
// that need other values overwrite them afterwards. lease is passed through as given: true in most
// tests, and 1 for Ward, whose DHCP attempt the test expects to fail.
QJsonObject net(const QString &ssid, const QString &password, const QJsonValue &lease = true,
                const QString &flags = kWpa2)
{
    return {{"ssid", ssid},      {"flags", flags},       {"level", 40},
            {"frequency", 2437}, {"password", password}, {"lease", lease}};
}

// Puts the shared globals back to the values every test starts from: no connected name, message
// type 0 and English text. The gs_netstate value 5 set here is also the value that later tests
// expect after an attempt ends or is refused.
void resetNetworkState()
{
    GlobalVariable::gs_nettype = 2;
    GlobalVariable::gs_netstate = 5;
    GlobalVariable::gs_wificonnectname = QString();
    GlobalVariable::sOutputMsgType = 0;
    GlobalVariable::slanguage = GlobalVariable::English;
}

// A root with k7sim's WLAN daemon in a thread; the link under test lives in the test's thread.
struct WlanRig
{
    // Declared before sim, so it is built first and destroyed last, outliving the simulated
    // daemon.
    TempRoot root;
    SimThread sim;
    // The model lives in the daemon's thread, so the accessors below read it only through
    // SimThread::onModel.
    WlanModel *model = new WlanModel;
    // False when sim.add fails. Every test QVERIFYs it before it talks to the daemon.
    bool started = false;

    explicit WlanRig(const QJsonArray &networks, const QJsonObject &more = QJsonObject())
    {
        resetNetworkState();
        // more carries extra daemon settings such as scanMs or scanAnswers. Any networks key
        // already in it is replaced by the given array.
        QJsonObject s = more;
        s.insert("networks", networks);
        started = sim.add(model, s);
    }
    ~WlanRig() { resetNetworkState(); }

    // Returns the SET_NETWORK lines in the order the daemon received them, so comparisons check
    // order as well as content.
    QStringList setLines()
    {
        return SimThread::onModel(model, [this] { return model->setNetworkLines(); });
    }
    int scans()
    {
        return SimThread::onModel(model, [this] { return model->scanRequests(); });
    }
    // Each record pairs the instrument time of an enable with the ssid that was enabled.
    QList<QPair<qint64, QString>> enables()
    {
        return SimThread::onModel(model, [this] { return model->enables(); });
    }
    void clear()
    {
        // The lambda returns true only because onModel hands back a value.
        SimThread::onModel(model, [this] {
            model->clearRecords();
            return true;
        });
    }
};

// Builds a scan entry of the kind the screens pass to setconnect. Only ssid and flags vary; level
// and frequency are fixed strings.
WifiMessage entry(const QString &ssid, const QString &flags = kWpa2)
{
    WifiMessage m;
    m.ssid = ssid;
    m.flags = flags;
    m.level = QStringLiteral("72");
    m.frequency = QStringLiteral("2437");
    return m;
}

// Matches a line that ends with a space followed by the command, so any prefix the journal puts
// before the command is ignored. Returns -1 when no line matches, which the callers treat as a
// failure.
int indexOf(const QStringList &journal, const QString &command)
{
    for (int i = 0; i < journal.size(); ++i) {
        if (journal.at(i).endsWith(QLatin1Char(' ') + command))
            return i;
    }
    return -1;
}

// Every log line written while it lives, passed on to the handler before it.
class LogCapture
{
public:
    // s_previous is a single static, so only one capture may live at a time. s_lines is never
    // cleared, so it keeps the lines of every capture made earlier in the process.
    LogCapture() { s_previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(s_previous); }
    static QStringList lines() { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // The line is forwarded so that normal test output still appears.
        s_lines << text;
        if (s_previous)
            s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_lines;
};

// Keeps only the names, in the order the networks were enabled.
QStringList ssids(const QList<QPair<qint64, QString>> &enables)
{
    QStringList out;
    for (const auto &e : enables)
        out << e.second;
    return out;
}

} // namespace

// Each slot is one test. A slot ending in _data supplies the rows for the slot with the same name
// without that suffix.
class tst_WiFiConfig : public QObject
{
    Q_OBJECT
private slots:
    // Each row is one BSS reply as the daemon prints it, with the expected name, signal string and
    // auth mode number. The expected levels follow level × 1.8, clamped to 0..100: 20→36, 40→72,
    // 50→90, 70→126→100 and −62→0.
    void bssParsing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("mode");
        QTest::newRow("level -62 clamps to 0")
                << QByteArray("freq=2412\nlevel=-62\nflags=[ESS]\nssid=Lab\n") << "Lab"
                << "0" << 0;
        QTest::newRow("level 40") << QByteArray("level=40\nflags=[WEP][ESS]\nssid=Lab\n") << "Lab"
                                  << "72" << 1;
        QTest::newRow("level 70 clamps to 100")
                << QByteArray("level=70\nflags=[WPA-PSK-TKIP][WPA2-PSK-TKIP][ESS]\nssid=Lab\n")
                << "Lab"
                << "100" << 6;
        // \x escapes stand for raw bytes. The expected name shows those bytes read back as UTF-8.
        QTest::newRow("two three-byte sequences") << QByteArray(
                "level=50\nflags=[WPA-PSK-CCMP]\nssid=\\xe5\\xae\\x9e\\xe9\\xaa\\x8cLab\n")
                                                  << QStringLiteral("实验Lab") << "90" << 4;
        QTest::newRow("one two-byte sequence")
                << QByteArray("level=50\nflags=[WPA2-EAP-CCMP]\nssid=Caf\\xc3\\xa9\n")
                << QStringLiteral("Caf\u00e9") << "90" << 7;
        QTest::newRow("quotes and backslash")
                << QByteArray("level=50\nflags=[ESS]\nssid=Lab \\\"2\\\" a\\\\b\n")
                << QStringLiteral("Lab \"2\" a\\b") << "90" << 0;
        // \e is expected to become ESC. The literal is split because a C++ hex escape takes every
        // hex digit that follows, and "\x1be" would be read as a single escape.
        QTest::newRow("control escapes")
                << QByteArray("level=50\nflags=[ESS]\nssid=a\\tb\\nc\\rd\\ee\n")
                << QStringLiteral("a\tb\nc\rd\x1b"
                                  "e")
                << "90" << 0;
        // A \x followed by only one hex digit at the end of the line is kept as its literal
        // characters.
        QTest::newRow("cut escape kept as it stands")
                << QByteArray("level=50\nflags=[ESS]\nssid=ab\\x4\n") << QStringLiteral("ab\\x4")
                << "90" << 0;
        // Only a flag token that is exactly WEP counts. WEP-CCMP is expected to give mode 0, the
        // same as [ESS] alone.
        QTest::newRow("WEP beside a cipher is not WEP")
                << QByteArray("level=20\nflags=[WEP-CCMP]\nssid=X\n") << "X"
                << "36" << 0;
    }

    void bssParsing()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, ssid);
        QFETCH(QString, level);
        QFETCH(int, mode);
        // authModeFromFlags is applied to the flags that parseBss kept, so the two must agree on
        // the flags text.
        const WifiMessage m = WiFiConfig::parseBss(reply);
        QCOMPARE(m.ssid, ssid);
        QCOMPARE(m.level, level);
        QCOMPARE(WiFiConfig::authModeFromFlags(m.flags), mode);
    }

    // Two BSS of Lab and one of Other merge into one entry per ssid, in first-seen order. The Lab
    // entry is expected to take the second BSS's level (50→"90") but keep the first BSS's
    // frequency 2412 and flags [ESS].
    void twoBssOfOneSsidMerge()
    {
        QVector<WifiMessage> list;
        WiFiConfig::mergeEntry(
                list, WiFiConfig::parseBss("freq=2412\nlevel=20\nflags=[ESS]\nssid=Lab\n"));
        WiFiConfig::mergeEntry(
                list, WiFiConfig::parseBss("freq=5180\nlevel=30\nflags=[ESS]\nssid=Other\n"));
        WiFiConfig::mergeEntry(
                list, WiFiConfig::parseBss("freq=2437\nlevel=50\nflags=[WEP]\nssid=Lab\n"));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).level, QStringLiteral("90"));
        QCOMPARE(list.at(0).frequency, QStringLiteral("2412"));
        QCOMPARE(list.at(0).flags, QStringLiteral("[ESS]"));
        QCOMPARE(list.at(1).ssid, QStringLiteral("Other"));
    }

    // Feeds raw event lines straight to processMsg, without a daemon. The <3> level prefix must be
    // skipped. A bare CTRL-EVENT-CONNECTED must raise nothing, so two connect lines give one
    // signal. The name is set beforehand so that the disconnect can be seen to clear it.
    void eventRecognition()
    {
        TempRoot root;
        resetNetworkState();
        WiFiConfig wifi;
        QSignalSpy connected(&wifi, &WiFiConfig::Signals_WiFiConnected);
        QSignalSpy lost(&wifi, &WiFiConfig::Signals_WiFiDisConnected);
        QByteArray withPrefix = "<3>CTRL-EVENT-CONNECTED - Connection to 02:00 completed";
        QByteArray noBlank = "CTRL-EVENT-CONNECTED";
        QByteArray lostLine = "<3>CTRL-EVENT-DISCONNECTED bssid=02:00 reason=4";
        GlobalVariable::gs_wificonnectname = QStringLiteral("Lab");
        // data() on a non-const QByteArray gives the char * that processMsg takes.
        wifi.processMsg(withPrefix.data());
        wifi.processMsg(noBlank.data());
        QCOMPARE(connected.count(), 1);
        wifi.processMsg(lostLine.data());
        QCOMPARE(lost.count(), 1);
        QVERIFY(GlobalVariable::gs_wificonnectname.value().isEmpty());
    }

    // The exact lines the daemon receives for each kind of network.
    void setNetworkLines_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("lines");
        // Every expected list has the same shape: the ssid as hex digits, then the auth and
        // key-management lines for the kind of network, then tail setting the EAP fields to NULL,
        // then any WEP key lines, then id_str and priority. A WPA2 psk line comes before tail.
        const QString s = QStringLiteral("SET_NETWORK 0 ");
        const QString hexLab = s + QStringLiteral("ssid 4c6162");
        const QStringList tail
                = {s + "phase2 NULL", s + "identity NULL", s + "password NULL", s + "ca_cert NULL"};
        const QStringList end = {s + "id_str NULL", s + "priority 0"};
        QTest::newRow("open") << "[ESS]"
                              << ""
                              << (QStringList {hexLab, s + "auth_alg OPEN", s + "key_mgmt NONE"}
                                  + tail + end);
        QTest::newRow("WEP 10 hex digits")
                << "[WEP][ESS]"
                << "0123456789"
                << (QStringList {hexLab, s + "auth_alg OPEN", s + "key_mgmt NONE"} + tail
                    + QStringList {s + "wep_key0 0123456789", s + "wep_tx_keyidx 0"} + end);
        QTest::newRow("WEP 5 characters")
                << "[WEP][ESS]"
                << "ab;c!"
                << (QStringList {hexLab, s + "auth_alg OPEN", s + "key_mgmt NONE"} + tail
                    + QStringList {s + "wep_key0 \"ab;c!\"", s + "wep_tx_keyidx 0"} + end);
        const QString p63(63, QLatin1Char('k'));
        // 64 hex digits form a raw key and are sent unquoted. 63 characters are a passphrase and
        // are sent quoted.
        const QString p64 = QStringLiteral("0123456789abcdef").repeated(4);
        const QStringList wpa2 = {hexLab,
                                  s + "auth_alg OPEN",
                                  s + "proto WPA2",
                                  s + "key_mgmt WPA-PSK",
                                  s + "pairwise CCMP",
                                  s + "group TKIP CCMP WEP104 WEP40"};
        QTest::newRow("WPA2 63 characters quoted")
                << kWpa2 << p63 << (wpa2 + QStringList {s + "psk \"" + p63 + "\""} + tail + end);
        QTest::newRow("WPA2 64 characters raw")
                << kWpa2 << p64 << (wpa2 + QStringList {s + "psk " + p64} + tail + end);
        // A quote and a line feed in the password mean that no SET_NETWORK line at all is
        // expected.
        QTest::newRow("control character refused")
                << kWpa2 << QStringLiteral("pass\"\nword") << QStringList();
    }

    // Joins Lab with the row's flags and password. gs_netstate is expected to read 2 straight
    // after ConnectToWifi in every row.
    void setNetworkLines()
    {
        QFETCH(QString, flags);
        QFETCH(QString, password);
        QFETCH(QStringList, lines);
        WlanRig rig({net(QStringLiteral("Lab"), password, true, flags)});
        QVERIFY(rig.started);
        WiFiConfig wifi;
        QCOMPARE(wifi.openCtrlConnection(), 0);
        wifi.setconnect(entry(QStringLiteral("Lab"), flags), password, false);
        wifi.ConnectToWifi();
        QCOMPARE(rig.setLines(), lines);
        QCOMPARE(GlobalVariable::gs_netstate.load(), 2);
    }

    // A WEP key goes unquoted only when all of it is hexadecimal digits.
    void wepKeyForms_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("sent");
        const QString s = QStringLiteral("SET_NETWORK 0 wep_key0 ");
        // 10 and 26 hex digits go unquoted. A line feed makes the key non-hex, so it is quoted
        // with the feed inside. An empty key sends nothing.
        QTest::newRow("10 hex digits") << "0a1b2c3d4e" << QStringList {s + "0a1b2c3d4e"};
        QTest::newRow("26 hex digits")
                << "0123456789abcdef0123456789" << QStringList {s + "0123456789abcdef0123456789"};
        QTest::newRow("5 characters") << "ab;c!" << QStringList {s + "\"ab;c!\""};
        QTest::newRow("9 hex digits and a line feed") << "0a1b2c3d4\n"
                                                      << QStringList {s + "\"0a1b2c3d4\n\""};
        QTest::newRow("empty") << "" << QStringList();
    }

    void wepKeyForms()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, sent);
        // The rig has no networks because only the recorded lines matter here.
        WlanRig rig({});
        QVERIFY(rig.started);
        WiFiConfig wifi;
        QCOMPARE(wifi.openCtrlConnection(), 0);
        // The key stored by setpid is what writeWepKey is expected to send, as the rows' expected
        // lines show.
        wifi.setpid(key);
        wifi.writeWepKey(0, 0);
        QCOMPARE(rig.setLines(), sent);
    }

    // A value that the 256-byte command cannot carry whole is refused with
    // a signal, and nothing cut short reaches the supplicant.
    void longValueRefused()
    {
        // EAP flags, so the password is sent in the password field. "SET_NETWORK 0 password " is
        // 23 bytes; with two quotes and 250 characters that makes 275 bytes, which is over 256.
        const QString flags = QStringLiteral("[WPA2-EAP-CCMP][ESS]");
        const QString password = QStringLiteral("p").repeated(250);
        WlanRig rig({net(QStringLiteral("Lab"), password, true, flags)});
        QVERIFY(rig.started);
        WiFiConfig wifi;
        QSignalSpy refused(&wifi, &WiFiConfig::Signals_WiFiRefused);
        QCOMPARE(wifi.openCtrlConnection(), 0);
        wifi.setconnect(entry(QStringLiteral("Lab"), flags), password, false);
        wifi.ConnectToWifi();
        QCOMPARE(refused.count(), 1);
        // No line containing password was recorded, not even the NULL one that tail would send.
        QVERIFY(rig.setLines().filter(QStringLiteral("password")).isEmpty());
        QCOMPARE(GlobalVariable::gs_netstate.load(), 5);
        // The direct call is also over the limit: 18 bytes for "SET_NETWORK 0 psk " plus 252
        // quoted characters gives 270.
        QCOMPARE(wifi.setNetworkParam(0, "psk", password.toUtf8().constData(), true),
                 WiFiConfig::kValueTooLong);
    }

    void removeNetworkSelections_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("sent");
        // Only id:name, where the id before the colon is sent, and all produce a REMOVE_NETWORK
        // line. Every other form sends nothing.
        QTest::newRow("id and name") << "3:Lab" << QStringList {"REMOVE_NETWORK 3"};
        QTest::newRow("all") << "all" << QStringList {"REMOVE_NETWORK all"};
        QTest::newRow("anything else") << "Lab 3" << QStringList();
        QTest::newRow("id without colon") << "3" << QStringList();
    }

    void removeNetworkSelections()
    {
        QFETCH(QString, selection);
        QFETCH(QStringList, sent);
        WlanRig rig({});
        QVERIFY(rig.started);
        WiFiConfig wifi;
        QCOMPARE(wifi.openCtrlConnection(), 0);
        GlobalVariable::gs_wificonnectname = QStringLiteral("Lab");
        wifi.removeNetwork(selection);
        QCOMPARE(SimThread::onModel(rig.model, [&rig] { return rig.model->removeNetworkLines(); }),
                 sent);
        // The connected name is cleared exactly when a removal was sent.
        QCOMPARE(GlobalVariable::gs_wificonnectname.value().isEmpty(), !sent.isEmpty());
    }

    // With the daemon stopped, each request fails with -1 and is logged. The log must show the
    // command with its value replaced by ***. No part of the value may appear, including the part
    // after a line feed inside it.
    void failedRequestLogsNoSecret()
    {
        WlanRig rig({});
        QVERIFY(rig.started);
        WiFiConfig wifi;
        QCOMPARE(wifi.openCtrlConnection(), 0);
        SimThread::onModel(rig.model, [&rig] {
            rig.model->stop(); // the daemon is gone: requests fail
            return true;
        });
        LogCapture log;
        QCOMPARE(wifi.setNetworkParam(0, "psk", "topsecret1", true), -1);
        QCOMPARE(wifi.setNetworkParam(0, "wep_key0", "topsecret2", true), -1);
        // A line feed inside the value must not end the masking.
        QCOMPARE(wifi.setNetworkParam(0, "password", "top\nsecret3", true), -1);
        const QString all = LogCapture::lines().join(QLatin1Char('\n'));
        QVERIFY2(all.contains(QLatin1String("SET_NETWORK 0 psk ***")), qPrintable(all));
        QVERIFY(!all.contains(QLatin1String("topsecret")));
        QVERIFY2(!all.contains(QLatin1String("secret3")), qPrintable(all));
    }

    void connectWithSavedPassword()
    {
        // Lab is expected to join. Ward is given lease 1, and the test expects its DHCP attempt to
        // fail.
        WlanRig rig({net(QStringLiteral("Lab"), QStringLiteral("labpass1")),
                     net(QStringLiteral("Ward"), QStringLiteral("wardpass"), 1)});
        QVERIFY(rig.started);
        // Saved before the link is built, then read back through getWifiPasswd for setconnect.
        saveWifiPasswd(QStringLiteral("Lab"), QStringLiteral("labpass1"));
        LogCapture log;
        WiFiConfig wifi;
        int cloudAsked = 0;
        // Stand-in for the cloud link: its session comes up when asked.
        connect(&wifi, &WiFiConfig::Signals_CloudConnect, &wifi, [&] {
            ++cloudAsked;
            wifi.cloudSessionUp();
        });
        QSignalSpy dhcp(&wifi, &WiFiConfig::Signals_WiFiDHCP);
        QSignalSpy inUse(&wifi, &WiFiConfig::Signals_UpdateState);
        QSignalSpy timeout(&wifi, &WiFiConfig::Signals_WiFiTimeout);
        // The state as each outcome is said: on a crowded machine the 20 s
        // supervision may already have started its next scan when the test looks.
        std::atomic<int> stateInUse {-1}, stateAtTimeout {-1}, dhcpAtTimeout {-1},
                ethDownsAtTimeout {-1};
        // Direct connections run the lambdas in the emitting thread at the moment of emission, so
        // the values they catch are the ones at emission, not at the later checks.
        connect(
                &wifi, &WiFiConfig::Signals_UpdateState, &wifi,
                [&] { stateInUse = GlobalVariable::gs_netstate.load(); }, Qt::DirectConnection);
        connect(
                &wifi, &WiFiConfig::Signals_WiFiTimeout, &wifi,
                [&] {
                    stateAtTimeout = GlobalVariable::gs_netstate.load();
                    // The supervision's next rejoin may run its own DHCP client
                    // before the test looks: count those of the two attempts.
                    const QStringList atTimeout = CommandRunner::journal();
                    dhcpAtTimeout = atTimeout.filter(QStringLiteral("udhcpc -i wlan0")).size();
                    ethDownsAtTimeout
                            = atTimeout.filter(QStringLiteral("ifconfig eth0 down")).size();
                },
                Qt::DirectConnection);
        QCOMPARE(wifi.openCtrlConnection(), 0);

        wifi.setconnect(entry(QStringLiteral("Lab")), getWifiPasswd(QStringLiteral("Lab")), false);
        wifi.ConnectToWifi();
        // gs_nettype reaching 0 marks the end of the Lab join. Each counter after it must then be
        // exactly 1.
        QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_nettype.load(), 0, 30000);
        QCOMPARE(dhcp.count(), 1);
        QCOMPARE(inUse.count(), 1);
        QCOMPARE(cloudAsked, 1);
        QCOMPARE(stateInUse.load(), 5);
        QCOMPARE(GlobalVariable::gs_wificonnectname.value(), QStringLiteral("Lab"));
        // Only Lab is saved, and the join leaves its password unchanged.
        QCOMPARE(getWifiCount(), 1);
        QCOMPARE(getWifiPasswd(QStringLiteral("Lab")), QStringLiteral("labpass1"));
        QStringList journal = CommandRunner::journal();
        const int dhcpAt = indexOf(journal, QStringLiteral("udhcpc -i wlan0"));
        QVERIFY(dhcpAt >= 0);
        // eth0 must go down only after the DHCP client on wlan0 appears in the journal.
        QVERIFY(indexOf(journal, QStringLiteral("ifconfig eth0 down")) > dhcpAt);

        // A DHCP client ending with exit code 1 fails the attempt: nothing saved, Ethernet left.
        const int ethDowns = journal.filter(QStringLiteral("ifconfig eth0 down")).size();
        // ethDowns was counted before Ward, so the timeout check shows that the failed attempt
        // took Ethernet down no further time.
        wifi.setconnect(entry(QStringLiteral("Ward")), QStringLiteral("wardpass"), false);
        wifi.ConnectToWifi();
        QTRY_COMPARE_WITH_TIMEOUT(timeout.count(), 1, 30000);
        // The failed attempt raises no DHCP signal, so the count stays at Lab's 1.
        QCOMPARE(dhcp.count(), 1);
        QCOMPARE(stateAtTimeout.load(), 5);
        QVERIFY(!isWifiPasswdExist(QStringLiteral("Ward")));
        QCOMPARE(ethDownsAtTimeout.load(), ethDowns);
        // Two DHCP runs are in the journal at the timeout: one for Lab and one for Ward.
        QCOMPARE(dhcpAtTimeout.load(), 2);

        // No password reached a log line.
        QVERIFY(!LogCapture::lines().isEmpty());
        for (const QString &line : LogCapture::lines()) {
            QVERIFY2(!line.contains(QLatin1String("labpass1")), qPrintable(line));
            QVERIFY2(!line.contains(QLatin1String("wardpass")), qPrintable(line));
        }
        // Nothing ran on the host and no password reached the journal.
        for (const QString &line : journal) {
            QVERIFY2(line.contains(QLatin1String(" recorded")), qPrintable(line));
            QVERIFY(!line.contains(QLatin1String("labpass1")));
            QVERIFY(!line.contains(QLatin1String("wardpass")));
        }
    }

    // Opening again while the daemon answers keeps the pair, and the events
    // waiting on its monitor with it (a scan's results, say).
    void reopenKeepsWaitingEvents()
    {
        WlanRig rig({net(QStringLiteral("Lab"), QString(), true)});
        QVERIFY(rig.started);
        // Both pairs open the same socket directory. pair sends SCAN and watcher only listens.
        const QByteArray dir("/var/run/wpa_supplicant");
        WpaCtrlPair pair, watcher;
        QCOMPARE(pair.open(dir), 0);
        QCOMPARE(watcher.open(dir), 0);
        char reply[16];
        // len is one less than the buffer, which leaves room for a terminator.
        size_t len = sizeof(reply) - 1;
        QCOMPARE(pair.request("SCAN", reply, &len), 0);
        // Drains the pending event lines of a pair into one string, one line per event.
        const auto events = [](WpaCtrlPair &p) {
            QString out;
            p.receive([&out](char *text) { out += QString::fromLatin1(text) + '\n'; });
            return out;
        };
        // Once the second listener has it, the daemon has sent it to both.
        QString seen;
        // seen builds up across tries, so an event read on an earlier poll still counts.
        QTRY_VERIFY_WITH_TIMEOUT((seen += events(watcher)).contains("CTRL-EVENT-SCAN-RESULTS"),
                                 30000);
        // Reopening while the daemon answers must keep the old connection, so the scan-results
        // event queued on it is still read.
        QCOMPARE(pair.open(dir), 0);
        QVERIFY(events(pair).contains("CTRL-EVENT-SCAN-RESULTS"));
    }

    void associationLostClearsNameAndTellsLis()
    {
        WlanRig rig({net(QStringLiteral("Lab"), QStringLiteral("labpass1"))});
        QVERIFY(rig.started);
        WiFiConfig wifi;
        QSignalSpy dhcp(&wifi, &WiFiConfig::Signals_WiFiDHCP);
        QSignalSpy lost(&wifi, &WiFiConfig::Signals_WiFiDisConnected);
        QCOMPARE(wifi.openCtrlConnection(), 0);
        wifi.setconnect(entry(QStringLiteral("Lab")), QStringLiteral("labpass1"), false);
        wifi.ConnectToWifi();
        QTRY_COMPARE_WITH_TIMEOUT(dhcp.count(), 1, 30000);
        QCOMPARE(GlobalVariable::gs_wificonnectname.value(), QStringLiteral("Lab"));
        // The model's out-of-range event makes the daemon report the loss. The link must then
        // signal it and clear the connected name.
        SimThread::event(rig.model, {{"event", "out-of-range"}, {"ssid", "Lab"}});
        QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 30000);
        QVERIFY(GlobalVariable::gs_wificonnectname.value().isEmpty());
    }

    void automaticRunTriesCandidatesAMinuteApart()
    {
        // Four networks are in range and three are saved. The run tries the saved names in the
        // order they were saved (A, B, C), not in scan order (A, Other, C, B), and skips Other.
        WlanRig rig({net(QStringLiteral("A"), QStringLiteral("passwordA")),
                     net(QStringLiteral("Other"), QStringLiteral("x")),
                     net(QStringLiteral("C"), QStringLiteral("passwordC")),
                     net(QStringLiteral("B"), QStringLiteral("passwordB"))});
        QVERIFY(rig.started);
        saveWifiPasswd(QStringLiteral("A"), QStringLiteral("passwordA"));
        saveWifiPasswd(QStringLiteral("B"), QStringLiteral("passwordB"));
        saveWifiPasswd(QStringLiteral("C"), QStringLiteral("passwordC"));
        WiFiConfig wifi;
        qint64 timedOutAt = -1;
        bool runEnded = false;
        // No cloud handler is connected, so no candidate succeeds. runEnded is read inside the
        // handler, at the moment of the timeout.
        connect(&wifi, &WiFiConfig::Signals_WiFiTimeout, &wifi, [&] {
            timedOutAt = Clock::monotonicMs();
            runEnded = !wifi.autoConnectForTest();
        });
        const ClockTicks ticks;
        wifi.AutoConnectToWiFi();
        QTRY_VERIFY_WITH_TIMEOUT(timedOutAt >= 0, 60000);
        // Each candidate's request is answered before the link goes on: no
        // tick of the link's thread falls between it and its record.
        const auto enables = rig.enables();
        // Only the first three enables are compared; later records are not checked.
        QCOMPARE(ssids(enables).mid(0, 3), QStringList({"A", "B", "C"})); // the saved order
        QVERIFY(isDelay(enables.at(0).first, enables.at(1).first, 60000, ticks));
        QVERIFY(isDelay(enables.at(1).first, enables.at(2).first, 60000, ticks));
        // The last candidate also gets its full 60000 ms before the run times out.
        QVERIFY(isDelay(enables.at(2).first, timedOutAt, 60000, ticks));
        QVERIFY(runEnded);
        // No candidate left gs_nettype at 0.
        QVERIFY(GlobalVariable::gs_nettype != 0);
    }

    void firstCandidateBringingTheCloudUpEndsTheRun()
    {
        WlanRig rig({net(QStringLiteral("A"), QStringLiteral("passwordA")),
                     net(QStringLiteral("B"), QStringLiteral("passwordB")),
                     net(QStringLiteral("C"), QStringLiteral("passwordC"))});
        QVERIFY(rig.started);
        // Saved in the order A, B, C, each with the password of its rig entry.
        for (const char *n : {"A", "B", "C"})
            saveWifiPasswd(QString::fromLatin1(n), QStringLiteral("password") + QLatin1String(n));
        WiFiConfig wifi;
        // The cloud session comes up only over B.
        connect(&wifi, &WiFiConfig::Signals_CloudConnect, &wifi, [&] {
            if (GlobalVariable::gs_wificonnectname.value() == QLatin1String("B"))
                wifi.cloudSessionUp();
        });
        QSignalSpy timeout(&wifi, &WiFiConfig::Signals_WiFiTimeout);
        wifi.AutoConnectToWiFi();
        QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_nettype.load(), 0, 60000);
        const qint64 t0 = rig.enables().at(0).first;
        // More than 200000 ms is past the three 60000 ms waits of A, B and C. B's success
        // therefore ends the run, C is never enabled and no timeout arrives. QTRY allows at most
        // 60000 real ms, so instrument time must run faster than real time here.
        QTRY_VERIFY_WITH_TIMEOUT(Clock::monotonicMs() - t0 > 200000, 60000);
        QCOMPARE(ssids(rig.enables()), QStringList({"A", "B"}));
        QCOMPARE(GlobalVariable::gs_wificonnectname.value(), QStringLiteral("B"));
        QCOMPARE(timeout.count(), 0);
    }

    void operatorScanPublishesOneEntryPerName()
    {
        // Two BSS of A are present: a weak [ESS] at level 20 and a strong [WEP] at level 50 on
        // 5180. B gives a second name.
        QJsonObject weak = net(QStringLiteral("A"), QString(), true, QStringLiteral("[ESS]"));
        weak.insert("level", 20);
        QJsonObject strong = net(QStringLiteral("A"), QString(), true, QStringLiteral("[WEP]"));
        strong.insert("level", 50);
        strong.insert("frequency", 5180);
        WlanRig rig({weak, net(QStringLiteral("B"), QStringLiteral("passwordB")), strong});
        QVERIFY(rig.started);
        WiFiConfig wifi;
        QSignalSpy lists(
                &wifi, QOverload<QVector<WifiMessage>>::of(&WiFiConfig::Signals_WiFi_scanResults));
        wifi.Scan();
        // gs_netstate reads 0 while the scan runs and 5 once the list has been published.
        QCOMPARE(GlobalVariable::gs_netstate.load(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, 30000);
        const auto list = lists.at(0).at(0).value<QVector<WifiMessage>>();
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).ssid, QStringLiteral("A"));
        // As in twoBssOfOneSsidMerge, A keeps the first BSS's flags and frequency but takes the
        // level 50→"90".
        QCOMPARE(list.at(0).level, QStringLiteral("90"));
        QCOMPARE(list.at(0).frequency, QStringLiteral("2437"));
        QCOMPARE(list.at(0).flags, QStringLiteral("[ESS]"));
        QCOMPARE(GlobalVariable::gs_netstate.load(), 5);
    }

    // Names with escapes are listed as the network calls itself and joined by
    // those bytes.
    void escapedNamesAreListedAndJoinedWhole()
    {
        const QString cafe = QStringLiteral("Caf\u00e9");
        const QString quoted = QStringLiteral("Lab \"2\" \\ x");
        WlanRig rig(
                {net(cafe, QStringLiteral("cafepass1")), net(quoted, QStringLiteral("quotedpw1"))});
        QVERIFY(rig.started);
        WiFiConfig wifi;
        connect(&wifi, &WiFiConfig::Signals_CloudConnect, &wifi, [&] { wifi.cloudSessionUp(); });
        QSignalSpy lists(
                &wifi, QOverload<QVector<WifiMessage>>::of(&WiFiConfig::Signals_WiFi_scanResults));
        wifi.Scan();
        QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, 30000);
        const auto list = lists.at(0).at(0).value<QVector<WifiMessage>>();
        QStringList names;
        for (const WifiMessage &m : list)
            names << m.ssid;
        // Sorted, so the order of the scan list does not matter.
        names.sort();
        QCOMPARE(names, (QStringList {cafe, quoted}));

        for (const WifiMessage &m : list) {
            // Clears the previous join's globals, so the gs_nettype wait below is not met at once.
            resetNetworkState();
            QCOMPARE(wifi.openCtrlConnection(), 0);
            wifi.setconnect(
                    m, m.ssid == cafe ? QStringLiteral("cafepass1") : QStringLiteral("quotedpw1"),
                    false);
            wifi.ConnectToWifi();
            QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_nettype.load(), 0, 30000);
            QCOMPARE(GlobalVariable::gs_wificonnectname.value(), m.ssid);
        }
    }

    // Access points send their names unmarked in UTF-8, GBK or Latin-1; each
    // is shown as its owner wrote it. Most Latin-1 names are valid GBK too.
    void namesReadAsWritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Latin-1 at the end") << QByteArray("Caf\xe9") << QStringLiteral("Caf\u00e9");
        QTest::newRow("Latin-1 before a letter")
                << QByteArray("Cr\xe8me Lab") << QStringLiteral("Cr\u00e8me Lab");
        QTest::newRow("Latin-1 capital")
                << QByteArray("H\xd4TEL-5G") << QStringLiteral("H\u00d4TEL-5G");
        QTest::newRow("Latin-1 pair in a word")
                << QByteArray("Informa\xe7\xe3o") << QStringLiteral("Informa\u00e7\u00e3o");
        QTest::newRow("Latin-1 two words")
                << QByteArray("Caf\xe9 M\xfcller") << QStringLiteral("Caf\u00e9 M\u00fcller");
        // The literal is split because C is a hex digit and would otherwise be read as part of the
        // \xb0 escape. The same applies to the other split rows.
        QTest::newRow("Latin-1 sign") << QByteArray("Bar \xb0"
                                                    "C")
                                      << QStringLiteral("Bar \u00b0C");
        QTest::newRow("GBK") << QByteArray("\xca\xb5\xd1\xe9") << QStringLiteral("实验");
        QTest::newRow("GBK three")
                << QByteArray("\xca\xb5\xd1\xe9\xca\xd2") << QStringLiteral("实验室");
        QTest::newRow("GBK after ASCII") << QByteArray("TP-LINK_\xb0\xec\xb9\xab\xca\xd2")
                                         << QStringLiteral("TP-LINK_办公室");
        QTest::newRow("GBK beside letters")
                << QByteArray("Lab\xbc\xec\xd1\xe9Wifi") << QStringLiteral("Lab检验Wifi");
        // A pair of high bytes beside a letter reads both ways: a common
        // character wins over two unlikely accented letters, and back.
        QTest::newRow("GBK after a word") << QByteArray("Lab\xca\xd2") << QStringLiteral("Lab室");
        QTest::newRow("GBK after a name")
                << QByteArray("Zhang\xd5\xc5") << QStringLiteral("Zhang张");
        QTest::newRow("GBK before a word")
                << QByteArray("\xc0\xcfWang") << QStringLiteral("老Wang");
        QTest::newRow("Latin-1 pair in capitals")
                << QByteArray("INFORMA\xc7\xc3O") << QStringLiteral("INFORMA\u00c7\u00c3O");
        QTest::newRow("Latin-1 doubled letter") << QByteArray("cr\xe9\xe9"
                                                              "e")
                                                << QStringLiteral("cr\u00e9\u00e9e");
        // "ß" has no capital in Latin-1: capitals write it as it is.
        QTest::newRow("Latin-1 umlaut before sharp s in capitals")
                << QByteArray("GR\xd6\xdf"
                              "E")
                << QStringLiteral("GR\u00d6\u00dfE");
        QTest::newRow("Latin-1 sharp s in capitals") << QByteArray("STRA\xdf"
                                                                   "E")
                                                     << QStringLiteral("STRA\u00dfE");
        QTest::newRow("GBK after a word, second byte a sharp s")
                << QByteArray("Lab\xc4\xdf") << QStringLiteral("Lab倪");
        QTest::newRow("Latin-1 umlaut before sharp s") << QByteArray("Gr\xf6\xdf"
                                                                     "e")
                                                       << QStringLiteral("Gr\u00f6\u00dfe");
        // These bytes are expected as UTF-8, not as Latin-1 or GBK characters.
        QTest::newRow("UTF-8") << QByteArray("\xe5\xae\x9e\xe9\xaa\x8c") << QStringLiteral("实验");
        QTest::newRow("UTF-8 Latin") << QByteArray("Cr\xc3\xa8me") << QStringLiteral("Cr\u00e8me");
        QTest::newRow("ASCII") << QByteArray("Lab") << QStringLiteral("Lab");
    }
    void namesReadAsWritten()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        // ssidText is static and takes raw bytes, so each row tests the decoding alone, without a
        // daemon.
        QCOMPARE(WiFiConfig::ssidText(bytes), shown);
    }

    // A name in a code other than UTF-8 is shown decoded as best it can be
    // and joined by the bytes the scan gave, never by their re-encoding.
    void namesJoinedByTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Latin-1") << QByteArray("Caf\xe9") << QStringLiteral("Caf\u00e9");
        QTest::newRow("Latin-1 inside a word")
                << QByteArray("Cr\xe8me") << QStringLiteral("Cr\u00e8me");
        QTest::newRow("GBK") << QByteArray("\xca\xb5\xd1\xe9") << QStringLiteral("实验");
        QTest::newRow("UTF-8") << QByteArray("\xe5\xae\x9e\xe9\xaa\x8c") << QStringLiteral("实验");
    }
    void namesJoinedByTheirBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        // net requires an ssid. The ssid is then removed, and the raw bytes are given to the
        // daemon as hex in ssidHex.
        QJsonObject lab = net(QString(), QStringLiteral("labpass12"));
        lab.remove(QStringLiteral("ssid"));
        lab.insert(QStringLiteral("ssidHex"), QString::fromLatin1(bytes.toHex()));
        WlanRig rig({lab});
        QVERIFY(rig.started);
        WiFiConfig wifi;
        connect(&wifi, &WiFiConfig::Signals_CloudConnect, &wifi, [&] { wifi.cloudSessionUp(); });
        QSignalSpy lists(
                &wifi, QOverload<QVector<WifiMessage>>::of(&WiFiConfig::Signals_WiFi_scanResults));
        wifi.Scan();
        QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, 30000);
        const auto list = lists.at(0).at(0).value<QVector<WifiMessage>>();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0).ssid, shown);

        QCOMPARE(wifi.openCtrlConnection(), 0);
        wifi.setconnect(list.at(0), QStringLiteral("labpass12"), false);
        wifi.ConnectToWifi();
        QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_nettype.load(), 0, 30000);
        // The join must send exactly the scanned bytes as hex. Re-encoding the shown text would
        // send other bytes for the Latin-1 and GBK rows.
        QVERIFY(rig.setLines().contains(QStringLiteral("SET_NETWORK 0 ssid ")
                                        + QString::fromLatin1(bytes.toHex())));
        QCOMPARE(GlobalVariable::gs_wificonnectname.value(), shown);
    }

    void automaticRunWhileCellularIsActiveOnlyScans()
    {
        WlanRig rig({net(QStringLiteral("A"), QStringLiteral("passwordA"))});
        QVERIFY(rig.started);
        saveWifiPasswd(QStringLiteral("A"), QStringLiteral("passwordA"));
        // The state this test's name calls cellular active. The run must scan once, publish the
        // list and enable nothing, without asking for cellular.
        GlobalVariable::gs_nettype = 1;
        WiFiConfig wifi;
        QSignalSpy lists(
                &wifi, QOverload<QVector<WifiMessage>>::of(&WiFiConfig::Signals_WiFi_scanResults));
        QSignalSpy cellular(&wifi, &WiFiConfig::Signals_ConnectTo3G);
        wifi.AutoConnectToWiFi();
        QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, 30000);
        const qint64 t0 = Clock::monotonicMs();
        // The condition needs 60000 instrument ms within at most 30000 real ms, so the instrument
        // clock must run faster than real time here.
        QTRY_VERIFY_WITH_TIMEOUT(Clock::monotonicMs() - t0 > 60000, 30000);
        QVERIFY(rig.enables().isEmpty());
        QCOMPARE(GlobalVariable::gs_netstate.load(), 0); // the supervision starts no further run
        QCOMPARE(rig.scans(), 1);
        // autoConnectForTest stays true here, unlike after a run that ends with a timeout.
        QVERIFY(wifi.autoConnectForTest());
        QCOMPARE(cellular.count(), 0);
    }

    // Results later than the scan's wait in instrument time, well within its
    // real-time floor, answer the scan: it is not asked again.
    void lateScanWithinTheReplyFloorAnswers()
    {
        const ScopedTimeScale fast(0.001); // the wait's 10 s are 10 real milliseconds
        // scanMs of 20000 puts the results past the wait's 10 s, but still within the real-time
        // floor, so the one SCAN is answered and not repeated.
        WlanRig rig({net(QStringLiteral("A"), QStringLiteral("passwordA"))}, {{"scanMs", 20000}});
        QVERIFY(rig.started);
        WiFiConfig wifi;
        QSignalSpy lists(
                &wifi, QOverload<QVector<WifiMessage>>::of(&WiFiConfig::Signals_WiFi_scanResults));
        wifi.Scan();
        QTRY_COMPARE_WITH_TIMEOUT(lists.count(), 1, 30000);
        QCOMPARE(lists.at(0).at(0).value<QVector<WifiMessage>>().size(), 1);
        QCOMPARE(rig.scans(), 1);
    }

    void unansweredScansGiveUp()
    {
        const NoReplyFloor ownTime; // four waits of their own length
        // The daemon never answers a scan. Four waits of 10 s each put the give-up about 40000 ms
        // after t0.
        WlanRig rig({net(QStringLiteral("A"), QStringLiteral("passwordA"))},
                    {{"scanAnswers", false}});
        QVERIFY(rig.started);
        GlobalVariable::sOutputMsgType = 1; // the aging mode reports the give-up
        WiFiConfig wifi;
        qint64 gaveUpAt = -1;
        connect(&wifi, &WiFiConfig::Signals_WiFiTimeout, &wifi,
                [&] { gaveUpAt = Clock::monotonicMs(); });
        const ClockTicks ticks;
        const qint64 t0 = Clock::monotonicMs();
        wifi.AutoConnectToWiFi();
        QTRY_VERIFY_WITH_TIMEOUT(gaveUpAt >= 0, 60000);
        QVERIFY(isDelay(t0, gaveUpAt, 40000, ticks, 4));
        QCOMPARE(rig.scans(), 4);
        QCOMPARE(GlobalVariable::gs_netstate.load(), 5);
        QVERIFY(!wifi.autoConnectForTest()); // nothing saved: the supervision starts no run
        // Until the count is reset every further scan gives up at once.
        wifi.Scan();
        QCOMPARE(rig.scans(), 4);
        QCOMPARE(GlobalVariable::gs_netstate.load(), 5);
        wifi.setScanCount(0);
        wifi.Scan();
        QCOMPARE(rig.scans(), 5);
    }

    void noNetworkInRangeEndsAfterFourMisses()
    {
        WlanRig rig({});
        QVERIFY(rig.started);
        GlobalVariable::sOutputMsgType = 1;
        saveWifiPasswd(QStringLiteral("A"), QStringLiteral("passwordA"));
        WiFiConfig wifi;
        int scansAtEnd = -1;
        bool runEnded = false;
        // scansAtEnd is read in the handler, so scans that start after the timeout are not
        // counted.
        connect(&wifi, &WiFiConfig::Signals_WiFiTimeout, &wifi, [&] {
            scansAtEnd = rig.scans();
            runEnded = !wifi.autoConnectForTest();
        });
        wifi.AutoConnectToWiFi();
        QTRY_VERIFY_WITH_TIMEOUT(scansAtEnd >= 0, 60000);
        QCOMPARE(scansAtEnd, 4);
        QVERIFY(runEnded);
        QVERIFY(rig.enables().isEmpty());
    }

    // The k7sim program has the model: the daemon's socket and its control line.
    void k7simKeepsTheLinesItReceived()
    {
        TempRoot root;
        resetNetworkState();
        // Runs the whole simulator program through SimFixture instead of the in-thread model. Its
        // wlan set-network command returns the recorded lines as a JSON array.
        SimFixture sim(root,
                       {{"wlan",
                         QJsonObject {{"networks",
                                       QJsonArray {net(QStringLiteral("Lab"),
                                                       QStringLiteral("labpass1"))}}}}});
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        WiFiConfig wifi;
        QSignalSpy dhcp(&wifi, &WiFiConfig::Signals_WiFiDHCP);
        QCOMPARE(wifi.openCtrlConnection(), 0);
        wifi.setconnect(entry(QStringLiteral("Lab")), QStringLiteral("labpass1"), false);
        wifi.ConnectToWifi();
        QTRY_COMPARE_WITH_TIMEOUT(dhcp.count(), 1, 30000);
        const QJsonArray lines
                = QJsonDocument::fromJson(sim.command(QStringLiteral("wlan set-network")).toUtf8())
                          .array();
        QVERIFY(lines.contains(QStringLiteral("SET_NETWORK 0 ssid 4c6162")));
        // An 8-character passphrase is sent quoted.
        QVERIFY(lines.contains(QStringLiteral("SET_NETWORK 0 psk \"labpass1\"")));
    }

    // Calls from the screens' thread run in the WLAN thread, in the order they were made.
    void callsFromAnotherThreadAreQueuedInOrder()
    {
        WlanRig rig({net(QStringLiteral("Lab"), QStringLiteral("labpass1"))});
        QVERIFY(rig.started);
        QThread thread;
        auto *wifi = new WiFiConfig;
        wifi->moveToThread(&thread);
        thread.start();
        // These calls are made from the test thread while the object lives in the worker thread.
        wifi->setScanCount(0);
        wifi->setconnect(entry(QStringLiteral("Lab")), QStringLiteral("labpass1"), false);
        wifi->paramsFromScanResults(entry(QStringLiteral("Lab")));
        // 6 is the value expected for the default WPA2 flags.
        QCOMPARE(wifi->paramsFromScanResults(entry(QStringLiteral("Lab"))), 6);
        wifi->Scan();
        wifi->ConnectToWifi();
        QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_wificonnectname.value(), QStringLiteral("Lab"),
                                  30000);
        WifiMessage target;
        wifi->getConnectWifiInfo(target);
        QCOMPARE(target.ssid, QStringLiteral("Lab"));
        // A QObject must be deleted in its own thread. The blocking invoke waits for the delete,
        // so quit does not race it.
        QMetaObject::invokeMethod(
                wifi, [wifi] { delete wifi; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
};

// tst_WiFiConfig is declared in this .cpp with Q_OBJECT, so its moc output is included at the end.
VK7_TEST(tst_WiFiConfig)
#include "tst_wificonfig.moc"
