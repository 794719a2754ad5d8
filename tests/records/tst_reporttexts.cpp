/*
 * Tests the report-text builder. reportString turns one check into a field list, which the
 * fixture's fields() splits. The header sits at fixed indexes: 2 is the age text, 3 the sex, 7 the
 * time and 8 the hint. Each item takes one field from index 11 on, and that field is split again
 * on '#'. Checks come from the fixture's check() and item(), varied by age, error code, grade,
 * language and name setting. faultReportString, faultCode and lotText are checked on their own,
 * and one ItemState is passed through every call.
 */
#include "recordsfixture.h"
#include "testmain.h"

#include "ui/records/reporttexts.h"

Q_DECLARE_METATYPE(TestDB)

using namespace RecordsFixture;

namespace {

// The item field of one item in the report string of a check holding `items`.
QStringList itemParts(const QVector<TestDB> &items, int which, int language = 1)
{
    // check(0) carries no items of its own, so after the swap the item at index `which` of `items`
    // is field 11 + which.
    AnalyzeResult r = check(0);
    r.testDB = items;
    ReportTexts::ItemState state;
    const QStringList f = fields(ReportTexts::reportString(r, language, 1, state));
    // value() gives an empty field past the end instead of failing, and KeepEmptyParts keeps blank
    // parts so part indexes stay fixed, e.g. a blank flag still sits at part 2.
    return f.value(11 + which).split(QLatin1Char('#'), Qt::KeepEmptyParts);
}

} // namespace

class tst_ReportTexts : public QObject
{
    Q_OBJECT

private slots:
    void headerFields_data()
    {
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("errcode");
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("ageText");
        QTest::addColumn<QString>("hint");
        QTest::newRow("0 days") << 0 << 0 << 0 << "0 岁"
                                << " ";
        QTest::newRow("60 days") << 60 << 1 << 0x04 << "2 月"
                                 << "黄疸 3+";
        QTest::newRow("45 days") << 45 << 3 << 0x12 << "45 天"
                                 << "黄疸 2+ 溶血 2+";
        QTest::newRow("400 days") << 400 << 6 << 0x08 << "400 天"
                                  << "溶血 1+ 脂血";
        QTest::newRow("730 days") << 730 << 7 << 0 << "2 岁"
                                  << "黄疸 溶血 脂血";
        QTest::newRow("no age") << -1 << 4 << 0 << ""
                                << "脂血";
    }
    void headerFields()
    {
        QFETCH(int, age);
        QFETCH(int, errcode);
        QFETCH(int, grade);
        AnalyzeResult r = check(0);
        r.patientAge = age;
        r.panelErrcode = errcode;
        r.panelGrade = grade;
        ReportTexts::ItemState state;
        // Language 1 and name setting 1, as most of these tests use.
        const QStringList f = fields(ReportTexts::reportString(r, 1, 1, state));
        QTEST(f.at(2), "ageText");
        QTEST(f.at(8), "hint");
        QCOMPARE(f.at(3), QStringLiteral("男"));
        QCOMPARE(f.at(7), QStringLiteral("2026-12-12 09:30"));
        // Language 2 changes only the layout of the same stored time.
        QCOMPARE(fields(ReportTexts::reportString(r, 2, 1, state)).at(7),
                 QStringLiteral("12/12/2026 09:30"));
    }

    // value text, flag and range of one item.
    void itemTexts_data()
    {
        QTest::addColumn<TestDB>("entry");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("range");
        // A value reaching the report high shows as ≥1000 with an up arrow, and one at report low
        // 5 as ≤5 with a down arrow. TBIL at -1.5 shows ≤0 but at -2.5 shows ---, and CK-MB at -3
        // shows --- flagged ?. Values under a report low still print as they are (1.5 under 2, 0.5
        // under -10). A/G texts end in /1.
        QTest::newRow("at report high") << item("ALT", 1000, 9, 50) << "≥1000"
                                        << "↑"
                                        << "9-50";
        QTest::newRow("at report low") << item("ALT", 5, 9, 50, "U/L", 5) << "≤5"
                                       << "↓"
                                       << "9-50";
        QTest::newRow("TBIL -1.5") << item("TBIL", -1.5, 3.4, 17.1, "μmol/L") << "≤0"
                                   << " "
                                   << "3.4-17.1";
        QTest::newRow("TBIL -2.5") << item("TBIL", -2.5, 3.4, 17.1, "μmol/L") << "---"
                                   << " "
                                   << "3.4-17.1";
        QTest::newRow("CK-MB below its report low") << item("CK-MB", 1.5, 0, 24, "U/L", 2)
                                                    << "1.5"
                                                    << " "
                                                    << "0-24";
        QTest::newRow("CK-MB implausible") << item("CK-MB", -3, 0, 24) << "---"
                                           << "?"
                                           << "0-24";
        QTest::newRow("below a low of 0") << item("GGT", 0.5, 0, 50, "U/L", -10) << "0.5"
                                          << " "
                                          << "0-50";
        QTest::newRow("A/G") << item("A/G", 1.5, 1.2, 2.4, "") << "1.5/1"
                             << " "
                             << "1.2-2.4/1";
        QTest::newRow("A/G of 0") << item("A/G", 0, 1.2, 2.4, "", -1) << "0.0"
                                  << " "
                                  << "1.2-2.4/1";
    }
    void itemTexts()
    {
        QFETCH(TestDB, entry);
        const QStringList p = itemParts({entry}, 0);
        // Six parts per item: 0 name, 1 value, 2 flag, 3 range, 5 the upper bound, here compared
        // in 'g' format with six significant digits, so 50 prints as 50 and 17.1 as 17.1.
        QCOMPARE(p.size(), 6);
        QTEST(p.at(1), "value");
        QTEST(p.at(2), "flag");
        QTEST(p.at(3), "range");
        QCOMPARE(p.at(5), QString::number(entry.rangeHigh, 'g', 6));
    }

