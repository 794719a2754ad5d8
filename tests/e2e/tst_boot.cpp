#include "bootfixture.h"
#include "device/tsreadrawthread.h"
#include "removallog.h"
#include "testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <cmath>

namespace {
const QString kShown = QStringLiteral("main window shown");
const QList<int> kFullPhases {2, 3, 1, 4, 5, 6, 8};
const QList<int> kShortPhases {2, 3, 1, 4, 8};

QJsonObject withFpga(QJsonObject scenario, const char *key, const QJsonValue &value)
{
    QJsonObject fpga = scenario.value(QStringLiteral("fpga")).toObject();
    fpga.insert(QLatin1String(key), value);
    scenario.insert(QStringLiteral("fpga"), fpga);
    return scenario;
}

int beeps(SimFixture &sim)
{
    const QJsonObject state = QJsonDocument::fromJson(sim.command("fpga state").toUtf8()).object();
    return state.value(QStringLiteral("beeps")).toInt(-1);
}
} // namespace

// The real program on k7sim, from power-on to the main window.
class tst_Boot : public QObject
{
    Q_OBJECT

private:
    // Puts a finger down at raw and lifts it once the program has held it for
    // holdMs of instrument time, timed from its own reading of the press: a
    // reader the machine holds back then still sees the whole hold.
    void hold(BootFixture &boot, QProcess *app, const char *raw, int holdMs)
    {
        const QString down = QStringLiteral("touch down");
        const int before = boot.output(app).count(down);
        QCOMPARE(boot.sim->command(QStringLiteral("touch press %1").arg(QLatin1String(raw))),
                 QStringLiteral("ok"));
        QElapsedTimer waited;
        waited.start();
        while (boot.output(app).count(down) == before && app->state() == QProcess::Running
               && !waited.hasExpired(90000))
            app->waitForReadyRead(100);
        QVERIFY2(boot.output(app).count(down) > before, qPrintable(boot.output(app).right(3000)));
        // The program's clock runs at the boot scale; a real margin over it.
        const double scale = QByteArray(kBootTimeScale).toDouble();
        QTest::qWait(int(std::ceil(holdMs * scale)) + 50);
        QCOMPARE(boot.sim->command(QStringLiteral("touch release")), QStringLiteral("ok"));
    }

    // Presses the five targets of the calibration screen where the panel
    // reads them ideally: the program writes the calibration and reboots.
    void pressFiveTargets(BootFixture &boot, QProcess *app)
    {
        QVERIFY2(boot.waitForLine(app, QStringLiteral("touch calibration screen opened")),
                 qPrintable(boot.output(app).right(3000)));
        const char *const raw[5] = {"50 50", "50 750", "550 750", "550 50", "300 400"};
        for (int i = 0; i < 5; ++i) {
            hold(boot, app, raw[i], TsReadRawThread::kLongPressMs);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(boot.waitForLine(app, QStringLiteral("target %1 accepted").arg(i)),
                     qPrintable(boot.output(app).right(3000)));
        }
        QVERIFY(app->waitForFinished(60000));
        QCOMPARE(app->exitCode(), 0);
        QVERIFY(boot.journal().join(QLatin1Char('\n')).contains(QStringLiteral(" reboot")));
        const QStringList touchLines
                = boot.output(app).split(QLatin1Char('\n')).filter(QStringLiteral("touch"));
        QVERIFY2(boot.root.readFile(QStringLiteral("/etc/pointercal"))
                         == QByteArray("0 65535 8 65535 0 4 65536"),
                 qPrintable(touchLines.join(QLatin1Char('\n'))));
    }

private slots:
    void nominalBootReachesMainWindow()
    {
        BootFixture boot;
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        QProcess *app = boot.start();
        // A crowded machine takes minutes over the self-check: the bound is
        // only for a start that hangs.
        QVERIFY2(boot.waitForLine(app, kShown, 300000), qPrintable(boot.output(app).right(3000)));
        QCOMPARE(boot.phases(app), kFullPhases);
        QVERIFY(!boot.output(app).contains(QStringLiteral("fault box")));

        // A second start answers 2 and touches nothing: it starts none of the
        // start-up and leaves the running one its name and its pid file. How
        // soon it ends is the machine's, not the program's.
        const int journalBefore = boot.journal().size();
        const QByteArray pidFile = boot.root.readFile(QStringLiteral("/var/run/VantorialK7.pid"));
        QCOMPARE(pidFile.trimmed().toLongLong(), app->processId());
        QProcess *second = boot.start();
        QVERIFY2(second->waitForFinished(120000), qPrintable(boot.output(second).right(3000)));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QVERIFY2(second->exitCode() == 2, qPrintable(boot.output(second).right(3000)));
        QVERIFY2(boot.phases(second).isEmpty(), qPrintable(boot.output(second).right(3000)));
        QCOMPARE(boot.journal().size(), journalBefore);
        QCOMPARE(boot.root.readFile(QStringLiteral("/var/run/VantorialK7.pid")), pidFile);
        QLocalSocket first;
        first.connectToServer(boot.root.path(QStringLiteral("/run/Vantorial1")));
        QVERIFY2(first.waitForConnected(30000), qPrintable(first.errorString()));

        app->terminate();
        QVERIFY(app->waitForFinished(20000));
        QCOMPARE(app->exitStatus(), QProcess::NormalExit);
        QCOMPARE(app->exitCode(), 0);

        QCOMPARE(boot.unexpectedCommands(), QStringList());
        const QString journal = boot.journal().join(QLatin1Char('\n'));
        QVERIFY(journal.contains(QStringLiteral("chpasswd <<< ***")));
        QVERIFY(!journal.contains(QStringLiteral("pQ!w8Lm")));
        QVERIFY(!boot.output(app).contains(QStringLiteral("pQ!w8Lm")));
    }

