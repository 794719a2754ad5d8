/*
 * Drives the critical-value settings dialog through its table the way an operator would, and
 * checks the results against what SqliteInterface stores. Each test gets a fresh TempRoot and a
 * Chinese LanguageScope from init, and most tests build a Screen, which sets the unit system
 * before it opens the dialog. The helpers read cells, seed stored rows, type through the cell
 * editor, pick names through the picker, and tap bottom buttons while answering the message boxes
 * those taps raise. stored() flattens the store to name:low:high strings, so an empty limit shows
 * as two colons side by side, as in CRE::884.
 */
#include "languagescope.h"
#include "screenshot.h"
#include "settingsrig.h"
#include "temproot.h"
#include "testmain.h"

#include "data/analyzeresult.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "settings/devicesettingini.h"
#include "ui/settings/criticalvaluedialog.h"

#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

// Returns an empty string for a cell that has no item, so tests can compare empty cells without
// checking for null.
QString cell(const QTableWidget *t, int row, int column)
{
    const QTableWidgetItem *item = t->item(row, column);
    return item ? item->text() : QString();
}

// Scans the name column (0) from the top and returns the first matching row on the page shown, or
// -1 if there is none. Callers that index with the result unchecked rely on the name being
// present.
int rowOf(const QTableWidget *t, const QString &name)
{
    for (int r = 0; r < t->rowCount(); ++r) {
        if (cell(t, r, 0) == name)
            return r;
    }
    return -1;
}

// The fields are joined in the order testName, leftValue, rightValue. The defaults hold 13 rows,
// as defaultsInBothUnits checks.
QStringList stored()
{
    QVector<CriticalValueInfo> rows;
    SqliteInterface::Instance()->getAllCriticalValue(rows);
    QStringList out;
    for (const CriticalValueInfo &c : rows)
        out << QStringLiteral("%1:%2:%3").arg(c.testName, c.leftValue, c.rightValue);
    return out;
}

// Replaces the stored rows with n rows named X00, X01 and so on, each with only a high limit of 1.
// With n of 0 the store is left empty, which gives the empty screen.
void storeRows(int n)
{
    QVector<CriticalValueInfo> rows;
    for (int i = 0; i < n; ++i) {
        CriticalValueInfo c;
        c.testName = QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0'));
        c.rightValue = QStringLiteral("1");
        rows << c;
    }
    // On failure, QVERIFY returns only from this helper; QTest still records the failure.
    QVERIFY(SqliteInterface::Instance()->updateCriticalValue(rows));
}

// Types into a limit cell as the operator does, in the cell's editor.
void typeInto(QTableWidget *t, int row, int column, const QString &text)
{
    // Cells past the stored rows may have no item, so one is made to give editItem something to
    // open.
    if (!t->item(row, column))
        t->setItem(row, column, new QTableWidgetItem);
    t->setCurrentCell(row, column);
    t->editItem(t->item(row, column));
    QLineEdit *editor = nullptr;
    // editItem creates the editor inside the viewport, so it is looked up rather than held. The
    // last visible line edit found is taken.
    for (QLineEdit *e : t->viewport()->findChildren<QLineEdit *>()) {
        if (e->isVisible())
            editor = e;
    }
    QVERIFY(editor);
    // selectAll makes the typed text replace the cell's old value instead of being appended to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Return commits the editor's text back to the item, which is what the dialog reads when it
    // saves.
    QTest::keyClick(editor, Qt::Key_Return);
}

