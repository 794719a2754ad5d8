#include "bootfixture.h"
#include "launcherrig.h"
#include "testmain.h"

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
};

VK7_TEST(tst_LauncherRoad)
#include "tst_launcherroad.moc"
