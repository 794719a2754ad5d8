#include "CmdComm/boardcommands.h"
#include "CmdComm/fpgaloader.h"
#include "MiQC/miqc.h"
#include "TestCfg/agingprojectthread.h"
#include "TestCfg/chamberinout.h"
#include "TestCfg/debugagingprojectthread.h"
#include "TestCfg/projectinfctl.h"
#include "data/globalvariable.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "device/drawerwatch.h"
#include "fpgaimage.h"
#include "instrumentrig.h"
#include "platform/clock.h"
#include "platform/spibus.h"
#include "rigdevices.h"
#include "settings/devicesettingini.h"
#include "steptrail.h"
#include "testmain.h"
#include "timescalefloor.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>

#include <atomic>
#include <functional>
#include <memory>

namespace {
const QString kAgePanel = QStringLiteral(":/VORIKA_Project/agepanel.pob");
// A short two-phase script: the fault cases need no real mixing.
const QString kShortMix = QStringLiteral("{SETTEMP:37}{WISE:1}{SPEED:3000}{START:}{DELAY:2}"
                                         "{STOP:}{PAUSE}{SPEED:5500}{START:}{DELAY:2}{STOP:}");

// When a test stops a drawer cycle: while the drawer goes out, when it is
// out at the wait's first look (it was out before), or later while it is out.
enum DrawerStop { GoingOut, OutAtFirstLook, WhileOut };

// The aging panel's sample on the FPGA model.
QJsonObject agingSample(QJsonObject fpga = QJsonObject())
{
    QJsonObject items {{"GLU", QJsonObject {{"c", 5.5}, {"k", 24.81}, {"b", 0.063}}},
                       {"TG", QJsonObject {{"c", 1.5}, {"k", 8.715}, {"b", 0.026}}},
                       {"CHOL", QJsonObject {{"c", 4.5}, {"k", 11.92}, {"b", 0.041}}},
                       {"HDL-C", QJsonObject {{"c", 1.3}, {"k", 2.864}, {"b", 0.011}}}};
    fpga.insert(QStringLiteral("sample"),
                QJsonObject {{"project", "agepanel"}, {"items", items}, {"dryMs", 0}});
    if (!fpga.contains(QStringLiteral("zero")))
        fpga.insert(QStringLiteral("zero"), QJsonArray {8125, 100});
    return fpga;
}

// Shows every SPI word to a watcher, on the thread that sends it.
class WatchingBus : public SpiBus
{
public:
    explicit WatchingBus(std::function<void(quint32)> watch)
        : m_real(SpiBus::instance())
        , m_watch(std::move(watch))
    {
        SpiBus::setInstance(this);
    }
    ~WatchingBus() override { SpiBus::setInstance(nullptr); }
    bool transfer(quint32 word, quint32 *received) override
    {
        m_watch(word);
        return m_real->transfer(word, received);
    }

private:
    SpiBus *m_real;
    std::function<void(quint32)> m_watch;
};

// The instrument with the aging panel in the drawer and the panel loaded.
struct AgingRig
{
    explicit AgingRig(const QJsonObject &board = QJsonObject {{"chamberTemp", 37.0}},
                      const QJsonObject &fpga = agingSample())
        : rig(board, fpga)
        , channel(rig.link.get(), rig.motor.get())
        , reader(rig.collect.get())
    {
        programOptics(rig);
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get(), rig.flash.get(),
                          rig.collect.get(), rig.optics.get()});
        QString path = kAgePanel;
        loaded = project.loadFile(path);
        GlobalVariable::sOutputMsgType = 1;
    }
    ~AgingRig()
    {
        MiQC::setDevices({});
        GlobalVariable::sOutputMsgType = 2;
        GlobalVariable::gs_debugagingtype = 6;
    }
    bool ok() const { return rig.ok() && loaded; }
    RunDevices devices()
    {
        RunDevices d = rigDevices(rig, &channel, &reader);
        d.device = rig.device.get();
        return d;
    }
    // The day folders the aging runs wrote for this project.
    QStringList days() const
    {
        return QDir(QStringLiteral("./AgingTmpData"))
                .entryList({project.name + QLatin1Char('#') + '*'},
                           QDir::Dirs | QDir::NoDotAndDotDot);
    }
    int dayFolders() const { return days().size(); }
    // The folder the pass wrote to: one, whatever the day is now.
    QString folder() const
    {
        const QStringList written = days();
        return written.size() == 1 ? QStringLiteral("./AgingTmpData/") + written.first() + '/'
                                   : AgingRun::dataFolder(project.name);
    }
    QStringList lines(const QString &item) const
    {
        QFile f(folder() + item + QStringLiteral(".txt"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    InstrumentRig rig;
    CLS_ComCycleThread channel;
    CLS_ReadSpiThread reader;
    ProjectInfo project;
    bool loaded = false;
};

// The factory record of a working instrument: the power rails, the IR path
// and the DA levels that the self-check compares its readings with.
void workingFactoryRecord(CfgSettingIni &optics)
{
    FacInf inf = optics.getFacInf();
    inf.p12V_threshold = 52000;
    inf.n12V_threshold = 12000;
    inf.IR_threshold = 150 + 20 * 60; // the IR path's dark + gain x DA 60
    inf.wl340 = inf.wl405 = inf.wl450 = inf.wl505 = inf.wl546 = 60;
    inf.wl600 = inf.wl630 = inf.wl700 = inf.wl800 = 60;
    QStringList fields {CfgSettingIni::factoryKey("p12V_threshold"),
                        CfgSettingIni::factoryKey("n12V_threshold"),
                        CfgSettingIni::factoryKey("IR_threshold")};
    for (int w = 0; w < 9; ++w)
        fields << CfgSettingIni::factoryKey(CfgSettingIni::wavelengthField(w));
    optics.setFacInf(inf, fields);
}

// Follows a burn-in pass until finshed(): the trail begun before its start,
// or one from the step at hand when the steps do not matter.
QVector<int> follow(AgingRun &run, QSignalSpy &finished, StepTrail trail)
{
    QElapsedTimer guard;
    guard.start();
    while (finished.isEmpty() && guard.elapsed() < 240000) {
        trail.look(run.step());
        finished.wait(1);
    }
    trail.look(run.step());
    return trail.steps();
}
QVector<int> follow(AgingRun &run, QSignalSpy &finished)
{
    return follow(run, finished, StepTrail(run.step()));
}

// Collects the warnings while it lives.
struct Warnings
{
    Warnings()
    {
        s_lines.clear();
        m_old = qInstallMessageHandler(
                [](QtMsgType t, const QMessageLogContext &, const QString &m) {
                    if (t == QtWarningMsg) {
                        std::lock_guard<std::mutex> lock(s_mutex);
                        s_lines << m;
                    }
                });
    }
    ~Warnings()
    {
        qInstallMessageHandler(m_old);
        // A failing test shows what the run said.
        if (QTest::currentTestFailed()) {
            for (const QString &line : lines())
                qWarning().noquote() << "the run warned:" << line;
        }
    }
    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_lines;
    }
    bool any(const QString &part) const
    {
        for (const QString &l : lines()) {
            if (l.contains(part))
                return true;
        }
        return false;
    }
    static std::mutex s_mutex;
    static QStringList s_lines;
    QtMessageHandler m_old;
};
std::mutex Warnings::s_mutex;
QStringList Warnings::s_lines;
} // namespace

