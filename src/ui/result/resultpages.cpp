/*
 * Draws the printed pages of a check on a ReportPage. There are three kinds: the patient report
 * from ctx.resultLine and the record's entries, the QC report from the record's QC list, and the
 * fault report from ctx.patientLine and a fault text. Each kind splits its rows into pages of a
 * fixed count that depends on paper size and print model, redraws header, title, upper block and
 * footer on every page, and calls finish once at the end. The field positions it reads are those
 * that getTestStr and getPatientStr write.
 */
#include "resultpages.h"

#include "data/panelcatalog.h"
#include "faulttexts.h"
#include "resultline.h"
#include "resultprintcontext.h"
#include "ui/records/reportpage.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CheckResultDialog", text);
}

// A stored stamp on the page: "-" and its date, "-0" when not set.
QString stampText(const QString &panel, quint32 curve, quint32 last)
{
    // For example, panel "A1" with both stamps 0 gives "A1-0-0".
    return panel + QLatin1Char('-') + ResultLine::stampText(curve) + QLatin1Char('-')
            + ResultLine::stampText(last);
}

struct Footer
{
    // The y of the solid rule, of the three footer text rows, and of the closing dashed rule.
    int solid, first, second, third, dashed;
};

Footer footer(const ReportPage &page)
{
    // A4 pages place the footer much lower than the smaller page size.
    return page.isA4() ? Footer {3020, 3080, 3140, 3200, 3220}
                       : Footer {1300, 1360, 1420, 1480, 1500};
}

// The upper block of the patient page and of a patient's fault page.
void patientBlock(ReportPage &page, const ResultLine::Fields &f, bool chinese)
{
    page.setFont(9);
    page.text(20, 200, tr("姓       名：%1").arg(f.at(0)));
    page.text(800, 200, tr("病  历  号：%1").arg(f.at(1)));
    page.text(1650, 200, tr("性       别：%1").arg(f.at(3)));
    page.text(20, 260, tr("年       龄：%1").arg(f.at(2)));
    page.text(800, 260, tr("科       室：%1").arg(f.at(4)));
    page.text(1650, 260, tr("病       区：%1").arg(f.at(5)));
    page.text(20, 320, tr("样本类型：%1").arg(f.at(6)));
    // The identity row is printed only in the Chinese interface, from field 10.
    if (chinese)
        page.text(800, 320, QStringLiteral("身份证号：%1").arg(f.at(10)));
}

int pagesFor(int count, int perPage)
{
    // Rounds up and never goes below one page, so an empty list still prints its frame. For
    // example, 0 entries give 1 page and 14 entries at 13 per page give 2.
    return qMax(1, (count + perPage - 1) / perPage);
}

} // namespace

