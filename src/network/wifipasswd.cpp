#include "wifipasswd.h"

#include "logger.h"
#include "settings/damagedfile.h"
#include "settings/durablefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

#include <sys/stat.h>

namespace {

const QString kFile = QStringLiteral("wifipasswd.ini");
const QString kPrefix = QStringLiteral("Wifi-");
// Far more networks than the instrument ever meets; a count or number past it
// is damage, and one more than it still fits an int.
constexpr int kMaxNetworks = 1000000;

// The file's keys as the one reader of our INI files takes them: every
// look-up reads the file afresh, since the launcher writes it too.
QVariantMap readFile()
{
    QVariantMap keys;
    DurableFile::readIni(kFile, &keys);
    return keys;
}

// The groups that the look-ups take for a network, in the file's order.
QStringList networkGroups(const QVariantMap &keys)
{
    QStringList groups;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const int slash = it.key().indexOf(QLatin1Char('/'));
        const QString group = it.key().left(slash);
        if (slash > 0 && group.contains(kPrefix) && !groups.contains(group))
            groups << group;
    }
    return groups;
}

QString keyOf(const QVariantMap &keys, const QString &group, const char *name)
{
    return keys.value(group + QLatin1Char('/') + QLatin1String(name)).toString();
}

// The file holds passwords: readable by the program only. The durable write
// gives the new file the old one's mode, so the mode is narrowed first.
void keepPrivate(const QString &file)
{
    if (QFile::exists(file))
        ::chmod(QFile::encodeName(file).constData(), S_IRUSR | S_IWUSR);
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
// write; a file that cannot be written (a full disk) stays as it was, and one
// in place without the folder's sync is what the next look-up reads. The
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
    bool placed = false;
    // A new file is closed to others from its first byte.
    if (DurableFile::replaceIni(file, keys, &why, S_IRUSR | S_IWUSR, &placed))
        return true;
    DurableFile::sayRefused("saved WLAN networks", file, why, placed, lcNet);
    return false;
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

// The lock a look-up and its write are made under: without it two saves
// of new networks could take one number, so nothing is written.
bool heldForChange(const DurableFile::Lock &lock)
{
    if (lock.held())
        return true;
    qCWarning(lcNet) << "saved WLAN networks: cannot write" << kFile << ":" << lock.why();
    return false;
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
    const QVariantMap keys = readFile();
    const int count = keys.value(countKey(), 0).toInt();
    if (count >= 0 && count <= kMaxNetworks)
        return count;
    // A damaged count would hide every saved network or overflow the next save.
    const int groups = networkGroups(keys).size();
    qCWarning(lcNet) << "WLAN network count" << count << "out of range: read as" << groups;
    return groups;
}

int getWifiNumber()
{
    int largest = 0;
    bool any = false;
    for (const QString &group : networkGroups(readFile())) {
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
    const QVariantMap keys = readFile();
    for (const QString &group : networkGroups(keys)) {
        if (keyOf(keys, group, "ssid") == ssid)
            return group;
    }
    return QString();
}

QString getWifiPasswd(const QString &ssid)
{
    const QString group = getWifiGroup(ssid);
    if (group.isEmpty())
        return QString();
    return keyOf(readFile(), group, "passwd");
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
    if (!heldForChange(lock))
        return false;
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
    if (!heldForChange(lock))
        return false;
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
    const QVariantMap keys = readFile();
    for (const QString &group : networkGroups(keys))
        list.append({keyOf(keys, group, "ssid"), keyOf(keys, group, "passwd")});
}

QString getWifiGroup(const QString &ssid, const QString &bssid)
{
    if (getWifiCount() == 0)
        return QString();
    const QVariantMap keys = readFile();
    for (const QString &group : networkGroups(keys)) {
        if (keyOf(keys, group, "ssid") == ssid && keyOf(keys, group, "bssid") == bssid)
            return group;
    }
    return QString();
}

QString getWifiPasswd(const QString &ssid, const QString &bssid)
{
    const QString group = getWifiGroup(ssid, bssid);
    if (group.isEmpty())
        return QString();
    return keyOf(readFile(), group, "passwd");
}

bool isWifiPasswdExist(const QString &ssid, const QString &bssid)
{
    return !getWifiPasswd(ssid, bssid).isEmpty();
}

bool saveWifiPasswd(const QString &ssid, const QString &bssid, const QString &passwd)
{
    const DurableFile::Lock lock(kFile);
    if (!heldForChange(lock))
        return false;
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
