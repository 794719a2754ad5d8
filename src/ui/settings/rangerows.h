#ifndef RANGEROWS_H
#define RANGEROWS_H

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class QLabel;
class QLineEdit;
class QStackedWidget;

// One row of a reference-range editor: item name, unit, low and high limit.
struct RangeRow
{
    QLabel *name = nullptr;
    QLabel *unit = nullptr;
    QLineEdit *low = nullptr;
    QLineEdit *high = nullptr;
    QString item; // the store's key, whatever the label shows
};

// The rows both reference-range editors build on pages of ten.
namespace RangeRows {

// Builds one row per item, its limits from the loaded table (empty fields for
// an item the table lacks), its unit that of the store's male adult table.
// label gives the name shown and its point size.
QVector<RangeRow> build(QStackedWidget *stack, const QStringList &items,
                        const QMap<QString, QVariant> &loaded,
                        const std::function<QPair<QString, int>(const QString &)> &label);

// The rows as store entries [unit, low, high] under their items. False with
// the refusal when a limit is empty or no number, or low exceeds high.
bool read(const QVector<RangeRow> &rows, QMap<QString, QVariant> *table, QString *refusal);

} // namespace RangeRows

#endif // RANGEROWS_H
