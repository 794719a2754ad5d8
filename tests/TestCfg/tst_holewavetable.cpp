#include "CmdComm/spidatathread.h"
#include "TestCfg/projectinfctl.h"
#include "data/testinfo.h"
#include "fakespibus.h"
#include "platform/clock.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"

#include <atomic>

namespace {
// name*method*hole*conthole*wl1*wl2 and the rest of a project line.
TestInfo item(const QString &name, int hole, int contHole, int wl1, int wl2)
{
    QString line = QStringLiteral("%1*0*%2*%3*%4*%5*0*100*1*0*0*0*0*0.03*0")
                           .arg(name)
                           .arg(hole)
                           .arg(contHole)
                           .arg(wl1)
                           .arg(wl2);
    return TestInfo(line);
}

// A bus that takes its time over the table's first word, and sets a stop
// as it takes it when given one.
class SlowBus : public FakeSpiBus
{
public:
    explicit SlowBus(int instrumentMs, Clock::StopFlag *stop = nullptr)
        : m_ms(instrumentMs)
        , m_stop(stop)
    { }
    bool transfer(quint32 word, quint32 *received) override
    {
        if ((word & 0xFFFF0000u) == 0x00120000u) {
            if (m_stop) {
                stoppedAtMs = Clock::monotonicMs();
                m_stop->set();
            }
            Clock::sleepMs(m_ms);
        }
        return FakeSpiBus::transfer(word, received);
    }
    std::atomic<qint64> stoppedAtMs {-1}; // when it set the stop

private:
    int m_ms;
    Clock::StopFlag *m_stop;
};

using Table = QVector<HoleWaveInfo>;
using Items = QVector<TestInfo>;
HoleWaveInfo hw(uchar hole, uchar wl1, uchar wl2)
{
    return HoleWaveInfo {hole, wl1, wl2};
}
} // namespace

Q_DECLARE_METATYPE(TestInfo)
Q_DECLARE_METATYPE(HoleWaveInfo)

class tst_HoleWaveTable : public QObject
{
    Q_OBJECT
    // The items and the packing reach the reference-range store.
    TempRoot m_root;

private slots:
    void packing_data()
    {
        QTest::addColumn<Items>("items");
        QTest::addColumn<Table>("table");
        QTest::newRow("contrast channels first, then one per item")
                << Items {item("TP", 2, 26, 4, 8), item("ALB", 5, 26, 5, 7),
                          item("ALT", 8, 29, 0, 1)}
                << Table {hw(26, 4, 8), hw(26, 5, 7), hw(29, 0, 1),
                          hw(2, 4, 8),  hw(5, 5, 7),  hw(8, 0, 1)};
        QTest::newRow("a shared contrast once, equal measuring channels twice")
                << Items {item("A", 3, 29, 0, 1), item("B", 3, 29, 0, 1)}
                << Table {hw(29, 0, 1), hw(3, 0, 1), hw(3, 0, 1)};
        QTest::newRow("factor items left out")
                << Items {item("TBIL", 6, 29, 4, 6),  item("TBIL1", 6, 29, 4, 6),
                          item("TBIL2", 6, 29, 4, 6), item("DBIL", 7, 28, 4, 6),
                          item("DBIL1", 7, 28, 4, 6), item("DBIL2", 7, 28, 4, 6)}
                << Table {hw(29, 4, 6), hw(28, 4, 6), hw(6, 4, 6), hw(7, 4, 6)};
    }
    void packing()
    {
        QFETCH(Items, items);
        QFETCH(Table, table);
        ProjectInfCtl::PackHoleWaveInf(items);
        QCOMPARE(ProjectInfCtl::getPackHoleWaveInf(), table);
        QCOMPARE(int(ProjectInfCtl::getHoleWaveInfSize()), table.size());
    }

