/*
 * Builds and sends the thermal-printer line lists for result, QC and fault printouts from a
 * ResultPrintContext. Item rows are padded into fixed columns (value at 15, flag at 25, range at
 * 31, unit at 42), with extra room counted for wide symbols and Chinese names. For most languages
 * every line goes into one list, which is sent last line first. Russian, German, Portuguese,
 * Spanish and Korean keep separate header, item and footer lists, sent top down: header and footer
 * through code-page setup, items in the item font. Every printout ends with a 50-unit feed.
 */
#include "thermalprintout.h"

#include "data/analyzeresult.h"
#include "data/panelcatalog.h"
#include "device/printerctl.h"
#include "faulttexts.h"
#include "resultline.h"
#include "resultprintcontext.h"

#include <QCoreApplication>

namespace {

const QString kDemoHeading = QStringLiteral("      　        演示用检测结果");
const QChar kFeed = QLatin1Char('\n');

QString tr(const char *text)
{
    return QCoreApplication::translate("CheckResultDialog", text);
}

bool threeListLanguage(int language)
{
    return language == 3 || (language >= 5 && language <= 8);
}

// Title characters per line: 9 for Chinese, 30 for three-list languages, 20 otherwise.
int titleWidth(int language)
{
    if (language == 1)
        return 9;
    return threeListLanguage(language) ? 30 : 20;
}

QString rule(int language)
{
    return QString(threeListLanguage(language) ? 32 : 47, QLatin1Char('-'));
}

// A zero or negative count adds nothing, so an overlong cell pushes the following columns right
// instead of being cut.
void pad(QString &line, int blanks)
{
    if (blanks > 0)
        line += QString(blanks, QLatin1Char(' '));
}

// A line holding ≥ or ≤ is counted one column wider in the padding that follows.
bool hasBound(const QString &text)
{
    return text.contains(QStringLiteral("≥")) || text.contains(QStringLiteral("≤"));
}

bool isArrow(const QString &text)
{
    return text == QStringLiteral("↑") || text == QStringLiteral("↓");
}

// A long Chinese name printed over several lines: the pieces last first, so
// that the first piece, printed last, stands on the line with the columns.
QString reversedPieces(const QString &name, int size)
{
    QStringList pieces;
    for (int i = 0; i < name.size(); i += size)
        pieces.prepend(name.mid(i, size));
    return pieces.join(kFeed);
}

QString codeItemLine(const QString &name, const QString &value, const QString &flag,
                     const QString &range, const QString &unit)
{
    QString line = name;
    pad(line, 15 - line.size());
    line += value;
    pad(line, 25 - (line.size() + (hasBound(line) ? 1 : 0)));
    line += flag;
    pad(line, 31 - (line.size() + (isArrow(flag) ? 1 : 0) + (hasBound(line) ? 1 : 0)));
    line += range;
    const int wide
            = (line.contains(QStringLiteral("↑")) || line.contains(QStringLiteral("↓")) ? 1 : 0)
            + line.count(QStringLiteral("≥")) + line.count(QStringLiteral("≤"));
    pad(line, 42 - (line.size() + wide));
    return line + unit;
}

// A Chinese name as its cell: names longer than a piece print in pieces, last
// piece first as the printer feeds; *width is its width in half characters.
QString nameCell(const QString &name, int piece, int *width)
{
    if (name.size() <= piece) {
        *width = 2 * name.size();
        return name;
    }
    *width = 2 * piece;
    return reversedPieces(name, piece);
}

QString chineseItemLine(const QString &name, const QString &value, const QString &flag,
                        const QString &range, const QString &unit)
{
    int w;
    QString line = nameCell(name, 6, &w);
    // These two names hold Latin characters, so fixed widths of 10 and 11 replace the
    // two-per-character width.
    if (name == QStringLiteral("a-羟丁酸脱氢酶"))
        w = 10;
    else if (name == QStringLiteral("γ-谷氨酰基转移酶"))
        w = 11;
    pad(line, 15 - w);
    line += value;
    // n counts printed columns apart from line.size(), since Chinese characters take two and
    // pieces hold feeds. It starts at 15 because the name cell, at most 12 wide, is padded to 15.
    // Each qMax moves n up to the column reached when padding happened.
    int n = 15 + value.size() + (hasBound(line) ? 1 : 0);
    pad(line, 25 - n);
    n = qMax(n, 25);
    line += flag;
    n += flag.size() + (isArrow(flag) ? 1 : 0);
    pad(line, 31 - n);
    n = qMax(n, 31);
    line += range;
    pad(line, 42 - (n + range.size()));
    // Chinese-name rows end in a feed of their own; item-code rows do not.
    return line + unit + kFeed;
}

// A stored report's Chinese-name line: the item-code layout with the name
// counted two columns a character, whatever its length.
QString storedChineseItemLine(const QString &name, const QString &value, const QString &flag,
                              const QString &range, const QString &unit)
{
    // Its two Latin characters print narrow: one blank, six extra columns.
    const bool hbdh = name == QStringLiteral("a-羟丁酸脱氢酶");
    const int wideName = hbdh ? 6 : name.size();
    QString line = name;
    pad(line, hbdh ? 1 : 15 - 2 * wideName);
    line += value;
    // line.size() counts each Chinese character once, so wideName is added to make each column sum
    // count two. For example, "总蛋白" gets 9 blanks: 12 characters that print 15 wide. Names of 8 or
    // more characters get no blanks.
    pad(line, 25 - (line.size() + wideName + (hasBound(line) ? 1 : 0)));
    line += flag;
    pad(line, 31 - (line.size() + wideName + (isArrow(flag) ? 1 : 0) + (hasBound(line) ? 1 : 0)));
    line += range;
    const int wide
            = (line.contains(QStringLiteral("↑")) || line.contains(QStringLiteral("↓")) ? 1 : 0)
            + line.count(QStringLiteral("≥")) + line.count(QStringLiteral("≤"));
    pad(line, 42 - (line.size() + wideName + wide));
    return line + unit + kFeed;
}

// The curve stamp and the last calibration time, joined by a dash.
QString stampLine(const AnalyzeResult &r)
{
    return ResultLine::stampText(r.curveStamp) + QLatin1Char('-')
            + ResultLine::stampText(r.lastCalibrateTime);
}

// Every line gets a full reset and mode setup, and font 1 only when font is true.
void sendCodePageLine(PrinterCtl &printer, const QString &line, bool font)
{
    printer.Reset();
    printer.Setcanclemode();
    printer.Setcodepage();
    printer.Setprintmode(0);
    printer.Setdirection(0);
    if (font)
        printer.SetFont(1);
    // Through the language's own encoding: Korean lines keep their text.
    printer.PrintLine(line);
}

void sendItemLine(PrinterCtl &printer, const QString &line)
{
    printer.Reset();
    printer.SetArray(6);
    printer.SetFont(1);
    printer.Setdirection(0);
    printer.LPrint(line);
}

// Rounds up: a 25-character English title takes 2 lines of 20. These lines print in font 2.
int titleLineCount(const ResultPrintContext &ctx)
{
    const int w = ctx.chinese() ? 9 : 20;
    return (ctx.reportTitle.size() + w - 1) / w;
}

} // namespace

