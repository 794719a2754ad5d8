#include "MiQC/miqc.h"
#include "TestCfg/projectthread.h"
#include "data/analyzeresult.h"
#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "instrumentrig.h"
#include "panellabel.h"
#include "refrange/referencerangeinterface.h"
#include "refrange/syscfg.h"
#include "rigdevices.h"
#include "simsample.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "ui/result/checkresultlogic.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <memory>

namespace {
constexpr int kLot = 512;
constexpr int kSi = 1;

// A value as the report prints it.
QString printed(const QString &name, double value)
{
    return AnalyzeResult::getResultStr(name, value, kSi);
}

// One whole check of a catalogue panel on k7sim's instrument: the sample the
// panel command would load (every item asked for at a value the report
// prints exactly), the lot's factors as the panel code carries them, a run
// over the measuring instrument, then the result screen's rules.
class CatalogueCheck
{
public:
    // mixed: the panel script mixes it and the sample reaches the holes as
    // on the instrument; otherwise the panel comes in mixed.
    // given: concentrations asked for, as "ITEM=c" words of the panel command.
    explicit CatalogueCheck(const PanelCatalog::Entry &entry, bool mixed = false,
                            const QStringList &given = {})
        : m_entry(entry)
        , m_project(QString::fromLatin1(entry.projectName))
        , m_mixed(mixed)
        , m_given(given)
    { }

    void run()
    {
        PanelCatalog::initResources();
        // The defaults k7sim gives, rounded to what the report prints.
        QHash<QString, double> asked;
        const QJsonObject defaults
                = SimSampleAbsorbance::panelSample(m_project, false, {}, PanelLabel::carried)
                          .value(QStringLiteral("items"))
                          .toObject();
        for (auto it = defaults.begin(); it != defaults.end(); ++it) {
            const QJsonObject o = it.value().toObject();
            if (o.contains(QStringLiteral("c")))
                asked.insert(it.key(),
                             printed(it.key(), o.value(QStringLiteral("c")).toDouble()).toDouble());
        }
        for (const QString &word : m_given)
            asked.insert(word.section(QLatin1Char('='), 0, 0),
                         word.section(QLatin1Char('='), 1).toDouble());
        const QJsonObject sample
                = SimSampleAbsorbance::panelSample(m_project, false, asked, PanelLabel::carried);
        QJsonObject withSample = sample;
        if (!m_mixed)
            withSample.insert(QStringLiteral("dryMs"), 0);
        QJsonObject fpga {{QStringLiteral("zero"), QJsonArray {8125, 100}},
                          {QStringLiteral("sample"), withSample}};
        InstrumentRig rig(QJsonObject {{QStringLiteral("chamberTemp"), 37.0}}, fpga);
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        CLS_ComCycleThread channel(rig.link.get(), rig.motor.get());
        CLS_ReadSpiThread reader(rig.collect.get());
        QThread readerThread;
        reader.moveToThread(&readerThread);
        readerThread.start();
        programOptics(rig);

        ProjectInfo project;
        QString path = PanelCatalog::projectPath(m_project, false);
        QVERIFY(project.loadFile(path));
        project.panelid = m_entry.id;
        GlobalVariable::spanellotindex.panelid = m_entry.id;
        QVariantMap factors;
        const QJsonObject items = sample.value(QStringLiteral("items")).toObject();
        for (auto it = items.begin(); it != items.end(); ++it) {
            const QJsonObject o = it.value().toObject();
            factors.insert(it.key(),
                           QVariantMap {{QString::number(kLot),
                                         QVariantList {o.value(QStringLiteral("k")).toDouble(),
                                                       o.value(QStringLiteral("b")).toDouble()}}});
        }
        CalibrateInfo::Instance()->setCalibtrate({{project.name, factors}});

        RunDevices devices = rigDevices(rig, &channel, &reader);
        devices.device = rig.device.get();
        const QString folder = rig.root.appDir() + QStringLiteral("/TmpData/run");
        auto thread = std::make_unique<ProjectThread>(&project, devices, folder);
        thread->setLot(kLot);
        thread->Start();
        const bool ended = thread->wait(120000);
        if (!ended)
            thread->Stop();
        const bool stopped = ended || thread->wait(30000);
        const int step = thread->GetProjectStep();
        const QString faults
                = QStringLiteral("step %1, iQC %2: %3")
                          .arg(step)
                          .arg(thread->GetiQCErrType(), 0, 16)
                          .arg(QString::fromUtf8(
                                  QJsonDocument(QJsonObject::fromVariantMap(thread->iQCSummary()))
                                          .toJson(QJsonDocument::Compact)));
        const QMap<QString, TestRes> results = thread->resMap();
        if (stopped)
            thread.reset();
        readerThread.quit();
        readerThread.wait();
        QVERIFY(stopped);
        QVERIFY2(step == 9, qPrintable(faults));

        DeviceSettingIni settings;
        settings.setUnittype(kSi);
        ReferenceRangeInterface ranges(&settings);
        const SysCfg cfg(&ranges);
        PatientInfo patient;
        patient.setID(QStringLiteral("P1"));
        patient.setSex(QStringLiteral("male"));
        CheckResultLogic logic(project, results, patient, kSi, 0, cfg);
        logic.setLanguage(GlobalVariable::English);
        logic.setSampleType(0);
        logic.setPanelGrade(0);
        logic.appendCompulationalItem();
        verifyList(logic.resultList(), asked);
    }

private:
    // Every reported item as asked; the derived ones from their sources.
    void verifyList(const QVector<TestDB> &list, const QHash<QString, double> &asked) const
    {
        QStringList mismatches;
        QStringList seen;
        const auto value = [&](const char *name) { return asked.value(QLatin1String(name)); };
        for (const TestDB &e : list) {
            seen << e.name;
            double expected = asked.value(e.name, qQNaN());
            if (e.name == QLatin1String("GLO"))
                expected = value("TP") - value("ALB");
            else if (e.name == QLatin1String("A/G"))
                expected = value("ALB")
                        / printed(QStringLiteral("GLO"), value("TP") - value("ALB")).toDouble();
            else if (e.name == QLatin1String("IBIL"))
                expected = value("TBIL") - value("DBIL");
            if (printed(e.name, e.value) != printed(e.name, expected))
                mismatches << QStringLiteral("%1 %2 for %3")
                                      .arg(e.name, printed(e.name, e.value),
                                           printed(e.name, expected));
        }
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral(", "))));
        // Nothing measured is missing from the report.
        for (auto it = asked.begin(); it != asked.end(); ++it) {
            static const QStringList second {"CM",      "Na+(2)", "Cl-(2)", "Ca2+(2)",
                                             "Ca2+(3)", "ALB1",   "ALB2"};
            if (!second.contains(it.key()))
                QVERIFY2(seen.contains(it.key()),
                         qPrintable(it.key() + QStringLiteral(" missing")));
        }
    }

    const PanelCatalog::Entry &m_entry;
    QString m_project;
    bool m_mixed;
    QStringList m_given;
};

} // namespace

