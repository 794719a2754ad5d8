#include "devicesettingini.h"

#include "damagedfile.h"
#include "durablefile.h"
#include "initext.h"
#include "secretstore.h"
#include "settingdefaults.h"
#include "storednumber.h"

#include "platform/netinterface.h"

#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QVector>
#include <QtDebug>
#include <mutex>

#include <algorithm>
#include <climits>

namespace {
const char kFileName[] = "./Setting.ini";
// The file as it was after the last successful save.
const char kCopyName[] = "./Setting.ini.bak";

QByteArray readAll(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A key only the file's own name may set (a server, the identity, a secret).
bool keptUnderOwnName(const QString &key);

// The keys of an INI file as the store reads them; false when it does not parse.
bool iniKeys(const QString &file, QStringList *keys)
{
    QFile in(file);
    QVariantMap read;
    const bool whole = in.open(QIODevice::ReadOnly)
            && DurableFile::parseIniNormalised(in.readAll(), &read, nullptr, &keptUnderOwnName);
    *keys = read.keys();
    return whole;
}

// The keys a save of the program removes: a save cut between its file and
// its copy leaves them in the copy alone, which is no loss.
const char *const kRemovedBySaves[] = {"calibrate/password"};

// The keys the program reads or writes besides those of the first start.
// Any other key of the file is another writer's, which it may remove.
const char *const kOwnBeyondFirstStart[] = {"position/iccid",
                                            "loginUser/name",
                                            "CalibrateSuccess/time",
                                            "Engineering/pinghost",
                                            "Engineering/consolebroker",
                                            "Engineering/consoleport",
                                            "service/email",
                                            "server/brokeruser",
                                            "server/main",
                                            "server/second",
                                            "server/localbroker",
                                            "refrange/kplusupgraded"};

// Keys the factory restore leaves alone: identity, language and board type.
const char *const kKeptOnRestore[] = {"device/deviceID", "Language/languagetype", "Hardware/FPGA"};

QString empty()
{
    return QStringLiteral("");
}

std::mutex sourceMutex;
std::function<QString()> machineIdSource;

// What the database answers when it has no id (or no file).
QString machineId()
{
    std::function<QString()> source;
    {
        std::lock_guard<std::mutex> locker(sourceMutex);
        source = machineIdSource;
    }
    if (!source) {
        qDebug("Setting.ini: no machine id source, first start writes \"unset\"");
        return QStringLiteral("unset");
    }
    return source();
}
} // namespace

void DeviceSettingIni::setMachineIdSource(std::function<QString()> source)
{
    std::lock_guard<std::mutex> locker(sourceMutex);
    machineIdSource = std::move(source);
}

DeviceSettingIni *DeviceSettingIni::Instance()
{
    static DeviceSettingIni *const instance = new DeviceSettingIni;
    return instance;
}

DeviceSettingIni::DeviceSettingIni()
    : m_file(QLatin1String(kFileName))
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
    checkAtStart();
    m_file.setCopy(QLatin1String(kCopyName));
    m_file.setRenameRefused(&keptUnderOwnName);
    // A file another writer emptied, cut or garbled is never the truth: it
    // is judged as the start judges it, and against every key the program holds.
    m_file.setJudge([](const QVariantMap &read, bool whole, const QVariantMap &held) {
        return judgeFile(read.keys(), whole, copyKeys(), held).why;
    });
    m_file.reload();
    if (!QFile::exists(QLatin1String(kFileName)))
        writeDefaults(false);
    movePasswordToSecretStore();
}

DeviceSettingIni::StartNotice DeviceSettingIni::startNotice() const
{
    return m_notice;
}

// A file cut short or emptied reads as built-in values without a word. The
// copy kept after each save knows every key the program wrote: a file that
// does not parse, holds nothing, or lost keys the copy has is replaced by it,
// once its own bytes are kept beside it.
void DeviceSettingIni::checkAtStart()
{
    const QString file = QLatin1String(kFileName);
    const QString copy = QLatin1String(kCopyName);
    DurableFile::sweep(QFileInfo(file).absolutePath()); // the temporaries of a write cut short
    const QStringList had = copyKeys();
    if (!QFile::exists(file)) {
        // Only a first start has neither: a lost file is no factory reset.
        if (!had.isEmpty() && writeFileDurably(file, readAll(copy))) {
            qWarning("Setting.ini missing: replaced by the copy of the last save");
            m_notice.restored = true;
        }
        return;
    }
    QStringList have;
    const bool parses = iniKeys(file, &have);
    const Judged judged = judgeFile(have, parses, had, QVariantMap());
    if (judged.why.isEmpty()) {
        if (!judged.missing.isEmpty())
            qWarning() << "Setting.ini: sections" << judged.missing
                       << "absent, read as built-in values";
        // A received file placed and cut before its copy: the copy follows it.
        const QByteArray bytes = readAll(file);
        if (readAll(copy) != bytes && !writeFileDurably(copy, bytes))
            qWarning("Setting.ini: its copy cannot be brought up to date");
        return;
    }
    if (!had.isEmpty()) {
        if (DamagedFile::keepAside(file) && writeFileDurably(file, readAll(copy))) {
            qWarning() << "Setting.ini damaged (" << judged.why
                       << "): replaced by the copy of the last save";
            m_notice.restored = true;
            return;
        }
        qWarning("Setting.ini damaged and its copy could not be put in place");
    }
    m_notice.reset = parses && judged.missing.size() < defaultGroups().size() ? judged.missing
                                                                              : defaultGroups();
    qWarning() << "Setting.ini damaged, no copy to restore: read as built-in values:"
               << m_notice.reset;
}

