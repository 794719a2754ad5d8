/*
 * Tests how CheckResultLogic flags critical values and how it handles the retest cycle that
 * follows. Each case gets a fresh ResultEnv and writes critical limits through SqliteInterface.
 * check() then drives the logic the way the result screen does and stores the row.
 * GlobalVariable::g_mapCriticalItems is shared state: a finding fills it, a confirmation empties
 * it, and init and cleanup clear it so cases cannot leak into each other. Assertions read that
 * map, the summary key ("0239" for a first finding, "Critical2" for a confirmation), the errcode
 * bits and each stored row's valid/netupdate.
 */
#include "dbfixture.h"
#include "resultenv.h"
#include "resultfixture.h"
#include "testmain.h"

#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "ui/result/checkresultlogic.h"
#include "ui/settings/criticalvaluedialog.h"
#include "widgets/tvxpushbutton.h"
#include "windowtap.h"

#include <QTableWidget>

#include <QJsonDocument>
#include <QJsonObject>

using namespace ResultFixture;

namespace {

const QDateTime kT1(QDate(2024, 3, 1), QTime(9, 0, 0));
// Errcode bits from CheckResultLogic; the tests mask and combine them to tell a pending retest
// from a confirmation.
constexpr int kAd = CheckResultLogic::kAdFault;
constexpr int kRetest = CheckResultLogic::kRetestRequested;
constexpr int kConfirmed = CheckResultLogic::kCriticalConfirmed;

// An empty string for low or high means that side has no limit; both timestamps are fixed so
// stored rows do not depend on the clock.
CriticalValueInfo limit(const QString &name, const QString &low, const QString &high)
{
    CriticalValueInfo c;
    c.testName = name;
    c.leftValue = low;
    c.rightValue = high;
    c.createTime = kT1;
    c.modifyTime = kT1;
    return c;
}

void setLimits()
{
    // Five limits: K+ on both sides, GLU and TBIL with only a low limit, UREA and ALT with only a
    // high one.
    QVERIFY(SqliteInterface::Instance()->updateCriticalValue(
            {limit("K+", "2.5", "6.5"), limit("GLU", "2.8", ""), limit("TBIL", "0", ""),
             limit("UREA", "", "20"), limit("ALT", "", "500")}));
}

QString mapText(const QMap<QString, int> &m)
{
    QStringList out;
    // QMap iterates in key order, so the text is stable, e.g. "K+=2" or "CRE=2"; an empty map
    // gives an empty string.
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        out.append(QStringLiteral("%1=%2").arg(it.key()).arg(it.value()));
    return out.join(QLatin1Char(','));
}

QString summaryText(const QVariantMap &entries)
{
    // No entries gives a null string, so the stored summary is empty rather than "{}".
    if (entries.isEmpty())
        return QString();
    return QString::fromUtf8(
            QJsonDocument(QJsonObject::fromVariantMap(entries)).toJson(QJsonDocument::Compact));
}

struct Outcome
{
    QVariantMap summary;
    int errcode = 0;
};

// One patient check as the result screen runs and stores it: derived-item
// step (with the critical values), then the row, valid 2 while a retest is pending.
Outcome check(ResultEnv &env, const QString &items, const QDateTime &at, quint32 iqc = 0,
              int unitType = 1)
{
    // project and run come from the same items string, so every item has both a definition and a
    // measured value.
    CheckResultLogic logic(project(items), run(items), env.patient, unitType, iqc, env.cfg);
    logic.setLanguage(GlobalVariable::Chinese);
    logic.setAnalyzeType(GlobalVariable::PatientSample);
    logic.setSampleType(0);
    logic.setPanelGrade(0);
    logic.setCheckTime(at);
    logic.appendCompulationalItem();

    AnalyzeResult record = DbFixture::check(3, "240301", at.time().minute(), at);
    record.patientId = env.patient.ID();
    logic.applyTo(record);
    record.summary = summaryText(logic.summaryEntries());
    record.summary1 = record.summary;
    // Read after the logic has run: a finding left pending in the global map stores the row as
    // valid 2, otherwise as 1.
    const int valid = GlobalVariable::g_mapCriticalItems.isEmpty() ? 1 : 2;
    SqliteInterface::Instance()->insertChkResultData(&record, valid);
    return {logic.summaryEntries(), logic.panelErrcode()};
}

// valid and netupdate of the row stored at a time.
QString rowState(const QDateTime &at)
{
    const auto r
            = DbFixture::rows("select valid, netupdate from PanelChkResult where chkdatetime = ?",
                              {DbCondition::dateTimeText(at)});
    // Anything other than exactly one row at that time shows as a row count, so a missing or
    // duplicate row fails the comparison.
    return r.size() == 1
            ? QStringLiteral("%1/%2").arg(r.first().at(0).toInt()).arg(r.first().at(1).toInt())
            : QStringLiteral("%1 rows").arg(r.size());
}

} // namespace