// Each catalogue panel, serum, on k7sim's instrument through the whole run
// and the result rules: every item comes back at what k7sim was asked for.
class tst_CatalogueRuns : public QObject
{
    Q_OBJECT

    // The catalogue in three parts, each its own test entry.
    static void rows(int part)
    {
        QTest::addColumn<int>("id");
        const QVector<PanelCatalog::Entry> &entries = PanelCatalog::entries();
        for (int i = 0; i < entries.size(); ++i) {
            if (i % 6 == part)
                QTest::newRow(entries.at(i).projectName) << entries.at(i).id;
        }
    }
    static void check()
    {
        QFETCH(int, id);
        const PanelCatalog::Entry *entry = PanelCatalog::find(id);
        QVERIFY(entry);
        // The hole table goes to the board within 2 s of the run's clock:
        // at 0.05 that is 100 ms of a machine loaded three times over.
        TimeScaleFloor floor(0.1);
        CatalogueCheck(*entry).run();
    }

private slots:
    void init() { GlobalVariable::gs_nomix = true; }
    void cleanup()
    {
        GlobalVariable::gs_nomix = false;
        GlobalVariable::spanellotindex = PanelLotIndex();
    }

    // Six parts, so that ctest runs them side by side.
    void firstPart_data() { rows(0); }
    void firstPart() { check(); }
    void secondPart_data() { rows(1); }
    void secondPart() { check(); }
    void thirdPart_data() { rows(2); }
    void thirdPart() { check(); }
    void fourthPart_data() { rows(3); }
    void fourthPart() { check(); }
    void fifthPart_data() { rows(4); }
    void fifthPart() { check(); }
    void sixthPart_data() { rows(5); }
    void sixthPart() { check(); }

    // Concentrations asked for by name come back too.
    void askedConcentrations_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("given");
        QTest::newRow("kidney") << 2 << QStringList {"CRE=900", "Ca2+=2.3", "UREA=6"};
        QTest::newRow("electrolytes") << 5 << QStringList {"K+=7.2"};
        QTest::newRow("liver rates") << 1 << QStringList {"GGT=300", "ALP=500", "TBA=40"};
    }
    void askedConcentrations()
    {
        QFETCH(int, id);
        QFETCH(QStringList, given);
        CatalogueCheck(*PanelCatalog::find(id), false, given).run();
    }

    // The liver panel as run.sh's checks run it: the script mixes, the lamp
    // checks come first, and its rates still stay clear of their flex range.
    void liverPanelMixedByItsScript()
    {
        // The board's echoes while the photometer is read flat out.
        TimeScaleFloor floor(0.1);
        GlobalVariable::gs_nomix = false;
        GlobalVariable::spanellotindex.mixtype = 1; // the section that triggers the lamp checks
        CatalogueCheck(*PanelCatalog::find(1), true).run();
    }
};

VK7_TEST(tst_CatalogueRuns)
#include "tst_catalogueruns.moc"
