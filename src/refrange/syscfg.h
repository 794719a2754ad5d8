#ifndef SYSCFG_H
#define SYSCFG_H

#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

class ReferenceRangeInterface;

// What the rest of the system asks about wavelengths, units and reference
// limits. Ages are in days: under 5110 days is a child, -1 means not given.
class SysCfg
{
public:
    static SysCfg *Instance();

    // The program uses Instance(); tests hand in a store of their own.
    explicit SysCfg(ReferenceRangeInterface *store);

    static QString ageGroup(int ageDays);

    QString getWL(int index) const;
    QString getUnit(const QString &item) const;
    bool getLimitMap(const QString &sex, int ageDays, QMap<QString, QVariant> &table) const;
    QPair<double, double> getLimitPair(const QString &sex, int ageDays, const QString &item) const;

private:
    ReferenceRangeInterface *m_store;
};

#endif // SYSCFG_H
