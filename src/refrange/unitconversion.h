#ifndef UNITCONVERSION_H
#define UNITCONVERSION_H

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// Conversion of the reference ranges between SI (unit type 1) and
// conventional units (any other unit type).
namespace UnitConversion {

// Replaces the item's [unit, low, high] by the unit and the limits times the
// factor, rounded to the decimals. A missing or short entry is left alone.
// Returns false when the entry was left alone.
bool convertEntry(QMap<QString, QVariant> &table, const QString &item, QList<QVariant> &scratch,
                  const QString &unit, double factor, int decimals);

// Converts the 18 unit-dependent items of every item table of a whole
// reference-range root. False (with root partly converted) when a sex lacks
// an age group or a table holds fewer than 35 items. A conversion to SI and
// back gives the stored limits back exactly: converted entries keep the SI
// limits they came from as their elements 3 and 4.
bool convertRoot(QMap<QString, QVariant> &root, int unitType);
// An edited table keeps the SI limits its entries came from; back to SI only
// a limit still at their rounded conversion takes its SI value again.
void keepSiLimits(QMap<QString, QVariant> &table, const QMap<QString, QVariant> &old);

// One item's value between SI and the unit system in force (1 SI, other
// conventional), rounded as the tables are; items without a conversion, and
// SI itself, pass unchanged.
bool convertible(const QString &item);
double fromSi(const QString &item, double value, int unitType);
// A value given in the unit system as the text of its SI value, with the
// fewest decimals beyond the SI rounding that fromSi turns back into the
// value as shown (rounded to the unit system's decimals).
QString siText(const QString &item, double value, int unitType);
// The item's unit in the unit system, or siUnit when the item has no conversion.
QString unit(const QString &item, int unitType, const QString &siUnit);

} // namespace UnitConversion

#endif // UNITCONVERSION_H
