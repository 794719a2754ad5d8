#ifndef UPDATESOFTCONFIGURATION_H
#define UPDATESOFTCONFIGURATION_H

#include <QByteArray>
#include <QString>

// Reads the update list "version.xml" of the working directory: sections of
// entries with "key" and "value" attributes under elements named tag.
class UpdateSoftConfiguration
{
public:
    // The value of key in section, read from "version.xml" now; empty when the
    // file cannot be read or parsed or nothing matches.
    QString getValue(const QString &key, const QString &tag, const QString &section);

    // The same over a list's text (a later tag element's match wins).
    static QString valueFromText(const QByteArray &xml, const QString &key, const QString &tag,
                                 const QString &section);
};

#endif // UPDATESOFTCONFIGURATION_H