// Whole chunks of w come first. A remainder r is centred with (w - r) / 2 fills, ideographic
// spaces for Chinese. For example, a 12-character Chinese title gives 9 characters, then 3 fills
// and the last 3. An empty title gives no lines.
QStringList titleLines(const QString &title, int language)
{
    const int w = titleWidth(language);
    const QString prefix = language == 1 ? QStringLiteral("   ") : QStringLiteral("  ");
    QStringList out;
    const int whole = title.size() / w;
    for (int k = 0; k < whole; ++k)
        out << prefix + title.mid(k * w, w);
    const int r = title.size() % w;
    if (r != 0) {
        const QChar fill = language == 1 ? QChar(0x3000) : QLatin1Char(' ');
        out << prefix + QString((w - r) / 2, fill) + title.right(r);
    }
    return out;
}

// The lists are cleared first. Outside the three-list languages, itemList and footList refer to
// head, so all lines land there in order, with title lines first as printReport's font choice
// needs.
void appendPrintResult(const ResultPrintContext &ctx, QStringList &head, QStringList &items,
                       QStringList &foot)
{
    head.clear();
    items.clear();
    foot.clear();
    const bool three = ctx.threeLists();
    QStringList &itemList = three ? items : head;
    QStringList &footList = three ? foot : head;
    const ResultLine::Fields f(ctx.resultLine);

    head << titleLines(ctx.reportTitle, ctx.language);
    if (ctx.record.panelID.toInt() == PanelCatalog::kDemoKit)
        head << kDemoHeading;
    head << tr("      　        生化检验报告单");
    head << tr("姓名: %1").arg(f.at(0)) << tr("病历号: %1").arg(f.at(1));
    if (ctx.chinese() && !f.at(10).isEmpty())
        head << tr("身份证号: %1").arg(f.at(10));
    head << tr("性别: %1").arg(f.at(3)) << tr("年龄: %1").arg(f.at(2))
         << tr("科室: %1").arg(f.at(4)) << tr("病区: %1").arg(f.at(5))
         << tr("样本类型: %1").arg(f.at(6));
    head << tr("盘片批号: %1-").arg(f.at(9)) << stampLine(ctx.record);
    head << rule(ctx.language) << tr("检验项目       检验结果  提示  参考范围   单位") + kFeed;

    const bool names = ctx.chineseNamesPrinted();
    // Item fields run from field 11 up to, but not including, the last field. Each is
    // name#value#flag#range#unit, and missing parts come out empty through value(). A line with 12
    // fields or fewer prints no items.
    for (int i = 11; i < f.count() - 1; ++i) {
        const QStringList c = f.at(i).split(QLatin1Char('#'), Qt::KeepEmptyParts);
        if (names && ctx.storedReport)
            head << storedChineseItemLine(c.value(0), c.value(1), c.value(2), c.value(3),
                                          c.value(4));
        else if (names)
            head << chineseItemLine(c.value(0), c.value(1), c.value(2), c.value(3), c.value(4));
        else
            itemList << codeItemLine(c.value(0), c.value(1), c.value(2), c.value(3), c.value(4));
    }

    footList << rule(ctx.language) << f.at(8);
    if (ctx.mixok)
        footList << tr("样本异常,检测结果仅供参考,建议重新采样检测") << QStringLiteral(" ");
    if (ctx.repeat)
        footList << tr("请重复检测该样本一次");
    footList << tr("报告时间：%1").arg(f.at(7)) << tr("检验医师: ") << tr("审核医师: ")
             << tr("本次检验结果仅对该样本负责");
}

