/*
 * Checks ResultLine's text helpers and the lines that getTestStr and getPatientStr build from a
 * fixture check. Tables pin the field texts for age, sex, serum index and dates, plus each item's
 * value, flag and range cells. Other tests read the pipe-separated line field by field, along with
 * the notices returned beside it: repeat, blood ammonia, missing age and the fan-filter reminder.
 * getTestStr reads and updates the reminder's last-shown time through its int reference. Times
 * come from a fixed moment, so the reminder's day arithmetic is exact.
 */
#include "printfixture.h"
#include "testmain.h"

#include "data/panelcatalog.h"
#include "ui/result/resultline.h"

#include "platform/clock.h"
#include "temproot.h"

// Lets TestDB serve as a QTest data column.
Q_DECLARE_METATYPE(TestDB)

using namespace PrintFixture;

namespace {

// One day in milliseconds; used to set the last-shown time in fanFilterNotice.
const qint64 kDayMs = 86400000;
// A moment in instrument seconds (wall clock less eight hours).
const qint64 kNowMs = 1765500000000;
// 1765500000000 ms less 28800000 ms is 1765471200000 ms, which is 1765471200 s and still fits an
// int.
const int kNow = int((kNowMs - 28800000) / 1000);

} // namespace

class tst_ResultLine : public QObject
{
    Q_OBJECT

private slots:
    // A receipt's print time is the instrument's, which the operator may have
    // set far from the host's.
    void printTimeIsTheInstruments()
    {
        TempRoot root;
        Clock::setCurrentDateTime(QDateTime(QDate(2031, 2, 3), QTime(10, 0)));
        // Language 1 gives year-month-day with dashes, and 2 gives day/month/year. The prefix ends
        // at the tens of minutes, so a clock that runs on a few minutes past the set moment still
        // matches.
        QVERIFY(ResultLine::printTimeText(1).startsWith(QStringLiteral("2031-02-03 10:0")));
        QVERIFY(ResultLine::printTimeText(2).startsWith(QStringLiteral("03/02/2031 10:0")));
    }

