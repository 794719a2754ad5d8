#include "fuzztarget.h"

#include "Update/updateinterface.h"
#include "Update/updatesoftconfiguration.h"

// The update list from the update server and the release notes a package carries.
VK7_FUZZ_TARGET(versionxml)
{
    FuzzTarget::writeFile(QStringLiteral("version.xml"), data);
    UpdateSoftConfiguration list;
    for (const char *section : {"K7soft", "H7471", "FPGA1", "FPGA_LA"})
        for (const char *key : {"version_zh", "version_en", "md5_zh", "version", "md5", "ch"})
            list.getValue(QLatin1String(key), QStringLiteral("Vantorial2"), QLatin1String(section));
}

VK7_FUZZ_TARGET(changelog)
{
    FuzzTarget::writeFile(QStringLiteral("changelog.json"), data);
    for (const char *language : {"ZH", "EN"}) {
        QString version, text;
        updateInterface::ReadChangelog(QLatin1String(language), version, text);
    }
}