void SaveReport(const ResultPrintContext &ctx)
{
    ReportPage page(ctx.printModel, ctx.chinese());
    const ResultLine::Fields f(ctx.resultLine);
    const QVector<TestDB> &list = ctx.record.testDB;
    const int n = list.size();
    // Two columns apply only to print model 2 with more than 13 entries. Off A4, this gives 26
    // entries per page in two blocks of 13.
    const bool twoColumns = ctx.printModel == 2 && n > 13;
    const int perPage = page.isA4() ? 42 : (twoColumns ? 26 : 13);
    QMap<QString, QString> names;
    AnalyzeResult::setchinesename(names);
    // A demo kit changes only the title band.
    const bool demo = ctx.record.panelID.toInt() == PanelCatalog::kDemoKit;
    const Footer foot = footer(page);

    const int pages = pagesFor(n, perPage);
    // tg lives outside the page loop, so an LDL-C on page 2 still sees the TG from page 1.
    double tg = ResultLine::kNoTg;
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            page.newPage();
        page.headerBand(ctx.reportTitle);
        page.titleBand(demo ? tr("演示用检测结果") : tr("生化检验报告单"));
        if (ctx.chinese()) {
            page.setFont(twoColumns ? 8 : 9);
            page.text(1800, 80, ctx.remarks);
        }
        patientBlock(page, f, ctx.chinese());
        page.text(20, 380,
                  tr("盘片批号：%1")
                          .arg(stampText(f.at(9), ctx.record.curveStamp,
                                         ctx.record.lastCalibrateTime)));
        page.line(390);

        // Column x of item, Chinese name, result, flag, range, unit per block.
        QVector<int> bases {0};
        QVector<int> x {50, 345, 850, 1200, 1600, 2000};
        if (twoColumns) {
            bases = {0, 1180};
            x = {10, 170, 480, 650, 810, 1000};
            page.setFont(7);
        } else {
            page.setFont(9);
        }
        // Entry k goes to block k / perBlock at row k % perBlock. For example, k = 15 with 13 per
        // block lands in the second block, row 2, at y = 640.
        const int perBlock = twoColumns ? 13 : perPage;
        for (int b : bases) {
            page.text(b + x[0], 440, tr("项目名称"));
            if (ctx.chinese())
                page.text(b + x[1], 440, QStringLiteral("中文名称"));
            page.text(b + x[2], 440, tr("检验结果"));
            page.text(b + x[3], 440, tr("结果提示"));
            page.text(b + x[4], 440, tr("参考范围"));
            page.text(b + x[5], 440, tr("参考单位"));
        }
        page.line(460);
        if (twoColumns)
            page.verticalLine(1150, 390, 1300);
        const int first = p * perPage;
        for (int i = first; i < qMin(n, first + perPage); ++i) {
            const TestDB &e = list.at(i);
            const int k = i - first;
            const int b = bases.at(k / perBlock);
            const int y = 520 + 60 * (k % perBlock);
            // The below-floor flag is not used on the printed page.
            bool unused = false;
            int unitType = ctx.unitType;
            // A stored report takes each entry's unit type and the LDL-C rule from reportCells; a
            // fresh one uses the caller's unit type for every entry.
            const ResultLine::Cells c = ctx.storedReport
                    ? ResultLine::reportCells(e, tg, unitType)
                    : ResultLine::cells(e, ctx.unitType, unused);
            page.text(b + x[0], y, e.name);
            if (ctx.chinese())
                page.text(b + x[1], y, names.value(e.name));
            page.text(b + x[2], y, c.value);
            page.text(b + x[3], y, c.flag);
            page.text(b + x[4], y, c.range);
            page.text(b + x[5], y, e.unit);
        }

        page.setFont(twoColumns ? 8 : 9);
        page.line(foot.solid);
        page.text(20, foot.first, tr("送检时间："));
        page.text(800, foot.first, tr("检验时间：%1").arg(f.at(7)));
        page.text(1650, foot.first,
                  tr("打印时间：%1").arg(ResultLine::printTimeText(ctx.language)));
        page.text(20, foot.second, tr("送 检 者："));
        page.text(800, foot.second, tr("检 验 者："));
        page.text(1650, foot.second, tr("审 核 者："));
        // Field 8 of the result line is the serum index text, or one blank.
        page.text(20, foot.third, tr("备    注：%1").arg(f.at(8)));
        page.setFont(twoColumns ? 8 : 9, true);
        page.text(ctx.chinese() ? 1680 : 1500, foot.third, tr("注：本次检验结果仅对该样本负责"));
        page.setFont(twoColumns ? 8 : 9);
        page.dashedLine(foot.dashed);
    }
    page.finish();
}

