/*
 * Tests printing a stored check from the report view on the simulated thermal printer and on the
 * USB page printer. PrintRig sets up a temporary root, the language, the report title, the printer
 * model and a scripted foo2zjs result. It then stands in for the confirmation box and hands back
 * the receipt lines, the thermal tokens and the bytes that reached the page printer. Receipt tests
 * read lines from the thermal capture. Page tests read the PDF written as report.pdf and the bytes
 * sent to lp0.
 */
#include "languagescope.h"
#include "pdfreader.h"
#include "recordsfixture.h"
#include "screenshot.h"
#include "testmain.h"
#include "thermalcapture.h"

#include "data/globalvariable.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"
#include "simusbprinter.h"
#include "temproot.h"
#include "ui/records/resultoutputdialog.h"
#include "widgets/pleasewaitwidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>

using namespace RecordsFixture;

namespace {

// The scripted foo2zjs output. A page print succeeds when exactly these bytes reach lp0.
const QByteArray kPage = "ZJS-PAGE";

// A report view of one stored check printing on k7sim's thermal printer and
// USB page printer, with the settings given.
struct PrintRig
{
    // Members are built in declaration order, so the temporary root exists before the capture, the
    // USB printer and the language scope. The settings below are written after all of them exist.
    PrintRig(int language, int model, const QString &title, bool plugged = true)
        : usb(QJsonObject {{"family", plugged ? "zjs" : "none"}})
        , scope(language)
    {
        DeviceSettingIni *s = DeviceSettingIni::Instance();
        s->reloadIni();
        HosptialInfo info;
        info.reporttitle = title;
        s->setHosptialinfo(info);
        Print print;
        print.printmodel = model;
        s->setPrinttips(print, s->getPrinttips());
        // Print type 1 is the default for every rig. The column test sets 0 after construction.
        s->setPrinttype(1);
        CommandResult zjs;
        zjs.exitCode = 0;
        zjs.output = kPage;
        // Any run of foo2zjs returns exit code 0 and kPage, until a test scripts another result.
        CommandRunner::setScriptedResult("foo2zjs", zjs);
    }
    // Clears the scripted results so the next test starts without this rig's foo2zjs answer.
    ~PrintRig() { CommandRunner::clearScriptedResults(); }

    void print(ResultOutputDialog &view)
    {
        view.setPrinter(thermal.printer.get());
        // Every box is recorded and answered with 1, which the print tests treat as a yes.
        view.setMessageBox([this](const QString &text, int) {
            boxes << text;
            return 1;
        });
        view.resultPrint();
    }
    // The receipt's printed lines, in the order they reached the paper.
    QStringList printedLines()
    {
        QStringList out;
        // Only tokens starting with "> " are printed text; the rest are printer commands such as
        // SetFont.
        for (const QString &t : thermal.take(0)) {
            if (t.startsWith(QLatin1String("> ")))
                out << t.mid(2);
        }
        return out;
    }
    QByteArray lp0()
    {
        // Reads the printed bytes through onModel, so the read happens by way of the model
        // thread's own wrapper.
        return usb.onModel([this] { return usb.model->printed(); });
    }

    TempRoot root;
    ThermalCapture thermal;
    ModelThread<SimUsbPrinter> usb;
    LanguageScope scope;
    QStringList boxes;
};

} // namespace

