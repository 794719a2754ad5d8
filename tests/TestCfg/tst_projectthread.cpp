#include "CmdComm/fpgaregisters.h"
#include "CmdComm/spidatathread.h"
#include "MiQC/miqc.h"
#include "TestCfg/measuringcycles.h"
#include "TestCfg/projectthread.h"
#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "data/testres.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "device/xenonflashctl.h"
#include "instrumentrig.h"
#include "platform/clock.h"
#include "platform/spibus.h"
#include "rigdevices.h"
#include "settings/cfgencrypt.h"
#include "simsample.h"
#include "steptrail.h"
#include "testmain.h"

#include "platform/commandrunner.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <atomic>
#include <functional>

namespace {
const QString kPanel = QStringLiteral("GanGong");
constexpr int kLot = 512;

struct Analyte
{
    const char *name;
    double c, k, b;
};
using Sample = QVector<Analyte>;
// Two end points and a rate of the liver panel, with the lot's factors.
const Sample kSample = {
        {"TP", 65.0, 146.31, 12.523},
        {"ALB", 40.0, 98.72, 1.315},
        {"GGT", 50.0, 2870.6, -1.52},
};

// Every item of the liver panel with the lot's factors: an item without
// factors leaves its reagent hole to be judged as a spare one.
const Sample kCalibrated {
        {"TP", 65.0, 146.31, 12.523},  {"ALB", 40.0, 98.72, 1.315},  {"ALB1", 38.0, 101.4, 0.882},
        {"TBIL", 30.0, 412.6, -1.27},  {"DBIL", 5.0, 288.4, -0.63},  {"ALT", 40.0, -6317.4, 1.7344},
        {"AST", 35.0, -6280.2, 2.113}, {"GGT", 50.0, 2870.6, -1.52}, {"ALP", 80.0, 3102.8, 4.06},
        {"CHE", 500.0, 18650, 120.5},  {"TBA", 10.0, 512.3, 0.42}};
// The direct stability checks run on a slower clock: the reader must fetch
// each slot's samples within the check's bounded wait, over a wire that is
// the machine's, not the instrument's.
constexpr double kStabilityScale = 0.05;

// The panel as the mixing script leaves it for the lamp checks: dry reagent
// until the sample reaches the holes. Runs without their script say nothing
// and get a panel that comes in mixed.
const QJsonObject kMixed {{"dryMs", double(SimSampleAbsorbance::kDryMs)}};
// The lamp checks alone, on a panel that stays dry all through them: the
// model's reaction runs on the clock, and at a fast scale the wire's real
// time (a loaded machine's included) weighs many instrument seconds.
constexpr double kDryThroughCheck = 3600000;

// An analyte's contrast hole moved by the panel code, read by the model at
// its own levels (nine, 340 to 800 nm).
struct Contrast
{
    const char *name;
    int hole;
    QVector<double> levels;
};

QJsonObject sampleSection(const QJsonObject &extra = QJsonObject(), const QString &panel = kPanel,
                          const Sample &analytes = kSample, const QVector<Contrast> &contrasts = {})
{
    QJsonObject items;
    QJsonObject holes;
    for (const Analyte &a : analytes) {
        QJsonObject item {{"c", a.c}, {"k", a.k}, {"b", a.b}};
        for (const Contrast &c : contrasts) {
            if (qstrcmp(c.name, a.name) == 0) {
                item.insert(QStringLiteral("cont"), c.hole);
                QJsonArray levels;
                for (double v : c.levels)
                    levels.append(v);
                holes.insert(QString::number(c.hole), levels);
            }
        }
        items.insert(QLatin1String(a.name), item);
    }
    QJsonObject sample {{"project", panel}, {"items", items}, {"holes", holes}, {"dryMs", 0}};
    QJsonObject fpga;
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.key() == QLatin1String("fpga")) {
            fpga = it.value().toObject();
        } else if (it.key() == QLatin1String("holes")) {
            const QJsonObject more = it.value().toObject();
            for (auto h = more.begin(); h != more.end(); ++h)
                holes.insert(h.key(), h.value());
            sample.insert(it.key(), holes);
        } else {
            sample.insert(it.key(), it.value());
        }
    }
    // An adjusted IR path: the zero word reads 648 once scaled (600..700).
    if (!fpga.contains(QStringLiteral("zero")))
        fpga.insert(QStringLiteral("zero"), QJsonArray {8125, 100});
    fpga.insert(QStringLiteral("sample"), sample);
    return fpga;
}

// The instrument with the sample in the drawer, the panel loaded, the lot's
// factors in the calibration store, and a run over it.
// "3 4 8" for a failure message.
QString stepList(const QVector<int> &steps)
{
    QStringList parts;
    for (int step : steps)
        parts << QString::number(step);
    return parts.join(QLatin1Char(' '));
}

struct RunRig
{
    explicit RunRig(const QJsonObject &board = QJsonObject {{"chamberTemp", 37.0}},
                    const QJsonObject &fpga = sampleSection(), const QString &panel = kPanel,
                    const Sample &analytes = kSample)
        : rig(board, fpga)
        , channel(rig.link.get(), rig.motor.get())
        , reader(rig.collect.get())
        , analytes(analytes)
    {
        reader.moveToThread(&readerThread); // the stability check asks it by queued signals
        readerThread.start();
        programOptics(rig);
        QString path = PanelCatalog::projectPath(panel, false);
        projectLoaded = project.loadFile(path);
        project.panelid = 7;
        calibrate(analytes);
        folder = rig.root.appDir() + QStringLiteral("/TmpData/%1#20260101/080000").arg(panel);
    }
    ~RunRig()
    {
        run.reset();
        readerThread.quit();
        readerThread.wait();
        GlobalVariable::gs_nomix = false;
    }
    bool ok() const { return rig.ok() && projectLoaded; }
    // The lot's factors in the calibration store: the analytes', and any
    // more that are not measured themselves (the factor items).
    void calibrate(const Sample &analytes, const Sample &more = {})
    {
        QVariantMap items;
        for (const Analyte &a : analytes + more)
            items.insert(QLatin1String(a.name),
                         QVariantMap {{QString::number(kLot), QVariantList {a.k, a.b}}});
        CalibrateInfo::Instance()->setCalibtrate({{project.name, items}});
    }

