#include "bootfixture.h"
#include "launcherrig.h"
#include "testmain.h"

#include "common.h"
#include "platform/commandrunner.h"

#include <QtTest>

#include <signal.h>

// Power-up as on the instrument: Tollwick starts the real application on
// k7sim, which comes up and writes its pid file; the previous copy goes.
class tst_LauncherRoad : public QObject
{
    Q_OBJECT

private slots:
    void tollwickStartsTheRealProgram()
    {
        BootFixture boot;
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        const QString program = boot.root.appDir() + QStringLiteral("/VantorialK7");
        QVERIFY(QFile::copy(qEnvironmentVariable("VK7_PROGRAM"), program));
        writeStandIn(boot.root, QStringLiteral("VantorialK7_old"), StandIn::ExitsAtOnce);

        // The application's log echo comes out where Tollwick's does.
        const QString out = boot.root.root() + QStringLiteral("/boot.out");
        QProcess tollwick;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VK7_ROOT"), boot.root.root());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VK7_SERVER"),
                   QStringLiteral("127.0.0.1:")
                           + QString::fromLatin1(
                                   boot.root.readFile(QStringLiteral("/run/calibration.port"))
                                           .trimmed()));
        tollwick.setProcessEnvironment(env);
        tollwick.setStandardOutputFile(out);
        tollwick.setStandardErrorFile(out, QIODevice::Append);
        tollwick.start(QStringLiteral(VK7_TOLLWICK), QStringList());
        // Tollwick waits for the program to come up (its main window here).
        QVERIFY(tollwick.waitForFinished(300000));
        QCOMPARE(tollwick.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tollwick.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(boot.root.appDir() + QStringLiteral("/VantorialK7_old")));

        // The program wrote its pid once it came up; Tollwick ended only then.
        qint64 pid = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
                (pid = boot.root.readFile(QStringLiteral("/var/run/VantorialK7.pid"))
                               .trimmed()
                               .toLongLong())
                        > 0,
                60000);
        QVERIFY(CommandRunner::isProcessRunning(pid));
        auto log = [&out] {
            QFile f(out);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QTRY_VERIFY2_WITH_TIMEOUT(log().contains("main window shown"),
                                  log().right(3000).constData(), 300000);
        ::kill(pid_t(pid), SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(!CommandRunner::isProcessRunning(pid), 60000);
    }

    // The real program on a fast boot keeps the previous copy until it came
    // up: a start that dies before its main window (held here at its log-in)
    // leaves it for the launcher. Started alone it removes the copy once its
    // main window shows; under the launcher's watch it leaves that to the launcher.
    void previousProgramStaysUntilTheProgramCameUp_data()
    {
        QTest::addColumn<bool>("logIn"); // accounts on: the start waits at its log-in
        QTest::addColumn<bool>("watched");
        QTest::addColumn<bool>("oldLeft");
        QTest::newRow("dies before its main window") << true << false << true;
        QTest::newRow("alone, main window shown") << false << false << false;
        QTest::newRow("watched, main window shown") << false << true << true;
    }
    void previousProgramStaysUntilTheProgramCameUp()
    {
        QFETCH(bool, logIn);
        QFETCH(bool, watched);
        QFETCH(bool, oldLeft);
        BootFixture boot;
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        boot.root.writeFile(QStringLiteral("fastboot.user"), kMarkerContent);
        // The copy in place fails at once; the previous one is good.
        writeStandIn(boot.root, QStringLiteral("VantorialK7"), StandIn::CrashesAtOnce);
        writeStandIn(boot.root, QStringLiteral("VantorialK7_old"), StandIn::Good);
        const QString old = boot.root.appDir() + QStringLiteral("/VantorialK7_old");
        if (logIn)
            QVERIFY(boot.accountsOn());
        QStringList env;
        if (watched)
            env << QLatin1String(kLauncherWatchVariable) + QStringLiteral("=1");
        QProcess *app = boot.start(env);
        const QString until = logIn ? QStringLiteral("log-in screen shown")
                                    : QStringLiteral("main window shown");
        QVERIFY2(boot.waitForLine(app, until), qPrintable(boot.output(app).right(3000)));
        if (logIn) {
            QVERIFY(present(old));
            ::kill(pid_t(app->processId()), SIGSEGV);
            QVERIFY(app->waitForFinished(60000));
            QProcessEnvironment instrumentTime;
            instrumentTime.insert(QStringLiteral("VK7_TIME_SCALE"), QStringLiteral("1"));
            const TollwickRun run = runTollwick(boot.root, instrumentTime);
            QVERIFY2(run.outcome == TollwickRun::Exited, run.log.constData());
            QCOMPARE(standInsRan(boot.root), QStringLiteral("current old"));
        } else {
            // Ended through its own exit path: the start-up ran whole.
            app->terminate();
            QVERIFY(app->waitForFinished(60000));
        }
        QCOMPARE(present(old), oldLeft);
    }
};

VK7_TEST(tst_LauncherRoad)
#include "tst_launcherroad.moc"