    // A derived LDL-C (after its TG) has a value only with an in-range TG;
    // a measured one (no TG before it) always shows its value.
    void ldlNeedsTgBeforeIt()
    {
        const TestDB ldl = item("LDL-C", 2.5, 0, 3.4, "mmol/L", 0, 20);
        const TestDB tg = item("TG", 1.2, 0, 1.7, "mmol/L", 0, 11.3);
        const TestDB tgOut = item("TG", 11.3, 0, 1.7, "mmol/L", 0, 11.3);
        const TestDB tgHigh = item("TG", 5, 0, 1.7, "mmol/L", 0, 11.3);
        // LDL-C alone has no TG before it, so it counts as measured and shows its value with two
        // decimals.
        QCOMPARE(itemParts({ldl}, 0).at(1), QStringLiteral("2.50"));
        // TG at its report high of 11.3 blanks the LDL-C that follows it, and TG 5, above its
        // range high of 1.7, does the same below; TG 1.2 within 0-1.7 lets the value show.
        QCOMPARE(itemParts({tgOut, ldl}, 1).at(1), QStringLiteral("---"));
        // A TG after the LDL-C has no effect on it.
        QCOMPARE(itemParts({ldl, tg}, 0).at(1), QStringLiteral("2.50"));
        QCOMPARE(itemParts({tgHigh, ldl}, 1).at(1), QStringLiteral("---"));
        QCOMPARE(itemParts({tg, ldl}, 1).at(1), QStringLiteral("2.50"));
    }

    void faultCodes()
    {
        // The same bit 0x40 gives 0211 together with 0x40000 but 0231 together with 0x20000, so
        // the code depends on the combination; bits with no code, as 0x7, give an empty string.
        QCOMPARE(ReportTexts::faultCode(0x40 | 0x40000), QStringLiteral("0211"));
        QCOMPARE(ReportTexts::faultCode(0x20000 | 0x40), QStringLiteral("0231"));
        QCOMPARE(ReportTexts::faultCode(0x20000000), QStringLiteral("0238"));
        QCOMPARE(ReportTexts::faultCode(0x7), QString());
    }

    // Item names by language and setting, and the number of parts of both strings.
    void itemNamesAndParts()
    {
        AnalyzeResult r = check(3);
        r.testDB << item("XYZ", 5);
        ReportTexts::ItemState state;
        QStringList f = fields(ReportTexts::reportString(r, 1, 1, state));
        // Three fixture items plus XYZ: 11 header fields, four item fields at 11 to 14, and an
        // empty last field.
        QCOMPARE(f.size(), 12 + 4);
        QVERIFY(f.last().isEmpty());
        QVERIFY(f.at(11).startsWith(QStringLiteral("ALT#")));
        f = fields(ReportTexts::reportString(r, 1, 0, state));
        // Name setting 0 gives the Chinese name in language 1, falls back to the code for a name
        // outside the map, and gives codes in language 2.
        QVERIFY(f.at(11).startsWith(QStringLiteral("丙氨酸氨基转移酶#")));
        QVERIFY2(f.at(14).startsWith(QStringLiteral("XYZ#")), "a name not in the map: the code");
        // Name setting 5 leaves out every item field, leaving the 11 header fields and the empty
        // end.
        QCOMPARE(fields(ReportTexts::reportString(r, 1, 5, state)).size(), 12);
        QVERIFY(fields(ReportTexts::reportString(r, 2, 0, state)).at(11).startsWith("ALT#"));

        r.panelErrcode = 0x40 | 0x40000;
        f = fields(ReportTexts::faultReportString(r, 1, 1, state));
        // A fault string has four header fields (code at 2, disc type at 3), the four items from 4
        // on and an empty end.
        QCOMPARE(f.size(), 5 + 4);
        QCOMPARE(f.at(2), QStringLiteral("0211"));
        QCOMPARE(f.at(3), r.discType);
        // Fault items have five parts, with no upper-bound part after the unit, and a blank flag
        // is one space.
        QCOMPARE(f.at(4), QStringLiteral("ALT#20#   #0-100#U/L").replace("   ", " "));
    }

    void lotStamps()
    {
        // A stamp of 0 prints as 0 rather than as a time.
        QCOMPARE(ReportTexts::lotText("D", 0, 0), QStringLiteral("D-0-0"));
        // Stored 8 hours back: 0 s after the epoch plus 8 h in local time.
        const QString stamp = QDateTime::fromSecsSinceEpoch(28800 + 60).toString("yyyyMMddhhmm");
        // The second stamp of 0 stays a plain 0 after the formatted first one.
        QCOMPARE(ReportTexts::lotText("D", 60, 0), "D-" + stamp + "-0");
    }
};

VK7_TEST(tst_ReportTexts)
#include "tst_reporttexts.moc"