// Owns one open CriticalValueDialog, and destroying the Screen destroys the dialog. Tests rely on
// this by scoping a Screen so that the next one reopens the dialog afresh.
struct Screen
{
    explicit Screen(int unitType)
    {
        // The ini is reloaded and the unit type set before the dialog is built, so the dialog
        // opens in that unit system (1 for SI, 0 for conventional in these tests).
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setUnittype(unitType);
        d.reset(new CriticalValueDialog);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    }
    QTableWidget *table() const { return d->table(); }
    TVXPushButton *button(const char *name) const
    {
        return d->findChild<TVXPushButton *>(QLatin1String(name));
    }
    // Taps a bottom button and confirms what it asks; returns the boxes' texts.
    QStringList tap(const char *name, int boxes = 1)
    {
        // The confirmers are armed before the tap because the boxes the tap opens are modal. With
        // boxes set to 0, none are armed and the wait below passes at once.
        QStringList texts;
        for (int i = 0; i < boxes; ++i)
            confirmNextBox(d.get(), &texts);
        windowTap(button(name));
        // qWaitFor times out if fewer boxes than expected appear, and qFail turns that timeout
        // into a test failure at this spot.
        if (!QTest::qWaitFor([&] { return texts.size() >= boxes; }))
            QTest::qFail("the boxes did not all come", __FILE__, __LINE__);
        return texts;
    }
    // Picks a name for a row through the picker, as the operator does;
    // `offered` gets what the picker offered.
    void pick(int row, const QString &name, QVector<QString> *offered = nullptr)
    {
        // The answer for the picker is registered before the tap that opens it. It turns the
        // picker's pages until a button captioned with the name appears, then taps that button.
        answerNextModal(d.get(), [&](QWidget *w) {
            auto *picker = qobject_cast<SelectProjectDialog *>(w);
            QVERIFY(picker);
            if (offered)
                *offered = picker->candidates();
            while (!captioned(picker, name))
                picker->checkNextPage();
            windowTap(captioned(picker, name));
        });
        // Tapping the centre of the row's name cell is what opens the picker.
        const QRect r = table()->visualRect(table()->model()->index(row, 0));
        tapAt(table()->viewport(), r.center());
        // Waits until the picked name lands in the name cell after the picker closes.
        QTRY_COMPARE(cell(table(), row, 0), name);
    }
    std::unique_ptr<CriticalValueDialog> d;
};

} // namespace

class tst_CriticalValues : public QObject
{
    Q_OBJECT

private slots:
    // Each test runs in a new TempRoot and in the Chinese interface, which is the language of the
    // message texts checked below.
    void init()
    {
        m_root.reset(new TempRoot);
        m_language.reset(new LanguageScope(GlobalVariable::Chinese));
    }
    void cleanup()
    {
        // The language scope is dropped before the temporary root, the reverse of the order in
        // which init made them.
        m_language.reset();
        m_root.reset();
    }

    // Limits are kept in SI; the screen shows them in the unit system in
    // force and an untouched row goes back exactly as it was stored.
    void defaultsInBothUnits_data()
    {
        // Each row gives the unit type and the texts that CRE, UREA and K+ show for the same
        // stored defaults. K+ reads 6.5 in both systems.
        QTest::addColumn<int>("unitType");
        QTest::addColumn<QString>("creHigh");
        QTest::addColumn<QString>("creUnit");
        QTest::addColumn<QString>("ureaHigh");
        QTest::addColumn<QString>("kHigh");
        QTest::newRow("SI") << 1 << "880"
                            << "umol/L"
                            << "36"
                            << "6.5";
        QTest::newRow("conventional") << 0 << "9.95"
                                      << "mg/dL"
                                      << "216.2"
                                      << "6.5";
    }
    void defaultsInBothUnits()
    {
        QFETCH(int, unitType);
        QFETCH(QString, creHigh);
        QFETCH(QString, creUnit);
        QFETCH(QString, ureaHigh);
        QFETCH(QString, kHigh);
        // The save expects no boxes, so an untouched screen must write back exactly the strings
        // taken here.
        const QStringList before = stored();
        QCOMPARE(before.size(), 13);
        Screen s(unitType);
        const int cre = rowOf(s.table(), "CRE");
        QVERIFY(cre >= 0);
        QCOMPARE(cell(s.table(), cre, 2), creHigh);
        QCOMPARE(cell(s.table(), cre, 3), creUnit);
        QCOMPARE(cell(s.table(), rowOf(s.table(), "UREA"), 2), ureaHigh);
        QCOMPARE(cell(s.table(), rowOf(s.table(), "K+"), 2), kHigh);
        QCOMPARE(cell(s.table(), rowOf(s.table(), "K+"), 3), QStringLiteral("mmol/L"));
        // Takes a screenshot named after the unit type.
        lookAt(s.d.get(), QStringLiteral("critical_%1").arg(unitType));
        s.tap("pushButton_save", 0);
        QCOMPARE(stored(), before);
    }

    // A limit typed in conventional units is stored in SI.
    void typedLimitStoredInSi()
    {
        // CRE's default of 880 umol/L shows as 9.95 mg/dL, and a typed 10 mg/dL is stored as 884,
        // a factor of 88.4. Column 2 is the high limit, so the stored string has an empty low.
        Screen s(0);
        const int cre = rowOf(s.table(), "CRE");
        typeInto(s.table(), cre, 2, "10");
        s.tap("pushButton_save", 0);
        QVERIFY(stored().contains(QStringLiteral("CRE::884")));
        // The cell keeps the typed text rather than a value converted back from SI.
        QCOMPARE(cell(s.table(), cre, 2), QStringLiteral("10"));
    }

