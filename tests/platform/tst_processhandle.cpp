/*
 * Tests that CommandRunner::start returns a ProcessHandle whose run is played from a scripted
 * answer file written under a temporary root, and logged in the journal as recorded-started. Each
 * test writes the answer, starts the command and watches the handle's output and finished signals
 * with spies. The test deletes the handle itself.
 */
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "temproot.h"
#include "testmain.h"

#include <QSignalSpy>

// The asynchronous start on a host: recorded, and played from the scripted
// answer (output, exit code, end time) on the instrument clock.
class tst_ProcessHandle : public QObject
{
    Q_OBJECT

private slots:
    // The answer's first line holds the exit code and an optional delay in ms; the lines after it
    // are the output. For example, "0 2000" followed by the lease line gives exit 0 after at least
    // 2000 ms.
    void scriptedAnswerPlaysOnTheScaledClock_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<int>("afterMs");
        QTest::newRow("lease after 2 s") << QByteArray("0 2000\nlease 10.0.0.5\n") << 0
                                         << QByteArray("lease 10.0.0.5\n") << 2000;
        QTest::newRow("failure at once") << QByteArray("1\n") << 1 << QByteArray() << 0;
    }
    void scriptedAnswerPlaysOnTheScaledClock()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        QFETCH(int, afterMs);
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("/var/lib/k7sim/answers/udhcpc"), answer));
        Command c;
        c.program = QStringLiteral("udhcpc");
        c.arguments = QStringList {QStringLiteral("-i"), QStringLiteral("wlan0")};
        const qint64 t0 = Clock::monotonicMs();
        ProcessHandle *h = CommandRunner::start(c, this);
        QSignalSpy out(h, &ProcessHandle::output);
        QSignalSpy done(h, &ProcessHandle::finished);
        QVERIFY(h->isRunning());
        QVERIFY(done.isEmpty()); // never before the caller could connect
        // The 60 s bound leaves ample room over the 2000 ms that the slowest row waits.
        QVERIFY(h->waitForFinished(60000));
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).toInt(), exitCode);
        // The failure row emits no output, so an empty spy counts as an empty array.
        QCOMPARE(out.isEmpty() ? QByteArray() : out.at(0).at(0).toByteArray(), output);
        QVERIFY(Clock::monotonicMs() - t0 >= afterMs);
        QVERIFY(CommandRunner::journal().last().endsWith(
                QLatin1String("recorded-started udhcpc -i wlan0")));
        delete h;
    }

    void neverEndingToolEndsOnlyWhenTerminated()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("/var/lib/k7sim/answers/udhcpc"), "0 never\n"));
        Command c;
        c.program = QStringLiteral("udhcpc");
        ProcessHandle *h = CommandRunner::start(c, this);
        QSignalSpy done(h, &ProcessHandle::finished);
        // "0 never" sets no end, so a 5 s wait times out with no finished signal.
        QVERIFY(!h->waitForFinished(5000));
        QVERIFY(done.isEmpty());
        // finished arrives before terminate returns, with exit code -1, as the next lines check at
        // once.
        h->terminate();
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).toInt(), -1);
        QVERIFY(!h->isRunning());
        h->terminate(); // a second end changes nothing
        QCOMPARE(done.count(), 1);
        delete h;
    }
};

VK7_TEST(tst_ProcessHandle)
#include "tst_processhandle.moc"