class tst_AgingThreads : public QObject
{
    Q_OBJECT

private slots:
    void agePanelIsAFullProject()
    {
        TempRoot root;
        ProjectInfo project;
        QString path = kAgePanel;
        QVERIFY(project.loadFile(path));
        QCOMPARE(project.name, QStringLiteral("agepanel"));
        QVERIFY(project.mix.contains(QLatin1String("{PAUSE}")));
        QStringList names;
        for (const TestInfo &t : qAsConst(project.tests))
            names << t.Name();
        QVERIFY(names.contains(QStringLiteral("HDL-C")));
        QVERIFY(names.size() > 1);
    }

    // One whole pass of the aging panel, its steps and its data files.
    void burnInPassWritesTheAgingRecords()
    {
        AgingRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        AgingProjectThread run(&r.project, nullptr, r.devices());
        QSignalSpy finished(&run, &AgingProjectThread::finshed);
        QSignalSpy errors(&run, &AgingProjectThread::Signal_err);
        const StepTrail trail(run.step());
        run.Start();
        const QVector<int> steps = follow(run, finished, trail);
        QVERIFY(run.wait(20000));
        QVERIFY2(errors.isEmpty(), "no fault in a nominal pass");
        QCOMPARE(steps.first(), 3);
        QCOMPARE(steps.last(), 9);
        for (int step : {4, 5, 6, 7})
            QVERIFY2(steps.contains(step), qPrintable(QString::number(step)));
        const QStringList glu = r.lines(QStringLiteral("GLU"));
        QVERIFY2(glu.size() == 1 + 40 + 2, qPrintable(glu.join('\n')));
        QVERIFY(glu.first().startsWith(QLatin1String("************Test started at ")));
        QVERIFY(glu.last().startsWith(QLatin1String("============Test finished at ")));
        QVERIFY(!glu.at(glu.size() - 2).isEmpty()); // the result line
        const QStringList hdlc = r.lines(QStringLiteral("HDL-C"));
        // Start, ten point lines, result, finished.
        QVERIFY2(hdlc.size() == 1 + 10 + 2, qPrintable(hdlc.join('\n')));
        QVERIFY(hdlc.first().startsWith(QLatin1String("************Test started at ")));
        QVERIFY(hdlc.at(1).contains(QLatin1String("A1:")));
        QVERIFY(hdlc.last().startsWith(QLatin1String("============Test finished at ")));
        QVERIFY(QFile::exists(r.folder() + QStringLiteral("deviceinfo.txt")));
        // The second drawer cycle left the drawer in.
        QCOMPARE(int(r.rig.mcu->GetChamberState()), 0);
    }

    void emptyNameRunsNothing()
    {
        AgingRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ProjectInfo unnamed = r.project;
        unnamed.name.clear();
        AgingProjectThread run(&unnamed, nullptr, r.devices());
        QCOMPARE(run.step(), 8);
        QSignalSpy finished(&run, &AgingProjectThread::finshed);
        run.Start();
        QCOMPARE(finished.count(), 1);
        QVERIFY(!run.isRunning());
    }

    void middleSpeed_data()
    {
        QTest::addColumn<QList<int>>("speeds");
        QTest::addColumn<int>("middle");
        QTest::newRow("1200 0 1300") << QList<int> {1200, 0, 1300} << 1200;
        QTest::newRow("last three") << QList<int> {5, 1190, 1210, 1250} << 1210;
        QTest::newRow("padded") << QList<int> {1200} << 0;
    }
    void middleSpeed()
    {
        QFETCH(QList<int>, speeds);
        QFETCH(int, middle);
        QCOMPARE(AgingRun::middleSpeed(speeds), middle);
    }

    // The lamp start's second sequence falls short: the leak path needs all
    // 60 location values in 380..480, one outside gives the shortfall path.
    void lampStartShortfall_data()
    {
        QTest::addColumn<int>("outside");
        QTest::addColumn<uint>("bit");
        QTest::addColumn<QString>("warning");
        QTest::newRow("leak") << -1 << 0x10000u << "location:";
        QTest::newRow("one outside") << 17 << 0x400u << "zero:";
    }
    void lampStartShortfall()
    {
        QFETCH(int, outside);
        QFETCH(uint, bit);
        QFETCH(QString, warning);
        QJsonArray location;
        for (int i = 0; i < 60; ++i)
            location.append(i == outside ? 21000 : 5250);
        AgingRig r(QJsonObject {{"chamberTemp", 37.0}},
                   agingSample(QJsonObject {{"location", location}}));
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        r.project.mix = kShortMix;
        std::atomic<bool> stalled {false};
        // The count word of the second sequence (eight entries): the counter stops.
        WatchingBus bus([&](quint32 word) {
            if (word == 0x00120008u && !stalled.exchange(true))
                r.rig.fpga.event(QJsonObject {{"event", "counter-stall"}});
        });
        Warnings warnings;
        AgingProjectThread run(&r.project, nullptr, r.devices());
        QSignalSpy finished(&run, &AgingProjectThread::finshed);
        QSignalSpy errors(&run, &AgingProjectThread::Signal_err);
        run.Start();
        follow(run, finished);
        QVERIFY(run.wait(20000));
        QCOMPARE(run.step(), 8);
        QCOMPARE(errors.count(), 1);
        QVERIFY2(warnings.any(warning), qPrintable(warnings.lines().join('\n')));
        QVERIFY(warnings.any(QStringLiteral("ram_write_count:")));
        Q_UNUSED(bit)
    }

