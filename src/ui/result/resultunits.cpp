/*
 * Converts SI results and report-range limits to conventional units by looking the item name up in
 * a fixed factor table. An item with no entry keeps its value. Range limits are also rounded to
 * each item's listed decimals by formatting and re-parsing.
 */
#include "resultunits.h"

namespace {

struct Factor
{
    const char *name;
    double factor;
    bool divide; // value / factor, else value x factor
    int decimals; // -1: the range is not rounded
};

const Factor kFactors[] = {
        {"UREA", 6.006, false, 0},  {"Ca2+", 4.0, false, -1},   {"CHOL", 38.7, false, 0},
        {"GLU", 18.0, false, -1},   {"P", 3.1, false, 1},       {"TBIL", 0.0585, false, 1},
        {"DBIL", 0.0585, false, 1}, {"IBIL", 0.0585, false, 1}, {"TP", 10.0, true, 1},
        {"ALB", 10.0, true, 1},     {"GLO", 10.0, true, 1},     {"CRE", 88.402, true, 2},
        {"Mg2+", 2.431, false, 1},  {"UA", 59.48, true, 2},     {"TG", 88.5, false, 0},
        {"HDL-C", 38.46, false, 0}, {"LDL-C", 38.46, false, 0}, {"NH3", 1.7, false, 0},
};

// A linear, case-sensitive exact match that returns the first entry found; null means the item has
// no factor.
const Factor *find(const QString &name)
{
    for (const Factor &f : kFactors) {
        if (name == QLatin1String(f.name))
            return &f;
    }
    return nullptr;
}

double apply(const Factor &f, double value)
{
    // Divided, not multiplied by a reciprocal, so 88.402 / 88.402 is exactly 1.
    return f.divide ? value / f.factor : value * f.factor;
}

} // namespace

namespace ResultUnits {

bool convertible(const QString &name)
{
    return find(name) != nullptr;
}

double toConventional(const QString &name, double value)
{
    const Factor *f = find(name);
    return f ? apply(*f, value) : value;
}

double rangeToConventional(const QString &name, double limit)
{
    const Factor *f = find(name);
    if (!f)
        return limit;
    const double v = apply(*f, limit);
    // Rounding goes through decimal text. For example, CHOL 5.2 × 38.7 = 201.24 gives "201", so
    // 201, and CRE 133 / 88.402 ≈ 1.5045 gives "1.50", so 1.5.
    return f->decimals < 0 ? v : QString::number(v, 'f', f->decimals).toDouble();
}

} // namespace ResultUnits
