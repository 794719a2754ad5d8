#include "CmdComm/boardcommands.h"
#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "device/drawerwatch.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "platform/clock.h"
#include "platform/spibus.h"
#include "simserialport.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"

#include <functional>

namespace {

// An FPGA that answers every word with zeros: the controller reads its version.
class SilentFpga : public SpiBus
{
public:
    SilentFpga() { SpiBus::setInstance(this); }
    ~SilentFpga() override { SpiBus::setInstance(nullptr); }
    bool transfer(quint32, quint32 *received) override
    {
        *received = 0;
        return true;
    }
};

// The drawer controller on a board link with no board behind it: the test
// writes the drawer's reports itself, from the wait's own pauses, so what the
// wait reads when is the test's to say.
struct DrawerBench
{
    DrawerBench()
        : motor(&link)
        , mcu(SPIdataThread::Instance(), &link, &motor, nullptr, nullptr)
    {
        link.chamberState = 0;
    }

    // Waits for move; before each read after the first, pause(n, ms) runs
    // as the wait's pause n (from 1) and says whether a stop came.
    McuCtl::DrawerWait wait(DrawerWatch::Move move,
                            const std::function<bool(int pause, qint64 ms)> &pause)
    {
        pauses = 0;
        return mcu.waitChamberState(move, [&](qint64 ms) { return pause(++pauses, ms); });
    }

    TempRoot root;
    SilentFpga fpga;
    Comdata link;
    MotorCtl motor;
    McuCtl mcu;
    int pauses = 0;
};

using States = QVector<int>;

} // namespace

Q_DECLARE_METATYPE(McuCtl::DrawerWait)
Q_DECLARE_METATYPE(DrawerWatch::Move)

class tst_DrawerWait : public QObject
{
    Q_OBJECT

private slots:
    // Read by read: the drawer ends the wait when it arrives, at once on its
    // move's own fault state (3 opening, 2 closing; the other direction's,
    // and one left from an earlier move, are no fault of this move), and a
    // stop ends it between two reads.
    void endsOnTheDrawerOrTheStop_data()
    {
        QTest::addColumn<DrawerWatch::Move>("move");
        QTest::addColumn<States>("states"); // read by read, the last one kept
        QTest::addColumn<int>("stopAt"); // the pause that brings the stop; 0 none
        QTest::addColumn<McuCtl::DrawerWait>("result");
        QTest::addColumn<int>("reads");
        const auto out = DrawerWatch::Out;
        const auto in = DrawerWatch::In;
        QTest::newRow("opens") << out << States {0, 0, 1} << 0 << McuCtl::DrawerWait::Reached << 3;
        QTest::newRow("jams opening")
                << out << States {0, 3, 1} << 0 << McuCtl::DrawerWait::Failed << 2;
        QTest::newRow("jams closing")
                << in << States {1, 2, 0} << 0 << McuCtl::DrawerWait::Failed << 2;
        QTest::newRow("opening, a closing fault")
                << out << States {2, 1} << 0 << McuCtl::DrawerWait::Reached << 2;
        QTest::newRow("closing, an opening fault")
                << in << States {3, 0} << 0 << McuCtl::DrawerWait::Reached << 2;
        QTest::newRow("stopped") << out << States {0} << 3 << McuCtl::DrawerWait::Stopped << 3;
        // The board keeps an earlier move's fault until this one ends: it is
        // not this move's, whose own report is what counts.
        QTest::newRow("opens after a failed opening")
                << out << States {3, 3, 3, 1} << 0 << McuCtl::DrawerWait::Reached << 4;
        QTest::newRow("closes after a failed closing")
                << in << States {2, 2, 0} << 0 << McuCtl::DrawerWait::Reached << 3;
    }
    void endsOnTheDrawerOrTheStop()
    {
        QFETCH(DrawerWatch::Move, move);
        QFETCH(States, states);
        QFETCH(int, stopAt);
        QFETCH(McuCtl::DrawerWait, result);
        QFETCH(int, reads);
        DrawerBench bench;
        bench.link.chamberState = uchar(states.first());
        const McuCtl::DrawerWait got = bench.wait(move, [&](int pause, qint64) {
            bench.link.chamberState = uchar(states.value(pause, states.last()));
            return pause == stopAt;
        });
        QCOMPARE(got, result);
        QCOMPARE(bench.pauses + (result == McuCtl::DrawerWait::Stopped ? 0 : 1), reads);
    }