    void hdlcTableIsMeasuringFirst()
    {
        ProjectInfCtl::PackHoleWaveInf_HDL_C(item("HDL-C", 17, 29, 4, 8));
        QCOMPARE(ProjectInfCtl::getPackHoleWaveInf(), (Table {hw(17, 4, 8), hw(29, 4, 8)}));
    }

    void tableWords()
    {
        const Table table {hw(26, 4, 8), hw(2, 4, 8), hw(5, 5, 7), hw(25, 0, 1)};
        const QVector<quint32> words = ProjectInfCtl::tableWords(table);
        QCOMPARE(words.size(), 6);
        QCOMPARE(words.at(0), 0x00120004u); // number of entries
        QCOMPARE(words.at(1), 0x00110000u); // measuring mode
        QCOMPARE(words.at(2), 0x01001A84u); // entry 0: hole 26, 4 + 16 * 8
        QCOMPARE(words.at(5), 0x01031910u); // entry 3, hole 25, wl 0 and 1: 01 03 19 10
        QCOMPARE(ProjectInfCtl::tableWords(Table()), (QVector<quint32> {0x00120000u, 0x00110000u}));
    }

    // The sender writes the words in order, once; a second Start sends nothing.
    void senderSendsOnce()
    {
        TempRoot root;
        FakeSpiBus bus;
        const Table table {hw(29, 0, 1), hw(8, 0, 1)};
        ProjectInfCtl sender(table, SPIdataThread::Instance());
        QVERIFY(!sender.IsSendSucess());
        sender.Start();
        QVERIFY(sender.wait(5000));
        QVERIFY(sender.IsSendSucess());
        QCOMPARE(bus.words(), ProjectInfCtl::tableWords(table));

        bus.clear();
        sender.Start();
        Clock::sleepMs(2000);
        QVERIFY(!sender.IsSendSucess());
        QVERIFY(bus.words().isEmpty());
    }

    // The table is waited for as long as the run asks, on the instrument's
    // clock and not the reply floor's, within half again on either side: of
    // a ten-second wait, a bus that takes seven seconds sends it, one that
    // takes fourteen does not. A stop that comes while the table goes out
    // leaves it unsent.
    void tableWaitIsTheRunsOwn_data()
    {
        QTest::addColumn<int>("busMs");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<bool>("sent");
        QTest::newRow("seven tenths") << 7000 << false << true;
        QTest::newRow("1.4 times") << 14000 << false << false;
        QTest::newRow("stopped") << 0 << true << false;
    }
    void tableWaitIsTheRunsOwn()
    {
        QFETCH(int, busMs);
        QFETCH(bool, stop);
        QFETCH(bool, sent);
        TempRoot root;
        const TimeScaleFloor scale(0.1); // seconds apart stay apart on a busy machine
        const NoReplyFloor ownTime;
        Clock::StopFlag stopFlag;
        SlowBus bus(busMs, stop ? &stopFlag : nullptr);
        const Table table {hw(29, 0, 1), hw(8, 0, 1)};
        QCOMPARE(ProjectInfCtl::sendTable(table, 10, SPIdataThread::Instance(), &stopFlag), sent);
    }

    // A stop ends the hold when it comes, not at the hold's next second:
    // set as the table goes out, it is heard within half a second of the
    // instrument's.
    void stopEndsTheHold()
    {
        TempRoot root;
        const TimeScaleFloor scale(4.0); // half a second is two of a busy machine's
        Clock::StopFlag stop;
        SlowBus bus(0, &stop);
        const Table table {hw(29, 0, 1), hw(8, 0, 1)};
        QVERIFY(!ProjectInfCtl::sendTable(table, 5, SPIdataThread::Instance(), &stop));
        const qint64 heardMs = Clock::monotonicMs() - bus.stoppedAtMs;
        QVERIFY(bus.stoppedAtMs >= 0); // it came while the table went out
        QVERIFY2(heardMs < 500, qPrintable(QStringLiteral("heard after %1 ms").arg(heardMs)));
    }
};

VK7_TEST(tst_HoleWaveTable)
#include "tst_holewavetable.moc"
