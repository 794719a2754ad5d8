#ifndef PATIENTINFO_H
#define PATIENTINFO_H

#include <QMap>
#include <QString>
#include <QVariant>

// The patient of a check, filled by the patient, sex and sample-type screens.
class PatientInfo
{
public:
    PatientInfo() { clear(); }

    QString Name() const { return name; }
    QString ID() const { return id; }
    QString Sex() const { return sex; }
    int Age() const { return age; }
    QString Offices() const { return offices; }
    QString Patienttype() const { return patientType; }
    QString Swatchtype() const { return swatchType; }
    QString Identity() const { return identity; }

    void setName(const QString &v) { name = v; }
    void setID(const QString &v) { id = v; }
    void setSex(const QString &v) { sex = v; }
    void setAge(int v) { age = v; }
    void setOffices(const QString &v) { offices = v; }
    void setPatientType(const QString &v) { patientType = v; }
    void setSwatchType(const QString &v) { swatchType = v; }
    void setIdentity(const QString &v) { identity = v; }

    // Reference rows [unit, low, high] by item code for a patient of sex "other".
    void setOtherSexReferrencerange(QMap<QString, QVariant> ranges) { otherSexRanges = ranges; }
    QMap<QString, QVariant> OtherSexReferrencerange() const { return otherSexRanges; }

    // Empties the patient; the reference rows stay.
    void clear();
    void clear_except_disc_swatch();

    QString name;
    QString id;
    QString sex;
    int age = -1;
    QString offices;
    QString patientType;
    QString swatchType;
    QString identity;
    QMap<QString, QVariant> otherSexRanges;
};

#endif // PATIENTINFO_H
