/*
 * Runs console requests through a ConsoleRig built on simulated board and FPGA models. Each test
 * starts its own rig from JSON sections, sends raw request bytes and checks three things: board
 * frames after a noted count, replies by code, and dispatcher state. Tests register with the
 * folder's shared executable.
 */
#include "consolerig.h"

#include "platform/commandrunner.h"
#include "testmain.h"
#include "ui/console/netsetdialog.h"

#include <QFile>
#include <QJsonArray>

namespace {

// Passed as the FPGA section, so the FPGA model reports a loaded panel.
QJsonObject loadedPanel()
{
    return QJsonObject {{"panel", QJsonObject {{"loaded", true}}}};
}

} // namespace

// The console's device commands on a simulated board and FPGA: what reaches
// the board, what comes back, and what is refused or ignored.
class tst_ConsoleDevices : public QObject
{
    Q_OBJECT

private slots:
    void discStartNeedsClosedDrawerAndPanel_data()
    {
        QTest::addColumn<int>("drawer");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("starts");
        // Drawer 1 is out and 0 is in. Only a drawer that is in, with a panel, lets the disc
        // start.
        QTest::newRow("drawer out") << 1 << true << false;
        QTest::newRow("no panel") << 0 << false << false;
        QTest::newRow("drawer in, panel") << 0 << true << true;
    }

    void discStartNeedsClosedDrawerAndPanel()
    {
        QFETCH(int, drawer);
        QFETCH(bool, panel);
        QFETCH(bool, starts);
        ConsoleRig c(QJsonObject {{"drawer", drawer}, {"firmware", 150}},
                     panel ? loadedPanel() : QJsonObject());
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        // The link must have read the board's drawer state before the start request, or the
        // refusal would test nothing.
        QTRY_COMPARE(int(c.rig.link->chamberState.load()), drawer);
        c.rig.mcu->ChkPanel(); // the IR flash latches a disc that is there
        // 0x04B0 is 1200.
        c.send(bytes({4, 0x04, 0xB0})); // set speed 1200, sent three times
        QTRY_COMPARE(c.frames(0x14).size(), 3);
        // Only frames after this count belong to the start request.
        const int before = c.frames().size();
        c.send(bytes({9}));
        const auto started = [&] {
            return !c.frames().mid(before).filter(QRegularExpression("^FC 1D ")).isEmpty();
        };
        if (starts) {
            QTRY_VERIFY(started());
            // The start re-sends the stored speed of 1200 with it.
            QVERIFY(c.frames().mid(before).contains(QStringLiteral("FC 14 04 B0 C4")));
        } else {
            QTest::qWait(300);
            QVERIFY(!started());
            // A refused start must not re-send the speed either.
            QCOMPARE(c.frames(0x14).size(), 3);
        }
        // A disc start gets no reply either way.
        QVERIFY(c.replies().isEmpty());
    }

    void drawerOutOnlyWithTheDiscStill()
    {
        ConsoleRig c(QJsonObject {{"firmware", 150}});
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        c.rig.motor->BLDC_SetSpeed(1200, false);
        c.rig.motor->BLDC_Run(false);
        // The request must arrive while the link sees the disc turning.
        QTRY_VERIFY_WITH_TIMEOUT(c.rig.link->speed.load() != 0, 10000);
        int before = c.frames().size();
        c.send(bytes({16}));
        QTest::qWait(300);
        // Turning: no reply, heating and drawer left alone.
        QVERIFY(c.replies().isEmpty());
        QVERIFY(c.frames().mid(before).filter(QRegularExpression("^FC (30|41) ")).isEmpty());

        c.rig.motor->BLDC_Halt();
        QTRY_VERIFY_WITH_TIMEOUT(c.rig.link->speed.load() == 0, 10000);
        before = c.frames().size();
        c.send(bytes({16}));
        // The reply to a still disc is already there when send returns, so this needs no wait.
        QCOMPARE(c.replies(), QList<QByteArray>({bytes({55, 0})}));
        QTRY_VERIFY(!c.frames().mid(before).filter(QRegularExpression("^FC 41 ")).isEmpty());
        QVERIFY(!c.frames().mid(before).filter(QRegularExpression("^FC 30 ")).isEmpty());
    }

    void temperatureAdjustmentLeavesTheSpeedAlone()
    {
        ConsoleRig c(QJsonObject {{"firmware", 150}});
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        // 0x012C is 300, in hundredths of a degree.
        c.send(bytes({46, 0x01, 0x2C})); // 3.00 degrees
        QCOMPARE(c.replies(47).size(), 1);
        QCOMPARE(c.replies().size(), 1);
        QTRY_COMPARE(c.rig.board.onModel([&] { return c.rig.board.model->receivedValues(0x3D); }),
                     QList<int>({300}));
        QTest::qWait(200);
        // Setting the adjustment must neither send a speed nor store one.
        QVERIFY(c.frames(0x14).isEmpty());
        QCOMPARE(c.dispatcher->setSpeed(), quint16(0));
    }

