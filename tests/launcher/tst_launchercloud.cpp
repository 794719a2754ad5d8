/*
 * Exercises the launcher's cloud link, QMqttInstance, against a real MQTT broker on loopback. It
 * checks how the client id is formed from Setting.ini, and what each downward command answers or
 * does to files, the command journal and the clock. It also checks how log-in tokens change, how a
 * refused log-in is reported, and what machine information a reconnect sends. Each test writes its
 * files into a TempRoot and opens a BrokerScope, whose environment variables aim the link at the
 * broker. It then connects, waits for the log-in word and reads the upward records with decode.
 */
#include "cloudrecord.h"
#include "mosquittobroker.h"
#include "simfixture.h"
#include "temproot.h"
#include "testmain.h"

#include "launcher/cloudlink.h"
#include "launcher/devicelinks.h"
#include "launcher/launcherglobals.h"

#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"

#include <QDataStream>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>

#include <ctime>

using Files = QMap<QString, QByteArray>;
// Registers the file map with the meta-type system so QTest data columns can hold it.
Q_DECLARE_METATYPE(Files)

namespace {

// An upward record as the cloud reads it: word, client id, then fields.
struct Upward
{
    // The record's first field, the command word, such as CMD_PING.
    QString word;
    QString clientId;
    QStringList texts; // the QString fields that follow, as many as asked
    QByteArray bytes; // a QByteArray field after the texts, when asked
};

// Reads the fixed head, then exactly as many text fields as asked and an optional byte field; each
// caller asks only for what it compares.
Upward decode(const QByteArray &payload, int texts = 0, bool withBytes = false)
{
    QDataStream in(payload);
    // Pins the stream version so reading does not follow the running Qt's default format.
    in.setVersion(12);
    Upward u;
    in >> u.word >> u.clientId;
    for (int i = 0; i < texts; ++i) {
        QString t;
        in >> t;
        u.texts << t;
    }
    if (withBytes)
        in >> u.bytes;
    return u;
}

// Settings for the broker tests; the id's last six characters, A04512, become the client id's
// tail, as the clientIds rows show for another id.
const QByteArray kLinkSettings("[device]\ndeviceID=K7A000000000A04512\n");

// A predicate for waitForServerMessage that matches records by their command word alone.
std::function<bool(const QByteArray &)> isWord(const QString &word)
{
    return [word](const QByteArray &m) { return decode(m).word == word; };
}

// Writes a Setting.ini holding only the device section with the given id.
void writeDeviceId(const TempRoot &root, const QString &id)
{
    QVERIFY(root.writeFile(QStringLiteral("Setting.ini"),
                           "[device]\ndeviceID=" + id.toUtf8() + "\n"));
}

struct BrokerScope
{
    // Started in the constructor; the environment variables are set even when start fails, so
    // every test checks started.
    MosquittoBroker broker;
    bool started = false;
    BrokerScope()
    {
        started = broker.start();
        // Points VK7_MQTT_PORT at whatever port the broker actually obtained.
        qputenv("VK7_MQTT_PORT", QByteArray::number(broker.port()));
        // The update server's host is the broker's; nothing leaves loopback.
        qputenv("VK7_SERVER", "127.0.0.1:9");
    }
    ~BrokerScope()
    {
        // Unset on destruction so a later test does not inherit this broker's port.
        qunsetenv("VK7_MQTT_PORT");
        qunsetenv("VK7_SERVER");
    }
};

} // namespace

class tst_LauncherCloud : public QObject
{
    Q_OBJECT

private slots:
    void clientIds_data()
    {
        QTest::addColumn<QString>("deviceId"); // "-": no Setting.ini
        QTest::addColumn<QString>("expected"); // "unset": the unset form
        QTest::newRow("unset") << "unset"
                               << "unset";
        QTest::newRow("no file") << "-"
                                 << "unset";
        // An 18-character id keeps its last six characters; an id shorter than six is used whole.
        QTest::newRow("18 characters") << "K7A000000000123456"
                                       << "123456";
        QTest::newRow("shorter than 6") << "A12"
                                        << "A12";
    }

