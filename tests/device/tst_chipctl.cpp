/*
 * Tests ChipCtl, which turns a mixing script of {KEYWORD:args} commands into motor and heater
 * frames. Its static side is checked on plain strings and on every project script built in as a
 * resource: parsing with anaCMDs, joining with combCMDs, and the duration estimates for the parts
 * before and after PAUSE. Running scripts go through a BoardRig. The frames the board model
 * received and those the program wrote are reduced to command text and compared in order, together
 * with echo waits, lamp signals and the failure text in ctl.failure() and
 * GlobalVariable::gs_mixErrInfo. The mix selector and error text are reset after each test, and
 * the clock scale stays at 0.1 or more for the whole case.
 */
#include "boardrig.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/projectinfo.h"
#include "device/chipctl.h"
#include "platform/clock.h"
#include "settings/cfgfile.h"
#include "testmain.h"

#include <atomic>

#include <QDir>
#include <QSignalSpy>

#include <mutex>

namespace {

// Motor and heater frames the board took, as "cmd d0d1" text, with arrival
// times. A frame resent after a late echo (a loaded machine) is counted once:
// no script sends the same frame twice in a row.
struct Sent
{
    // Parallel to atMs: atMs[i] is the time in ms at which the model read frames[i].
    QStringList frames;
    QList<double> atMs;
};

Sent sent(BoardRig &rig)
{
    Sent s;
    // received() is read through onModel, on the model's side, not directly from the test thread.
    for (const auto &r : rig.onModel([&] { return rig.model->received(); })) {
        if (uchar(r.frame.at(1)) == 0xA0)
            continue; // the controllers' own version query
        // The text is the three bytes after the first, as spaced uppercase hex, the same form
        // frame() produces for expected frames.
        const QString text = QString::fromLatin1(r.frame.mid(1, 3).toHex(' ').toUpper());
        if (!s.frames.isEmpty() && s.frames.last() == text)
            continue;
        s.frames << text;
        s.atMs << r.atMs;
    }
    return s;
}

// The frames as the program wrote them, at its own clock: the holds it keeps
// are measured there, not at the model's reads, which a busy machine delays.
struct Written
{
    explicit Written(Comdata *link)
    {
        // The lambda has no context object, so it runs in whichever thread emits frameWritten. The
        // mutex guards m_sent against sent() on the test thread. The size check lets mid(1, 3)
        // always find three bytes.
        m_connection = QObject::connect(link, &Comdata::frameWritten,
                                        [this](const QByteArray &f, qint64 atMs) {
                                            std::lock_guard<std::mutex> lock(m_mutex);
                                            if (f.size() < 4 || uchar(f.at(1)) == 0xA0)
                                                return;
                                            const QString text = QString::fromLatin1(
                                                    f.mid(1, 3).toHex(' ').toUpper());
                                            if (!m_sent.frames.isEmpty()
                                                && m_sent.frames.last() == text)
                                                return;
                                            m_sent.frames << text;
                                            m_sent.atMs << double(atMs);
                                        });
    }
    // Disconnects so the lambda, which captures this, cannot run after destruction.
    ~Written() { QObject::disconnect(m_connection); }
    Sent sent()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sent;
    }

private:
    QMetaObject::Connection m_connection;
    std::mutex m_mutex;
    Sent m_sent;
};

QString frame(uchar cmd, quint16 value)
{
    // Expected frames are built through Comdata::makeFrame, so they match the written bytes
    // without spelling them out.
    return QString::fromLatin1(Comdata::makeFrame(cmd, value).mid(1, 3).toHex(' ').toUpper());
}

bool runToEnd(ChipCtl &ctl)
{
    // Start() runs the script in the background. The result is what wait(60000) reports about the
    // script ending within 60 s.
    ctl.Start();
    return ctl.wait(60000);
}

QString builtInMix(const QString &project, int selector)
{
    TempRoot root; // the project loader reaches the reference-range store
    // The selector is set before loading because the loaded mix depends on it, and cleanup()
    // resets it. An empty string means the project did not load.
    GlobalVariable::spanellotindex.mixtype = selector;
    ProjectInfo info;
    QString path = PanelCatalog::projectPath(project, false);
    return info.loadFile(path) ? info.mix : QString();
}

