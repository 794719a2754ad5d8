/*
 * Runs the thermal-receipt builders for patient results, QC runs and faults against a simulated
 * printer, and compares the captured command list, line by line, with lists built by the local
 * helpers. Rows for languages 1 and 2 go through oneList, which sends every line as GB text in
 * reverse order. The other languages go through codePageLines for the header and footer, and
 * through itemLines for the result rows between them. Each print test sets
 * GlobalVariable::slanguage inside a TempRoot, fills a ResultPrintContext from PrintFixture,
 * splits it into head, items and foot, then prints and expects a closing PFeed 50. init and
 * cleanup put the language back after each row.
 */
#include "printfixture.h"
#include "testmain.h"
#include "thermalcapture.h"

#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "temproot.h"
#include "ui/result/faulttexts.h"
#include "ui/result/resultline.h"
#include "ui/result/thermalprintout.h"

using namespace PrintFixture;

namespace {

// Expected lines are built from text plus exact runs of spaces, so a column that shifts by one
// character fails the comparison.
QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The 47-dash rule appears in the oneList rows and the 32-dash rule in the code-page rows, so the
// rule width depends on which path a language takes.
const QString kRule47(47, QLatin1Char('-'));
const QString kRule32(32, QLatin1Char('-'));
const QString kResultHeading = QStringLiteral("检验项目       检验结果  提示  参考范围   单位\n");
const QString kQcHeading = QStringLiteral("检验项目           检验结果            单位\n");
// The gap before the heading holds one full-width space among the ASCII spaces, and the comparison
// needs it to stay as written.
const QString kHeading = QStringLiteral("      　        生化检验报告单");

// Chinese, English, Italian: entries sent last first; the first titleLines in font 2.
QStringList oneList(const QStringList &entries, int titleLines, int array = 6)
{
    QStringList out;
    // The loop walks backwards, so the last entry goes out first, but the font test uses the
    // original index. With titleLines 1 and entries {title, heading, ...}, every other line goes
    // out in font 1 and the title goes out last in font 2. Each line gets its own Reset and
    // SetArray; the array is 6 unless a row passes another value, such as 0 for the QC fault
    // printout.
    for (int i = entries.size() - 1; i >= 0; --i) {
        out << "Reset" << QStringLiteral("SetArray %1").arg(array)
            << QStringLiteral("SetFont %1").arg(i < titleLines ? 2 : 1) << shownGb(entries.at(i));
    }
    return out;
}

// Header and footer lines of the other languages: in the language's code page.
QStringList codePageLines(const QStringList &entries, int language, int table, bool font)
{
    QStringList out;
    // Unlike oneList, this keeps the given order.
    for (const QString &e : entries) {
        out << "Reset"
            << "Setcanclemode";
        // A table of 0, as in the Korean rows, leaves out the Setcodepage command entirely.
        if (table)
            out << QStringLiteral("Setcodepage %1").arg(table);
        out << "Setprintmode 0"
            << "Setdirection 0";
        // With font false there is no SetFont 1, which is what the result footers and the QC and
        // Korean fault rows expect.
        if (font)
            out << "SetFont 1";
        // shown() encodes the text for this language and table, not as GB.
        out << shown(e, language, table);
    }
    return out;
}

QStringList itemLines(const QStringList &entries)
{
    QStringList out;
    // Result rows go out as GB text in font 1 with array 6 whatever the language, which is why the
    // code-page rows splice these between their header and footer.
    for (const QString &e : entries)
        out << "Reset"
            << "SetArray 6"
            << "SetFont 1"
            << "Setdirection 0" << shownGb(e);
    return out;
}

// The seven patient lines every patient printout expects; only the age is a parameter.
QStringList patientBlock(const QString &age = QStringLiteral("2 岁"))
{
    return {"姓名: 张三", "病历号: P1", "性别: 男",      "年龄: " + age,
            "科室: 内科", "病区: 门诊", "样本类型: 血清"};
}

// Code-style ALT row: the name padded to 15 characters, the value padded to 10, the high arrow,
// then the range padded to 11, so the unit starts where kGgtCode's does.
const QString kAltCode = "ALT" + sp(12) + "60" + sp(8) + "↑" + sp(4) + "9-50" + sp(7) + "U/L";
// A blank flag is one space followed by five more, where ALT's arrow is followed by four. "10-60"
// takes six spaces of padding to reach the same 11 characters as "9-50" plus seven.
const QString kGgtCode = "GGT" + sp(12) + "30" + sp(8) + " " + sp(5) + "10-60" + sp(6) + "U/L";

} // namespace

