/*
 * Tests Test_0208, one call that judges sample volume, diluent volume, serum indices, contaminated
 * holes and whole blood from hole readings and writes lines, details, summary1, grade, error bits
 * and the whole-blood flag through its reference arguments. SampleRun holds every input and output
 * so a test changes only what it studies; its slots start at full readings, with slot 0 set so the
 * sample passes. setSample builds slot 0 readings for a chosen sample absorbance and plain 340-nm
 * absorbance. Data-driven tests tabulate the panel, option and calibrator cases with the detail
 * key, variant suffix and bits each must give.
 */
#include "MiQC/iqcsample.h"
#include "iqcfixture.h"
#include "testmain.h"

using namespace IqcFixture;
using Values = QMap<QString, double>;
// QTest columns and QFETCH need the map type registered as a metatype.
Q_DECLARE_METATYPE(Values)

namespace {

// One sample check: the hole-status slots start as a well-filled run.
struct SampleRun
{
    // Nine slots of (first, second) readings; at kFull on both every hole reads as clear.
    QVector<QPair<adgain, adgain>> slots_ = QVector<QPair<adgain, adgain>>(9, pair(kFull, kFull));
    Values values;
    QMap<uchar, QPair<adgain, adgain>> holes;
    int panel = 12;
    int option = 0;
    int calibrator = 0;

    QStringList lines;
    QMap<QString, QVariant> details;
    QMap<QString, QVariant> summary1;
    // Starts at -1 so a test can see that the call wrote a grade; panelsWithoutTheCheck expects 0.
    int grade = -1;
    iQCERRType err;
    bool wholeBlood = false;

    SampleRun() { slots_[0] = pair(5000, kFull); } // the sample absorbs 0.3

    void set(int slot, double first, double second) { slots_[slot] = pair(first, second); }
    bool run()
    {
        // zeros() supplies both dark-level lists.
        return Test_0208(slots_, values, holes, panel, option, calibrator, zeros(), zeros(), lines,
                         details, summary1, grade, err, wholeBlood);
    }
};

// Sample hole readings giving the sample absorbance A (against hole 4) and
// the plain 340-nm absorbance E.
void setSample(SampleRun &r, double A, double E)
{
    // absorbing(E) is the reading for absorbance E: absorbing(1.0) shows as 1000 against kFull's
    // 10000 in zeroReferenceGivesNoParameters.
    const double at340 = absorbing(E);
    // The second reading is 10^A times the first, so log10(second / first) = A; with slot 0 at
    // (kFull, 9000) the sample line shows log10(0.9) = -0.0457575.
    r.set(0, at340, at340 * std::pow(10.0, A));
}

} // namespace

