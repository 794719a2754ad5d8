/*
 * Renders patient, QC and fault reports to report.pdf inside a temporary root, then reads the file
 * back with PdfReader. The checks cover page count and size, text that repeats on every page, and
 * where each entry lands. Each test fills a context from patientCheck or qcCheck with entries and
 * sets a print model: the size checks show 1 is A4 portrait and 2 is A5 landscape. The context
 * then goes to SaveReport, SaveQC or SaveErr. Tests that change GlobalVariable::slanguage rely on
 * init and cleanup to restore it, and the last test renders the page to an image to find the block
 * divider and the dashed line.
 */
#include "pdfreader.h"
#include "printfixture.h"
#include "testmain.h"

#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "temproot.h"
#include "ui/result/resultline.h"
#include "ui/result/resultpages.h"

using namespace PrintFixture;

namespace {

// n more entries named T01, T02, ... after the fixture's two.
ResultPrintContext withEntries(int language, int printModel, int total)
{
    ResultPrintContext ctx = patientCheck(language);
    ctx.printModel = printModel;
    ctx.reportTitle = QStringLiteral("Clinic");
    // The loop starts at the current list size, so total counts the fixture's entries too: with
    // total 5, i runs from 2 to 4 and appends T03, T04 and T05, each name being i + 1 padded to
    // two digits with a zero.
    for (int i = ctx.record.testDB.size(); i < total; ++i)
        ctx.record.testDB << entry(QStringLiteral("T%1").arg(i + 1, 2, 10, QLatin1Char('0')), 5, 1,
                                   9, "U/L");
    // getTestStr is called only after the list is complete, the same order patientPageTexts uses
    // before SaveReport.
    int reminder = 0;
    getTestStr(ctx, "150", reminder, 0);
    return ctx;
}

// Returns the name the tests look for at position i: ALT and GGT for the first two, then the same
// zero-padded T-names withEntries appends, so entryName(13) is T14 and entryName(42) is T43.
QString entryName(int i) // 0-based
{
    return i == 0    ? QStringLiteral("ALT")
            : i == 1 ? QStringLiteral("GGT")
                     : QStringLiteral("T%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

} // namespace

// Each slot creates its own TempRoot, so report.pdf is written and read in a fresh directory; each
// row of a _data table runs the matching slot once.
class tst_ResultPages : public QObject
{
    Q_OBJECT

private slots:
    // init saves and cleanup restores the global language, because several slots set
    // GlobalVariable::slanguage and later slots must not inherit it.
    void init() { m_language = GlobalVariable::slanguage; }
    void cleanup() { GlobalVariable::slanguage = m_language; }

    void patientPage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("printModel");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("twoBlocks");
        QTest::newRow("A4") << 1 << 1 << 2 << 1 << false;
        // An A4 page holds 42 entries, so the 43rd, entryName(42), starts page 2.
        QTest::newRow("A4, 42 entries fill the page") << 1 << 1 << 42 << 1 << false;
        QTest::newRow("A4, 43 entries go on to page 2") << 1 << 1 << 43 << 2 << false;
        // On A5 a block holds 13 entries, and the 14th opens a right block on the same page; the
        // 27th, entryName(26), starts page 2, so an A5 page holds 26.
        QTest::newRow("A5, 13 entries: one block") << 1 << 2 << 13 << 1 << false;
        // This row uses language 2, so the Chinese-name header count expects 0 even with two
        // blocks.
        QTest::newRow("A5, 14 entries: two blocks") << 2 << 2 << 14 << 1 << true;
        QTest::newRow("A5, 27 entries go on to page 2") << 1 << 2 << 27 << 2 << true;
    }
    void patientPage()
    {
        QFETCH(int, language);
        QFETCH(int, printModel);
        QFETCH(int, entries);
        QFETCH(int, pages);
        QFETCH(bool, twoBlocks);
        TempRoot root;
        GlobalVariable::slanguage = language;
        SaveReport(withEntries(language, printModel, entries));

        const PdfReader pdf("report.pdf");
        // Sizes are PDF points: 595 by 842 is A4 upright, and 595 by 420 is A5 on its side.
        QCOMPARE(pdf.pageCount, pages);
        if (printModel == 1) { // A4 portrait
            QCOMPARE(qRound(pdf.width), 595);
            QCOMPARE(qRound(pdf.height), 842);
        } else { // A5 landscape
            QCOMPARE(qRound(pdf.width), 595);
            QCOMPARE(qRound(pdf.height), 420);
        }
        // Every page has the header, the patient and the footer.
        QCOMPARE(pdf.countOf("生化检验报告单"), pages);
        QCOMPARE(pdf.countOf("Clinic"), pages);
        QCOMPARE(pdf.countOf("送检时间："), pages);
        QCOMPARE(pdf.countOf("盘片批号：CHEM-1-2-0-0"), pages);
        // The Chinese-name header is printed once per block on each page, and only in language 1:
        // two A5 blocks on two pages give 4.
        QCOMPARE(pdf.countOf("中文名称"), language == 1 ? (twoBlocks ? 2 : 1) * pages : 0);

        const PdfReader::Word first = pdf.find(entryName(0));
        const PdfReader::Word last = pdf.find(entryName(entries - 1));
        QVERIFY(first.page == 0 && last.page == pages - 1);
        // Entries stay above the foot rule.
        const double foot = pagePoints(printModel == 1 ? 3020 : 1300);
        for (int i = 0; i < entries; ++i)
            QVERIFY2(pdf.find(entryName(i)).y < foot, qPrintable(entryName(i)));
        if (twoBlocks) {
            // The 14th entry heads the right block, level with the first.
            const PdfReader::Word right = pdf.find(entryName(13));
            QCOMPARE(right.page, 0);
            QVERIFY(qAbs(right.y - first.y) < 1);
            // The right block starts 1180 units to the right, which at 0.24 points per unit is
            // qRound(283.2) = 283 points.
            QCOMPARE(qRound(right.x - first.x), qRound(1180 * 0.24));
        }
        if (pages == 2) {
            // The first entry on page 2 must sit at the same height as the first entry on page 1,
            // so the repeated header takes the same room on each page.
            const PdfReader::Word top = pdf.find(entryName(printModel == 1 ? 42 : 26));
            QCOMPARE(top.page, 1);
            QVERIFY(qAbs(top.y - first.y) < 1);
        }
    }

    // Checks the text forms: a value at or above 1000, an A/G ratio and its range written with /1,
    // a zero A/G entry shown as ≤0, and the lot line carrying the curve stamp.
    void patientPageTexts()
    {
        TempRoot root;
        ResultPrintContext ctx = patientCheck(1);
        ctx.printModel = 1;
        ctx.record.testDB << entry("AST", 1000, 9, 50, "U/L") << entry("A/G", 1.5, 1.2, 2.4, "")
                          << entry("A/G", 0, 1.2, 2.4, "", 0);
        ctx.record.curveStamp = 1765500000;
        int reminder = 0;
        getTestStr(ctx, "150", reminder, 0);
        SaveReport(ctx);
        PdfReader pdf("report.pdf");
        QVERIFY(pdf.find("≥1000").page == 0);
        QCOMPARE(pdf.countOf("1.5/1"), 1);
        // Both A/G entries share the range 1.2 to 2.4, so its text appears twice.
        QCOMPARE(pdf.countOf("1.2-2.4/1"), 2);
        QCOMPARE(pdf.countOf("≤0"), 1);
        QCOMPARE(pdf.countOf("↑"), 2);
        QVERIFY(pdf.find("丙氨酸氨基转移酶").page == 0);
        // With a curve stamp, the fourth lot field is stampText of that stamp; without one it
        // reads 0, as the CHEM-1-2-0-0 checks in patientPage expect.
        QCOMPARE(pdf.find("盘片批号：", true).text,
                 "盘片批号：CHEM-1-2-" + ResultLine::stampText(1765500000) + "-0");

        // Second pass: the demo kit panel in language 2 replaces the report title with the demo
        // title and leaves out the Chinese-name column.
        ctx = patientCheck(2);
        ctx.printModel = 2;
        ctx.record.panelID = QString::number(PanelCatalog::kDemoKit);
        getTestStr(ctx, "150", reminder, 0);
        GlobalVariable::slanguage = 2;
        SaveReport(ctx);
        // pdf is reassigned, so the second report is read afresh rather than from the first file's
        // contents.
        pdf = PdfReader("report.pdf");
        QCOMPARE(pdf.countOf("演示用检测结果"), 1);
        QCOMPARE(pdf.countOf("生化检验报告单"), 0);
        QCOMPARE(pdf.countOf("中文名称"), 0);
        QVERIFY(pdf.text().contains("检验时间：12/12/2026 09:30"));
    }

    void qcPage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("printModel");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("twoBlocks");
        // An A5 QC block holds 15 entries, so entryName(15), the 16th, heads the right block; 31
        // entries spill onto page 2.
        QTest::newRow("A5, 15 entries: one block") << 1 << 2 << 15 << 1 << false;
        QTest::newRow("A5, 16 entries: two blocks") << 1 << 2 << 16 << 1 << true;
        QTest::newRow("A5, 31 entries go on") << 1 << 2 << 31 << 2 << true;
        QTest::newRow("A4 English") << 2 << 1 << 3 << 1 << false;
        // On A4, 46 QC entries spill onto page 2.
        QTest::newRow("A4, 46 entries go on") << 1 << 1 << 46 << 2 << false;
    }
    void qcPage()
    {
        QFETCH(int, language);
        QFETCH(int, printModel);
        QFETCH(int, entries);
        QFETCH(int, pages);
        QFETCH(bool, twoBlocks);
        TempRoot root;
        GlobalVariable::slanguage = language;
        ResultPrintContext ctx = qcCheck(language, 0);
        ctx.printModel = printModel;
        for (int i = 0; i < entries; ++i)
            ctx.record.qualityControlDB << qcEntry(entryName(i), 40, "U/L");
        // Only the first QC entry carries a curve stamp, yet the lot line with that stamp is
        // expected on every page, so the page takes its lot from the first entry.
        ctx.record.qualityControlDB[0].curvestamp = 1765500000;
        SaveQC(ctx);

        const PdfReader pdf("report.pdf");
        QCOMPARE(pdf.pageCount, pages);
        QCOMPARE(pdf.countOf("质控检验报告单"), pages);
        QCOMPARE(pdf.countOf("L2026"), pages);
        QCOMPARE(pdf.countOf("盘片批号：QC-7-3-" + ResultLine::stampText(1765500000) + "-0"),
                 pages);
        QCOMPARE(pdf.countOf("备"), pages);
        const PdfReader::Word first = pdf.find(entryName(0));
        // Language 2 has no Chinese-name column, so item names start at x 500 in page units.
        if (language == 2) // item names at x 500, no Chinese-name column
            QCOMPARE(qRound(first.x), qRound(pagePoints(500)));
        QCOMPARE(pdf.countOf("中文名称"), language == 1 ? (twoBlocks ? 2 : 1) * pages : 0);
        if (twoBlocks) {
            const PdfReader::Word right = pdf.find(entryName(15));
            QCOMPARE(right.page, 0);
            QVERIFY(qAbs(right.y - first.y) < 1);
        } else if (entries > 1) {
            // With one block, the second entry lies below the first rather than beside it.
            QVERIFY(pdf.find(entryName(1)).y > first.y);
        }
        const double foot = pagePoints(printModel == 1 ? 3020 : 1300);
        for (int i = 0; i < entries; ++i)
            QVERIFY(pdf.find(entryName(i)).y < foot);
        // The last entry must land on the second page, index 1.
        if (pages == 2)
            QCOMPARE(pdf.find(entryName(entries - 1)).page, 1);
    }

