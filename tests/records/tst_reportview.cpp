/*
 * Tests the report view dialog, ResultOutputDialog, on shown widgets. It takes a list of checks,
 * the index to show and a page type: 1 is a result page, 2 a fault page. From these it fills a
 * ReportTableWidget, whose row count, cell texts, background colours and check boxes are asserted.
 * It also shows the scroll, print and upload buttons by content and type. ViewEnv reloads device
 * settings and sets a report title and print type before each dialog. init and cleanup keep the
 * language global, uploads go through an injected opener, and screenshots are checked by counting
 * dark pixels.
 */
#include "languagescope.h"
#include "recordsfixture.h"
#include "screenshot.h"
#include "temproot.h"
#include "testmain.h"

#include "data/globalvariable.h"
#include "settings/devicesettingini.h"
#include "ui/records/reporttablewidget.h"
#include "ui/records/resultoutputdialog.h"
#include "widgets/tvxpushbutton.h"

#include <QCheckBox>
#include <QScrollBar>

using namespace RecordsFixture;

namespace {

QString cell(const ReportTableWidget *t, int row, int column)
{
    // A cell with no item reads as an empty string, so blank cells compare equal to QString().
    const QTableWidgetItem *i = t->item(row, column);
    return i ? i->text() : QString();
}

struct ViewEnv
{
    ViewEnv()
    {
        // The member root is built before this body runs, so the reload and the setting writes
        // happen while the temporary root exists.
        DeviceSettingIni::Instance()->reloadIni();
        HosptialInfo info;
        info.reporttitle = QStringLiteral("第一人民医院");
        DeviceSettingIni::Instance()->setHosptialinfo(info);
        DeviceSettingIni::Instance()->setPrinttype(1);
    }
    TempRoot root;
};

} // namespace

class tst_ReportView : public QObject
{
    Q_OBJECT

private slots:
    // The language is saved here and restored after each test because pictures switches it.
    void init() { m_language = GlobalVariable::slanguage; }
    void cleanup() { GlobalVariable::slanguage = m_language; }