    void clientIds()
    {
        QFETCH(QString, deviceId);
        QFETCH(QString, expected);
        TempRoot root;
        QVERIFY(root.isValid());
        if (deviceId != QLatin1String("-"))
            writeDeviceId(root, deviceId);
        // The instrument's wall clock, which a root carries on.
        const qint64 before = (Clock::currentDateTime().toMSecsSinceEpoch() - 28800000) / 1000;
        Launcher::QMqttInstance link;
        const QString prefix = QStringLiteral("orbexa_mqtt_VantorialK7_");
        QVERIFY(link.clientId().startsWith(prefix));
        const QString rest = link.clientId().mid(prefix.size());
        if (expected != QLatin1String("unset")) {
            QCOMPARE(rest, expected);
        } else {
            QVERIFY2(rest.startsWith(QLatin1String("unset_")), qPrintable(rest));
            // After "unset_" comes a count of seconds; it must lie between 5 s before and 60 s
            // after the clock reading, taken before the link was made and shifted back by 28800000
            // ms, i.e. 8 hours.
            const qint64 seconds = rest.mid(6).toLongLong();
            QVERIFY(seconds >= before - 5 && seconds <= before + 60);
        }
        // Beyond the id, the link is set up with a 300 s keepalive and a will whose message is
        // CMD_DISCONNECT followed by the client id.
        QCOMPARE(link.client()->keepalive(), 300);
        QCOMPARE(link.client()->username(), QStringLiteral("orbexa"));
        QVERIFY(link.client()->will());
        QCOMPARE(link.client()->will()->message(),
                 QStringLiteral("CMD_DISCONNECT") + link.clientId());
    }

    void init()
    {
        // Records whether TZ existed at all, not only its value, so cleanup can tell an unset zone
        // from an empty one.
        m_hadTz = qEnvironmentVariableIsSet("TZ");
        m_tz = qgetenv("TZ");
    }
    // A failed row leaves the zone as it found it.
    void cleanup()
    {
        if (m_hadTz)
            qputenv("TZ", m_tz);
        else
            qunsetenv("TZ");
        // tzset makes the C library reread TZ after the change.
        tzset();
    }

