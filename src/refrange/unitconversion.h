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
// an age group or a table holds fewer than 35 items.
bool convertRoot(QMap<QString, QVariant> &root, int unitType);

} // namespace UnitConversion

#endif // UNITCONVERSION_H
