#include "bootfixture.h"
#include "launcherrig.h"
#include "mosquittobroker.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "windowtap.h"

#include "Update/updatepackages.h"
#include "common.h"
#include "launcher/launcherglobals.h"
#include "launcher/launcherwidgets.h"
#include "launcher/recoverymenu.h"
#include "launcher/restore.h"
#include "launcher/updatesoft.h"
#include "launcher/wifiscreen.h"
#include "platform/commandrunner.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

// While it lives, this process's standard error goes to a file: a program
// the launcher starts detached inherits it, so its log echo lands there.
class ErrorsToFile
{
public:
    explicit ErrorsToFile(const QString &path)
    {
        fflush(stderr);
        m_saved = ::dup(2);
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~ErrorsToFile()
    {
        fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
    }

private:
    int m_saved = -1;
};

// Ends the program the launcher left running, whatever the test's outcome.
struct EndRestored
{
    const TempRoot &root;
    ~EndRestored()
    {
        const qint64 pid
                = root.readFile(QStringLiteral("/var/run/VantorialK7.pid")).trimmed().toLongLong();
        if (pid <= 0 || !CommandRunner::isProcessRunning(pid))
            return;
        ::kill(pid_t(pid), SIGTERM);
        const auto gone = [pid] { return !CommandRunner::isProcessRunning(pid); };
        if (!QTest::qWaitFor(gone, 30000)) {
            ::kill(pid_t(pid), SIGKILL);
            if (!QTest::qWaitFor(gone, 10000))
                qWarning("the restored program did not end");
        }
    }
};

// The variables that point the launcher's links at their servers, as the
// environment has them (unset ones left out).
const char *const kServerVariables[] = {"VK7_SERVER", "VK7_MQTT_PORT"};

QMap<QByteArray, QByteArray> serverVariables()
{
    QMap<QByteArray, QByteArray> values;
    for (const char *name : kServerVariables) {
        if (qEnvironmentVariableIsSet(name))
            values.insert(name, qgetenv(name));
    }
    return values;
}

void setServerVariables(const QMap<QByteArray, QByteArray> &values)
{
    for (const char *name : kServerVariables) {
        if (values.contains(name))
            qputenv(name, values.value(name));
        else
            qunsetenv(name);
    }
}

} // namespace

// Power-up as on the instrument: Tollwick starts the real application on
// k7sim, which comes up and writes its pid file; the previous copy goes.
class tst_LauncherRoad : public QObject
{
    Q_OBJECT

    QMap<QByteArray, QByteArray> m_servers;

private slots:
    void init() { m_servers = serverVariables(); }
    // A function leaves the servers' variables as it found them, whatever
    // its outcome; the next one starts with them so in any case.
    void cleanup()
    {
        const QMap<QByteArray, QByteArray> left = serverVariables();
        setServerVariables(m_servers);
        QString said;
        QDebug(&said) << "left" << left << "found" << m_servers;
        QVERIFY2(left == m_servers, qPrintable(said));
    }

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

