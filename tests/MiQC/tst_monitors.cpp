/*
 * Tests MotorMonitor and TempMonitor, threads that watch disc speed and chamber temperature and
 * signal when a reading leaves its band. Most tests drive a simulated board through InstrumentRig
 * under a shortened clock, set the speed or temperature, start the monitor and collect its signals
 * with Reports, which receives them as queued calls in the test thread. A test-run monitor ends
 * after its first fault while an aging monitor keeps reporting. The last test feeds readings
 * straight to takeReading without a board, to check the rules one reading at a time.
 */
#include "MiQC/motormonitor.h"
#include "MiQC/tempmonitor.h"
#include "instrumentrig.h"
#include "platform/clock.h"
#include "testmain.h"

#include <QMutex>
#include <QScopeGuard>
#include <QSignalSpy>

#include <limits>

namespace {
// Collects the monitors' reports where the run engine would: in this thread,
// as queued calls, and notes the thread each one arrived in.
class Reports : public QObject
{
public:
    // The monitor emits from its own thread while this object lives in the test thread, so these
    // automatic connections queue their calls and run them here.
    void watch(MotorMonitor *m)
    {
        connect(m, &MotorMonitor::motorabnormal, this, [this](ushort v) { note("motor", v); });
    }
    void watch(TempMonitor *m)
    {
        connect(m, &TempMonitor::tempabnormal, this, [this](double t) { note("temp", t); });
        connect(m, &TempMonitor::temp02135, this, [this](double t) { note("stuck", t); });
        connect(m, &TempMonitor::temp02135B, this,
                [this](double t, double previous, int) { note("step", t, previous); });
    }
    QStringList kinds() const
    {
        QStringList out;
        for (const auto &r : list)
            out << r.kind;
        return out;
    }
    bool allInThisThread() const
    {
        // thread() is this object's thread, which is the test thread.
        return std::all_of(list.cbegin(), list.cend(),
                           [&](const Report &r) { return r.thread == thread(); });
    }

    struct Report
    {
        QString kind;
        double value;
        double previous;
        QThread *thread;
    };
    QList<Report> list;

private:
    // previous defaults to 0 for the signals that carry none.
    void note(const char *kind, double value, double previous = 0)
    {
        list << Report {QLatin1String(kind), value, previous, QThread::currentThread()};
    }
};

// Waits an instrument time with the event loop running.
void pass(int instrumentMs)
{
    // qWait keeps the event loop turning, so queued reports arrive while it waits.
    QTest::qWait(Clock::scaled(instrumentMs));
}

// Real milliseconds to allow for an instrument time, with room for a loaded machine.
int budget(int instrumentMs)
{
    // Clock::scaled gives the real time under the current scale; 20000 extra real ms covers a busy
    // machine.
    return Clock::scaled(instrumentMs) + 20000;
}

bool stopped(QThread *t, int instrumentMs = 3000)
{
    // QThread::wait returns true only if the thread finished within the budget.
    return t->wait(budget(instrumentMs));
}

struct Board
{
    explicit Board(const QJsonObject &section = QJsonObject())
        : rig(section, QJsonObject())
    { }
    // Brings the disc to an exact speed the board then reports.
    bool spinAt(int rpm)
    {
        rig.motor->BLDC_SetSpeed(ushort(rpm), false);
        rig.motor->BLDC_Run(false);
        rig.motor->BLDC_SetSpeed(ushort(rpm), false); // the start rounds to 25 rpm steps
        // Waits until the simulated link reports exactly the requested speed.
        return QTest::qWaitFor([&] { return rig.link->speed.load() == rpm; }, budget(10000));
    }
    bool chamberAt(double celsius)
    {
        // The rig holds the chamber at the given temperature; the wait then needs the link's
        // reading to equal it exactly.
        rig.board.event({{"event", "temp-hold"}, {"celsius", celsius}});
        return QTest::qWaitFor([&] { return rig.link->temperature1.load() == celsius; },
                               budget(5000));
    }
    InstrumentRig rig;
};
} // namespace

class tst_Monitors : public QObject
{
    Q_OBJECT

private slots:
    // Every wait in these tests goes through this scale, so instrument seconds pass in a fraction
    // of real time.
    void initTestCase() { Clock::setTimeScale(0.01); }

