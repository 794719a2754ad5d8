/*
 * Tests how TestRes turns absorbance readings into a concentration: end-point and rate items, the
 * rules for settled, stable and too-short series, flex-point cuts and short fits with R², the
 * choice of k and b from panel-code records or the calibration store, and the creatinine lot-age
 * factor. record builds a TestRes from a project-file line under whichever project panelFactors
 * last set, so panelFactors must run first for the factors to be filed under the right project.
 * feed writes each value as A1 with A2 = 0, calls calc, and marks only the last value as the final
 * cycle. init and cleanup clear the panel code around every test.
 */
#include "data/analyzeresult.h"
#include "data/calibrateinfo.h"
#include "data/statdp.h"
#include "data/testres.h"
#include "data/vorikacode.h"
#include "platform/clock.h"
#include "temproot.h"
#include "testmain.h"

#include <climits>
#include <cmath>

namespace {

// Lot stamped on every record; storeHas looks up the calibration store under its text form.
constexpr int kLot = 240101;

// The project of the check whose items the records are.
QString checkProject;

// An item from its project-file fields.
TestRes record(QString line)
{
    TestInfo item(line);
    TestRes r(item, checkProject);
    r.lot = kLot;
    return r;
}

// Panel-code factors for the items of a check.
void panelFactors(const QVector<CorrectInfo> &records, const QString &project)
{
    checkProject = project;
    // The records are set statically and shared by every TestRes until replaced.
    TestRes::setCorrectInfo(records);
}

CorrectInfo factor(const QString &name, double k, double b)
{
    CorrectInfo c;
    c.name = name;
    c.k = k;
    c.b = b;
    return c;
}

// Feeds a series of absorbance differences; the last value is the final cycle.
void feed(TestRes &r, const QVector<double> &series, bool endsFinal = true)
{
    for (int i = 0; i < series.size(); ++i) {
        r.A1 = series.at(i);
        r.A2 = 0;
        // With endsFinal false, no value is final, so calc never reaches a result.
        r.finalCycle = endsFinal && i == series.size() - 1;
        r.calc();
    }
}

QVector<double> ramp(int n, double start, double step)
{
    QVector<double> v;
    for (int i = 0; i < n; ++i)
        v.append(start + step * i);
    return v;
}

bool near(double a, double b)
{
    // Exact comparison fails for computed R², so a 1e-9 tolerance is used.
    return std::fabs(a - b) < 1e-9;
}

bool storeHas(const QString &project, const QString &item, double &k, double &b)
{
    // Returns whether the store holds a calibration for the project, item and kLot, and fills k
    // and b when it does.
    return CalibrateInfo::Instance()->IsTestCalibrated(project, item, QString::number(kLot), k, b);
}

} // namespace

class tst_ResultsCalc : public QObject
{
    Q_OBJECT

private slots:
    void init() { VorikaCode::Instance()->clearInfo(); }
    void cleanup() { VorikaCode::Instance()->clearInfo(); }

    // Worked end point: every cycle the measuring hole reads 100 against 1000
    // (A1 = 1), the contrast hole 1000 against 1000 (A2 = 0); k 7 gives 7.00 g/dL.
    void endPointFromReadings()
    {
        TempRoot root;
        panelFactors({factor("ALB", 7, 0)}, "ResultsEndPoint");
        TestRes r = record("ALB*0*9*26*4*8*0*10*1*0*0*0*0*0.03*0.01");
        // Ten entries, one for each wavelength index.
        QCOMPARE(r.wl1id.size(), 10); // one per wavelength index, white included
        for (int cycle = 1; cycle <= 3; ++cycle) {
            r.saveMhole({100, 1000, 1, 1});
            r.saveChole({1000, 1000, 1, 1});
            r.finalCycle = cycle == 3;
            r.calc();
        }
        QCOMPARE(r.absSeries, QVector<double>({1, 1, 1}));
        QCOMPARE(r.C, 7.0);
        QCOMPARE(r.resultText, QStringLiteral("C:7"));
        // Scale 0 prints ALB with two decimals.
        QCOMPARE(AnalyzeResult::getResultStr("ALB", r.C, 0), QStringLiteral("7.00"));
        QCOMPARE(r.debugText,
                 QStringLiteral("I_546:100 / I_800:1000 / I0_546:1000 / "
                                "I0_800:1000 / A1:1.0000 / A2:0.0000 / A:1.0000"));
        QCOMPARE(r.Getad().size(), 3);
        QCOMPARE(r.lastAd.cAD1, 1000.0);
        double k = 0, b = 0;
        // Computing with panel-code factors writes them into the calibration store under this
        // project and lot.
        QVERIFY(storeHas("ResultsEndPoint", "ALB", k, b)); // panel-code factors now stored
        QCOMPARE(k, 7.0);
    }

