#include "cloudrecord.h"
#include "mosquittobroker.h"
#include "temproot.h"
#include "testmain.h"

#include "Client/cloudcommands.h"
#include "Client/cloudenvelope.h"
#include "Client/qmqtt_client.h"
#include "Client/qmqttinstance.h"
#include "data/globalvariable.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "startupsequence.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>

#include <csignal>
#include <cstdio>

// The program's end while the cloud link works through a flood of commands
// that each take time at the board: what it has not begun is dropped, and
// finish() returns instead of waiting behind the backlog.
namespace {

const QString kClientId = QStringLiteral("orbexa_mqtt_VantorialK7_004512");
// Each takes the board link's 50 ms pause; a ping after each shows it ran.
constexpr int kFlood = 200;

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// The child: the program's cloud link on the broker at the given port, then
// the event loop and the program's end as main() runs them.
int cloudFlood(const QStringList &args)
{
    QString error;
    if (args.isEmpty() || !Platform::initRoot(&error) || !QDir::setCurrent(Platform::appDir()))
        return 3;
    quitOnSignal(QCoreApplication::instance());
    DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("K7SIM004512"));
    GlobalVariable::gs_downloadserver = QStringLiteral("127.0.0.1:") + args.first();
    GlobalVariable::gs_nettype = 0;
    QMqttInstance::startInOwnThread();
    QMqttInstance *link = QMqttInstance::Instance();
    if (!QTest::qWaitFor([link] { return link->clientId() == kClientId; }, 10000))
        return 4;
    link->Slots_MQTT_Connect();
    if (!QTest::qWaitFor([link] { return link->isSessionUp(); }, 20000))
        return 5;
    say("up");
    const int loop = QCoreApplication::exec();
    const int code = StartupSequence().finish(terminationRequested() ? 0 : loop);
    std::printf("finished %d\n", code);
    std::fflush(stdout);
    return 0;
}

const int kChildRegistered = TestRegistry::addChild("cloudFlood", cloudFlood);

QString wordOf(const QByteArray &payload)
{
    return CloudRecordReader(payload).word();
}

} // namespace

class tst_StopBacklog : public QObject
{
    Q_OBJECT

private slots:
    // The end waits 2 s at the most for the link; a machine too busy to let it
    // run in that time ends with the session cut. Such a round still shows the
    // backlog dropped, but not the clean end: a few more rounds are run for it.
    void stopDropsTheCloudBacklog()
    {
        const int kRounds = 4;
        for (int round = 1; round <= kRounds; ++round) {
            bool busy = false;
            floodAndStop(&busy);
            if (QTest::currentTestFailed() || !busy)
                return;
            qInfo("round %d: the link was still busy when the end's wait was over", round);
        }
        QFAIL("the link was still busy at the end in every round: the clean end of the session "
              "was never seen");
    }

private:
    void floodAndStop(bool *busy)
    {
        TempRoot root;
        MosquittoBroker broker;
        QVERIFY(broker.start());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VK7_TIME_SCALE"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("cloudFlood"),
                     QString::number(broker.port())});
        QByteArray said;
        QVERIFY2(QTest::qWaitFor(
                         [&] {
                             said += child.readAllStandardOutput();
                             return said.contains("up\n") || child.state() == QProcess::NotRunning;
                         },
                         60000),
                 "the child's link did not come up");
        QVERIFY2(said.contains("up\n"), qPrintable(QString::number(child.exitCode())));

        // The whole backlog goes out at once, from a client of the test's own.
        QMQTT::Client server(QStringLiteral("127.0.0.1"), broker.port());
        server.setClientId(QStringLiteral("flooding-server"));
        server.setUsername(QLatin1String(MosquittoBroker::kUser));
        server.setPassword(QLatin1String(MosquittoBroker::kPassword));
        QSignalSpy accepted(&server, &QMQTT::Client::connacked);
        server.Connect();
        QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 1, 20000);
        broker.takeServerMessages();
        for (int i = 0; i < kFlood; ++i) {
            for (const QByteArray &payload :
                 {downward(CMD_ADJUSTTEMP_SET, QStringLiteral("0.5")), downward(CMD_PING)}) {
                QMQTT::Message m(0, kClientId, payload);
                server.publish(m);
            }
        }
        QList<QByteArray> before;
        QVERIFY(broker.waitForServerMessage(
                [](const QByteArray &m) { return wordOf(m) == CMD_PING; }, &before, 20000));

        // The link is at work on the backlog: the program is told to end.
        ::kill(pid_t(child.processId()), SIGTERM);
        // A safety net only: the stop waits 2 s at the most for the link.
        QVERIFY(child.waitForFinished(60000));
        said += child.readAllStandardOutput();
        const QByteArray logged = child.readAllStandardError();
        QVERIFY2(said.contains("finished 0\n"), said.constData());
        QCOMPARE(child.exitCode(), 0);
        // What reached the broker before the child ended, and nothing after.
        QTest::qWait(500);
        const QList<QByteArray> all = before + broker.takeServerMessages();
        int ran = 1; // the one waited for
        bool willSent = false;
        for (const QByteArray &m : all) {
            ran += wordOf(m) == CMD_PING;
            willSent = willSent || m.startsWith(CMD_DISCONNECT.toUtf8());
        }
        qInfo() << ran << "of" << kFlood << "commands ran before the end";
        QVERIFY2(ran < kFlood / 2,
                 qPrintable(QStringLiteral("%1 of %2 commands ran").arg(ran).arg(kFlood)));
        // The session was ended, not cut: the broker has no last will to send.
        *busy = logged.contains("cloud link still busy at the end");
        if (*busy)
            return;
        QVERIFY2(!willSent, logged.right(3000).constData());
    }
};

VK7_TEST(tst_StopBacklog)
#include "tst_stopbacklog.moc"