// The keys of the copy of the last save; none when it is missing, empty or
// does not parse.
QStringList DeviceSettingIni::copyKeys()
{
    const QString copy = QLatin1String(kCopyName);
    QStringList had;
    if (!QFile::exists(copy) || !iniKeys(copy, &had))
        had.clear();
    return had;
}

// Why a file holding `have` is not the settings, as the start judges it: it
// does not parse, holds no section of the first-start file, or lost keys of
// the program's own that its copy holds. A running program judges against
// every such key it holds, which a copy that is missing or damaged may not know.
DeviceSettingIni::Judged DeviceSettingIni::judgeFile(const QStringList &have, bool parses,
                                                     const QStringList &had,
                                                     const QVariantMap &held)
{
    static const QSet<QString> own = [] {
        QSet<QString> keys;
        for (const Entry &e : defaultEntries(QString()))
            keys.insert(QLatin1String(e.key));
        for (const char *key : kOwnBeyondFirstStart)
            keys.insert(QLatin1String(key));
        for (const char *key : kRemovedBySaves)
            keys.remove(QLatin1String(key));
        return keys;
    }();
    Judged judged;
    const QStringList known = held.isEmpty() ? had : QStringList(held.keys());
    for (const QString &key : known) {
        if (!have.contains(key) && own.contains(key))
            judged.lost << key;
    }
    for (const Entry &e : defaultEntries(QString())) {
        const QString group = QString::fromLatin1(e.key).section(QLatin1Char('/'), 0, 0);
        if (!judged.missing.contains(group)
            && std::none_of(have.begin(), have.end(), [&group](const QString &k) {
                   return k.startsWith(group + QLatin1Char('/'));
               }))
            judged.missing << group;
    }
    if (!parses)
        judged.why = QStringLiteral("does not parse");
    else if (judged.missing.size() == defaultGroups().size())
        judged.why = QStringLiteral("holds none of the settings");
    else if (!judged.lost.isEmpty())
        judged.why = QStringLiteral("lost %1 keys (%2)")
                             .arg(judged.lost.size())
                             .arg(judged.lost.mid(0, 5).join(QLatin1String(", ")));
    return judged;
}

QStringList DeviceSettingIni::defaultGroups()
{
    QStringList groups;
    for (const Entry &e : defaultEntries(QString())) {
        const QString group = QString::fromLatin1(e.key).section(QLatin1Char('/'), 0, 0);
        if (!groups.contains(group))
            groups << group;
    }
    return groups;
}

void DeviceSettingIni::reloadIni()
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
    m_file.reload();
}