// The mixing sections of a project file, read without loading its test items.
QString fileMix(const QString &path, int selector)
{
    QStringList lines;
    CfgFile::Load(lines, path, false);
    for (const QString &line : qAsConst(lines)) {
        // The first line beginning with $$ holds the mixing sections, and chooseMix picks the one
        // for the selector. A file without such a line gives an empty mix.
        if (line.startsWith(QLatin1String("$$")))
            return ProjectInfo::chooseMix(line.mid(2), selector);
    }
    return QString();
}

} // namespace

// The panel-script engine: its parser, joiner and duration estimates, and
// scripts run against the board model through the synchronous channel.
class tst_ChipCtl : public QObject
{
    Q_OBJECT

    double m_scale = 1.0;

private slots:
    // A script waits for about a hundred echoes in a row: the board model's
    // answers must stay well inside the echo wait on a busy machine.
    void initTestCase()
    {
        m_scale = Clock::timeScale();
        // The current scale is kept for cleanupTestCase. qMax raises a scale below 0.1 to 0.1 and
        // leaves larger ones as they are.
        Clock::setTimeScale(qMax(m_scale, 0.1));
    }
    void cleanupTestCase() { Clock::setTimeScale(m_scale); }

    void cleanup()
    {
        // ChipCtl and builtInMix write both globals, and later tests expect an empty error text.
        GlobalVariable::spanellotindex.mixtype = 0;
        GlobalVariable::gs_mixErrInfo = QString();
    }