    // The drawer has twelve seconds of the instrument's, within half again on
    // either side: one that arrives at seven tenths of them is taken, one at
    // 1.4 times them is a fault, also when every tenth read wakes up 0.6 s
    // late (the reads keep to a schedule from the first, so late wake-ups do
    // not add up). The board's word that it arrived keeps the reply floor on
    // top of the twelve seconds: with a floor of twelve seconds' worth, the
    // one at 1.4 times is taken.
    void lengthIsTheDrawersTime_data()
    {
        QTest::addColumn<int>("arrivesMs");
        QTest::addColumn<int>("lateEvery"); // a late wake-up every that many reads; 0 none
        QTest::addColumn<int>("floorRealMs");
        QTest::addColumn<McuCtl::DrawerWait>("result");
        QTest::newRow("seven tenths") << 8400 << 0 << 0 << McuCtl::DrawerWait::Reached;
        QTest::newRow("1.4 times") << 16800 << 0 << 0 << McuCtl::DrawerWait::Failed;
        QTest::newRow("1.4 times, late wake-ups") << 16800 << 10 << 0 << McuCtl::DrawerWait::Failed;
        QTest::newRow("1.4 times, within the floor")
                << 16800 << 0 << 4800 << McuCtl::DrawerWait::Reached;
    }
    void lengthIsTheDrawersTime()
    {
        QFETCH(int, arrivesMs);
        QFETCH(int, lateEvery);
        QFETCH(int, floorRealMs);
        QFETCH(McuCtl::DrawerWait, result);
        // The 3.6 s between a row's drawer and the wait's end are 1.4 s of a
        // busy machine's time.
        const TimeScaleFloor scale(0.4);
        const ReplyFloor floor(floorRealMs);
        DrawerBench bench;
        Clock::ElapsedTimer waited;
        waited.start();
        const McuCtl::DrawerWait got = bench.wait(DrawerWatch::Out, [&](int pause, qint64 ms) {
            Clock::sleepMs(ms);
            if (lateEvery && pause % lateEvery == 0)
                Clock::sleepMs(600);
            if (waited.elapsed() >= arrivesMs)
                bench.link.chamberState = 1;
            return false;
        });
        QCOMPARE(got, result);
        if (result == McuCtl::DrawerWait::Failed)
            QVERIFY2(waited.elapsed() >= DrawerWatch::kLengthMs,
                     qPrintable(QStringLiteral("gave up after %1 ms").arg(waited.elapsed())));
    }

    // The board's word that the drawer is out came in time, but no reader has
    // taken it in (a reader thread a busy machine holds back): the wait reads
    // the line itself before it calls the move failed.
    void reportHeldInTheLineIsTakenIn()
    {
        TempRoot root;
        SilentFpga fpga;
        SimSerialPort board(QStringLiteral("/dev/ttymxc1"));
        QVERIFY(board.open());
        Comdata link;
        QVERIFY(link.isOpen());
        // Held back for good: only the wait reads the line.
        link.requestInterruption();
        QVERIFY(link.wait(60000));
        link.chamberState = 0;
        MotorCtl motor(&link);
        McuCtl mcu(SPIdataThread::Instance(), &link, &motor, nullptr, nullptr);
        const QByteArray out = Comdata::makeFrame(BoardReport::kDrawer, 0, 1);
        QCOMPARE(board.write(out), qint64(out.size()));
        QCOMPARE(mcu.waitChamberState(DrawerWatch::Out), McuCtl::DrawerWait::Reached);
        QCOMPARE(int(link.chamberState), 1);
    }
};

VK7_TEST(tst_DrawerWait)
#include "tst_drawerwait.moc"