// Single-list lines are sent last index first. Indices below titleLineCount, the title lines at
// the top of head, use font 2.
void printReport(const ResultPrintContext &ctx, PrinterCtl &printer, const QStringList &head,
                 const QStringList &items, const QStringList &foot)
{
    if (!ctx.threeLists()) {
        const int titles = titleLineCount(ctx);
        for (int i = head.size() - 1; i >= 0; --i) {
            printer.Reset();
            printer.SetArray(6);
            printer.SetFont(i < titles ? 2 : 1);
            printer.LPrint(head.at(i));
        }
    } else {
        for (const QString &line : head)
            sendCodePageLine(printer, line, true);
        for (const QString &line : items)
            sendItemLine(printer, line);
        for (const QString &line : foot)
            sendCodePageLine(printer, line, false);
    }
    printer.PFeed(50);
}

// Code-name rows put the value at column 19 and the unit at column 39. Chinese-name rows cut names
// into pieces of 8 and pad the value by its own length to 20, not to a fixed column.
void appendPrintQC(const ResultPrintContext &ctx, QStringList &head, QStringList &items,
                   QStringList &foot)
{
    head.clear();
    items.clear();
    foot.clear();
    const bool three = ctx.threeLists();
    QStringList &itemList = three ? items : head;
    QStringList &footList = three ? foot : head;
    const QVector<QualityControlResult> &list = ctx.record.qualityControlDB;
    // Without entries there is no lot, stamp or time to read: those lines stay empty.
    const bool any = !list.isEmpty();
    const QualityControlResult first = any ? list.first() : QualityControlResult();

    head << QStringLiteral(" ");
    head << (any ? tr("盘片批号: %1-").arg(first.discType) : QString());
    head << (any ? ResultLine::stampText(first.curvestamp) + QLatin1Char('-')
                             + ResultLine::stampText(first.lastcalibratetime)
                 : QString());
    head << rule(ctx.language) << tr("检验项目           检验结果            单位") + kFeed;

    const bool names = ctx.chineseNamesPrinted();
    // The QC list fills the table when it is built; a context made without it still has names.
    QMap<QString, QString> chineseNames = ctx.chineseNames;
    if (names && chineseNames.isEmpty())
        AnalyzeResult::setchinesename(chineseNames);
    for (const QualityControlResult &e : list) {
        const QString v = AnalyzeResult::qcResultStr(e);
        if (!names) {
            QString line = e.name;
            pad(line, 19 - line.size());
            line += v;
            pad(line, 39 - line.size());
            itemList << line + e.unit;
            continue;
        }
        const QString name = chineseNames.value(e.name);
        int w;
        QString line = nameCell(name, 8, &w);
        if (name == QStringLiteral("a-羟丁酸脱氢酶"))
            w = 14;
        if (name == QStringLiteral("γ-谷氨酰基转移酶"))
            line += QString(4, QLatin1Char(' '));
        else
            pad(line, 19 - w);
        line += v;
        pad(line, 20 - v.size());
        head << line + e.unit + kFeed;
    }

    footList << rule(ctx.language);
    footList << (any ? tr("报告时间：%1")
                                 .arg(ResultLine::checkTimeText(first.analyzeDate,
                                                                first.analyzeTime, ctx.language))
                     : QString());
}