    // Rows of both pages and when the scroll buttons show.
    void rowsAndScrollButtons_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("scrolls");
        // A result page has 14 rows besides its items and a fault page 7, so 14 result items or 21
        // fault items make 28 rows; one more row brings up both scroll buttons.
        QTest::newRow("result, none") << 1 << 0 << 14 << false;
        QTest::newRow("result, 14") << 1 << 14 << 28 << false;
        QTest::newRow("result, 15") << 1 << 15 << 29 << true;
        QTest::newRow("fault, 21") << 2 << 21 << 28 << false;
        QTest::newRow("fault, 22") << 2 << 22 << 29 << true;
    }
    void rowsAndScrollButtons()
    {
        QFETCH(int, type);
        QFETCH(int, items);
        ViewEnv env;
        AnalyzeResult r = check(items);
        r.panelErrcode = 0x40;
        ResultOutputDialog view({r}, 0, type);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTEST(view.table()->rowCount(), "rows");
        QFETCH(bool, scrolls);
        TVXPushButton *up = view.button("pushButton_up");
        TVXPushButton *down = view.button("pushButton_down");
        QCOMPARE(up->isVisible(), scrolls);
        QCOMPARE(down->isVisible(), scrolls);
        // Print and upload appear only on result pages (type 1).
        QCOMPARE(view.button("pushButton_print")->isVisible(), type == 1);
        QCOMPARE(view.button("pushButton_upload")->isVisible(), type == 1);
        if (!scrolls)
            return;
        // At the top only down is enabled.
        QVERIFY(down->isEnabled());
        QVERIFY(!up->isEnabled());
        QScrollBar *bar = view.table()->verticalScrollBar();
        // Steps down until the bar reaches its end; at the bottom the enabled states swap.
        while (bar->value() < bar->maximum())
            view.down();
        QVERIFY(up->isEnabled());
        QVERIFY(!down->isEnabled());
        const int bottom = bar->value();
        view.up();
        // up() moves back by 8, clamped at 0; at these sizes one step returns to the top, so up
        // disables and down enables again.
        QCOMPARE(bar->value(), qMax(0, bottom - 8));
        QVERIFY(down->isEnabled());
        QVERIFY(!up->isEnabled());
    }

    void resultPageCells()
    {
        ViewEnv env;
        AnalyzeResult demo = check(2);
        // Panel id 4 gives the page a demo title in row 0 and an identity cell in row 5; the plain
        // check below leaves both empty.
        demo.panelID = QStringLiteral("4");
        demo.patientIdentity = QStringLiteral("110101199001011234");
        // Index 1 shows the second check of the list, the demo one.
        ResultOutputDialog view({check(1), demo}, 1, 1);
        const ReportTableWidget *t = view.table();
        QCOMPARE(cell(t, 0, 0), QStringLiteral("演示用检测结果"));
        QCOMPARE(cell(t, 1, 0), QStringLiteral("第一人民医院"));
        QCOMPARE(cell(t, 5, 8), "身份证号: " + demo.patientIdentity);
        // The lot line is the disc type followed by both stamps printed as 0.
        QCOMPARE(cell(t, 6, 0), "盘片批号: " + demo.discType + "-0-0");
        QCOMPARE(cell(t, 10, 2), QStringLiteral("ALT"));
        QCOMPARE(cell(t, 10, 8), QStringLiteral("20"));
        // Item rows begin at row 10 and alternate white and light cyan.
        QCOMPARE(t->item(10, 2)->background().color(), QColor(255, 255, 255));
        QCOMPARE(t->item(11, 2)->background().color(), QColor(237, 255, 255));
        // Row 7 is kept one pixel high.
        QCOMPARE(t->rowHeight(7), 1);
        // checkBox(11) exists and starts checked, and checkBox(12) exists too.
        QVERIFY(view.checkBox(11)->isChecked());
        QVERIFY(view.checkBox(12));
        // The last row holds the fixed closing text.
        QCOMPARE(cell(t, t->rowCount() - 1, 0), QStringLiteral("本次检验结果仅对该样本负责"));

        ResultOutputDialog plain({check(1)}, 0, 1);
        QCOMPARE(cell(plain.table(), 0, 0), QString());
        QCOMPARE(cell(plain.table(), 5, 8), QString());
    }

    void faultPageCells()
    {
        ViewEnv env;
        AnalyzeResult r = check(1);
        r.panelErrcode = 0x40 | 0x40000;
        ResultOutputDialog view({r}, 0, 2);
        const ReportTableWidget *t = view.table();
        // The fault code sits at row 0, column 12, and 0x40 | 0x40000 gives 0211, the same as
        // ReportTexts::faultCode.
        QCOMPARE(cell(t, 0, 12), QStringLiteral("故障码: 0211"));
        QCOMPARE(cell(t, 1, 0), "盘片批号: " + r.discType);
        // Items start at row 5 on a fault page, the first on light cyan.
        QCOMPARE(cell(t, 5, 2), QStringLiteral("ALT"));
        QCOMPARE(t->item(5, 2)->background().color(), QColor(237, 255, 255));
        QVERIFY(view.checkBox(4));
        // A fault page ends with the report time instead of the closing text.
        QCOMPARE(cell(t, t->rowCount() - 1, 0), QStringLiteral("报告时间：2026-12-12 09:30"));
    }

    void uploadSendsOnlyTheShownRecord()
    {
        ViewEnv env;
        QVector<AnalyzeResult> list {check(1, "D-1"), check(2, "D-2"), check(3, "D-3")};
        ResultOutputDialog view(list, 1, 1);
        QVector<AnalyzeResult> sent;
        // The opener replaces the upload window and records what it is handed.
        view.setUploadOpener([&](const QVector<AnalyzeResult> &r) { sent = r; });
        view.upload();
        // The dialog shows index 1, so only D-2 is sent, not the three listed checks.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().discType, QStringLiteral("D-2"));
    }

    void pictures_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("type");
        // Tags are indexed by language number, so entry 0 is never used.
        const char *tags[] = {"", "zh", "en", "ru", "it", "de", "pt", "es", "ko"};
        for (int language = 1; language <= 8; ++language) {
            QTest::addRow("%s result", tags[language]) << language << 1;
            QTest::addRow("%s fault", tags[language]) << language << 2;
        }
    }
    void pictures()
    {
        QFETCH(int, language);
        QFETCH(int, type);
        ViewEnv env;
        LanguageScope scope(language);
        AnalyzeResult r = check(12);
        // The fault page gets error code 0x20; the result page gets 3, which with grade 0x12 fills
        // the hint as in the header tests.
        r.panelErrcode = type == 2 ? 0x20 : 3;
        r.panelGrade = 0x12;
        ResultOutputDialog view({r}, 0, type);
        QImage picture;
        VK7_LOOK(&view,
                 QStringLiteral("reportview_%1")
                         .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')),
                 &picture);
        // The table's rows are drawn: dark text pixels inside its area.
        const QRect area = areaIn(view.table(), &view);
        // More than 500 pixels with value under 100 inside the table's area show that text rows
        // were drawn in every language and type.
        QVERIFY(countPixels(picture, area, [](const QColor &c) { return c.value() < 100; }) > 500);
    }

private:
    int m_language = 1;
};

VK7_TEST(tst_ReportView)
#include "tst_reportview.moc"