class tst_ThermalPrintouts : public QObject
{
    Q_OBJECT

private slots:
    // Every print test writes GlobalVariable::slanguage, so init saves it before each row and
    // cleanup restores it after.
    void init() { m_language = GlobalVariable::slanguage; }
    void cleanup() { GlobalVariable::slanguage = m_language; }

    void resultPrintout_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("printType");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QStringList>("expected");

        // Chinese names: long names go over two lines, the columns stand by the first piece.
        const QString alt = "移酶\n丙氨酸氨基转" + sp(3) + "60" + sp(8) + "↑" + sp(4) + "9-50"
                + sp(7) + "U/L\n";
        // As in alt, the overflow of the long Chinese name comes before the newline. The first
        // piece, which carries the value, flag, range and unit columns, comes after it, and the
        // entry ends with its own newline.
        const QString ggt = "转移酶\nγ-谷氨酰基" + sp(4) + "30" + sp(8) + " " + sp(5) + "10-60"
                + sp(6) + "U/L\n";
        // Footer for the Chinese row, with the 47-dash rule and the report time in the Chinese
        // format; the English row writes its footer inline with its own time format.
        const QStringList footZh {kRule47,      " ",          "报告时间：2026-12-12 09:30",
                                  "检验医师: ", "审核医师: ", "本次检验结果仅对该样本负责"};
        // titleLines 1, so only the title goes out in font 2; the lot number is split over two
        // entries.
        QTest::newRow("Chinese names")
                << 1 << 0 << "第一人民医院" << false
                << oneList(QStringList {"   　第一人民医院", kHeading} + patientBlock()
                                   + QStringList {"盘片批号: CHEM-1-2-", "0-0", kRule47,
                                                  kResultHeading, alt, ggt}
                                   + footZh,
                           1);

        // A 25-character title: 20, then the rest centred; both in font 2.
        const QString ast = "AST" + sp(12) + "≥1000" + sp(4) + "↑" + sp(4) + "9-50" + sp(7) + "U/L";
        // The demo flag makes the test add an AST of 1000 under the demo kit, which prints as
        // ≥1000 with the high arrow and brings the extra demonstration heading. titleLines 2 puts
        // both pieces of the 25-character title in font 2.
        QTest::newRow("English codes, demonstration kit")
                << 2 << 0 << "ABCDEFGHIJKLMNOPQRSTUVWXY" << true
                << oneList(QStringList {"  ABCDEFGHIJKLMNOPQRST", "  " + sp(7) + "UVWXY",
                                        "      　        演示用检测结果", kHeading}
                                   + patientBlock()
                                   + QStringList {"盘片批号: CHEM-1-2-", "0-0", kRule47,
                                                  kResultHeading, kAltCode, kGgtCode, ast, kRule47,
                                                  " ", "报告时间：12/12/2026 09:30", "检验医师: ",
                                                  "审核医师: ", "本次检验结果仅对该样本负责"},
                           2);