    void parseAndJoin_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("joinsBack");
        // joinsBack says whether combCMDs, wrapping each command in braces, rebuilds the script
        // exactly. Parsing drops text outside braces, so "no braces" and "text between" do not
        // come back.
        QTest::newRow("empty") << "" << QStringList() << true;
        QTest::newRow("no braces") << "SPEED:100" << QStringList() << false;
        QTest::newRow("panel form")
                << "{SETTEMP:37}{WISE:1}{START:}{GEAR:7:1:2000:4500:4500:500}{PAUSE}"
                << QStringList {"SETTEMP:37", "WISE:1", "START:", "GEAR:7:1:2000:4500:4500:500",
                                "PAUSE"}
                << true;
        QTest::newRow("text between") << "{A}xx yy{B}" << QStringList {"A", "B"} << false;
        QTest::newRow("empty pair") << "{}{A}" << QStringList {"", "A"} << true;
        // An inner '{' becomes part of the command: "{{A}" parses to "{A" and rejoins as "{{A}".
        // An unclosed last command is dropped.
        QTest::newRow("nested opening") << "{{A}" << QStringList {"{A"} << true;
        QTest::newRow("unclosed last") << "{A}{B" << QStringList {"A"} << false;
    }
    void parseAndJoin()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, commands);
        QFETCH(bool, joinsBack);
        const QVector<QString> parsed = ChipCtl::anaCMDs(script);
        QCOMPARE(QStringList(parsed.toList()), commands);
        QCOMPARE(ChipCtl::combCMDs(parsed) == script, joinsBack);
    }

    void longScriptIsParsedWhole()
    {
        // Past 65,535 characters positions must not wrap.
        const QString script = QString(70000, QLatin1Char('x')) + "{DELAY:2}" + QString(70000, ' ')
                + "{DELAY:3}";
        // Both commands are found past 65,535 characters, and their delays add to 2 s + 3 s = 5000
        // ms.
        QCOMPARE(ChipCtl::anaCMDs(script).size(), 2);
        QCOMPARE(ChipCtl::getCMDsTime_Except_HDL_C(script), 5000);
    }

    void durationEstimates_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("mainMs");
        QTest::addColumn<int>("hdlMs");
        // Before PAUSE, DELAY:30 gives 30000 and UC:40:1250:800 gives 40 cycles of two 800 ms
        // halves, 64000. That leaves 35000 for the GEAR, 129000 in all. After PAUSE, DELAY:150 and
        // DELAY:3 make 153000, so SPEED and STOP add nothing.
        QTest::newRow("example") << "{DELAY:30}{GEAR:7:1:2000:4500:4500:500}{UC:40:1250:800}{PAUSE}"
                                    "{SPEED:5500}{DELAY:150}{STOP:}{DELAY:3}"
                                 << 129000 << 153000;
        // UC:2:1000:3500 counts 2 × 2 × 500 = 2000 rather than 2 × 2 × 3500.
        QTest::newRow("half-cycle above 3000 counts 500") << "{UC:2:1000:3500}" << 2000 << 0;
        QTest::newRow("pause first") << "{PAUSE}{DELAY:30}" << 0 << 30000;
        QTest::newRow("gear with five arguments") << "{GEAR:7:1:2000:4500:4500}" << 0 << 0;
        QTest::newRow("arguments missing") << "{DELAY}{UC:40:1250}{DELAY:}" << 0 << 0;
        // DELAY:65537 counts as 1 s (65537 mod 65536), and UC:257:1:10 counts as one cycle of two
        // 10 ms halves: 1000 + 20 = 1020.
        QTest::newRow("values cut to width") << "{DELAY:65537}{UC:257:1:10}" << 1020 << 0;
    }
    void durationEstimates()
    {
        QFETCH(QString, script);
        QFETCH(int, mainMs);
        QFETCH(int, hdlMs);
        QCOMPARE(ChipCtl::getCMDsTime_Except_HDL_C(script), mainMs);
        QCOMPARE(ChipCtl::getCMDsTime_HDL_C(script), hdlMs);
    }

    void builtInScriptsUseOnlyKnownCommands()
    {
        // Each keyword maps to the fewest arguments a built-in script may give it.
        const QHash<QString, int> needed {{"START", 0},     {"STOP", 0},    {"SLOWDOWN", 0},
                                          {"PAUSE", 0},     {"SPEED", 1},   {"WISE", 1},
                                          {"DELAY", 1},     {"SETTEMP", 1}, {"SPEEDUP", 1},
                                          {"SPEEDDOWN", 1}, {"GEAR", 6},    {"UC", 3}};
        PanelCatalog::initResources();
        const QStringList files = QDir(":/VORIKA_Project").entryList({"*.pob"});
        QVERIFY(files.size() > 10);
        for (const QString &file : files) {
            // Every file is checked under selectors 0, 1 and 2, since the chosen mix depends on
            // the selector.
            for (int selector = 0; selector <= 2; ++selector) {
                const QString mix = fileMix(":/VORIKA_Project/" + file, selector);
                QVERIFY2(ChipCtl::getCMDsTime_Except_HDL_C(mix) > 0, qPrintable(file));
                for (const QString &cmd : ChipCtl::anaCMDs(mix)) {
                    const QStringList f = cmd.split(':');
                    QVERIFY2(needed.contains(f.first()), qPrintable(file + ": " + cmd));
                    QVERIFY2(f.size() - 1 >= needed.value(f.first()),
                             qPrintable(file + ": " + cmd));
                }
            }
        }
    }

    void realPanelScriptFrameOrderAndEchoWaits()
    {
        const QString mix = builtInMix(QStringLiteral("GanGong"), 1);
        QVERIFY(mix.contains("{SPEED:1200}") && mix.contains("{SPEEDUP:1201}"));
        // The model echoes 300 ms late, so each confirmed frame must trail the previous one by at
        // least that much.
        BoardRig rig(QJsonObject {{"echoDelayMs", 300}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        // Waits until the heater controller has answered its version query before the script
        // starts.
        QTRY_VERIFY(!rig.temp->Get747Version().isEmpty());
        ChipCtl ctl(mix, ChipDevices {rig.channel.get(), rig.motor.get(), rig.temp.get()});
        Written written(rig.link.get());
        QSignalSpy started(&ctl, &ChipCtl::SpeedStart);
        QSignalSpy lampCheck(&ctl, &ChipCtl::getstart1);
        QSignalSpy lampStart(&ctl, &ChipCtl::getstart);
        QVERIFY(runToEnd(ctl));
        QVERIFY2(ctl.success(), qPrintable(GlobalVariable::gs_mixErrInfo.value()));
        QCOMPARE(GlobalVariable::gs_mixErrInfo.value(), QString());
        QCOMPARE(started.count(), 1);
        QCOMPARE(lampCheck.count(), 1);
        QCOMPARE(lampStart.count(), 1);

        // {SETTEMP:37}{WISE:1}{SPEED:5500}{START:}{DELAY:60}{SPEED:1200}{DELAY:5}
        // {GEAR:7:1:2000:4500:4500:500}{UC:40:1250:800}{SPEEDUP:1201}{DELAY:10}{STOP:}
        QStringList expected {frame(0x31, 3700),   frame(0x12, 0),    frame(0x14, 5500),
                              frame(0x1D, 0x01DC), frame(0x14, 1200), frame(0x12, 0),
                              frame(0x1D, 0x0130)};
        // SETTEMP:37 is sent as 3700. GEAR:7 repeats its pair of 0x17 and 0x15 frames seven times.
        for (int i = 0; i < 7; ++i)
            expected << frame(0x17, 4500) << frame(0x15, 2000);
        expected << frame(0x14, 1250) << frame(0x12, 0) << frame(0x1D, 0x0132);
        // UC:40 sends its 40 cycles as 80 frames alternating 0x12 and 0x13, bringing the list to
        // 107 frames.
        for (int i = 0; i < 80; ++i)
            expected << frame(i % 2 == 0 ? 0x12 : 0x13, 0);
        expected << frame(0x1D, 0x0032) << frame(0x17, 1201) << frame(0x10, 0);
        const Sent s = sent(rig);
        QCOMPARE(s.frames, expected);

        // Every confirmed command waits for its echo (300 ms late) before the
        // next frame leaves; the two frames of SPEEDUP go unconfirmed.
        const int speedupRun = expected.size() - 3;
        // Only the gap after index speedupRun, the third frame from the end, is exempt from the
        // echo wait.
        for (int i = 0; i + 1 < s.frames.size(); ++i) {
            if (i == speedupRun)
                continue;
            // These are the model's read times, which a busy machine can only lengthen, so only a
            // lower bound is checked.
            QVERIFY2(s.atMs.at(i + 1) - s.atMs.at(i) >= 300, qPrintable(QString::number(i)));
        }
        const Sent w = written.sent();
        QCOMPARE(w.frames, expected);
        // Indices 3 and 4 are START's 0x1D frame and the SPEED:1200 that follows it, with DELAY:60
        // in between, timed on the program's clock.
        QVERIFY(w.atMs.at(4) - w.atMs.at(3) >= 60000); // DELAY:60 after START
        QVERIFY(w.atMs.at(8) - w.atMs.at(7) >= 4500); // the GEAR hold after a speed-up
        // DELAY:10 separates SPEEDUP's last frame from STOP, the final frame.
        QVERIFY(w.atMs.last() - w.atMs.at(expected.size() - 2) >= 10000);
    }

    void lampSignalsFollowSelectorAndSpeed_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("starts");
        // Selectors 1 and 2 raise each lamp signal once, even though the script holds four
        // 1200/1201 speed commands. Selectors 0 and 3 raise neither.
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("1") << 1 << 1 << 1;
        QTest::newRow("2") << 2 << 1 << 1;
        QTest::newRow("3") << 3 << 0 << 0;
    }
    void lampSignalsFollowSelectorAndSpeed()
    {
        QFETCH(int, selector);
        QFETCH(int, checks);
        QFETCH(int, starts);
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        GlobalVariable::spanellotindex.mixtype = selector;
        ChipCtl ctl(QStringLiteral("{SPEED:1200}{SPEED:1201}{SPEEDUP:1201}{SPEEDUP:1200}"),
                    ChipDevices {rig.channel.get(), rig.motor.get(), rig.temp.get()});
        QSignalSpy lampCheck(&ctl, &ChipCtl::getstart1);
        QSignalSpy lampStart(&ctl, &ChipCtl::getstart);
        QVERIFY(runToEnd(ctl));
        QCOMPARE(lampCheck.count(), checks);
        QCOMPARE(lampStart.count(), starts);
    }

    void lampCheckNeedsTheEcho()
    {
        // With a silent board, SPEED:1200 gets no echo. The script fails there, raises no lamp
        // check and never sends STOP (0x10).
        BoardRig rig(QJsonObject {{"silent", true}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        GlobalVariable::spanellotindex.mixtype = 1;
        ChipCtl ctl(QStringLiteral("{SPEED:1200}{STOP:}"),
                    ChipDevices {rig.channel.get(), rig.motor.get(), rig.temp.get()});
        QSignalSpy lampCheck(&ctl, &ChipCtl::getstart1);
        QVERIFY(runToEnd(ctl));
        QVERIFY(!ctl.success());
        QCOMPARE(lampCheck.count(), 0);
        QCOMPARE(GlobalVariable::gs_mixErrInfo.value(), QStringLiteral("SPEED:reply time out"));
        QCOMPARE(rig.received(0x10), 0);
    }

    void stalledDiscFailsTheStart()
    {
        // A stalled disc reads speed 0 after START. That fails the script before SpeedStart and
        // before SPEED:1200 is sent.
        BoardRig rig(QJsonObject {{"stall", true}});
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        ChipCtl ctl(builtInMix(QStringLiteral("GanGong"), 1),
                    ChipDevices {rig.channel.get(), rig.motor.get(), rig.temp.get()});
        QSignalSpy started(&ctl, &ChipCtl::SpeedStart);
        QVERIFY(runToEnd(ctl));
        QVERIFY(!ctl.success());
        QCOMPARE(GlobalVariable::gs_mixErrInfo.value(), QStringLiteral("START:speed is 0"));
        QCOMPARE(started.count(), 0);
        QVERIFY(!sent(rig).frames.contains(frame(0x14, 1200))); // the rest is not run
    }

    void unansweredStopFailsTheScript()
    {
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        ChipCtl ctl(builtInMix(QStringLiteral("GanGong"), 1),
                    ChipDevices {rig.channel.get(), rig.motor.get(), rig.temp.get()});
        // The board falls silent at the lamp start, ten seconds before the STOP.
        Board747Model *model = rig.model;
        // With model as the context object, the lambda runs on the model's thread, so the silence
        // event is raised there.
        connect(&ctl, &ChipCtl::getstart, model, [model] {
            model->event(QJsonObject {{"event", "silent"}});
        });
        QVERIFY(runToEnd(ctl));
        QVERIFY(!ctl.success());
        // STOP is sent three times without a reply. The count is awaited because the model may
        // read the last copy after the script has ended.
        QCOMPARE(GlobalVariable::gs_mixErrInfo.value(), QStringLiteral("STOP:reply time out"));
        // Sent three times; the board's side may read the last one after the script gave up.
        QTRY_COMPARE(rig.received(0x10), 3);
    }

    void stopInsideDelayEndsWithoutFault()
    {
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        ChipCtl ctl(builtInMix(QStringLiteral("GanGong"), 1),
                    ChipDevices {rig.channel.get(), rig.motor.get(), rig.temp.get()});
        // The signal comes from the script's thread: count it there, atomically,
        // with the instrument time the delay begins.
        std::atomic<int> started {0};
        std::atomic<qint64> delayFrom {0};
        // Timing the delay from SpeedStart lets the check below tell an early end apart from the
        // full 60 s.
        connect(&ctl, &ChipCtl::SpeedStart, [&] {
            delayFrom = Clock::monotonicMs();
            ++started;
        });
        ctl.Start();
        QTRY_COMPARE_WITH_TIMEOUT(started.load(), 1, 10000); // now in DELAY:60
        Clock::sleepMs(5000);
        // Stopping 5 s into DELAY:60 ends the script as a success with no error text.
        ctl.Stop();
        QVERIFY(ctl.wait(60000));
        // Ended inside the delay, not at its end.
        QVERIFY(Clock::monotonicMs() - delayFrom < 60000);
        QVERIFY(ctl.success());
        QCOMPARE(GlobalVariable::gs_mixErrInfo.value(), QString());
        QCOMPARE(sent(rig).frames.last(), frame(0x1D, 0x01DC)); // nothing after START
    }

    void oddCommands()
    {
        // Skipped: a keyword without its argument, lower case, the marker, a
        // five-argument GEAR. WISE 2 turns counter-clockwise, a GEAR direction
        // of 2 clockwise; a stir of more than 127 cycles ends.
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        // The skipped commands send nothing. WISE:2 gives 0x13 where WISE:1 gives 0x12, and UC:130
        // sends all 260 alternating frames, two per cycle.
        ChipCtl ctl(QStringLiteral("{SPEED}{UC:40:1250}{speed:100}{PAUSE}{GEAR:1:1:1:1:1}"
                                   "{WISE:2}{SPEED:1000}{GEAR:1:2:100:200:10:10}{UC:130:1000:1}"),
                    ChipDevices {rig.channel.get(), rig.motor.get(), rig.temp.get()});
        QVERIFY(runToEnd(ctl));
        QVERIFY2(ctl.success(), qPrintable(GlobalVariable::gs_mixErrInfo.value()));
        QStringList expected {frame(0x13, 0),      frame(0x14, 1000), frame(0x12, 0),
                              frame(0x1D, 0x0128), frame(0x17, 200),  frame(0x15, 100),
                              frame(0x14, 1000),   frame(0x12, 0),    frame(0x1D, 0x0128)};
        for (int i = 0; i < 260; ++i)
            expected << frame(i % 2 == 0 ? 0x12 : 0x13, 0);
        QCOMPARE(sent(rig).frames, expected);
    }

    // A value the board must not get fails the whole script before any frame
    // leaves; the board model shows what reached it.
    void argumentRanges_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("failure");
        // Validation covers the whole script before anything is sent. In "heater 655" the valid
        // WISE:1 ahead of the bad value is not sent either, and "after the marker" shows that
        // commands after PAUSE are checked too.
        QTest::newRow("heater 655") << "{WISE:1}{SETTEMP:655}"
                                    << "SETTEMP:argument out of range";
        QTest::newRow("heater -1") << "{SETTEMP:-1}"
                                   << "SETTEMP:argument out of range";
        QTest::newRow("speed -1") << "{SETTEMP:37}{SPEED:-1}"
                                  << "SPEED:argument out of range";
        QTest::newRow("speed 6376") << "{SPEED:6376}"
                                    << "SPEED:argument out of range";
        QTest::newRow("speedup 70000") << "{SPEEDUP:70000}"
                                       << "SPEEDUP:argument out of range";
        QTest::newRow("speeddown -5") << "{SPEEDDOWN:-5}"
                                      << "SPEEDDOWN:argument out of range";
        QTest::newRow("wise 256") << "{WISE:256}"
                                  << "WISE:argument out of range";
        QTest::newRow("delay 65536") << "{SPEED:1000}{DELAY:65536}"
                                     << "DELAY:argument out of range";
        QTest::newRow("gear count 300") << "{GEAR:300:1:2000:4500:4500:500}"
                                        << "GEAR:argument out of range";
        QTest::newRow("gear high speed") << "{GEAR:7:1:2000:9000:4500:500}"
                                         << "GEAR:argument out of range";
        QTest::newRow("gear hold -1") << "{GEAR:7:1:2000:4500:4500:-1}"
                                      << "GEAR:argument out of range";
        QTest::newRow("stir speed") << "{UC:40:-1250:800}"
                                    << "UC:argument out of range";
        QTest::newRow("after the marker") << "{SPEED:1000}{PAUSE}{SETTEMP:100}"
                                          << "SETTEMP:argument out of range";
        // The passing edges of the failing rows: SETTEMP 49 and 0, speed 6375, WISE 255 and a hold
        // of 65535.
        QTest::newRow("at the limits") << "{SETTEMP:49}{SPEED:6375}{SETTEMP:0}{WISE:255}"
                                          "{GEAR:0:255:0:6375:0:65535}{UC:0:6375:65535}"
                                       << "";
    }
    void argumentRanges()
    {
        QFETCH(QString, script);
        QFETCH(QString, failure);
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        ChipCtl ctl(script, ChipDevices {rig.channel.get(), rig.motor.get(), rig.temp.get()});
        QVERIFY(runToEnd(ctl));
        // failure() and the global error text hold the same "KEYWORD:argument out of range" text,
        // and both are empty on success.
        QCOMPARE(ctl.failure(), failure);
        QCOMPARE(ctl.success(), failure.isEmpty());
        QCOMPARE(GlobalVariable::gs_mixErrInfo.value(), failure);
        const QList<int> speeds = rig.onModel([&] { return rig.model->receivedValues(0x14); });
        const QList<int> heater = rig.onModel([&] { return rig.model->receivedValues(0x31); });
        if (!failure.isEmpty()) {
            QVERIFY(sent(rig).frames.isEmpty());
        } else {
            QCOMPARE(speeds.value(0), 6375);
            // SETTEMP is sent × 100, so 49 becomes 4900 and 0 stays 0. The loops below hold every
            // row to speeds ≤ 6375 and heater values < 5000.
            QCOMPARE(heater, QList<int>({4900, 0}));
        }
        for (int v : speeds)
            QVERIFY(v <= 6375);
        for (int v : heater)
            QVERIFY(v < 5000);
    }

    void emptyScriptSendsNothing()
    {
        BoardRig rig;
        QVERIFY2(rig.ok(), qPrintable(rig.error));
        // An empty script and one without braces both succeed on the same rig, and neither sends a
        // frame.
        for (const QString &script : {QString(), QStringLiteral("no commands here")}) {
            ChipCtl ctl(script, ChipDevices {rig.channel.get(), rig.motor.get(), rig.temp.get()});
            QVERIFY(runToEnd(ctl));
            QVERIFY(ctl.success());
        }
        QVERIFY(sent(rig).frames.isEmpty());
    }
};

VK7_TEST(tst_ChipCtl)
#include "tst_chipctl.moc"