    void fieldTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        using namespace ResultLine;
        // Age is given in days. The rows pin the unit: 365 and 730 become whole years, 60 becomes
        // 2 months, 390 becomes 13 months rather than one year, and 45 stays in days. -1 gives
        // empty text and 0 gives 0 years.
        QTest::newRow("730 days") << ageText(730) << "2 岁";
        QTest::newRow("60 days") << ageText(60) << "2 月";
        QTest::newRow("45 days") << ageText(45) << "45 天";
        QTest::newRow("365 days") << ageText(365) << "1 岁";
        QTest::newRow("390 days: months before years") << ageText(390) << "13 月";
        QTest::newRow("no age") << ageText(-1) << "";
        QTest::newRow("newborn") << ageText(0) << "0 岁";
        QTest::newRow("male") << sexText("male") << "男";
        QTest::newRow("female") << sexText("female") << "女";
        QTest::newRow("other sex kept") << sexText("其他") << "其他";
        // The rows show that errcode bits 0x1, 0x2 and 0x4 pick icterus, hemolysis and lipemia.
        // Grade bits set the levels, the highest set one wins, and lipemia never has a level. With
        // none of the three bits, as with 0x800, the text is a single blank.
        QTest::newRow("icterus and hemolysis 2+") << serumIndexText(0x3, 0x12) << "黄疸 2+ 溶血 2+";
        QTest::newRow("icterus 3+ and lipemia") << serumIndexText(0x5, 0x04) << "黄疸 3+ 脂血";
        QTest::newRow("all three, top grades win")
                << serumIndexText(0x7, 0x3F) << "黄疸 3+ 溶血 3+ 脂血";
        QTest::newRow("hemolysis without grade") << serumIndexText(0x2, 0x07) << "溶血";
        QTest::newRow("no index: one blank") << serumIndexText(0x800, 0x3F) << " ";
        // An unset stamp of 0 prints as "0".
        QTest::newRow("stamp not set") << stampText(0) << "0";
        QTest::newRow("date English")
                << checkTimeText(QDate(2026, 1, 2), QTime(3, 4), 2) << "02/01/2026 03:04";
    }
    void fieldTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void itemCells_data()
    {
        QTest::addColumn<TestDB>("entry");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("range");
        QTest::addColumn<bool>("belowFloor");
        // Rows use the fixture's entry(code, value, reference low, reference high, unit), some
        // with a sixth argument.
        QTest::newRow("high") << entry("ALT", 60, 9, 50, "U/L") << "60"
                              << "↑"
                              << "9-50" << false;
        QTest::newRow("low") << entry("ALT", 5.5, 9, 50, "U/L") << "5.5"
                             << "↓"
                             << "9-50" << false;
        // 1000 prints as ≥1000, and 2 with a sixth argument of 2 prints as ≤2: values at the
        // reporting limits show as bounds and are still flagged.
        QTest::newRow("at the report high") << entry("ALT", 1000, 9, 50, "U/L") << "≥1000"
                                            << "↑"
                                            << "9-50" << false;
        QTest::newRow("at the report low: below-range rule")
                << entry("ALT", 2, 9, 50, "U/L", 2) << "≤2"
                << "↓"
                << "9-50" << false;
        // A negative TBIL falls below the display floor: the value reads ---, the flag is blank,
        // and belowFloor reports it to the caller.
        QTest::newRow("below the display floor") << entry("TBIL", -2.5, 0, 21, "umol/L") << "---"
                                                 << " "
                                                 << "0-21" << true;
        // Zero is never flagged even though it is below 35, and a reference low of 0 never yields
        // ↓.
        QTest::newRow("zero never flagged") << entry("ALB", 0, 35, 55, "g/L", -1) << "0.0"
                                            << " "
                                            << "35-55" << false;
        QTest::newRow("reference low 0: no down arrow") << entry("AST", 20, 0, 40, "U/L") << "20"
                                                        << " "
                                                        << "0-40" << false;
        // The value keeps two decimals while the limits drop trailing zeros, giving 3.5 and 5.25.
        QTest::newRow("limits in shortest form") << entry("K+", 4, 3.5, 5.25, "mmol/L") << "4.00"
                                                 << " "
                                                 << "3.5-5.25" << false;
        // A/G values and ranges carry a /1 suffix, including at the ≤0 bound.
        QTest::newRow("A/G") << entry("A/G", 1.5, 1.2, 2.4, "") << "1.5/1"
                             << " "
                             << "1.2-2.4/1" << false;
        QTest::newRow("A/G at 0: range keeps /1") << entry("A/G", 0, 1.2, 2.4, "", 0) << "≤0"
                                                  << " "
                                                  << "1.2-2.4/1" << false;
    }
    void itemCells()
    {
        QFETCH(TestDB, entry);
        bool belowFloor = false;
        // belowFloor starts false, so a true result can only come from cells().
        const ResultLine::Cells c = ResultLine::cells(entry, 1, belowFloor);
        QTEST(c.value, "value");
        QTEST(c.flag, "flag");
        QTEST(c.range, "range");
        QTEST(belowFloor, "belowFloor");
    }

    void resultLine()
    {
        ResultPrintContext ctx = patientCheck(1);
        ctx.record.panelErrcode = 0x1;
        ctx.record.panelGrade = 0x01;
        ctx.record.patientIdentity = QStringLiteral("110101199001011234");
        int reminder = kNow;
        getTestStr(ctx, "146", reminder, kNowMs);
        // Eleven fixed fields (check time at index 7, serum index at 8, identity at 10) are
        // followed by one code#value#flag#range#unit group per item, each closed by |.
        QCOMPARE(ctx.resultLine,
                 QStringLiteral("张三|P1|2 岁|男|内科|门诊|血清|2026-12-12 09:30|黄疸 1+|CHEM-1-2|"
                                "110101199001011234|ALT#60#↑#9-50#U/L|GGT#30# #10-60#U/L|"));
        // No value here is below its floor, so repeat stays false.
        QVERIFY(!ctx.repeat);

        // Chinese item names; a code without one gets an empty name.
        ctx = patientCheck(1, 0);
        ctx.record.testDB << entry("XYZ", 1, 0, 2, "");
        getTestStr(ctx, "146", reminder, kNowMs);
        QVERIFY(ctx.resultLine.endsWith("|丙氨酸氨基转移酶#60#↑#9-50#U/L|"
                                        "γ-谷氨酰基转移酶#30# #10-60#U/L|#1.0# #0-2#|"));

        // English dates; no items: eleven fields and the closing "|".
        ctx = patientCheck(2);
        ctx.record.testDB.clear();
        getTestStr(ctx, "146", reminder, kNowMs);
        // Eleven fields plus the empty text after the closing | make 12 parts.
        QCOMPARE(ctx.resultLine.split('|').size(), 12);
        QCOMPARE(ctx.resultLine.split('|').at(7), QStringLiteral("12/12/2026 09:30"));
    }

    // Repeat flag and the blood-ammonia notice both come from a value below its floor.
    void belowFloorNotices_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("errcode");
        QTest::addColumn<double>("nh3");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("ammonia");
        const int nh3 = PanelCatalog::kBloodAmmonia;
        // Repeat needs a below-floor value and no serum-index bit, which is why 0x4 clears it. The
        // ammonia notice needs the blood-ammonia panel and a below-floor value, with or without a
        // serum index.
        QTest::newRow("ammonia panel, below floor") << nh3 << 0 << -200.0 << true << true;
        QTest::newRow("ammonia panel, serum index") << nh3 << 0x4 << -200.0 << false << true;
        QTest::newRow("ammonia panel, in range") << nh3 << 0 << 40.0 << false << false;
        QTest::newRow("other panel") << PanelCatalog::kDemoKit << 0 << -200.0 << true << false;
    }
    void belowFloorNotices()
    {
        QFETCH(int, panel);
        QFETCH(int, errcode);
        QFETCH(double, nh3);
        ResultPrintContext ctx = patientCheck(1);
        ctx.panelId = panel;
        ctx.record.panelErrcode = errcode;
        ctx.record.testDB = {entry("NH3", nh3, 10, 47, "umol/L")};
        int reminder = kNow;
        const ResultLineNotices n = getTestStr(ctx, "146", reminder, kNowMs);
        QTEST(ctx.repeat, "repeat");
        QTEST(n.bloodAmmonia, "ammonia");
        // The fixture's check has an age, so there is no missing-age notice.
        QVERIFY(!n.missingAge);
    }

    void missingAgeNotice()
    {
        ResultPrintContext ctx = patientCheck(1);
        ctx.record.patientAge = -1;
        int reminder = kNow;
        const ResultLineNotices n = getTestStr(ctx, "146", reminder, kNowMs);
        QVERIFY(n.missingAge);
        QCOMPARE(n.texts(), QStringList {"未输入年龄，默认成人参考范围。"});
        // The age field at index 2 is left empty.
        QCOMPARE(ctx.resultLine.split('|').at(2), QString());
    }

    void fanFilterNotice_data()
    {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<int>("errcode");
        QTest::addColumn<qint64>("lastShownDaysAgo");
        QTest::addColumn<bool>("shown");
        // Shown only for firmware 146 with a 0x800 or 0x80000 errcode. A last showing 16 days
        // before or after now shows it; 15 days before does not. An unread version never shows it.
        QTest::newRow("146, 0x800, 16 days") << "146" << 0x800 << qint64(16) << true;
        QTest::newRow("146, 0x800, 15 days") << "146" << 0x800 << qint64(15) << false;
        QTest::newRow("146, 0x80000, 16 days") << "146" << 0x80000 << qint64(16) << true;
        QTest::newRow("147 never") << "147" << 0x800 << qint64(30) << false;
        QTest::newRow("no chamber deviation") << "146" << 0x4 << qint64(30) << false;
        QTest::newRow("16 days in the future") << "146" << 0x800 << qint64(-16) << true;
        QTest::newRow("version unread") << "" << 0x800 << qint64(30) << false;
    }
    void fanFilterNotice()
    {
        QFETCH(QString, firmware);
        QFETCH(int, errcode);
        QFETCH(qint64, lastShownDaysAgo);
        QFETCH(bool, shown);
        ResultPrintContext ctx = patientCheck(1);
        ctx.record.panelErrcode = errcode;
        // days x 86400000 ms / 1000 gives days x 86400 s, so 16 days sets before to kNow -
        // 1382400.
        const int before = int(kNow - lastShownDaysAgo * kDayMs / 1000);
        int reminder = before;
        const ResultLineNotices n = getTestStr(ctx, firmware, reminder, kNowMs);
        QCOMPARE(n.fanFilter, shown);
        // Showing the notice stores kNow as the new reminder time; otherwise the value passed in
        // is left unchanged.
        QCOMPARE(reminder, shown ? kNow : before);
        QCOMPARE(n.texts().contains("请清洁风扇过滤网"), shown);
    }

    void patientLine()
    {
        ResultPrintContext ctx = patientCheck(1);
        // The patient's identity fills the last field, and an age of 45 reads as days.
        ctx.patient.setIdentity(QStringLiteral("ID9"));
        ctx.record.patientAge = 45;
        getPatientStr(ctx);
        QCOMPARE(ctx.patientLine,
                 QStringLiteral("张三|P1|45 天|男|内科|门诊|血清|2026-12-12 09:30||CHEM-1-2|ID9"));
        // analyzeType 1 keeps only the check time, the serum index field and the CHEM-1-2 field; 2
        // leaves the line empty.
        ctx.analyzeType = 1;
        getPatientStr(ctx);
        QCOMPARE(ctx.patientLine, QStringLiteral("2026-12-12 09:30||CHEM-1-2"));
        ctx.analyzeType = 2;
        getPatientStr(ctx);
        QCOMPARE(ctx.patientLine, QString());
    }
};

VK7_TEST(tst_ResultLine)
#include "tst_resultline.moc"
