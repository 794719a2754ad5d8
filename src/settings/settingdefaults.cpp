#include "settingdefaults.h"

namespace SettingDefaults {

QString calibratePassword()
{
    return QStringLiteral("480917");
}

QString panelCodeKey()
{
    return QStringLiteral("kq582Vw6Tn");
}

QString scramblerKey()
{
    return QStringLiteral("2806153");
}

QString webServicePassword()
{
    return QStringLiteral("Orb3xa-K7#Cal!Web09");
}

} // namespace SettingDefaults
