/*
 * Builds and reads back the rows of the reference-range editors. build spreads one row per item
 * over pages of ten in two columns. Each row has a name label, a unit label and two limit fields,
 * filled from entries of the loaded table in the form [unit, low, high]. read walks the rows in
 * the same order, checks each one and writes it back in that form. The first bad row stops the
 * read.
 */
#include "rangerows.h"

#include "settingspages.h"

#include "refrange/referencerangeinterface.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStackedWidget>

namespace RangeRows {

QVector<RangeRow> build(QStackedWidget *stack, const QStringList &items,
                        const QMap<QString, QVariant> &loaded,
                        const std::function<QPair<QString, int>(const QString &)> &label)
{
    QVector<RangeRow> rows;
    const QString frame = QStringLiteral("border-radius: 6px;  border: 1px solid gray;");
    // A value needs digits, a dot and exactly two decimals. "3.50" is accepted, while "3.5" is
    // only a partial entry the field still lets the operator type.
    const QRegularExpression twoDecimals(QStringLiteral("^[0-9]+\\.[0-9]{2}$"));
    const QFont font(QStringLiteral("Roboto"), 12);
    for (int i = 0; i < items.size(); ++i) {
        // Ten rows per page: item 10 starts the second page.
        QWidget *page = SettingsPages::pageFor(stack, i, 10);
        const QString &item = items.at(i);
        // Even indexes go in the left column, odd ones in the right: item 3 starts at x 296.
        const int x0 = 296 * (i % 2);
        const int y = SettingsPages::rowTop(i, items.size());
        RangeRow row;
        row.item = item;
        const QPair<QString, int> shown = label(item);
        row.name = new QLabel(shown.first, page);
        // A caption wider than its label is set smaller rather than cut.
        QFont nameFont(QStringLiteral("Roboto"), shown.second);
        // The size drops one point at a time while the text is wider than 64 px, but never below
        // 6. A caption still too wide at 6 points stays at 6.
        while (nameFont.pointSize() > 6
               && QFontMetrics(nameFont).horizontalAdvance(shown.first) > 64)
            nameFont.setPointSize(nameFont.pointSize() - 1);
        row.name->setFont(nameFont);
        row.name->setGeometry(x0 + 1, y, 66, 44);
        row.unit = new QLabel(ReferenceRangeInterface::Instance()->getUnit(item), page);
        row.unit->setFont(font);
        row.unit->setGeometry(x0 + 77, y, 66, 44);
        // An item the table lacks shows empty fields to fill.
        const QList<QVariant> entry = loaded.value(item).toList();
        // An entry with fewer than three elements counts as missing. Its index 0 unit is never
        // used, because the unit label comes from getUnit.
        const bool known = entry.size() >= 3;
        row.low = new QLineEdit(
                known ? SettingsPages::numberText(entry.at(1).toDouble()) : QString(), page);
        row.low->setGeometry(x0 + 153, y, 62, 44);
        row.high = new QLineEdit(
                known ? SettingsPages::numberText(entry.at(2).toDouble()) : QString(), page);
        row.high->setGeometry(x0 + 225, y, 62, 44);
        for (QLineEdit *edit : {row.low, row.high}) {
            // The fields are named low_ and high_ followed by the item key.
            edit->setObjectName(edit == row.low ? QStringLiteral("low_%1").arg(item)
                                                : QStringLiteral("high_%1").arg(item));
            edit->setFont(font);
            edit->setStyleSheet(frame);
            edit->setValidator(new QRegularExpressionValidator(twoDecimals, edit));
            edit->setAlignment(Qt::AlignCenter);
        }
        for (QLabel *l : {row.name, row.unit})
            l->setAlignment(Qt::AlignCenter);
        rows << row;
    }
    // With no items there are no pages, and the index is set to -1.
    stack->setCurrentIndex(stack->count() > 0 ? 0 : -1);
    return rows;
}

bool read(const QVector<RangeRow> &rows, QMap<QString, QVariant> *table, QString *refusal)
{
    // On a failure, the table already holds the entries of the rows before the bad one.
    for (const RangeRow &row : rows) {
        double low = 0, high = 0;
        if (!SettingsPages::readNumber(row.low->text(), &low)
            || !SettingsPages::readNumber(row.high->text(), &high)) {
            *refusal = SettingsPages::notANumberText(row.name->text());
            return false;
        }
        // Equal limits pass; only low greater than high is refused.
        if (low > high) {
            *refusal = SettingsPages::lowAboveHighText(row.name->text());
            return false;
        }
        // The unit written back is the label's text, the one getUnit gave when the row was built.
        table->insert(row.item, QVariantList {row.unit->text(), low, high});
    }
    return true;
}

} // namespace RangeRows
