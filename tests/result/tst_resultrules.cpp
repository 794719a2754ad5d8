/*
 * Drives CheckResultLogic through fixture-built projects and results, then checks the values and
 * flags it produces. Items are given as comma lists such as TP:70:20:150, which the fixture's
 * project and run turn into settings and readings; values prints a result list as NAME=value
 * pairs. A ResultEnv of the chosen unit type supplies the patient and the configuration. Most
 * slots build the logic through logicFor and then call one entry point: appendCompulationalItem,
 * peculiarvalueHandle, ErrResult, Getsign or buildQcList. lessRRvalueHandle and makeQcResultTable
 * are checked directly.
 */
#include "resultenv.h"
#include "resultfixture.h"
#include "testmain.h"

#include "data/globalvariable.h"
#include "ui/records/reportdelegate.h"
#include "ui/records/reporttablewidget.h"
#include "ui/result/belowrange.h"
#include "ui/result/checkresultlogic.h"
#include "ui/result/qcresulttable.h"
#include "ui/result/resultline.h"

using namespace ResultFixture;

namespace {

// Builds the logic from one item spec for both project and results, with English text, sample type
// 0 and panel grade 0; slots that need other settings change them on the returned object before
// the call under test.
CheckResultLogic logicFor(ResultEnv &env, const QString &items, int unitType, quint32 iqc = 0)
{
    CheckResultLogic logic(project(items), run(items), env.patient, unitType, iqc, env.cfg);
    logic.setLanguage(GlobalVariable::English);
    logic.setSampleType(0);
    logic.setPanelGrade(0);
    return logic;
}

// ALB reference 35 to 55 g/L, in the unit type's own units.
void setAlbReference(ResultEnv &env, int unitType)
{
    // Unit type 0 scales the reference by 0.1, giving 3.5 to 5.5 against 35 to 55 for unit type 1.
    const double scale = unitType == 0 ? 0.1 : 1.0;
    env.setReference("ALB", 35 * scale, 55 * scale);
}

// Packs four readings into one ads_ad record, in the order mAD1, mAD2, cAD1, cAD2.
ads_ad reading(double d0, double d1, double d2, double d3)
{
    ads_ad a;
    a.mAD1 = d0;
    a.mAD2 = d1;
    a.cAD1 = d2;
    a.cAD2 = d3;
    return a;
}

} // namespace

