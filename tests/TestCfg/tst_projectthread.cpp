#include "MiQC/miqc.h"
#include "TestCfg/projectthread.h"
#include "platform/clock.h"
#include "device/cls_comcyclethread.h"
#include "data/calibrateinfo.h"
#include "data/panelcatalog.h"
#include "device/cls_readspithread.h"
#include "data/globalvariable.h"
#include "instrumentrig.h"
#include "platform/spibus.h"
#include "settings/cfgencrypt.h"
#include "testmain.h"

#include "platform/commandrunner.h"
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>
#include <functional>

namespace {
const QString kPanel = QStringLiteral("GanGong");
constexpr int kLot = 512;

// DA levels that bring the model's lamp through the bare reference hole to
// about 13000 at every wavelength, the zero levels at the model's dark levels.
McuCfg opticalSettings(McuCfg cfg)
{
    const quint8 levels[9] = {78, 61, 54, 52, 50, 52, 54, 56, 59};
    for (int w = 0; w < 9; ++w)
        MiQC::level(cfg, w) = levels[w];
    cfg.wl1id = QList<quint8>() << 150 << 150 << 150 << 150 << 150 << 150 << 150 << 150 << 150;
    cfg.wl2id = QList<quint8>() << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160;
    return cfg;
}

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

QJsonObject sampleSection(const QJsonObject &extra = QJsonObject(), const QString &panel = kPanel,
                          const Sample &analytes = kSample)
{
    QJsonObject items;
    for (const Analyte &a : analytes)
        items.insert(QLatin1String(a.name), QJsonObject {{"c", a.c}, {"k", a.k}, {"b", a.b}});
    QJsonObject sample {{"project", panel}, {"items", items}};
    QJsonObject fpga;
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        if (it.key() == QLatin1String("fpga"))
            fpga = it.value().toObject();
        else
            sample.insert(it.key(), it.value());
    }
    fpga.insert(QStringLiteral("sample"), sample);
    return fpga;
}

// The instrument with the sample in the drawer, the panel loaded, the lot's
// factors in the calibration store, and a run over it.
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
        const McuCfg cfg = opticalSettings(rig.optics->getMcucfg());
        rig.optics->setMcucfg(cfg);
        CfgSettingIni::Instance()->setMcucfg(cfg); // the records' zero levels
        McuCfg loaded;
        rig.mcu->Load_Parameter(loaded);
        QString path = PanelCatalog::projectPath(panel, false);
        projectLoaded = project.loadFile(path);
        project.panelid = 7;
        QVariantMap items;
        for (const Analyte &a : analytes)
            items.insert(QLatin1String(a.name),
                         QVariantMap {{QString::number(kLot), QVariantList {a.k, a.b}}});
        CalibrateInfo::Instance()->setCalibtrate({{panel, items}});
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

    RunDevices devices()
    {
        RunDevices d;
        d.spi = SPIdataThread::Instance();
        d.board = rig.link.get();
        d.motor = rig.motor.get();
        d.temp = rig.temp.get();
        d.mcu = rig.mcu.get();
        d.flash = rig.flash.get();
        d.collect = rig.collect.get();
        d.channel = &channel;
        d.reader = &reader;
        d.device = rig.device.get();
        d.optics = rig.optics.get();
        return d;
    }
    ProjectThread *make()
    {
        run = std::make_unique<ProjectThread>(&project, devices(), folder);
        run->setLot(kLot);
        return run.get();
    }
    // Steps seen until the run ends, or until stop() says so.
    QVector<int> follow(const std::function<bool(int)> &until = nullptr)
    {
        QVector<int> steps {run->GetProjectStep()};
        QElapsedTimer guard;
        guard.start();
        while (!run->isFinished() && guard.elapsed() < 60000) {
            const int step = run->GetProjectStep();
            if (steps.last() != step)
                steps.append(step);
            if (until && until(step))
                break;
            QThread::msleep(1);
        }
        if (run->isFinished() && steps.last() != run->GetProjectStep())
            steps.append(run->GetProjectStep());
        return steps;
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
        if ((word & 0xFFFF0000u) == 0x00120000u)
            Clock::sleepMs(5000);
        return m_real->transfer(word, received);
    }

private:
    SpiBus *m_real;
};
} // namespace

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
        // the board model's answers must stay well inside the echo wait.
        TimeScaleFloor floor(0.1);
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
        r.rig.optics->setMcucfg(cfg);
        r.rig.mcu->Load_Parameter(cfg);
        ProjectThread *run = r.make();
        const int irRuns = r.rig.device->getCheckirerr();
        run->Start();
        QCOMPARE(r.follow(), (QVector<int> {3, 4, 5, 9}));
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
        QCOMPARE(r.rig.device->getCheckirerr(), irRuns + 1); // the model's zero is outside 600..700
        QCOMPARE(run->thread(), QThread::currentThread());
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
        TimeScaleFloor floor(0.1); // as in the whole run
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
        run->Start();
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
        run->Start();
        const QVector<int> steps = r.follow();
        QCOMPARE(steps, (QVector<int> {3, 5, 9}));
        QCOMPARE(run->GetiQCErrType(), 0x1000u);
        QCOMPARE(run->GetProjectErrType(), 2);
        // CRE less CM: each hole reads its own concentration in the model.
        const double expectedCre = ((300.0 + 8.4) / 5210.7 - (50.0 + 8.4) / 5210.7) * 5210.7 - 8.4;
        r.verifyConcentrations({{"CRE", expectedCre}});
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
        const Sample lipids {{"TP", 65.0, 146.31, 12.523},
                             {"ALB", 40.0, 98.72, 1.315},
                             {"GLU", 5.5, 24.81, 0.063},
                             {"HDL-C", 1.3, 2.864, 0.011}};
        RunRig r(QJsonObject {{"chamberTemp", 37.0}},
                 sampleSection({}, QStringLiteral("TiJian"), lipids), QStringLiteral("TiJian"),
                 lipids);
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        r.project.mix = QStringLiteral("{SETTEMP:37}{WISE:1}{SPEED:3000}{START:}{DELAY:2}{STOP:}"
                                       "{PAUSE}{SPEED:5500}{START:}{DELAY:2}{STOP:}");
        GlobalVariable::gs_nomix = true;
        ProjectThread *run = r.make();
        run->setTestMode(0);
        QVERIFY(run->twoPhasePending());
        QCOMPARE(run->GetProjectStep(), 3);
        run->Start();
        // Unmixed, the first steps pass faster than a loaded machine polls them;
        // step 2 between the phases is too brief to poll at all.
        const QVector<int> steps = r.follow();
        QCOMPARE(steps.mid(steps.size() - 3), (QVector<int> {6, 7, 9}));
        const TestRes hdlc = run->resMap().value(QStringLiteral("HDL-C"));
        QCOMPARE(int(hdlc.secondPhase), 1);
        QVERIFY(hdlc.absSeries.size() > 40);
        QCOMPARE(hdlc.lot, kLot);
        r.verifyConcentrations({{"HDL-C", hdlc.C}});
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
        run->Start();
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
        run->Start();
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
        run->Start();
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
        run->Start();
        QCOMPARE(r.follow(), (QVector<int> {3, 4, 8}));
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
        run->Start();
        QCOMPARE(r.follow(), (QVector<int> {3, 5, 8}));
        QCOMPARE(run->StepString(), QStringLiteral("检测出错"));
        QVERIFY(run->resMap().value(QStringLiteral("TP")).absSeries.isEmpty());
    }
};

VK7_TEST(tst_ProjectThread)
#include "tst_projectthread.moc"
