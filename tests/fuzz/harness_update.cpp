#include "fuzztarget.h"

#include "Update/checkversion.h"
#include "Update/updateinterface.h"
#include "Update/updatesoftconfiguration.h"
#include "data/globalvariable.h"
#include "settings/devicesettingini.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using FuzzTarget::fail;

// The update list from the update server and the release notes a package
// carries. A list offers a package only with a version of dotted numbers and
// a digest of 32 hex digits.
VK7_FUZZ_TARGET(versionxml)
{
    FuzzTarget::writeFile(QStringLiteral("version.xml"), data);
    UpdateSoftConfiguration list;
    for (const char *section : {"K7soft", "H7471", "FPGA1", "FPGA_LA"})
        for (const char *key : {"version_zh", "version_en", "md5_zh", "version", "md5", "ch"})
            list.getValue(QLatin1String(key), QStringLiteral("Vantorial2"), QLatin1String(section));

    static checkVersion *check = new checkVersion(nullptr);
    const auto entry = [&data](const char *key, const QString &section) {
        return UpdateSoftConfiguration::valueFromText(data, QLatin1String(key),
                                                      QStringLiteral("Vantorial2"), section);
    };
    GlobalVariable::slanguage = data.size() & 1 ? 1 : 0;
    const bool chinese = GlobalVariable::slanguage == 1;
    const QString fpga = DeviceSettingIni::Instance()->getFPGA() == 2 ? QStringLiteral("FPGA_LA")
                                                                      : QStringLiteral("FPGA1");
    for (const updateType kind : {Update_Soft, Update_H747, Update_FPGA}) {
        QString offered;
        const QMetaObject::Connection c
                = QObject::connect(check, &checkVersion::Signals_findNewVersion,
                                   [&offered](updateType, const QString &v) { offered = v; });
        const bool newer = check->compareXMLVersion(kind);
        QObject::disconnect(c);
        if (!newer)
            continue;
        QString version, digest;
        if (kind == Update_Soft) {
            version = entry(chinese ? "version_zh" : "version_en", QStringLiteral("K7soft"));
            digest = entry(chinese ? "md5_zh" : "md5_en", QStringLiteral("K7soft"));
        } else {
            const QString section = kind == Update_H747 ? QStringLiteral("H7471") : fpga;
            version = entry("version", section);
            digest = entry("md5", section);
        }
        if (!FuzzTarget::isDottedNumbers(version) || !FuzzTarget::isDottedNumbers(offered))
            fail("a version that is not dotted numbers was offered");
        if (!FuzzTarget::isHexDigest(digest))
            fail("a package was offered without a digest of 32 hex digits");
    }
}

// A changelog that does not read gives nothing; one that does keeps every
// change it lists.
VK7_FUZZ_TARGET(changelog)
{
    FuzzTarget::writeFile(QStringLiteral("changelog.json"), data);
    const QJsonDocument doc = QJsonDocument::fromJson(data);
    for (const char *language : {"ZH", "EN"}) {
        QString version, text;
        const bool read = updateInterface::ReadChangelog(QLatin1String(language), version, text);
        const QJsonValue entry = doc.object().value(QLatin1String(language));
        if (!read) {
            if (!version.isEmpty() || !text.isEmpty())
                fail("a changelog that was refused left text behind");
            continue;
        }
        if (!doc.isObject() || !entry.isObject())
            fail("a changelog without the language's entry was read");
        const QJsonArray changes = entry.toObject().value(QStringLiteral("changes")).toArray();
        for (const QJsonValue &change : changes) {
            if (change.isString() && !text.contains(change.toString()))
                fail("a change of the changelog was dropped");
        }
    }
}