class tst_ResultRules : public QObject
{
    Q_OBJECT

private slots:
    void derivedItems_data()
    {
        QTest::addColumn<int>("unitType");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("expected");
        // TP 70 and ALB 40 give GLO = 70 - 40 = 30 and A/G = 40 / 30 = 1.33, shown as 1.3; under
        // unit type 0 the values read 7, 4 and 3, and the ratio is unchanged.
        const QString tpAlb = "TP:70:20:150,ALB:40:10:60";
        QTest::newRow("GLO and A/G, SI") << 1 << tpAlb << "TP=70,ALB=40,GLO=30,A/G=1.3";
        QTest::newRow("GLO and A/G, conventional") << 0 << tpAlb << "TP=7,ALB=4,GLO=3,A/G=1.3";
        // A low ALB against TP 60 replaces ALB with the -1000 mark and derives nothing, while the
        // same ALB against TP 50 stays and yields GLO 42 and A/G 0.2.
        QTest::newRow("ALB 8 with TP 60 marks ALB") << 1 << "TP:60:20:150,ALB:8:5:60"
                                                    << "TP=60,ALB=-1000";
        QTest::newRow("ALB 8 with TP 50 marks nothing") << 1 << "TP:50:20:150,ALB:8:5:60"
                                                        << "TP=50,ALB=8,GLO=42,A/G=0.2";
        // ALB above TP marks TP. Under unit type 0 the mark reads -100, the SI mark scaled by the
        // same 0.1 as the values, and ALB 45 reads 4.5.
        QTest::newRow("ALB 45 above TP 40 marks TP") << 1 << "TP:40:20:150,ALB:45:10:70"
                                                     << "TP=-1000,ALB=45";
        QTest::newRow("ALB 45 above TP 40, g/dL reference") << 0 << "TP:40:20:150,ALB:45:10:70"
                                                            << "TP=-100,ALB=4.5";
        // An ALB of 60 against TP 40 marks both items with -1000.
        QTest::newRow("ALB 60 above TP 40 marks both") << 1 << "TP:40:20:150,ALB:60:10:70"
                                                       << "TP=-1000,ALB=-1000";
        // TP equal to its range low of 20, or above its high of 150, derives neither GLO nor A/G.
        QTest::newRow("TP on its range low: nothing") << 1 << "TP:20:20:150,ALB:10.5:10:60"
                                                      << "TP=20,ALB=10.5";
        QTest::newRow("TP above its range: no GLO, no A/G") << 1 << "TP:200:20:150,ALB:40:10:60"
                                                            << "TP=200,ALB=40";
        QTest::newRow("ALB without TP") << 1 << "ALB:40:10:60"
                                        << "ALB=40";
        // IBIL = TBIL - DBIL = 15. Under unit type 0, 20 and 5 become 1.17 and 0.29, and IBIL is
        // their difference, 0.88.
        const QString bil = "TBIL:20:0:500,DBIL:5:0:300";
        QTest::newRow("IBIL, SI") << 1 << bil << "TBIL=20,DBIL=5,IBIL=15";
        QTest::newRow("IBIL, conventional") << 0 << bil << "TBIL=1.17,DBIL=0.29,IBIL=0.88";
        // DBIL above TBIL is marked -1000 and no IBIL follows; when the two are equal, no IBIL is
        // derived either.
        QTest::newRow("DBIL above a low TBIL is not reportable")
                << 1 << "TBIL:10:0:500,DBIL:12:0:300"
                << "TBIL=10,DBIL=-1000";
        QTest::newRow("DBIL equal to TBIL: no IBIL") << 1 << "TBIL:20:0:500,DBIL:20:0:300"
                                                     << "TBIL=20,DBIL=20";
        // The SI LDL-C agrees with CHOL - HDL-C - TG / 2.2: 5.2 - 1.3 - 0.68 = 3.22. Under unit
        // type 0 it agrees with 201 - 50 - 133 / 5 = 124.4.
        const QString lipids = "CHOL:5.2:0:20,HDL-C:1.3:0:5,TG:1.5:0:10";
        QTest::newRow("LDL-C, SI") << 1 << lipids << "CHOL=5.2,HDL-C=1.3,TG=1.5,LDL-C=3.22";
        QTest::newRow("LDL-C, conventional")
                << 0 << lipids << "CHOL=201,HDL-C=50,TG=133,LDL-C=124.4";
        // TG 4.5 still derives LDL-C (5.2 - 1.3 - 2.05 = 1.85), but TG 4.52 does not, and neither
        // does TG 0.
        QTest::newRow("TG 4.52: no LDL-C") << 1 << "CHOL:5.2:0:20,HDL-C:1.3:0:5,TG:4.52:0:10"
                                           << "CHOL=5.2,HDL-C=1.3,TG=4.52";
        QTest::newRow("TG 4.5") << 1 << "CHOL:5.2:0:20,HDL-C:1.3:0:5,TG:4.5:0:10"
                                << "CHOL=5.2,HDL-C=1.3,TG=4.5,LDL-C=1.85";
        QTest::newRow("TG 0: no LDL-C") << 1 << "CHOL:5.2:0:20,HDL-C:1.3:0:5,TG:0:0:10"
                                        << "CHOL=5.2,HDL-C=1.3,TG=0";
        // A measured LDL-C is kept in place of a derived one, and under unit type 0 it is
        // converted only once, to 115.4.
        QTest::newRow("measured LDL-C, SI") << 1 << lipids + ",LDL-C:3:0:20"
                                            << "CHOL=5.2,HDL-C=1.3,TG=1.5,LDL-C=3";
        QTest::newRow("measured LDL-C converted once") << 0 << lipids + ",LDL-C:3:0:20"
                                                       << "CHOL=201,HDL-C=50,TG=133,LDL-C=115.4";
        // GLU 5.5 × 18 = 99 in unit type 0; CRE 88.402 becomes exactly 1.
        QTest::newRow("GLU 5.5 mmol/L") << 0 << "GLU:5.5:0.6:33.3"
                                        << "GLU=99";
        QTest::newRow("CRE 88.402 umol/L") << 0 << "CRE:88.402:10:5000"
                                           << "CRE=1";
        // A missing input derives nothing and marks nothing; it is not converted.
        QTest::newRow("TP without result") << 1 << "TP:-100000:20:150,ALB:40:10:60"
                                           << "TP=-100000,ALB=40";
        // The -100000 no-result value passes through unit type 0 unchanged, while TP beside it is
        // converted to 7.
        QTest::newRow("ALB without result") << 0 << "TP:70:20:150,ALB:-100000:10:60"
                                            << "TP=7,ALB=-100000";
        QTest::newRow("CHOL without result: no LDL-C")
                << 1 << "CHOL:-100000:0:20,HDL-C:1.3:0:5,TG:1.5:0:10"
                << "CHOL=-100000,HDL-C=1.3,TG=1.5";
        QTest::newRow("DBIL without result: no IBIL") << 0 << "TBIL:20:0:500,DBIL:-100000:0:300"
                                                      << "TBIL=1.17,DBIL=-100000";
    }
    void derivedItems()
    {
        QFETCH(int, unitType);
        QFETCH(QString, items);
        QFETCH(QString, expected);
        ResultEnv env(unitType);
        setAlbReference(env, unitType);
        CheckResultLogic logic = logicFor(env, items, unitType);
        // Only appendCompulationalItem runs here, so every derived, marked or converted value in
        // the expected string comes from it or from the construction before it.
        logic.appendCompulationalItem();
        QCOMPARE(values(logic.resultList()), expected);
    }