    // The answers and the silences on a real broker, and what the file
    // commands may reach: each allowed place beside a refused neighbour.
    // Each row sends its commands, then a ping; the messages before the
    // ping's answer are the row's answers. A file expected as a null array
    // must not be there; otherwise it must hold those bytes.
    void commandsOnTheBroker_data()
    {
        QTest::addColumn<Files>("before");
        QTest::addColumn<QByteArrayList>("commands");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<Files>("after");
        QTest::addColumn<Files>("lacking");
        QTest::addColumn<QStringList>("journalHas");
        QTest::addColumn<QStringList>("journalLacks");
        // The three file words: put writes a file sent down, del removes one, fetch sends one back
        // up.
        const QString put = QStringLiteral("CMD_FILE_UPLOAD_TO_CLIENT");
        const QString del = QStringLiteral("CMD_FILE_DELETE");
        const QString fetch = QStringLiteral("CMD_FILE_DOWNLOAD_TO_SERVER");
        const QString gone; // a null text: no such file
        // Builds a Files map from literal name and content pairs.
        const auto files = [](std::initializer_list<std::pair<const char *, QByteArray>> list) {
            Files f;
            for (const auto &e : list)
                f.insert(QString::fromLatin1(e.first), e.second);
            return f;
        };
        // A put row expects no answer; afterwards the file must hold expected, or be absent when
        // expected is a null array.
        const auto putRow = [&](const char *tag, const char *name, const QByteArray &body,
                                const QByteArray &expected, const Files &before = Files()) {
            QTest::newRow(tag) << before
                               << QByteArrayList {downward(put, QString::fromLatin1(name), body)}
                               << QStringList() << files({{name, expected}}) << Files()
                               << QStringList() << QStringList();
        };
        // A delete row first writes the file with held; deleted true expects it gone, false
        // expects held still there.
        const auto deleteRow = [&](const char *tag, const char *name, bool deleted,
                                   const QByteArray &held = "kept") {
            QTest::newRow(tag) << files({{name, held}})
                               << QByteArrayList {downward(del, QString::fromLatin1(name))}
                               << QStringList() << files({{name, deleted ? QByteArray() : held}})
                               << Files() << QStringList() << QStringList();
        };

        // Neither word gets an answer, and the factory-restore word must not run reboot.
        QTest::newRow("restore to factory and unknown words: silence")
                << Files()
                << QByteArrayList {downward(QStringLiteral("CMD_RESTOREFAC"),
                                           QStringLiteral("orbexa_mqtt_VantorialK7_A04512"),
                                           QStringLiteral("secret")),
                                   downward(QStringLiteral("CMD_NOSUCHWORD"))}
                << QStringList() << Files() << Files() << QStringList()
                << QStringList {QStringLiteral("reboot")};
        // A relative name inside the root is answered with the fetch word; the absolute path
        // outside it gets no answer.
        QTest::newRow("a file inside comes")
                << files({{"notes.txt", "inside"}})
                << QByteArrayList {downward(fetch, QStringLiteral("notes.txt"))}
                << QStringList {fetch} << Files() << Files() << QStringList() << QStringList();
        QTest::newRow("a file outside does not")
                << files({{"/etc/secret.txt", "outside"}})
                << QByteArrayList {downward(fetch, QStringLiteral("/etc/secret.txt"))}
                << QStringList() << Files() << Files() << QStringList() << QStringList();

        // Run data may be replaced: "old" becomes "new".
        putRow("put: run data", "TmpData/run.dat", "new", "new",
               files({{"TmpData/run.dat", "old"}}));
        // The null expected array means this put must not create the file; the rows up to the
        // update-package ones show the same for other names.
        putRow("put: notes beside the data folders", "notes.txt", "new", QByteArray());
        putRow("put: outside the installation", "/etc/put.txt", "new", QByteArray());
        putRow("put: offices", "office.json", "[\"Ward A\"]", "[\"Ward A\"]");
        // An empty body leaves the existing file at "old".
        putRow("put: empty optical data", "CfgSetting.ini", "", "old",
               files({{"CfgSetting.ini", "old"}}));
        putRow("put: Qt's configuration", "qt.conf", "[Paths]\nPlugins=/nonexistent\n",
               QByteArray());
        putRow("put: factory data", "config.bin", "{\"machineid\": \"K7EVIL0042\"}", QByteArray());
        putRow("put: 747 firmware where none is", "Vantorial_747.hex", ":00000001FF\n",
               QByteArray());
        putRow("put: update package", "VantorialK7_arm.7z", "7z", QByteArray());
        putRow("put: restore mark", "factoryrestore.mark", "7z", QByteArray());
        putRow("put: service marker", "fastboot.user", "7z", QByteArray());
        // Run data and day logs may be deleted; every other name below, inside the root or outside
        // it, must survive.
        deleteRow("delete: run data", "TmpData/run.dat", true);
        deleteRow("delete: day log", "Log/2026-12-01_log.html", true);
        deleteRow("delete: notes beside them", "notes.txt", false);
        deleteRow("delete: outside the installation", "/etc/secret.txt", false);
        deleteRow("delete: settings", "Setting.ini", false, kLinkSettings);
        deleteRow("delete: optical data", "CfgSetting.ini", false);
        deleteRow("delete: kept identity", "machineid.json", false);
        // A settings put is merged: the sound key arrives, but the launcher's startwindow key must
        // not.
        QTest::newRow("put: settings keep the launcher's keys")
                << Files()
                << QByteArrayList {downward(put, QStringLiteral("Setting.ini"),
                                           QByteArray("[launcher]\nstartwindow=1\n"
                                                      "[sound]\nvolume=0\n"))}
                << QStringList() << files({{"Setting.ini", "volume=0"}})
                << files({{"Setting.ini", "startwindow"}}) << QStringList() << QStringList();
        // The calibration file may be deleted, and the journal must then show a recorded reboot.
        QTest::newRow("delete: the touch calibration reboots")
                << files({{"/etc/pointercal", "1 2 3"}})
                << QByteArrayList {downward(del, QStringLiteral("/etc/pointercal"))} << QStringList()
                << files({{"/etc/pointercal", QByteArray()}}) << Files()
                << QStringList {QStringLiteral("recorded reboot")} << QStringList();
        // 0 ms would read as a lost clock at the next start; a real time is 8
        // hours on in the device's zone.
        QTest::newRow("clock: a lost clock's time refused")
                << Files()
                << QByteArrayList {downward(QStringLiteral("CMD_TIMECALIBRATION"), qint64(0))}
                << QStringList() << Files() << Files() << QStringList()
                << QStringList {QStringLiteral("date -s")};
        // Midnight UTC of the chosen day; with TZ forced to UTC the expected date command reads
        // 08:00:00 of that day, eight hours on, followed by hwclock -w.
        const qint64 at = QDateTime(QDate(2031, 5, 6), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        QTest::newRow("clock: set 8 hours on")
                << Files() << QByteArrayList {downward(QStringLiteral("CMD_TIMECALIBRATION"), at)}
                << QStringList() << Files() << Files()
                << QStringList {QStringLiteral("date -s \"2031-05-06 08:00:00\""),
                                QStringLiteral("hwclock -w")}
                << QStringList();
    }
    void commandsOnTheBroker()
    {
        QFETCH(Files, before);
        QFETCH(QByteArrayList, commands);
        QFETCH(QStringList, answers);
        QFETCH(Files, after);
        QFETCH(Files, lacking);
        QFETCH(QStringList, journalHas);
        QFETCH(QStringList, journalLacks);
        // UTC makes the clock rows' expected text independent of the host's zone; cleanup restores
        // TZ.
        qputenv("TZ", "UTC");
        tzset();
        TempRoot root;
        QVERIFY(root.isValid());
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), kLinkSettings));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY(root.writeFile(it.key(), it.value()));
        // The settings singleton must reread so it sees this root's Setting.ini and the id ending
        // in A04512.
        DeviceSettingIni::Instance()->reloadIni(); // this root's settings
        BrokerScope scope;
        QVERIFY(scope.started);
        MosquittoBroker &broker = scope.broker;
        Launcher::QMqttInstance link;
        const QString id = link.clientId();
        QCOMPARE(id, QStringLiteral("orbexa_mqtt_VantorialK7_A04512"));
        // The log-in word is awaited first; isLoggedIn turns true only once the broker has
        // accepted it.
        link.Slots_MQTT_Connect();
        QVERIFY(broker.waitForServerMessage(isWord(QStringLiteral("CMD_LOGINPSD"))));
        QTRY_VERIFY(link.isLoggedIn());
        // Discards the log-in traffic so only messages caused by the row's commands are collected.
        broker.takeServerMessages();
        // Journal entries before this point come from connecting and are kept out of the row's
        // checks.
        const int journalFrom = CommandRunner::journal().size();

        for (const QByteArray &c : qAsConst(commands))
            QVERIFY(broker.publish(id, c));
        QByteArray pong;
        QList<QByteArray> earlier;
        // The ping goes last; earlier collects every upward message sent before its answer.
        QVERIFY(broker.publish(id, downward(QStringLiteral("CMD_PING"))));
        QVERIFY(broker.waitForServerMessage(
                [&pong](const QByteArray &m) {
                    pong = m;
                    return decode(m).word == QLatin1String("CMD_PING");
                },
                &earlier));
        // The answer carries the link's own client id.
        QCOMPARE(decode(pong).clientId, id);
        QStringList words;
        for (const QByteArray &m : qAsConst(earlier))
            words << decode(m).word;
        QCOMPARE(words, answers);

        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            // A null expected array means the file must be absent; otherwise the file must contain
            // the bytes, not equal them.
            if (it.value().isNull())
                QVERIFY2(!QFileInfo::exists(root.path(it.key())), qPrintable(it.key()));
            else
                QVERIFY2(root.readFile(it.key()).contains(it.value()), qPrintable(it.key()));
        }
        // Each lacking entry names text the file must not contain.
        for (auto it = lacking.cbegin(); it != lacking.cend(); ++it)
            QVERIFY2(!root.readFile(it.key()).contains(it.value()), qPrintable(it.key()));
        // Only entries added since the log-in count, joined into one text for substring checks.
        const QString journal = CommandRunner::journal().mid(journalFrom).join('\n');
        for (const QString &text : qAsConst(journalHas))
            QVERIFY2(journal.contains(text), qPrintable(journal));
        for (const QString &text : qAsConst(journalLacks))
            QVERIFY2(!journal.contains(text), qPrintable(journal));
    }

    // Nothing acts before the broker accepted the log-in, and the token is
    // new for each connect.
    void tokensAndRefusedLogIn()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        writeDeviceId(root, QStringLiteral("K7A000000000B04512"));
        BrokerScope scope;
        QVERIFY(scope.started);
        MosquittoBroker &broker = scope.broker;
        Launcher::QMqttInstance link;
        QList<QByteArray> before;
        link.Slots_MQTT_Connect();
        QVERIFY(broker.waitForServerMessage(isWord(QStringLiteral("CMD_LOGINPSD")), &before));
        QTRY_VERIFY(link.isLoggedIn());
        // gs_loginpsd holds the token sent with the last log-in.
        const QString first = Launcher::GlobalVariable::gs_loginpsd;
        link.Slots_MQTT_Connect(); // connected: dropped first, then connected again
        QByteArray token;
        QVERIFY(broker.waitForServerMessage(
                [&token](const QByteArray &m) {
                    token = m;
                    return decode(m).word == QLatin1String("CMD_LOGINPSD");
                },
                &before));
        // The token is the first text field after the client id.
        const QString second = decode(token, 1).texts.value(0);
        QCOMPARE(second, Launcher::GlobalVariable::gs_loginpsd);
        QVERIFY(second != first);
        // The token must be one to eight upper-case hex digits with no leading zero.
        QVERIFY2(QRegularExpression(QStringLiteral("^[1-9A-F][0-9A-F]{0,7}$"))
                         .match(second)
                         .hasMatch(),
                 qPrintable(second));

        // A wrong password: refused, reported as a failed connect, no commands.
        QVERIFY(broker.setInstrumentPassword(QStringLiteral("changed")));
        QSignalSpy failed(&link, &Launcher::QMqttInstance::Signals_MQTT_connectFailed);
        QSignalSpy up(&link, &Launcher::QMqttInstance::Signals_MQTT_Connected);
        link.Slots_MQTT_Connect();
        // A refused log-in can take a while to surface, so up to 20 s is allowed; no Connected
        // signal may appear and isLoggedIn stays false.
        QTRY_VERIFY_WITH_TIMEOUT(failed.count() >= 1, 20000);
        QCOMPARE(up.count(), 0);
        QVERIFY(!link.isLoggedIn());
    }

    // Runs alone in its process (a ctest entry of its own): the first connect
    // makes the board object, whose version query answers only later.
    void boardVersionOnReconnect()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        writeDeviceId(root, QStringLiteral("K7A000000000C04512"));
        // The simulated board reports firmware 105, which the version query later shows as "0105".
        SimFixture sim(root, QJsonObject {{"board", QJsonObject {{"firmware", 105}}}});
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        BrokerScope scope;
        QVERIFY(scope.started);
        MosquittoBroker &broker = scope.broker;
        Launcher::QMqttInstance link;
        QByteArray info;
        const auto isInfo = [&info](const QByteArray &m) {
            info = m;
            return decode(m).word == QLatin1String("CMD_MACHINEINFO");
        };
        link.Slots_MQTT_Connect();
        QVERIFY(broker.waitForServerMessage(isInfo));
        // Three texts: the first is "11.1", the second is the board version, still empty on the
        // first connect, and the third is left unpinned.
        Upward first = decode(info, 3);
        QCOMPARE(first.clientId, link.clientId());
        QCOMPARE(first.texts, QStringList({"11.1", "", first.texts.value(2)}));
        QTRY_VERIFY(link.isLoggedIn());
        // Waits for the late answer to the version query before reconnecting.
        QTRY_COMPARE(Launcher::TempCtl::Instance()->Get747Version(), QStringLiteral("0105"));
        // A full disconnect comes first, so the next connect sends a fresh CMD_MACHINEINFO.
        link.Slots_MQTT_Disconnect();
        QTRY_VERIFY(!link.isConnected());
        link.Slots_MQTT_Connect();
        QVERIFY(broker.waitForServerMessage(isInfo));
        // The second record now carries the board version learnt after the first connect.
        QCOMPARE(decode(info, 3).texts.value(1), QStringLiteral("0105"));
    }

private:
    // Together with m_tz, holds the TZ state captured in init for cleanup to restore.
    bool m_hadTz = false;
    QByteArray m_tz;
};

// The moc include below is needed because this Q_OBJECT class is declared in a .cpp file.
VK7_TEST(tst_LauncherCloud)
#include "tst_launchercloud.moc"
