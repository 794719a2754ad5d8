/*
 * Supplies the built-in default passwords, keys, codes and server addresses as fixed strings, one
 * function per value, with no state between calls. Only the three server functions depend on the
 * build: they pass their address through onDevice, so only a device gets the real address.
 */
#include "settingdefaults.h"

#include "platform/platformroot.h"

namespace {
// A host build never reaches the maker's servers or the service LAN unless a
// server is set explicitly.
const char kLoopback[] = "127.0.0.1";

QString onDevice(const char *address)
{
    return QLatin1String(Platform::isDevice() ? address : kLoopback);
}
} // namespace

namespace SettingDefaults {

QString calibratePassword()
{
    return QStringLiteral("480917");
}

QString masterPassword()
{
    return QStringLiteral("d2b7e9");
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

QString brokerUser()
{
    return QStringLiteral("orbexa");
}

QString brokerPassword()
{
    return QStringLiteral("hlaf@imxansp.prs");
}

QString serviceCodeRecipe()
{
    return QStringLiteral("+h1^D2-m2^M2+m1^Y4+h2^D1-m2^Y3+m1^M1");
}

// The first member of the pair is typed in the first field and the second member in the second
// field, as with switchCodes().
QPair<QString, QString> deleteCodes()
{
    return {QStringLiteral("7364"), QStringLiteral("4529")};
}

QPair<QString, QString> switchCodes()
{
    return {QStringLiteral("6183"), QStringLiteral("5937")};
}

QString rootPassword()
{
    return QStringLiteral("pQ!w8Lm^Zt2#Hx6Bv9nKc4");
}

QString restorePassword()
{
    return QStringLiteral("hlaf@imxansp.prs");
}

QString markerDigest()
{
    return QStringLiteral("2ecf62be964233369163767cc140188f");
}

QString mainServer()
{
    return onDevice("cal.orbexa-med.com");
}

QString secondServer()
{
    return onDevice("intl.orbexa-med.com");
}

QString localServer()
{
    return onDevice("192.168.1.100");
}

} // namespace SettingDefaults
