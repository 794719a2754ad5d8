#include "mosquittobroker.h"
#include "simfixture.h"
#include "temproot.h"
#include "testmain.h"

#include "launcher/cloudlink.h"
#include "launcher/devicelinks.h"
#include "launcher/launcherglobals.h"

#include "platform/clock.h"
#include "platform/commandrunner.h"

#include <QDataStream>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>

#include <ctime>

namespace {

// An upward record as the cloud reads it: word, client id, then fields.
struct Upward
{
    QString word;
    QString clientId;
    QStringList texts; // the QString fields that follow, as many as asked
    QByteArray bytes; // a QByteArray field after the texts, when asked
};

Upward decode(const QByteArray &payload, int texts = 0, bool withBytes = false)
{
    QDataStream in(payload);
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

// A command to the device: the word, then its fields.
template<typename... Fields>
QByteArray command(const QString &word, const Fields &...fields)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(12);
    out << word;
    ((out << fields), ...);
    return bytes;
}

std::function<bool(const QByteArray &)> isWord(const QString &word)
{
    return [word](const QByteArray &m) { return decode(m).word == word; };
}

void writeDeviceId(const TempRoot &root, const QString &id)
{
    QVERIFY(root.writeFile(QStringLiteral("Setting.ini"),
                           "[device]\ndeviceID=" + id.toUtf8() + "\n"));
}

struct BrokerScope
{
    MosquittoBroker broker;
    bool started = false;
    BrokerScope()
    {
        started = broker.start();
        qputenv("VK7_MQTT_PORT", QByteArray::number(broker.port()));
        // The update server's host is the broker's; nothing leaves loopback.
        qputenv("VK7_SERVER", "127.0.0.1:9");
    }
    ~BrokerScope()
    {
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
            const qint64 seconds = rest.mid(6).toLongLong();
            QVERIFY(seconds >= before - 5 && seconds <= before + 60);
        }
        QCOMPARE(link.client()->keepalive(), 300);
        QCOMPARE(link.client()->username(), QStringLiteral("orbexa"));
        QVERIFY(link.client()->will());
        QCOMPARE(link.client()->will()->message(),
                 QStringLiteral("CMD_DISCONNECT") + link.clientId());
    }