class tst_CriticalRetest : public QObject
{
    Q_OBJECT

private slots:
    // The critical-item map is global, so it is emptied both before and after each case.
    void init() { GlobalVariable::g_mapCriticalItems.clear(); }
    void cleanup() { GlobalVariable::g_mapCriticalItems.clear(); }

    void firstFinding_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("text");
        // Summary text is name@low@high@value@direction, with 2 for above the high limit and 1 for
        // below the low one; K+ 7.12 > 6.5 gives direction 2.
        QTest::newRow("K+ high") << "K+:7.12:1:10"
                                 << "K+=2"
                                 << "K+@2.5@6.5@7.12@2;";
        QTest::newRow("K+ on the high limit") << "K+:6.5:1:10"
                                              << "K+=2"
                                              << "K+@2.5@6.5@6.5@2;";
        // These rows expect the value to be compared after rounding to two decimals: 6.496 shows
        // as 6.5 and reaches the limit, while 6.494 shows as 6.49 and stays below it.
        QTest::newRow("K+ rounds up to the limit") << "K+:6.496:1:10"
                                                   << "K+=2"
                                                   << "K+@2.5@6.5@6.5@2;";
        QTest::newRow("K+ rounds below the limit") << "K+:6.494:1:10"
                                                   << ""
                                                   << "";
        QTest::newRow("K+ low") << "K+:2:1:10"
                                << "K+=1"
                                << "K+@2.5@6.5@2@1;";
        // UREA has only a high limit of 20, so 0.1 can never be flagged.
        QTest::newRow("no upper limit") << "UREA:0.1:0:40"
                                        << ""
                                        << "";
        // GLU 1 is under its low limit of 2.8, yet the row expects no flag for GLU at all.
        QTest::newRow("GLU never") << "GLU:1:0.6:33.3"
                                   << ""
                                   << "";
        QTest::newRow("below the display floor never") << "TBIL:-2.5:0:500"
                                                       << ""
                                                       << "";
        // TBIL -1.5 is below its low limit of 0 and is flagged 1, while -2.5 in the row above is
        // not; the empty high field reflects the missing limit.
        QTest::newRow("TBIL above its floor") << "TBIL:-1.5:0:500"
                                              << "TBIL=1"
                                              << "TBIL@0@@-1.5@1;";
        // A side without a limit is written empty, as the limits table keeps it.
        QTest::newRow("UREA high, no low limit") << "UREA:25:0:40"
                                                 << "UREA=2"
                                                 << "UREA@@20@25@2;";
    }
    void firstFinding()
    {
        QFETCH(QString, items);
        QFETCH(QString, map);
        QFETCH(QString, text);
        ResultEnv env(1);
        setLimits();
        const Outcome o = check(env, items, kT1);
        QCOMPARE(mapText(GlobalVariable::g_mapCriticalItems), map);
        QCOMPARE(o.summary.value("0239").toString(), text);
        // Only the retest and confirmed bits are compared; a first finding sets the retest bit
        // alone.
        QCOMPARE(o.errcode & (kRetest | kConfirmed), text.isEmpty() ? 0 : kRetest);
    }

    // A limit typed on the critical-value screen in conventional units is
    // stored in SI, and the rule flags against it in either unit system.
    void limitTypedInConventionalUnits_data()
    {
        QTest::addColumn<int>("unitType");
        QTest::newRow("SI") << 1;
        QTest::newRow("conventional") << 0;
    }
    void limitTypedInConventionalUnits()
    {
        QFETCH(int, unitType);
        ResultEnv env(unitType);
        // The settings are reloaded and switched to conventional units so the dialog shows and
        // takes mg/dL, whatever unit type the check uses later.
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setUnittype(0);
        {
            CriticalValueDialog screen;
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            QTableWidget *table = screen.table();
            const QList<QTableWidgetItem *> cre = table->findItems("CRE", Qt::MatchExactly);
            QCOMPARE(cre.size(), 1);
            // 9.95 mg/dL is the stored SI limit shown in conventional units; typing 10 stores 10 ×
            // 88.4 = 884 µmol/L.
            QCOMPARE(table->item(cre.first()->row(), 2)->text(), QStringLiteral("9.95"));
            table->item(cre.first()->row(), 2)->setText(QStringLiteral("10")); // mg/dL
            windowTap(screen.findChild<TVXPushButton *>("pushButton_save"));
        }
        CriticalValueInfo stored;
        QVERIFY(SqliteInterface::Instance()->getCriticalValueByName("CRE", stored));
        QCOMPARE(stored.rightValue, QStringLiteral("884"));
        // 880 is under the 884 limit, so no flag; 890, a minute later so it gets its own row, is
        // over it and flags 2.
        check(env, "CRE:880:0:2000", kT1, 0, unitType);
        QCOMPARE(mapText(GlobalVariable::g_mapCriticalItems), QString());
        check(env, "CRE:890:0:2000", kT1.addSecs(60), 0, unitType);
        QCOMPARE(mapText(GlobalVariable::g_mapCriticalItems), QString("CRE=2"));
    }

    void retestCycleConfirmsItsFirstCheckOnly()
    {
        ResultEnv env(1);
        setLimits();
        // The first finding stores its row as valid 2 and asks for a retest.
        const Outcome first = check(env, "K+:7.12:1:10", kT1);
        QCOMPARE(first.summary, QVariantMap({{"0239", "K+@2.5@6.5@7.12@2;"}}));
        QCOMPARE(mapText(GlobalVariable::g_mapCriticalItems), QString("K+=2"));
        // The reading-check bit (no readings here) stays beside the retest bit.
        QCOMPARE(first.errcode, kRetest | kAd);

        // A failed attempt of the retest is stored in between.
        const QDateTime failedAt = kT1.addSecs(300);
        AnalyzeResult failed = DbFixture::check(3, "240301", 9, failedAt);
        failed.patientId = "P1";
        // A row whose errcode has the top bit set stands for a failed attempt; it is stored with
        // valid 2 between the first check and the retest.
        failed.setPanelErrcode(int(0x80000000u));
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&failed, 2));

        const QDateTime retestAt = kT1.addSecs(600);
        const Outcome retest = check(env, "K+:7.12:1:10", retestAt);
        QCOMPARE(retest.summary, QVariantMap({{"Critical2", "K+@2.5@6.5@7.12@2;"}}));
        QCOMPARE(retest.errcode, kConfirmed | kAd);
        QVERIFY(GlobalVariable::g_mapCriticalItems.isEmpty());
        // The retest confirms the first check only: that row becomes 1/2, the failed row stays 2/0
        // and the retest row is stored as 1/0.
        QCOMPARE(rowState(kT1), QString("1/2"));
        QCOMPARE(rowState(failedAt), QString("2/0"));
        QCOMPARE(rowState(retestAt), QString("1/0"));
    }

    void retestWithAnotherSetAsksAgain()
    {
        ResultEnv env(1);
        setLimits();
        check(env, "K+:7.12:1:10", kT1);
        // A retest with a different value set (K+ now low, direction 1) is treated as a new first
        // finding, so the first row is left at 2/0.
        const Outcome o = check(env, "K+:2:1:10", kT1.addSecs(600));
        QCOMPARE(o.summary, QVariantMap({{"0239", "K+@2.5@6.5@2@1;"}}));
        QCOMPARE(mapText(GlobalVariable::g_mapCriticalItems), QString("K+=1"));
        QCOMPARE(rowState(kT1), QString("2/0"));
        // The next confirmation marks the check that asked for this set.
        check(env, "K+:2.1:1:10", kT1.addSecs(1200));
        QCOMPARE(rowState(kT1), QString("2/0"));
        QCOMPARE(rowState(kT1.addSecs(600)), QString("1/2"));
    }

    void serumIndexConfirmsAtOnce()
    {
        ResultEnv env(1);
        setLimits();
        // Passing 0x2 as iqc makes the logic confirm at once, with no retest; the 0x2 bit stays in
        // the errcode.
        const Outcome o = check(env, "K+:7.12:1:10", kT1, 0x2);
        QCOMPARE(o.summary.keys(), QStringList({"Critical2"}));
        QCOMPARE(o.errcode, 0x2 | kConfirmed | kAd);
        QVERIFY(GlobalVariable::g_mapCriticalItems.isEmpty());
    }

    void earlierCheckOfTheHour_data()
    {
        QTest::addColumn<QString>("firstId");
        QTest::addColumn<QString>("secondId");
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<QString>("key");
        // A second check by the same patient up to 3600 s later, inclusive, confirms; 3601 s,
        // another patient or an empty id gives a new first finding. In every case the first row
        // stays 2/0.
        QTest::newRow("same patient within the hour") << "P3"
                                                      << "P3" << 1800 << "Critical2";
        QTest::newRow("on the hour") << "P3"
                                     << "P3" << 3600 << "Critical2";
        QTest::newRow("older than an hour") << "P3"
                                            << "P3" << 3601 << "0239";
        QTest::newRow("another patient") << "P3"
                                         << "P4" << 60 << "0239";
        QTest::newRow("no patient id") << ""
                                       << "" << 60 << "0239";
    }
    void earlierCheckOfTheHour()
    {
        QFETCH(QString, firstId);
        QFETCH(QString, secondId);
        QFETCH(int, secondsLater);
        QFETCH(QString, key);
        ResultEnv env(1);
        setLimits();
        env.patient.setID(firstId);
        check(env, "K+:7.12:1:10", kT1);
        // Emptying the map leaves no pending retest, so any confirmation has to come from the
        // earlier stored row.
        GlobalVariable::g_mapCriticalItems.clear(); // the operator gave the retest up
        env.patient.setID(secondId);
        const Outcome o = check(env, "K+:7.12:1:10", kT1.addSecs(secondsLater));
        QCOMPARE(o.summary.keys(), QStringList({key}));
        QCOMPARE(rowState(kT1), QString("2/0"));
    }

    // Records stored before the empty form wrote an absent limit as the
    // largest double: their set is read all the same.
    void earlierCheckInTheOldForm()
    {
        ResultEnv env(1);
        setLimits();
        env.patient.setID("P3");
        AnalyzeResult earlier = DbFixture::check(3, "240301", 1, kT1);
        earlier.patientId = "P3";
        earlier.setPanelErrcode(int(kRetest));
        // The low limit is stored as the largest negative double in text; the new summary writes
        // that absent side as empty, as the limits table does.
        earlier.summary = summaryText({{"0239", "ALT@-1.79769e+308@500@600@2;"}});
        earlier.summary1 = earlier.summary;
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&earlier, 2));
        const Outcome o = check(env, "ALT:600:0:1000", kT1.addSecs(600));
        QCOMPARE(o.summary, QVariantMap({{"Critical2", "ALT@@500@600@2;"}}));
    }

    void pairedRuleComparesInOneUnit_data()
    {
        QTest::addColumn<int>("unitType");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("key");
        // Whether CRE raises a finding depends on its value compared in one unit; 80 gives a first
        // finding and 150 confirms.
        QTest::newRow("CRE 80 umol/L is normal, conventional")
                << 0 << "UREA:30:0.5:40,CRE:80:10:5000"
                << "0239";
        QTest::newRow("CRE 80 umol/L is normal, SI") << 1 << "UREA:30:0.5:40,CRE:80:10:5000"
                                                     << "0239";
        QTest::newRow("CRE 150 umol/L is raised, conventional")
                << 0 << "UREA:30:0.5:40,CRE:150:10:5000"
                << "Critical2";
        // ALT critical with AST also raised confirms at once; with AST normal, or AST absent from
        // the panel, only a first finding is written.
        QTest::newRow("ALT critical, AST raised") << 1 << "ALT:600:0:1000,AST:60:0:1000"
                                                  << "Critical2";
        QTest::newRow("ALT critical, AST normal") << 1 << "ALT:600:0:1000,AST:20:0:1000"
                                                  << "0239";
        QTest::newRow("pair not on the panel") << 1 << "ALT:600:0:1000"
                                               << "0239";
    }
    void pairedRuleComparesInOneUnit()
    {
        QFETCH(int, unitType);
        QFETCH(QString, items);
        QFETCH(QString, key);
        ResultEnv env(unitType);
        setLimits();
        const Outcome o = check(env, items, kT1, 0, unitType);
        QCOMPARE(o.summary.keys(), QStringList({key}));
    }

    void englishNeverCompares()
    {
        ResultEnv env(1);
        setLimits();
        // The map is preset to show that English leaves it unchanged and writes no summary
        // entries.
        GlobalVariable::g_mapCriticalItems = {{"K+", 2}};
        const QString items = "K+:7.12:1:10";
        CheckResultLogic logic(project(items), run(items), env.patient, 1, 0, env.cfg);
        logic.setLanguage(GlobalVariable::English);
        logic.appendCompulationalItem();
        QVERIFY(logic.summaryEntries().isEmpty());
        QCOMPARE(mapText(GlobalVariable::g_mapCriticalItems), QString("K+=2"));
    }

    void unreadableLimitsAreToldNotIgnored()
    {
        ResultEnv env(1);
        setLimits();
        // Dropping the limits table makes every limit unreadable; the logic lists each affected
        // item and names them in its notice instead of skipping them silently.
        QVERIFY(DbFixture::exec("drop table Table_CriticalValue"));
        const QString items = "K+:7.12:1:10,Na+:140:90:170";
        CheckResultLogic logic(project(items), run(items), env.patient, 1, 0, env.cfg);
        logic.setLanguage(GlobalVariable::Chinese);
        logic.setCheckTime(kT1);
        logic.appendCompulationalItem();
        QCOMPARE(logic.unreadCriticalLimits(), QStringList({"K+", "Na+"}));
        QVERIFY(logic.operatorNotice().contains("K+, Na+"));
    }
};

VK7_TEST(tst_CriticalRetest)
#include "tst_criticalretest.moc"
