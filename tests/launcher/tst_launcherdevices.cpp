#include "launcherrig.h"
#include "simfixture.h"
#include "temproot.h"
#include "testmain.h"
#include "windowtap.h"

#include "CmdComm/comdata.h"
#include "launcher/devicelinks.h"
#include "launcher/launcherglobals.h"
#include "launcher/launcherwidgets.h"
#include "launcher/programstart.h"
#include "launcher/recoverymenu.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/gpioport.h"
#include "platform/spibus.h"

#include <QJsonArray>
#include <QtTest>

namespace {

struct RecordingGpio : GpioPort
{
    struct Change
    {
        int pin;
        bool high;
        qint64 atMs;
    };
    QList<Change> changes;
    bool works = true;
    bool setPin(int pin, bool high) override
    {
        if (!works)
            return false;
        changes << Change {pin, high, Clock::monotonicMs()};
        return true;
    }
};

int killScriptRuns()
{
    int n = 0;
    for (const QString &line : CommandRunner::journal())
        n += line.endsWith(QLatin1String(" recorded Vantorial_kill.sh"));
    return n;
}

} // namespace

class tst_LauncherDevices : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { cancelModalWaits(); }

    // One root for the process-wide board link: the version queries and the
    // power-off behind the menu's exit key, on k7sim's boards.
    void versionsAndPowerOffOnTheBoards()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        SimFixture sim(root,
                       QJsonObject {{"board", QJsonObject {{"firmware", 105}}},
                                    {"fpga",
                                     QJsonObject {{"configured", true},
                                                  {"version", QJsonArray {1, 123}}}}});
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        // A launcher that started no copy (the selection tests before started some).
        Launcher::devicesBack();
        QList<QPair<QByteArray, qint64>> written;
        QObject::connect(
                Comdata::Instance(), &Comdata::frameWritten, Comdata::Instance(),
                [&written](const QByteArray &bytes, qint64 atMs) {
                    written << qMakePair(bytes, atMs);
                },
                Qt::DirectConnection);

        Launcher::TempCtl *board = Launcher::TempCtl::Instance();
        QVERIFY(!written.isEmpty());
        QCOMPARE(written.first().first, QByteArray::fromHex("FCA000009C"));
        QTRY_COMPARE(board->Get747Version(), QStringLiteral("0105"));
        // A byte past two digits is kept whole.
        QCOMPARE(Launcher::McuCtl::Instance()->str, QStringLiteral("01123"));
        QCOMPARE(Launcher::McuCtl::Instance()->GetLastFPGAVersion(), QStringLiteral("01123"));

        RecordingGpio gpio;
        GpioPort::setInstance(&gpio);
        Launcher::MainWindow menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));

        // No: the menu stays, nothing reaches the hardware.
        written.clear();
        whenModal<Launcher::myMessageBox>(
                [](Launcher::myMessageBox *box) { windowTap(box->button2); });
        windowTap(menu.pushButton_exit);
        QVERIFY(gpio.changes.isEmpty());
        QVERIFY(written.isEmpty());
        QVERIFY(!menu.findChild<Launcher::ShutDownDialog *>());

        // Without the GPIO driver the picture stays and nothing else happens.
        gpio.works = false;
        whenModal<Launcher::myMessageBox>(
                [](Launcher::myMessageBox *box) { windowTap(box->button1); });
        windowTap(menu.pushButton_exit);
        QVERIFY(menu.findChild<Launcher::ShutDownDialog *>());
        QVERIFY(menu.findChild<Launcher::ShutDownDialog *>()->isVisible());
        QVERIFY(written.isEmpty());
        QCOMPARE(killScriptRuns(), 0);
        delete menu.findChild<Launcher::ShutDownDialog *>();

        // Yes: pin 9 low, 3 s, the board's power-off frame, then the script.
        gpio.works = true;
        whenModal<Launcher::myMessageBox>(
                [](Launcher::myMessageBox *box) { windowTap(box->button1); });
        windowTap(menu.pushButton_exit);
        QCOMPARE(gpio.changes.size(), 1);
        QCOMPARE(gpio.changes.first().pin, 9);
        QCOMPARE(gpio.changes.first().high, false);
        QCOMPARE(written.size(), 1);
        QCOMPARE(written.first().first, QByteArray::fromHex("FCB00BBB72"));
        QVERIFY(written.first().second - gpio.changes.first().atMs >= 3000);
        QTRY_COMPARE(sim.command(QStringLiteral("board values 0xB0")), QStringLiteral("3003"));
        QCOMPARE(killScriptRuns(), 1);
        GpioPort::setInstance(nullptr);
    }

    // A copy of the program checks the board as it starts: by then the
    // launcher holds neither the board's line nor its reader. A copy that did
    // not start gives the line back to the power-off.
    void boardLineShutWhileACopyStarts()
    {
        // The FPGA's bus is let go too: a stand-in counts the releases.
        struct ClosingBus : SpiBus
        {
            bool transfer(quint32, quint32 *received) override
            {
                if (received)
                    *received = 0;
                return true;
            }
            void close() override { ++closed; }
            int closed = 0;
        } bus;
        SpiBus::setInstance(&bus);
        const auto restoreBus = qScopeGuard([] { SpiBus::setInstance(nullptr); });
        TempRoot root;
        QVERIFY(root.isValid());
        QVERIFY(startWindowOfAMinute(root));
        SimFixture sim(root, QJsonObject {{"board", QJsonObject {{"firmware", 105}}}});
        QVERIFY2(sim.isReady(), qPrintable(sim.error()));
        QTRY_COMPARE(Launcher::TempCtl::Instance()->Get747Version(), QStringLiteral("0105"));

        // What of the board this process holds: the line among its open
        // files, the reader among its threads by the name the program gives
        // it (the system keeps 15 bytes of a thread's name).
        const QByteArray reader = Comdata::Instance()->objectName().toLocal8Bit().left(15);
        QVERIFY(!reader.isEmpty() && !reader.contains('\''));
        const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
        const QByteArray look = "line=$(readlink -f \"$VK7_ROOT/dev/ttymxc1\")\nheld=\n"
                                "for fd in /proc/"
                + self
                + "/fd/*; do [ \"$(readlink \"$fd\")\" = \"$line\" ] && held=\"$held line\"; "
                  "done\n"
                  "grep -qxF '"
                + reader + "' /proc/" + self
                + "/task/*/comm && held=\"$held reader\"\n"
                  "echo \"held:$held\" >> \"$VK7_ROOT/held.log\"\n";
        // Looked at while the launcher holds both, the look sees both.
        QProcess looking;
        looking.start(QStringLiteral("sh"), {QStringLiteral("-c"), QString::fromLocal8Bit(look)});
        QVERIFY(looking.waitForFinished(60000) && looking.exitCode() == 0);
        QCOMPARE(root.readFile(QStringLiteral("/held.log")), QByteArray("held: line reader\n"));
        const QString program = root.appDir() + QStringLiteral("/VantorialK7");
        for (const StandIn kind : {StandIn::ExitsAtOnce, StandIn::Good}) {
            QByteArray script = standInScript("current", kind);
            script.insert(script.indexOf('\n') + 1, look);
            QVERIFY(root.writeFile(QStringLiteral("VantorialK7"), script));
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(Launcher::startAndWatch(program), kind == StandIn::Good);
            if (kind == StandIn::Good)
                break;
            // Not started: the power-off still reaches the board.
            RecordingGpio gpio;
            GpioPort::setInstance(&gpio);
            Launcher::ShutDownDialog off;
            off.shutdown();
            GpioPort::setInstance(nullptr);
            QTRY_COMPARE(sim.command(QStringLiteral("board values 0xB0")), QStringLiteral("3003"));
        }
        QCOMPARE(root.readFile(QStringLiteral("/held.log")),
                 QByteArray("held: line reader\nheld:\nheld:\n"));
        QCOMPARE(bus.closed, 2);
    }
};

VK7_TEST(tst_LauncherDevices)
#include "tst_launcherdevices.moc"
