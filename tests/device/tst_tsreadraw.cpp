/*
 * Tests TsReadRawThread, the reader of raw touch samples. ReaderRig gives each test a fresh
 * TempRoot, a TouchRig panel and a reader of its own. Tests send press, release and sample
 * commands through TouchRig::line, set the clock the reader sees with TouchRig::setClock, and
 * count the reader's signals with QSignalSpy. The static helpers inWindow, median, fit and
 * pointercalText are also checked directly, along with the /etc/pointercal file that
 * performCalibration writes under the root.
 */
#include "device/tsreadrawthread.h"
#include "testmain.h"
#include "touchrig.h"

#include <QSignalSpy>

#include <limits>

#include <sys/stat.h>

namespace {

// A reader of its own on the panel of a fresh root.
struct ReaderRig
{
    // The section configures the panel, as {"present", false} does for the last test.
    explicit ReaderRig(const QJsonObject &section = QJsonObject())
        : touch(section)
    { }

    // Members are built in this order and destroyed in reverse, so the reader goes first and the
    // root goes last.
    TempRoot root;
    TouchRig touch;
    std::unique_ptr<TsReadRawThread> reader = std::make_unique<TsReadRawThread>();
};

} // namespace

class tst_TsReadRaw : public QObject
{
    Q_OBJECT

private slots:
    void pressLengthDecidesTheSignal_data()
    {
        QTest::addColumn<bool>("startup");
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<bool>("request");
        // A hold of 1500 ms still counts as a release and 1501 as a click; only at start-up does a
        // hold over 10000 ms also set calibrationRequest.
        QTest::newRow("1500 ms: released") << false << 1500 << false << false;
        QTest::newRow("1501 ms: clicked") << false << 1501 << true << false;
        QTest::newRow("start-up, 10000 ms: no request") << true << 10000 << true << false;
        QTest::newRow("start-up, 10001 ms: request") << true << 10001 << true << true;
        QTest::newRow("settings, 10001 ms: no request") << false << 10001 << true << false;
    }
    void pressLengthDecidesTheSignal()
    {
        QFETCH(bool, startup);
        QFETCH(int, heldMs);
        QFETCH(bool, clicked);
        QFETCH(bool, request);
        ReaderRig rig;
        QVERIFY2(rig.touch.panel.started, qPrintable(rig.touch.panel.error));
        // The startup flag chooses start-up mode or settings mode.
        QVERIFY(rig.touch.startReading(*rig.reader, startup));
        QSignalSpy pressed(rig.reader.get(), &TsReadRawThread::Signals_touchScreenPressed);
        QSignalSpy released(rig.reader.get(), &TsReadRawThread::Signals_touchScreenReleased);
        QSignalSpy clicks(rig.reader.get(), &TsReadRawThread::Signals_touchScreenClicked);
        QCOMPARE(rig.touch.line("touch press 300 400"), QStringLiteral("ok"));
        QTRY_COMPARE(pressed.count(), 1);
        // Set only after the press has been seen, so the hold the reader measures is heldMs.
        TouchRig::setClock(heldMs);
        rig.touch.line("touch release");
        // A release ends in exactly one of the two signals.
        QTRY_COMPARE(released.count() + clicks.count(), 1);
        QCOMPARE(clicks.count(), clicked ? 1 : 0);
        QCOMPARE(rig.reader->calibrationRequest.load(), request);
        // The hold must not emit a second pressed signal.
        QCOMPARE(pressed.count(), 1);
    }

    // The hold counts from the press edge: time that passes while the press is
    // being told (a screen answering it, a preempted reader) is part of it.
    void pressIsTimedFromItsEdge()
    {
        ReaderRig rig;
        QVERIFY2(rig.touch.panel.started, qPrintable(rig.touch.panel.error));
        QVERIFY(rig.touch.startReading(*rig.reader));
        // Direct: runs in the reader's thread before it goes on with the press.
        connect(
                rig.reader.get(), &TsReadRawThread::Signals_touchScreenPressed, this,
                [] { TouchRig::setClock(2000); }, Qt::DirectConnection);
        QSignalSpy released(rig.reader.get(), &TsReadRawThread::Signals_touchScreenReleased);
        QSignalSpy clicks(rig.reader.get(), &TsReadRawThread::Signals_touchScreenClicked);
        QCOMPARE(rig.touch.line("touch press 300 400"), QStringLiteral("ok"));
        rig.touch.line("touch release");
        QTRY_COMPARE(released.count() + clicks.count(), 1);
        QCOMPARE(clicks.count(), 1);
    }

