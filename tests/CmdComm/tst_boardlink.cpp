#include "boardrig.h"
#include "platform/clock.h"
#include "testmain.h"
#include "timescalefloor.h"

#include <QSignalSpy>

#include <algorithm>
#include <mutex>
#include <thread>

// The link, the synchronous channel and the controllers against the board
// model over its pseudo-terminal.
class tst_BoardLink : public QObject
{
    Q_OBJECT

    double m_scale = 1.0;

private slots:
    // Echo waits of a few hundred instrument milliseconds must stay long against
    // scheduling jitter when the whole suite runs in parallel.
    void initTestCase()
    {
        m_scale = Clock::timeScale();
        Clock::setTimeScale(qMax(m_scale, 0.1));
    }
    void cleanupTestCase() { Clock::setTimeScale(m_scale); }

    void motorStartedThroughChannelReachesItsSpeed()
    {
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(rig.channel->syncSendCommand(rig.motor->syncBLDC_SetSpeed(1200), 3));
        QVERIFY(rig.channel->syncSendCommand(rig.motor->syncBLDC_Run(false), 3));
        QVERIFY(rig.motor->IsRotating());
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.motor->ReadSpeed()), 1200, 5000);
        QCOMPARE(rig.channel->timeouts(), 0);
        QVERIFY(rig.channel->syncSendCommand(rig.motor->syncBLDC_Halt(), 3));
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.motor->ReadSpeed()), 0, 5000);
    }

    void droppedEchoIsResent()
    {
        BoardRig rig(QJsonObject {{"dropEchoes", 1}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(rig.channel->syncSendCommand(rig.temp->syncSetTemp(37), 3));
        QCOMPARE(rig.channel->timeouts(), 1);
        QCOMPARE(rig.received(0x31), 2);
    }

    void silentBoardTimesOutAfterThreeSends()
    {
        BoardRig rig(QJsonObject {{"silent", true}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(!rig.channel->syncSendCommand(rig.motor->syncBLDC_SetSpeed(1200), 3));
        QCOMPARE(rig.channel->failureText(), QStringLiteral("reply time out"));
        QCOMPARE(rig.channel->timeouts(), 3);
        QCOMPARE(rig.received(0x14), 3);
    }

    void corruptEchoIsNoEcho()
    {
        BoardRig rig(QJsonObject {{"corruptEchoes", 1}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(rig.channel->syncSendCommand(rig.motor->syncBLDC_Rotate_Clockwise(0), 3));
        QCOMPARE(rig.channel->timeouts(), 1);
    }

    void relativeCommandIsAppliedOnce()
    {
        // The echo wait is a second of the instrument's: an echo five seconds
        // late meets several time-outs and is still taken, and the speed-up
        // is never sent a second time. The reply floor would stretch each
        // wait past the echo; here it is the board's own time alone.
        const NoReplyFloor ownTime;
        BoardRig rig(QJsonObject {{"echoDelayMs", 5000}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(rig.channel->syncSendCommand(rig.motor->syncBLDC_Speedup(100), 10));
        // Four time-outs on time; two when the waiter runs three seconds late.
        QVERIFY2(rig.channel->timeouts() >= 2,
                 qPrintable(QStringLiteral("%1 time-outs").arg(rig.channel->timeouts())));
        QCOMPARE(rig.received(0x17), 1);
        QCOMPARE(rig.onModel([&] { return rig.model->targetSpeed(); }), 100);
    }

    // The echo wait is a second of the instrument's within half again on
    // either side: an echo 0.7 s late is taken at its first send; one 1.4 s
    // late meets a time-out, which came no sooner than 0.7 s after the send
    // (the instrument's clock, which a busy machine only stretches).
    void echoWaitIsASecond_data()
    {
        QTest::addColumn<int>("echoMs");
        QTest::addColumn<bool>("echoed");
        QTest::newRow("seven tenths") << 700 << true;
        QTest::newRow("1.4 times") << 1400 << false;
    }
    void echoWaitIsASecond()
    {
        QFETCH(int, echoMs);
        QFETCH(bool, echoed);
        const TimeScaleFloor scale(0.5); // tenths of the wait stay apart on a busy machine
        const NoReplyFloor ownTime;
        BoardRig rig(QJsonObject {{"echoDelayMs", echoMs}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        Clock::ElapsedTimer waited;
        waited.start();
        QCOMPARE(rig.channel->syncSendCommand(rig.temp->syncSetTemp(37), 1), echoed);
        const qint64 ms = waited.elapsed();
        QCOMPARE(rig.channel->timeouts(), echoed ? 0 : 1);
        if (!echoed)
            QVERIFY2(ms >= 700, qPrintable(QStringLiteral("timed out after %1 ms").arg(ms)));
    }

    void stalledDiscGivesSpeedIsZero()
    {
        BoardRig rig(QJsonObject {{"stall", true}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        rig.motor->syncBLDC_SetSpeed(1200);
        QVERIFY(!rig.channel->syncSendCommand(rig.motor->syncBLDC_Run(false), 3));
        QCOMPARE(rig.channel->failureText(), QStringLiteral("speed is 0"));
        QCOMPARE(rig.received(0x1D), 4); // the call's frame and the start sent three times
    }

    void startCommandFollowsFirmwareVersion_data()
    {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("startCode");
        QTest::newRow("140 direct start") << 140 << 0x1D;
        QTest::newRow("139 old start") << 139 << 0x11;
    }
    void startCommandFollowsFirmwareVersion()
    {
        QFETCH(int, firmware);
        QFETCH(int, startCode);
        BoardRig rig(QJsonObject {{"firmware", firmware}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QTRY_COMPARE_WITH_TIMEOUT(rig.temp->Get747Version().toInt(), firmware, 5000);
        rig.motor->BLDC_SetSpeed(600, false);
        rig.motor->BLDC_Run(false);
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.motor->ReadSpeed()), 600, 5000);
        QCOMPARE(rig.received(uchar(startCode)), 1);
    }

    void drawerMovesOutAndIn()
    {
        BoardRig rig(QJsonObject {{"drawerMs", 3000}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.link->chamberState.load()), 0, 5000);
        QSignalSpy changed(rig.link.get(), &Comdata::Signal_ChamberChanged);
        Clock::ElapsedTimer moving;
        moving.start();
        rig.link->writeCommand(0x41, 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.link->chamberState.load()), 1, 5000);
        QVERIFY(moving.elapsed() >= 2900); // it takes its time, on the instrument's clock
        rig.link->writeCommand(0x40, 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.link->chamberState.load()), 0, 5000);
        QCOMPARE(changed.size(), 2);

        rig.onModel([&] {
            rig.model->event(QJsonObject {{"drawerFails", true}});
            return true;
        });
        rig.link->writeCommand(0x41, 0, 0);
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.link->chamberState.load()), 3, 5000);
    }

    // The board reports its three temperatures unasked; the link takes each
    // into its own place. How soon they come is the board's and the
    // machine's, so the wait is only a guard.
    void temperaturesArriveFromTheBoardsReports()
    {
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        auto reported = [&] {
            const TempValues t = rig.temp->GetTemp();
            return t.temp1 != 255.0 && t.temp2 != 255.0 && t.temp3 != 255.0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(reported(), 30000);
        const TempValues t = rig.temp->GetTemp();
        QCOMPARE(t.temp1, 25.0); // the model's ambient, none heated yet
        QCOMPARE(t.temp2, 25.0);
        QCOMPARE(t.temp3, 25.0);
        // Heating on: the chamber approaches its set point.
        rig.temp->SetTemp(37);
        const double start = rig.temp->GetTemp().temp1;
        QTRY_VERIFY_WITH_TIMEOUT(rig.temp->GetTemp().temp1 > start + 1.0, 5000);
    }

    // A reader thread that has not run since the echo came in (a busy
    // machine, a small CPU) does not make the echo late: the waiter looks at
    // the line itself when its time is up.
    void echoWaitingInTheLineIsNoTimeout()
    {
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        rig.link->requestInterruption(); // the reader stops for good
        QVERIFY(rig.link->wait(5000));
        QVERIFY(rig.channel->syncSendCommand(rig.motor->syncBLDC_SetSpeed(1200), 3));
        QCOMPARE(rig.channel->timeouts(), 0); // seen at the first deadline, not resent
        QCOMPARE(rig.received(0x14), 1);
    }

    void framesLeaveFiftyMsApartUnderConcurrentCallers()
    {
        // The gaps are taken where the link writes each frame, on its own
        // clock: what arrives at the board also carries the machine's pauses.
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        std::mutex mutex;
        QList<qint64> writtenAt;
        connect(
                rig.link.get(), &Comdata::frameWritten, rig.link.get(),
                [&](const QByteArray &, qint64 atMs) {
                    std::lock_guard<std::mutex> lock(mutex);
                    writtenAt << atMs;
                },
                Qt::DirectConnection);
        std::thread sync([&] {
            for (int i = 0; i < 3; ++i)
                rig.channel->syncSendCommand(rig.motor->syncBLDC_SetSpeed(quint16(100 * i)), 3);
        });
        std::thread plain([&] {
            for (int i = 0; i < 3; ++i)
                rig.motor->BLDC_CMD_getduty();
        });
        std::thread other([&] {
            for (int i = 0; i < 3; ++i)
                rig.link->writeCommand(0x42, uchar(i + 1), 0);
        });
        sync.join();
        plain.join();
        other.join();
        std::lock_guard<std::mutex> lock(mutex);
        QVERIFY(writtenAt.size() >= 9); // a resend after a late echo is one more
        for (int i = 1; i < writtenAt.size(); ++i) {
            const qint64 gap = writtenAt.at(i) - writtenAt.at(i - 1);
            QVERIFY2(gap >= 50, qPrintable(QStringLiteral("gap %1 ms").arg(gap)));
        }
        // and every frame reached the board, the controller's version query too
        QTRY_VERIFY(rig.onModel([&] { return rig.model->received().size(); }) >= 10);
    }
};

VK7_TEST(tst_BoardLink)
#include "tst_boardlink.moc"
