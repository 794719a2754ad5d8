/*
 * Formats an item's reading that may lie below its reference range. Readings between a per-item
 * floor and the range's low end show as "≤" with that low end, and readings under the floor show
 * as "---" and set belowFloor, which is only ever set to true here.
 */
#include "belowrange.h"

namespace {

// The lowest value an item still shows as a number; below it the reading is noise.
double displayFloor(const QString &name, int unitType)
{
    // Any non-zero unitType selects the second floor of each pair.
    const bool si = unitType != 0;
    if (name == QLatin1String("TBIL"))
        return si ? -2.0 : -0.12;
    if (name == QLatin1String("DBIL"))
        return si ? -1.0 : -0.06;
    if (name == QLatin1String("UREA"))
        return si ? -1.0 : -6.01;
    for (const char *n : {"ALT", "AST", "GGT", "ALP"}) {
        if (name == QLatin1String(n))
            return -5.0;
    }
    if (name == QLatin1String("CK"))
        return -20.0;
    if (name == QLatin1String("AMY"))
        return -10.0;
    return 0.0;
}

} // namespace

QString lessRRvalueHandle(const QString &name, double value, double rangeLow, int unitType,
                          bool &belowFloor)
{
    if (name == QLatin1String("CK-MB"))
        return QString::number(value, 'g', 6);
    const double floor = displayFloor(name, unitType);
    // For example, TBIL with unitType 0 has floor -0.12: value -0.05 with rangeLow 0 gives ≤0,
    // while value -0.2 gives ---.
    if (value <= rangeLow && value >= floor)
        return QString::fromUtf8("≤") + QString::number(rangeLow, 'g', 6);
    if (value < floor) {
        belowFloor = true;
        return QStringLiteral("---");
    }
    return QString::number(value, 'g', 6);
}
