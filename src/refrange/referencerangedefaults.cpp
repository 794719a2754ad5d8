/*
 * Builds the built-in reference ranges in SI units from a static table of rows. Each row holds one
 * item, its unit and eight limits written as text. defaultRoot turns the rows into the nested map
 * that the ranges file holds: sex, then age group, then item, then [unit, low, high]. Each limit
 * keeps the type it is written in, so "85.0" becomes a real and "85" an integer. The "other" sex
 * gets zero ranges for every item, in both age groups.
 */
#include "referencerangeinterface.h"

#include <QStringList>

namespace {

// A limit written with a decimal point is a real, one without an integer.
QVariant limit(const char *text)
{
    const QString t = QString::fromLatin1(text);
    // The decimal point decides the type, not the value. "65.0" gives the real 65.0 and "20" gives
    // the integer 20, so one entry can mix types, as TBIL does with 3.4 and 20.
    return t.contains(QLatin1Char('.')) ? QVariant(t.toDouble()) : QVariant(t.toInt());
}

// One item with its unit and eight limits as text. Element 2t is the low limit and 2t + 1 the high
// limit of table t.
struct DefaultRow
{
    const char *item;
    const char *unit;
    const char *limits[8]; // male adult, male children, female adult, female children (low, high)
};

// SI units. Only a handful of items differ between the sexes or the age groups.
const DefaultRow kRows[] = {
        {"TP", "g/L", {"65.0", "85.0", "65.0", "85.0", "65.0", "85.0", "65.0", "85.0"}},
        {"ALB", "g/L", {"40", "55", "40", "55", "40", "55", "40", "55"}},
        {"TBIL", "umol/L", {"3.4", "20", "3.4", "20", "3.4", "20", "3.4", "20"}},
        {"DBIL", "umol/L", {"0", "6", "0", "6", "0", "6", "0", "6"}},
        {"ALT", "U/L", {"9", "50", "9", "50", "7", "40", "7", "40"}},
        {"AST", "U/L", {"15", "40", "15", "40", "13", "35", "13", "35"}},
        {"GGT", "U/L", {"10", "60", "10", "60", "7", "45", "7", "45"}},
        {"ALP", "U/L", {"45", "125", "0", "750", "35", "135", "0", "500"}},
        {"CRE", "umol/L", {"54", "109", "54", "109", "45", "84", "45", "84"}},
        {"UREA", "mmol/L", {"2.9", "8.2", "2.9", "8.2", "2.9", "8.2", "2.9", "8.2"}},
        {"UA", "umol/L", {"208", "428", "208", "428", "155", "357", "155", "357"}},
        {"CO2", "mmol/L", {"23", "29", "23", "29", "23", "29", "23", "29"}},
        {"Ca2+", "mmol/L", {"2.03", "2.54", "2.25", "2.67", "2.03", "2.54", "2.25", "2.67"}},
        {"P", "mmol/L", {"0.9", "1.34", "0.9", "1.34", "0.9", "1.34", "0.9", "1.34"}},
        {"K+", "mmol/L", {"3.5", "5.3", "3.5", "5.3", "3.5", "5.3", "3.5", "5.3"}},
        {"Na+", "mmol/L", {"137", "147", "137", "147", "137", "147", "137", "147"}},
        {"Cl-", "mmol/L", {"99", "110", "99", "110", "99", "110", "99", "110"}},
        {"Mg2+", "mmol/L", {"0.6", "1.1", "0.5", "0.9", "0.6", "1.1", "0.5", "0.9"}},
        {"CK", "U/L", {"38", "174", "38", "174", "26", "140", "26", "140"}},
        {"CK-MB", "U/L", {"0", "25", "0", "25", "0", "25", "0", "25"}},
        {"LDH", "U/L", {"109", "245", "109", "245", "109", "245", "109", "245"}},
        {"a-HBDH", "U/L", {"72", "182", "72", "182", "72", "182", "72", "182"}},
        {"TG", "mmol/L", {"0", "1.7", "0", "1.7", "0", "1.7", "0", "1.7"}},
        {"CHOL", "mmol/L", {"0", "5.2", "0", "5.2", "0", "5.2", "0", "5.2"}},
        {"HDL-C", "mmol/L", {"1.16", "1.42", "1.16", "1.42", "1.29", "1.55", "1.29", "1.55"}},
        {"HCY", "umol/L", {"5", "17", "5", "17", "3", "15", "3", "15"}},
        {"GLU", "mmol/L", {"3.9", "6.1", "3.9", "6.1", "3.9", "6.1", "3.9", "6.1"}},
        {"GSP", "mmol/L", {"1.4", "2.95", "1.4", "2.95", "1.4", "2.95", "1.4", "2.95"}},
        {"AMY", "U/L", {"0", "220", "0", "220", "0", "220", "0", "220"}},
        {"GLO", "g/L", {"20", "40", "20", "40", "20", "40", "20", "40"}},
        {"A/G", "", {"1.2", "2.4", "1.2", "2.4", "1.2", "2.4", "1.2", "2.4"}},
        {"IBIL", "umol/L", {"0", "17.1", "0", "17.1", "0", "17.1", "0", "17.1"}},
        {"LDL-C", "mmol/L", {"0", "3.12", "0", "3.12", "0", "3.12", "0", "3.12"}},
        {"AG", "mmol/L", {"8", "16", "8", "16", "8", "16", "8", "16"}},
        {"K", "mmol/L", {"3.0", "5.1", "3.0", "5.1", "3.0", "5.1", "3.0", "5.1"}},
        {"NH3", "umol/L", {"18", "72", "18", "72", "16", "65", "16", "65"}},
        {"CHE", "U/L", {"5000", "12000", "5000", "12000", "5000", "12000", "5000", "12000"}},
        {"TBA", "umol/L", {"0", "9.67", "0", "9.67", "0", "9.67", "0", "9.67"}},
};

} // namespace