void SaveQC(const ResultPrintContext &ctx)
{
    ReportPage page(ctx.printModel, ctx.chinese());
    const QVector<QualityControlResult> &list = ctx.record.qualityControlDB;
    const int n = list.size();
    // Without entries there is no lot, stamp or check time to read.
    const QualityControlResult first = n > 0 ? list.first() : QualityControlResult();
    // Two columns apply only to print model 2 with more than 15 entries, in blocks of 15.
    const bool twoColumns = ctx.printModel == 2 && n > 15;
    const int perPage = page.isA4() ? 45 : (twoColumns ? 30 : 15);
    const int perBlock = twoColumns ? 15 : perPage;
    QMap<QString, QString> names;
    AnalyzeResult::setchinesename(names);
    const bool zh = ctx.chinese();
    const Footer foot = footer(page);

    QVector<int> bases {0};
    // item, Chinese name, result, unit
    QVector<int> x = zh ? QVector<int> {200, 650, 1400, 1850} : QVector<int> {500, 650, 1075, 1650};
    if (twoColumns) {
        bases = {0, 1150};
        x = zh ? QVector<int> {50, 250, 680, 930} : QVector<int> {200, 250, 550, 850};
    }

    const int pages = pagesFor(n, perPage);
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            page.newPage();
        page.headerBand(ctx.reportTitle);
        page.titleBand(tr("质控检验报告单"));
        page.setFont(10);
        page.text(20, 200, tr("质控批号: %1").arg(ctx.record.getLotNo()));
        page.text(800, 200,
                  tr("盘片批号：%1")
                          .arg(n > 0 ? stampText(first.discType, first.curvestamp,
                                                 first.lastcalibratetime)
                                     : QString()));
        page.line(210);
        for (int b : bases) {
            page.text(b + x[0], 260, tr("项目名称"));
            if (zh)
                page.text(b + x[1], 260, QStringLiteral("中文名称"));
            page.text(b + x[2], 260, tr("检验结果"));
            page.text(b + x[3], 260, tr("参考单位"));
        }
        page.line(280);
        if (twoColumns)
            page.verticalLine(1150, 210, 1300);
        const int start = p * perPage;
        for (int i = start; i < qMin(n, start + perPage); ++i) {
            const QualityControlResult &e = list.at(i);
            const int k = i - start;
            const int b = bases.at(k / perBlock);
            // Rows start at y = 340, higher than the patient page because the QC header is
            // shorter.
            const int y = 340 + 60 * (k % perBlock);
            page.text(b + x[0], y, e.name);
            if (zh)
                page.text(b + x[1], y, names.value(e.name));
            page.text(b + x[2], y, AnalyzeResult::qcResultStr(e));
            page.text(b + x[3], y, e.unit);
        }

        page.line(foot.solid);
        page.text(20, foot.first,
                  tr("检验时间：%1")
                          .arg(n > 0 ? ResultLine::checkTimeText(first.analyzeDate,
                                                                 first.analyzeTime, ctx.language)
                                     : QString()));
        page.text(800, foot.first, tr("打印时间：%1").arg(ResultLine::printTimeText(ctx.language)));
        page.text(20, foot.third, tr("备    注："));
        page.dashedLine(foot.dashed);
    }
    page.finish();
}

void SaveErr(const ResultPrintContext &ctx)
{
    // The fault text is chosen from the fault bits by Geterrcontent.
    SaveErr(ctx, Geterrcontent(ctx));
}

void SaveErr(const ResultPrintContext &ctx, const QString &faultText)
{
    ReportPage page(ctx.printModel, ctx.chinese());
    const ResultLine::Fields f(ctx.patientLine);
    // analyzeType 0 reads patientLine as the eleven patient fields. Any other value reads the
    // three-field QC layout, with the time at position 0 and the disc type at position 2.
    const bool patient = ctx.analyzeType == 0;
    QStringList lines;
    // AnalyzeResult::Change splits the fault text into lines, and those lines are paged like
    // entries.
    AnalyzeResult::Change(faultText, 1, lines);
    const int perPage = page.isA4() ? 43 : 15;
    const Footer foot = footer(page);

    const int pages = pagesFor(lines.size(), perPage);
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            page.newPage();
        page.headerBand(ctx.reportTitle);
        if (patient) {
            page.titleBand(tr("生化检验报告单"));
            patientBlock(page, f, ctx.chinese());
            page.text(20, 380,
                      tr("盘片批号：%1")
                              .arg(stampText(f.at(9), ctx.record.curveStamp,
                                             ctx.record.lastCalibrateTime)));
            page.line(390);
        } else {
            page.titleBand(tr("质控检验报告单"));
            page.setFont(9);
            page.text(20, 200, tr("质控批号: %1").arg(ctx.record.getLotNo()));
            page.text(800, 200,
                      tr("盘片批号：%1")
                              .arg(stampText(f.at(2), ctx.record.curveStamp,
                                             ctx.record.lastCalibrateTime)));
            page.line(210);
        }
        page.setFont(9);
        const int start = p * perPage;
        // Each line is drawn with fittedText at x = 50, 60 units apart from y = 450.
        for (int i = start; i < qMin(lines.size(), start + perPage); ++i)
            page.fittedText(50, 450 + 60 * (i - start), lines.at(i));

        page.line(foot.solid);
        const QString printed = tr("打印时间：%1").arg(ResultLine::printTimeText(ctx.language));
        if (patient) {
            page.text(20, foot.first, tr("送检时间："));
            page.text(800, foot.first, tr("检验时间：%1").arg(f.at(7)));
            page.text(1650, foot.first, printed);
        } else {
            // A QC fault page has no send time; its check time comes from field 0.
            page.text(20, foot.first, tr("检验时间：%1").arg(f.at(0)));
            page.text(800, foot.first, printed);
        }
        page.dashedLine(foot.dashed);
    }
    page.finish();
}