    // The recovery menu's download restore over the WLAN, tapped as the
    // operator taps it, to the restored program's main window: its self-check
    // has the board to itself, though the launcher's cloud link asked the
    // board for its version. Several times, for a reader beside it takes
    // only some of the board's answers.
    void downloadRestoreToTheMainWindow()
    {
        QJsonObject scenario = withLabWlan(passingScenario());
        scenario.insert(QStringLiteral("calibration"),
                        QJsonObject {{"updates", QJsonObject {{"dir", "var/lib/k7sim/updates"}}}});
        BootFixture boot(scenario);
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        MosquittoBroker broker;
        QVERIFY(broker.start());

        // The update server's folder: the program built, and its digest listed.
        const QString served = boot.root.path(QStringLiteral("/var/lib/k7sim/updates"));
        QTemporaryDir pack;
        QVERIFY(QFile::copy(qEnvironmentVariable("VK7_PROGRAM"),
                            pack.filePath(QStringLiteral("VantorialK7"))));
        QProcess sevenZip;
        sevenZip.setWorkingDirectory(pack.path());
        sevenZip.start(
                QStringLiteral("7za"),
                {"a", "-mx=1", served + QStringLiteral("/VantorialK7_arm.7z"), "VantorialK7"});
        QVERIFY(sevenZip.waitForFinished(300000) && sevenZip.exitCode() == 0);
        const QString digest
                = UpdatePackages::fileDigest(pack.filePath(QStringLiteral("VantorialK7")));
        QVERIFY(boot.root.writeFile(QStringLiteral("/var/lib/k7sim/updates/version.xml"),
                                    updateList(digest, digest)));
        QVERIFY(boot.root.writeFile(QStringLiteral("VantorialK7"), "damaged"));
        // The launcher in this process runs on the program's clock, as run.sh has them.
        const TimeScaleFloor launcherScale(QByteArray(kBootTimeScale).toDouble());
        const QMap<QByteArray, QByteArray> before = serverVariables();
        const auto restore = qScopeGuard([&before] {
            setServerVariables(before);
            Launcher::GlobalVariable::gs_netstate = 0;
        });
        qputenv("VK7_SERVER",
                "127.0.0.1:"
                        + boot.root.readFile(QStringLiteral("/run/calibration.port")).trimmed());
        qputenv("VK7_MQTT_PORT", QByteArray::number(broker.port()));
        Launcher::applyLanguage(1);

        const QString echo = boot.root.root() + QStringLiteral("/restored.out");
        auto echoed = [&echo] {
            QFile f(echo);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        for (int round = 1; round <= 3; ++round) {
            // Each round joins the WLAN anew, the password typed.
            Launcher::GlobalVariable::gs_netstate = 0;
            QFile::remove(boot.root.appDir() + QStringLiteral("/wifipasswd.ini"));
            EndRestored end {boot.root};
            // The menu of a launcher that found no copy to start.
            Launcher::MainWindow menu;
            menu.show();
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            // The update server is a process of its own: while its archive
            // comes, the launcher's clock runs in real time.
            std::optional<PeerTimeScale> download;
            whenModal<Launcher::WiFiConfigureDialog>([&download](Launcher::WiFiConfigureDialog
                                                                         *screen) {
                Launcher::TVXWiFiButton *lab = nullptr;
                QTRY_VERIFY_WITH_TIMEOUT((lab = [screen]() -> Launcher::TVXWiFiButton * {
                                             for (Launcher::TVXWiFiButton *b :
                                                  screen->listButtons())
                                                 if (b->ssidText() == QStringLiteral("K7Lab"))
                                                     return b;
                                             return nullptr;
                                         }()),
                                         30000);
                whenModal<Launcher::WiFiPasswordDialog>([](Launcher::WiFiPasswordDialog *prompt) {
                    QTest::keyClicks(prompt->password_lienedit, QStringLiteral("k7labnet"));
                    windowTap(prompt->pushButton_connect);
                });
                windowTap(lab);
                QTRY_VERIFY_WITH_TIMEOUT(screen->pushButton_recovery->isVisible(), 60000);
                download.emplace();
                windowTap(screen->pushButton_recovery);
                // The ring goes when the download has ended, before the restore.
                if (Launcher::DownloadProgressDialog *ring = screen->restore()->overlay())
                    QObject::connect(ring, &QObject::destroyed, [&download] { download.reset(); });
            });
            // No box belongs on this road: the first one shown is its failure.
            QString failure;
            whenModal<Launcher::myMessageBox>([&failure](Launcher::myMessageBox *box) {
                failure = box->textLabel->text();
                windowTap(box->button1);
                QTimer::singleShot(0, [] { QCoreApplication::exit(-1); });
            });
            QTimer::singleShot(0, &menu, [&menu] { windowTap(menu.pushButton_wifi_recovery); });
            QTimer guard;
            guard.setSingleShot(true);
            QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
            guard.start(600000);
            int code = -1;
            {
                const ErrorsToFile restoredEcho(echo);
                code = QApplication::exec();
            }
            cancelModalWaits();
            download.reset();
            QVERIFY2(failure.isEmpty(),
                     qPrintable(QStringLiteral("round %1: the launcher said \"%2\"\n")
                                        .arg(round)
                                        .arg(failure)
                                + echoed().right(3000)));
            QCOMPARE(code, Launcher::kRestoredExitCode);
            QTRY_VERIFY2_WITH_TIMEOUT(
                    echoed().count(QStringLiteral("main window shown")) == round
                            || echoed().contains(QStringLiteral("self-check fault box")),
                    qPrintable(echoed().right(3000)), 300000);
            QVERIFY2(!echoed().contains(QStringLiteral("self-check fault box")),
                     qPrintable(QStringLiteral("round %1: ").arg(round) + echoed().right(3000)));
        }
    }
};

VK7_TEST(tst_LauncherRoad)
#include "tst_launcherroad.moc"