class tst_ReportPrint : public QObject
{
    Q_OBJECT

private slots:
    // Chinese: a 10-character title in two lines, everything last line first.
    void chineseReceiptTitleAndOrder()
    {
        // The title is ten characters. The first nine fill one line and the last one goes to a
        // second line, padded with full-width spaces.
        PrintRig rig(1, 0, QStringLiteral("北京市第一人民医院检"));
        QVERIFY(rig.thermal.ok());
        ResultOutputDialog view({check(2)}, 0, 1);
        rig.print(view);
        QCOMPARE(rig.boxes, QStringList {QStringLiteral("是否打印结果报告？")});
        const QStringList lines = rig.printedLines();
        QVERIFY(lines.size() > 10);
        // The receipt goes out last line first, so the first title line reaches the paper last.
        QCOMPARE(lines.last(), QStringLiteral("   北京市第一人民医院"));
        QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("   　　　　检"));
        QCOMPARE(lines.first(), QStringLiteral("本次检验结果仅对该样本负责"));
        const QStringList tokens = rig.thermal.take(0);
        // Both title lines in the large font: the last two SetFont commands.
        QStringList fonts;
        for (const QString &t : tokens)
            if (t.startsWith(QLatin1String("SetFont")))
                fonts << t;
        // Only the last three SetFont commands are compared: 1, then 2 for each of the two title
        // lines.
        QCOMPARE(fonts.mid(fonts.size() - 3),
                 (QStringList {"SetFont 1", "SetFont 2", "SetFont 2"}));
    }

    // English goes out last line first; a cleared box leaves its item out.
    void englishReceiptTickedItemsOnly()
    {
        PrintRig rig(2, 0, QString());
        QVERIFY(rig.thermal.ok());
        ResultOutputDialog view({check(3)}, 0, 1);
        // Clearing box 12 is expected to leave out AST, while ALT and GGT stay on the receipt.
        view.checkBox(12)->setChecked(false);
        rig.print(view);
        const QStringList lines = rig.printedLines();
        QVERIFY(!lines.isEmpty());
        const auto tr = [](const char *text) {
            return QCoreApplication::translate("CheckResultDialog", text);
        };
        QCOMPARE(lines.first(), tr("本次检验结果仅对该样本负责"));
        QCOMPARE(lines.last(), tr("      　        生化检验报告单"));
        const QString all = lines.join('\n');
        QVERIFY(all.contains(QStringLiteral("ALT")));
        QVERIFY(!all.contains(QStringLiteral("AST")));
        QVERIFY(all.contains(QStringLiteral("GGT")));
    }

    // A record keeps the sample type in the language it was checked in; the
    // receipt names it in the language of the interface.
    void sampleTypeInTheInterfaceLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Stored text in either language is shown in the interface language. Text with no known
        // match is printed as stored.
        QTest::newRow("Chinese record, English receipt") << 2 << "全血"
                                                         << "Whole Blood";
        QTest::newRow("English record, Chinese receipt") << 1 << "Serum"
                                                         << "血清";
        QTest::newRow("unknown text kept") << 2 << "urine"
                                           << "urine";
    }
    void sampleTypeInTheInterfaceLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        PrintRig rig(language, 0, QString());
        QVERIFY(rig.thermal.ok());
        AnalyzeResult record = check(1);
        record.swatchType = stored;
        ResultOutputDialog view({record}, 0, 1);
        rig.print(view);
        // The receipt line is built from the same translated format, so the expected text follows
        // the interface language.
        const QString line = QCoreApplication::translate("CheckResultDialog", "样本类型: %1");
        const QStringList lines = rig.printedLines();
        QVERIFY2(lines.contains(line.arg(shown)), qPrintable(lines.join('\n')));
    }

    // Korean head and foot lines go out in the printer's own encoding with their text.
    void koreanLinesCarryText()
    {
        PrintRig rig(8, 0, QStringLiteral("Clinic"));
        QVERIFY(rig.thermal.ok());
        ResultOutputDialog view({check(1)}, 0, 1);
        rig.print(view);
        const QStringList tokens = rig.thermal.take(0);
        int empty = 0;
        int lines = 0;
        for (const QString &t : tokens) {
            if (!t.startsWith(QLatin1String("> ")))
                continue;
            ++lines;
            if (t.mid(2).trimmed().isEmpty())
                ++empty;
        }
        // More than 20 lines, of which exactly two are blank. Any other blank line would mean a
        // Korean line lost its text.
        QVERIFY(lines > 20);
        // Only the blank serum-index line and the feed after the column heads.
        QCOMPARE(empty, 2);
        QVERIFY(tokens.contains(QStringLiteral("> 0-0")));
        QVERIFY(tokens.join('\n').contains(QStringLiteral("ALT")));
    }

    // Chinese item names: the name counts two columns a character.
    void chineseNameColumns()
    {
        PrintRig rig(1, 0, QString());
        QVERIFY(rig.thermal.ok());
        // Print type 0 overrides the rig's 1. The check reads the view's headLines rather than the
        // paper.
        DeviceSettingIni::Instance()->setPrinttype(0);
        AnalyzeResult r = check(0);
        r.testDB << item("ALB", 40, 35, 55, "g/L") << item("a-HBDH", 150, 72, 182);
        ResultOutputDialog view({r}, 0, 1);
        rig.print(view);
        // 白蛋白 is three characters, six columns: value, flag, range and unit at
        // display columns 15, 25, 31 and 42.
        QCOMPARE(view.headLines.filter(QStringLiteral("白蛋白")).value(0),
                 QStringLiteral("白蛋白") + QString(9, ' ') + "40.0" + QString(6, ' ') + " "
                         + QString(5, ' ') + "35-55" + QString(6, ' ') + "g/L\n");
        QVERIFY(view.headLines.filter(QStringLiteral("a-羟丁酸脱氢酶"))
                        .value(0)
                        .startsWith(QStringLiteral("a-羟丁酸脱氢酶 150")));
    }

    // Only the Chinese and English interfaces print pages; Italian prints the receipt.
    void italianPrintsReceiptWhateverTheModel()
    {
        // Italian with model 1, a page model, still prints the receipt. Nothing reaches lp0 and no
        // PDF is written.
        PrintRig rig(4, 1, QString());
        QVERIFY(rig.thermal.ok());
        ResultOutputDialog view({check(1)}, 0, 1);
        rig.print(view);
        QVERIFY(rig.printedLines().join('\n').contains(QStringLiteral("ALT")));
        QVERIFY(rig.lp0().isEmpty());
        QVERIFY(!QFile::exists("report.pdf"));
    }

    void paperOutStops()
    {
        PrintRig rig(1, 0, QString());
        QVERIFY(rig.thermal.ok());
        // The printer reports paper out before the print, so the print stops with the paper box.
        rig.thermal.sim.event(QJsonObject {{"event", "paper-out"}});
        ResultOutputDialog view({check(1)}, 0, 1);
        rig.print(view);
        QCOMPARE(rig.boxes, QStringList {QStringLiteral("纸已用完，请更换打印纸")});
        // After the refused print, the only token captured is this direct feed.
        rig.thermal.printer->PFeed(50);
        QCOMPARE(rig.thermal.take(0), QStringList {"PFeed 50"});
    }

    void pages_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("pages");
        // Model 1 is A4 and model 2 is A5. A5 fits 14 entries on one page and needs two for 27; A4
        // fits 13 on one and needs two for 43.
        QTest::newRow("A4, 13") << 1 << 13 << 1;
        QTest::newRow("A5, 13") << 2 << 13 << 1;
        QTest::newRow("A5, 14") << 2 << 14 << 1;
        QTest::newRow("A5, 27") << 2 << 27 << 2;
        QTest::newRow("A4, 43") << 1 << 43 << 2;
    }
    // The page holds every item, ticked or not, and goes on over a second page.
    void pages()
    {
        QFETCH(int, model);
        QFETCH(int, entries);
        PrintRig rig(1, model, QStringLiteral("第一人民医院"));
        QVERIFY(rig.usb.started);
        AnalyzeResult r = check(0);
        for (int i = 0; i < entries; ++i)
            r.testDB << item(QStringLiteral("I%1").arg(i, 2, 10, QLatin1Char('0')), 10 + i);
        ResultOutputDialog view({r}, 0, 1);
        // This box is cleared, but the page still carries every item.
        view.checkBox(11)->setChecked(false);
        rig.print(view);
        QCOMPARE(rig.boxes, QStringList {QStringLiteral("是否打印结果报告？")});
        QCOMPARE(rig.lp0(), kPage);
        const PdfReader pdf("report.pdf");
        QTEST(pdf.pageCount, "pages");
        // The first added item is on the first page and the last one on the last page.
        QVERIFY(pdf.find("I00").page == 0);
        QCOMPARE(pdf.find(QStringLiteral("I%1").arg(entries - 1)).page, pdf.pageCount - 1);
        // Pages are saved as pictures only when VK7_SCREENSHOTS is set. For example, the A5 row
        // with 27 entries becomes records_page_A5_27.png.
        if (qEnvironmentVariableIsSet("VK7_SCREENSHOTS")) {
            const QImage page = pdf.render();
            page.save(QStringLiteral(VK7_BINARY_DIR "/screenshots/records_page_%1_%2.png")
                              .arg(model == 1 ? "A4" : "A5")
                              .arg(entries));
        }
    }

    // LDL-C after an out-of-range TG shows "---" on the page as on screen.
    void pageKeepsTheLdlRule()
    {
        PrintRig rig(2, 1, QStringLiteral("Clinic"));
        AnalyzeResult r = check(0);
        // The TG here is expected to be out of range, so the LDL-C after it must show "---" on its
        // own line of the page.
        r.testDB << item("TG", 11.3, 0, 1.7, "mmol/L", 0, 11.3)
                 << item("LDL-C", 2.5, 0, 3.4, "mmol/L", 0, 20);
        ResultOutputDialog view({r}, 0, 1);
        rig.print(view);
        const PdfReader pdf("report.pdf");
        const PdfReader::Word ldl = pdf.find("LDL-C");
        const PdfReader::Word dashes = pdf.find("---");
        QVERIFY(ldl.page == 0 && dashes.page == 0);
        // The two words are on the same line when their vertical positions differ by less than one
        // unit.
        QVERIFY(qAbs(ldl.y - dashes.y) < 1);
    }

    // A measured LDL-C (no TG before it) shows its value on the page.
    void pageShowsAMeasuredLdl()
    {
        PrintRig rig(2, 1, QStringLiteral("Clinic"));
        AnalyzeResult r = check(0);
        r.testDB << item("LDL-C", 3.1, 0, 3.4, "mmol/L", 0, 20);
        ResultOutputDialog view({r}, 0, 1);
        rig.print(view);
        const PdfReader pdf("report.pdf");
        const PdfReader::Word ldl = pdf.find("LDL-C");
        const PdfReader::Word value = pdf.find("3.10");
        QVERIFY(ldl.page == 0 && value.page == 0);
        QVERIFY(qAbs(ldl.y - value.y) < 1);
        // No "---" may appear anywhere on the page when LDL-C has a measured value.
        QVERIFY(pdf.find("---").text.isEmpty());
    }

    // A printer that does not take the page is told, and the overlay is gone.
    void pagePrinterFailure()
    {
        PrintRig rig(1, 1, QString());
        CommandResult broken;
        broken.exitCode = 1;
        // Replaces the rig's success with exit code 1, so the page is refused and the failure box
        // follows the confirmation.
        CommandRunner::setScriptedResult("foo2zjs", broken);
        ResultOutputDialog view({check(1)}, 0, 1);
        rig.print(view);
        QCOMPARE(rig.boxes,
                 (QStringList {QStringLiteral("是否打印结果报告？"),
                               QStringLiteral("打印失败，请检查打印机!")}));
        QVERIFY(rig.lp0().isEmpty());
        // The wait overlay goes away asynchronously, so the check retries until it is gone.
        QTRY_VERIFY(!view.findChild<PleaseWaitWidget *>());
    }

    void noPagePrinter()
    {
        PrintRig rig(1, 1, QString(), false);
        // The lp0 device file is removed under the temporary root as well. The print shows only
        // the no-printer box and writes no PDF.
        QFile::remove(rig.root.path("/dev/lp0"));
        ResultOutputDialog view({check(1)}, 0, 1);
        rig.print(view);
        QCOMPARE(rig.boxes, QStringList {QStringLiteral("没有连接打印机!")});
        QVERIFY(!QFile::exists("report.pdf"));
    }
};

VK7_TEST(tst_ReportPrint)
#include "tst_reportprint.moc"
