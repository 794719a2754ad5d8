/*
 * Runs the k7sim program through SimFixture inside a fresh TempRoot for each test and checks it
 * from outside. The tests cover the directories and files it lays out in the root, its answers on
 * the control channel, and how panel serials carry across a restart in the same root. They also
 * check that a stop command and SIGTERM both end it with exit code 0 and remove its run files, and
 * that a scenario naming an unknown model keeps it from ever becoming ready.
 */
#include "simfixture.h"
#include "temproot.h"
#include "testmain.h"

#include <QFileInfo>
#include <QJsonArray>

#include <csignal>

// The k7sim program itself, as run.sh and the other tests start it.
class tst_K7Sim : public QObject
{
    Q_OBJECT

private slots:
    void laysOutRootAndAnswers()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        SimFixture sim(root);
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        for (const char *dir : {"/usr/local/VantorialK7", "/dev", "/sys/bus/usb/devices", "/media",
                                "/etc", "/sdcard", "/var/log", "/var/lib"})
            QVERIFY2(QFileInfo(root.path(dir)).isDir(), dir);
        for (const char *file : {"/proc/tty/driver/usbserial", "/proc/mounts"}) {
            QVERIFY2(QFileInfo(root.path(file)).isFile(), file);
            // The proc files are only created; they must exist and be empty.
            QCOMPARE(QFileInfo(root.path(file)).size(), 0);
        }
        QCOMPARE(sim.command("ping"), QString("pong"));
        // A line the program cannot place is answered with text starting "error" rather than
        // ignored. So is an event aimed at a model that does not exist.
        QVERIFY(sim.command("no such thing").startsWith("error"));
        QVERIFY(sim.command("event nomodel {\"event\":\"jam\"}").startsWith("error"));
    }

    // A catalogue panel into the drawer, its code on the scan engine; each
    // panel a serial of its own, also after a restart in the same root.
    void panelCommand()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        const QJsonObject scenario {{"scanEngine", QJsonObject {{"present", true}}}};
        {
            // The inner scope ends this fixture, and with it the program, before the second one
            // starts in the same root.
            SimFixture sim(root, scenario);
            QVERIFY2(sim.isReady(), qPrintable(sim.error()));
            QVERIFY(sim.command("panel GanGong TP=70 ALT=40").startsWith("ok panel 1 lot "));
            // Each panel put in takes the next serial, and this second one ends with serial 2.
            // After the restart below the next one must end with serial 3, so the serial count is
            // kept in the root rather than in the process.
            QVERIFY(sim.command("panel 1").endsWith(" serial 2"));
            for (const char *bad : {"panel", "panel 12345", "panel NoSuchPanel", "panel 1 TP",
                                    "panel 1 TP=x", "panel 1 NOITEM=3"})
                QVERIFY2(sim.command(bad).startsWith("error"), bad);
        }
        SimFixture again(root, scenario);
        QVERIFY2(again.isReady(), qPrintable(again.error()));
        const QString third = again.command("panel 2");
        QVERIFY2(third.endsWith(" serial 3"), qPrintable(third));
    }

    void stops_data()
    {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("stop command") << false;
        QTest::newRow("SIGTERM") << true;
    }
    void stops()
    {
        QFETCH(bool, bySignal);
        TempRoot root;
        QVERIFY(root.isValid());
        SimFixture sim(root);
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        QVERIFY(QFileInfo::exists(root.path("/run/k7sim.ctl")));
        if (bySignal) {
            ::kill(pid_t(sim.process().processId()), SIGTERM);
            QVERIFY(sim.process().waitForFinished(5000)
                    || sim.process().state() == QProcess::NotRunning);
        }
        // stop() must still succeed after the program has ended on its own. Either way it must
        // leave exit code 0 and neither a ready file nor a control file behind.
        QVERIFY(sim.stop());
        QCOMPARE(sim.process().exitCode(), 0);
        QVERIFY(!QFileInfo::exists(root.path("/run/k7sim.ready")));
        QVERIFY(!QFileInfo::exists(root.path("/run/k7sim.ctl")));
    }

    void refusesBadScenario()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        QJsonObject scenario {
                {"faults",
                 QJsonArray {QJsonObject {{"at_ms", 10}, {"model", "nomodel"}, {"event", "jam"}}}}};
        SimFixture sim(root, scenario);
        // The fault names a model the program does not have, so it refuses the scenario at start:
        // it never becomes ready, it is no longer running, and its exit code is 1.
        QVERIFY(!sim.isReady());
        QCOMPARE(sim.process().state(), QProcess::NotRunning);
        QCOMPARE(sim.process().exitCode(), 1);
    }
};

VK7_TEST(tst_K7Sim)
#include "tst_k7sim.moc"