    // A QC list without entries is never read: the page keeps its frame, without lot or time.
    void qcPageWithoutEntries()
    {
        TempRoot root;
        ResultPrintContext ctx = qcCheck(1, 0);
        ctx.printModel = 1;
        SaveQC(ctx);
        const PdfReader pdf("report.pdf");
        QCOMPARE(pdf.pageCount, 1);
        // The lot and check-time labels are still printed once each, with their values left empty.
        QCOMPARE(pdf.countOf("盘片批号："), 1);
        QCOMPARE(pdf.countOf("检验时间："), 1);
    }

    // Fault text wraps at 71 characters per line and spills onto a second page when it is too
    // long; a QC check's fault page uses the QC title and places its fields differently.
    void faultPage()
    {
        TempRoot root;
        GlobalVariable::slanguage = 1;
        ResultPrintContext ctx = patientCheck(1);
        ctx.printModel = 1;
        getPatientStr(ctx);
        QString text;
        // 150 distinct CJK characters starting at U+4E00, so each slice of the text can be found
        // in only one place.
        for (int i = 0; i < 150; ++i)
            text += QChar(0x4E00 + i);
        SaveErr(ctx, text);
        PdfReader pdf("report.pdf");
        QCOMPARE(pdf.pageCount, 1);
        // Lines of 71, 71 and 8 characters at y 450, 510 and 570.
        const PdfReader::Word l1 = pdf.find(text.left(20), true);
        const PdfReader::Word l2 = pdf.find(text.mid(71, 20), true);
        // The third line starts at character 142 (71 + 71) and holds the last 8.
        const PdfReader::Word l3 = pdf.find(text.mid(142), false);
        QVERIFY(l1.page == 0 && l2.page == 0 && l3.page == 0);
        // A full line stays on the paper: its last character is printed too.
        QCOMPARE(l1.text, text.left(71));
        QCOMPARE(l2.text, text.mid(71, 71));
        // Lines are 60 units apart, which is 14.4 points at 0.24 points per unit; scaling by 100
        // before rounding compares to a hundredth of a point, 1440 on both sides.
        QCOMPARE(qRound((l2.y - l1.y) * 100), qRound(60 * 0.24 * 100));
        QCOMPARE(qRound((l3.y - l2.y) * 100), qRound(60 * 0.24 * 100));
        QCOMPARE(pdf.countOf("生化检验报告单"), 1);

        // Fault lines beyond a page go on to the next, under the same header.
        QString many;
        // 44 one-line faults, L0 to L43, are more than one page takes, so L43 must be on page 2
        // and the lot header appears on both pages.
        for (int i = 0; i < 44; ++i)
            many += QStringLiteral("L%1\n").arg(i);
        SaveErr(ctx, many);
        pdf = PdfReader("report.pdf");
        QCOMPARE(pdf.pageCount, 2);
        QCOMPARE(pdf.find("L43").page, 1);
        QCOMPARE(pdf.countOf("盘片批号：CHEM-1-2-0-0"), 2);

        // A QC check's fault page: QC lot, panel text, check time at the left.
        ctx = qcCheck(1, 1);
        ctx.printModel = 2;
        ctx.iqcBits = 1u << 17;
        getPatientStr(ctx);
        SaveErr(ctx);
        pdf = PdfReader("report.pdf");
        QCOMPARE(pdf.countOf("质控检验报告单"), 1);
        QVERIFY(pdf.find("0231").page == 0);
        // The check time sits at x 20 and the print time at x 800 in page units, each within 1.5
        // points.
        QVERIFY(qAbs(pdf.find("检验时间：2026-12-12").x - pagePoints(20)) < 1.5);
        QVERIFY(qAbs(pdf.find("打印时间：", true).x - pagePoints(800)) < 1.5);
    }