namespace {
std::mutex adoptHookMutex;
std::function<void(const char *)> adoptHook;

void adoptStep(const char *step)
{
    std::function<void(const char *)> hook;
    {
        std::lock_guard<std::mutex> locker(adoptHookMutex);
        hook = adoptHook;
    }
    if (hook)
        hook(step);
}

// What names the instrument, what decides what is installed and how the
// launcher starts, and every server the instrument takes programs, settings
// or commands from (update and calibration server, cloud and console
// brokers): the instrument's own values stay whatever a received file says.
bool keptFromAfar(const QString &key)
{
    for (const char *group : {"Update/", "launcher/", "server/"}) {
        if (key.startsWith(QLatin1String(group), Qt::CaseInsensitive))
            return true;
    }
    for (const char *kept : {"device/deviceID", "Hardware/FPGA", "Engineering/consolebroker",
                             "Engineering/consoleport"}) {
        if (key.compare(QLatin1String(kept), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A secret never comes from afar: the password the start moves into the
// secret store, the store's own section, and any key that names one.
bool namesSecret(const QString &key)
{
    if (key.startsWith(QLatin1String("security/"), Qt::CaseInsensitive))
        return true;
    const QString name = key.section(QLatin1Char('/'), -1);
    for (const char *word : {"password", "passwd", "secret", "digest"}) {
        if (name.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool keptUnderOwnName(const QString &key)
{
    return keptFromAfar(key) || namesSecret(key);
}

// The name a received key is judged and written by: "Update//soft",
// "/Update/soft" and "Update\\soft" are all "Update/soft".
QString receivedName(const QString &key)
{
    return IniText::normalisedKey(QString(key).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// Whether a received value is one the instrument can use. Keys the
// program does not know are taken as they come.
bool usableFromAfar(const QString &key, const QVariant &value)
{
    struct Range
    {
        const char *key;
        qint64 low, high;
    };
    // 0 languagetype is "not yet chosen": it would send the next start back
    // to the first-start language screen.
    static const Range ranges[] = {
            {"Language/languagetype", 1, 8},   {"print/printtips", 0, 2},
            {"print/printtype", 0, 1},         {"print/printmodel", 0, 2},
            {"report/name", 0, 1},             {"report/id", 0, 1},
            {"report/age", 0, 1},              {"report/office", 0, 1},
            {"report/patienttype", 0, 1},      {"report/identity", 0, 1},
            {"sound/volume", 0, 1},            {"sound/button", 0, 1},
            {"sampletype/WholeBlood", 0, 1},   {"sampletype/Serum", 0, 1},
            {"sampletype/Plasma", 0, 1},       {"unit/unittype", 0, 1},
            {"debug/touch", 0, 1},             {"time/auto", 0, 1},
            {"Baudrate/rate", 0, 4},           {"net/type", 0, 2},
            {"net/way", 0, 2},                 {"eth0/dhcp", 0, 1},
            {"eth0/autoip", 0, 1},             {"Paneltypehelp/paneltypehelp", 0, 1},
            {"Paneltypehelp/bluefilm", 0, 1},  {"check/error", 0, 1},
            {"check/irerr", 0, INT_MAX},       {"check/0215error", 0, 2},
            {"check/0216error", 0, 2},         {"check/0214error", 0, 2},
            {"check/0207error", 0, 2},         {"Version/version", 0, INT_MAX},
            {"lasttemp/lasttime", 0, INT_MAX}, {"lastrestore/lastrestoretime", 0, UINT_MAX},
            {"lastreboot/lasttime", 0, INT_MAX}, {"Sponge/year", 0, 9999},
            {"Sponge/month", 0, 12},           {"position/mcc", 0, 999},
            {"position/mnc", 0, 999},          {"position/lac", 0, UINT_MAX},
            {"position/ci", 0, UINT_MAX},      {"position/time", 0, UINT_MAX},
            {"testmode/testmode", 0, 1},       {"Engineering/consoleport", 1, 65535},
    };
    for (const Range &r : ranges) {
        if (key == QLatin1String(r.key))
            return StoredNumber::whole(value, r.low, r.high);
    }
    const QString text = value.toString().trimmed();
    if (key == QLatin1String("net/port"))
        return text.isEmpty() || StoredNumber::whole(text, 1, 65535);
    if (key == QLatin1String("eth0/ip"))
        return text.isEmpty() || NetInterface::isIpv4(text);
    return true;
}

bool isLisKey(const QString &key)
{
    for (const char *lis : {"net/ip", "net/port", "net/type", "net/way"}) {
        if (key == QLatin1String(lis))
            return true;
    }
    return false;
}

// A name a resolver takes: labels of letters, digits and hyphens, the last
// not all digits ("1.2.3.256" is a mistyped address, not a name).
bool isHostName(const QString &text)
{
    static const QRegularExpression label(
            QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\z"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+\\z"));
    if (text.size() > 253)
        return false;
    const QStringList labels = text.split(QLatin1Char('.'));
    for (const QString &l : labels) {
        if (!label.match(l).hasMatch())
            return false;
    }
    return !digits.match(labels.last()).hasMatch();
}

bool isPostUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
            && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// The LIS keys work only together: the link reads the address by the way it
// is told to reach the LIS (TCP: an IPv4 address or a host name, with a
// port; HTTP: the URL it posts to; none: what the last link used). Why the
// group as it would stand after a received file would not serve; empty when
// it would.
QString lisGroupFault(const QVariantMap &received, const QVariantMap &held)
{
    for (auto it = received.cbegin(); it != received.cend(); ++it) {
        if (!usableFromAfar(it.key(), it.value()))
            return it.key() + QStringLiteral(" is out of range");
    }
    const auto value = [&](const char *key) {
        const QString k = QLatin1String(key);
        return received.contains(k) ? received.value(k) : held.value(k);
    };
    if (value("net/ip").userType() == QMetaType::QStringList)
        return QStringLiteral("net/ip holds a list");
    const QString ip = value("net/ip").toString();
    qint64 way = 0;
    StoredNumber::whole(value("net/way"), 0, 2, &way);
    const bool tcp = NetInterface::isIpv4(ip) || isHostName(ip);
    if (ip.isEmpty() || (way == 0 && (tcp || isPostUrl(ip))))
        return QString();
    if (way == 1 && !tcp)
        return QStringLiteral("net/ip is no IPv4 address or host name for TCP");
    if (way == 1 && value("net/port").toString().trimmed().isEmpty())
        return QStringLiteral("TCP without net/port");
    if (way == 2 && !isPostUrl(ip))
        return QStringLiteral("net/ip is no http URL for HTTP");
    if (way == 0)
        return QStringLiteral("net/ip is neither an address, a host name nor an http URL");
    return QString();
}
} // namespace

namespace {
using Field = std::pair<const char *, QVariant>;

// A record's fields by the keys they are stored under.
QVariantMap fields(std::initializer_list<Field> list)
{
    QVariantMap keys;
    for (const Field &f : list)
        keys.insert(QLatin1String(f.first), f.second);
    return keys;
}

QVariantMap fieldsOf(const Print &p)
{
    return fields({{"print/printtips", p.printtips}, {"print/printmodel", p.printmodel}});
}

QVariantMap fieldsOf(const HosptialInfo &h)
{
    return fields({{"report/reporttitle", h.reporttitle},
                   {"report/phone", h.phone},
                   {"report/dealer", h.dealer}});
}

QVariantMap fieldsOf(const SampleTypeSelect &s)
{
    return fields({{"sampletype/WholeBlood", s.WholeBlood},
                   {"sampletype/Serum", s.Serum},
                   {"sampletype/Plasma", s.Plasma}});
}

QVariantMap fieldsOf(const Sound &s)
{
    return fields({{"sound/volume", s.volume}, {"sound/button", s.button}});
}

QVariantMap fieldsOf(const NetLIS &n)
{
    return fields(
            {{"net/ip", n.ip}, {"net/port", n.port}, {"net/type", n.type}, {"net/way", n.way}});
}

// The fields of `record` that differ from the record as its caller read it.
QVariantMap changedSince(const QVariantMap &record, const QVariantMap &asRead)
{
    QVariantMap keys;
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        if (IniText::valueText(it.value()) != IniText::valueText(asRead.value(it.key())))
            keys.insert(it.key(), it.value());
    }
    return keys;
}
} // namespace

void DeviceSettingIni::setAdoptStepHook(std::function<void(const char *)> hook)
{
    std::lock_guard<std::mutex> locker(adoptHookMutex);
    adoptHook = std::move(hook);
}

// The received file is judged and merged with the values the program holds
// in its map and written once: a cut leaves the old settings with their
// copy, or the received ones (their copy follows at the next start).
bool DeviceSettingIni::adoptReceived(const QByteArray &contents, QString *why)
{
    const auto refuse = [why](const QString &text) {
        qWarning() << "Setting.ini received:" << text << "; the settings stay as they were";
        if (why)
            *why = text;
        return false;
    };
    std::lock_guard<std::mutex> locker(m_file.mutex());
    // Judged, merged and written in one hold of the folder's lock, against
    // what the file holds now: no other writer's save comes in between.
    const DurableFile::Lock lock {QLatin1String(kFileName)};
    if (!lock.held())
        return refuse(QStringLiteral("cannot be written: ") + lock.why());
    m_file.refresh();
    const QVariantMap held = m_file.held();
    QVariantMap received;
    if (!IniText::parse(contents, &received))
        return refuse(QStringLiteral("does not parse"));
    QVariantMap keys, lis;
    QStringList kept, secrets, unusable;
    for (auto it = received.cbegin(); it != received.cend(); ++it) {
        // Judged and written under the name the program reads it by.
        const QString key = receivedName(it.key());
        if (key.isEmpty())
            continue;
        if (namesSecret(key)) {
            secrets << key;
        } else if (keptFromAfar(key)) {
            if (it.value().toString() != held.value(key).toString())
                kept << key; // what the sender wanted otherwise
        } else if (isLisKey(key)) {
            lis.insert(key, it.value()); // judged together below
        } else if (!usableFromAfar(key, it.value())) {
            unusable << key;
        } else {
            keys.insert(key, it.value());
        }
    }
    const QString lisRefused = lis.isEmpty() ? QString() : lisGroupFault(lis, held);
    if (lisRefused.isEmpty()) {
        for (auto it = lis.cbegin(); it != lis.cend(); ++it)
            keys.insert(it.key(), it.value());
    }
    // What the sender left out, or may not change, stays the instrument's.
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        if (!keys.contains(it.key()))
            keys.insert(it.key(), it.value());
    }
    const QString idKey = QStringLiteral("device/deviceID");
    for (const Entry &e : defaultEntries(keys.contains(idKey) ? QString() : machineId())) {
        const QString key = QLatin1String(e.key);
        if (!keys.contains(key))
            keys.insert(key, e.value);
    }
    qDebug() << "Setting.ini received:" << received.size() << "keys, the rest the instrument's";
    if (!kept.isEmpty())
        qWarning() << "Setting.ini received: the instrument's own values kept for" << kept;
    if (!secrets.isEmpty())
        qWarning() << "Setting.ini received: secrets are never taken from afar, left out:"
                   << secrets;
    if (!unusable.isEmpty())
        qWarning() << "Setting.ini received: values the instrument cannot use, its own kept for"
                   << unusable;
    if (!lis.isEmpty() && lisRefused.isEmpty())
        qInfo() << "Setting.ini received: the LIS settings taken together:" << lis.keys();
    else if (!lis.isEmpty())
        qWarning().noquote() << "Setting.ini received: the LIS settings not taken, the instrument's"
                             << "own kept together:" << lisRefused;
    adoptStep("merged");
    if (!m_file.change(keys, QStringList(), &adoptStep)) {
        if (!m_file.lastPlaced())
            return refuse(QStringLiteral("cannot be put in place: ") + m_file.lastError());
        // Taken and in use, only not known to be on the disk.
        qWarning() << "Setting.ini received: taken, but" << m_file.lastError()
                   << "; a power cut may undo it";
        if (why)
            *why = m_file.lastError();
        return false;
    }
    return true;
}

bool DeviceSettingIni::namesSecret(const QString &key)
{
    return ::namesSecret(key);
}

void DeviceSettingIni::RestoreFac()
{
    std::lock_guard<std::mutex> locker(m_file.mutex());
    writeDefaults(true);
    const QString builtIn = SettingDefaults::calibratePassword();
    if (SecretStore::value("calibratepassword", builtIn) != builtIn)
        SecretStore::setValue("calibratepassword", builtIn);
}

// Earlier versions kept the calibration password in this file: it moves to
// the secret store once, from the instrument's own file of before the store
// existed. Once the store is there, a password found in the file came from
// elsewhere and only leaves the file. An empty or damaged store is none: the
// password leaves the file only once the store reads back holding it, and
// until then it stays the one in force.
void DeviceSettingIni::movePasswordToSecretStore()
{
    const QString key = QStringLiteral("calibrate/password");
    if (!m_file.contains(key))
        return;
    const QString builtIn = SettingDefaults::calibratePassword();
    // An empty password of an earlier version would accept an empty entry: it
    // moves as the built-in one.
    const QString stored = m_file.value(key).toString();
    if (SecretStore::exists()) {
        qWarning("Setting.ini: a calibration password beside the secret store is not taken");
    } else if (!stored.isEmpty() && stored != builtIn
               && !SecretStore::setValue("calibratepassword", stored)) {
        qWarning("Setting.ini: calibration password could not be moved: left in place");
        return;
    } else {
        qDebug("Setting.ini: calibration password moved to the secret store");
    }
    m_file.remove(key);
    m_file.flush();
}

// The first-start values in the order the file has always been written.
std::vector<DeviceSettingIni::Entry> DeviceSettingIni::defaultEntries(const QString &deviceId)
{
    return {
            {"device/deviceID", deviceId},
            {"print/printtips", 0},
            {"print/printtype", 1},
            {"report/reporttitle", empty()},
            {"report/phone", empty()},
            {"report/dealer", empty()},
            {"report/name", 1},
            {"report/id", 1},
            {"report/age", 1},
            {"report/office", 1},
            {"report/patienttype", 1},
            {"report/identity", 0},
            {"report/remarks", empty()},
            {"lastupload/lastuploaddate", empty()},
            {"sound/volume", 1},
            {"sound/button", 0},
            {"lastcalibrate/lastcalibratetime", empty()},
            {"sampletype/WholeBlood", 1},
            {"sampletype/Serum", 0},
            {"sampletype/Plasma", 0},
            {"Language/languagetype", 0},
            {"unit/unittype", 1},
            {"debug/touch", 0},
            {"lasttemp/lasttime", 0},
            {"lastrestore/lastrestoretime", 0u},
            {"time/auto", 1},
            {"Baudrate/rate", 0},
            {"Update/soft", empty()},
            {"Update/h747", empty()},
            {"Update/FPGA", empty()},
            {"Update/softsize", 0},
            {"Update/h747size", 0},
            {"Update/FPGAsize", 0},
            {"position/mcc", 0},
            {"position/mnc", 0},
            {"position/lac", 0u},
            {"position/ci", 0u},
            {"position/time", 0u},
            {"testmode/testmode", 0},
            {"Paneltypehelp/paneltypehelp", 0},
            {"print/printmodel", 0},
            {"check/error", 0},
            {"check/irerr", 0},
            {"Paneltypehelp/bluefilm", 0},
            {"Sponge/year", 0},
            {"Sponge/month", 0},
            {"check/0215error", 0},
            {"check/0216error", 0},
            {"check/0214error", 0},
            {"check/0207error", 0},
            {"Version/version", 0},
            {"Hardware/FPGA", 0},
            {"net/ip", empty()},
            {"net/port", empty()},
            {"net/type", 0},
            {"net/way", 0},
            {"eth0/dhcp", 0},
            {"eth0/autoip", 0},
            {"eth0/ip", empty()},
            {"lastreboot/lasttime", 0},
    };
}

void DeviceSettingIni::writeDefaults(bool restore)
{
    const QString deviceId = restore ? QString() : machineId();
    QVariantMap keys;
    for (const Entry &e : defaultEntries(deviceId)) {
        if (restore
            && std::find_if(std::begin(kKeptOnRestore), std::end(kKeptOnRestore),
                            [&e](const char *k) { return qstrcmp(k, e.key) == 0; })
                    != std::end(kKeptOnRestore))
            continue;
        keys.insert(QLatin1String(e.key), e.value);
    }
    // A password a failed move left here would stay in force past the restore.
    const QStringList removed
            = restore ? QStringList {QStringLiteral("calibrate/password")} : QStringList();
    // Every key the restore names is written, whatever another writer left.
    m_file.change(keys, removed);
}

// Every key named is written over what the file holds now, whatever the
// program held before: another writer's value of any other key stays. A
// refused write leaves the map as the file is.
bool DeviceSettingIni::write(std::initializer_list<Entry> entries)
{
    QVariantMap keys;
    for (const Entry &e : entries)
        keys.insert(QLatin1String(e.key), e.value);
    return write(keys);
}

bool DeviceSettingIni::write(const QVariantMap &keys)
{
    if (keys.isEmpty()) // nothing changed, nothing written
        return true;
    std::lock_guard<std::mutex> locker(m_file.mutex());
    return m_file.change(keys);
}

// A stored text that is no number reads as the key's default, as a missing key does.
int DeviceSettingIni::intAt(const char *key, int defaultValue) const
{
    const QVariant stored = m_file.value(QLatin1String(key));
    if (!stored.isValid())
        return defaultValue;
    qint64 v = 0;
    if (StoredNumber::whole(stored, INT_MIN, INT_MAX, &v))
        return int(v);
    qWarning() << "Setting.ini:" << key << "=" << stored.toString() << "is no number, using"
               << defaultValue;
    return defaultValue;
}

uint DeviceSettingIni::uintAt(const char *key) const
{
    const QVariant stored = m_file.value(QLatin1String(key));
    if (!stored.isValid())
        return 0;
    qint64 v = 0;
    if (!StoredNumber::whole(stored, 0, UINT_MAX, &v))
        qWarning() << "Setting.ini:" << key << "=" << stored.toString() << "is no number, using 0";
    return uint(v);
}

QString DeviceSettingIni::textAt(const char *key, const QString &defaultValue) const
{
    return m_file.value(QLatin1String(key), defaultValue).toString();
}

std::unique_lock<std::mutex> DeviceSettingIni::lockedFresh()
{
    std::unique_lock<std::mutex> locker(m_file.mutex());
    m_file.refresh();
    return locker;
}

int DeviceSettingIni::readInt(const char *key, int defaultValue)
{
    const auto locker = lockedFresh();
    return intAt(key, defaultValue);
}

uint DeviceSettingIni::readUInt(const char *key)
{
    const auto locker = lockedFresh();
    return uintAt(key);
}

QString DeviceSettingIni::readText(const char *key, const QString &defaultValue)
{
    const auto locker = lockedFresh();
    return textAt(key, defaultValue);
}

bool DeviceSettingIni::isValidDeviceId(const QString &id)
{
    if (id.isEmpty())
        return false;
    for (const QChar c : id) {
        const char l = c.toLatin1();
        const bool ok = c.unicode() < 0x80
                && ((l >= '0' && l <= '9') || (l >= 'A' && l <= 'Z') || (l >= 'a' && l <= 'z')
                    || l == '-' || l == '_');
        if (!ok)
            return false;
    }
    return true;
}

bool DeviceSettingIni::setDeviceID(const QString &id)
{
    return write({{"device/deviceID", id}});
}
QString DeviceSettingIni::getDeviceID()
{
    return readText("device/deviceID");
}

QString DeviceSettingIni::getServicePingHost()
{
    return readText("Engineering/pinghost", QStringLiteral("192.168.1.100"));
}

bool DeviceSettingIni::setConsoleBroker(const QString &host, int port)
{
    return write({{"Engineering/consolebroker", host}, {"Engineering/consoleport", port}});
}

QString DeviceSettingIni::getConsoleBroker()
{
    return readText("Engineering/consolebroker", SettingDefaults::localServer());
}

int DeviceSettingIni::getConsolePort()
{
    return readInt("Engineering/consoleport", 1883);
}

bool DeviceSettingIni::setPrinttips(const Print &print, const Print &asRead)
{
    return write(changedSince(fieldsOf(print), fieldsOf(asRead)));
}

Print DeviceSettingIni::getPrinttips()
{
    const auto locker = lockedFresh();
    Print p;
    p.printtips = intAt("print/printtips", 0);
    p.printmodel = intAt("print/printmodel", 0);
    return p;
}

bool DeviceSettingIni::setPrinttype(quint8 type)
{
    return write({{"print/printtype", int(type)}});
}
int DeviceSettingIni::getPrinttype()
{
    return readInt("print/printtype", 1);
}

bool DeviceSettingIni::setHosptialinfo(const HosptialInfo &info)
{
    return write(fieldsOf(info));
}

bool DeviceSettingIni::setHosptialinfo(const HosptialInfo &info, const HosptialInfo &asRead)
{
    return write(changedSince(fieldsOf(info), fieldsOf(asRead)));
}

HosptialInfo DeviceSettingIni::getHosptialinfo()
{
    const auto locker = lockedFresh();
    HosptialInfo h;
    h.reporttitle = textAt("report/reporttitle");
    h.phone = textAt("report/phone");
    h.dealer = textAt("report/dealer");
    return h;
}

bool DeviceSettingIni::setPatientInfoInput(const PatientInfoInput &input)
{
    return write({{"report/name", input.name},
                  {"report/id", input.id},
                  {"report/age", input.age},
                  {"report/office", input.office},
                  {"report/patienttype", input.patienttype},
                  {"report/identity", input.identity}});
}

PatientInfoInput DeviceSettingIni::getPatientInfoInput()
{
    const auto locker = lockedFresh();
    PatientInfoInput p;
    p.name = intAt("report/name", 1);
    p.id = intAt("report/id", 1);
    p.age = intAt("report/age", 1);
    p.office = intAt("report/office", 1);
    p.patienttype = intAt("report/patienttype", 1);
    p.identity = intAt("report/identity", 0);
    return p;
}

bool DeviceSettingIni::setSampleTypeSelect(const SampleTypeSelect &select,
                                           const SampleTypeSelect &asRead)
{
    return write(changedSince(fieldsOf(select), fieldsOf(asRead)));
}

SampleTypeSelect DeviceSettingIni::getSampleTypeSelect()
{
    const auto locker = lockedFresh();
    SampleTypeSelect s;
    s.WholeBlood = intAt("sampletype/WholeBlood", 1);
    s.Serum = intAt("sampletype/Serum", 0);
    s.Plasma = intAt("sampletype/Plasma", 0);
    return s;
}

bool DeviceSettingIni::setLastuploaddate(const QString &date)
{
    return write({{"lastupload/lastuploaddate", date}});
}
QString DeviceSettingIni::getLastuploaddate()
{
    return readText("lastupload/lastuploaddate");
}

bool DeviceSettingIni::setUnittype(int type)
{
    return write({{"unit/unittype", type}});
}
int DeviceSettingIni::getUnittype()
{
    return readInt("unit/unittype", 1);
}

bool DeviceSettingIni::setVolume(const Sound &sound, const Sound &asRead)
{
    return write(changedSince(fieldsOf(sound), fieldsOf(asRead)));
}

Sound DeviceSettingIni::getVolume()
{
    const auto locker = lockedFresh();
    Sound s;
    s.volume = intAt("sound/volume", 1);
    s.button = intAt("sound/button", 0);
    return s;
}

bool DeviceSettingIni::setTestmode(int mode)
{
    return write({{"testmode/testmode", mode}});
}
// Every check runs in health-check mode whatever the file holds.
int DeviceSettingIni::getTestmode()
{
    return 1;
}

bool DeviceSettingIni::setLastCalibratetime(const QString &time)
{
    return write({{"lastcalibrate/lastcalibratetime", time}});
}
QString DeviceSettingIni::getLastCalibratetime()
{
    return readText("lastcalibrate/lastcalibratetime");
}

bool DeviceSettingIni::setLanguage(int language)
{
    return write({{"Language/languagetype", language}});
}
int DeviceSettingIni::getLanguage()
{
    return readInt("Language/languagetype", 0);
}

bool DeviceSettingIni::setdebug(int touch)
{
    return write({{"debug/touch", touch}});
}
int DeviceSettingIni::getdebug()
{
    return readInt("debug/touch", 0);
}

bool DeviceSettingIni::setLastTemptime(int seconds)
{
    return write({{"lasttemp/lasttime", seconds}});
}
int DeviceSettingIni::getLastTemptime()
{
    return readInt("lasttemp/lasttime", 0);
}

bool DeviceSettingIni::setLastrestoretime(uint seconds)
{
    return write({{"lastrestore/lastrestoretime", seconds}});
}
uint DeviceSettingIni::getLastrestoretime()
{
    return readUInt("lastrestore/lastrestoretime");
}

bool DeviceSettingIni::setTimeState(int state)
{
    return write({{"time/auto", state}});
}
int DeviceSettingIni::getTimeState()
{
    return readInt("time/auto", 1);
}

bool DeviceSettingIni::setRate(int rate)
{
    return write({{"Baudrate/rate", rate}});
}
int DeviceSettingIni::getRate()
{
    return readInt("Baudrate/rate", 0);
}

bool DeviceSettingIni::setUpdate_soft(const QString &name)
{
    return write({{"Update/soft", name}});
}
QString DeviceSettingIni::getUpdate_soft()
{
    return readText("Update/soft");
}
bool DeviceSettingIni::setUpdate_h747(const QString &name)
{
    return write({{"Update/h747", name}});
}
QString DeviceSettingIni::getUpdate_h747()
{
    return readText("Update/h747");
}
bool DeviceSettingIni::setUpdate_FPGA(const QString &name)
{
    return write({{"Update/FPGA", name}});
}
QString DeviceSettingIni::getUpdate_FPGA()
{
    return readText("Update/FPGA");
}
bool DeviceSettingIni::setUpdate_softsize(int size)
{
    return write({{"Update/softsize", size}});
}
int DeviceSettingIni::getUpdate_softsize()
{
    return readInt("Update/softsize", 0);
}
bool DeviceSettingIni::setUpdate_h747size(int size)
{
    return write({{"Update/h747size", size}});
}
int DeviceSettingIni::getUpdate_h747size()
{
    return readInt("Update/h747size", 0);
}
bool DeviceSettingIni::setUpdate_FPGAsize(int size)
{
    return write({{"Update/FPGAsize", size}});
}
int DeviceSettingIni::getUpdate_FPGAsize()
{
    return readInt("Update/FPGAsize", 0);
}

bool DeviceSettingIni::setPosition(Position position)
{
    return write({{"position/mcc", position.mcc},
                  {"position/mnc", position.mnc},
                  {"position/lac", position.lac},
                  {"position/ci", position.ci},
                  {"position/iccid", position.iccid},
                  {"position/time", position.time}});
}

Position DeviceSettingIni::getPosition()
{
    const auto locker = lockedFresh();
    Position p;
    p.mcc = intAt("position/mcc", 0);
    p.mnc = intAt("position/mnc", 0);
    p.lac = uintAt("position/lac");
    p.ci = uintAt("position/ci");
    p.time = uintAt("position/time");
    p.iccid = textAt("position/iccid");
    return p;
}

// A built-in secret: kept in the secret store, never in Setting.ini, which
// restores, backups and peers exchange.
bool DeviceSettingIni::setcalibratepassword(const QString &password)
{
    return SecretStore::setValue("calibratepassword", password);
}
QString DeviceSettingIni::getcalibratepassword()
{
    const QString builtIn = SettingDefaults::calibratePassword();
    // A password the start could not move yet stays the operator's.
    const QString unmoved = SecretStore::exists() ? QString() : readText("calibrate/password");
    const QString stored
            = unmoved.isEmpty() ? SecretStore::value("calibratepassword", builtIn) : unmoved;
    // An empty value moved by an earlier version stands for no change.
    return stored.isEmpty() ? builtIn : stored;
}

bool DeviceSettingIni::setPanelTypeHelpIsNeed(int value)
{
    return write({{"Paneltypehelp/paneltypehelp", value}});
}
int DeviceSettingIni::getPanelTypeHelpIsNeed()
{
    return readInt("Paneltypehelp/paneltypehelp", 0);
}

bool DeviceSettingIni::setCheckerror(int value)
{
    return write({{"check/error", value}});
}
int DeviceSettingIni::getCheckerror()
{
    return readInt("check/error", 0);
}
bool DeviceSettingIni::setCheckirerr(int value)
{
    return write({{"check/irerr", value}});
}
int DeviceSettingIni::getCheckirerr()
{
    return readInt("check/irerr", 0);
}
bool DeviceSettingIni::setBluefilmPrompt(int value)
{
    return write({{"Paneltypehelp/bluefilm", value}});
}
int DeviceSettingIni::getBluefilmPrompt()
{
    return readInt("Paneltypehelp/bluefilm", 0);
}

bool DeviceSettingIni::setSpongetips(Sponge sponge)
{
    return write({{"Sponge/year", sponge.year}, {"Sponge/month", sponge.month}});
}

Sponge DeviceSettingIni::getSpongetips()
{
    const auto locker = lockedFresh();
    Sponge s;
    s.year = intAt("Sponge/year", 0);
    s.month = intAt("Sponge/month", 0);
    return s;
}

bool DeviceSettingIni::setCheck0215error(int value)
{
    return write({{"check/0215error", value}});
}
int DeviceSettingIni::getCheck0215error()
{
    return readInt("check/0215error", 0);
}
bool DeviceSettingIni::setCheck0216error(int value)
{
    return write({{"check/0216error", value}});
}
int DeviceSettingIni::getCheck0216error()
{
    return readInt("check/0216error", 0);
}
bool DeviceSettingIni::setCheck0214error(int value)
{
    return write({{"check/0214error", value}});
}
int DeviceSettingIni::getCheck0214error()
{
    return readInt("check/0214error", 0);
}
bool DeviceSettingIni::setCheck0207error(int value)
{
    return write({{"check/0207error", value}});
}
int DeviceSettingIni::getCheck0207error()
{
    return readInt("check/0207error", 0);
}

bool DeviceSettingIni::setVersion(int version)
{
    return write({{"Version/version", version}});
}
int DeviceSettingIni::getVersion()
{
    return readInt("Version/version", 0);
}

bool DeviceSettingIni::setRemarks(const QString &remarks)
{
    return write({{"report/remarks", remarks}});
}
QString DeviceSettingIni::getRemarks()
{
    return readText("report/remarks");
}

QString DeviceSettingIni::getServiceMail()
{
    return readText("service/email", QStringLiteral("service@vantorial.com"));
}

bool DeviceSettingIni::setFPGA(int type)
{
    return write({{"Hardware/FPGA", type}});
}
int DeviceSettingIni::getFPGA()
{
    return readInt("Hardware/FPGA", 0);
}

bool DeviceSettingIni::setLoginUserName(const QString &name)
{
    return write({{"loginUser/name", name}});
}
QString DeviceSettingIni::getLoginUserName()
{
    return readText("loginUser/name");
}

bool DeviceSettingIni::setLastCalibrateSuccess(const QString &time)
{
    return write({{"CalibrateSuccess/time", time}});
}
QString DeviceSettingIni::GetLastCalibrateSuccess()
{
    return readText("CalibrateSuccess/time");
}

bool DeviceSettingIni::setNet(const NetLIS &net, const NetLIS &asRead)
{
    return write(changedSince(fieldsOf(net), fieldsOf(asRead)));
}

QString DeviceSettingIni::lisFault(const NetLIS &net)
{
    return lisGroupFault(fieldsOf(net), QVariantMap());
}

NetLIS DeviceSettingIni::getNet()
{
    const auto locker = lockedFresh();
    NetLIS n;
    n.ip = textAt("net/ip");
    n.port = textAt("net/port");
    n.type = intAt("net/type", 0);
    n.way = intAt("net/way", 0);
    return n;
}

bool DeviceSettingIni::setEth0Param(int dhcp, int autoip, const QString &ip)
{
    return write({{"eth0/dhcp", dhcp}, {"eth0/autoip", autoip}, {"eth0/ip", ip}});
}

void DeviceSettingIni::getEth0Setting(int &dhcp, int &autoip, QString &ip)
{
    const auto locker = lockedFresh();
    dhcp = intAt("eth0/dhcp", 1);
    autoip = intAt("eth0/autoip", 1);
    ip = textAt("eth0/ip");
}

bool DeviceSettingIni::setReboottime(int seconds)
{
    return write({{"lastreboot/lasttime", seconds}});
}
int DeviceSettingIni::getReboottime()
{
    return readInt("lastreboot/lasttime", 0);
}

QString DeviceSettingIni::getPanelCodeKey()
{
    return SecretStore::value("panelcodekey", SettingDefaults::panelCodeKey());
}

QString DeviceSettingIni::getScramblerKey()
{
    return SecretStore::value("scramblerkey", SettingDefaults::scramblerKey());
}

QString DeviceSettingIni::getWebServicePassword()
{
    return SecretStore::value("webpassword", SettingDefaults::webServicePassword());
}

QString DeviceSettingIni::getBrokerUser()
{
    return readText("server/brokeruser", SettingDefaults::brokerUser());
}

QString DeviceSettingIni::getBrokerPassword()
{
    return SecretStore::value("brokerpassword", SettingDefaults::brokerPassword());
}

QString DeviceSettingIni::getRootPassword()
{
    return SecretStore::value("rootpassword", SettingDefaults::rootPassword());
}

QString DeviceSettingIni::getRestorePassword()
{
    return SecretStore::value("restorepassword", SettingDefaults::restorePassword());
}

QString DeviceSettingIni::getMarkerDigest()
{
    return SecretStore::value("markerdigest", SettingDefaults::markerDigest());
}

QString DeviceSettingIni::getServiceCodeRecipe()
{
    return SecretStore::value("servicecode", SettingDefaults::serviceCodeRecipe());
}

QString DeviceSettingIni::getMainServer()
{
    return readText("server/main", SettingDefaults::mainServer());
}

QString DeviceSettingIni::getSecondServer()
{
    return readText("server/second", SettingDefaults::secondServer());
}

QString DeviceSettingIni::getLocalServer()
{
    return readText("server/localbroker", SettingDefaults::localServer());
}

bool DeviceSettingIni::getKplusUpgraded()
{
    return readInt("refrange/kplusupgraded", 0) == 1;
}

bool DeviceSettingIni::setKplusUpgraded(bool done)
{
    return write({{"refrange/kplusupgraded", done ? 1 : 0}});
}