    void derivedRangesAndLimits()
    {
        ResultEnv env(0);
        CheckResultLogic logic = logicFor(env, "TBIL:20:0:500,DBIL:5:0:300,GLU:5.5:0.6:33.3", 0);
        logic.appendCompulationalItem();
        const QVector<TestDB> list = logic.resultList();
        // IBIL is inserted at index 2, after its inputs TBIL and DBIL and before the measured GLU.
        QCOMPARE(list.at(2).name, QString("IBIL"));
        QCOMPARE(list.at(2).rangeLow, 0.0);
        // The derived IBIL gets a fixed report range of 0 to 58.5, and its reference high comes
        // from the configuration's male limit pair for IBIL.
        QCOMPARE(list.at(2).rangeHigh, 58.5);
        QCOMPARE(list.at(2).refHigh, env.cfg.getLimitPair("male", -1, "IBIL").second);
        // GLU's range is converted by plain multiplication by 18, with no rounding applied to the
        // bounds.
        QCOMPARE(list.at(3).rangeLow, 0.6 * 18.0); // not rounded
        QCOMPARE(list.at(3).rangeHigh, 33.3 * 18.0);
    }

    void measuredList_data()
    {
        QTest::addColumn<int>("unitType");
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("expected");
        // Na+ reference 137 to 147, report range 90 to 170.
        QTest::newRow("Na+ close: mean") << 1 << 0 << "Na+:140:90:170,Na+(2):150:90:170"
                                         << "Na+=145";
        // 125 and 142 lie far apart and only 142 is inside 137 to 147, so 142 is kept; when
        // neither is inside, the result becomes -1000.
        QTest::newRow("Na+ far, second in reference")
                << 1 << 0 << "Na+:125:90:170,Na+(2):142:90:170"
                << "Na+=142";
        QTest::newRow("Na+ far, neither in reference")
                << 1 << 0 << "Na+:125:90:170,Na+(2):150:90:170"
                << "Na+=-1000";
        // Both values above the report high of 170 are averaged: (175 + 190) / 2 = 182.5.
        QTest::newRow("Na+ both above range: mean") << 1 << 0 << "Na+:175:90:170,Na+(2):190:90:170"
                                                    << "Na+=182.5";
        // A fifth field of 0.2 switches Na+(2) off, so Na+ keeps its own 125 even though it lies
        // outside the reference.
        QTest::newRow("Na+(2) switched off") << 1 << 0 << "Na+:125:90:170,Na+(2):150:90:170:0.2"
                                             << "Na+=125";
        // Cl-(2) follows the Na+ rule and keeps 101 over 80.
        QTest::newRow("Cl- the same") << 1 << 0 << "Cl-:80:60:150,Cl-(2):101:60:150"
                                      << "Cl-=101";
        // ALB reference 35 to 55 (3.5 to 5.5 g/dL).
        QTest::newRow("ALB takes its second hole") << 1 << 0 << "ALB:30:10:60,ALB1:40:10:60"
                                                   << "ALB=40";
        // ALB1 replaces ALB only when it lies inside the reference: 40 does, 56 does not, so ALB
        // keeps 30 here.
        QTest::newRow("ALB second hole outside too") << 1 << 0 << "ALB:30:10:60,ALB1:56:10:60"
                                                     << "ALB=30";
        // With unit type 0 and the reference in g/dL, the choice comes out the same, 40.
        QTest::newRow("ALB second hole, g/dL reference") << 0 << 0 << "ALB:30:10:60,ALB1:40:10:60"
                                                         << "ALB=40";
        // Panel grade 0x04 turns NH3 negative, -200, while grade 0x02 leaves it at 200.
        QTest::newRow("NH3 on a poor sample") << 1 << 0x04 << "NH3:200:0:1000"
                                              << "NH3=-200";
        QTest::newRow("NH3 on a good sample") << 1 << 0x02 << "NH3:200:0:1000"
                                              << "NH3=200";
        // CM, TBIL1 and DBIL2 never appear in the list; only TBIL does.
        QTest::newRow("auxiliary items never listed")
                << 1 << 0 << "CM:1,TBIL1:2,TBIL:20:0:500,DBIL2:3"
                << "TBIL=20";
    }
    void measuredList()
    {
        QFETCH(int, unitType);
        QFETCH(int, grade);
        QFETCH(QString, items);
        QFETCH(QString, expected);
        ResultEnv env(unitType);
        setAlbReference(env, unitType);
        CheckResultLogic logic = logicFor(env, items, unitType);
        logic.setPanelGrade(grade);
        QVector<TestDB> list;
        // peculiarvalueHandle writes into the caller's list, which values then prints.
        logic.peculiarvalueHandle(list);
        QCOMPARE(values(list), expected);
    }