class tst_IqcSample : public QObject
{
    Q_OBJECT

private slots:
    void volumeAndDiluent_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("calibrator");
        // The value 1.0 leaves the fixture's slot 0 as it is rather than calling setSample.
        QTest::addColumn<double>("sampleA"); // 1: the fixture's well-filled sample
        QTest::addColumn<double>("sampleE");
        QTest::addColumn<double>("diluent");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("code"); // empty: passes
        QTest::addColumn<QString>("variant");
        QTest::addColumn<quint32>("bits");
        const Values none;
        // TP 70 with ALB 30 fails the ALB limit of 35 that the 0208a row names, while TP 70 with
        // ALB 40 lets the sample pass.
        const Values lowAlb {{"TP", 70}, {"ALB", 30}};
        QTest::newRow("filled") << 12 << 0 << 0 << 1.0 << 0.0 << kFull << none << ""
                                << "" << 0u;
        // A small sample absorbance of 0.01 with plain absorbance 0.1 fails unless the protein
        // values vouch for it; its variant depends on which values are there.
        QTest::newRow("0208a: ALB below 35")
                << 12 << 0 << 0 << 0.01 << 0.1 << kFull << lowAlb << "02081"
                << "0208a" << 0x8u;
        QTest::newRow("0208b: no protein values")
                << 12 << 0 << 0 << 0.01 << 0.1 << kFull << none << "02081"
                << "0208b" << 0x8u;
        QTest::newRow("proteins vouch for the sample")
                << 12 << 0 << 0 << 0.01 << 0.1 << kFull << Values {{"TP", 70}, {"ALB", 40}} << ""
                << "" << 0u;
        // At panel 60 TP 45 and ALB 25 pass, so panels of 50 and above use lower protein limits.
        QTest::newRow("panels of 50 and above: lower limits")
                << 60 << 0 << 0 << 0.01 << 0.1 << kFull << Values {{"TP", 45}, {"ALB", 25}} << ""
                << "" << 0u;
        // A plain absorbance of 0.2 passes even with no protein values.
        QTest::newRow("plain absorbance 0.2 passes")
                << 12 << 0 << 0 << 0.01 << 0.2 << kFull << none << ""
                << "" << 0u;
        // A negative sample absorbance fails as 0208e, 0208c or 0208d depending on the plain
        // absorbance and the TP value.
        QTest::newRow("0208e: no sample at 340 nm")
                << 12 << 0 << 0 << -0.05 << 0.0 << kFull << none << "02081"
                << "0208e" << 0x8u;
        QTest::newRow("0208c: TP low")
                << 12 << 0 << 0 << -0.05 << 0.1 << kFull << Values {{"TP", 50}} << "02081"
                << "0208c" << 0x8u;
        QTest::newRow("0208d: no protein values")
                << 12 << 0 << 0 << -0.05 << 0.1 << kFull << none << "02081"
                << "0208d" << 0x8u;
        // A calibrator run and panel 72 skip the volume judgement, so the same thin sample passes.
        QTest::newRow("calibrator: volume not judged")
                << 12 << 0 << 1 << 0.01 << 0.1 << kFull << none << ""
                << "" << 0u;
        QTest::newRow("pH panel: volume not judged")
                << 72 << 0 << 0 << 0.01 << 0.1 << kFull << none << ""
                << "" << 0u;
        // 1200 counts on slot 2 is enough diluent and 1190 is not; 12000 / 1200 gives DiluentFull
        // 1.
        QTest::newRow("diluent 1200 counts") << 12 << 0 << 0 << 1.0 << 0.0 << 1200.0 << none << ""
                                             << "" << 0u;
        QTest::newRow("0209: diluent 1190 counts")
                << 12 << 0 << 0 << 1.0 << 0.0 << 1190.0 << none << "0209"
                << "" << 0x10u;
        // With option 1 a diluent fault reports as 0233 with bit 0x80 instead of 0209 with 0x10.
        QTest::newRow("0233: option flag") << 12 << 1 << 0 << 1.0 << 0.0 << 1190.0 << none << "0233"
                                           << "" << 0x80u;
        QTest::newRow("panel 84: diluent not judged")
                << 84 << 0 << 0 << 1.0 << 0.0 << 1190.0 << none << ""
                << "" << 0u;
        // Sample and diluent failing together give one 02082 detail ending in 0209 and bit
        // 0x400000; with the option flag they give 0233 and 0x88.
        QTest::newRow("02082: sample and diluent")
                << 12 << 0 << 0 << 0.01 << 0.1 << 1190.0 << none << "02082"
                << "0209" << 0x400000u;
        QTest::newRow("both with option flag: 0233")
                << 12 << 1 << 0 << 0.01 << 0.1 << 1190.0 << none << "0233"
                << "" << 0x88u;
    }
    void volumeAndDiluent()
    {
        QFETCH(int, panel);
        QFETCH(int, option);
        QFETCH(int, calibrator);
        QFETCH(double, sampleA);
        QFETCH(double, sampleE);
        QFETCH(double, diluent);
        QFETCH(Values, values);
        QFETCH(QString, code);
        QFETCH(QString, variant);
        QFETCH(quint32, bits);
        SampleRun r;
        r.panel = panel;
        r.option = option;
        r.calibrator = calibrator;
        r.values = values;
        if (sampleA != 1.0)
            setSample(r, sampleA, sampleE);
        // Slot 2's first reading is the diluent hole at 340 nm.
        r.set(2, diluent, kFull);
        QCOMPARE(r.run(), code.isEmpty());
        QCOMPARE(r.err.value(), bits);
        // Details hold only the failing code, or nothing when the call passes.
        QCOMPARE(r.details.keys(), code.isEmpty() ? QStringList() : QStringList {code});
        const QString detail = r.details.value(code).toString();
        if (!variant.isEmpty())
            QVERIFY2(detail.endsWith(' ' + variant), qPrintable(detail));
        // The last line repeats the detail behind an [ERR] prefix.
        if (!code.isEmpty())
            QCOMPARE(r.lines.last(), QString("[ERR]%1: %2").arg(code, detail));
    }

    void sampleDetailNamesReadingsAndItems()
    {
        SampleRun r;
        r.values = {{"TP", 65.7}, {"ALB", 38.2}};
        r.set(0, kFull, 9000); // clearer than the reference hole
        QVERIFY(!r.run());
        // The values print in the map's key order, ALB before TP, and the variant follows two
        // spaces.
        QCOMPARE(r.details.value("02081").toString(),
                 QString("SampleFull:-0.0457575 I1_340:10000 I1_800:9000 I4_340:10000 "
                         "I4_800:10000 I29_340:10000 I29_800:10000 ALB:38.2 TP:65.7  0208e"));
    }

    void diluentDetailAndPassLine()
    {
        SampleRun r;
        r.set(2, 1190, kFull);
        QVERIFY(!r.run());
        // The detail prints log10(12000 / 1190) to six significant digits, about 1.00364.
        const QString a = QString::number(std::log10(12000.0 / 1190.0), 'g', 6);
        QCOMPARE(r.details.value("0209").toString(),
                 QString("DiluentFull:%1 I3_340:1190 I4_340:10000").arg(a));

        SampleRun ok;
        ok.set(2, 1200, kFull);
        QVERIFY(ok.run());
        // A passing diluent check still writes its line, without the [ERR] prefix.
        QVERIFY(ok.lines.contains("0209: DiluentFull:1 I3_340:1200 I4_340:10000"));
    }

    void panelsWithoutTheCheck()
    {
        // Panels 4 and 50 skip the whole check: even zero diluent passes, lines, details, bits and
        // the whole-blood flag stay as given, and only the grade is written, as 0.
        for (int panel : {4, 50}) {
            SampleRun r;
            r.panel = panel;
            r.lines = QStringList {"kept"};
            r.details = {{"kept", 1}};
            r.err.set(IqcBit::Serum0237);
            r.wholeBlood = true;
            r.set(2, 0, 0); // no diluent either
            QVERIFY(r.run());
            QCOMPARE(r.grade, 0);
            QCOMPARE(r.lines, QStringList {"kept"});
            QCOMPARE(r.details.size(), 1);
            QCOMPARE(r.err.value(), quint32(IqcBit::Serum0237));
            QVERIFY(r.wholeBlood);
        }
    }

    void serumIndices_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<double>("p340");
        QTest::addColumn<double>("p405");
        QTest::addColumn<double>("p450");
        QTest::addColumn<QStringList>("findings");
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<int>("grade");
        // p340 is set on the base hole and p405 and p450 on slot 5; grade packs a level in its low
        // bits with flags such as 0x10 and 0x20, and panels 12 and 60 give no grade.
        QTest::newRow("27: icterus then hemolysis")
                << 27 << 0.1 << 1.5 << 1.0 << QStringList {"Hemolysis", "Icterus"} << 0x3u
                << (2 | 0x10);
        QTest::newRow("27: 450 above 405, icterus only")
                << 27 << 0.1 << 1.5 << 1.6 << QStringList {"Icterus"} << 0x1u << 2;
        QTest::newRow("27: light icterus")
                << 27 << 0.0 << 0.0 << 0.3 << QStringList {"Icterus"} << 0x1u << 1;
        // A 340-nm absorbance of 3.5 is beyond the parameter's range: 0237 with bit 0x10000000 is
        // recorded along with turbidity.
        QTest::newRow("27: parameter over range")
                << 27 << 3.5 << 0.0 << 0.0 << QStringList {"0237", "Turbidity"} << 0x10000004u
                << 0x40;
        QTest::newRow("67: hemolysis only")
                << 67 << 0.0 << 1.5 << 0.0 << QStringList {"Hemolysis"} << 0x2u << 0x20;
        QTest::newRow("12: no grade")
                << 12 << 0.1 << 1.5 << 1.0 << QStringList {"Hemolysis", "Icterus"} << 0x3u << 0;
        QTest::newRow("12: turbidity")
                << 12 << 0.2 << 0.1 << 0.1 << QStringList {"Turbidity"} << 0x4u << 0;
        QTest::newRow("60: parameters from hole 12")
                << 60 << 0.1 << 1.5 << 1.0 << QStringList {"Hemolysis", "Icterus"} << 0x3u << 0;
    }
    void serumIndices()
    {
        QFETCH(int, panel);
        QFETCH(double, p340);
        QFETCH(double, p405);
        QFETCH(double, p450);
        QFETCH(QStringList, findings);
        QFETCH(quint32, bits);
        QFETCH(int, grade);
        SampleRun r;
        r.panel = panel;
        const int base = panel < 50 ? 4 : 3; // the hole measured against hole 4
        r.set(base, absorbing(p340), kFull);
        r.set(5, absorbing(p405), absorbing(p450));
        QVERIFY(r.run()); // serum findings never stop the run
        // Details is a QMap, so keys come back sorted, Hemolysis before Icterus whatever the order
        // they were found in.
        QCOMPARE(r.details.keys(), findings);
        QCOMPARE(r.err.value(), bits);
        QCOMPARE(r.grade, grade);
    }

    void zeroReferenceGivesNoParameters()
    {
        SampleRun r;
        // A zero 800-nm reading on slot 1 gives param340 the value -1, and no serum index is set
        // from it.
        r.set(1, kFull, 0);
        r.set(4, absorbing(1.0), kFull);
        r.run();
        QCOMPARE(r.err.value() & IqcBit::SerumIndices, 0u);
        // The line names slot 4 as hole 26 and slot 1 as hole 4; 26_340:1000 is absorbing(1.0).
        QVERIFY(r.lines.contains("param340: param340:-1 26_340:1000 26_800:10000 4_340:10000 "
                                 "4_800:0"));
        QVERIFY(r.lines.contains("icterus:0"));
    }

    void parameterLineOf450_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("line");
        // Each slot reads its own number (slots 7 and 8 read 77 and 88 at 800 nm), so the expected
        // line shows which slot each hole's reading comes from per panel.
        QTest::newRow("82 reads slot 8") << 82
                                         << "param450: param450:-1 22_450:8 22_800:88 "
                                            "4_450:6 4_800:0";
        QTest::newRow("80 logs slot 7") << 80
                                        << "param450: param450:-1 19_450:7 19_800:77 "
                                           "4_450:6 4_800:0";
        QTest::newRow("67 names 28 and 29") << 67
                                            << "param450: param450:-1 28_450:5 28_800:3 "
                                               "29_450:6 29_800:0";
    }
    void parameterLineOf450()
    {
        QFETCH(int, panel);
        QFETCH(QString, line);
        SampleRun r;
        r.panel = panel;
        r.set(3, 3, 3);
        r.set(5, 5, 5);
        r.set(6, 6, 6);
        r.set(7, 7, 77);
        r.set(8, 8, 88);
        r.set(1, kFull, 0); // no parameters: the line shows the readings only
        r.run();
        QVERIFY2(r.lines.contains(line), qPrintable(r.lines.join('\n')));
    }

    // Failing against hole 4 but passing against hole 29 is no fault, and
    // leaves what the run found before.
    void secondReferenceRescuesTheSample()
    {
        SampleRun r;
        r.panel = 27;
        // absorbing(3.5) on slot 4 raises 0237 as in serumIndices.
        r.set(4, absorbing(3.5), kFull); // 0237
        r.set(0, kFull, kFull);
        // Slot 0 equals hole 4 and reads as absorbance 0 against it, but slot 7 at twice kFull
        // gives log10(2) = 0.30103, so the sample passes against hole 29.
        r.set(7, 2 * kFull, kFull);
        QVERIFY(r.run());
        QCOMPARE(r.err.value() & IqcBit::Sample02081, 0u);
        QVERIFY(r.err.any(IqcBit::Serum0237));
        QVERIFY(r.lines.contains("02081: SampleFull:0.30103 I1_340:10000 I1_800:10000 I4_340:10000 "
                                 "I4_800:10000 "));
    }

    void contaminatedHoles()
    {
        SampleRun r;
        r.holes = {{12, pair(kFull, 7500)}, {7, pair(kFull, 7500)}, {9, pair(kFull, 8000)}};
        QVERIFY(r.run());
        // Contaminated holes list in ascending hole order, whatever order the map was written in.
        QCOMPARE(r.summary1.value("0241B").toString(), QString("HoleContaminated:7&12&"));
        QVERIFY(r.lines.contains("[ERR]HoleContaminated hole:7,A:0.25"));
        // Hole 9 at 8000 is not reported while 7500 is; 7500 gives A 0.25, that is (10000 − 7500)
        // / 10000, and no error bit is set for either.
        QVERIFY(!r.lines.join('\n').contains("hole:9"));
        QCOMPARE(r.err.value(), 0u);
    }

    void wholeBlood_data()
    {
        QTest::addColumn<double>("sample800");
        QTest::addColumn<bool>("expected");
        QTest::newRow("whole blood") << 2500.0 << true;
        QTest::newRow("800 nm at 3000") << 3000.0 << false;
    }
    void wholeBlood()
    {
        QFETCH(double, sample800);
        QFETCH(bool, expected);
        SampleRun r;
        // Slot 7 at 12000/11000 with sample 340 nm at 150: an 800-nm reading of 2500 counts as
        // whole blood and 3000 does not.
        r.set(7, 12000, 11000);
        r.set(0, 150, sample800);
        r.run();
        QCOMPARE(r.wholeBlood, expected);
        // The line logs all four readings and the resulting flag as 1 or 0.
        QVERIFY(r.lines.contains(QString("I29_340 = 12000, I29_800 = 11000, I1_340 = 150, "
                                         "I1_800 = %1,bWhooleBlood = %2")
                                         .arg(sample800)
                                         .arg(expected ? 1 : 0)));
    }
};

VK7_TEST(tst_IqcSample)
#include "tst_iqcsample.moc"
