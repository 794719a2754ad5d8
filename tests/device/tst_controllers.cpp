#include "boardrig.h"
#include "clockticks.h"
#include "data/globalvariable.h"
#include "testmain.h"
#include "timescalefloor.h"

#include <thread>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}
} // namespace

class tst_Controllers : public QObject
{
    Q_OBJECT

private slots:
    void frameBuilders()
    {
        TempRoot root;
        Comdata link; // no board: builders need none
        MotorCtl motor(&link);
        TempCtl temp(&link);
        QCOMPARE(temp.syncSetTemp(36), hex("FC310E104B"));
        QCOMPARE(motor.syncBLDC_Halt(), hex("FC1000000C"));
        QCOMPARE(motor.syncBLDC_SetSpeed(1200), hex("FC1404B0C4"));
        QCOMPARE(motor.syncBLDC_Run(false), hex("FC1D01304A"));
        QCOMPARE(motor.syncBLDC_Rotate_Clockwise(0), hex("FC1300000F"));
        QCOMPARE(motor.syncBLDC_Run(false), hex("FC1D003049")); // direction 0 carried
        QCOMPARE(motor.syncBLDC_Rotate_Clockwise(1), hex("FC1200000E"));
        QCOMPARE(TempCtl::versionText(QByteArray("\x01\x05", 2)), QStringLiteral("0105"));
        QCOMPARE(TempCtl::versionText(QByteArray("\x01\x8C", 2)), QStringLiteral("01140"));
        QCOMPARE(temp.Get747Version(), QString());
    }

    void selfCheckErrorCodes_data()
    {
        QTest::addColumn<QJsonValue>("status"); // entries 1 to 5; null: board silent
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("code");
        QTest::newRow("all fine") << QJsonValue(QJsonArray {0, 0, 0, 0, 0}) << true << 0;
        QTest::newRow("entry 3") << QJsonValue(QJsonArray {0, 0, 1, 0, 0}) << true << 4;
        QTest::newRow("entries 1 and 5") << QJsonValue(QJsonArray {1, 0, 0, 0, 1}) << true << 6;
        QTest::newRow("no reports") << QJsonValue() << false << 2;
    }
    void selfCheckErrorCodes()
    {
        QFETCH(QJsonValue, status);
        QFETCH(bool, ok);
        QFETCH(int, code);
        QJsonObject section {{"tempStatus", status}};
        if (status.isNull())
            section.insert("silent", true);
        BoardRig rig(section);
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QCOMPARE(rig.temp->SelfChk(), ok);
        QCOMPARE(rig.temp->errorCode(), code);
    }

    // Each status poll judges its own answers: a board gone silent since an
    // earlier poll fails the next one, and within that poll's own wait. The
    // wait is counted in ticks of the program's clock, which a loaded machine
    // only makes fewer; a silent board leaves the reply floor nothing to cover.
    void laterPollOfASilentBoardFailsInItsOwnWait()
    {
        // The poll's few pauses stay long against a thread's late wake-up.
        const TimeScaleFloor scale(0.1);
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        QVERIFY(rig.temp->getTempstate());
        rig.sim.event(QJsonObject {{"event", "silent"}});
        const NoReplyFloor ownTime;
        const ClockTicks ticks(200);
        qint64 from = 0;
        qint64 to = 0;
        std::atomic<int> polled {-1};
        std::thread poll([&] {
            from = Clock::monotonicMs();
            polled = rig.temp->getTempstate() ? 1 : 0;
            to = Clock::monotonicMs();
        });
        QTRY_VERIFY_WITH_TIMEOUT(polled >= 0, 60000);
        poll.join();
        QCOMPARE(polled.load(), 0);
        // Pauses of 100 and 1000 ms and the link's 50 ms after each of five
        // asks outlast the 1100 ms wait for the answers.
        QVERIFY(isDelay(from, to, 1350, ticks));
        QVERIFY(!rig.temp->SelfChk());
        QCOMPARE(rig.temp->errorCode(), 2);
    }

    void fanFollowsStartupType()
    {
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        const int type = GlobalVariable::gs_starupType;
        GlobalVariable::gs_starupType = 1;
        rig.temp->Fan_start();
        GlobalVariable::gs_starupType = 0;
        rig.temp->Fan_start();
        GlobalVariable::gs_starupType = type;
        QTRY_VERIFY(rig.onModel([&] { return rig.model->fanOn(); }));
        QCOMPARE(rig.received(0x3B), 1);
    }

    void temperatureAdjustmentReadsBack()
    {
        BoardRig rig({{"autoAdjust", 35}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        std::atomic<int> replies {0};
        QObject::connect(
                rig.link.get(), &Comdata::receiveFrame, rig.link.get(),
                [&](const QByteArray &frame) { replies += uchar(frame.at(1)) == 0x3E ? 1 : 0; },
                Qt::DirectConnection);
        // Setting answers nothing; only the query's reply carries the value.
        rig.temp->TempManualAdjust(-150);
        rig.temp->TempQueryAdjust();
        QTRY_COMPARE(int(rig.link->tempAdjust.load()), -150);
        rig.temp->TempAutoAdjust();
        rig.temp->TempQueryAdjust();
        QTRY_COMPARE(int(rig.link->tempAdjust.load()), 35);
        QCOMPARE(replies.load(), 2);
    }
};

VK7_TEST(tst_Controllers)
#include "tst_controllers.moc"
