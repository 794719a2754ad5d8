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
#include "ui/result/resultline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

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
            // As the result screen shows it: the number at its printed
            // precision, or the sign and the limit beyond the linear range.
            TestDB asExpected = e;
            asExpected.value = expected;
            if (shown(e) != shown(asExpected))
                mismatches
                        << QStringLiteral("%1 %2 for %3").arg(e.name, shown(e), shown(asExpected));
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

    static QString shown(const TestDB &e)
    {
        bool belowFloor = false;
        return ResultLine::cells(e, kSi, belowFloor).value;
    }

    const PanelCatalog::Entry &m_entry;
    QString m_project;
    bool m_mixed;
    QStringList m_given;
};

enum class Level { LinearLow, Reference, LinearHigh };

// The concentrations asked of every item of a panel at one level of its
// measuring range, as "ITEM=c" words at the printed precision: a fiftieth of
// the linear range above its low end, the middle of the adult male reference
// range (within the linear range), a tenth below the high end (where the
// photometer's counts still hold the printed precision of CHE's five
// digits). A second reading of an analyte reads the first's; the blank CM
// keeps k7sim's.
QStringList levelWords(const PanelCatalog::Entry &entry, Level level)
{
    const QString project = QString::fromLatin1(entry.projectName);
    const TempRoot root; // the reference store's files
    DeviceSettingIni settings;
    settings.setUnittype(kSi);
    ReferenceRangeInterface ranges(&settings);
    const SysCfg cfg(&ranges);
    const QVector<SimSampleAbsorbance::Item> items
            = SimSampleAbsorbance::projectItems(project, false);
    static const QRegularExpression second(QStringLiteral("^(.+)(\\(\\d\\)|(?<=ALB)\\d)$"));
    QHash<QString, QString> chosen;
    QStringList words;
    for (const SimSampleAbsorbance::Item &item : items) {
        if (item.factorOnly || item.k == 0 || item.name == QLatin1String("CM"))
            continue;
        const QRegularExpressionMatch m = second.match(item.name);
        QString value;
        if (m.hasMatch() && chosen.contains(m.captured(1))) {
            value = chosen.value(m.captured(1));
        } else {
            const double span = item.high - item.low;
            double c = (item.low + item.high) / 2.0;
            if (level == Level::LinearLow) {
                c = item.low + 0.02 * span;
            } else if (level == Level::LinearHigh) {
                c = item.high - 0.1 * span;
            } else {
                const QPair<double, double> ref
                        = cfg.getLimitPair(QStringLiteral("male"), 40 * 365, item.name);
                const double mid = (ref.first + ref.second) / 2.0;
                if (ref.second > ref.first && mid > item.low && mid < item.high)
                    c = mid;
            }
            // The after-test check ends a check of panels 13, 18 and 19
            // whose CHOL is below 1 (fault 0210): its low end is asked on
            // the other panels.
            if (item.name == QLatin1String("CHOL")
                && (entry.id == 13 || entry.id == 18 || entry.id == 19))
                c = qMax(c, 1.1);
            value = printed(item.name, c);
        }
        chosen.insert(item.name, value);
        words << item.name + QLatin1Char('=') + value;
    }
    return words;
}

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

    // Low bilirubins take the low items' factors: below the threshold
    // absorbances, which the code's factors read as TBIL 9.05 and DBIL 4.55,
    // and on either side of them, each comes back as the number asked.
    void lowBilirubins_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("given");
        QTest::newRow("low") << 1 << QStringList {"TBIL=4", "DBIL=2.5"};
        QTest::newRow("under their thresholds") << 30 << QStringList {"TBIL=8", "DBIL=4.5"};
        QTest::newRow("TBIL under, DBIL over") << 1 << QStringList {"TBIL=9.0", "DBIL=4.6"};
        QTest::newRow("TBIL over, DBIL under") << 1 << QStringList {"TBIL=9.1", "DBIL=4.5"};
    }
    void lowBilirubins()
    {
        QFETCH(int, id);
        QFETCH(QStringList, given);
        TimeScaleFloor floor(0.1);
        CatalogueCheck(*PanelCatalog::find(id), false, given).run();
    }

    // Every reported item of the catalogue near the low end of its linear
    // range, inside its reference range and near the high end, six panels
    // holding them all: each comes back as asked. A rising rate high in its
    // range once darkened its whole hole, 800 nm included (fault 0234).
    static void rangeRows()
    {
        QTest::addColumn<int>("id");
        for (const int id : {0, 1, 5, 7, 18, 27})
            QTest::newRow(PanelCatalog::find(id)->projectName) << id;
    }
    static void rangeCheck(Level level)
    {
        QFETCH(int, id);
        const PanelCatalog::Entry *entry = PanelCatalog::find(id);
        TimeScaleFloor floor(0.1);
        const QStringList words = levelWords(*entry, level);
        CatalogueCheck(*entry, false, words).run();
    }
    void linearLow_data() { rangeRows(); }
    void linearLow() { rangeCheck(Level::LinearLow); }
    void referenceRange_data() { rangeRows(); }
    void referenceRange() { rangeCheck(Level::Reference); }
    void linearHigh_data() { rangeRows(); }
    void linearHigh() { rangeCheck(Level::LinearHigh); }

    // Beyond the linear range the result shows the limit with its sign: a
    // rising and a falling rate and an end point above, a rate and an end
    // point below ("≥" or "≤" and the limit, or "---" below the display floor).
    void beyondLinearRange()
    {
        TimeScaleFloor floor(0.1);
        const QHash<QString, float> limits = GlobalVariable::sActualLinearHash;
        GlobalVariable::sActualLinearHash.insert(QStringLiteral("ALP"), 3400);
        CatalogueCheck(*PanelCatalog::find(0), false,
                       {"ALP=5000", "CK=7000", "GLU=40", "UREA=0.5", "TBIL=2", "TP=70", "ALB=42"})
                .run();
        GlobalVariable::sActualLinearHash = limits;
    }

    // The liver panel as run.sh's checks run it: the script mixes, the lamp
    // checks come first, and its rates still stay clear of their flex range,
    // CHE and GGT high in theirs (once fault 0234: their holes dark at 800 nm).
    void liverPanelMixedByItsScript()
    {
        // The board's echoes while the photometer is read flat out.
        TimeScaleFloor floor(0.1);
        GlobalVariable::gs_nomix = false;
        GlobalVariable::spanellotindex.mixtype = 1; // the section that triggers the lamp checks
        CatalogueCheck(*PanelCatalog::find(1), true, {"CHE=7500", "GGT=1000"}).run();
    }
};

VK7_TEST(tst_CatalogueRuns)
#include "tst_catalogueruns.moc"