    // The page as printed: the block divider of two-column mode and the dashed closing line.
    void pixels()
    {
        TempRoot root;
        // Fourteen A5 entries give two blocks; render turns the page into an image that is probed
        // in pixels.
        SaveReport(withEntries(1, 2, 14));
        const QImage two = PdfReader("report.pdf").render();
        QVERIFY(!two.isNull());
        const int margin = 94; // 8 mm at 300 dpi
        // Ink anywhere within two pixels of (x, y).
        auto ink = [](const QImage &img, int x, int y) {
            for (int dx = -2; dx <= 2; ++dx)
                for (int dy = -2; dy <= 2; ++dy)
                    if (qGray(img.pixel(x + dx, y + dy)) < 200)
                        return true;
            return false;
        };
        // The points at x margin+1150 and heights 400 and 1000 lie on the divider between the two
        // blocks.
        QVERIFY(ink(two, margin + 1150, margin + 1000));
        QVERIFY(ink(two, margin + 1150, margin + 400));
        int dashes = 0;
        for (int x = margin + 100; x < margin + 400; x += 1)
            dashes += ink(two, x, margin + 1500) && !ink(two, x + 1, margin + 1500);
        QVERIFY2(dashes >= 10, qPrintable(QString::number(dashes))); // 15 on, 9 off
        QVERIFY(ink(two, margin + 200, margin + 1300)); // the solid foot rule

        SaveReport(withEntries(1, 2, 13));
        const QImage one = PdfReader("report.pdf").render();
        // With 13 entries there is a single block, so the divider point stays blank.
        QVERIFY(!ink(one, margin + 1150, margin + 1000));
    }

private:
    // Language saved by init and restored by cleanup.
    int m_language = 1;
};

VK7_TEST(tst_ResultPages)
#include "tst_resultpages.moc"