    // No touch for 10 s after the start or the last release, never while held.
    // Each is seen no sooner than 10 s after what started it, less the 5 % a
    // coarse timer may come early (a busy machine can only make it later);
    // the waits' bounds are guards.
    void noTouchSignal()
    {
        // 95 % of 10000 gives an earliest accepted time of 9500 ms; the guard adds 30 s to the
        // scaled 10 s.
        constexpr int kNoTouchMs = 10000;
        constexpr int kEarliestMs = kNoTouchMs * 95 / 100;
        const int guard = Clock::scaled(kNoTouchMs) + 30000;
        ReaderRig rig;
        QVERIFY2(rig.touch.panel.started, qPrintable(rig.touch.panel.error));
        QSignalSpy idle(rig.reader.get(), &TsReadRawThread::Signals_touchScreenLongNoPressed);
        QSignalSpy pressed(rig.reader.get(), &TsReadRawThread::Signals_touchScreenPressed);
        Clock::ElapsedTimer since;
        since.start();
        QVERIFY(rig.reader->Start(false));
        QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 1, guard);
        QVERIFY2(since.elapsed() >= kEarliestMs, qPrintable(QString::number(since.elapsed())));
        rig.touch.line("touch press 300 400");
        QTRY_COMPARE(pressed.count(), 1);
        since.start();
        // Held for 15 s, the press must not bring a second idle signal.
        QVERIFY(QTest::qWaitFor([&] { return since.hasExpired(kNoTouchMs + 5000); }, guard));
        QCOMPARE(idle.count(), 1);
        since.start();
        rig.touch.line("touch release");
        // The release restarts the 10 s count, which ends in the second idle signal.
        QTRY_COMPARE_WITH_TIMEOUT(idle.count(), 2, guard);
        QVERIFY2(since.elapsed() >= kEarliestMs, qPrintable(QString::number(since.elapsed())));
    }

    // Slots 0 to 126 keep samples 1 to 127, slot 127 the last of the press.
    void longPressKeepsItsLastSample()
    {
        ReaderRig rig;
        QVERIFY2(rig.touch.panel.started, qPrintable(rig.touch.panel.error));
        QVERIFY(rig.touch.startReading(*rig.reader));
        // Samples go to target 2, so target 3 stays empty.
        rig.reader->currentPoint = 2;
        QSignalSpy ended(rig.reader.get(), &TsReadRawThread::Signals_touchScreenClicked);
        QSignalSpy shortEnd(rig.reader.get(), &TsReadRawThread::Signals_touchScreenReleased);
        QStringList pairs;
        // Sample i is (i, 1000 + i), so the last one is (300, 1300).
        for (int i = 1; i <= 300; ++i)
            pairs << QStringLiteral("%1,%2").arg(i).arg(1000 + i);
        QCOMPARE(rig.touch.line("touch samples " + pairs.join(' ')), QStringLiteral("ok"));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count() + shortEnd.count(), 1, 30000);
        const QVector<TsReadRawThread::RawSample> s = rig.reader->samples(2);
        // kSlots is 128: 127 slots of early samples plus the final one.
        QCOMPARE(s.size(), TsReadRawThread::kSlots);
        for (int i = 0; i < 127; ++i)
            QCOMPARE(s[i].x, i + 1);
        QCOMPARE(s[127].x, 300);
        QCOMPARE(s[127].y, 1300);
        QVERIFY(rig.reader->samples(3).isEmpty());
    }

    void windowsAndMedians()
    {
        struct Case
        {
            int index, x, y;
            bool in;
        };
        // The cases bound window 0 at 10 to 90 on both axes and window 4 at x 250 to 350 and y 350
        // to 450, bounds included; indexes 5 and -1 are in no window.
        const Case cases[] = {
                {0, 10, 10, true},    {0, 90, 90, true},    {0, 9, 50, false},
                {0, 91, 50, false},   {0, 50, 9, false},    {0, 50, 91, false},
                {1, 50, 750, true},   {2, 550, 750, true},  {3, 550, 50, true},
                {4, 250, 350, true},  {4, 350, 450, true},  {4, 249, 400, false},
                {4, 351, 400, false}, {4, 300, 349, false}, {4, 300, 451, false},
                {5, 50, 50, false},   {-1, 50, 50, false},
        };
        for (const Case &c : cases)
            QVERIFY2(TsReadRawThread::inWindow(c.index, c.x, c.y) == c.in,
                     qPrintable(QStringLiteral("%1 (%2, %3)").arg(c.index).arg(c.x).arg(c.y)));
        int m = 0;
        // An even count averages the middle two, truncating toward zero: 10 and 11 give 10, -3 and
        // -2 give -2.
        QVERIFY(TsReadRawThread::median({11, 10}, &m));
        QCOMPARE(m, 10);
        QVERIFY(TsReadRawThread::median({-2, -3}, &m));
        QCOMPARE(m, -2);
        QVERIFY(TsReadRawThread::median({7, 1, 5}, &m));
        QCOMPARE(m, 5);
        // An empty list gives no median and returns false.
        QVERIFY(!TsReadRawThread::median({}, &m));
        // Values no controller sends still give their median, without overflow.
        const int top = std::numeric_limits<int>::max();
        const int bottom = std::numeric_limits<int>::min();
        const struct
        {
            QVector<int> values;
            int median;
        } extremes[] = {{{top, top}, top},
                        {{top, top - 2}, top - 1},
                        {{bottom, bottom}, bottom},
                        {{bottom, top, top, bottom}, 0}};
        for (const auto &e : extremes) {
            QVERIFY(TsReadRawThread::median(e.values, &m));
            QCOMPARE(m, e.median);
        }
    }

    // A long press in the window is accepted; a later short press outside it
    // is judged on its own samples, not on what the first one left behind.
    void targetJudgedOnItsLastPress()
    {
        ReaderRig rig;
        QVERIFY2(rig.touch.panel.started, qPrintable(rig.touch.panel.error));
        using P = TsReadRawThread::CalibrationPosition;
        rig.reader->currentPoint = 1;
        QVERIFY(rig.touch.startReading(*rig.reader));
        // With no press yet, target 0 is not accepted.
        QVERIFY(!rig.reader->getpost(P(0))); // nothing pressed yet
        rig.reader->currentPoint = 0;
        QSignalSpy ends(rig.reader.get(), &TsReadRawThread::Signals_touchScreenReleased);
        QSignalSpy clicks(rig.reader.get(), &TsReadRawThread::Signals_touchScreenClicked);
        // Five samples near (50, 50), inside window 0, are accepted.
        rig.touch.line("touch samples 50,50 52,48 49,51 50,50 51,49");
        QTRY_COMPARE(ends.count() + clicks.count(), 1);
        QVERIFY(rig.reader->getpost(P(0)));
        // The second press falls outside window 0; only its two samples are kept, so the target is
        // no longer accepted.
        rig.touch.line("touch samples 200,200 200,200");
        QTRY_COMPARE(ends.count() + clicks.count(), 2);
        QCOMPARE(rig.reader->samples(0).size(), 2);
        QVERIFY(!rig.reader->getpost(P(0)));
    }

    void fitOfIdealMedians()
    {
        TsReadRawThread::Calibration cal;
        // Raw x 50 to 550 runs along screen y and raw y along screen x, so the fit swaps the axes.
        const int rawX[5] = {50, 50, 550, 550, 300};
        const int rawY[5] = {50, 750, 750, 50, 400};
        const int screenX[5] = {50, 750, 750, 50, 400};
        const int screenY[5] = {50, 50, 550, 550, 300};
        for (int i = 0; i < 5; ++i) {
            cal.x[i] = rawX[i];
            cal.y[i] = rawY[i];
            cal.xfb[i] = screenX[i];
            cal.yfb[i] = screenY[i];
        }
        QVERIFY(TsReadRawThread::fit(&cal));
        QCOMPARE(TsReadRawThread::pointercalText(cal), QByteArray("0 65535 8 65535 0 4 65536"));
    }

    // Presses on the five targets through tslib write the calibration file;
    // five equal raw x write nothing and keep the old file.
    void calibrationFile_data()
    {
        QTest::addColumn<bool>("degenerate");
        QTest::newRow("ideal targets") << false;
        QTest::newRow("five equal raw x") << true;
    }
    void calibrationFile()
    {
        QFETCH(bool, degenerate);
        ReaderRig rig;
        QVERIFY2(rig.touch.panel.started, qPrintable(rig.touch.panel.error));
        const QString file = rig.root.path("/etc/pointercal");
        // The old content shows whether a failed calibration leaves the file untouched.
        QVERIFY(rig.root.writeFile("/etc/pointercal", "old"));
        QVERIFY(rig.touch.startReading(*rig.reader));
        QPoint raw[TsReadRawThread::kTargets];
        for (int i = 0; i < TsReadRawThread::kTargets; ++i)
            raw[i] = QPoint(degenerate ? 300 : TouchRig::kIdealRaw[i].x(),
                            TouchRig::kIdealRaw[i].y());
        QVERIFY(rig.touch.pressTargets(*rig.reader, raw));
        // The return value says whether the file was written.
        QCOMPARE(rig.reader->performCalibration(), !degenerate);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(),
                 degenerate ? QByteArray("old") : QByteArray("0 65535 8 65535 0 4 65536"));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        if (!degenerate)
            QCOMPARE(int(st.st_mode & 07777), 0604);
    }

    void withoutPanelNothingRuns()
    {
        // With no panel present, the reader finds no device, and Start fails without starting the
        // thread.
        ReaderRig rig({{"present", false}});
        QVERIFY2(rig.touch.panel.started, qPrintable(rig.touch.panel.error));
        QVERIFY(!rig.reader->hasDevice());
        QVERIFY(!rig.reader->Start(false));
        QVERIFY(!rig.reader->isRunning());
    }
};

VK7_TEST(tst_TsReadRaw)
#include "tst_tsreadraw.moc"