    // A limit saved as shown in conventional units comes back as shown,
    // although SI rounding alone would move it (CRE 216.2 -> 19113 -> 216.21).
    void conventionalLimitReloadsAsShown_data()
    {
        // column is 1 for the low limit and 2 for the high one.
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::newRow("CRE high 216.2") << "CRE" << 2 << "216.2";
        QTest::newRow("CRE high 10") << "CRE" << 2 << "10";
        QTest::newRow("UA high 216.2") << "UA" << 2 << "216.2";
        QTest::newRow("HDL-C low 216.2") << "HDL-C" << 1 << "216.2";
        QTest::newRow("UREA high 216.2") << "UREA" << 2 << "216.2";
        QTest::newRow("GLU low 41") << "GLU" << 1 << "41";
        QTest::newRow("TG high 151") << "TG" << 2 << "151";
        QTest::newRow("TBIL high 3.51") << "TBIL" << 2 << "3.51";
        QTest::newRow("Mg2+ low 0.97") << "Mg2+" << 1 << "0.97";
        QTest::newRow("Ca2+ high 13.97") << "Ca2+" << 2 << "13.97";
        QTest::newRow("NH3 high 122.3") << "NH3" << 2 << "122.3";
        QTest::newRow("ALB low 2.1") << "ALB" << 1 << "2.1";
    }
    void conventionalLimitReloadsAsShown()
    {
        QFETCH(QString, item);
        QFETCH(int, column);
        QFETCH(QString, typed);
        // The store is replaced by a single row with only the name, so the item sits on row 0 with
        // both limits empty.
        QVector<CriticalValueInfo> rows;
        CriticalValueInfo c;
        c.testName = item;
        rows << c;
        QVERIFY(SqliteInterface::Instance()->updateCriticalValue(rows));
        {
            Screen s(0);
            typeInto(s.table(), 0, column, typed);
            s.tap("pushButton_save", 0);
        }
        Screen again(0);
        QCOMPARE(cell(again.table(), 0, column), typed);
        // 3 - column is the other limit (1 for 2, and 2 for 1), which must stay empty.
        QCOMPARE(cell(again.table(), 0, 3 - column), QString());
    }

    // Pages and New: which page shows, where the cursor goes, the arrows.
    void pagesAndNew_data()
    {
        // Pages hold ten rows. With 13 rows, New lands on page 1 at row 3, after X10 to X12. With
        // exactly ten, New moves to an empty page 1 with no current row. With an empty store, the
        // screen stays on page 0 with no current row and no arrows.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("newPage");
        QTest::addColumn<int>("newRow");
        QTest::addColumn<bool>("arrowsAfterNew");
        QTest::addColumn<bool>("previousEnabled");
        QTest::newRow("empty") << 0 << 0 << -1 << false << false;
        QTest::newRow("thirteen") << 13 << 1 << 3 << true << true;
        QTest::newRow("ten") << 10 << 1 << -1 << true << true;
    }
    void pagesAndNew()
    {
        QFETCH(int, rows);
        QFETCH(int, newPage);
        QFETCH(int, newRow);
        QFETCH(bool, arrowsAfterNew);
        QFETCH(bool, previousEnabled);
        storeRows(rows);
        Screen s(1);
        // Before New, the first page shows X00, or nothing when the store is empty.
        QCOMPARE(cell(s.table(), 0, 0), rows ? QStringLiteral("X00") : QString());
        windowTap(s.button("pushButton_new"));
        QCOMPARE(s.d->pageIndex(), newPage);
        QCOMPARE(s.table()->currentRow(), newRow);
        if (newRow >= 0)
            QCOMPARE(s.table()->currentColumn(), 0);
        // After New, row 0 shows X10 only when page 1 holds stored rows.
        QCOMPARE(cell(s.table(), 0, 0), rows > 10 ? QStringLiteral("X10") : QString());
        s.d->repaint();
        QCOMPARE(s.button("pushButton_previous")->isVisible(), arrowsAfterNew);
        if (arrowsAfterNew) {
            // New leaves the screen on the last page, so Next is disabled and Previous enabled
            // whenever the arrows show.
            QCOMPARE(s.button("pushButton_previous")->isEnabled(), previousEnabled);
            QVERIFY(!s.button("pushButton_next")->isEnabled());
        }
    }

