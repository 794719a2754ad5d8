#ifndef BELOWRANGE_H
#define BELOWRANGE_H

#include <QString>

// The text of a value at or below the low end of its report range: "≤" and
// the limit, or "---" below the item's display floor (unit type 1 SI, 0
// conventional). belowFloor is set, never cleared. The result screen, its
// reports and the records views all write low values through this one rule.
QString lessRRvalueHandle(const QString &name, double value, double rangeLow, int unitType,
                          bool &belowFloor);

#endif // BELOWRANGE_H