QMap<QString, QVariant> ReferenceRangeInterface::defaultRoot()
{
    // Tables 0 to 3 are filled from the row limits, and tables 4 and 5 are the "other" adult and
    // children tables. Below, sex s takes tables 2s and 2s + 1.
    QMap<QString, QVariant> tables[6]; // male adult, male children, female ..., other ...
    for (const DefaultRow &row : kRows) {
        const QString item = QString::fromLatin1(row.item);
        const QString unit = QString::fromLatin1(row.unit);
        // Only the four male and female tables read the limits. For t = 2 (female adult), ALT
        // takes limits[4] and limits[5], which are "7" and "40".
        for (int t = 0; t < 4; ++t)
            tables[t].insert(
                    item,
                    QVariantList {unit, limit(row.limits[2 * t]), limit(row.limits[2 * t + 1])});
        // "other" has no ranges until someone enters them.
        const QVariant zero = item == QLatin1String("TP") ? QVariant(0.0) : QVariant(0);
        // The "other" adult and children tables get identical entries [unit, 0, 0], keeping the
        // unit of the row.
        tables[4].insert(item, QVariantList {unit, zero, zero});
        tables[5].insert(item, QVariantList {unit, zero, zero});
    }
    QMap<QString, QVariant> root;
    const QStringList sexes
            = {QStringLiteral("male"), QStringLiteral("female"), QStringLiteral("other")};
    // The order of the sexes must match the table order. For s = 1 ("female"), tables[2] becomes
    // adult and tables[3] becomes children.
    for (int s = 0; s < sexes.size(); ++s) {
        QMap<QString, QVariant> sex;
        sex.insert(QStringLiteral("adult"), tables[2 * s]);
        sex.insert(QStringLiteral("children"), tables[2 * s + 1]);
        root.insert(sexes.at(s), sex);
    }
    // Each of the three sexes holds both "adult" and "children", which rootFault asks of any file
    // before it loads.
    return root;
}