    void motorSpeedBand_data()
    {
        QTest::addColumn<int>("rpm");
        QTest::addColumn<bool>("reported");
        // 1151 and 1249 pass, while 1150 and 1250 are reported: the band's edges themselves are
        // faults.
        QTest::newRow("1249") << 1249 << false;
        QTest::newRow("1151") << 1151 << false;
        QTest::newRow("1250") << 1250 << true;
        QTest::newRow("1150") << 1150 << true;
    }
    void motorSpeedBand()
    {
        QFETCH(int, rpm);
        QFETCH(bool, reported);
        Board board;
        QVERIFY2(board.rig.ok(), qPrintable(board.rig.error()));
        QVERIFY(board.spinAt(rpm));
        // A test-run monitor reports the first fault and then ends by itself.
        MotorMonitor monitor(MotorMonitor::TestRun, board.rig.motor.get());
        Reports reports;
        reports.watch(&monitor);
        monitor.Start();
        if (reported) {
            // One report, and the watch is over by itself.
            QVERIFY(stopped(&monitor));
            QCoreApplication::processEvents(); // what it posted before it ended
            QCOMPARE(reports.list.size(), 1);
            QCOMPARE(reports.list.first().value, double(rpm));
            QVERIFY(reports.allInThisThread());
        } else {
            // A speed inside the band leaves the monitor running with no report after 4000
            // instrument ms.
            pass(4000);
            QVERIFY(monitor.isRunning());
            QVERIFY(reports.list.isEmpty());
        }
        monitor.Stop();
        QVERIFY(stopped(&monitor));
    }

    void agingReportsEverySecond()
    {
        // A gap is measured against a machine's pauses, which only lengthen
        // it: on a slower clock the shortest of several shows the period.
        const double scale = Clock::timeScale();
        Clock::setTimeScale(0.1);
        // The guard puts the earlier scale back even when a check fails and the test returns
        // early.
        const auto restore = qScopeGuard([scale] { Clock::setTimeScale(scale); });
        Board board;
        QVERIFY2(board.rig.ok(), qPrintable(board.rig.error()));
        // 1279 draws no report from an aging watch in 3000 instrument ms, though a test run
        // reports 1250; 1280 then is reported.
        QVERIFY(board.spinAt(1279));
        MotorMonitor monitor(MotorMonitor::Aging, board.rig.motor.get());
        Reports reports;
        reports.watch(&monitor);
        // Each report stamped where it is made, on the clock the watch sleeps by.
        QMutex stampsLock;
        QVector<qint64> stamps;
        // A direct connection stamps each report in the monitor's thread as it is emitted, so
        // delays in the queued delivery don't widen the gaps; the mutex guards the vector the test
        // thread also reads.
        connect(
                &monitor, &MotorMonitor::motorabnormal, this,
                [&] {
                    QMutexLocker lock(&stampsLock);
                    stamps << Clock::monotonicMs();
                },
                Qt::DirectConnection);
        const auto stampCount = [&] {
            QMutexLocker lock(&stampsLock);
            return stamps.size();
        };
        monitor.Start();
        pass(3000);
        QVERIFY(reports.list.isEmpty());
        QVERIFY(board.spinAt(1280));
        // Report after report while the speed is off, a second apart.
        QVERIFY(QTest::qWaitFor([&] { return stampCount() >= 8; }, budget(8000)));
        QVERIFY(monitor.isRunning());
        monitor.Stop();
        QVERIFY(stopped(&monitor));
        QCoreApplication::processEvents();
        // Every stamped report also arrived as a queued report once the loop was run.
        QCOMPARE(reports.list.size(), stamps.size());
        for (int i = 1; i < stamps.size(); ++i)
            QVERIFY2(stamps.at(i) - stamps.at(i - 1) >= 1000,
                     qPrintable(QStringLiteral("report %1 after %2 ms")
                                        .arg(i)
                                        .arg(stamps.at(i) - stamps.at(i - 1))));
        qint64 shortest = std::numeric_limits<qint64>::max();
        for (int i = 1; i < stamps.size(); ++i)
            shortest = qMin(shortest, stamps.at(i) - stamps.at(i - 1));
        // The shortest gap near 1000 ms shows the period, since pauses only lengthen gaps.
        QVERIFY2(shortest <= 1500,
                 qPrintable(QStringLiteral("reports %1 ms apart at the least").arg(shortest)));
        QVERIFY(reports.allInThisThread());
    }

    void chamberLeavesItsBand()
    {
        Board board({{"chamberTemp", 37.0}});
        QVERIFY2(board.rig.ok(), qPrintable(board.rig.error()));
        QVERIFY(board.chamberAt(37.0));
        // Target 37 with band 1.0: from the sequences below, 36.0 and 38.0 pass while 35.99 and
        // 38.01 are faults.
        TempMonitor monitor(37, 1.0, TempMonitor::TestRun, board.rig.temp.get());
        Reports reports;
        reports.watch(&monitor);
        monitor.Start();
        pass(3000);
        QVERIFY(reports.list.isEmpty());

        // A change of 0.3 within the band is reported as a step with the reading before it.
        QVERIFY(board.chamberAt(37.3)); // a jump, still in the band
        QTRY_COMPARE_WITH_TIMEOUT(reports.kinds(), QStringList {"step"}, budget(5000));
        QCOMPARE(reports.list.first().value, 37.3);
        QCOMPARE(reports.list.first().previous, 37.0);

        QVERIFY(board.chamberAt(38.5));
        // 38.5 first counts as one more step, then as a temperature fault.
        QTRY_COMPARE_WITH_TIMEOUT(reports.kinds(), (QStringList {"step", "step", "temp"}),
                                  budget(5000));
        QCOMPARE(reports.list.last().value, 38.5);
        QVERIFY(stopped(&monitor)); // one temperature fault ends a test-run watch
        QVERIFY(reports.allInThisThread());
    }

