#ifndef OFFICEINTERFACE_H
#define OFFICEINTERFACE_H

#include <QList>
#include <QString>
#include <QVariant>

// The hospital offices (departments) the patient entry offers, kept as one
// JSON array of names in "./office.json". Used from the GUI thread only.
class OfficeInterface
{
public:
    static OfficeInterface *Instance();

    // The office names in display order; a newly added office comes first.
    QList<QVariant> m_officeList;

    bool addoffice(const QString &name);
    bool deleteoffice(const QString &name);
    bool loadfromOfficefile();
    bool GenerateOfficefile();

    // Runs the creation steps again (after a factory restore removed the file).
    void reload();

    static QStringList defaultOffices();

private:
    OfficeInterface();
    bool writeList(const QList<QVariant> &list);
};

#endif // OFFICEINTERFACE_H