    RunDevices devices()
    {
        RunDevices d = rigDevices(rig, &channel, &reader);
        d.device = rig.device.get();
        return d;
    }
    ProjectThread *make()
    {
        run = std::make_unique<ProjectThread>(&project, devices(), folder);
        run->setLot(kLot);
        return run.get();
    }
    // Starts the run made; its step from before the start heads the trail.
    void start()
    {
        trail = StepTrail(run->GetProjectStep());
        run->Start();
    }
    // The trail since start(), followed until the run ends or until() says so.
    QVector<int> follow(const std::function<bool(int)> &until = nullptr)
    {
        QElapsedTimer guard;
        guard.start();
        while (!run->isFinished() && guard.elapsed() < 180000) {
            const int step = run->GetProjectStep();
            trail.look(step);
            if (until && until(step))
                break;
            QThread::msleep(1);
        }
        if (run->isFinished())
            trail.look(run->GetProjectStep());
        return trail.steps();
    }
    QString file(const QString &name) const { return folder + QLatin1Char('/') + name; }
    // Every analyte came back as the concentration it was made of.
    void verifyConcentrations(const QMap<QString, double> &expected = {}) const
    {
        const QMap<QString, TestRes> results = run->resMap();
        for (const Analyte &a : analytes) {
            const TestRes res = results.value(QLatin1String(a.name));
            const double c = expected.value(QLatin1String(a.name), a.c);
            const double tolerance = res.info.method() == 0 ? 0.01 : 0.1;
            QVERIFY2(qAbs(res.C - c) <= qAbs(c) * tolerance,
                     qPrintable(QStringLiteral("%1: %2 for %3").arg(a.name).arg(res.C).arg(c)));
        }
    }
    // The archive of the run, whose day folder is gone once it exists.
    void verifyArchived(const QDateTime &checkTime
                        = GlobalVariable::sanalyzeresult.getDateTime()) const
    {
        const QString archive = ProjectThread::archiveName(7, checkTime);
        QVERIFY2(QFileInfo::exists(archive), qPrintable(archive));
        QVERIFY(!QFileInfo::exists(QFileInfo(folder).absolutePath()));
        const CommandResult listed
                = CommandRunner::run(QStringLiteral("7za"), {QStringLiteral("l"), archive});
        QVERIFY(listed.ok());
        QVERIFY(listed.output.contains("deviceinfo.txt"));
        QVERIFY(listed.output.contains("TP.txt") || listed.output.contains("GLU.txt"));
    }

    InstrumentRig rig;
    CLS_ComCycleThread channel;
    CLS_ReadSpiThread reader;
    QThread readerThread;
    ProjectInfo project;
    QString folder; // the run's raw data
    bool projectLoaded = false;
    Sample analytes;
    std::unique_ptr<ProjectThread> run;
    StepTrail trail {-1}; // begun by start()
};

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

// The lamp controller's reset: register 0x13 written 1.
constexpr quint32 kLampResetWord = 0x00130001u;

// The phase a run is in, by its last mark.
RunTimeline::Phase lastPhase(const ProjectThread &run)
{
    const QVector<RunTimeline::Mark> marks = run.timeline();
    return marks.isEmpty() ? RunTimeline::PhaseCount : marks.last().phase;
}

// When a run began a phase (its first mark of it), -1 when it did not.
qint64 markAt(const ProjectThread &run, RunTimeline::Phase phase)
{
    for (const RunTimeline::Mark &m : run.timeline()) {
        if (m.phase == phase)
            return m.atMs;
    }
    return -1;
}

// The clock a run's stop is timed on: once held (from whichever thread
// reaches the point first), a second of the instrument's is two of a busy
// machine's, so how soon a stop is heard is the program's own time. The fast
// clock comes back when it goes.
class HeldClock
{
public:
    static constexpr double kScale = 2.0;
    HeldClock()
        : m_fast(Clock::timeScale())
    { }
    ~HeldClock() { Clock::setTimeScale(m_fast); }
    void hold() const
    {
        if (!m_held.exchange(true))
            Clock::setTimeScale(kScale);
    }
    bool held() const { return m_held; }

private:
    double m_fast;
    mutable std::atomic<bool> m_held {false};
};

const Sample kLipids {{"TP", 65.0, 146.31, 12.523},
                      {"ALB", 40.0, 98.72, 1.315},
                      {"GLU", 5.5, 24.81, 0.063},
                      {"HDL-C", 1.3, 2.864, 0.011}};
const QString kLipidPanel = QStringLiteral("TiJian");
const QString kHdlcName = QStringLiteral("HDL-C");
const QString kTwoPhaseMix = QStringLiteral("{SETTEMP:37}{WISE:1}{SPEED:3000}{START:}{DELAY:2}"
                                            "{STOP:}{PAUSE}{SPEED:5500}{START:}{DELAY:2}{STOP:}");

// The lipid panel unmixed, its run in test mode 0: the HDL-C phase follows
// the measurement.
struct TwoPhaseRig : RunRig
{
    TwoPhaseRig()
        : RunRig(QJsonObject {{"chamberTemp", 37.0}}, sampleSection({}, kLipidPanel, kLipids),
                 kLipidPanel, kLipids)
    {
        project.mix = kTwoPhaseMix;
        GlobalVariable::gs_nomix = true;
    }
    ProjectThread *makeTwoPhase()
    {
        ProjectThread *run = make();
        run->setTestMode(0);
        return run;
    }
};

// Holds back the table's count word for a while, as a busy bus would.
class SlowTableBus : public SpiBus
{
public:
    SlowTableBus()
        : m_real(SpiBus::instance())
    {
        SpiBus::setInstance(this);
    }
    ~SlowTableBus() override { SpiBus::setInstance(nullptr); }
    bool transfer(quint32 word, quint32 *received) override
    {
        // Well past the table's wait, which keeps a real-time floor on a fast clock.
        if ((word & 0xFFFF0000u) == 0x00120000u)
            Clock::sleepMs(4 * Clock::replyTimeout(5000));
        return m_real->transfer(word, received);
    }

private:
    SpiBus *m_real;
};
} // namespace

using Expected = QMap<QString, double>;
Q_DECLARE_METATYPE(Sample)
Q_DECLARE_METATYPE(QVector<Contrast>)

class tst_ProjectThread : public QObject
{
    Q_OBJECT

private slots:
    void init() { GlobalVariable::gs_projecttest = true; }
    void cleanup()
    {
        GlobalVariable::gs_projecttest = false;
        GlobalVariable::gs_bDarkCollect = false;
        GlobalVariable::scontroltype = 0;
        GlobalVariable::spanellotindex = PanelLotIndex();
        GlobalVariable::spatient.clear();
    }

