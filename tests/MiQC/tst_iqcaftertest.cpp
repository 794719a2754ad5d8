/*
 * Exercises the after-test quality check Test_0210 and the mixing judgement behind it. AfterRun
 * bundles every input of one Test_0210 call, with defaults for a well-mixed panel-30 run: five
 * full-scale pairs, no results, no limits and dark levels of zero. It also keeps the lines,
 * details and fault mask the call writes back. Each slot changes only the fields its rows vary,
 * then checks the pass flag, the detail text keyed by fault code, the logged lines and the fault
 * bits. judgeMixing and isMixOK are also called directly to pin down thresholds, codes and the
 * bits each case adds.
 */
#include "MiQC/iqcaftertest.h"
#include "MiQC/iqcmixing.h"
#include "iqcfixture.h"
#include "testmain.h"

using namespace IqcFixture;
using Results = QMap<QString, double>;
Q_DECLARE_METATYPE(Results)

namespace {

// A limits entry holds a unit, a low limit and a high limit ten times the low one.
QVariantList limit(double low)
{
    return QVariantList {"U/L", low, low * 10};
}

// One after-test check: five lamp-start pairs of a well-mixed run.
struct AfterRun
{
    Results results;
    // Identical full-scale pairs mean zero absorbance, so the mixing line reads MixOK:0 unless a
    // test edits a pair.
    QVector<QPair<adgain, adgain>> pairs = QVector<QPair<adgain, adgain>>(5, pair(kFull, kFull));
    int panel = 30;
    int mixSelector = 0;
    QMap<QString, QVariant> limits;
    int unitType = 1;
    bool control = false;
    bool mixFlag = false;
    QStringList lines;
    QMap<QString, QVariant> details;
    iQCERRType err;

    // Each result fills only the C field of a fresh TestResult; the other fields keep their
    // defaults.
    bool run()
    {
        QMap<QString, TestResult> values;
        for (auto it = results.constBegin(); it != results.constEnd(); ++it)
            values[it.key()].C = it.value();
        return Test_0210(values, pairs, panel, mixSelector, limits, zeros(), zeros(), unitType,
                         control, mixFlag, lines, details, err);
    }
};

} // namespace

class tst_IqcAfterTest : public QObject
{
    Q_OBJECT

private slots:
    // With mixSelector 3, ALB is compared with ALB1. 30 against 24 is 6 apart, 22 % of their mean
    // of 27, and fails with 0210a; 30 against 25 is 18 % and passes. At 10 the difference is
    // judged in absolute terms: 4 passes and 6 fails with 0210b. Without ALB1 nothing is compared.
    void albuminComparison_data()
    {
        QTest::addColumn<Results>("results");
        QTest::addColumn<QString>("detail"); // empty: passes
        QTest::newRow("30 and 24 differ by 22 %")
                << Results {{"ALB", 30}, {"ALB1", 24}} << "ALB:30, ALB1:24 0210a";
        QTest::newRow("30 and 25 differ by 18 %") << Results {{"ALB", 30}, {"ALB1", 25}} << "";
        QTest::newRow("10 and 14 differ by 4") << Results {{"ALB", 10}, {"ALB1", 14}} << "";
        QTest::newRow("10 and 16 differ by 6")
                << Results {{"ALB", 10}, {"ALB1", 16}} << "ALB:10, ALB1:16 0210b";
        QTest::newRow("no ALB1") << Results {{"ALB", 10}, {"TP", 1}} << "";
    }
    void albuminComparison()
    {
        QFETCH(Results, results);
        QFETCH(QString, detail);
        AfterRun r;
        r.mixSelector = 3;
        r.results = results;
        r.err.set(IqcBit::Hole0234 | IqcBit::Serum0237); // not judged with selector 3
        // The pass flag, the 0210 detail and the Analyte0210 bit must all agree.
        QCOMPARE(r.run(), detail.isEmpty());
        QCOMPARE(r.details.value("0210").toString(), detail);
        QCOMPARE(r.err.any(IqcBit::Analyte0210), !detail.isEmpty());
    }

    // Test_0210 does not judge these runs. One already marked Hole0234 fails without touching
    // lines. Panel 50 and control runs pass with no lines, even with TP and ALB of 1.
    void runsNotJudged()
    {
        AfterRun marked;
        marked.lines = QStringList {"kept"};
        marked.err.set(IqcBit::Hole0234);
        QVERIFY(!marked.run());
        QCOMPARE(marked.lines, QStringList {"kept"});

        AfterRun panel50;
        panel50.panel = 50;
        panel50.results = {{"TP", 1}, {"ALB", 1}};
        QVERIFY(panel50.run());
        QVERIFY(panel50.lines.isEmpty());

        AfterRun control;
        control.control = true;
        control.results = {{"TP", 1}, {"ALB", 1}};
        QVERIFY(control.run());
        QVERIFY(control.lines.isEmpty());
    }

