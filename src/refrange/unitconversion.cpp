/*
 * Converts reference limits between SI and conventional units, using a fixed table of factors and
 * decimal places for each item. convertRoot walks every sex and age group and converts each listed
 * item through convertTableEntry. That function calls convertEntry for the arithmetic, then keeps
 * or restores the SI limits so that a round trip gives the stored values back. fromSi and siText
 * convert single values, and keepSiLimits carries the kept SI limits into a table that replaces an
 * old one. Items without a row are never converted.
 */
#include "unitconversion.h"

namespace {

// A factor and a count of rounding decimals for each direction. unitType 1 means SI, and any other
// type means conventional.
struct Conversion
{
    const char *item;
    const char *siUnit;
    const char *conventionalUnit;
    double toConventional;
    int conventionalDecimals;
    double toSi;
    int siDecimals;
};

// In the order the tables are converted.
const Conversion kConversions[] = {
        {"ALB", "g/L", "g/dL", 0.1, 1, 10, 0},
        {"UREA", "mmol/L", "mg/dL", 6.006, 1, 1 / 6.006, 1},
        {"Ca2+", "mmol/L", "mg/dL", 4, 2, 0.25, 2},
        {"CHOL", "mmol/L", "mg/dL", 38.7, 0, 1 / 38.7, 1},
        {"CRE", "umol/L", "mg/dL", 1 / 88.402, 2, 88.402, 0},
        {"GLO", "g/L", "g/dL", 0.1, 1, 10, 0},
        {"GLU", "mmol/L", "mg/dL", 18, 0, 1 / 18.0, 2},
        {"Mg2+", "mmol/L", "mg/dL", 2.431, 2, 1 / 2.431, 1},
        {"P", "mmol/L", "mg/dL", 3.1, 2, 1 / 3.1, 2},
        {"TBIL", "umol/L", "mg/dL", 0.0585, 2, 1 / 0.0585, 1},
        {"TP", "g/L", "g/dL", 0.1, 1, 10, 0},
        {"UA", "umol/L", "mg/dL", 1 / 59.48, 2, 59.48, 0},
        {"DBIL", "umol/L", "mg/dL", 0.0585, 2, 1 / 0.0585, 1},
        {"IBIL", "umol/L", "mg/dL", 0.0585, 2, 1 / 0.0585, 1},
        {"TG", "mmol/L", "mg/dL", 88.5, 0, 1 / 88.5, 2},
        {"HDL-C", "mmol/L", "mg/dL", 38.46, 1, 1 / 38.46, 2},
        {"LDL-C", "mmol/L", "mg/dL", 38.46, 1, 1 / 38.46, 2},
        {"NH3", "umol/L", "ug/dL", 1.7, 1, 1 / 1.7, 1},
};

// Tables smaller than this are damaged or hand-made and are not converted.
const int kMinItems = 35;

double rounded(double value, int decimals)
{
    // Rounds through fixed-point text. UREA 2.9 times 6.006 is 17.4174, which becomes 17.4 at one
    // decimal.
    return QString::number(value, 'f', decimals).toDouble();
}

const Conversion *find(const QString &item)
{
    // A linear search where names compare exactly and case-sensitively, so "K" and "K+" never
    // match a row.
    for (const Conversion &c : kConversions) {
        if (item == QLatin1String(c.item))
            return &c;
    }
    return nullptr;
}

} // namespace