    void stepTexts_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("errType");
        QTest::addColumn<QString>("text");
        QTest::newRow("3") << 3 << 3 << "初始化完毕";
        QTest::newRow("4") << 4 << 3 << "混合中";
        QTest::newRow("5") << 5 << 3 << "检测中";
        QTest::newRow("8 iQC") << 8 << 0 << "iQC出错";
        QTest::newRow("8 motor") << 8 << 1 << "电机转速出错";
        QTest::newRow("8 temperature") << 8 << 2 << "温度故障";
        QTest::newRow("8 general") << 8 << 3 << "检测出错";
        QTest::newRow("9") << 9 << 3 << "检测完毕";
        QTest::newRow("10") << 10 << 3 << "检测中止";
        QTest::newRow("11") << 11 << 3 << "";
        QTest::newRow("-1") << -1 << 3 << "";
    }
    void stepTexts()
    {
        QFETCH(int, step);
        QFETCH(int, errType);
        QFETCH(QString, text);
        QCOMPARE(ProjectThread::stepText(step, errType), text);
    }

    // A built run: step 3, the mix script in the device record, the second
    // phase only with text after "{PAUSE}", and the countdown without mixing.
    void construction()
    {
        RunRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ProjectThread *run = r.make();
        QCOMPARE(run->GetProjectStep(), 3);
        QCOMPARE(run->StepString(), QStringLiteral("初始化完毕"));
        QVERIFY(!run->twoPhasePending());
        QCOMPARE(run->resMap().value(QStringLiteral("TP")).projectName, kPanel);
        QFile record(r.file(QStringLiteral("deviceinfo.txt")));
        QVERIFY(record.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(record.readLine()).trimmed(),
                 QStringLiteral("projectInfo:") + r.project.mix);
        QCOMPARE(run->resMap().value(QStringLiteral("TP")).lot, kLot);
        GlobalVariable::gs_nomix = true;
        QCOMPARE(run->GetIntendTime(), 189);

        r.project.mix = QStringLiteral("{SPEED:1200}{PAUSE}");
        QVERIFY(!ProjectThread(&r.project, r.devices()).twoPhasePending());
        r.project.mix = QStringLiteral("{SPEED:1200}{PAUSE}{STOP:}");
        QVERIFY(ProjectThread(&r.project, r.devices()).twoPhasePending());
    }

    // The reports of the monitors and the collector mark the run and never end it.
    void faultSlots_data()
    {
        QTest::addColumn<double>("temp");
        QTest::addColumn<QString>("code"); // empty: nothing marked
        QTest::addColumn<uint>("bit");
        QTest::addColumn<int>("tempState");
        QTest::newRow("33.99") << 33.99 << "02133" << 0x1000u << 1;
        QTest::newRow("34.0") << 34.0 << "02131" << 0x800u << 0;
        QTest::newRow("36.0") << 36.0 << "" << 0u << 0;
        QTest::newRow("38.0") << 38.0 << "" << 0u << 0;
        QTest::newRow("38.01") << 38.01 << "02132" << 0x80000u << 0;
        QTest::newRow("40.0") << 40.0 << "02132" << 0x80000u << 0;
        QTest::newRow("40.01") << 40.01 << "02134" << 0x2000u << 2;
    }
    void faultSlots()
    {
        QFETCH(double, temp);
        QFETCH(QString, code);
        QFETCH(uint, bit);
        QFETCH(int, tempState);
        RunRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ProjectThread *run = r.make();
        GlobalVariable::temp_state = 0;
        const auto call = [run](const char *slot, QGenericArgument a,
                                QGenericArgument b = QGenericArgument(),
                                QGenericArgument c = QGenericArgument()) {
            QVERIFY(QMetaObject::invokeMethod(run, slot, Qt::BlockingQueuedConnection, a, b, c));
        };
        call("motorerror", Q_ARG(ushort, 1300));
        const quint32 discSpeed = 0x00100000u; // the run ends as a fault, not with results
        QCOMPARE(run->GetiQCErrType(), discSpeed);
        QCOMPARE(run->GetProjectErrType(), 3);
        QCOMPARE(run->iQCSummary().value(QStringLiteral("0206")).toInt(), 1300);

        call("temperror", Q_ARG(double, temp));
        QCOMPARE(run->GetiQCErrType(), quint32(bit) | discSpeed);
        QCOMPARE(run->GetProjectErrType(), code.isEmpty() ? 3 : 2);
        QCOMPARE(int(GlobalVariable::temp_state), tempState);
        if (!code.isEmpty())
            QCOMPARE(run->iQCSummary().value(code).toDouble(), temp);
        QCOMPARE(run->GetProjectStep(), 3);

        call("temperror02135B", Q_ARG(double, 37.25), Q_ARG(double, 37.1), Q_ARG(int, 7));
        call("unnormalend", Q_ARG(QString, QStringLiteral("TP")));
        call("unnormalend", Q_ARG(QString, QStringLiteral("TP")));
        call("unnormalR2", Q_ARG(QString, QStringLiteral("GGT")), Q_ARG(double, 0.8123456));
        QCOMPARE(run->iQCSummary1().value(QStringLiteral("02135b")).toString(),
                 QStringLiteral("TempUnstable temp:37.25 templast:37.1, n = 7"));
        QFile record(r.file(QStringLiteral("deviceinfo.txt")));
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(record.readAll()).split('\n').mid(1, 4);
        QCOMPARE(lines,
                 (QStringList {"[ERR]TempUnstable temp:37.25 templast:37.1, n = 7",
                               "[ERR]endpointthreshold Name:TP", "[ERR]endpointthreshold Name:TP",
                               "[ERR]ratethresholdERR Name:GGT, R2:0.812346"}));
        QCOMPARE(run->GetiQCErrType(), quint32(bit) | discSpeed); // none of these sets a bit

        call("temperror02135", Q_ARG(double, 55.0));
        QVERIFY(run->GetiQCErrType() & 0x40000000u);
        QCOMPARE(int(GlobalVariable::temp_state), 3);
    }

    // The whole road on the liver panel: the script mixes and starts the lamp
    // readings and the stability check, the lamp start passes, forty cycles
    // give the sample back, TBIL and DBIL are derived past their factor
    // items, and the raw data leave as an archive before the day folder goes.
    void wholeRunMixesMeasuresAndArchives()
    {
        // A hundred echoes in a row while the photometer is read flat out:
        // the board model's answers must stay well inside the echo wait,
        // also while a loaded machine starts a dozen test programs at once.
        TimeScaleFloor floor(0.2);
        GlobalVariable::spanellotindex.mixtype = 1; // the section that triggers the lamp checks
        GlobalVariable::gs_projecttest = false;
        GlobalVariable::sanalyzeresult.setDate(QDate(2026, 1, 1));
        GlobalVariable::sanalyzeresult.setTime(QTime(8, 0));
        const Sample liver
                = kSample + Sample {{"TBIL", 30.0, 412.6, -1.27}, {"DBIL", 5.0, 288.4, -0.63}};
        RunRig r(QJsonObject {{"chamberTemp", 37.0}}, sampleSection({}, kPanel, liver), kPanel,
                 liver);
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        McuCfg cfg = r.rig.optics->getMcucfg();
        cfg.wl505 = 48; // drifted: re-tuned within its byte
        cfg.wl600 = 20; // would need more than double: reported, not written
        r.rig.optics->setMcucfg(cfg, r.rig.optics->getMcucfg());
        r.rig.mcu->Load_Parameter(cfg);
        ProjectThread *run = r.make();
        r.rig.device->setCheckirerr(2); // two runs in a row with a dirty window before
        r.start();
        const QVector<int> steps = r.follow();
        QVERIFY2(steps == (QVector<int> {3, 4, 5, 9}), qPrintable(stepList(steps)));
        QVERIFY(run->wait(5000));
        QCOMPARE(run->GetiQCErrType(), 0u);
        r.verifyConcentrations();
        const QMap<QString, TestRes> results = run->resMap();
        QCOMPARE(results.value(QStringLiteral("TBIL")).resultText.left(2), QStringLiteral("C:"));
        const McuCfg tuned = r.rig.optics->getMcucfg();
        QVERIFY2(tuned.wl505 > 48 && tuned.wl505 < 60, qPrintable(QString::number(tuned.wl505)));
        QCOMPARE(int(tuned.wl600), 20);
        QVERIFY(run->iQCSummary1()
                        .value(QStringLiteral("0107B"))
                        .toString()
                        .startsWith(QStringLiteral("channel:5 da = ")));
        QCOMPARE(run->daTestResults().size(), 5);
        QCOMPARE(r.rig.device->getCheckirerr(), 0); // the model's IR path is adjusted
        QCOMPARE(run->thread(), QThread::currentThread());
        // Every phase noted once, in the run's order, as it began.
        QVector<int> phases;
        qint64 previous = -1;
        for (const RunTimeline::Mark &mark : run->timeline()) {
            phases << mark.phase;
            QVERIFY(mark.atMs >= previous);
            previous = mark.atMs;
        }
        QVector<int> order;
        for (int phase = RunTimeline::Mixing; phase < RunTimeline::PhaseCount; ++phase)
            order << phase;
        QCOMPARE(phases, order);
        r.verifyArchived();
        // Forty cycle lines and the result line, scrambled, in the archive's TP file.
        const QString out = r.rig.root.appDir() + QStringLiteral("/unpacked");
        QVERIFY(CommandRunner::run(QStringLiteral("7za"),
                                   {QStringLiteral("x"), QStringLiteral("-o") + out,
                                    ProjectThread::archiveName(
                                            7, GlobalVariable::sanalyzeresult.getDateTime())})
                        .ok());
        QFile tp(out + QStringLiteral("/TP.txt"));
        QVERIFY(tp.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(tp.readAll()).split('\n', Qt::SkipEmptyParts).size(), 41);
        QVERIFY(QFileInfo(out + QStringLiteral("/deviceinfo.txt")).size() > 0);
        GlobalVariable::spanellotindex.mixtype = 0;
    }

    // The screens go on to the next check while this one measures: another
    // patient, check time, panel and sample kind, and the next run built over
    // its own project and folder. The run keeps the check it started with:
    // its script's lamp checks, its project's calibrations, its folder, and
    // its patient and check time in the record and the archive's name.
    void runKeepsTheCheckItStartedWith()
    {
        TimeScaleFloor floor(0.2); // as in the whole run
        GlobalVariable::gs_projecttest = false;
        GlobalVariable::spanellotindex.mixtype = 1; // the section that triggers the lamp checks
        GlobalVariable::sanalyzeresult.setDate(QDate(2026, 1, 1));
        GlobalVariable::sanalyzeresult.setTime(QTime(8, 0));
        const QDateTime started = GlobalVariable::sanalyzeresult.getDateTime();
        GlobalVariable::spatient.setID(QStringLiteral("P-0001"));
        GlobalVariable::spatient.setSex(QStringLiteral("M"));
        GlobalVariable::spatient.setAge(41);
        RunRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ProjectThread *run = r.make();
        r.start();
        GlobalVariable::spanellotindex.mixtype = 0; // before the run builds its script
        r.follow([&](int) {
            return run->resMap().value(QStringLiteral("TP")).absSeries.size() >= 2;
        });
        QCOMPARE(run->GetProjectStep(), 5);

        GlobalVariable::spatient.setID(QStringLiteral("P-0002"));
        GlobalVariable::spatient.setSex(QStringLiteral("F"));
        GlobalVariable::spatient.setAge(70);
        GlobalVariable::sanalyzeresult.setDate(QDate(2026, 2, 2));
        GlobalVariable::gs_bDarkCollect = true;
        GlobalVariable::spanellotindex.panelid = 27;
        GlobalVariable::scontroltype = 1;
        ProjectInfo nextProject = r.project;
        nextProject.name = QStringLiteral("GanShen");
        const QString nextFolder
                = r.rig.root.appDir() + QStringLiteral("/TmpData/GanShen#20260202/080000");
        ProjectThread next(&nextProject, r.devices(), nextFolder);

        r.follow();
        QVERIFY(run->wait(10000));
        QCOMPARE(run->GetProjectStep(), 9);
        r.verifyConcentrations();
        QVERIFY(!run->iQCSummary1().contains(QStringLiteral("0111")));
        r.verifyArchived(started);
        QVERIFY(!QFileInfo::exists(
                ProjectThread::archiveName(7, GlobalVariable::sanalyzeresult.getDateTime())));
        QVERIFY(!QFileInfo::exists(nextFolder + QStringLiteral("/TP.txt")));
        const QString out = r.rig.root.appDir() + QStringLiteral("/unpacked");
        QVERIFY(CommandRunner::run(QStringLiteral("7za"),
                                   {QStringLiteral("x"), QStringLiteral("-o") + out,
                                    ProjectThread::archiveName(7, started)})
                        .ok());
        QFile tp(out + QStringLiteral("/TP.txt"));
        QVERIFY(tp.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(tp.readAll()).split('\n', Qt::SkipEmptyParts).size(), 41);
        QFile record(out + QStringLiteral("/deviceinfo.txt"));
        QVERIFY(record.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList lines;
        for (const QString &line : QString::fromUtf8(record.readAll()).split('\n'))
            lines << CfgEncrypt::unlockLine(line);
        QVERIFY(lines.contains(QStringLiteral("patientinfo:age:41,sex:M,patientid:P-0001")));
        const auto earlyReading = [](const QString &line) {
            return line.startsWith(QLatin1String("I5_340:")) && line.contains(QLatin1String(" A:"));
        };
        QVERIFY(std::any_of(lines.cbegin(), lines.cend(), earlyReading));
    }

    // CRE with CM and the bilirubins on the kidney-liver panel, in a cold
    // chamber that marks the run without ending it; the device record in full.
    void derivedItemsAndDeviceRecord()
    {
        const Sample kidney {{"TP", 65.0, 146.31, 12.523},  {"ALB", 40.0, 98.72, 1.315},
                             {"TBIL", 30.0, 412.6, -1.27},  {"DBIL", 10.0, 288.4, -0.63},
                             {"CRE", 300.0, 5210.7, -8.4},  {"CM", 50.0, 5210.7, -8.4},
                             {"ALT", 40.0, -6317.4, 1.7344}};
        RunRig r(QJsonObject {{"chamberTemp", 33.0}},
                 sampleSection({}, QStringLiteral("GanShen"), kidney), QStringLiteral("GanShen"),
                 kidney);
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        GlobalVariable::gs_nomix = true;
        GlobalVariable::temp_state = 0;
        ProjectThread *run = r.make();
        r.start();
        const QVector<int> steps = r.follow();
        QVERIFY2(steps == (QVector<int> {3, 5, 9}), qPrintable(stepList(steps)));
        QCOMPARE(run->GetiQCErrType(), 0x1000u);
        QCOMPARE(run->GetProjectErrType(), 2);
        // CRE less CM comes back as asked: the model's CRE hole holds the blank too.
        r.verifyConcentrations();
        QFile record(r.file(QStringLiteral("deviceinfo.txt")));
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(record.readAll());
        for (const char *line : {"\nIR:", "\nlocation:", "\ntempmax:33", "\nDA:340:78 ",
                                 "\nwl12d:340:160", "\ntempadjust:", "\nI12_340:", "\nA1:",
                                 "\nname:CRE,lot:512,k=5210.7,b=-8.4", "\npatientinfo:age:"})
            QVERIFY2(text.contains(QLatin1String(line)), line);
        QVERIFY(QFileInfo::exists(r.file(QStringLiteral("TP.txt")))); // project test: kept
    }

    // The second HDL-C phase in test mode 0: its own script, table and ten cycles.
    void hdlcPhase()
    {
        TwoPhaseRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ProjectThread *run = r.makeTwoPhase();
        QVERIFY(run->twoPhasePending());
        QCOMPARE(run->GetProjectStep(), 3);
        r.start();
        // Unmixed, the first steps pass faster than a loaded machine polls them;
        // step 2 between the phases is too brief to poll at all.
        const QVector<int> steps = r.follow();
        QCOMPARE(steps.mid(steps.size() - 3), (QVector<int> {6, 7, 9}));
        const TestRes hdlc = run->resMap().value(QStringLiteral("HDL-C"));
        QCOMPARE(int(hdlc.secondPhase), 1);
        QVERIFY(hdlc.absSeries.size() > 40);
        QCOMPARE(hdlc.lot, kLot);
        r.verifyConcentrations(); // HDL-C from its second phase too
    }

    // Faults injected into the instrument end the run with their codes.
    void injectedFaults_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<bool>("stallWhileMeasuring");
        QTest::addColumn<uint>("bit");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("detail");
        QTest::newRow("stalled at lamp start, off location: 0214")
                << QJsonObject {{"fpga", QJsonObject {{"stallCounter", true}}}} << false << 0x400u
                << "0214"
                << "zero:";
        QTest::newRow("stalled while measuring, located: 02141")
                << QJsonObject {{"fpga", QJsonObject {{"location", 5250}}}} << true << 0x10000u
                << "0214"
                << "0214漏液";
        QTest::newRow("dark reference: 0215")
                << QJsonObject {{"lamp", 4.0},
                                {"fpga",
                                 QJsonObject {{"dark1",
                                               QJsonArray {100, 100, 100, 100, 100, 100, 100, 100,
                                                           100}}}}}
                << false << 0x100u << "0215"
                << "29_340";
    }
    void injectedFaults()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(bool, stallWhileMeasuring);
        QFETCH(uint, bit);
        QFETCH(QString, summary);
        QFETCH(QString, detail);
        RunRig r(QJsonObject {{"chamberTemp", 37.0}}, sampleSection(extra));
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        GlobalVariable::gs_nomix = true;
        ProjectThread *run = r.make();
        r.start();
        if (stallWhileMeasuring) {
            r.follow([&](int) {
                return run->resMap().value(QStringLiteral("TP")).absSeries.size() >= 6;
            });
            r.rig.fpga.event(QJsonObject {{"event", "counter-stall"}});
        }
        r.follow();
        QVERIFY(run->wait(10000));
        QCOMPARE(run->GetProjectStep(), 8);
        QCOMPARE(run->GetiQCErrType() & bit, quint32(bit));
        QVERIFY2(run->iQCSummary().value(summary).toString().contains(detail),
                 qPrintable(run->iQCSummary().value(summary).toString()));
    }

    void stopWhileMeasuringEndsWithStep10()
    {
        RunRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        GlobalVariable::gs_nomix = true;
        ProjectThread *run = r.make();
        r.start();
        r.follow([](int step) { return step == 5; });
        QCOMPARE(run->StepString(), QStringLiteral("检测中"));
        r.follow([&](int) {
            return run->resMap().value(QStringLiteral("TP")).absSeries.size() >= 2;
        });
        QVERIFY(run->resMap().value(QStringLiteral("TP")).absSeries.size() > 0);
        run->Stop();
        QVERIFY(run->wait(10000));
        QCOMPARE(run->GetProjectStep(), 10);
        QCOMPARE(run->StepString(), QStringLiteral("检测中止"));
        QVERIFY(run->resMap().value(QStringLiteral("TP")).absSeries.size() < 40);
        QCOMPARE(run->thread(), QThread::currentThread());
    }

    // A stop while the panel is mixed ends the run as a fault, not a stop.
    void stopWhileMixingEndsWithStep8()
    {
        RunRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        r.project.mix = QStringLiteral("{SETTEMP:37}{WISE:1}{SPEED:1200}{START:}{DELAY:60}{STOP:}");
        ProjectThread *run = r.make();
        r.start();
        QVERIFY(r.follow([](int step) { return step == 4; }).contains(4));
        QCOMPARE(run->StepString(), QStringLiteral("混合中"));
        Clock::sleepMs(3000);
        run->Stop();
        QVERIFY(run->wait(10000));
        QCOMPARE(run->GetProjectStep(), 8);
        QCOMPARE(run->StepString(), QStringLiteral("检测出错"));
    }

    // A board that does not answer fails the script: fault bit and "0207A".
    void failedScriptMarksTheRun()
    {
        RunRig r(QJsonObject {{"silent", true}});
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        r.project.mix = QStringLiteral("{SPEED:1200}{STOP:}");
        ProjectThread *run = r.make();
        r.start();
        // Mixing lasts three echo waits: a loaded machine's look may miss it.
        const QVector<int> steps = r.follow();
        QVERIFY2(steps == (QVector<int> {3, 4, 8}) || steps == (QVector<int> {3, 8}),
                 qPrintable(stepList(steps)));
        QCOMPARE(run->GetiQCErrType(), 0x80000000u);
        QCOMPARE(run->iQCSummary().value(QStringLiteral("0207A")).toString(),
                 QStringLiteral("commounication err"));
    }

    // A table that did not go out in time is a fault, never a finished measurement.
    void unsentTableEndsAsFault()
    {
        RunRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        SlowTableBus slow;
        GlobalVariable::gs_nomix = true;
        ProjectThread *run = r.make();
        r.start();
        // The table's wait is short: a loaded machine's look may miss step 5.
        const QVector<int> steps = r.follow();
        QVERIFY2(steps == (QVector<int> {3, 5, 8}) || steps == (QVector<int> {3, 8}),
                 qPrintable(stepList(steps)));
        QCOMPARE(run->StepString(), QStringLiteral("检测出错"));
        QVERIFY(run->resMap().value(QStringLiteral("TP")).absSeries.isEmpty());
    }

    // The run's stop ends the table's hold at once, before its first second
    // is over (the run records itself within a second of the instrument's
    // from the table), and the run as a stop while measuring does (step 10,
    // its run record), without starting the measurement: a hold blind to the
    // stop sends the table and starts the measuring flashes before the
    // cycles see it.
    void stopEndsTheTableHold()
    {
        RunRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        GlobalVariable::gs_nomix = true;
        ProjectThread *run = r.make();
        const HeldClock held;
        // The lamp start's reset, on the run's thread: the lamp start, the
        // table and its hold follow on the held clock.
        WatchingBus bus([&](quint32 word) {
            if (word == kLampResetWord && lastPhase(*run) == RunTimeline::LampStart)
                held.hold();
        });
        run->Start();
        run->Stop(); // before the measuring preparation, which does not poll it
        QVERIFY(run->wait(300000));
        QCOMPARE(run->GetProjectStep(), 10);
        QCOMPARE(run->StepString(), QStringLiteral("检测中止"));
        QStringList phases;
        for (const RunTimeline::Mark &m : run->timeline())
            phases << QString::fromLatin1(RunTimeline::name(m.phase));
        QVERIFY2(phases.contains(QLatin1String(RunTimeline::name(RunTimeline::Table)))
                         && phases.contains(QLatin1String(RunTimeline::name(RunTimeline::Record)))
                         && !phases.contains(QLatin1String(RunTimeline::name(RunTimeline::Settle))),
                 qPrintable(phases.join(QLatin1Char(' '))));
        QVERIFY(held.held());
        const qint64 heardMs = markAt(*run, RunTimeline::Record) - markAt(*run, RunTimeline::Table);
        QVERIFY2(heardMs < 1000, qPrintable(QStringLiteral("recorded after %1 ms").arg(heardMs)));
        QCOMPARE(int(r.rig.mcu->GetChamberState()), 0); // the panel stays in
    }

    // A stop in the HDL-C phase's table hold is heard at once: the run ends
    // as a stop within half a second of the instrument's, before the hold's
    // next second, and the HDL-C measuring never starts its flashes.
    void stopEndsTheHdlcTableHold()
    {
        TwoPhaseRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ProjectThread *run = r.makeTwoPhase();
        const HeldClock held;
        // The HDL-C preparation's first word to the board, on the run's
        // thread: the preparation and its hold follow on the held clock.
        connect(
                r.rig.link.get(), &Comdata::frameWritten, run,
                [&] {
                    if (run->GetProjectStep() == ProjectThread::StepHdlcTesting)
                        held.hold();
                },
                Qt::DirectConnection);
        std::atomic<qint64> stoppedAtMs {-1};
        std::atomic<int> flashesAfter {0};
        const quint32 flashStart = SPIdataThread::writeWord(Fpga::kFlashStartReg, 1);
        // The HDL-C table's count as its sender writes it: the operator stops.
        WatchingBus bus([&](quint32 word) {
            if ((word & 0xFFFF0000u) == 0x00120000u
                && run->GetProjectStep() == ProjectThread::StepHdlcTesting
                && stoppedAtMs.load() < 0) {
                stoppedAtMs = Clock::monotonicMs();
                run->Stop();
            } else if (word == flashStart && stoppedAtMs.load() >= 0) {
                ++flashesAfter;
            }
        });
        run->Start();
        QVERIFY(run->wait(300000));
        QVERIFY(held.held());
        QVERIFY(stoppedAtMs.load() >= 0);
        QCOMPARE(run->GetProjectStep(), 10);
        QCOMPARE(flashesAfter.load(), 0);
        const qint64 heardMs = markAt(*run, RunTimeline::Record) - stoppedAtMs;
        QVERIFY2(heardMs < 500, qPrintable(QStringLiteral("recorded after %1 ms").arg(heardMs)));
        QCOMPARE(int(r.rig.mcu->GetChamberState()), 0); // the panel stays in
    }

    // A nominal check through its whole road leaves nothing to report: no
    // fault bit, no summary code, the window counted clean.
    void nominalRunLeavesNoSummary()
    {
        TimeScaleFloor floor(0.2); // as in the whole run: it mixes while the lamp checks read
        GlobalVariable::spanellotindex.mixtype = 1; // the section that triggers the lamp checks
        RunRig r(QJsonObject {{"chamberTemp", 37.0}}, sampleSection(kMixed, kPanel, kCalibrated),
                 kPanel, kCalibrated);
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        r.rig.device->setCheckirerr(1);
        ProjectThread *run = r.make();
        r.start();
        r.follow();
        QVERIFY(run->wait(10000));
        GlobalVariable::spanellotindex.mixtype = 0;
        QCOMPARE(run->GetProjectStep(), 9);
        QCOMPARE(run->GetiQCErrType(), 0u);
        QCOMPARE(run->iQCSummary(), (QMap<QString, QVariant>()));
        QStringList items; // ALB1's result line is the only entry a good run adds
        for (const TestInfo &t : qAsConst(r.project.tests))
            items << t.Name();
        const QStringList codes = run->iQCSummary1().keys();
        for (const QString &key : codes)
            QVERIFY2(items.contains(key),
                     qPrintable(key + QLatin1Char(' ') + run->iQCSummary1().value(key).toString()));
        QCOMPARE(r.rig.device->getCheckirerr(), 0);
        r.verifyConcentrations();
    }

    // The bilirubins past their factor items and Ca2+ from its three
    // records, each measured against a contrast hole of its own levels.
    void derivedItemsUseTheirContrastHoles_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<Sample>("analytes");
        QTest::addColumn<Sample>("factorItems");
        QTest::addColumn<QVector<Contrast>>("contrasts");
        QTest::addColumn<Expected>("expected");
        const QVector<double> blank1 {0.30, 0.28, 0.26, 0.24, 0.22, 0.20, 0.18, 0.16, 0.14};
        const QVector<double> blank2 {0.12, 0.15, 0.18, 0.21, 0.24, 0.27, 0.30, 0.33, 0.36};
        const QVector<double> blank3 {0.05, 0.10, 0.08, 0.12, 0.30, 0.06, 0.25, 0.09, 0.02};
        // TBIL below k(TBIL2) / 100 = 0.025 takes TBIL1's factors (2.5, 0);
        // DBIL at or above k(DBIL2) / 100 with C >= 6 is halved, which the
        // model's absorbance undoes.
        const double tbilA = (2.0 + 1.27) / 412.6;
        QTest::newRow("bilirubins")
                << kPanel << QJsonObject()
                << kSample + Sample {{"TBIL", 2.0, 412.6, -1.27}, {"DBIL", 10.0, 288.4, -0.63}}
                << Sample {{"TBIL1", 0, 2.5, 0},
                           {"TBIL2", 0, 2.5, 0},
                           {"DBIL1", 0, 1.8, 0},
                           {"DBIL2", 0, 1.8, 0}}
                << QVector<Contrast> {{"TBIL", 15, blank1}, {"DBIL", 16, blank2}}
                << QMap<QString, double> {{"TBIL", tbilA * 2.5}, {"DBIL", 10.0}};
        // DBIL past k(DBIL2) / 100 with C under 6 keeps its own line's C,
        // not halved: the model reads it by that line.
        QTest::newRow("direct bilirubin under the halving")
                << kPanel << QJsonObject() << kSample + Sample {{"DBIL", 3.5, 288.4, -0.63}}
                << Sample {{"DBIL1", 0, 1.8, 0}, {"DBIL2", 0, 1.0, 0}}
                << QVector<Contrast> {{"DBIL", 16, blank2}}
                << QMap<QString, double> {{"DBIL", 3.5}};
        // Ca2+ comes back as asked; the model's Ca2+(2) carries what the run takes off.
        const double a1 = (2.3 - 0.021) / 3.912;
        const double a3 = (2.0 - 0.016) / 3.655;
        const double ca2 = (a1 + (150 * a1 + 45 * a3) / 195) * 3.804 + 0.018;
        // No protein items: the sample check looks for serum in the sample hole.
        const QJsonArray serum {0.9, 0.6, 0.45, 0.3, 0.25, 0.2, 0.15, 0.1, 0.08};
        QTest::newRow("calcium") << QStringLiteral("DianJieZhi")
                                 << QJsonObject {{"holes", QJsonObject {{"1", serum}}}}
                                 << Sample {{"Cl-", 100.0, 128.6, 8.7},
                                            {"Ca2+", 2.3, 3.912, 0.021},
                                            {"Ca2+(2)", 2.5, 3.804, 0.018},
                                            {"Ca2+(3)", 2.0, 3.655, 0.016}}
                                 << Sample()
                                 << QVector<Contrast> {{"Ca2+", 15, blank1},
                                                       {"Ca2+(2)", 16, blank2},
                                                       {"Ca2+(3)", 17, blank3}}
                                 << QMap<QString, double> {{"Ca2+", 2.3}, {"Ca2+(2)", ca2}};
    }
    void derivedItemsUseTheirContrastHoles()
    {
        QFETCH(QString, panel);
        QFETCH(QJsonObject, extra);
        QFETCH(Sample, analytes);
        QFETCH(Sample, factorItems);
        QFETCH(QVector<Contrast>, contrasts);
        QFETCH(Expected, expected);
        // The factor items' factors in the sample too, as a panel code carries them.
        RunRig r(QJsonObject {{"chamberTemp", 37.0}},
                 sampleSection(extra, panel, analytes + factorItems, contrasts), panel, analytes);
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        r.calibrate(analytes, factorItems);
        for (TestInfo &t : r.project.tests) {
            for (const Contrast &c : contrasts) {
                if (t.Name() == QLatin1String(c.name))
                    QVERIFY(t.setContHole(uchar(c.hole)));
            }
        }
        GlobalVariable::gs_nomix = true;
        ProjectThread *run = r.make();
        r.start();
        r.follow();
        QVERIFY(run->wait(10000));
        QVERIFY2(
                run->GetProjectStep() == 9,
                qPrintable(QStringLiteral("%1 %2")
                                   .arg(run->GetiQCErrType(), 0, 16)
                                   .arg(QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(
                                                                                run->iQCSummary()))
                                                                  .toJson()))));
        r.verifyConcentrations(expected);
    }

    // A direct bilirubin on its own line is halved from C 6.0 up, and only
    // while its absorbance is above -0.014; below k(DBIL2) / 100 it is its
    // low line's. Factors of a power of two keep every C exact at the edge.
    void directBilirubinHalvedFromSix_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b"); // of the item's own line, k 256
        QTest::addColumn<double>("thresholdK"); // k(X2)
        QTest::addColumn<double>("reported");
        const auto c = [](double value) { return value / 256; }; // A of C on 256, 0
        QTest::newRow("4.5 kept") << "DBIL" << c(4.5) << 0.0 << 1.0 << 4.5;
        QTest::newRow("5.9 kept") << "DBIL" << c(5.9) << 0.0 << 1.0 << 5.9;
        QTest::newRow("5.99 kept") << "DBIL" << c(5.99) << 0.0 << 1.0 << 5.99;
        QTest::newRow("6.0 halved") << "DBIL" << c(6.0) << 0.0 << 1.0 << 3.0;
        QTest::newRow("6.5 halved") << "DBIL" << c(6.5) << 0.0 << 1.0 << 3.25;
        QTest::newRow("TBIL 6.5 kept") << "TBIL" << c(6.5) << 0.0 << 1.0 << 6.5;
        // A line that stands high: C far above 6 at a negative absorbance.
        QTest::newRow("A -0.014 kept") << "DBIL" << -0.014 << 20.0 << -2.0 << 20 - 0.014 * 256;
        QTest::newRow("A -0.02 kept") << "DBIL" << -0.02 << 20.0 << -2.0 << 20 - 0.02 * 256;
        QTest::newRow("A -0.0139 halved")
                << "DBIL" << -0.0139 << 20.0 << -2.0 << (20 - 0.0139 * 256) / 2;
        QTest::newRow("below the threshold, low line")
                << "DBIL" << c(6.5) << 0.0 << 3.0 << c(6.5) * 128 + 0.5;
    }
    void directBilirubinHalvedFromSix()
    {
        QFETCH(QString, kind);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, thresholdK);
        QFETCH(double, reported);
        QMap<QString, TestRes> run;
        const auto factors = [&run](const QString &item, double k, double itemB) {
            run[item].k = k;
            run[item].b = itemB;
        };
        factors(kind, 256, b);
        factors(kind + "1", 128, 0.5);
        factors(kind + "2", thresholdK, 0);
        QCOMPARE(MeasuringCycles::bilirubin(kind, a, run), reported);
    }

    // The stability check judges the reagent and spare holes through the
    // reference hole, and the reference hole through its absorbance spread.
    void stabilityCheckJudgesTheHoles_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QVariantMap>("codes");
        QTest::newRow("nominal") << QJsonObject {{"dryMs", kDryThroughCheck}}
                                 << QMap<QString, QVariant>();
        QTest::newRow("missing and lost reagent, dirty spare hole")
                << QJsonObject {{"dryMs", kDryThroughCheck},
                                {"reagent", QJsonObject {{"8", 0.0}, {"9", 1.45}}},
                                {"holes", QJsonObject {{"15", 0.3}}}}
                << QMap<QString, QVariant> {{"0242", "8&"}, {"0243", "9&"}, {"0241A", "15&"}};
        QTest::newRow("unsteady lamp") << QJsonObject {{"dryMs", kDryThroughCheck},
                                                       {"fpga", QJsonObject {{"lampJitter", 0.01}}}}
                                       << QMap<QString, QVariant> {{"0112", QString()}};
    }
    void stabilityCheckJudgesTheHoles()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(QVariantMap, codes);
        const TimeScaleFloor readerKeepsUp(kStabilityScale);
        RunRig r(QJsonObject {{"chamberTemp", 37.0}}, sampleSection(extra, kPanel, kCalibrated),
                 kPanel, kCalibrated);
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ProjectThread *run = r.make();
        QVERIFY(QMetaObject::invokeMethod(run, "XENONFlash_ChkStable",
                                          Qt::BlockingQueuedConnection));
        QMap<QString, QVariant> found = run->iQCSummary1();
        QCOMPARE(QStringList(found.keys()).join(QLatin1Char(' ')),
                 QStringList(codes.keys()).join(QLatin1Char(' ')));
        for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
            if (!it.value().toString().isEmpty())
                QCOMPARE(found.value(it.key()).toString(), it.value().toString());
        }
        QCOMPARE(run->lampReadings().early.size(), 24);
        QCOMPARE(run->iQCSummary(), (QMap<QString, QVariant>()));
    }

    // Over a slow wire the reader takes longer for all 24 slots than the
    // check waits for them: the wait must count from the last slot read. What
    // the holes then show depends on how long the reading took, so only the
    // reading is asserted.
    void stabilityCheckWaitsForASlowReader()
    {
        const TimeScaleFloor slotsTakeLong(0.5);
        RunRig r(QJsonObject {{"chamberTemp", 37.0}},
                 sampleSection(QJsonObject {{"dryMs", kMixed.value(QStringLiteral("dryMs"))},
                                            {"fpga", QJsonObject {{"wireDelayUs", 200}}}},
                               kPanel, kCalibrated),
                 kPanel, kCalibrated);
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ProjectThread *run = r.make();
        QVERIFY(QMetaObject::invokeMethod(run, "XENONFlash_ChkStable",
                                          Qt::BlockingQueuedConnection));
        const QVector<QPair<adgain, adgain>> early = run->lampReadings().early;
        QCOMPARE(early.size(), 24);
    }

    // Holes whose first readings disagree are flashed again until a settled
    // level shows; one that never settles reads 0 and is named in the record.
    void stabilityCheckSettlesUnsteadyHoles()
    {
        const TimeScaleFloor readerKeepsUp(kStabilityScale);
        RunRig r(QJsonObject {{"chamberTemp", 37.0}},
                 sampleSection({{"dryMs", kDryThroughCheck},
                                {"bubbles", QJsonObject {{"20", 1}, {"21", 5}}}},
                               kPanel, kCalibrated),
                 kPanel, kCalibrated);
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ProjectThread *run = r.make();
        QVERIFY(QMetaObject::invokeMethod(run, "XENONFlash_ChkStable",
                                          Qt::BlockingQueuedConnection));
        const QVector<QPair<adgain, adgain>> early = run->lampReadings().early;
        QCOMPARE(early.size(), 24);
        const auto at = [&](int hole) { return early.at(hole - 5); };
        QVERIFY(at(22).first.ad > 10000); // a clean spare hole
        QCOMPARE(at(20).first.ad, at(22).first.ad); // settled on its later flashes
        QCOMPARE(at(20).second.ad, at(22).second.ad);
        QCOMPARE(at(21).first.ad, 0.0);
        QCOMPARE(at(21).second.ad, 0.0);
        QFile record(r.file(QStringLiteral("deviceinfo.txt")));
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(record.readAll());
        QVERIFY(text.contains(QLatin1String("[Err]hole:21 can not find ad")));
        QVERIFY(!text.contains(QLatin1String("[Err]hole:20 ")));
    }

    // The lamp start reads every hole it has no reading of twice; two that
    // disagree get up to three more flashes to find a settled level.
    void lampStartSettlesUnsteadyHoles()
    {
        const TimeScaleFloor readerKeepsUp(kStabilityScale);
        RunRig r(QJsonObject {{"chamberTemp", 37.0}},
                 sampleSection({{"bubbles", QJsonObject {{"20", 1}, {"21", 2}, {"22", 6}}}}, kPanel,
                               kCalibrated),
                 kPanel, kCalibrated);
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ProjectThread *run = r.make();
        QCOMPARE(run->XENONFlash_Start(), 1);
        const QMap<uchar, QPair<adgain, adgain>> holes = run->lampReadings().holeRef;
        const QPair<adgain, adgain> clean = holes.value(23); // a spare hole read twice alike
        QVERIFY(clean.first.ad > 10000);
        for (uchar settled : {20, 21}) {
            QVERIFY(holes.contains(settled));
            QCOMPARE(holes.value(settled).first.ad, clean.first.ad);
            QCOMPARE(holes.value(settled).second.ad, clean.second.ad);
        }
        QVERIFY(!holes.contains(22));
        QVERIFY(!run->lampReadings().sampleRef.isEmpty());
        QFile record(r.file(QStringLiteral("deviceinfo.txt")));
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(record.readAll());
        QVERIFY(text.contains(QLatin1String("[Err]hole:22 can not find ad")));
        QVERIFY(!text.contains(QLatin1String("[Err]hole:21 ")));
    }

    // Lamp checks the script asks for at the end of mixing run while the
    // lamp warms up, never over the lamp start, table and measuring cycles.
    void lateScriptChecksKeepOffTheMeasuring()
    {
        TimeScaleFloor floor(0.2); // as in the whole run: it mixes while the lamp checks read
        GlobalVariable::spanellotindex.mixtype = 1; // the section that triggers the lamp checks
        RunRig r(QJsonObject {{"chamberTemp", 37.0}}, sampleSection(kMixed));
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        r.project.mix = QStringLiteral("{SETTEMP:37}{WISE:1}{SPEED:3000}{START:}{DELAY:1}"
                                       "{SPEED:1200}{SPEEDUP:1201}{DELAY:1}{STOP:}");
        ProjectThread *run = r.make();
        QThread *events = run->thread();
        const quint32 lampStartWord = XenonFlashCtl::tableWord(0, 29, 0, 1);
        std::atomic<bool> lampStarted {false};
        std::atomic<int> checkWords {0};
        std::atomic<int> lateWords {0};
        WatchingBus bus([&](quint32 word) {
            QThread *sender = QThread::currentThread();
            if (sender == run && word == lampStartWord)
                lampStarted = true;
            if (sender == events) {
                ++checkWords;
                if (lampStarted)
                    ++lateWords;
            }
        });
        r.start();
        r.follow([&](int) {
            return run->resMap().value(QStringLiteral("TP")).absSeries.size() >= 3;
        });
        run->Stop();
        QVERIFY(run->wait(10000));
        GlobalVariable::spanellotindex.mixtype = 0;
        QVERIFY(lampStarted);
        QVERIFY(checkWords > 0);
        QCOMPARE(lateWords.load(), 0);
    }

    // Raw data of an earlier run of the panel that day that could not be
    // archived stay; the run removes only the folder it packed.
    void archivingRemovesOnlyWhatItPacked()
    {
        GlobalVariable::gs_projecttest = false;
        GlobalVariable::sanalyzeresult.setDate(QDate(2026, 1, 1));
        GlobalVariable::sanalyzeresult.setTime(QTime(8, 0));
        RunRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        const QString earlier = QFileInfo(r.folder).absolutePath() + QStringLiteral("/070000");
        QVERIFY(QDir().mkpath(earlier));
        QFile kept(earlier + QStringLiteral("/TP.txt"));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("cycle 1\n");
        kept.close();
        GlobalVariable::gs_nomix = true;
        ProjectThread *run = r.make();
        r.start();
        r.follow([](int step) { return step == 5; });
        run->Stop();
        QVERIFY(run->wait(10000));
        QCOMPARE(run->GetProjectStep(), 10);
        QVERIFY(QFileInfo::exists(
                ProjectThread::archiveName(7, GlobalVariable::sanalyzeresult.getDateTime())));
        QVERIFY(!QFileInfo::exists(r.folder));
        QVERIFY(QFileInfo::exists(kept.fileName()));
    }

    // Short of samples in the second phase: a pause and a lamp reset of its
    // own, then the end of the tenth cycle with its pause and reset.
    void hdlcShortfallEndsAsTheTenthCycle()
    {
        TwoPhaseRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        ProjectThread *run = r.makeTwoPhase();
        std::atomic<bool> stalled {false};
        std::atomic<int> resets {0};
        WatchingBus bus([&](quint32 word) {
            if (stalled && word == kLampResetWord)
                ++resets;
        });
        r.start();
        r.follow([&](int step) {
            return step == 7 && run->resMap().value(kHdlcName).absSeries.size() >= 43;
        });
        QCOMPARE(run->GetProjectStep(), 7);
        stalled = true;
        r.rig.fpga.event(QJsonObject {{"event", "counter-stall"}});
        r.follow();
        QVERIFY(run->wait(10000));
        QCOMPARE(run->GetProjectStep(), 9);
        QVERIFY(run->resMap().value(kHdlcName).absSeries.size() < 50);
        // Two as the phase ends, one as the DA check begins (its samples fall
        // short too, so it leaves the lamp as it is), one as the run ends.
        QCOMPARE(resets.load(), 4);
    }
};

VK7_TEST(tst_ProjectThread)
#include "tst_projectthread.moc"