    // Rows give the panel, the results, the serum bits set beforehand, the detail key (empty when
    // the run passes), its text and one line that must appear. On panel 30, TP and ALB must both
    // be low to fail. A missing TP (-100000) is left out of the text and does not stop a low ALB
    // from failing, but a missing TP alone is no fault. Panel 72 fails on Cl- alone, and panel 60
    // fails on Cl- only when TP is missing. Thres:0 is added only when the run faults, and serum
    // bits 0x2 and 0x4 move the key to 0231 and 0232.
    void lowResults_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<Results>("results");
        QTest::addColumn<quint32>("serum");
        QTest::addColumn<QString>("code"); // empty: no fault
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("line");
        QTest::newRow("30: TP and ALB low")
                << 30 << Results {{"TP", 15}, {"ALB", 8}} << 0u << "0210"
                << "ALB:8 TP:15 Thres:0 0210a"
                << "0210: ALB:8 TP:15 Thres:0 0210a";
        QTest::newRow("30: TP low, ALB not") << 30 << Results {{"TP", 15}, {"ALB", 12}} << 0u << ""
                                             << ""
                                             << "0210: TP:15  0210a";
        QTest::newRow("30: no TP result counts as low")
                << 30 << Results {{"TP", -100000}, {"ALB", 8}} << 0u << "0210"
                << "ALB:8 Thres:0 0210a"
                << "0210: ALB:8 Thres:0 0210a";
        QTest::newRow("72 (pH): Cl- alone")
                << 72 << Results {{"Cl-", 20}, {"TP", 30}} << 0u << "0210"
                << "Cl-:20 Thres:0 0210a"
                << "0210: Cl-:20 Thres:0 0210a";
        QTest::newRow("60: Cl- alone, TP fine")
                << 60 << Results {{"Cl-", 20}, {"TP", 30}, {"ALB", 30}} << 0u << ""
                << ""
                << "0210: Cl-:20  0210a";
        QTest::newRow("60: Cl- low, no TP") << 60 << Results {{"Cl-", 20}} << 0u << "0210"
                                            << "Cl-:20 Thres:0 0210a"
                                            << "0210: Cl-:20 Thres:0 0210a";
        QTest::newRow("13: CHOL and LDH have minimums")
                << 13 << Results {{"CHOL", 0.5}, {"LDH", 5}} << 0u << "0210"
                << "CHOL:0.5 LDH:5 Thres:0 0210a"
                << "0210: CHOL:0.5 LDH:5 Thres:0 0210a";
        QTest::newRow("hemolysis gives 0231") << 30 << Results {{"TP", 15}} << 0x2u << "0231"
                                              << "TP:15 Thres:0 0210a"
                                              << "0210: TP:15 Thres:0 0210a";
        QTest::newRow("turbidity gives 0232") << 30 << Results {{"TP", 15}} << 0x4u << "0232"
                                              << "TP:15 Thres:0 0210a"
                                              << "0210: TP:15 Thres:0 0210a";
        QTest::newRow("no result is not low") << 30 << Results {{"TP", -100000}} << 0u << ""
                                              << ""
                                              << "0210:  0210a";
    }
    void lowResults()
    {
        QFETCH(int, panel);
        QFETCH(Results, results);
        QFETCH(quint32, serum);
        QFETCH(QString, code);
        QFETCH(QString, detail);
        QFETCH(QString, line);
        AfterRun r;
        r.panel = panel;
        r.results = results;
        r.err.set(serum);
        QCOMPARE(r.run(), code.isEmpty());
        QCOMPARE(r.details.keys(), code.isEmpty() ? QStringList() : QStringList {code});
        QCOMPARE(r.details.value(code).toString(), detail);
        // The first line always holds the threshold and the four full-scale readings, and the last
        // is the 0211 mixing line, so the 0210 line sits between them.
        QCOMPARE(r.lines.at(0),
                 QString("threshold_0210_0211:0 12_340:10000 12_800:10000 "
                         "4_340:10000 4_800:10000"));
        QVERIFY2(r.lines.contains(line), qPrintable(r.lines.join('\n')));
        QVERIFY(r.lines.last().startsWith("0211: MixOK:0 I26_340:10000"));
    }

    // absorbing(0.12) is 10000 × 10^-0.12 ≈ 7585.78, which appears as I26_340. A mixing absorbance
    // of 0.12 exceeds sampok 0.07 and gives 0211d, and Mixing0211 ends up as the only bit set.
    void mixingFaultOfTheRun()
    {
        AfterRun r;
        r.panel = 60;
        r.pairs[4] = pair(absorbing(0.12), kFull); // hole 26
        r.pairs[1] = pair(absorbing(0.05), kFull); // hole 4: the threshold is 0.07
        QVERIFY(!r.run());
        QCOMPARE(r.err.value(), quint32(IqcBit::Mixing0211));
        QCOMPARE(r.details.value("0211").toString(),
                 QString("MixOK:0.12 I26_340:7585.78 I26_800:10000 I12_340:10000 "
                         "I12_800:10000 sampok:0.07 0211d"));
    }

    // Every row also gets four items at 5 against a low limit of 10. A fifth item below its limit
    // makes count 5 and raises 0238 on panel 18, while four alone does not. Hemolysis, a missing
    // result, TBIL1 and an item without a limits entry all keep the count at four. Panel 20 raises
    // no 0238 even with five below. CHOL 2.0 with unitType 0 is compared as 77.4, which is below a
    // limit of 78 but not below 77.
    void belowRangeCount_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<Results>("results");
        QTest::addColumn<int>("unitType");
        QTest::addColumn<quint32>("serum");
        QTest::addColumn<int>("count"); // 0: no 0238
        QTest::addColumn<double>("cholLow");
        // Four items below their low limit of 10 in every row.
        QTest::newRow("18: five below") << 18 << Results {{"GGT", 5}} << 1 << 0u << 5 << 77.0;
        QTest::newRow("18: four below") << 18 << Results {{"GGT", 50}} << 1 << 0u << 0 << 77.0;
        QTest::newRow("18: hemolysis, no count")
                << 18 << Results {{"GGT", 5}} << 1 << 0x2u << 0 << 77.0;
        QTest::newRow("18: no result not counted")
                << 18 << Results {{"GGT", -100000}} << 1 << 0u << 0 << 77.0;
        QTest::newRow("18: TBIL1 skipped") << 18 << Results {{"TBIL1", 5}} << 1 << 0u << 0 << 77.0;
        // ZZZ has no limits; HHH before it has a low limit of 100.
        QTest::newRow("18: no limits entry, not counted")
                << 18 << Results {{"HHH", 200}, {"ZZZ", 1}} << 1 << 0u << 0 << 77.0;
        QTest::newRow("20: five of nine") << 20 << Results {{"GGT", 5}} << 1 << 0u << 0 << 77.0;
        QTest::newRow("CHOL 2.0 as 77.4, limit 78")
                << 18 << Results {{"CHOL", 2.0}} << 0 << 0u << 5 << 78.0;
        QTest::newRow("CHOL 2.0 as 77.4, limit 77")
                << 18 << Results {{"CHOL", 2.0}} << 0 << 0u << 0 << 77.0;
    }
    void belowRangeCount()
    {
        QFETCH(int, panel);
        QFETCH(Results, results);
        QFETCH(int, unitType);
        QFETCH(quint32, serum);
        QFETCH(int, count);
        QFETCH(double, cholLow);
        AfterRun r;
        r.panel = panel;
        r.unitType = unitType;
        r.results = results;
        r.err.set(serum);
        // These four items keep every row at four below-range items, so each row depends only on
        // its own fifth item.
        for (const char *item : {"AST", "ALT", "ALP", "CK"}) {
            r.results[item] = 5;
            r.limits[item] = limit(10);
        }
        r.limits["GGT"] = limit(10);
        r.limits["TBIL1"] = limit(10);
        r.limits["HHH"] = limit(100);
        r.limits["CHOL"] = limit(cholLow);
        QCOMPARE(r.run(), count == 0);
        QCOMPARE(r.details.value("0238").toString(),
                 count ? QString("count:%1").arg(count) : QString());
        QCOMPARE(r.err.any(IqcBit::BelowRange0238), count != 0);
    }

    // Bits left by earlier checks: 0237 and 0235 always fail the run, the sample-volume bit 0x8
    // fails it only on panel 60, and icterus 0x1 on its own passes.
    void earlierFaultsFailTheRun_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<bool>("passes");
        QTest::newRow("0237") << 30 << 0x10000000u << false;
        QTest::newRow("0235") << 30 << 0x4000u << false;
        QTest::newRow("sample volume, panel 30") << 30 << 0x8u << true;
        QTest::newRow("sample volume, panel 60") << 60 << 0x8u << false;
        QTest::newRow("icterus alone") << 30 << 0x1u << true;
    }
    void earlierFaultsFailTheRun()
    {
        QFETCH(int, panel);
        QFETCH(quint32, bits);
        QFETCH(bool, passes);
        AfterRun r;
        r.panel = panel;
        r.err.set(bits);
        QCOMPARE(r.run(), passes);
    }

    // A is not simply compared with T. On panel 60 without serum bits, 0.05 passes unflagged, 0.08
    // passes with mixFlag set and 0.12 fails 0211d against T 0.1. With T 0.04, 0.045 still passes
    // while 0.06 fails 0211c. On panel 12 the flag starts between 0.035 and 0.045. Hemolysis fails
    // with 0211b and adds 0x20000, turbidity fails with 0211a and adds 0x40000, and the other
    // faults add 0x40.
    void mixingJudgement_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<quint32>("serum");
        QTest::addColumn<double>("T");
        QTest::addColumn<double>("A");
        QTest::addColumn<QString>("code"); // empty: accepted
        QTest::addColumn<bool>("flag");
        QTest::addColumn<quint32>("added");
        QTest::newRow("60: 0.05 under T 0.1") << 60 << 0u << 0.1 << 0.05 << "" << false << 0u;
        QTest::newRow("60: 0.08 up to T") << 60 << 0u << 0.1 << 0.08 << "" << true << 0u;
        QTest::newRow("60: 0.12 over T") << 60 << 0u << 0.1 << 0.12 << "0211d" << false << 0x40u;
        QTest::newRow("60: T 0.04, 0.045") << 60 << 0u << 0.04 << 0.045 << "" << false << 0u;
        QTest::newRow("60: T 0.04, 0.06") << 60 << 0u << 0.04 << 0.06 << "0211c" << false << 0x40u;
        QTest::newRow("60 hemolysis: 0.1") << 60 << 0x2u << 0.04 << 0.1 << "" << true << 0u;
        QTest::newRow("60 hemolysis: 0.2 over T 0.1")
                << 60 << 0x2u << 0.1 << 0.2 << "0211b" << false << 0x20000u;
        QTest::newRow("12: 0.045") << 12 << 0u << 0.1 << 0.045 << "" << true << 0u;
        QTest::newRow("12: 0.035") << 12 << 0u << 0.1 << 0.035 << "" << false << 0u;
        QTest::newRow("12: 0.06") << 12 << 0u << 0.1 << 0.06 << "0211c" << false << 0x40u;
        QTest::newRow("12: T 0.3, 0.06") << 12 << 0u << 0.3 << 0.06 << "0211d" << false << 0x40u;
        QTest::newRow("12 hemolysis: 0.08") << 12 << 0x2u << 0.3 << 0.08 << "" << true << 0u;
        QTest::newRow("12 hemolysis: 0.2")
                << 12 << 0x2u << 0.3 << 0.2 << "0211b" << false << 0x20000u;
        QTest::newRow("12 turbidity: 0.2")
                << 12 << 0x4u << 0.1 << 0.2 << "0211a" << false << 0x40000u;
    }
    void mixingJudgement()
    {
        QFETCH(int, panel);
        QFETCH(quint32, serum);
        QFETCH(double, T);
        QFETCH(double, A);
        QFETCH(QString, code);
        QFETCH(bool, flag);
        QFETCH(quint32, added);
        // err starts with the serum bits, and the expected mask is those bits plus the added one,
        // so judgeMixing must keep whatever was already set.
        iQCERRType err(serum);
        QString got;
        bool mixFlag = false;
        QCOMPARE(judgeMixing(A, panel, T, got, err, mixFlag), code.isEmpty());
        QCOMPARE(got, code);
        QCOMPARE(mixFlag, flag);
        QCOMPARE(err.value(), serum | added);
    }

    // Icterus alone makes a mixing fault 0211; the run's other findings stay.
    void icterusMixingFaultKeepsOtherBits()
    {
        // The expected mask drops Icterus: judgeMixing replaces that bit with Mixing0211 and
        // leaves the others as they were.
        const quint32 others = IqcBit::Serum0237 | IqcBit::TempMonitor02135 | IqcBit::PanelMix0207
                | IqcBit::Reserved0236 | IqcBit::Hole0234;
        iQCERRType err(IqcBit::Icterus | others);
        QString code;
        bool mixFlag = false;
        QVERIFY(!judgeMixing(0.2, 12, 0.1, code, err, mixFlag));
        QCOMPARE(code, QString("0211a"));
        QCOMPARE(err.value(), others | IqcBit::Mixing0211);
    }

    void mixingOnUnusableReadingPasses()
    {
        iQCERRType err;
        QString code;
        bool mixFlag = false;
        double A = 0;
        // A zero first reading on panel 27 gives an absorbance of -3.9; the check still passes and
        // mixFlag stays clear.
        QVERIFY(isMixOK(reading(0), reading(kFull), reading(kFull), reading(kFull), 0, 1, 0, 1, 0,
                        8, 0, 8, zeros(), zeros(), 27, 0.1, A, code, err, mixFlag));
        QCOMPARE(A, -3.9);
        QVERIFY(!mixFlag);
    }
};

VK7_TEST(tst_IqcAfterTest)
#include "tst_iqcaftertest.moc"