    // The picker offers what is not saved; a name picked in an empty row is
    // appended, one picked for a saved row replaces it in place.
    void pickAndSave()
    {
        // The defaults hold 13 names, so New opens page 1 at row 3.
        Screen s(1);
        QVector<QString> offered;
        windowTap(s.button("pushButton_new")); // page 1, row 3
        s.pick(3, "TP", &offered);
        // The picker offers 40 - 13 = 27 names, leaving out every saved one, such as K+.
        QCOMPARE(offered.size(), 40 - 13);
        QVERIFY(!offered.contains("K+"));
        // Picking a name fills the unit column from the item, which is g/L for TP.
        QCOMPARE(cell(s.table(), 3, 3), QStringLiteral("g/L"));
        // 1e3 is accepted and stored as that text, as the last check shows.
        typeInto(s.table(), 3, 1, "1e3");
        s.pick(1, "LDH"); // CK-MB's row
        // TP exists only on screen so far, so the picker offers it again. The save below is then
        // refused with a box that names TP.
        s.pick(4, "TP"); // only on screen: offered again
        typeInto(s.table(), 4, 1, "5");
        QStringList texts = s.tap("pushButton_save");
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().contains("TP"), qPrintable(texts.first()));
        QVERIFY(!texts.first().isEmpty());
        // The duplicate is cleared and the save goes through.
        s.table()->item(4, 0)->setText(QString());
        s.table()->item(4, 1)->setText(QString());
        s.tap("pushButton_save", 0);
        const QStringList rows = stored();
        QCOMPARE(rows.size(), 14);
        // LDH took CK-MB's place at index 11 and kept its high limit of 100, while the new TP is
        // appended last.
        QCOMPARE(rows.at(11), QStringLiteral("LDH::100"));
        QCOMPARE(rows.last(), QStringLiteral("TP:1e3:"));
    }

    // A renamed row saves the limit the screen shows, in the new item's
    // unit: never the old item's stored number.
    void renameKeepsTheShownLimit_data()
    {
        // The SI row saves 880 unchanged. The conventional row converts the shown 9.95 to SI with
        // UA's factor, not CRE's.
        QTest::addColumn<int>("unitType");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("saved");
        QTest::newRow("SI") << 1 << "880"
                            << "UA::880";
        // 9.95 mg/dL of uric acid, kept in umol/L
        QTest::newRow("conventional") << 0 << "9.95"
                                      << "UA::592";
    }
    void renameKeepsTheShownLimit()
    {
        QFETCH(int, unitType);
        QFETCH(QString, shown);
        QFETCH(QString, saved);
        Screen s(unitType);
        const int cre = rowOf(s.table(), "CRE");
        QCOMPARE(cell(s.table(), cre, 2), shown);
        s.pick(cre, "UA");
        // The pick changes only the name and unit; the limit cell keeps its text.
        QCOMPARE(cell(s.table(), cre, 2), shown);
        s.tap("pushButton_save", 0);
        QVERIFY2(stored().contains(saved), qPrintable(stored().join(' ')));
        // The CRE row is replaced in place rather than kept alongside UA.
        QVERIFY(!stored().contains(QStringLiteral("CRE::880")));
        QCOMPARE(cell(s.table(), rowOf(s.table(), "UA"), 2), shown);
    }

    // What is typed on one page stays while New and the arrows show others,
    // and Save writes every page; Back leaves it unsaved.
    void editsSurvivePageChanges()
    {
        // The first pass types, moves to other pages and back, then leaves through Back, and the
        // store must be unchanged afterwards.
        const QStringList before = stored();
        {
            Screen s(1);
            const int k = rowOf(s.table(), "K+");
            typeInto(s.table(), k, 2, "7");
            windowTap(s.button("pushButton_new")); // page 1, row 3
            QCOMPARE(s.d->pageIndex(), 1);
            windowTap(s.button("pushButton_previous"));
            // Row k on page 0 still holds the typed 7 after page 1 has been shown.
            QCOMPARE(cell(s.table(), k, 2), QStringLiteral("7"));
            windowTap(s.button("pushButton_back"));
        }
        QCOMPARE(stored(), before);
        Screen s(1);
        const int k = rowOf(s.table(), "K+");
        typeInto(s.table(), k, 2, "7");
        windowTap(s.button("pushButton_new"));
        s.pick(3, "TP");
        typeInto(s.table(), 3, 1, "50");
        s.tap("pushButton_save", 0);
        const QStringList after = stored();
        QCOMPARE(after.size(), 14);
        // K+ keeps its stored low of 2.5 and takes the typed high of 7, and TP with its low of 50
        // is appended.
        QVERIFY2(after.contains(QStringLiteral("K+:2.5:7")), qPrintable(after.join(' ')));
        QCOMPARE(after.last(), QStringLiteral("TP:50:"));
    }

    // A refusal on a page out of sight is told over that page.
    void refusalShowsItsPage()
    {
        Screen s(1);
        // setText bypasses the editor, so the dialog first sees the bare minus when it saves.
        s.table()->item(0, 2)->setText(QStringLiteral("-"));
        windowTap(s.button("pushButton_next"));
        QCOMPARE(s.d->pageIndex(), 1);
        const QStringList texts = s.tap("pushButton_save");
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().contains(QStringLiteral("请输入正确的数值")),
                 qPrintable(texts.first()));
        // The refusal switches back to page 0, where the bad cell is, and the cell keeps its text.
        QCOMPARE(s.d->pageIndex(), 0);
        QCOMPARE(cell(s.table(), 0, 2), QStringLiteral("-"));
    }

    // Refusals: nothing is written and the typed rows stay.
    void refusals_data()
    {
        // The nameless case clears the name of default row 5, and its message counts rows from 1,
        // so it reports row 6.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QString>("message");
        QTest::newRow("nameless") << 5 << ""
                                  << "3"
                                  << ""
                                  << "项目名称不能为空，请确认后重试！第6行";
        QTest::newRow("low above high") << 0 << "K+"
                                        << "7"
                                        << "6.5"
                                        << "K+：低值不能高于高值";
        QTest::newRow("no number") << 0 << "K+"
                                   << "-"
                                   << ""
                                   << "K+：请输入正确的数值";
    }
    void refusals()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(QString, message);
        const QStringList before = stored();
        Screen s(1);
        // An empty name means the row's name is cleared; otherwise the row is first checked to
        // hold that name.
        if (name.isEmpty())
            s.table()->item(row, 0)->setText(QString());
        else
            QCOMPARE(cell(s.table(), row, 0), name);
        s.table()->item(row, 1)->setText(low);
        s.table()->item(row, 2)->setText(high);
        const QStringList texts = s.tap("pushButton_save");
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().contains(message), qPrintable(texts.first()));
        QCOMPARE(stored(), before);
        // The refused save leaves the typed low in its cell.
        QCOMPARE(cell(s.table(), row, 1), low);
    }

    // Delete: the current row goes; the last row of the last page goes back a page.
    void deleteLastRow()
    {
        // Eleven rows put X10 alone on page 1.
        storeRows(11);
        Screen s(1);
        windowTap(s.button("pushButton_next"));
        QCOMPARE(s.d->pageIndex(), 1);
        // Any column of the row may be current, because Delete removes the whole current row.
        s.table()->setCurrentCell(0, 1);
        s.tap("pushButton_delete");
        QCOMPARE(stored().size(), 10);
        QVERIFY(!stored().contains("X10::1"));
        // Once page 1 is emptied, the dialog returns to page 0, whose last row is X09.
        QCOMPARE(s.d->pageIndex(), 0);
        QCOMPARE(cell(s.table(), 9, 0), QStringLiteral("X09"));
    }

    // With every name saved the picker offers nothing and leaves the row.
    void everyNameSaved()
    {
        // setchinesename fills a map keyed by every item name. All of its keys are handed to the
        // picker as saved names, so none are left to offer.
        QMap<QString, QString> names;
        AnalyzeResult::setchinesename(names);
        SelectProjectDialog picker(QVector<QString>::fromList(names.keys()));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QVERIFY(picker.candidates().isEmpty());
        int shown = 0;
        for (TVXPushButton *b : picker.findChildren<TVXPushButton *>())
            shown += b->isVisible() ? 1 : 0;
        // Only the Return button is visible, and tapping it closes the picker without a name.
        QCOMPARE(shown, 1); // Return alone
        windowTap(captioned(&picker, QStringLiteral("返    回")));
        QCOMPARE(picker.getProjectName(), QString());
    }

    // A write the database refuses is told and the typed rows stay.
    void failedWrite()
    {
        Screen s(1);
        {
            // A separate connection named breaker renames Table_CriticalValue in database.db3, so
            // the save that follows fails.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "breaker");
            db.setDatabaseName("database.db3");
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("alter table Table_CriticalValue rename to Gone"));
            db.close();
        }
        // removeDatabase is called only after db has left its scope, as Qt requires for a
        // connection that is no longer in use.
        QSqlDatabase::removeDatabase("breaker");
        s.table()->item(0, 2)->setText(QStringLiteral("7"));
        const QStringList texts = s.tap("pushButton_save");
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().contains("保存失败"), qPrintable(texts.first()));
        // The typed 7 stays in its cell after the failed write.
        QCOMPARE(cell(s.table(), 0, 2), QStringLiteral("7"));
    }

private:
    // Made fresh by init for each test and released by cleanup.
    std::unique_ptr<TempRoot> m_root;
    std::unique_ptr<LanguageScope> m_language;
};

VK7_TEST(tst_CriticalValues)
#include "tst_criticalvalues.moc"