    void readingsThatCannotBeUsed()
    {
        TempRoot root;
        TestRes r = record("TBIL*0*9*26*12*8*0*10*1*0*0*0*0*0.03*0.01");
        r.saveMhole({100, 1000, 1, 0}); // scale 0: ignored
        QCOMPARE(r.A1, 0.0);
        QCOMPARE(r.mAD1, quint16(0));
        r.saveMhole({100, 1000, 1, 1}); // wavelength index 12 lies past the dark list
        // The reading still counts, giving A1 4 and mAD1 100.
        QCOMPARE(r.A1, 4.0);
        QCOMPARE(r.mAD1, quint16(100));
        r.saveChole({1000, 1000, 1, 1});
        // A TBIL item collects its values in tbilSeries; dbilSeries stays empty.
        QCOMPARE(r.tbilSeries.size(), 1);
        QVERIFY(r.dbilSeries.isEmpty());
        r.calc();
        // With no wavelength name for index 12, the debug labels fall back to WL12.
        QVERIFY(r.debugText.startsWith("WL12:100 / I_800:1000 / WL12:1000"));
    }

    // Worked rate item: A rises 0.01 per cycle over 40 cycles, 0.15 a minute;
    // k 200 and b 10 give 0.15 x 200 + 10 = 40.
    void rateItem()
    {
        TempRoot root;
        panelFactors({factor("ALT", 200, 10)}, "ResultsRate");
        TestRes r = record("ALT*1*25*29*0*1*5*1100*1*0*0*0*0*0*5");
        QVector<double> series = ramp(40, 0.1, 0.01);
        // The first 39 values are fed without a final cycle.
        feed(r, series.mid(0, 39), false);
        QCOMPARE(r.resultText, QStringLiteral("C:0")); // nothing before the final cycle
        r.A1 = series.last();
        r.finalCycle = 1;
        r.calc();
        QCOMPARE(r.C, 40.0);
        QCOMPARE(r.resultText, QStringLiteral("C:40"));
        QCOMPARE(r.reportA, 0.15);
        // 255 is the value left when no R² is computed, as in the uncut long-series rows of
        // rateEdges.
        QCOMPARE(r.R2, 255.0);
        QCOMPARE(r.rangeFlag, quint8(0));
    }