    void failingFpgaShowsFault_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("decline: degraded start") << "decline" << -1;
        QTest::newRow("accept: shut down") << "accept" << 4;
    }
    void failingFpgaShowsFault()
    {
        QFETCH(QString, answer);
        QFETCH(int, exitCode);
        // Without its image files the FPGA never configures and its test fails.
        BootFixture boot(withFpga(passingScenario(), "installImages", false));
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        QProcess *app = boot.start({QStringLiteral("VK7_AUTOANSWER=") + answer});
        QVERIFY2(boot.waitForLine(app, QStringLiteral("self-check fault box: \"0301\"")),
                 qPrintable(boot.output(app).right(3000)));
        if (exitCode < 0) {
            QVERIFY2(boot.waitForLine(app, kShown), qPrintable(boot.output(app).right(3000)));
            // Type 3 skips the drawer and optical checks: no phases 5 and 6.
            QCOMPARE(boot.phases(app), kShortPhases);
            app->terminate();
            QVERIFY(app->waitForFinished(20000));
        } else {
            QVERIFY(app->waitForFinished(60000));
            QCOMPARE(app->exitCode(), exitCode);
            QVERIFY(!boot.output(app).contains(kShown));
            QVERIFY(boot.journal().join(QLatin1Char('\n')).contains(QStringLiteral(" poweroff")));
        }
        QCOMPARE(boot.unexpectedCommands(), QStringList());
    }

    void calibrationMarkerOnUsbDiskReboots()
    {
        QJsonObject scenario = passingScenario();
        scenario.insert(QStringLiteral("usbDisk"),
                        QJsonObject {{"present", true},
                                     {"files", QJsonObject {{"calibrate.user", "any"}}}});
        BootFixture boot(scenario);
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        QProcess *app = boot.start();
        pressFiveTargets(boot, app);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(boot.phases(app).isEmpty());
    }

    // A touch held through the self-check for more than 10 s asks for the
    // calibration, which opens before the main window.
    void longTouchDuringTheBootAsksForCalibration()
    {
        BootFixture boot;
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        QProcess *app = boot.start();
        QVERIFY2(boot.waitForLine(app, QStringLiteral("splash phase")),
                 qPrintable(boot.output(app).right(3000)));
        hold(boot, app, "300 400", TsReadRawThread::kRequestPressMs);
        if (QTest::currentTestFailed())
            return;
        pressFiveTargets(boot, app);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!boot.output(app).contains(kShown));
    }

    // The engineering start offers no waiting package, so its main window
    // removes none; what a task left holding the database (its copies, the
    // archiver's temporaries, a staging folder) is gone before any of its
    // links can send it, each said in the day log before the links' phase,
    // and the packages stay.
    void engineeringStartLeavesNoCopyOfTheDatabase()
    {
        BootFixture boot;
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        boot.root.writeFile(QStringLiteral("project.user"), kMarkerContent);
        const QStringList copies {
                "databasetmp.db3",     "260314093000.7z",
                "dataexport.db3",      "dataexport.7z",
                "260314093000.7z.tmp", // 7za's, holding an earlier password
                "dataexport.7z.tmp1",  ".update-staging/database.db3"}; // an install cut short
        const QStringList packages {"ORBEXA_VK7_ZH_5.0.9.0_0123456789ABCDEF0123456789ABCDEF.7z",
                                    "Vantorial_FPGA.7z"};
        for (const QString &name : copies)
            QVERIFY(boot.root.writeFile(name, "a copy of the database: admin NzMxOTQy"));
        for (const QString &name : packages)
            QVERIFY(boot.root.writeFile(name, "update package"));
        QProcess *app = boot.start();
        QVERIFY2(boot.waitForLine(app, kShown), qPrintable(boot.output(app).right(3000)));
        const QDir dir(boot.root.appDir());
        QByteArray log;
        for (const QString &day : QDir(dir.filePath(QStringLiteral("Log")))
                                          .entryList({QStringLiteral("*_log.html")}, QDir::Files))
            log += boot.root.readFile(QStringLiteral("Log/") + day);
        const int links = log.indexOf("splash phase 8");
        QVERIFY2(links >= 0, log.constData());
        for (const QString &name : copies) {
            // A file of a staging folder goes with its folder.
            const QString top = name.section(QLatin1Char('/'), 0, 0);
            QVERIFY2(!QFileInfo::exists(dir.filePath(top)), qPrintable(name));
            const int removed = removalLine(log, top.toUtf8());
            QVERIFY2(removed >= 0 && removed < links,
                     qPrintable(name + QLatin1Char('\n') + QString::fromUtf8(log)));
        }
        for (const QString &name : packages)
            QVERIFY2(QFileInfo::exists(dir.filePath(name)), qPrintable(name));
        app->terminate();
        QVERIFY(app->waitForFinished(20000));
    }

    // A restore to factory cut by a power loss left its mark: the next start
    // finishes it and reboots, as the restore itself ends.
    void cutFactoryRestoreIsFinishedAndReboots()
    {
        BootFixture boot;
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        boot.root.writeFile(QStringLiteral("factoryrestore.mark"), "local\n");
        boot.root.writeFile(QStringLiteral("msgbakup.mark"), "1");
        QProcess *app = boot.start();
        QVERIFY2(app->waitForFinished(120000), qPrintable(boot.output(app).right(3000)));
        QCOMPARE(app->exitCode(), 0);
        QVERIFY(!boot.output(app).contains(kShown));
        QVERIFY(!QFile::exists(boot.root.appDir() + QStringLiteral("/factoryrestore.mark")));
        QVERIFY(!QFile::exists(boot.root.appDir() + QStringLiteral("/msgbakup.mark")));
        QVERIFY(boot.journal().join(QLatin1Char('\n')).contains(QStringLiteral(" reboot")));
    }

    void fastBootSkipsChecksButBeeps()
    {
        // A warm start: the FPGA kept its configuration, so the beep is heard.
        BootFixture boot(withFpga(passingScenario(), "configured", true));
        QVERIFY2(boot.sim->isReady(), qPrintable(boot.sim->error()));
        boot.root.writeFile(QStringLiteral("fastboot.user"), kMarkerContent);
        QProcess *app = boot.start();
        QVERIFY2(boot.waitForLine(app, kShown), qPrintable(boot.output(app).right(3000)));
        QVERIFY(boot.output(app).contains(QStringLiteral("Fast Boot Mode")));
        QCOMPARE(boot.phases(app), kShortPhases);
        // No board, temperature or FPGA check; the start-up beep still sounds.
        QVERIFY(!boot.output(app).contains(QStringLiteral("current temp is")));
        QVERIFY(beeps(*boot.sim) >= 1);
        app->terminate();
        QVERIFY(app->waitForFinished(20000));
        QCOMPARE(boot.unexpectedCommands(), QStringList());
    }
};

VK7_TEST(tst_Boot)
#include "tst_boot.moc"
