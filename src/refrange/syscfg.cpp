/*
 * Answers questions about wavelengths, units and reference limits by passing them to one
 * ReferenceRangeInterface store. An age in days is first turned into the age-group key that the
 * store uses. A limit that cannot be found for any reason comes back as the pair (0, 0).
 */
#include "syscfg.h"

#include "referencerangeinterface.h"
#include "settings/devicesettingini.h"

namespace {
// Ages below this count of days pick the "children" tables.
const int kChildUntilDays = 5110;
}

SysCfg *SysCfg::Instance()
{
    // The ranges make the settings store first: they read the unit type from it.
    static SysCfg *const instance = new SysCfg(ReferenceRangeInterface::Instance());
    return instance;
}

SysCfg::SysCfg(ReferenceRangeInterface *store)
    : m_store(store)
{ }

QString SysCfg::ageGroup(int ageDays)
{
    // -1 (no age given) counts as adult, as do 5110 and above. 5109 gives "children".
    return ageDays != -1 && ageDays < kChildUntilDays ? QStringLiteral("children")
                                                      : QStringLiteral("adult");
}

QString SysCfg::getWL(int index) const
{
    static const char *const names[] = {"340nm", "405nm", "450nm", "505nm", "546nm",
                                        "600nm", "630nm", "700nm", "800nm", "WHT"};
    // An index outside 0..9 gives an empty string, for example index 10.
    if (index < 0 || index >= int(sizeof(names) / sizeof(names[0])))
        return QString();
    return QString::fromLatin1(names[index]);
}

QString SysCfg::getUnit(const QString &item) const
{
    return m_store->getUnit(item);
}

bool SysCfg::getLimitMap(const QString &sex, int ageDays, QMap<QString, QVariant> &table) const
{
    // Cleared first, so a failed lookup leaves the caller an empty table and not earlier contents.
    table.clear();
    return m_store->getReferenceRange(sex, ageGroup(ageDays), table);
}

QPair<double, double> SysCfg::getLimitPair(const QString &sex, int ageDays,
                                           const QString &item) const
{
    QMap<QString, QVariant> table;
    if (!getLimitMap(sex, ageDays, table))
        return qMakePair(0.0, 0.0);
    const QVariantList entry = table.value(item).toList();
    // An item absent from the table gives an empty list, which also ends as (0, 0).
    if (entry.size() < 3)
        return qMakePair(0.0, 0.0);
    return qMakePair(entry.at(1).toDouble(), entry.at(2).toDouble());
}
