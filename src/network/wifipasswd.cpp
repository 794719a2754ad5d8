#include "wifipasswd.h"

#include "logger.h"
#include "platform/fdio.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFile = QStringLiteral("wifipasswd.ini");
const QString kPrefix = QStringLiteral("Wifi-");
// Far more networks than the instrument ever meets; a count or number past it
// is damage, and one more than it still fits an int.
constexpr int kMaxNetworks = 1000000;

int groupCount(const QSettings &settings)
{
    int n = 0;
    for (const QString &group : settings.childGroups())
        n += group.contains(kPrefix) ? 1 : 0;
    return n;
}

// The file holds passwords: readable by the program only. QSettings writes
// through a temporary file that it renames, so the mode is set after each write.
void keepPrivate(const QString &file)
{
    if (QFile::exists(file))
        ::chmod(QFile::encodeName(file).constData(), S_IRUSR | S_IWUSR);
}

// Created 0600 before the first write, so the passwords are never readable by others.
void createPrivate(const QString &file)
{
    if (QFile::exists(file))
        return;
    const int fd = ::open(QFile::encodeName(file).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
}

// The file and the rename that replaced it made durable; a sync of every
// disk would cost a write of everything else pending for one small file.
void syncToDisk(const QString &file)
{
    FdIo::syncPath(file);
    FdIo::syncPath(QFileInfo(file).absolutePath());
}

void writeValue(const QString &file, const QString &group, const QString &key,
                const QVariant &value)
{
    createPrivate(file);
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.beginGroup(group);
        settings.setValue(key, value);
        settings.endGroup();
        settings.sync();
    }
    keepPrivate(file);
    syncToDisk(file);
}

} // namespace

void saveString(const QString &file, const QString &group, const QString &key, const QString &value)
{
    writeValue(file, group, key, value);
}

void saveInt(const QString &file, const QString &group, const QString &key, const int &value)
{
    writeValue(file, group, key, value);
}

void RemoveString(const QString &file, const QString &key)
{
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.remove(key);
        settings.sync();
    }
    keepPrivate(file);
    syncToDisk(file);
}

int getWifiCount()
{
    QSettings settings(kFile, QSettings::IniFormat);
    const int count = settings.value(QStringLiteral("Global/wifiCount"), 0).toInt();
    if (count >= 0 && count <= kMaxNetworks)
        return count;
    // A damaged count would hide every saved network or overflow the next save.
    const int groups = groupCount(settings);
    qCWarning(lcNet) << "WLAN network count" << count << "out of range: read as" << groups;
    return groups;
}

int getWifiNumber()
{
    QSettings settings(kFile, QSettings::IniFormat);
    int largest = 0;
    bool any = false;
    for (const QString &group : settings.childGroups()) {
        if (!group.contains(kPrefix))
            continue;
        any = true;
        const int number = group.mid(5).toInt();
        if (number < kMaxNetworks)
            largest = qMax(largest, number);
    }
    return any ? largest + 1 : 1;
}

QString getWifiGroup(const QString &ssid)
{
    if (getWifiCount() == 0)
        return QString();
    QSettings settings(kFile, QSettings::IniFormat);
    for (const QString &group : settings.childGroups()) {
        if (group.contains(kPrefix)
            && settings.value(group + QStringLiteral("/ssid")).toString() == ssid)
            return group;
    }
    return QString();
}

QString getWifiPasswd(const QString &ssid)
{
    const QString group = getWifiGroup(ssid);
    if (group.isEmpty())
        return QString();
    QSettings settings(kFile, QSettings::IniFormat);
    return settings.value(group + QStringLiteral("/passwd")).toString();
}

bool isWifiPasswdExist(const QString &ssid)
{
    return !getWifiPasswd(ssid).isEmpty();
}

void saveWifiCount(int count)
{
    saveInt(kFile, QStringLiteral("Global"), QStringLiteral("wifiCount"), count);
}

void saveWifiPasswd(const QString &ssid, const QString &passwd)
{
    const QString group = getWifiGroup(ssid);
    if (group.isEmpty()) {
        const int count = getWifiCount();
        const QString fresh = kPrefix + QString::number(getWifiNumber());
        saveString(kFile, fresh, QStringLiteral("ssid"), ssid);
        saveString(kFile, fresh, QStringLiteral("passwd"), passwd);
        saveWifiCount(count + 1);
    } else {
        saveString(kFile, group, QStringLiteral("passwd"), passwd);
    }
    qCInfo(lcNet) << "WLAN password saved for" << ssid;
}

void RemoveWifi(QString ssid)
{
    const QString group = getWifiGroup(ssid);
    // Without a group there is nothing to remove; an empty key would clear the whole file.
    if (group.isEmpty()) {
        qCInfo(lcNet) << "no saved WLAN" << ssid << "to remove";
        return;
    }
    saveWifiCount(getWifiCount() - 1);
    RemoveString(kFile, group);
}

void getAllConnectedWiFiInfo(QVector<WiFiConnectedInfo> &list)
{
    QSettings settings(kFile, QSettings::IniFormat);
    for (const QString &group : settings.childGroups()) {
        if (!group.contains(kPrefix))
            continue;
        list.append({settings.value(group + QStringLiteral("/ssid")).toString(),
                     settings.value(group + QStringLiteral("/passwd")).toString()});
    }
}

QString getWifiGroup(const QString &ssid, const QString &bssid)
{
    if (getWifiCount() == 0)
        return QString();
    QSettings settings(kFile, QSettings::IniFormat);
    for (const QString &group : settings.childGroups()) {
        if (group.contains(kPrefix)
            && settings.value(group + QStringLiteral("/ssid")).toString() == ssid
            && settings.value(group + QStringLiteral("/bssid")).toString() == bssid)
            return group;
    }
    return QString();
}

QString getWifiPasswd(const QString &ssid, const QString &bssid)
{
    const QString group = getWifiGroup(ssid, bssid);
    if (group.isEmpty())
        return QString();
    QSettings settings(kFile, QSettings::IniFormat);
    return settings.value(group + QStringLiteral("/passwd")).toString();
}

bool isWifiPasswdExist(const QString &ssid, const QString &bssid)
{
    return !getWifiPasswd(ssid, bssid).isEmpty();
}

void saveWifiPasswd(const QString &ssid, const QString &bssid, const QString &passwd)
{
    const QString group = getWifiGroup(ssid, bssid);
    if (!group.isEmpty()) {
        saveString(kFile, group, QStringLiteral("passwd"), passwd);
    } else {
        // The first unused number: a group behind a gap in the count stays.
        const int count = getWifiCount();
        const QString fresh = kPrefix + QString::number(getWifiNumber());
        saveString(kFile, fresh, QStringLiteral("ssid"), ssid);
        saveString(kFile, fresh, QStringLiteral("bssid"), bssid);
        saveString(kFile, fresh, QStringLiteral("passwd"), passwd);
        saveWifiCount(count + 1);
    }
    qCInfo(lcNet) << "WLAN password saved for" << ssid << bssid;
}