        const QStringList foot {kRule32,      " ",          "报告时间：12/12/2026 09:30",
                                "检验医师: ", "审核医师: ", "本次检验结果仅对该样本负责"};
        // Each language number paired with the code page its lines expect; Korean's 0 means no
        // Setcodepage line.
        const struct
        {
            const char *name;
            int language;
            int table;
        } threeList[] = {{"Russian", 3, 6},
                         {"German", 5, 16},
                         {"Portuguese", 6, 32},
                         {"Spanish", 7, 16},
                         {"Korean", 8, 0}};
        for (const auto &l : threeList) {
            // "Clinic" is preceded by 14 spaces. The header lines carry SetFont 1, the item rows
            // come from itemLines, and the footer lines have no font command.
            const QStringList head = QStringList {"  " + sp(12) + "Clinic", kHeading}
                    + patientBlock()
                    + QStringList {"盘片批号: CHEM-1-2-", "0-0", kRule32, kResultHeading};
            QTest::newRow(l.name) << l.language << 0 << "Clinic" << false
                                  << codePageLines(head, l.language, l.table, true)
                            + itemLines({kAltCode, kGgtCode})
                            + codePageLines(foot, l.language, l.table, false);
        }
    }
    // Prints the way the screens do: getTestStr fills the result lines, with reminder as an
    // output, appendPrintResult splits them into head, items and foot, and printReport sends all
    // three to the captured printer.
    void resultPrintout()
    {
        QFETCH(int, language);
        QFETCH(int, printType);
        QFETCH(QString, title);
        QFETCH(bool, demo);
        QFETCH(QStringList, expected);
        TempRoot root;
        GlobalVariable::slanguage = language;
        ThermalCapture capture;
        // If the printer simulator failed to start, its error text is the failure message.
        QVERIFY2(capture.ok(), qPrintable(capture.sim.error));

        ResultPrintContext ctx = patientCheck(language, printType);
        ctx.reportTitle = title;
        // The demo row switches the panel to the demo kit and adds an AST whose value of 1000
        // gives the ≥1000 line.
        if (demo) {
            ctx.record.panelID = QString::number(PanelCatalog::kDemoKit);
            ctx.record.testDB << entry("AST", 1000, 9, 50, "U/L");
        }
        int reminder = 0;
        getTestStr(ctx, "150", reminder, 0);
        QStringList head, items, foot;
        appendPrintResult(ctx, head, items, foot);
        printReport(ctx, *capture.printer, head, items, foot);

        // take(0) returns the commands printer 0 received; every printout must end with a 50-dot
        // feed.
        QCOMPARE(capture.take(0), expected + QStringList {"PFeed 50"});
        // ESC J followed by 0x32, which is 50, is the raw byte form of that same final feed.
        QVERIFY(capture.bytes(0).endsWith("\x1b\x4a\x32"));
        if (language == GlobalVariable::Korean) // never blank: the text reaches the printer
            QVERIFY(capture.bytes(0).contains(PrinterCtl::encodeLine("姓名: 张三", 8) + '\n'));
    }

    // Footer notes: the mixing remark and the repeat request.
    void resultFooterNotes()
    {
        // Chinese, so every line lands in head, as checked at the end.
        ResultPrintContext ctx = patientCheck(1);
        ctx.mixok = true;
        // A TBIL of -5 is the entry after which getTestStr must have set ctx.repeat.
        ctx.record.testDB << entry("TBIL", -5, 0, 21, "umol/L");
        int reminder = 0;
        getTestStr(ctx, "150", reminder, 0);
        QVERIFY(ctx.repeat);
        QStringList head, items, foot;
        appendPrintResult(ctx, head, items, foot);
        // Searching from index 13 skips the rule above the column heading and lands on the rule
        // that closes the item rows; the notes and the footer follow it.
        QCOMPARE(head.mid(head.indexOf(kRule47, 13)),
                 QStringList({kRule47, " ", "样本异常,检测结果仅供参考,建议重新采样检测", " ",
                              "请重复检测该样本一次", "报告时间：2026-12-12 09:30",
                              "检验医师: ", "审核医师: ", "本次检验结果仅对该样本负责"}));
        QVERIFY(items.isEmpty() && foot.isEmpty());
    }

    void qcPrintout_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("printType");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QStringList>("expected");
        // The stamp line is whatever ResultLine::stampText makes of the curve stamp the test
        // writes, followed by "-0", so the expected lines do not fix its format.
        const QString stamp = ResultLine::stampText(1765500000) + "-0";
        // QC rows have no flag or range column, so the unit follows the value after 18 spaces.
        const QString ggtZh = "酶\nγ-谷氨酰基转移" + sp(4) + "41" + sp(18) + "U/L\n";
        const QString altZh = "丙氨酸氨基转移酶" + sp(3) + "40" + sp(18) + "U/L\n";
        // titleLines 0: QC printouts have no lines in font 2.
        QTest::newRow("Chinese names")
                << 1 << 0 << 2
                << oneList({" ", "盘片批号: QC-7-3-", stamp, kRule47, kQcHeading, altZh, ggtZh,
                            kRule47, "报告时间：2026-12-12 10:05"},
                           0);
        QTest::newRow("English codes")
                << 2 << 1 << 2
                << oneList({" ", "盘片批号: QC-7-3-", stamp, kRule47, kQcHeading,
                            "ALT" + sp(16) + "40" + sp(18) + "U/L",
                            "GGT" + sp(16) + "41" + sp(18) + "U/L", kRule47,
                            "报告时间：12/12/2026 10:05"},
                           0);
        // Russian with a single entry; neither header nor footer lines carry a font command.
        QTest::newRow("Russian") << 3 << 1 << 1
                                 << codePageLines(
                                            {" ", "盘片批号: QC-7-3-", stamp, kRule32, kQcHeading},
                                            3, 6, false)
                        + itemLines({"ALT" + sp(16) + "40" + sp(18) + "U/L"})
                        + codePageLines({kRule32, "报告时间：12/12/2026 10:05"}, 3, 6, false);
        // Nothing to read the lot, stamp and time from: those lines stay empty.
        QTest::newRow("no entries")
                << 1 << 1 << 0 << oneList({" ", "", "", kRule47, kQcHeading, kRule47, ""}, 0);
    }
    void qcPrintout()
    {
        QFETCH(int, language);
        QFETCH(int, printType);
        QFETCH(int, entries);
        QFETCH(QStringList, expected);
        TempRoot root;
        GlobalVariable::slanguage = language;
        ThermalCapture capture;
        QVERIFY(capture.ok());
        ResultPrintContext ctx = qcCheck(language, entries, printType);
        // qualityControlDB has an element 0 only when qcCheck created at least one entry.
        if (entries > 0)
            ctx.record.qualityControlDB[0].curvestamp = 1765500000;
        // Passes the context's name choice to AnalyzeResult before printing; the Chinese row
        // expects full names and the English row expects codes.
        AnalyzeResult::setchinesename(ctx.chineseNames);
        printQCResult(ctx, *capture.printer);
        QCOMPARE(capture.take(0), expected + QStringList {"PFeed 50"});
    }

    void faultText_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<int>("counter0214");
        QTest::addColumn<QString>("text");
        // b is an unsigned 32-bit one, so b << 31 sets the top bit without shifting into the sign
        // of an int.
        const quint32 b = 1;
        // Bits 17 and 24 are both set, yet only the 0236 text comes out: one text per call, picked
        // by priority.
        QTest::newRow("0236 before 0231") << 1 << (b << 17 | b << 24) << 0
                                          << "0236  光源故障，如重复报错，请中断检测并联系官微"
                                             "《拓维泽客户服务中心》。";
        QTest::newRow("diluent excess has no code")
                << 1 << (b << 16) << 0
                << "稀释液加量过多，请注意稀释液加样量并重新检测，若重复出现，请中断检测并联系官微"
                   "《拓维泽客户服务中心》。";
        // count0214 chooses the 0214 text: 1 gives the restart advice, 2 gives the
        // remote-diagnosis text.
        QTest::newRow("0214 once: restart")
                << 1 << (b << 10) << 1
                << "0214  光学窗口脏污，设备进舱后将重启，请更换试剂盘重新检测。";
        QTest::newRow("0214 twice: remote diagnosis")
                << 1 << (b << 10) << 2
                << "0214  "
                   "光学窗口脏污，请联系官微《拓维泽客户服务中心》进行远程诊断并获取动态密码。";
        // With bits 20 and 3 both set, the motor text of 0206 wins.
        QTest::newRow("motor first") << 1 << (b << 20 | b << 3) << 0
                                     << "0206  电机转速异常，请联系官微《拓维泽客户服务中心》"
                                        "进行远程诊断并获取动态密码。";
        // Language 2 takes the variant that names an address instead of the service centre.
        QTest::newRow("other languages name the service address")
                << 2 << (b << 5) << 0
                << "0210 试剂盘异常，请更换试剂盘检测。如重复报错，请中断检测并联系当地经销商或"
                   "help@example.org。";
        QTest::newRow("sign bit") << 2 << (b << 31) << 0
                                  << "0207 软件运行异常，设备进舱后会自动重启，请重启后再试。";
        // Bits 0 and 1 map to no text, so the result is an empty string.
        QTest::newRow("no listed bit") << 1 << (b << 0 | b << 1) << 0 << "";
    }
    void faultText()
    {
        QFETCH(int, language);
        QFETCH(quint32, bits);
        QFETCH(int, counter0214);
        ResultPrintContext ctx = patientCheck(language);
        ctx.iqcBits = bits;
        ctx.count0214 = counter0214;
        // QTEST fetches the "text" column itself and compares it with Geterrcontent's result.
        QTEST(Geterrcontent(ctx), "text");
    }

    void faultPrintout_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("analyzeType");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("expected");
        // 0231 in pieces of 23 (Chinese) or 30 characters.
        const QString text = QStringLiteral("0231  样本严重溶血，请重新采血后检测。");
        // Twenty characters, printed as two lines of nine plus the last two indented with
        // full-width spaces, all three in font 2 because titleLines is 3.
        const QString title = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");
        QTest::newRow("Chinese patient, 20-character title")
                << 1 << 0 << title
                << oneList(QStringList {"   一二三四五六七八九", "   十一二三四五六七八",
                                        "   　　　九十", kHeading}
                                   + patientBlock()
                                   + QStringList {"盘片批号: CHEM-1-2-", "0-0", kRule47, "  ", "  ",
                                                  text, "  ", "  ", kRule47, "",
                                                  "报告时间: 2026-12-12 09:30",
                                                  "检验医师: ", "审核医师: "},
                           3);
        // For a QC fault no title line is printed even though a title is set, and each line uses
        // SetArray 0.
        QTest::newRow("Chinese QC: no title, array 0")
                << 1 << 1 << title
                << oneList({"盘片批号: QC-7-3-", "0-0", kRule47, "  ", "  ", text, "  ", "  ",
                            kRule47, "", "报告时间: 2026-12-12 09:30"},
                           0, 0);
        // Russian patient: code page 6 and SetFont 1 on every line, the fault text included.
        QTest::newRow("Russian patient")
                << 3 << 0 << QStringLiteral("Clinic")
                << codePageLines(QStringList {"  " + sp(12) + "Clinic", kHeading} + patientBlock()
                                         + QStringList {"盘片批号: CHEM-1-2-", "0-0", kRule32, "  ",
                                                        "  ", text, "  ", "  ", kRule32, "",
                                                        "报告时间: 12/12/2026 09:30",
                                                        "检验医师: ", "审核医师: "},
                                 3, 6, true);
        // Korean QC: table 0, no font command and an empty title.
        QTest::newRow("Korean QC")
                << 8 << 1 << QString()
                << codePageLines({"盘片批号: QC-7-3-", "0-0", kRule32, "  ", "  ", text, "  ", "  ",
                                  kRule32, "", "报告时间: 12/12/2026 09:30"},
                                 8, 0, false);
    }
    void faultPrintout()
    {
        QFETCH(int, language);
        QFETCH(int, analyzeType);
        QFETCH(QString, title);
        QFETCH(QStringList, expected);
        TempRoot root;
        GlobalVariable::slanguage = language;
        ThermalCapture capture;
        QVERIFY(capture.ok());
        ResultPrintContext ctx = patientCheck(language);
        ctx.analyzeType = analyzeType;
        ctx.reportTitle = title;
        // Only bit 17 is set; the expected lines render it as the 0231 text.
        ctx.iqcBits = 1u << 17;
        // A QC run reads its lot from discType, giving the "QC-7-3-" line.
        if (analyzeType == 1)
            ctx.record.discType = QStringLiteral("QC-7-3");
        // getPatientStr fills the patient lines first, appendPrintError then builds the fault
        // lines, and printError sends them.
        getPatientStr(ctx);
        QStringList lines;
        appendPrintError(ctx, lines);
        printError(ctx, *capture.printer, lines);
        QCOMPARE(capture.take(0), expected + QStringList {"PFeed 50"});
    }

private:
    int m_language = 1;
};

// Registers quint32 as a metatype so it can serve as the type of the bits data column.
Q_DECLARE_METATYPE(quint32)

VK7_TEST(tst_ThermalPrintouts)
#include "tst_thermalprintouts.moc"