    void overheatedSensorIsCaughtStuck()
    {
        Board board({{"chamberTemp", 55.0}});
        QVERIFY2(board.rig.ok(), qPrintable(board.rig.error()));
        QVERIFY(board.chamberAt(55.0));
        // At 55 the first reading is a fault, but the watch keeps going until identical readings
        // mark the sensor stuck; hence the 10000 ms wait.
        TempMonitor monitor(37, 1.0, TempMonitor::TestRun, board.rig.temp.get());
        Reports reports;
        reports.watch(&monitor);
        monitor.Start();
        QVERIFY(stopped(&monitor, 10000));
        // The watch has already ended, so a zero budget is enough for the queued reports to be
        // delivered.
        QTRY_COMPARE_WITH_TIMEOUT(reports.kinds(), (QStringList {"temp", "stuck"}), budget(0));
        QCOMPARE(reports.list.last().value, 55.0);
    }

    // The watch's rules, reading by reading.
    void temperatureSequences_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<double>>("readings");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<int>("endsAt"); // reading that ends the watch; 0 it goes on

        using V = QVector<double>;
        const int run = TempMonitor::TestRun;
        const int aging = TempMonitor::Aging;
        QTest::newRow("upper edge passes") << run << V {38.0, 38.0} << QStringList() << 0;
        QTest::newRow("lower edge passes") << run << V {36.0, 36.0} << QStringList() << 0;
        QTest::newRow("38.01 high") << run << V {38.01} << QStringList {"tempabnormal(38.01)"} << 1;
        QTest::newRow("35.99 low") << run << V {35.99} << QStringList {"tempabnormal(35.99)"} << 1;
        QTest::newRow("small step") << run << V {37.0, 37.05} << QStringList() << 0;
        // A change of 0.2 is a step and 0.05 is not; the last argument is the 1-based number of
        // the reading.
        QTest::newRow("step") << run << V {37.0, 37.2} << QStringList {"temp02135B(37.2,37,2)"}
                              << 0;
        // After an overheat reading a test run does not end at once: six equal readings end it as
        // stuck, while a change on the sixth ends it as a step.
        QTest::newRow("stuck after overheat")
                << run << V {51.0, 51.0, 51.0, 51.0, 51.0, 51.0}
                << QStringList {"tempabnormal(51)", "temp02135(51)"} << 6;
        QTest::newRow("moving after overheat")
                << run << V {51.0, 51.0, 51.0, 51.0, 51.0, 50.5}
                << QStringList {"tempabnormal(51)", "temp02135B(50.5,51,6)"} << 6;
        // An aging watch never ends: each reading out of band is reported, and the jump to 51 on
        // reading 3 reports a step before its fault.
        QTest::newRow("aging goes on")
                << aging << V {39.0, 39.0, 51.0, 51.0, 51.0, 51.0, 51.0, 51.0}
                << QStringList {"tempabnormal(39)", "tempabnormal(39)", "temp02135B(51,39,3)",
                                "tempabnormal(51)", "tempabnormal(51)", "tempabnormal(51)",
                                "tempabnormal(51)", "tempabnormal(51)", "tempabnormal(51)"}
                << 0;
    }
    void temperatureSequences()
    {
        QFETCH(int, type);
        QFETCH(QVector<double>, readings);
        QFETCH(QStringList, reports);
        QFETCH(int, endsAt);
        TempRoot root;
        // No board is attached, so only the readings given to takeReading are judged.
        Comdata link; // no board: the readings are given here
        TempCtl temp(&link);
        TempMonitor monitor(37, 1.0, TempMonitor::MonitorType(type), &temp);
        QStringList got;
        connect(&monitor, &TempMonitor::tempabnormal, this,
                [&](double t) { got << QStringLiteral("tempabnormal(%1)").arg(t); });
        connect(&monitor, &TempMonitor::temp02135, this,
                [&](double t) { got << QStringLiteral("temp02135(%1)").arg(t); });
        connect(&monitor, &TempMonitor::temp02135B, this, [&](double t, double p, int n) {
            got << QStringLiteral("temp02135B(%1,%2,%3)").arg(t).arg(p).arg(n);
        });
        int ended = 0;
        for (int i = 0; i < readings.size() && !ended; ++i) {
            // takeReading returns false on the reading that ends the watch; ended keeps its
            // 1-based number and stops the loop.
            if (!monitor.takeReading(readings.at(i)))
                ended = i + 1;
        }
        QCOMPARE(got, reports);
        QCOMPARE(ended, endsAt);
    }
};

VK7_TEST(tst_Monitors)
#include "tst_monitors.moc"