    void adjustmentValueInTwosComplement_data()
    {
        QTest::addColumn<QByteArray>("value");
        // Big-endian 16-bit two's complement: FF FF is -1, FF 00 is -256, 01 2C is 300.
        QTest::newRow("-1") << bytes({0xFF, 0xFF});
        QTest::newRow("-256") << bytes({0xFF, 0x00});
        QTest::newRow("300") << bytes({0x01, 0x2C});
    }

    void adjustmentValueInTwosComplement()
    {
        QFETCH(QByteArray, value);
        ConsoleRig c(QJsonObject {{"firmware", 150}});
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        // The board's answer has 100 ms: long against a busy machine's pauses.
        TimeScaleFloor floor(0.5);
        c.send(bytes({46}) + value);
        // Only the reply to the query that follows is compared.
        c.clearReplies();
        c.send(bytes({67}));
        // The query's reply code is 68, and it carries the stored bytes back unchanged.
        QCOMPARE(c.replies(), QList<QByteArray>({bytes({68}) + value}));
    }

    void temperatureRecordInHundredths_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<QByteArray>("record");
        // 0x0E72 is 3698: 36.987 loses its last digit rather than rounding up to 3699.
        QTest::newRow("36.987") << 36.987 << bytes({75, 0x0E, 0x72});
        // The double 3205 / 100.0 lies just under 32.05, yet the record must still be 3205
        // (0x0C85), not 3204.
        QTest::newRow("32.05 as the board reports it") << 3205 / 100.0 << bytes({75, 0x0C, 0x85});
        QTest::newRow("25") << 25.0 << bytes({75, 0x09, 0xC4});
    }

    void temperatureRecordInHundredths()
    {
        QFETCH(double, celsius);
        QFETCH(QByteArray, record);
        QCOMPARE(ConsoleDispatcher::temperatureRecord(celsius), record);
    }

    void temperatureRecordAfterMixingUntilStopped()
    {
        // The board reports 36.98, so the first record is 0x0E72.
        ConsoleRig c(QJsonObject {{"firmware", 150}, {"chamberTemp", 36.98}}, loadedPanel());
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        c.send(bytes({75}));
        QVERIFY(c.dispatcher->isMixing());
        c.send(bytes({75})); // still mixing: no second script, no second tick
        // The two replies show that mixing gave way to periodic temperature records.
        QVERIFY(c.waitForReplies(75, 2));
        QCOMPARE(c.replies(75).first(), bytes({75, 0x0E, 0x72}));
        QVERIFY(!c.dispatcher->isMixing());
        QVERIFY(c.dispatcher->isRecordingTemperature());
        const int before = c.frames().size();
        c.send(bytes({57}));
        // The stop request is answered with 64, recording ends, and the heater-off frame 30
        // follows.
        QCOMPARE(c.replies().last(), bytes({64}));
        QVERIFY(!c.dispatcher->isRecordingTemperature());
        QTRY_VERIFY(!c.frames().mid(before).filter(QRegularExpression("^FC 30 ")).isEmpty());
        const int records = c.replies(75).size();
        // With recording stopped, no new record may arrive in 90 instrument seconds.
        QTest::qWait(Clock::scaled(90000));
        QCOMPARE(c.replies(75).size(), records);
    }

    // The console goes, or its link drops, while it mixes: the script would
    // leave the disc at 1200 rpm and the heater at 37 degrees; neither goes on.
    void goneWhileMixingStopsDiscAndHeater_data()
    {
        QTest::addColumn<bool>("linkDrops");
        QTest::newRow("console goes") << false;
        QTest::newRow("link drops") << true;
    }
    void goneWhileMixingStopsDiscAndHeater()
    {
        QFETCH(bool, linkDrops);
        ConsoleRig c(QJsonObject {{"firmware", 150}}, loadedPanel());
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        // A carrier on eth0 lets the network screen build its own dispatcher.
        QVERIFY(c.rig.root.writeFile(QStringLiteral("/var/lib/k7sim/network/eth0"),
                                     "up=1\ncarrier=1\nmac=aa:bb:cc:dd:ee:0f\nipv4=1.2.3.4\n"));
        std::unique_ptr<netsetDialog> screen;
        ConsoleDispatcher *console = c.dispatcher.get();
        if (linkDrops) {
            screen = std::make_unique<netsetDialog>(nullptr, c.devices());
            // With a dropped link, the screen's own dispatcher is the one that must stop.
            console = screen->dispatcher();
        }
        console->dispatch(bytes({75}));
        QVERIFY(console->isMixing());
        const auto heated = [&] {
            return c.rig.board.onModel([&] { return c.rig.board.model->receivedValues(0x31); })
                    .contains(3700);
        };
        // 3700 on command 0x31 is the script's 37 degrees. The disc must also be near 1200 rpm
        // before the console leaves.
        QTRY_VERIFY_WITH_TIMEOUT(heated() && c.rig.link->speed.load() >= 1000, 60000);
        if (linkDrops) {
            screen->connectionClosedByServer();
            QVERIFY(!console->isMixing());
            QVERIFY(!console->isRecordingTemperature());
        } else {
            // Destroying the dispatcher is the console going away.
            c.dispatcher.reset();
        }
        const auto offAndStill = [&] {
            return c.rig.board.onModel([&] {
                int heater = -1;
                for (const auto &r : c.rig.board.model->received()) {
                    // Byte 1 of a frame is its command, after the FC at byte 0.
                    const uchar cmd = r.frame.size() > 1 ? uchar(r.frame.at(1)) : 0;
                    // Only the last heater command counts, so a later 0x31 after the 0x30 would
                    // fail the check.
                    if (cmd == 0x30 || cmd == 0x31)
                        heater = cmd;
                }
                return heater == 0x30 && !c.rig.board.model->running();
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(offAndStill(), 20000);
        // Nothing the console started comes back later either.
        QTest::qWait(Clock::scaled(30000));
        QVERIFY(offAndStill());
    }

    void boardReportsForwardedOnce()
    {
        ConsoleRig c(QJsonObject {{"firmware", 150}});
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        c.send(bytes({78}));
        // The second forward request must not start a second forwarder.
        c.send(bytes({78}));
        QVERIFY(c.waitForReplies(50, 4));
        const QList<QByteArray> got = c.replies();
        // Each report comes once: never the same record twice in a row.
        for (int i = 1; i < got.size(); ++i)
            QVERIFY2(got.at(i) != got.at(i - 1), got.at(i).toHex().constData());
        QVERIFY(!c.replies(51).isEmpty() && !c.replies(52).isEmpty());
        c.dispatcher->stopForwarding();
        // The first wait lets replies already under way arrive before the count is taken.
        QTest::qWait(Clock::scaled(200));
        const int count = c.replies().size();
        QTest::qWait(Clock::scaled(2000));
        QCOMPARE(c.replies().size(), count);
    }

    void unknownAndShortRequestsIgnored_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("15") << bytes({15});
        QTest::newRow("19") << bytes({19});
        QTest::newRow("127") << bytes({127});
        QTest::newRow("empty") << QByteArray();
        // A request that is known but shorter than its fields is dropped whole, with no partial
        // action.
        QTest::newRow("4 without its speed") << bytes({4, 0x04});
        QTest::newRow("1 without its target") << bytes({1});
        QTest::newRow("20 without its level") << bytes({20});
        QTest::newRow("70 cut short") << bytes({70, 1, 0, 128, 4});
        QTest::newRow("73 without a whole group") << bytes({73, 0x14, 0, 0x80, 0});
        QTest::newRow("76 without its passes") << bytes({76, 1, 0, 128, 4, 0, 144, 10});
    }

    void unknownAndShortRequestsIgnored()
    {
        QFETCH(QByteArray, request);
        ConsoleRig c(QJsonObject {{"firmware", 150}});
        QVERIFY2(c.rig.ok(), qPrintable(c.rig.error()));
        // The version query from start-up must be counted before the baseline, or its late frame
        // would look caused by the request.
        QTRY_VERIFY(!c.frames(0xA0).isEmpty()); // the version query of the start is in
        const int frames = c.frames().size();
        const int daWrites = c.daWrites().size();
        c.send(request);
        QTest::qWait(Clock::scaled(1000));
        QVERIFY(c.replies().isEmpty());
        QCOMPARE(c.frames().size(), frames);
        QCOMPARE(c.daWrites().size(), daWrites);
        // A cut-short photometer request must not leave the photometer marked busy.
        QVERIFY(!c.dispatcher->photometerBusy());
    }

    void blankScreenRemovesCalibrationAndReboots()
    {
        ConsoleRig c;
        // The calibration file's contents do not matter, only that it exists.
        QVERIFY(c.rig.root.writeFile(QStringLiteral("/etc/pointercal"), "1 2 3 4 5 6 65536\n"));
        c.send(bytes({53}));
        QVERIFY(!QFile::exists(c.rig.root.path(QStringLiteral("/etc/pointercal"))));
        const QString journal = CommandRunner::journal().join(QLatin1Char('\n'));
        QVERIFY2(journal.contains(QLatin1String("dd")), qPrintable(journal));
        QVERIFY(journal.contains(QLatin1String("of=") + c.rig.root.path("/dev/fb0")));
        QVERIFY(journal.contains(QLatin1String("reboot")));
        // The screen is blanked through the framebuffer before the reboot is run.
        QVERIFY(journal.indexOf(QLatin1String("dd")) < journal.indexOf(QLatin1String("reboot")));
    }

    void wlanCheckCountsSavedNetworks()
    {
        ConsoleRig c;
        c.send(bytes({114}));
        // With no saved-network file, the count is 0.
        QCOMPARE(c.replies(), QList<QByteArray>({bytes({115, 0})}));
        QVERIFY(c.rig.root.writeFile(QStringLiteral("wifipasswd.ini"),
                                     "[Global]\nwifiCount=1\n[Wifi-1]\nssid=Lab\npasswd=x\n"));
        c.clearReplies();
        c.send(bytes({114}));
        QCOMPARE(c.replies(), QList<QByteArray>({bytes({115, 1})}));
    }
};

// The static registration adds the class to the folder's test executable before main runs.
VK7_TEST(tst_ConsoleDevices)
#include "tst_consoledevices.moc"