    // A poor fit of the reaction curve is reported as above the item's linear
    // limit; a low CK-MB or a negative ALT keeps its value, flagged and never
    // raised; a missing result stays missing, flag or none.
    void beyondTheCurveAboveTheLinearLimit_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("poorFit");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("shown");
        // ALT's limit is set to 1000 by the slot, so its poor fit reads 1000 and shows ≥1000.
        // GLU's limit is not set here, yet its poor fit gives 2000. AST, fitted well, keeps 40.
        QTest::newRow("poor fit")
                << "ALT:300:0:5000,AST:40:0:5000,GLU:5.5:0.6:33.3" << "ALT,GLU"
                << "ALT=1000,AST=40,GLU=2000" << QStringList {"≥1000", "40", "≥2000"};
        // CK-MB at 1.0 or below shows --- while its value stays 1; CK at 0.5 has no such rule.
        QTest::newRow("CK-MB at 1.0 and below")
                << "CK-MB:1.0:-100:5000,CK:0.5:-100:5000" << ""
                << "CK-MB=1,CK=0.5" << QStringList {"---", "0.5"};
        QTest::newRow("CK-MB just above 1.0") << "CK-MB:1.1:-100:5000" << ""
                                              << "CK-MB=1.1" << QStringList {"1.1"};
        QTest::newRow("CK-MB negative") << "CK-MB:-3:-100:5000" << ""
                                        << "CK-MB=-3" << QStringList {"---"};
        // ALT below -5 shows ---, and ALT at exactly -5 shows -5.0; AST at -6 is shown as is.
        QTest::newRow("ALT below -5") << "ALT:-5.1:-100:5000,AST:-6:-100:5000" << ""
                                      << "ALT=-5.1,AST=-6" << QStringList {"---", "-6.0"};
        QTest::newRow("ALT at -5 kept") << "ALT:-5:-100:5000" << "" << "ALT=-5"
                                        << QStringList {"-5.0"};
        // A poor fit does not raise values that are already shown as ---.
        QTest::newRow("implausible with a poor fit is not raised")
                << "ALT:-6:-100:5000,CK-MB:0.5:-100:5000" << "ALT,CK-MB"
                << "ALT=-6,CK-MB=0.5" << QStringList {"---", "---"};
        QTest::newRow("no result with a poor fit stays no result")
                << "GGT:-100000:0:5000,ALT:300:0:5000" << "GGT,ALT"
                << "GGT=-100000,ALT=1000" << QStringList {"---", "≥1000"};
    }
    void beyondTheCurveAboveTheLinearLimit()
    {
        QFETCH(QString, items);
        QFETCH(QString, poorFit);
        QFETCH(QString, expected);
        QFETCH(QStringList, shown);
        ResultEnv env(1);
        QMap<QString, TestRes> results = run(items);
        // rangeFlag 1 marks each named item as a poor fit; an empty poorFit names nothing because
        // of SkipEmptyParts.
        for (const QString &name : poorFit.split(',', Qt::SkipEmptyParts))
            results[name].rangeFlag = 1;
        // The global linear limits are saved, then restored right after peculiarvalueHandle and
        // before any comparison, so a failing QCOMPARE, which returns from the slot, leaves the
        // hash as it was.
        const QHash<QString, float> limits = GlobalVariable::sActualLinearHash;
        GlobalVariable::sActualLinearHash.insert(QStringLiteral("ALT"), 1000);
        GlobalVariable::sActualLinearHash.insert(QStringLiteral("CK-MB"), 200);
        CheckResultLogic logic(project(items), results, env.patient, 1, 0, env.cfg);
        logic.setLanguage(GlobalVariable::English);
        logic.setSampleType(0);
        logic.setPanelGrade(0);
        QVector<TestDB> list;
        logic.peculiarvalueHandle(list);
        GlobalVariable::sActualLinearHash = limits;
        QCOMPARE(values(list), expected);
        QStringList cells;
        for (const TestDB &e : qAsConst(list)) {
            bool below = false;
            // cells renders the display text for unit type 1; its below output is not checked
            // here.
            cells << ResultLine::cells(e, 1, below).value;
        }
        QCOMPARE(cells, shown);
    }

    void factorsSwitchItemsOff()
    {
        ResultEnv env(1);
        // Fifth fields 0.4 and -0.5 switch ALT and AST off, while 0.5 and -0.6 keep GGT and ALP.
        CheckResultLogic logic = logicFor(
                env, "ALT:30:0:1000:0.4,AST:30:0:1000:-0.5,GGT:30:0:1000:0.5,ALP:30:0:1000:-0.6",
                1);
        QVector<TestDB> list;
        logic.peculiarvalueHandle(list);
        QCOMPARE(values(list), QString("GGT=30,ALP=30"));
        // The switched-off items are gone from results() as well, not just from the printed list.
        QCOMPARE(logic.results().keys(), QStringList({"ALP", "GGT"}));
    }

    void potassiumReference_data()
    {
        QTest::addColumn<int>("sampleType");
        QTest::addColumn<QString>("key");
        // Serum reads the K+ limits, while plasma and whole blood read the K limits; the item
        // keeps the name K+ in every case.
        QTest::newRow("serum") << 0 << "K+";
        QTest::newRow("plasma") << 1 << "K";
        QTest::newRow("whole blood") << 2 << "K";
    }
    void potassiumReference()
    {
        QFETCH(int, sampleType);
        QFETCH(QString, key);
        ResultEnv env(1);
        CheckResultLogic logic = logicFor(env, "K+:4:0:10", 1);
        logic.setSampleType(sampleType);
        QVector<TestDB> list;
        logic.peculiarvalueHandle(list);
        const QPair<double, double> expected = env.cfg.getLimitPair("male", -1, key);
        QCOMPARE(list.at(0).name, QString("K+"));
        QCOMPARE(qMakePair(list.at(0).refLow, list.at(0).refHigh), expected);
    }

    void readingCheckSetsOnlyItsBit_data()
    {
        QTest::addColumn<double>("lastD0");
        QTest::addColumn<int>("errcode");
        // The D0 check passes at exactly 1440 and fails at 1439.9.
        QTest::newRow("D0 on its limit passes") << 1440.0 << 0x1;
        QTest::newRow("D0 below fails") << 1439.9 << (0x1 | 0x2000000);
    }
    void readingCheckSetsOnlyItsBit()
    {
        QFETCH(double, lastD0);
        QFETCH(int, errcode);
        ResultEnv env(1);
        const QString items = "TP:70:20:150";
        QMap<QString, TestRes> res = run(items);
        // TP reads its last record; the first one would fail.
        res["TP"].adSeries = {reading(0, 0, 0, 0), reading(lastD0, 5634, 8672, 9466)};
        // The iqc argument 0x1 is passed in. A pass leaves panelErrcode at 0x1, and a fail ORs in
        // 0x2000000 alone; TP is reported as 70 either way.
        CheckResultLogic logic(project(items), res, env.patient, 1, 0x1, env.cfg);
        QVector<TestDB> list;
        logic.peculiarvalueHandle(list);
        QCOMPARE(values(list), QString("TP=70"));
        QCOMPARE(logic.panelErrcode(), errcode);
    }

    void sign_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<int>("sign");
        // Ca2+ 0.3 alone gives sign 1, and adding a low Mg2+ keeps it; a high K+ keeps 1, but a
        // normal K+ drops it to 0.
        QTest::newRow("calcium only, low") << "Ca2+:0.3" << 1;
        QTest::newRow("calcium only, normal") << "Ca2+:2.3" << 0;
        QTest::newRow("Ca, Mg low") << "Ca2+:0.3,Mg2+:0.05" << 1;
        QTest::newRow("Ca, Mg low, K high") << "Ca2+:0.3,Mg2+:0.05,K+:9" << 1;
        QTest::newRow("Ca, Mg low, K normal: later stages") << "Ca2+:0.3,Mg2+:0.05,K+:4" << 0;
        // Low Ca2+ with high K+ but no Mg2+ gives 0.
        QTest::newRow("Ca and K without Mg: no EDTA stage") << "Ca2+:0.3,K+:9" << 0;
        // K+ 8 with Na+ 201 and Cl- 301 gives 2; K+ 6, Na+ 150, Ca2+ 3 and Mg2+ 2 together give 3.
        QTest::newRow("saline") << "K+:8,Na+:201,Cl-:301" << 2;
        QTest::newRow("diluent") << "K+:6,Na+:150,Ca2+:3,Mg2+:2" << 3;
        // ALP of exactly 0 gives 1, and a positive ALP gives 0.
        QTest::newRow("ALP 0") << "ALP:0" << 1;
        QTest::newRow("ALP positive") << "ALP:80" << 0;
        // A missing result never makes a sign.
        QTest::newRow("ALP without result") << "ALP:-100000" << 0;
        QTest::newRow("calcium without result") << "Ca2+:-100000" << 0;
    }
    void sign()
    {
        QFETCH(QString, items);
        QFETCH(int, sign);
        ResultEnv env(1);
        CheckResultLogic logic = logicFor(env, items, 1);
        QCOMPARE(logic.Getsign(), sign);
    }

    void belowRange_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("low");
        QTest::addColumn<int>("unitType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("belowFloor");
        // TBIL at -1.5 in SI shows ≤0 with no flag; at -2.5, or at -1.5 under unit type 0, it
        // shows --- and sets the below-floor flag.
        QTest::newRow("TBIL -1.5 SI") << "TBIL" << -1.5 << 0.0 << 1 << "≤0" << false;
        QTest::newRow("TBIL -2.5 SI") << "TBIL" << -2.5 << 0.0 << 1 << "---" << true;
        QTest::newRow("TBIL -1.5 conventional") << "TBIL" << -1.5 << 0.0 << 0 << "---" << true;
        // CK-MB keeps its negative value as text; ALT -3 shows ≤0, and ALT 5 is shown as is.
        QTest::newRow("CK-MB -30") << "CK-MB" << -30.0 << 0.0 << 1 << "-30" << false;
        QTest::newRow("ALT -3") << "ALT" << -3.0 << 0.0 << 1 << "≤0" << false;
        QTest::newRow("ALT 5") << "ALT" << 5.0 << 0.0 << 1 << "5" << false;
        // UREA below its low of 0.5 shows ≤0.5, the low rather than 0.
        QTest::newRow("UREA on its floor") << "UREA" << -1.0 << 0.5 << 1 << "≤0.5" << false;
        // The -1000 mark shows --- and sets the flag, whatever the low.
        QTest::newRow("invalid marker") << "Na+" << -1000.0 << 90.0 << 1 << "---" << true;
    }
    void belowRange()
    {
        QFETCH(QString, name);
        QFETCH(double, value);
        QFETCH(double, low);
        QFETCH(int, unitType);
        QFETCH(QString, text);
        QFETCH(bool, belowFloor);
        bool flag = false;
        // lessRRvalueHandle returns the display text and reports the below-floor case through the
        // flag argument.
        QCOMPARE(lessRRvalueHandle(name, value, low, unitType, flag), text);
        QCOMPARE(flag, belowFloor);
    }

    void faultList()
    {
        ResultEnv env(1);
        env.setReference("Na+", 135, 145);
        CheckResultLogic logic = logicFor(env, "Na+:120:90:170,Na+(2):140:90:170,CM:1", 1);
        // ErrResult keeps 140 from the Na+ pair, the value inside 135 to 145, and leaves CM out.
        logic.ErrResult();
        QCOMPARE(values(logic.resultList()), QString("Na+=140"));

        ResultEnv conventional(0);
        CheckResultLogic c = logicFor(conventional, "GLU:5:0.6:33.3,UREA:5:0.5:40", 0);
        c.ErrResult();
        const QVector<TestDB> list = c.resultList();
        QCOMPARE(qMakePair(list.at(0).rangeLow, list.at(0).rangeHigh),
                 qMakePair(0.6 * 18.0, 33.3 * 18.0));
        // Under unit type 0 the ranges are converted too: GLU by 18, and UREA's 0.5 to 40 becomes
        // 3 to 240; the values 5 become 90 and 30.
        QCOMPARE(qMakePair(list.at(1).rangeLow, list.at(1).rangeHigh), qMakePair(3.0, 240.0));
        QCOMPARE(values(list), QString("GLU=90,UREA=30"));
    }

    void qcList_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<int>("unitType");
        QTest::addColumn<QString>("expected");
        // With the second reading on (1.2), the pair is averaged: (140 + 142) / 2 = 141; a fifth
        // field of 0.3 switches it off and leaves 140.
        QTest::newRow("sodium pair") << "Na+:140,Na+(2):142:0:1000:1.2" << 1 << "Na+=141";
        QTest::newRow("second switched off") << "Na+:140,Na+(2):142:0:1000:0.3" << 1 << "Na+=140";
        QTest::newRow("conventional") << "GLU:5.5,CRE:88.402" << 0 << "GLU=99,CRE=1";
        // ALT with 0.4 is dropped, while AST with -0.51 is kept.
        QTest::newRow("dropped") << "ALT:30:0:1000:0.4,AST:30:0:1000:-0.51" << 1 << "AST=30";
    }
    void qcList()
    {
        QFETCH(QString, items);
        QFETCH(int, unitType);
        QFETCH(QString, expected);
        ResultEnv env(unitType);
        CheckResultLogic logic = logicFor(env, items, unitType);
        AnalyzeResult record;
        record.setLotNo("QC-7");
        logic.buildQcList(record);
        QStringList got;
        for (const QualityControlResult &q : logic.qcList()) {
            // Every QC entry takes its lot from the record passed to buildQcList.
            QCOMPARE(q.lot, QString("QC-7"));
            got.append(q.name + "=" + QString::number(q.result));
        }
        QCOMPARE(got.join(","), expected);
    }

    void qcTable()
    {
        ResultEnv env(1);
        ReportDelegate rule;
        QVector<QualityControlResult> empty;
        // An empty list still gives 5 rows with blank first cells, and rows 1 and 3 use the
        // delegate passed in; QScopedPointer owns the table because it has no parent.
        QScopedPointer<ReportTableWidget> none(
                makeQcResultTable(empty, GlobalVariable::English, 1, &rule, nullptr));
        QCOMPARE(none->rowCount(), 5);
        QCOMPARE(none->item(0, 0)->text(), QString());
        QCOMPARE(none->item(4, 0)->text(), QString());
        QCOMPARE(none->itemDelegateForRow(1), &rule);
        QCOMPARE(none->itemDelegateForRow(3), &rule);

        QualityControlResult q;
        q.name = "Na+";
        q.result = 141;
        q.unit = "mmol/L";
        q.discType = "D1";
        q.analyzeDate = QDate(2024, 3, 1);
        q.analyzeTime = QTime(9, 5);
        QScopedPointer<ReportTableWidget> one(
                makeQcResultTable({q}, GlobalVariable::Chinese, 0, &rule, nullptr));
        // One result adds a row, 6 in all.
        QCOMPARE(one->rowCount(), 6);
        // The lot row is built from discType; column 4 of the item row holds the Chinese name for
        // Na+ and column 10 the value, and the report time fills the last row.
        QCOMPARE(one->item(0, 0)->text(), QString("盘片批号: D1-0-0"));
        QCOMPARE(one->item(3, 4)->text(), QString("钠"));
        QCOMPARE(one->item(3, 10)->text(), QString("141"));
        QCOMPARE(one->item(5, 0)->text(), QString("报告时间：2024-03-01 09:05"));
        QCOMPARE(one->itemDelegateForRow(4), &rule);
    }
};

VK7_TEST(tst_ResultRules)
#include "tst_resultrules.moc"
