#include "wifipasswd.h"

#include "logger.h"
#include "settings/damagedfile.h"
#include "settings/durablefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

#include <functional>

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

// The file holds passwords: readable by the program only. The durable write
// gives the new file the old one's mode, so the mode is narrowed first.
void keepPrivate(const QString &file)
{
    if (QFile::exists(file))
        ::chmod(QFile::encodeName(file).constData(), S_IRUSR | S_IWUSR);
}

// Created 0600 before the first write, so the passwords are never readable by others.
void createPrivate(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0)
        ::close(fd);
}

// A file that does not parse would refuse every later password: a copy of it
// is kept beside it (closed to others, as the file), and it is written again
// from what it still reads.
bool keepDamaged(const QString &file, int readable)
{
    if (!DamagedFile::keepAside(file)) {
        qCWarning(lcNet) << "saved WLAN networks:" << file << "does not parse: not written";
        return false;
    }
    qCWarning(lcNet) << "saved WLAN networks:" << file << "written again from the" << readable
                     << "network keys it still reads";
    return true;
}

// Reads the whole file, changes it and writes it whole through the durable
// write; a file that cannot be written (a full disk) stays as it was. The
// caller holds the file's lock from what it looked up to the write.
bool changeFile(const QString &file, const std::function<void(QVariantMap &keys)> &change)
{
    const DurableFile::Lock lock(file);
    if (!lock.held()) {
        qCWarning(lcNet) << "saved WLAN networks: cannot write" << file << ":" << lock.why();
        return false;
    }
    const bool existed = QFile::exists(file);
    if (existed)
        keepPrivate(file);
    else
        createPrivate(file);
    QVariantMap keys;
    if (existed && QFileInfo(file).size() > 0) {
        // The parse status is not enough: a file another reader parsed first
        // reads as whole. Only a network's own keys, in any group the lookups
        // take for a network, are carried over; a damaged line may read as a
        // key that cannot be written back.
        bool whole = DurableFile::readIni(file, &keys);
        static const QRegularExpression own(
                QStringLiteral("^(Global/wifiCount|[^/]*Wifi-[^/]*/(ssid|bssid|passwd))\\z"));
        for (auto it = keys.begin(); it != keys.end();) {
            whole = whole && own.match(it.key()).hasMatch();
            it = own.match(it.key()).hasMatch() ? std::next(it) : keys.erase(it);
        }
        if (!whole && !keepDamaged(file, keys.size()))
            return false;
    }
    change(keys);
    QString why;
    if (!DurableFile::replaceIni(file, keys, &why)) {
        if (!existed)
            QFile::remove(file);
        qCWarning(lcNet) << "saved WLAN networks: cannot write" << file << ":" << why
                         << "; the file stays as it was";
        return false;
    }
    return true;
}

// A key, or a group with every key in it, as QSettings removes them.
void removeKey(QVariantMap &keys, const QString &key)
{
    const QString below = key + QLatin1Char('/');
    for (auto it = keys.begin(); it != keys.end();) {
        if (key.isEmpty() || it.key() == key || it.key().startsWith(below))
            it = keys.erase(it);
        else
            ++it;
    }
}

QString countKey()
{
    return QStringLiteral("Global/wifiCount");
}

// A new network's group with its keys and the count that includes it, in one write.
bool saveNew(const QVariantMap &values)
{
    const int count = getWifiCount();
    const QString fresh = kPrefix + QString::number(getWifiNumber()) + QLatin1Char('/');
    return changeFile(kFile, [&](QVariantMap &keys) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            keys.insert(fresh + it.key(), it.value());
        keys.insert(countKey(), count + 1);
    });
}

} // namespace

bool saveString(const QString &file, const QString &group, const QString &key, const QString &value)
{
    return changeFile(
            file, [&](QVariantMap &keys) { keys.insert(group + QLatin1Char('/') + key, value); });
}

bool saveInt(const QString &file, const QString &group, const QString &key, const int &value)
{
    return changeFile(
            file, [&](QVariantMap &keys) { keys.insert(group + QLatin1Char('/') + key, value); });
}

bool RemoveString(const QString &file, const QString &key)
{
    return changeFile(file, [&](QVariantMap &keys) { removeKey(keys, key); });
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

bool saveWifiCount(int count)
{
    return saveInt(kFile, QStringLiteral("Global"), QStringLiteral("wifiCount"), count);
}

bool saveWifiPasswd(const QString &ssid, const QString &passwd)
{
    // One writer from the look-up to the write: two saves of new networks
    // would otherwise take the same number, one over the other.
    const DurableFile::Lock lock(kFile);
    const QString group = getWifiGroup(ssid);
    const bool saved = group.isEmpty()
            ? saveNew({{QStringLiteral("ssid"), ssid}, {QStringLiteral("passwd"), passwd}})
            : saveString(kFile, group, QStringLiteral("passwd"), passwd);
    if (saved)
        qCInfo(lcNet) << "WLAN password saved for" << ssid;
    return saved;
}

bool RemoveWifi(QString ssid)
{
    const DurableFile::Lock lock(kFile);
    const QString group = getWifiGroup(ssid);
    // Without a group there is nothing to remove; an empty key would clear the whole file.
    if (group.isEmpty()) {
        qCInfo(lcNet) << "no saved WLAN" << ssid << "to remove";
        return false;
    }
    const int count = getWifiCount() - 1;
    return changeFile(kFile, [&](QVariantMap &keys) {
        keys.insert(countKey(), count);
        removeKey(keys, group);
    });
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

bool saveWifiPasswd(const QString &ssid, const QString &bssid, const QString &passwd)
{
    const DurableFile::Lock lock(kFile);
    const QString group = getWifiGroup(ssid, bssid);
    // A new network takes the first unused number: a group behind a gap in the count stays.
    const bool saved = !group.isEmpty() ? saveString(kFile, group, QStringLiteral("passwd"), passwd)
                                        : saveNew({{QStringLiteral("ssid"), ssid},
                                                   {QStringLiteral("bssid"), bssid},
                                                   {QStringLiteral("passwd"), passwd}});
    if (saved)
        qCInfo(lcNet) << "WLAN password saved for" << ssid << bssid;
    return saved;
}
