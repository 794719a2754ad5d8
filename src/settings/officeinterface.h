#ifndef OFFICEINTERFACE_H
#define OFFICEINTERFACE_H

#include "damagedfile.h"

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
    // A file that does not read is kept beside as "office.json.damaged"
    // before the defaults replace it; until it is, nothing is written over it.
    void reload();
    // What the operator is told at start about the last load: empty when the
    // file read whole.
    QString startNotice() const;

    static QStringList defaultOffices();
    // The names an office file's text holds; why it does not read as one,
    // empty when it does.
    static QString parseList(const QByteArray &text, QList<QVariant> *names = nullptr);

private:
    OfficeInterface();
    // Holds the list wherever the file does (also in place without the
    // folder's sync); true only when it is saved.
    bool writeList(const QList<QVariant> &list);
    static QList<QVariant> defaultList();

    RefusedFile m_refused;
};

#endif // OFFICEINTERFACE_H