    // A drawer that does not open or close ends the pass with its code.
    void drawerFaults_data()
    {
        QTest::addColumn<bool>("failOut");
        QTest::addColumn<QString>("code");
        QTest::newRow("does not open") << true << "0202";
        QTest::newRow("does not close") << false << "0203";
    }
    void drawerFaults()
    {
        QFETCH(bool, failOut);
        QFETCH(QString, code);
        AgingRig r(QJsonObject {{"chamberTemp", 37.0}, {"drawerFails", failOut}});
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        std::atomic<bool> failed {false};
        // The adjustment's first word: the drawer is out, its next move fails.
        WatchingBus bus([&](quint32) {
            if (!failOut && r.rig.mcu->GetChamberState() == 1 && !failed.exchange(true))
                r.rig.board.event(QJsonObject {{"event", "drawer-fail"}});
        });
        Warnings warnings;
        AgingProjectThread run(&r.project, nullptr, r.devices());
        QSignalSpy finished(&run, &AgingProjectThread::finshed);
        QSignalSpy drawer(&run, &AgingProjectThread::ChamberInOutError);
        run.Start();
        follow(run, finished);
        QVERIFY(run.wait(20000));
        QCOMPARE(drawer.count(), 1);
        QCOMPARE(drawer.first().first().toString(), code);
        QCOMPARE(finished.count(), 1);
        QVERIFY(warnings.any(QStringLiteral("Aging Chamber")));
    }

    // The burn-in waits for its drawer once, for the drawer's twelve seconds
    // within half again on either side: a drawer that opens in seven tenths
    // of them goes on to be closed; one that takes 1.4 times them is "0202",
    // given up no sooner than the twelve seconds, and is not told to close. A
    // stop that comes as the drawer is sent out ends the wait: no fault, and
    // the drawer is sent home.
    void burnInDrawerWait_data()
    {
        QTest::addColumn<int>("drawerMs");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("code");
        QTest::newRow("seven tenths") << 8400 << false << QString();
        QTest::newRow("1.4 times") << 16800 << false << QStringLiteral("0202");
        QTest::newRow("stopped") << 100000000 << true << QString();
    }
    void burnInDrawerWait()
    {
        QFETCH(int, drawerMs);
        QFETCH(bool, stop);
        QFETCH(QString, code);
        // The 3.6 s between a row's drawer and the wait's end are 1.4 s of a
        // busy machine's time.
        const TimeScaleFloor scale(0.4);
        const NoReplyFloor ownTime;
        AgingRig r(QJsonObject {{"chamberTemp", 37.0}, {"drawerMs", drawerMs}});
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        AgingProjectThread run(&r.project, nullptr, r.devices());
        QSignalSpy finished(&run, &AgingProjectThread::finshed);
        QSignalSpy drawer(&run, &AgingProjectThread::ChamberInOutError);
        std::atomic<qint64> sentOutMs {-1};
        std::atomic<qint64> gaveUpMs {-1};
        // On the run's thread, as the drawer is sent out and as it fails.
        connect(
                r.rig.mcu.get(), &McuCtl::Signal_HasPanel, &run,
                [&] {
                    sentOutMs = Clock::monotonicMs();
                    if (stop)
                        run.Stop();
                },
                Qt::DirectConnection);
        connect(
                &run, &AgingProjectThread::ChamberInOutError, &run,
                [&] { gaveUpMs = Clock::monotonicMs(); }, Qt::DirectConnection);
        const auto closes = [&] {
            return r.rig.board.onModel([&] {
                int n = 0;
                for (const auto &frame : r.rig.board.model->received())
                    n += uchar(frame.frame.at(1)) == BoardCommand::kDrawerIn ? 1 : 0;
                return n;
            });
        };
        run.Start();
        if (drawerMs < DrawerWatch::kLengthMs && !stop) {
            // Opened in time, sent back in: the pass need not go on.
            QVERIFY(QTest::qWaitFor([&] { return closes() > 0 || run.isFinished(); }, 120000));
            run.Stop();
        }
        QVERIFY(run.wait(120000));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QCOMPARE(drawer.count(), code.isEmpty() ? 0 : 1);
        if (!code.isEmpty()) {
            QCOMPARE(drawer.first().first().toString(), code);
            QVERIFY2(gaveUpMs - sentOutMs >= DrawerWatch::kLengthMs,
                     qPrintable(QStringLiteral("gave up after %1 ms").arg(gaveUpMs - sentOutMs)));
        }
        QCOMPARE(closes() > 0, drawerMs < DrawerWatch::kLengthMs || stop);
    }

    void kindSixRunsNothing()
    {
        AgingRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        // The board's first drawer report comes on its own time: start from a
        // drawer known to be in, so "nothing moved" can be read afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(int(r.rig.mcu->GetChamberState()), 0, 20000);
        GlobalVariable::gs_debugagingtype = 6;
        DebugAgingProjectThread run(&r.project, nullptr, r.devices());
        QSignalSpy finish(&run, &DebugAgingProjectThread::daagingfinsh);
        run.Start();
        QVERIFY(run.wait(5000));
        QVERIFY(finish.isEmpty());
        QCOMPARE(int(r.rig.mcu->GetChamberState()), 0);
    }

    void limits_data()
    {
        QTest::addColumn<int>("kind"); // 0 jump, 1 drawer speed, 2 SPI band
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("flagged");
        QTest::newRow("jump 600") << 0 << 600 << false;
        QTest::newRow("jump 601") << 0 << 601 << true;
        QTest::newRow("jump -601") << 0 << -601 << true;
        QTest::newRow("speed 1250") << 1 << 1250 << false;
        QTest::newRow("speed 1251") << 1 << 1251 << true;
        QTest::newRow("speed 1150") << 1 << 1150 << false;
        QTest::newRow("speed 1149") << 1 << 1149 << true;
        QTest::newRow("spi 1100") << 2 << 1100 << false;
        QTest::newRow("spi 1101") << 2 << 1101 << true;
        QTest::newRow("spi 1299") << 2 << 1299 << true;
        QTest::newRow("spi 1300") << 2 << 1300 << false;
    }
    void limits()
    {
        QFETCH(int, kind);
        QFETCH(int, value);
        QFETCH(bool, flagged);
        if (kind == 0)
            QCOMPARE(DebugAgingProjectThread::jumped(10000, 10000 + value), flagged);
        else if (kind == 1)
            QCOMPARE(DebugAgingProjectThread::drawerSpeedOff(value), flagged);
        else
            QCOMPARE(DebugAgingProjectThread::spiSpeedOk(value), flagged);
    }

