#include "device/idcardctl.h"
#include "device/polledreader.h"
#include "platform/clock.h"
#include "temproot.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <atomic>

namespace {
// A reader that stops itself from its own poll, as the scan engine does
// after a read, and counts its polls.
class SelfStoppingReader : public PolledReader
{
public:
    ~SelfStoppingReader() override { StopThread(); }
    void unpack(QByteArray &) override
    {
        ++polls;
        if (stopNext.exchange(false)) {
            StopThread();
            stopped = true;
        }
    }
    std::atomic<int> polls {0};
    std::atomic<bool> stopNext {false};
    std::atomic<bool> stopped {false};
};

constexpr int kRounds = 2000;
} // namespace

// A start never gets lost to a polling loop that is just ending.
class tst_ReaderRestart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Clock::setTimeScale(0.01); }

    void polledReaderRestartedAsItStops()
    {
        SelfStoppingReader reader;
        QRandomGenerator random(11);
        QVERIFY(reader.StartThread());
        for (int round = 0; round < kRounds; ++round) {
            reader.stopNext = true;
            while (!reader.stopped)
                QThread::yieldCurrentThread();
            reader.stopped = false;
            // Straight after the stop, while the loop is deciding to end.
            QElapsedTimer spin;
            spin.start();
            const qint64 delay = random.bounded(1000);
            while (spin.nsecsElapsed() < delay) { }
            reader.StartThread();
            // A lost start leaves the loop ended: no further polls.
            const int polls = reader.polls;
            QElapsedTimer waited;
            waited.start();
            while (reader.polls < polls + 2 && !waited.hasExpired(10000))
                QThread::usleep(100);
            QVERIFY2(reader.polls >= polls + 2, qPrintable(QStringLiteral("round %1").arg(round)));
        }
    }

    void cardReaderRestartedAsItStops()
    {
        TempRoot root;
        IDCardCtl *reader = IDCardCtl::Instance();
        reader->Start();
        QRandomGenerator random(7);
        for (int round = 0; round < kRounds; ++round) {
            reader->Stop();
            // Somewhere inside the loop's 50 ms poll (0.5 ms here).
            QThread::usleep(random.bounded(500));
            reader->Start();
            // The loop runs on: a lost start would end it within one poll.
            Clock::sleepMs(150);
            QVERIFY2(reader->isRunning(), qPrintable(QStringLiteral("round %1").arg(round)));
        }
        reader->StopThread();
    }
};

VK7_TEST(tst_ReaderRestart)
#include "tst_readerrestart.moc"