// QC printouts have no title lines, so every single-list line uses font 1.
void printQCResult(const ResultPrintContext &ctx, PrinterCtl &printer)
{
    QStringList head, items, foot;
    appendPrintQC(ctx, head, items, foot);
    if (!ctx.threeLists()) {
        for (int i = head.size() - 1; i >= 0; --i) {
            printer.Reset();
            printer.SetArray(6);
            printer.SetFont(1);
            printer.LPrint(head.at(i));
        }
    } else {
        for (const QString &line : head)
            sendCodePageLine(printer, line, false);
        for (const QString &line : items)
            sendItemLine(printer, line);
        for (const QString &line : foot)
            sendCodePageLine(printer, line, false);
    }
    printer.PFeed(50);
}

// The patient line is read with different indices by check kind: patient checks take lot 9, footer
// 8 and time 7; QC checks take lot 2, footer 1 and time 0. The fault text from Geterrcontent goes
// through AnalyzeResult::Change into the lines between the rules.
void appendPrintError(const ResultPrintContext &ctx, QStringList &lines)
{
    lines.clear();
    const ResultLine::Fields f(ctx.patientLine);
    const bool patient = ctx.analyzeType == 0;
    if (patient) {
        lines << titleLines(ctx.reportTitle, ctx.language);
        lines << tr("      　        生化检验报告单") << tr("姓名: %1").arg(f.at(0))
              << tr("病历号: %1").arg(f.at(1));
        if (ctx.chinese() && !f.at(10).isEmpty())
            lines << tr("身份证号: %1").arg(f.at(10));
        lines << tr("性别: %1").arg(f.at(3)) << tr("年龄: %1").arg(f.at(2))
              << tr("科室: %1").arg(f.at(4)) << tr("病区: %1").arg(f.at(5))
              << tr("样本类型: %1").arg(f.at(6));
    }
    lines << tr("盘片批号: %1-").arg(f.at(patient ? 9 : 2)) << stampLine(ctx.record);
    const QString blank = QStringLiteral("  ");
    lines << rule(ctx.language) << blank << blank;
    QStringList text;
    AnalyzeResult::Change(Geterrcontent(ctx), 0, text);
    lines << text;
    lines << blank << blank << rule(ctx.language);
    lines << f.at(patient ? 8 : 1);
    lines << tr("报告时间: %1").arg(f.at(patient ? 7 : 0));
    if (patient)
        lines << tr("检验医师: ") << tr("审核医师: ");
}

// Patient faults use array 6 and font 2 for their title lines. QC faults use array 0 and count no
// titles, and on the three-list path only patient lines get font 1.
void printError(const ResultPrintContext &ctx, PrinterCtl &printer, const QStringList &lines)
{
    const bool patient = ctx.analyzeType == 0;
    if (ctx.threeLists()) {
        for (const QString &line : lines)
            sendCodePageLine(printer, line, patient);
    } else {
        const int titles = patient ? titleLineCount(ctx) : 0;
        for (int i = lines.size() - 1; i >= 0; --i) {
            printer.Reset();
            printer.SetArray(patient ? 6 : 0);
            printer.SetFont(i < titles ? 2 : 1);
            printer.LPrint(lines.at(i));
        }
    }
    printer.PFeed(50);
}
