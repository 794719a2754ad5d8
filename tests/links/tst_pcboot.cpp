/*
 * Starts the whole program under BootFixture and its simulator, then waits for the "main window
 * shown" log line. It then has the simulated PC send MSG_CONNECT and checks that the first reply
 * starts with MSG_CONNECT and ends with END. It also checks that the line runs at 115200 baud.
 */
#include "bootfixture.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonDocument>

// The program as it starts: the PC link is up once the main window shows.
class tst_PcBoot : public QObject
{
    Q_OBJECT

private slots:
    void startedProgramAnswersThePc()
    {
        BootFixture boot;
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        QProcess *app = boot.start();
        QVERIFY2(boot.waitForLine(app, QStringLiteral("main window shown")),
                 qPrintable(boot.output(app).right(3000)));
        QCOMPARE(boot.sim->command(QStringLiteral("pc send MSG_CONNECT")), QStringLiteral("ok"));
        const auto replies = [&boot] {
            return QJsonDocument::fromJson(boot.sim->command(QStringLiteral("pc replies")).toUtf8())
                    .array();
        };
        // Replies are polled through the simulator's command channel, because the program answers
        // some time after the send.
        QTRY_VERIFY_WITH_TIMEOUT(!replies().isEmpty(), 60000);
        QVERIFY(replies().at(0).toString().startsWith(QStringLiteral("MSG_CONNECT")));
        QVERIFY(replies().at(0).toString().endsWith(QStringLiteral("END")));
        const QJsonObject line
                = QJsonDocument::fromJson(boot.sim->command(QStringLiteral("pc line")).toUtf8())
                          .object();
        QCOMPARE(line.value(QStringLiteral("baud")).toInt(), 115200);
        // The program is terminated and awaited so that it does not outlive the test.
        app->terminate();
        QVERIFY(app->waitForFinished(20000));
    }
};

VK7_TEST(tst_PcBoot)
#include "tst_pcboot.moc"
