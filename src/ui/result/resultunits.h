#ifndef RESULTUNITS_H
#define RESULTUNITS_H

#include <QString>

// SI results to conventional units, as the result list, the fault list and the
// QC list convert them. Items without a factor keep their value.
namespace ResultUnits {

bool convertible(const QString &name);
double toConventional(const QString &name, double value);
// A report-range limit: converted, then rounded to the item's range decimals
// (Ca2+ and GLU are not rounded).
double rangeToConventional(const QString &name, double limit);

} // namespace ResultUnits

#endif // RESULTUNITS_H
