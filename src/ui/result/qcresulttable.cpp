/*
 * Builds the read-only QC table of the result screen on a fixed grid of 24 columns, each 26 pixels
 * wide. Each row's text spans groups of columns: the title and footer take the whole width, and an
 * entry row puts name, result and unit in spans of 6, 7 and 7 after a blank span of 4. The title
 * and footer are taken from the first QC entry, and the entry rows follow the list in order.
 */
#include "qcresulttable.h"

#include "data/globalvariable.h"
#include "ui/records/reportdelegate.h"
#include "ui/records/reporttablewidget.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHeaderView>

namespace {

constexpr int kColumns = 24;

QString tr(const char *text)
{
    return QCoreApplication::translate("CheckResultDialog", text);
}

// A calibration stamp is UTC+8 wall time less 8 hours.
QString stampText(quint32 stamp)
{
    // Zero means no stamp and prints as "-0". Any other value is shifted by 28800 s (8 h) and gets
    // a leading "-", so the title reads lot, then curve stamp, then last calibration.
    if (stamp == 0)
        return QStringLiteral("-0");
    return QStringLiteral("-%1").arg(QDateTime::fromSecsSinceEpoch(qint64(stamp) + 28800)
                                             .toString(QStringLiteral("yyyyMMddhhmm")));
}

void setSpanned(QTableWidget *t, int row, int column, int span, const QString &text)
{
    // A span of 1 is left unmerged. Wider spans are merged before the item is set, so the text
    // fills the whole span.
    if (span > 1)
        t->setSpan(row, column, 1, span);
    t->setItem(row, column, new QTableWidgetItem(text));
}

void setRow(QTableWidget *t, int row, const QString &name, const QString &result,
            const QString &unit)
{
    // Columns 0–3 are merged and left empty to indent the row. With the three text spans this
    // covers 4 + 6 + 7 + 7 = 24 columns, the full width.
    t->setSpan(row, 0, 1, 4);
    setSpanned(t, row, 4, 6, name);
    setSpanned(t, row, 10, 7, result);
    setSpanned(t, row, 17, 7, unit);
}

} // namespace

ReportTableWidget *makeQcResultTable(const QVector<QualityControlResult> &list, int language,
                                     int printType, ReportDelegate *rule, QWidget *parent)
{
    const int n = list.size();
    // n + 5 rows: title, rule, column heads, n entries, rule, footer. For example, 3 entries give
    // 8 rows, with rules at rows 1 and 6 and the footer at row 7.
    auto *t = new ReportTableWidget(n + 5, kColumns, parent);
    t->setGeometry(88, 84, 624, 400);
    t->horizontalHeader()->setVisible(false);
    t->verticalHeader()->setVisible(false);
    t->setShowGrid(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const bool chinese = language == GlobalVariable::Chinese;
    t->setFont(QFont(chinese ? QStringLiteral("方正兰亭,Roboto") : QStringLiteral("Roboto"), 10));
    for (int r = 0; r < n + 5; ++r)
        t->setRowHeight(r, 20);
    for (int c = 0; c < kColumns; ++c)
        t->setColumnWidth(c, 26);
    // The two rule rows are squeezed to one pixel, and the caller's delegate paints them.
    for (int r : {1, n + 3}) {
        t->setRowHeight(r, 1);
        t->setItemDelegateForRow(r, rule);
    }

    // An empty list has no entry to take the title and footer from.
    QString title;
    QString footer;
    if (n > 0) {
        const QualityControlResult &first = list.first();
        title = tr("盘片批号: %1").arg(first.discType) + stampText(first.curvestamp)
                + stampText(first.lastcalibratetime);
        // The date order follows the interface language; the time is always hh:mm.
        const QString date = first.analyzeDate.toString(chinese ? QStringLiteral("yyyy-MM-dd")
                                                                : QStringLiteral("dd/MM/yyyy"));
        footer = tr("报告时间：%1")
                         .arg(date + QLatin1Char(' ')
                              + first.analyzeTime.toString(QStringLiteral("hh:mm")));
    }
    setSpanned(t, 0, 0, kColumns, title);
    setRow(t, 2, tr("项目名称"), tr("结果"), tr("单位"));

    QMap<QString, QString> chineseNames;
    // Chinese names replace item codes only for printType 0 in the Chinese interface. A code
    // missing from the map falls back to the code itself.
    const bool showChinese = chinese && printType == 0;
    if (showChinese)
        AnalyzeResult::setchinesename(chineseNames);
    for (int i = 0; i < n; ++i) {
        const QualityControlResult &q = list.at(i);
        const QString name = showChinese ? chineseNames.value(q.name, q.name) : q.name;
        setRow(t, i + 3, name, AnalyzeResult::qcResultStr(q), q.unit);
    }
    // With an empty list, both the title row and the footer row stay blank.
    setSpanned(t, n + 4, 0, kColumns, footer);
    t->show();
    return t;
}