    // Whole aging stopped during the motor aging: nothing further, no text.
    void stoppedWholeAgingEmitsNothing()
    {
        AgingRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        GlobalVariable::gs_debugagingtype = 5;
        DebugAgingProjectThread run(&r.project, nullptr, r.devices());
        QSignalSpy finish(&run, &DebugAgingProjectThread::daagingfinsh);
        run.Start();
        QTRY_VERIFY_WITH_TIMEOUT(r.rig.motor->ReadSpeed() >= 2500, 60000);
        run.Stop();
        QVERIFY(run.wait(20000));
        QVERIFY(finish.isEmpty());
        // The stop halted the disc: it runs down.
        QTRY_VERIFY_WITH_TIMEOUT(!r.rig.motor->IsRotating(), 60000);
    }

    // A pass that runs past midnight keeps writing to the folder of the day it
    // began measuring: its start, raw and finished lines stay in one file.
    void passStaysInItsDayFolder()
    {
        struct Pass : AgingRun
        {
            using AgingRun::AgingRun;
            using AgingRun::beginPassFolder;
            using AgingRun::savetoTmpData;
        };
        AgingRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        Pass pass(&r.project, r.devices(), nullptr);
        const TimeScaleFloor realTime(1.0); // a minute's room on either side of midnight
        const QDate day = Clock::currentDateTime().date();
        const QString glu = QStringLiteral("GLU");
        Clock::setCurrentDateTime(QDateTime(day, QTime(23, 59, 0)));
        pass.beginPassFolder();
        QVERIFY(pass.savetoTmpData(glu, AgingRun::kStarted.arg(AgingRun::lineTime())));
        Clock::setCurrentDateTime(QDateTime(day.addDays(1), QTime(0, 0, 30)));
        QVERIFY(pass.savetoTmpData(glu, AgingRun::kFinished.arg(AgingRun::lineTime())));
        QCOMPARE(r.dayFolders(), 1);
        QVERIFY2(pass.passFolder().endsWith(day.toString(QStringLiteral("#yyyyMMdd/"))),
                 qPrintable(pass.passFolder()));
        const QStringList lines = r.lines(glu);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.first().contains(QLatin1String("at 2359")), qPrintable(lines.first()));
        QVERIFY2(lines.last().contains(QLatin1String("finished at 0000")),
                 qPrintable(lines.last()));
    }

    // The short kinds run to their end and say so; hour-long ones shortened.
    void kindsFinish_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("motor") << 0 << "电机老化结束";
        QTest::newRow("drawer") << 1 << "进出舱老化结束";
        QTest::newRow("spi") << 4 << "SPI老化结束";
        QTest::newRow("exposure") << 2 << "曝光老化结束";
    }
    void kindsFinish()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        AgingRig r(QJsonObject {{"chamberTemp", 37.0}}, agingSample());
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        GlobalVariable::gs_debugagingtype = kind;
        DebugAgingProjectThread run(&r.project, nullptr, r.devices());
        DebugAgingProjectThread::Counts counts;
        counts.motorSlowChecks = 3;
        counts.motorFastChecks = 3;
        counts.drawerCycles = 1;
        counts.spiAttempts = 2;
        counts.spiFlashSeconds = 3;
        counts.exposureMeasurements = 1;
        run.setCounts(counts);
        QSignalSpy finish(&run, &DebugAgingProjectThread::daagingfinsh);
        Warnings warnings;
        run.Start();
        QVERIFY(run.wait(200000));
        QCOMPARE(finish.count(), 1);
        QCOMPARE(finish.first().first().toString(), text);
        QVERIFY2(!warnings.any(QStringLiteral("spi read error")),
                 qPrintable(warnings.lines().join('\n')));
        if (kind == DebugAgingProjectThread::Exposure) {
            // Start, forty raw lines, finished; no result line.
            QCOMPARE(r.dayFolders(), 1);
            const QStringList glu = r.lines(QStringLiteral("GLU"));
            QVERIFY2(glu.size() == 42, qPrintable(glu.join('\n')));
            QVERIFY(glu.last().startsWith(QLatin1String("============Test finished at ")));
            // The comparison reads each cycle's own samples: the reacting
            // sample's holes move between early cycles, the reference does not.
            QVERIFY(warnings.any(QStringLiteral("last value:")));
            QVERIFY(!warnings.any(QStringLiteral("hole:29 ")));
            // Hours long and unattended: the disc does not go on turning after it.
            QTRY_VERIFY_WITH_TIMEOUT(
                    !r.rig.board.onModel([&] { return r.rig.board.model->running(); }), 10000);
        }
    }

    // A stop in any drawer cycle ends it with the drawer home: in the plain
    // cycle that opens the motor, drawer, exposure and SPI agings, in the
    // drawer aging's own cycles and in the burn-in's cycle, whose optical
    // adjustment is a step of it. The drawer is told in at once, within half
    // of the five seconds out, whether the stop came while it went out, when
    // it was out at the wait's first look, or later while it was out; a stop
    // in the adjustment takes effect as the adjustment ends (its last word
    // to the FPGA).
    void stopInEveryDrawerCycleSendsTheDrawerHome_data()
    {
        QTest::addColumn<int>("kind"); // the aging kind; -1 the burn-in
        QTest::addColumn<int>("out"); // the move out (from 1) whose cycle is stopped
        QTest::addColumn<int>("outMs"); // that cycle's time out
        QTest::addColumn<int>("moment");
        const QVector<QPair<const char *, int>> plain {
                {"motor", DebugAgingProjectThread::Motor},
                {"drawer", DebugAgingProjectThread::Drawer},
                {"exposure", DebugAgingProjectThread::Exposure},
                {"spi", DebugAgingProjectThread::Spi}};
        const QVector<QPair<const char *, int>> moments {{"going out", GoingOut},
                                                         {"out at the first look", OutAtFirstLook},
                                                         {"while out", WhileOut}};
        for (const auto &kind : plain) {
            for (const auto &moment : moments)
                QTest::addRow("%s, %s", kind.first, moment.first)
                        << kind.second << 1 << 5000 << moment.second;
        }
        // The drawer aging's own cycles follow its plain one.
        QTest::newRow("drawer aging's cycle, going out")
                << int(DebugAgingProjectThread::Drawer) << 2 << 1000 << int(GoingOut);
        QTest::newRow("drawer aging's cycle, while out")
                << int(DebugAgingProjectThread::Drawer) << 2 << 1000 << int(WhileOut);
        QTest::newRow("burn-in, going out") << -1 << 1 << 5000 << int(GoingOut);
        QTest::newRow("burn-in, out at the first look") << -1 << 1 << 5000 << int(OutAtFirstLook);
        // A second in: the adjustment is under way.
        QTest::newRow("burn-in, adjusting") << -1 << 1 << 5000 << int(WhileOut);
    }
    void stopInEveryDrawerCycleSendsTheDrawerHome()
    {
        QFETCH(int, kind);
        QFETCH(int, out);
        QFETCH(int, outMs);
        QFETCH(int, moment);
        // Five seconds are two of a busy machine's here; a machine so busy that
        // the stop came only after the time out tries again on a slower clock.
        for (int attempt = 1;; ++attempt) {
            const TimeScaleFloor scale(qMin(1.0, 0.4 * attempt));
            const int drawer = moment == OutAtFirstLook ? 1 : 0;
            AgingRig r(QJsonObject {{"chamberTemp", 37.0}, {"drawer", drawer}});
            QVERIFY2(r.ok(), qPrintable(r.rig.error()));
            r.project.mix = kShortMix;
            GlobalVariable::gs_debugagingtype = kind;
            // The board's first drawer report comes on its own time.
            QTRY_COMPARE_WITH_TIMEOUT(int(r.rig.mcu->GetChamberState()), drawer, 20000);
            std::unique_ptr<AgingRun> run;
            if (kind < 0)
                run.reset(new AgingProjectThread(&r.project, nullptr, r.devices()));
            else
                run.reset(new DebugAgingProjectThread(&r.project, nullptr, r.devices()));
            std::atomic<int> outs {0};
            std::atomic<qint64> outAtMs {-1}; // the stopped cycle's drawer reported out
            std::atomic<qint64> stoppedAtMs {-1};
            std::atomic<qint64> lastWordAtMs {-1}; // the run's last word to the FPGA
            std::atomic<qint64> toldInMs {-1}; // after the stop and the run's last word
            std::atomic<bool> inBeforeStop {false}; // the cycle's own "in" came first
            WatchingBus bus([&](quint32) {
                if (QThread::currentThread() == run.get())
                    lastWordAtMs = Clock::monotonicMs();
            });
            QObject hooks; // goes first, and the hooks with it
            const auto stop = [&] {
                if (stoppedAtMs.load() < 0) {
                    stoppedAtMs = Clock::monotonicMs();
                    run->Stop();
                }
            };
            // On the run's thread, as it sends the drawer out.
            connect(
                    r.rig.mcu.get(), &McuCtl::Signal_HasPanel, &hooks,
                    [&] {
                        if (++outs == out && moment != WhileOut)
                            stop();
                    },
                    Qt::DirectConnection);
            connect(
                    r.rig.link.get(), &Comdata::Signal_ChamberChanged, &hooks,
                    [&](uchar state) {
                        if (state == 1 && outs.load() == out && outAtMs.load() < 0)
                            outAtMs = Clock::monotonicMs();
                    },
                    Qt::DirectConnection);
            const QByteArray in = Comdata::makeFrame(BoardCommand::kDrawerIn, 0, 0);
            connect(
                    r.rig.link.get(), &Comdata::frameWritten, &hooks,
                    [&](const QByteArray &bytes, qint64 atMs) {
                        if (bytes != in)
                            return;
                        if (stoppedAtMs.load() < 0) {
                            inBeforeStop = outAtMs.load() >= 0;
                        } else if (toldInMs.load() < 0) {
                            toldInMs = atMs - qMax(stoppedAtMs.load(), lastWordAtMs.load());
                        }
                    },
                    Qt::DirectConnection);
            if (kind < 0)
                static_cast<AgingProjectThread *>(run.get())->Start();
            else
                static_cast<DebugAgingProjectThread *>(run.get())->Start();
            if (moment == WhileOut) {
                // A fifth into the time out, on the program's clock.
                QVERIFY(QTest::qWaitFor([&] { return outAtMs.load() >= 0; }, 120000));
                QVERIFY(QTest::qWaitFor(
                        [&] { return Clock::monotonicMs() >= outAtMs.load() + outMs / 5; },
                        120000));
                stop();
                if (inBeforeStop) {
                    QVERIFY(run->wait(120000));
                    QVERIFY2(attempt < 3, "the stop came after the cycle's time out each time");
                    continue;
                }
            }
            QVERIFY(run->wait(120000));
            QVERIFY(stoppedAtMs.load() >= 0);
            QVERIFY2(toldInMs.load() >= 0, "the drawer was left out");
            QVERIFY2(toldInMs.load() < 2500,
                     qPrintable(QStringLiteral("told in after %1 ms").arg(toldInMs.load())));
            const auto lastDrawerCommand = [&] {
                return r.rig.board.onModel([&] {
                    uchar last = 0;
                    for (const auto &frame : r.rig.board.model->received()) {
                        const uchar command = uchar(frame.frame.at(1));
                        if (command == BoardCommand::kDrawerIn
                            || command == BoardCommand::kDrawerOut)
                            last = command;
                    }
                    return last;
                });
            };
            QTRY_COMPARE_WITH_TIMEOUT(lastDrawerCommand(), BoardCommand::kDrawerIn, 20000);
            QTRY_COMPARE_WITH_TIMEOUT(
                    r.rig.board.onModel([&] { return r.rig.board.model->drawerState(); }), 0,
                    60000);
            break;
        }
    }

    // A stop in the exposure aging's table hold ends it as a stop while
    // measuring does, not as a fault; its measurement never begins.
    void exposureHoldStopIsAStop()
    {
        AgingRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        r.project.mix = kShortMix;
        GlobalVariable::gs_debugagingtype = DebugAgingProjectThread::Exposure;
        DebugAgingProjectThread run(&r.project, nullptr, r.devices());
        std::atomic<bool> stopped {false};
        // The table's count as its sender writes it: the operator stops.
        WatchingBus bus([&](quint32 word) {
            if ((word & 0xFFFF0000u) == 0x00120000u && run.step() == AgingRun::StepTesting
                && !stopped.exchange(true))
                run.Stop();
        });
        run.Start();
        QVERIFY(run.wait(120000));
        QVERIFY(stopped);
        QCOMPARE(run.step(), int(AgingRun::StepStopped));
        QVERIFY(r.lines(QStringLiteral("GLU")).isEmpty());
    }

    // A board that falls silent under a turning disc: the drawer cycle's halt
    // ends with the silent board's fault instead of waiting on its last word.
    void drawerAgingOnABoardGoneSilent()
    {
        AgingRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        GlobalVariable::gs_debugagingtype = DebugAgingProjectThread::Drawer;
        DebugAgingProjectThread run(&r.project, nullptr, r.devices());
        DebugAgingProjectThread::Counts counts;
        counts.drawerCycles = 2;
        run.setCounts(counts);
        QSignalSpy finish(&run, &DebugAgingProjectThread::daagingfinsh);
        Warnings warnings;
        run.Start();
        // The board falls silent as soon as the disc turns (the panel check's
        // spin): the cycle's halt then only has the board's last word.
        QVERIFY(QTest::qWaitFor([&] { return r.rig.link->speed.load() >= 500; }, 120000));
        r.rig.board.event(QJsonObject {{"event", "silent"}});
        QVERIFY(run.wait(120000));
        QVERIFY(finish.isEmpty());
        QVERIFY2(warnings.any(QStringLiteral("0303")), qPrintable(warnings.lines().join('\n')));
    }

    // The burn-in on a board that falls silent in the panel check's spin: the
    // pass ends at the first silent report with 0303, as the drawer aging
    // does, instead of measuring on and saying so at its last drawer cycle.
    void burnInOnABoardGoneSilent()
    {
        AgingRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        r.project.mix = kShortMix;
        Warnings warnings;
        AgingProjectThread run(&r.project, nullptr, r.devices());
        QSignalSpy finished(&run, &AgingProjectThread::finshed);
        QSignalSpy drawer(&run, &AgingProjectThread::ChamberInOutError);
        run.Start();
        QVERIFY(QTest::qWaitFor([&] { return r.rig.link->speed.load() >= 500; }, 120000));
        r.rig.board.event(QJsonObject {{"event", "silent"}});
        follow(run, finished);
        QVERIFY(run.wait(20000));
        QCOMPARE(run.step(), 8);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(drawer.count(), 1);
        QCOMPARE(drawer.first().first().toString(), QStringLiteral("0303"));
        QVERIFY2(warnings.any(QStringLiteral("0303")), qPrintable(warnings.lines().join('\n')));
        // The measurement was cut short, and no HDL-C phase followed.
        const QStringList glu = r.lines(QStringLiteral("GLU"));
        QVERIFY2(glu.isEmpty() || glu.last().startsWith(QLatin1String("============Test stopped")),
                 qPrintable(glu.join('\n')));
        QVERIFY(r.lines(QStringLiteral("HDL-C")).isEmpty());
    }

    // Leaving the burn-in screen in the pass's closing two-minute rest ends
    // the pass at once, not when the rest is over.
    void stopEndsTheClosingRest()
    {
        const TimeScaleFloor scale(0.05); // the rest is 6 s here, a stop far less
        AgingRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        r.project.mix = kShortMix;
        AgingProjectThread run(&r.project, nullptr, r.devices());
        QSignalSpy finished(&run, &AgingProjectThread::finshed);
        run.Start();
        QVERIFY(QTest::qWaitFor([&] { return run.step() == 9; }, 600000));
        // The closing drawer cycle: out, then in; the rest follows at once.
        QVERIFY(QTest::qWaitFor([&] { return r.rig.mcu->GetChamberState() == 1; }, 120000));
        QVERIFY(QTest::qWaitFor([&] { return r.rig.mcu->GetChamberState() == 0; }, 120000));
        Clock::ElapsedTimer stopping;
        stopping.start();
        run.Stop();
        QVERIFY(run.wait(120000));
        QVERIFY2(stopping.elapsed() < 60000,
                 qPrintable(QStringLiteral("%1 ms of the instrument").arg(stopping.elapsed())));
        QCOMPARE(finished.count(), 1);
    }

    // SPI aging as a whole run: an attempt flashes, with register tests
    // meanwhile, only while the disc turns at 1101..1299 and the first
    // correction value lies above the second. Its table goes through the
    // runs' one sender: on a fast clock, one that a busy bus holds back for a
    // second, within the reply floor of two, still goes out.
    void spiAgingAttempts_data()
    {
        QTest::addColumn<int>("speedOffset"); // off the set 1200
        QTest::addColumn<QJsonArray>("zero"); // the raw correction registers
        QTest::addColumn<int>("heldMs"); // the bus holds the table's first word
        QTest::addColumn<bool>("flashes");
        const QJsonArray above {8125, 100};
        QTest::newRow("1100 skips") << -100 << above << 0 << false;
        QTest::newRow("1101 flashes") << -99 << above << 0 << true;
        QTest::newRow("1299 flashes") << 99 << above << 0 << true;
        QTest::newRow("1300 skips") << 100 << above << 0 << false;
        QTest::newRow("equal corrections skip") << 0 << QJsonArray {5000, 5000} << 0 << false;
        QTest::newRow("first below second skips") << 0 << QJsonArray {100, 8125} << 0 << false;
        QTest::newRow("table held back within the floor") << 0 << above << 20000 << true;
    }
    void spiAgingAttempts()
    {
        QFETCH(int, speedOffset);
        QFETCH(QJsonArray, zero);
        QFETCH(int, heldMs);
        QFETCH(bool, flashes);
        AgingRig r(QJsonObject {{"chamberTemp", 37.0}, {"speedOffset", speedOffset}},
                   agingSample(QJsonObject {{"zero", zero}}));
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        // A floor of two real seconds: the bus's second (twenty of the
        // instrument's here) lies well inside it and well beyond the
        // table's hold of two of the instrument's.
        const ReplyFloor floor(heldMs ? 2000 : Clock::replyFloorRealMs());
        std::atomic<int> tables {0};
        std::atomic<int> registerTests {0};
        WatchingBus bus([&](quint32 word) {
            if (word == 0x00120019u) { // the 25-entry flash table's length
                ++tables;
                Clock::sleepMs(heldMs);
            } else if (word == 0x000D01F3u) { // the register test's write
                ++registerTests;
            }
        });
        GlobalVariable::gs_debugagingtype = DebugAgingProjectThread::Spi;
        DebugAgingProjectThread run(&r.project, nullptr, r.devices());
        DebugAgingProjectThread::Counts counts;
        counts.spiAttempts = 2;
        counts.spiFlashSeconds = 3;
        run.setCounts(counts);
        QSignalSpy finish(&run, &DebugAgingProjectThread::daagingfinsh);
        run.Start();
        QVERIFY(run.wait(200000));
        // The kind completes whether its attempts flashed or not.
        QCOMPARE(finish.count(), 1);
        QCOMPARE(finish.first().first().toString(), QStringLiteral("SPI老化结束"));
        QCOMPARE(tables.load(), flashes ? counts.spiAttempts : 0);
        QCOMPARE(registerTests.load() > 0, flashes);
        // The halt is on its way to the board.
        QTRY_VERIFY_WITH_TIMEOUT(!r.rig.board.onModel([&] { return r.rig.board.model->running(); }),
                                 20000);
    }

    // Whole restart passes. A board that never answers its restart fails
    // every pass and finishes nothing. Against a working board each pass
    // restarts it and reads its version, checks the temperature, loads the
    // FPGA again (it lost its image before), sends the drawer out, runs the
    // optics, power, DA and LED checks and sends the drawer in.
    void restartPasses_data()
    {
        QTest::addColumn<bool>("working");
        QTest::newRow("silent board") << false;
        QTest::newRow("working board") << true;
    }
    void restartPasses()
    {
        QFETCH(bool, working);
        const QJsonObject darks {
                {"dark1", QJsonArray {80, 82, 84, 86, 88, 90, 92, 94, 96}},
                {"dark2", QJsonArray {100, 101, 102, 103, 104, 105, 106, 107, 108}}};
        AgingRig r(QJsonObject {{"chamberTemp", 37.0}, {"silent", !working}},
                   working ? darks : agingSample());
        QVERIFY2(r.rig.board.started && r.rig.fpga.started, qPrintable(r.rig.error()));
        selfchk_code = 0;
        if (working) {
            workingFactoryRecord(*r.rig.optics);
            DeviceSettingIni::Instance()->reloadIni(); // this test's root
            r.rig.fpga.event(QJsonObject {{"event", "unload"}});
        }
        GlobalVariable::gs_debugagingtype = DebugAgingProjectThread::McuRestart;
        DebugAgingProjectThread run(&r.project, nullptr, r.devices());
        DebugAgingProjectThread::Counts counts;
        counts.restartPasses = 2;
        run.setCounts(counts);
        QSignalSpy finish(&run, &DebugAgingProjectThread::daagingfinsh);
        Warnings warnings;
        run.Start();
        QVERIFY(run.wait(300000));
        QVERIFY2(warnings.any(working ? QStringLiteral("0 of 2 passes failed")
                                      : QStringLiteral("2 of 2 passes failed")),
                 qPrintable(warnings.lines().join('\n')));
        if (!working) {
            QVERIFY(finish.isEmpty());
            QVERIFY(warnings.any(QStringLiteral("0303")));
            return;
        }
        QCOMPARE(finish.count(), 1);
        QCOMPARE(finish.first().first().toString(), QStringLiteral("下位机重启结束"));
        QCOMPARE(selfchk_code.load(), 0);
        const QJsonObject fpga = r.rig.fpga.onModel([&] { return r.rig.fpga.model->state(); });
        QVERIFY(fpga.value(QStringLiteral("configured")).toBool());
        const auto frames = r.rig.board.onModel([&] { return r.rig.board.model->received(); });
        int restarts = 0;
        for (const auto &f : frames)
            restarts += uchar(f.frame.at(1)) == BoardCommand::kBurnInSetup ? 1 : 0;
        QCOMPARE(restarts, 2);
        QCOMPARE(int(r.rig.mcu->GetChamberState()), 0);
    }

    // The restart aging's FPGA reload of either board: the previous image
    // takes the current name and configures the FPGA.
    void fpgaReload_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("type 1") << 1;
        QTest::newRow("type 2") << 2;
    }
    void fpgaReload()
    {
        QFETCH(int, type);
        AgingRig r(QJsonObject {{"chamberTemp", 37.0}},
                   agingSample(QJsonObject {{"type", type}, {"installImages", false}}));
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        DeviceSettingIni::Instance()->reloadIni(); // this test's root
        DeviceSettingIni::Instance()->setFPGA(type);
        r.rig.device->reloadIni();
        const QString image = FpgaLoader::imageName(type);
        const QString backup = FpgaLoader::backupName(type);
        QVERIFY(r.rig.root.writeFile(backup, FpgaImage::make(type)));
        r.rig.fpga.event(QJsonObject {{"event", "unload"}});
        DebugAgingProjectThread run(&r.project, nullptr, r.devices());
        QVERIFY(run.FPGA_Load());
        QVERIFY(QFile::exists(image));
        QVERIFY(!QFile::exists(backup));
        QVERIFY(r.rig.fpga.onModel([&] { return r.rig.fpga.model->state(); })
                        .value(QStringLiteral("configured"))
                        .toBool());
        DeviceSettingIni::Instance()->setFPGA(1);
    }

    // The board restarts on the burn-in command and reports its version.
    void restartedBoardAnswers()
    {
        AgingRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        r.rig.link->versionBytes = QByteArray();
        r.rig.link->writeCommand(BoardCommand::kBurnInSetup, Comdata::kBurnInGuard);
        QTRY_VERIFY_WITH_TIMEOUT(!r.rig.temp->Get747Version().isEmpty(), 20000);
    }

    // Drawer endurance: a stop during the opening move completes the cycle.
    void enduranceStopCompletesTheCycle()
    {
        // Slow drawer moves, looked at without pause: the stop lands in the
        // first opening move however late this thread runs.
        AgingRig r(QJsonObject {{"chamberTemp", 37.0}, {"drawerMs", 10000}});
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ChamberInOut test(nullptr, r.rig.mcu.get());
        QSignalSpy counts(&test, &ChamberInOut::ChamberInOutCount);
        test.Start();
        QDeadlineTimer deadline(20000);
        while (r.rig.board.onModel([&] { return r.rig.board.model->drawerState(); }) == 0
               && !deadline.hasExpired())
            QThread::usleep(200);
        QVERIFY(!deadline.hasExpired());
        QVERIFY(test.Stop());
        QCOMPARE(counts.count(), 0); // still the first cycle
        QVERIFY(test.wait(60000));
        QCOMPARE(counts.count(), 1);
        QCOMPARE(counts.first().first().toString(), QStringLiteral("1"));
        QVERIFY(test.m_errorCode.isEmpty());
        QCOMPARE(int(r.rig.mcu->GetChamberState()), 0);
    }

    // The drawer is waited for twelve seconds of the instrument's, not the
    // reply floor's, within half again on either side: a move of 8.4 s is a
    // cycle; one of 16.8 s is "0202", given up no sooner than 8.4 s on (the
    // instrument's clock, which a busy machine only stretches), and the
    // drawer is not told to close.
    void enduranceDrawerWait_data()
    {
        QTest::addColumn<int>("moveMs");
        QTest::addColumn<QString>("code");
        QTest::newRow("seven tenths") << 8400 << QString();
        QTest::newRow("1.4 times") << 16800 << QStringLiteral("0202");
    }
    void enduranceDrawerWait()
    {
        QFETCH(int, moveMs);
        QFETCH(QString, code);
        const TimeScaleFloor scale(0.1); // seconds apart stay apart on a busy machine
        const NoReplyFloor ownTime;
        AgingRig r(QJsonObject {{"chamberTemp", 37.0}, {"drawerMs", moveMs}});
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ChamberInOut test(nullptr, r.rig.mcu.get());
        QSignalSpy counts(&test, &ChamberInOut::ChamberInOutCount);
        Clock::ElapsedTimer running;
        std::atomic<qint64> ranMs {0};
        connect(
                &test, &QThread::finished, &test, [&] { ranMs = running.elapsed(); },
                Qt::DirectConnection);
        running.start();
        test.Start();
        QTRY_VERIFY_WITH_TIMEOUT(!counts.isEmpty() || test.isFinished(), 60000);
        test.Stop();
        QVERIFY(test.wait(60000));
        QCOMPARE(test.m_errorCode, code);
        QCOMPARE(counts.isEmpty(), !code.isEmpty());
        if (!code.isEmpty())
            QVERIFY2(ranMs.load() >= 8400,
                     qPrintable(QStringLiteral("gave up after %1 ms").arg(ranMs.load())));
        // Told to close once for each cycle, the one a stop completes included.
        const int closes = r.rig.board.onModel([&] {
            int n = 0;
            for (const auto &frame : r.rig.board.model->received())
                n += uchar(frame.frame.at(1)) == BoardCommand::kDrawerIn ? 1 : 0;
            return n;
        });
        QCOMPARE(closes, counts.count());
    }

    // Each aging run's table is given its own wait, within half again on
    // either side: the burn-in's two seconds before its measurement and
    // twenty-five before its HDL-C phase, the exposure aging's twenty-five. A
    // table that takes seven tenths of the wait goes out, one that takes 1.4
    // times it does not.
    void agingTableWaits_data()
    {
        QTest::addColumn<int>("step"); // 0 burn-in, 1 burn-in HDL-C, 2 exposure aging
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("sent"); // the bus takes 0.7 times the wait, else 1.4 times
        QTest::newRow("burn-in, seven tenths") << 0 << 2000 << true;
        QTest::newRow("burn-in, 1.4 times") << 0 << 2000 << false;
        QTest::newRow("burn-in HDL-C, seven tenths") << 1 << 25000 << true;
        QTest::newRow("burn-in HDL-C, 1.4 times") << 1 << 25000 << false;
        QTest::newRow("exposure, seven tenths") << 2 << 25000 << true;
        QTest::newRow("exposure, 1.4 times") << 2 << 25000 << false;
    }
    void agingTableWaits()
    {
        QFETCH(int, step);
        QFETCH(int, holdMs);
        QFETCH(bool, sent);
        // Three tenths of a wait are 1.5 s of a busy machine's time: the two
        // seconds' run slower than real time.
        const TimeScaleFloor scale(5000.0 / holdMs);
        const NoReplyFloor ownTime;
        AgingRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        struct BurnIn : AgingProjectThread
        {
            using AgingProjectThread::AgingProjectThread;
            using AgingProjectThread::sendHdlcTable;
            using AgingProjectThread::sendMainTable;
        };
        struct Exposure : DebugAgingProjectThread
        {
            using DebugAgingProjectThread::DebugAgingProjectThread;
            using DebugAgingProjectThread::sendExposureTable;
        };
        BurnIn burnIn(&r.project, nullptr, r.devices());
        Exposure exposure(&r.project, nullptr, r.devices());
        ProjectInfCtl::PackHoleWaveInf(r.project.tests);
        const int busMs = sent ? holdMs * 7 / 10 : holdMs * 14 / 10;
        // The table's first word, the count: the bus takes its time over it.
        WatchingBus bus([&](quint32 word) {
            if ((word & 0xFFFF0000u) == 0x00120000u)
                Clock::sleepMs(busMs);
        });
        const bool went = step == 0 ? burnIn.sendMainTable()
                : step == 1         ? burnIn.sendHdlcTable()
                                    : exposure.sendExposureTable();
        QCOMPARE(went, sent);
    }

    // A drawer that never opens: "0202", the cycles before it kept; a
    // second start counts from 1 again.
    void enduranceDrawerNeverOpens()
    {
        AgingRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ChamberInOut first(nullptr, r.rig.mcu.get());
        // On the worker, right after the second cycle: its next opening fails.
        connect(
                &first, &ChamberInOut::ChamberInOutCount, &first,
                [&](const QString &count) {
                    if (count == QLatin1String("2"))
                        r.rig.board.event(QJsonObject {{"event", "drawer-fail"}});
                },
                Qt::DirectConnection);
        QSignalSpy counts(&first, &ChamberInOut::ChamberInOutCount);
        first.Start();
        QVERIFY(first.wait(120000));
        QCOMPARE(first.m_errorCode, QStringLiteral("0202"));
        QCOMPARE(first.count(), 2);
        QCOMPARE(counts.count(), 2);

        r.rig.board.event(QJsonObject {{"event", "drawer-ok"}});
        r.rig.mcu->Chamber_In();
        QTRY_COMPARE_WITH_TIMEOUT(int(r.rig.mcu->GetChamberState()), 0, 20000);
        ChamberInOut second(nullptr, r.rig.mcu.get());
        QSignalSpy again(&second, &ChamberInOut::ChamberInOutCount);
        second.Start();
        QTRY_VERIFY_WITH_TIMEOUT(!again.isEmpty(), 60000);
        QCOMPARE(again.first().first().toString(), QStringLiteral("1"));
        QVERIFY(second.m_errorCode.isEmpty());
        second.Stop();
        QVERIFY(second.wait(60000));
    }
};

VK7_TEST(tst_AgingThreads)
#include "tst_agingthreads.moc"