    // The announcements, the answers and the silences, on a real broker.
    void commandsOnTheBroker()
    {
        qputenv("TZ", "UTC");
        tzset();
        TempRoot root;
        QVERIFY(root.isValid());
        writeDeviceId(root, QStringLiteral("K7A000000000A04512"));
        BrokerScope scope;
        QVERIFY(scope.started);
        MosquittoBroker &broker = scope.broker;
        Launcher::QMqttInstance link;
        const QString id = link.clientId();
        QCOMPARE(id, QStringLiteral("orbexa_mqtt_VantorialK7_A04512"));
        QSignalSpy up(&link, &Launcher::QMqttInstance::Signals_MQTT_Connected);
        link.Slots_MQTT_Connect();
        QVERIFY(broker.waitForServerMessage(isWord(QStringLiteral("CMD_LOGINPSD"))));
        QTRY_COMPARE(up.count(), 1);
        QVERIFY(link.isLoggedIn());

        broker.takeServerMessages();
        auto ask
                = [&](const QByteArray &request, const QString &answer, QList<QByteArray> *before) {
                      return broker.publish(id, request)
                              && broker.waitForServerMessage(isWord(answer), before);
                  };

        // Ping answers with the id; a restore to factory and unknown words
        // give nothing: the next ping's answer is the first message.
        QList<QByteArray> before;
        QVERIFY(ask(command(QStringLiteral("CMD_PING")), QStringLiteral("CMD_PING"), &before));
        QVERIFY(before.isEmpty());
        QVERIFY(broker.publish(
                id, command(QStringLiteral("CMD_RESTOREFAC"), id, QStringLiteral("secret"))));
        QVERIFY(broker.publish(id, command(QStringLiteral("CMD_NOSUCHWORD"))));
        QVERIFY(ask(command(QStringLiteral("CMD_PING")), QStringLiteral("CMD_PING"), &before));
        QVERIFY2(before.isEmpty(), qPrintable(decode(before.value(0)).word));
        QVERIFY(!CommandRunner::journal().join('\n').contains(QLatin1String("reboot")));

        // A file inside the installation directory comes; one outside does not.
        QVERIFY(root.writeFile(QStringLiteral("notes.txt"), "inside"));
        QVERIFY(root.writeFile(QStringLiteral("/etc/secret.txt"), "outside"));
        QVERIFY(broker.publish(id,
                               command(QStringLiteral("CMD_FILE_DOWNLOAD_TO_SERVER"),
                                       QStringLiteral("/etc/secret.txt"))));
        QVERIFY(ask(
                command(QStringLiteral("CMD_FILE_DOWNLOAD_TO_SERVER"), QStringLiteral("notes.txt")),
                QStringLiteral("CMD_FILE_DOWNLOAD_TO_SERVER"), &before));
        QVERIFY(before.isEmpty());

        // Writes and deletes stay inside too.
        QVERIFY(broker.publish(id,
                               command(QStringLiteral("CMD_FILE_UPLOAD_TO_CLIENT"),
                                       QStringLiteral("put.txt"), QByteArray("new"))));
        QVERIFY(broker.publish(id,
                               command(QStringLiteral("CMD_FILE_UPLOAD_TO_CLIENT"),
                                       QStringLiteral("/etc/put.txt"), QByteArray("new"))));
        QVERIFY(broker.publish(
                id, command(QStringLiteral("CMD_FILE_DELETE"), QStringLiteral("notes.txt"))));
        QVERIFY(broker.publish(
                id, command(QStringLiteral("CMD_FILE_DELETE"), QStringLiteral("/etc/secret.txt"))));
        QVERIFY(ask(command(QStringLiteral("CMD_PING")), QStringLiteral("CMD_PING"), &before));
        QCOMPARE(root.readFile(QStringLiteral("put.txt")), QByteArray("new"));
        QVERIFY(!QFileInfo::exists(root.path(QStringLiteral("/etc/put.txt"))));
        QVERIFY(!QFileInfo::exists(root.appDir() + QStringLiteral("/notes.txt")));
        QCOMPARE(root.readFile(QStringLiteral("/etc/secret.txt")), QByteArray("outside"));

        // Nothing the next start acts on is written, and a received Setting.ini
        // keeps the launcher's own keys.
        for (const char *name : {"VantorialK7_arm.7z", "factoryrestore.mark", "fastboot.user"})
            QVERIFY(broker.publish(id,
                                   command(QStringLiteral("CMD_FILE_UPLOAD_TO_CLIENT"),
                                           QString::fromLatin1(name), QByteArray("7z"))));
        QVERIFY(broker.publish(
                id,
                command(QStringLiteral("CMD_FILE_UPLOAD_TO_CLIENT"), QStringLiteral("Setting.ini"),
                        QByteArray("[launcher]\nstartwindow=1\n[sound]\nvolume=3\n"))));
        QVERIFY(ask(command(QStringLiteral("CMD_PING")), QStringLiteral("CMD_PING"), &before));
        for (const char *name : {"VantorialK7_arm.7z", "factoryrestore.mark", "fastboot.user"})
            QVERIFY2(!QFileInfo::exists(root.appDir() + QLatin1Char('/') + QLatin1String(name)),
                     name);
        {
            const QSettings setting(root.appDir() + QStringLiteral("/Setting.ini"),
                                    QSettings::IniFormat);
            QCOMPARE(setting.value(QStringLiteral("sound/volume")).toInt(), 3);
            QVERIFY(!setting.contains(QStringLiteral("launcher/startwindow")));
        }

        // The touch calibration may go, and the device reboots for a new one.
        QVERIFY(root.writeFile(QStringLiteral("/etc/pointercal"), "1 2 3"));
        QVERIFY(broker.publish(
                id, command(QStringLiteral("CMD_FILE_DELETE"), QStringLiteral("/etc/pointercal"))));
        // The clock: 0 ms would read as a lost clock at the next start and is
        // refused; a real time is 8 hours on in the device's zone.
        QVERIFY(broker.publish(id, command(QStringLiteral("CMD_TIMECALIBRATION"), qint64(0))));
        const qint64 at = QDateTime(QDate(2031, 5, 6), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
        QVERIFY(broker.publish(id, command(QStringLiteral("CMD_TIMECALIBRATION"), at)));
        QVERIFY(ask(command(QStringLiteral("CMD_PING")), QStringLiteral("CMD_PING"), &before));
        QVERIFY(!QFileInfo::exists(root.path(QStringLiteral("/etc/pointercal"))));
        const QStringList journal = CommandRunner::journal();
        QVERIFY(journal.join('\n').contains(QLatin1String("recorded reboot")));
        QVERIFY2(!journal.join('\n').contains(QLatin1String("date -s \"1970")),
                 qPrintable(journal.join('\n')));
        QVERIFY2(journal.join('\n').contains(QLatin1String("date -s \"2031-05-06 08:00:00\"")),
                 qPrintable(journal.join('\n')));
        QVERIFY(journal.last().endsWith(QLatin1String("hwclock -w")));
        qunsetenv("TZ");
        tzset();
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
        const QString first = Launcher::GlobalVariable::gs_loginpsd;
        link.Slots_MQTT_Connect(); // connected: dropped first, then connected again
        QByteArray token;
        QVERIFY(broker.waitForServerMessage(
                [&token](const QByteArray &m) {
                    token = m;
                    return decode(m).word == QLatin1String("CMD_LOGINPSD");
                },
                &before));
        const QString second = decode(token, 1).texts.value(0);
        QCOMPARE(second, Launcher::GlobalVariable::gs_loginpsd);
        QVERIFY(second != first);
        QVERIFY2(QRegularExpression(QStringLiteral("^[1-9A-F][0-9A-F]{0,7}$"))
                         .match(second)
                         .hasMatch(),
                 qPrintable(second));

        // A wrong password: refused, reported as a failed connect, no commands.
        QVERIFY(broker.setInstrumentPassword(QStringLiteral("changed")));
        QSignalSpy failed(&link, &Launcher::QMqttInstance::Signals_MQTT_connectFailed);
        QSignalSpy up(&link, &Launcher::QMqttInstance::Signals_MQTT_Connected);
        link.Slots_MQTT_Connect();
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
        Upward first = decode(info, 3);
        QCOMPARE(first.clientId, link.clientId());
        QCOMPARE(first.texts, QStringList({"11.1", "", first.texts.value(2)}));
        QTRY_VERIFY(link.isLoggedIn());
        QTRY_COMPARE(Launcher::TempCtl::Instance()->Get747Version(), QStringLiteral("0105"));
        link.Slots_MQTT_Disconnect();
        QTRY_VERIFY(!link.isConnected());
        link.Slots_MQTT_Connect();
        QVERIFY(broker.waitForServerMessage(isInfo));
        QCOMPARE(decode(info, 3).texts.value(1), QStringLiteral("0105"));
    }
};

VK7_TEST(tst_LauncherCloud)
#include "tst_launchercloud.moc"
