#ifndef REFERENCERANGEINTERFACE_H
#define REFERENCERANGEINTERFACE_H

#include "settings/damagedfile.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class DeviceSettingIni;

// The reference intervals of every reported item per sex ("male", "female",
// "other") and age group ("adult", "children"), kept in memory and in
// ./referencerange.json. An item table maps an item name to [unit, low, high].
class ReferenceRangeInterface
{
public:
    static ReferenceRangeInterface *Instance();

    // Loads (or writes the defaults of) the file in the working directory; the
    // unit type comes from settings. The program uses Instance(); tests build their own.
    // A file that does not load is kept beside as "referencerange.json.damaged"
    // before the defaults replace it; until it is, nothing is written over it.
    explicit ReferenceRangeInterface(DeviceSettingIni *settings);

    // What the operator is told at start about the load: empty when the file
    // read whole (or there was none).
    QString startNotice() const;

    bool loadfromRRfile();
    bool getReferenceRange(const QString &sex, const QString &age,
                           QMap<QString, QVariant> &table) const;
    bool setReferenceRange(const QString &sex, const QString &age,
                           const QMap<QString, QVariant> &table);
    QString getUnit(const QString &item) const;

    // Writes the built-in table, converted when the instrument uses conventional units.
    bool GenerateRRfile();

    // Converts every table to the unit type (1 SI, other conventional), writes the
    // file and then stores the unit type in the settings; a unit type that could
    // not be stored writes the old ranges back. All or nothing.
    bool updateResultLimit(int unitType);
    void unitconvert(QMap<QString, QVariant> &table, QString item, QList<QVariant> &scratch,
                     QString unit, double factor, int decimals);

    // The built-in SI tables, keyed by sex and age group as in the file.
    static QMap<QString, QVariant> defaultRoot();
    // Why a file's text would not load as the ranges; empty when it would.
    static QString readsWhole(const QByteArray &text);

private:
    bool setMapsFromRoot();
    QMap<QString, QVariant> builtInRoot() const;
    // Holds the ranges wherever the file does (*placed: in place without the
    // folder's sync); true only when they are saved.
    bool write(const QMap<QString, QVariant> &root, bool *placed = nullptr);

    QMap<QString, QVariant> rootMap;
    QMap<QString, QVariant> maleMap;
    QMap<QString, QVariant> femaleMap;
    QMap<QString, QVariant> otherMap;
    QMap<QString, QVariant> maleAdultMap;
    QMap<QString, QVariant> maleChildrenMap;
    QMap<QString, QVariant> femaleAdultMap;
    QMap<QString, QVariant> femaleChildrenMap;
    QMap<QString, QVariant> otherAdultMap;
    QMap<QString, QVariant> otherChildrenMap;
    DeviceSettingIni *m_settings;
    RefusedFile m_refused;
};

#endif // REFERENCERANGEINTERFACE_H
