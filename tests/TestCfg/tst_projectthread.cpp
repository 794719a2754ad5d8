#include "TestCfg/projectthread.h"
#include "clock.h"
#include "cls_comcyclethread.h"
#include "data/calibrateinfo.h"
#include "data/panelcatalog.h"
#include "device/cls_readspithread.h"
#include "globalvariable.h"
#include "instrumentrig.h"
#include "spibus.h"
#include "testmain.h"

#include <QFile>

#include <functional>

namespace {
const QString kPanel = QStringLiteral("GanGong");
constexpr int kLot = 512;

// Every wavelength at one DA level, the zero levels at the model's dark levels.
McuCfg opticalSettings(McuCfg cfg)
{
    cfg.wl340 = cfg.wl405 = cfg.wl450 = cfg.wl505 = cfg.wl546 = 150;
    cfg.wl600 = cfg.wl630 = cfg.wl700 = cfg.wl800 = 150;
    cfg.wl1id = QList<quint8>() << 150 << 150 << 150 << 150 << 150 << 150 << 150 << 150 << 150;
    cfg.wl2id = QList<quint8>() << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160;
    return cfg;
}

struct Analyte
{
    const char *name;
    double c, k, b;
};
// Two end points and a rate of the liver panel, with the lot's factors.
const Analyte kSample[] = {
        {"TP", 65.0, 146.31, 12.523},
        {"ALB", 40.0, 98.72, 1.315},
        {"GGT", 50.0, 2870.6, -1.52},
};

QJsonObject sampleSection(const QJsonObject &extra = QJsonObject())
{
    QJsonObject items;
    for (const Analyte &a : kSample)
        items.insert(QLatin1String(a.name), QJsonObject {{"c", a.c}, {"k", a.k}, {"b", a.b}});
    QJsonObject sample {{"project", kPanel}, {"items", items}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        sample.insert(it.key(), it.value());
    return QJsonObject {{"sample", sample}};
}

// The instrument with the sample in the drawer, the panel loaded, the lot's
// factors in the calibration store, and a run over it.
struct RunRig
{
    explicit RunRig(const QJsonObject &board = QJsonObject {{"chamberTemp", 37.0}},
                    const QJsonObject &fpga = sampleSection())
        : rig(board, fpga)
        , channel(rig.link.get(), rig.motor.get())
        , reader(rig.collect.get())
    {
        const McuCfg cfg = opticalSettings(rig.optics->getMcucfg());
        rig.optics->setMcucfg(cfg);
        CfgSettingIni::Instance()->setMcucfg(cfg); // the records' zero levels
        McuCfg loaded;
        rig.mcu->Load_Parameter(loaded);
        QString path = PanelCatalog::projectPath(kPanel, false);
        projectLoaded = project.loadFile(path);
        QVariantMap items;
        for (const Analyte &a : kSample)
            items.insert(QLatin1String(a.name),
                         QVariantMap {{QString::number(kLot), QVariantList {a.k, a.b}}});
        CalibrateInfo::Instance()->setCalibtrate({{kPanel, items}});
        TestRes::sTmpDataPath
                = rig.root.appDir() + QStringLiteral("/TmpData/GanGong#20260101/080000");
    }
    ~RunRig()
    {
        run.reset();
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
        run = std::make_unique<ProjectThread>(&project, devices());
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
    QString file(const QString &name) const
    {
        return QString(TestRes::sTmpDataPath) + QLatin1Char('/') + name;
    }

    InstrumentRig rig;
    CLS_ComCycleThread channel;
    CLS_ReadSpiThread reader;
    ProjectInfo project;
    bool projectLoaded = false;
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
    void cleanup() { GlobalVariable::gs_projecttest = false; }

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
        QCOMPARE(QString(TestRes::m_pname), kPanel);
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

    // Without mixing: ready, measuring, done; the sample comes back as the
    // concentrations it was made of, and the run gives itself back.
    void measuredRunComputesTheSample()
    {
        RunRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        GlobalVariable::gs_nomix = true;
        ProjectThread *run = r.make();
        const int irRuns = r.rig.device->getCheckirerr();
        run->Start();
        QCOMPARE(r.follow(), (QVector<int> {3, 5, 9}));
        QVERIFY(run->wait(5000));
        QCOMPARE(run->StepString(), QStringLiteral("检测完毕"));
        QCOMPARE(run->GetiQCErrType(), 0u);
        const QMap<QString, TestRes> results = run->resMap();
        for (const Analyte &a : kSample) {
            const TestRes res = results.value(QLatin1String(a.name));
            QCOMPARE(res.absSeries.size(), 40);
            const double tolerance = res.info.method() == 0 ? 0.01 : 0.1;
            QVERIFY2(qAbs(res.C - a.c) <= a.c * tolerance,
                     qPrintable(QStringLiteral("%1: %2 for %3").arg(a.name).arg(res.C).arg(a.c)));
        }
        // Forty cycle lines and the result line in the item's raw-data file.
        QFile tp(r.file(QStringLiteral("TP.txt")));
        QVERIFY(tp.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(tp.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 41);
        QVERIFY(lines.first().startsWith(QStringLiteral("I_546:")));
        QCOMPARE(lines.last(), results.value(QStringLiteral("TP")).resultText);
        // The after-run DA check read its five holes; the IR check counted.
        QCOMPARE(run->daTestResults().size(), 5);
        QVERIFY(run->daTestResults().first().first > 1000);
        QCOMPARE(r.rig.device->getCheckirerr(), irRuns + 1); // the model's zero is outside 600..700
        // The event thread has ended and the run lives in its owner's thread again.
        QCOMPARE(run->thread(), QThread::currentThread());
    }

    // A cold chamber marks the run through the temperature monitor; the run
    // still measures to its end.
    void temperatureFaultMarksButDoesNotEnd()
    {
        RunRig r(QJsonObject {{"chamberTemp", 33.0}});
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        GlobalVariable::gs_nomix = true;
        GlobalVariable::temp_state = 0;
        ProjectThread *run = r.make();
        run->Start();
        QCOMPARE(r.follow(), (QVector<int> {3, 5, 9}));
        QCOMPARE(run->GetiQCErrType(), 0x1000u);
        QCOMPARE(run->GetProjectErrType(), 2);
        QCOMPARE(int(GlobalVariable::temp_state), 1);
        QVERIFY(run->iQCSummary().contains(QStringLiteral("02133")));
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
        Clock::sleepMs(60000); // well inside the measuring cycles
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