    void endPointRules_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QVector<double>>("series");
        QTest::addColumn<double>("expected"); // value before k = 1, b = 0
        // Sentinel for no result, kept apart from a computed 0.
        const double noResult = TestRes::kNoResult;
        QTest::newRow("threshold, settled: mean")
                << 0 << QVector<double> {0.500, 0.505, 0.506} << (0.500 + 0.505 + 0.506) / 3;
        QTest::newRow("threshold, jump: median")
                << 0 << QVector<double> {0.500, 0.505, 0.600} << 0.505;
        QTest::newRow("stable within 1 %")
                << 1 << QVector<double> {1.000, 1.009, 1.011} << (1.000 + 1.009 + 1.011) / 3;
        QTest::newRow("not stable: no result, never 0")
                << 1 << QVector<double> {1.000, 1.020, 1.021} << noResult;
        QTest::newRow("too few values: no result") << 0 << QVector<double> {0.5, 0.5} << noResult;
    }
    void endPointRules()
    {
        QFETCH(int, mode);
        QFETCH(QVector<double>, series);
        QFETCH(double, expected);
        TempRoot root;
        panelFactors({factor("TP", 1, 0)}, "ResultsRules");
        // The mode fills the thirteenth field: 0 selects the threshold rule and 1 the stability
        // rule.
        TestRes r = record(QStringLiteral("TP*0*9*26*4*8*30*100*1*0*0*0*%1*0.03*0").arg(mode));
        feed(r, series);
        QCOMPARE(r.C, expected);
        QCOMPARE(r.resultText, QStringLiteral("C:%1").arg(QString::number(expected, 'g', 6)));
    }

    void rateEdges_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("k");
        QTest::addColumn<double>("flex");
        QTest::addColumn<QVector<double>>("series");
        QTest::addColumn<double>("C"); // with b = 5
        QTest::addColumn<double>("R2");
        QTest::addColumn<int>("rangeFlag");
        // 0.01 per cycle passes 0.185 at positions 19, 20, 21: the fit keeps 0..18.
        QTest::newRow("flex cut, k > 0")
                << "ALT" << 100.0 << 0.185 << ramp(40, 0, 0.01) << 0.15 * 100 + 5 << 1.0 << 1;
        // With k < 0 the values below the range are beyond it: cut to nothing.
        QTest::newRow("flex cut to nothing")
                << "ALT" << -100.0 << 0.185 << ramp(40, 0, 0.01) << TestRes::kNoResult << 0.0 << 1;
        // A flat zero series with two 1.0 values at 10 and 11. They pass flex 0.5, then the series
        // returns within range, and no cut happens.
        QVector<double> twoOut = ramp(40, 0, 0.0);
        twoOut[10] = twoOut[11] = 1.0;
        QTest::newRow("two beyond, then within: no cut")
                << "ALT" << 100.0 << 0.5 << twoOut << StatDP::getK(twoOut) * 15 * 100 + 5 << 255.0
                << 0;
        // With k 0 the result is b alone, 5.
        QTest::newRow("k = 0 never leaves the range")
                << "ALT" << 0.0 << 0.01 << ramp(40, 1, 0.01) << 5.0 << 255.0 << 0;
        // Short fits: (0.1, 0.2, 0.4) has R² 0.9643, (0.1, 0.4, 0.1) has 0.
        QTest::newRow("short fit, good R²")
                << "NH3" << 1.0 << 5.0 << QVector<double> {0.1, 0.2, 0.4} << 0.15 * 15 + 5
                << 0.9 / 0.14 * 0.15 << 0;
        QTest::newRow("short fit, poor R²")
                << "NH3" << 1.0 << 5.0 << QVector<double> {0.1, 0.4, 0.1} << 5.0 << 0.0 << 1;
        QTest::newRow("short fit, R² not computed")
                << "ALT" << 1.0 << 5.0 << QVector<double> {0.1, 0.4, 0.1} << 5.0 << 255.0 << 0;
    }
    void rateEdges()
    {
        QFETCH(QString, name);
        QFETCH(double, k);
        QFETCH(double, flex);
        QFETCH(QVector<double>, series);
        QFETCH(double, C);
        QFETCH(double, R2);
        QFETCH(int, rangeFlag);
        TempRoot root;
        // A project per row, so factors stored by one row cannot answer another.
        const QString project = QStringLiteral("ResultsRate_%1").arg(QTest::currentDataTag());
        panelFactors({factor(name, k, 5)}, project);
        TestRes r = record(
                QStringLiteral("%1*1*25*29*0*1*5*1100*1*0*0*0*0*0*%2").arg(name).arg(flex));
        feed(r, series);
        QCOMPARE(r.k, k);
        QCOMPARE(r.C, C); // b = 5 throughout
        QVERIFY2(near(r.R2, R2), qPrintable(QString::number(r.R2)));
        QCOMPARE(int(r.rangeFlag), rangeFlag);
    }

    void flatShortFitIsNotFlagged()
    {
        TempRoot root;
        panelFactors({factor("NH3", 1, 0)}, "ResultsFlat");
        TestRes r = record("NH3*1*25*29*0*1*5*1100*1*0*0*0*0*0*5");
        feed(r, {0.2, 0.2, 0.2});
        // A flat series leaves R² NaN, and NaN does not set the range flag.
        QVERIFY(std::isnan(r.R2));
        QCOMPARE(r.rangeFlag, quint8(0));
    }

    void factorChoice()
    {
        TempRoot root;
        // Two records of one name: the first wins; k = b = 0 counts as absent.
        panelFactors({factor("ALT", 3, 1), factor("ALT", 9, 9), factor("AST", 0, 0)},
                     "ResultsFactors");
        TestRes alt = record("ALT*1*25*29*0*1*5*1100*1*0*0*0*0*0*5");
        alt.getk_b();
        QCOMPARE(alt.k, 3.0);
        QCOMPARE(alt.b, 1.0);
        // The first getk_b call stored 3 and 1, so the same values return with no records.
        TestRes::setCorrectInfo({}); // the store answers from now on
        alt.getk_b();
        QCOMPARE(alt.k, 3.0);
        QCOMPARE(alt.b, 1.0);

        TestRes ast = record("AST*1*25*29*0*1*5*1100*1*0*0*0*0*0*5");
        ast.getk_b();
        // A record with k = b = 0 gives 0 and 0.
        QCOMPARE(ast.k, 0.0);
        QCOMPARE(ast.b, 0.0);
        double k = -1, b = -1;
        // No zeros stored: they would pass for a calibration of the lot.
        QVERIFY(!storeHas("ResultsFactors", "AST", k, b));
    }

    void creatinineLotAge_data()
    {
        QTest::addColumn<int>("ageDays");
        QTest::addColumn<double>("ageFactor");
        QTest::newRow("future lot") << -30 << 1.0;
        QTest::newRow("89 days") << 89 << 1.0;
        QTest::newRow("100 days") << 100 << 1.1;
        QTest::newRow("150 days") << 150 << 1.2;
        QTest::newRow("299 days") << 299 << 1.3;
        QTest::newRow("300 days") << 300 << 1.4;
        QTest::newRow("no panel code") << INT_MIN << 1.0;
    }
    void creatinineLotAge()
    {
        QFETCH(int, ageDays);
        QFETCH(double, ageFactor);
        TempRoot root;
        if (ageDays != INT_MIN) {
            // The lot date is set ageDays before today in yyMMdd form. The no-code row leaves it
            // unset and gets factor 1.
            VorikaCode::Instance()->lotDate
                    = Clock::currentDateTime().date().addDays(-ageDays).toString("yyMMdd");
        }
        const QString project = QStringLiteral("ResultsCre_%1").arg(QTest::currentDataTag());
        panelFactors({factor("CRE", 10, 2)}, project);
        TestRes cre = record("CRE*0*9*26*4*8*0*10*1*0*0*0*0*0.03*0.01");
        cre.getk_b();
        // Both k and b are multiplied by the factor. At 150 days, k 10 becomes 12 and b 2 becomes
        // 2.4.
        QCOMPARE(cre.k, 10 * ageFactor);
        QCOMPARE(cre.b, 2 * ageFactor);
        double k = 0, b = 0;
        QVERIFY(storeHas(project, "CRE", k, b)); // uncorrected in the store
        QCOMPARE(k, 10.0);
        QCOMPARE(b, 2.0);
        cre.getk_b(); // now calibrated: the lot-age factor is applied once
        QCOMPARE(cre.k, 10 * ageFactor);
        QCOMPARE(cre.b, 2 * ageFactor);
    }

    // A count left over from an earlier walk must not cut at a negative length.
    void laterWalkStartsItsCountAfresh()
    {
        TempRoot root;
        panelFactors({factor("ALT", 1, 0)}, "ResultsWalk");
        TestRes r = record("ALT*1*25*29*0*1*5*1100*1*0*0*0*0*0*0.3");
        QVector<double> series {0.5, 0, 0, 0, 0.5, 0.5};
        // The final walk over six values leaves flexCount at 2.
        feed(r, series);
        QCOMPARE(r.flexCount, quint8(2));
        r.A1 = 0;
        // The added value 0 makes seven values, and C is their slope × 15 with k 1 and b 0.
        r.calc(); // still final: the whole series is walked again
        series.append(0);
        QCOMPARE(r.R2, 255.0); // not cut
        QCOMPARE(r.C, StatDP::getK(series) * 15);
    }
};

VK7_TEST(tst_ResultsCalc)
#include "tst_resultscalc.moc"
