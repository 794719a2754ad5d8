#ifndef RESULTENV_H
#define RESULTENV_H

#include "data/patientinfo.h"
#include "refrange/referencerangeinterface.h"
#include "refrange/syscfg.h"
#include "settings/devicesettingini.h"
#include "temproot.h"

// A fresh root with the built-in reference ranges in the given unit type and
// an adult male patient.
class ResultEnv
{
public:
    explicit ResultEnv(int unitType)
        : unitSet(applyUnit(settings, unitType))
        , store(&settings)
        , cfg(&store)
    {
        patient.setID(QStringLiteral("P1"));
        patient.setSex(QStringLiteral("male"));
        patient.setAge(-1);
    }

    // Replaces one item's reference limits for every sex and age group.
    void setReference(const QString &item, double low, double high)
    {
        for (const char *sex : {"male", "female", "other"}) {
            for (const char *age : {"adult", "children"}) {
                QMap<QString, QVariant> table;
                store.getReferenceRange(QLatin1String(sex), QLatin1String(age), table);
                QVariantList row = table.value(item).toList();
                const QString unit = row.value(0).toString();
                table.insert(item, QVariantList {unit, low, high});
                store.setReferenceRange(QLatin1String(sex), QLatin1String(age), table);
            }
        }
    }

    TempRoot root;
    DeviceSettingIni settings;
    bool unitSet; // the unit type, before the ranges read it
    ReferenceRangeInterface store;
    SysCfg cfg;
    PatientInfo patient;

private:
    static bool applyUnit(DeviceSettingIni &s, int unitType)
    {
        s.setUnittype(unitType);
        return true;
    }
};

#endif // RESULTENV_H