namespace UnitConversion {

bool convertible(const QString &item)
{
    return find(item) != nullptr;
}

double fromSi(const QString &item, double value, int unitType)
{
    const Conversion *c = find(item);
    // For example, GLU 5.5 mmol/L becomes 5.5 × 18 = 99 mg/dL at zero decimals.
    if (!c || unitType == 1)
        return value;
    return rounded(value * c->toConventional, c->conventionalDecimals);
}

QString siText(const QString &item, double value, int unitType)
{
    const Conversion *c = find(item);
    if (!c || unitType == 1)
        return QString::number(value, 'g', 15);
    // Rounded to the SI decimals alone, 216.2 mg/dL of CRE is stored as 19113
    // umol/L and comes back as 216.21.
    const double shown = rounded(value, c->conventionalDecimals);
    const double exact = value * c->toSi;
    constexpr int kMoreDecimals = 6;
    // Tries more SI decimals until the value converts back to what is shown. Continuing the CRE
    // example: 216.2 × 88.402 = 19112.51. At one decimal that is 19112.5, which converts back to
    // 216.20 and is returned.
    for (int d = c->siDecimals; d <= c->siDecimals + kMoreDecimals; ++d) {
        const double si = rounded(exact, d);
        if (rounded(si * c->toConventional, c->conventionalDecimals) == shown)
            return QString::number(si, 'g', 15);
    }
    // When no precision up to six more decimals reproduces the shown value, the unrounded product
    // is returned.
    return QString::number(exact, 'g', 15);
}

QString unit(const QString &item, int unitType, const QString &siUnit)
{
    const Conversion *c = find(item);
    if (!c || unitType == 1)
        return siUnit;
    return QString::fromLatin1(c->conventionalUnit);
}

bool convertEntry(QMap<QString, QVariant> &table, const QString &item, QList<QVariant> &scratch,
                  const QString &unit, double factor, int decimals)
{
    scratch = table.value(item).toList();
    // An entry with fewer than three elements, including an item missing from the table, is left
    // alone and false is returned.
    if (scratch.size() < 3)
        return false;
    scratch[0] = unit;
    // ALB 40 g/L with factor 0.1 at one decimal becomes 4.0 g/dL.
    scratch[1] = rounded(scratch.at(1).toDouble() * factor, decimals);
    scratch[2] = rounded(scratch.at(2).toDouble() * factor, decimals);
    table.insert(item, scratch);
    return true;
}

// To conventional units an entry keeps the SI limits it came from behind its
// own three elements, [unit, low, high, SI low, SI high]; back to SI a limit
// that is still the rounded conversion of its kept SI value takes that value
// again, so a switch there and back gives every stored range back exactly. A
// limit changed in between is converted by its factor.
static void convertTableEntry(QMap<QString, QVariant> &table, const Conversion &c, bool si)
{
    const QString item = QString::fromLatin1(c.item);
    const QList<QVariant> before = table.value(item).toList();
    QList<QVariant> scratch;
    if (!convertEntry(table, item, scratch, QString::fromLatin1(si ? c.siUnit : c.conventionalUnit),
                      si ? c.toSi : c.toConventional, si ? c.siDecimals : c.conventionalDecimals))
        return;
    // Cuts the entry down to [unit, low, high], dropping any kept SI limits that convertEntry
    // copied along.
    scratch = scratch.mid(0, 3);
    if (!si) {
        // Keeps the SI limits the entry came from. CRE [umol/L, 54, 109] becomes [mg/dL, 0.61,
        // 1.23, 54, 109].
        scratch << before.at(1).toDouble() << before.at(2).toDouble();
    } else {
        const bool kept = before.size() == 5;
        for (int limit = 1; kept && limit <= 2; ++limit) {
            const double siValue = before.at(limit + 2).toDouble();
            // GLU 3.9 mmol/L became 70 mg/dL. Converted back by its factor, 70 would give 3.89,
            // but 70 is still the rounded conversion of the kept 3.9, so 3.9 returns. A limit
            // edited to 72 fails this check and keeps 72 / 18 = 4.0.
            if (rounded(siValue * c.toConventional, c.conventionalDecimals)
                == before.at(limit).toDouble())
                scratch[limit] = siValue;
        }
    }
    table.insert(item, scratch);
}

bool convertRoot(QMap<QString, QVariant> &root, int unitType)
{
    const bool si = unitType == 1;
    for (auto sexIt = root.begin(); sexIt != root.end(); ++sexIt) {
        QMap<QString, QVariant> sex = sexIt.value().toMap();
        // A sex map without both age groups ends the conversion with false. Sexes visited earlier
        // in the walk are already written back into root by then.
        if (!sex.contains(QStringLiteral("adult")) || !sex.contains(QStringLiteral("children")))
            return false;
        for (auto ageIt = sex.begin(); ageIt != sex.end(); ++ageIt) {
            QMap<QString, QVariant> table = ageIt.value().toMap();
            // A table of 34 items stops the conversion, while the built-in tables hold 38.
            if (table.size() < kMinItems)
                return false;
            for (const Conversion &c : kConversions)
                convertTableEntry(table, c, si);
            ageIt.value() = table;
        }
        sexIt.value() = sex;
    }
    return true;
}

void keepSiLimits(QMap<QString, QVariant> &table, const QMap<QString, QVariant> &old)
{
    for (auto it = table.begin(); it != table.end(); ++it) {
        QList<QVariant> entry = it.value().toList();
        const QList<QVariant> was = old.value(it.key()).toList();
        // Only a three-element new entry whose old entry holds five elements receives the kept
        // limits. New items and entries in SI stay as they are.
        if (entry.size() != 3 || was.size() != 5)
            continue;
        // Appended even when the new limits differ from the old ones. The check in
        // convertTableEntry on the way back to SI decides whether they are used.
        entry << was.at(3) << was.at(4);
        it.value() = entry;
    }
}

} // namespace UnitConversion
