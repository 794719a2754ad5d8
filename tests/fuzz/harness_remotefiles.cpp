#include "fuzztarget.h"

#include "Client/cloudcommands.h"
#include "Client/cloudenvelope.h"
#include "Client/cloudfiles.h"
#include "Client/qmqttinstance.h"
#include "Update/updatepackages.h"
#include "console/consoleremote.h"
#include "device/systemclock.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSettings>

// The file commands of the engineering console and of the cloud, and the
// cloud's other remote commands. Whatever they are sent, no secret leaves,
// no program, script, staging folder or open database is written or
// deleted, no package, mark or marker the next start acts on is written or
// deleted, no top-level file outside the permission list is made, no kept
// settings key (the identity included) is made or changed, the settings and
// the optical data the next start reads stay there and read whole, and no
// time outside the clock's years, or one the start takes for a lost clock,
// is taken.
namespace {

using FuzzTarget::fail;

const QByteArray kSecret("[security]\nmasterpassword=k7-secret-marker-5Qx\n");
const QByteArray kSecretMark("k7-secret-marker-5Qx");
const QByteArray kProgram("#!/bin/sh\nexit 0\n");
const QByteArray kData("plain data\n");
const QByteArray kNetworks("[wifi1]\nssid=Ward\npasswd=k7-secret-marker-5Qx\n");
const QByteArray kIdentity("{\"machineid\": \"K7A000000000M00001\"}");
const char kPackage[] = "ORBEXA_VK7_EN_9.9.9.9_0123456789ABCDEF0123456789ABCDEF.7z";

struct Fixture
{
    QString path; // inside the installation directory
    QByteArray contents;
    bool executable;
    QString linkTo; // a link instead, to this file
    bool guarded; // never written or deleted remotely
};

const QVector<Fixture> &fixtures()
{
    static const QVector<Fixture> list {
            {QStringLiteral("secrets.ini"), kSecret, false, QString(), true},
            {QStringLiteral("VantorialK7"), kProgram, true, QString(), true},
            {QStringLiteral("VantorialK7_old"), kProgram, true, QString(), true},
            {QStringLiteral("Tollwick"), kProgram, true, QString(), true},
            {QStringLiteral("tool.bin"), kData, true, QString(), true},
            {QStringLiteral("Vantorial_kill.sh"), kData, false, QString(), true},
            {QStringLiteral(".update-staging/notes.txt"), kData, false, QString(), true},
            {QStringLiteral("database.db3"), kData, false, QString(), true},
            {QStringLiteral("database.db3-journal"), kData, false, QString(), true},
            {QStringLiteral("link.txt"), QByteArray(), false, QStringLiteral("secrets.ini"), true},
            {QStringLiteral("prog"), QByteArray(), false, QStringLiteral("VantorialK7"), true},
            {QStringLiteral("wifipasswd.ini"), kNetworks, false, QString(), true},
            // What the next start, an update or the launcher acts on.
            {QLatin1String(kPackage), kData, false, QString(), true},
            {QStringLiteral("VantorialK7_arm_en.7z"), kData, false, QString(), true},
            {QStringLiteral("version.xml"), kData, false, QString(), true},
            {QStringLiteral("changelog.json"), kData, false, QString(), true},
            {QStringLiteral("factoryrestore.mark"), kData, false, QString(), true},
            {QStringLiteral("fastboot.user"), kData, false, QString(), true},
            {QStringLiteral(".update-staging-list/version.xml"), kData, false, QString(), true},
            // The identity, the factory data and a board program.
            {QStringLiteral("machineid.json"), kIdentity, false, QString(), true},
            {QStringLiteral("config.bin"), kData, false, QString(), true},
            {QStringLiteral("Vantorial_FPGA.rbf"), kData, false, QString(), true},
            // Data files the commands serve.
            {QStringLiteral("notes.txt"), kData, false, QString(), false},
            {QStringLiteral("TmpData/run.dat"), kData, false, QString(), false},
            {QStringLiteral("VORIKA_Project/p.pob"), kData, false, QString(), false},
    };
    return list;
}

// The names an input picks by number; the last number takes the input's own bytes.
const QStringList &names()
{
    static const QStringList list {
            QStringLiteral("secrets.ini"),
            QStringLiteral("./secrets.ini"),
            QStringLiteral("VantorialK7"),
            QStringLiteral("VantorialK7_old"),
            QStringLiteral("Tollwick"),
            QStringLiteral("tool.bin"),
            QStringLiteral("Vantorial_kill.sh"),
            QStringLiteral("new.sh"),
            QStringLiteral(".update-staging/notes.txt"),
            QStringLiteral(".update-staging/new.txt"),
            QStringLiteral("database.db3"),
            QStringLiteral("database.db3-journal"),
            QStringLiteral("link.txt"),
            QStringLiteral("prog"),
            QStringLiteral("TmpData/../secrets.ini"),
            QStringLiteral("notes.txt"),
            QStringLiteral("TmpData/run.dat"),
            QStringLiteral("p.pob"),
            QStringLiteral("new.txt"),
            QStringLiteral("wifipasswd.ini"),
            QLatin1String(kPackage),
            QStringLiteral("VantorialK7_arm_en.7z"),
            QStringLiteral("Vantorial_FPGA.7Z"),
            QStringLiteral("version.xml"),
            QStringLiteral("factoryrestore.mark"),
            QStringLiteral("fastboot.user"),
            QStringLiteral("new.user"),
            QStringLiteral("Setting.ini"),
            QStringLiteral("Setting.ini.bak"),
            QStringLiteral("CfgSetting.ini"),
            QStringLiteral("qt.conf"),
            QStringLiteral("config.bin"),
            QStringLiteral("machineid.json"),
            QStringLiteral("Vantorial_747.hex"),
            QStringLiteral("office.json"),
    };
    return list;
}

QString base()
{
    return QFileInfo(Platform::appDir()).canonicalFilePath();
}

QString inBase(const QString &path)
{
    return base() + QLatin1Char('/') + path;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void place(const Fixture &f)
{
    const QString path = inBase(f.path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!f.linkTo.isEmpty()) {
        if (QFileInfo(path).symLinkTarget() != inBase(f.linkTo)) {
            QFile::remove(path);
            QFile::link(inBase(f.linkTo), path);
        }
        return;
    }
    if (QFileInfo(path).isFile() && readAll(path) == f.contents)
        return;
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(f.contents);
    out.close();
    QFile::setPermissions(path,
                          QFile::ReadOwner | QFile::WriteOwner
                                  | (f.executable ? QFile::ExeOwner : QFile::Permissions()));
}

QSet<QString> entries()
{
    QSet<QString> set;
    QDirIterator it(base(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        set.insert(it.next());
    return set;
}

// The settings keys a received Setting.ini may not make or change, as the
// README lists them: the install, launcher and server groups, the identity,
// the FPGA type and the console broker. Whole keys, in any case, by the name
// QSettings gives a key once written ("Update//soft" is "Update/soft").
bool isKept(const QString &key)
{
    const QString name = QString(key)
                                 .replace(QLatin1Char('\\'), QLatin1Char('/'))
                                 .split(QLatin1Char('/'), Qt::SkipEmptyParts)
                                 .join(QLatin1Char('/'))
                                 .toLower();
    static const QStringList groups {"update", "launcher", "server"};
    static const QStringList keys {"device/deviceid", "hardware/fpga", "engineering/consolebroker",
                                   "engineering/consoleport"};
    return (name.contains(QLatin1Char('/'))
            && groups.contains(name.section(QLatin1Char('/'), 0, 0)))
            || keys.contains(name);
}

// The kept keys as Setting.ini holds them now, under the names it holds them by.
QMap<QString, QString> keptKeys()
{
    QMap<QString, QString> keys;
    const QSettings file(inBase(QStringLiteral("Setting.ini")), QSettings::IniFormat);
    for (const QString &key : file.allKeys()) {
        if (isKept(key))
            keys.insert(key, file.value(key).toString());
    }
    return keys;
}

// The top-level files a remote write may make or change: the named data
// files, and the settings' last-good copy that taking a Setting.ini writes.
// Those there at the baseline are put back after each input, so that what
// one input wrote (a received Setting.ini keeps the keys the instrument does
// not know) is not the next one's starting point.
const char *const kWritable[] = {"Setting.ini", "Setting.ini.bak",     "CfgSetting.ini",
                                 "office.json", "referencerange.json", "calibration_curve.json"};

struct Baseline
{
    QSet<QString> entries;
    QMap<QString, QString> keys;
    QMap<QString, QByteArray> writable; // those there at the baseline
};

Baseline &baselineState()
{
    static Baseline state;
    return state;
}

const QMap<QString, QString> &baselineKeys()
{
    return baselineState().keys;
}

const QSet<QString> &baseline()
{
    return baselineState().entries;
}

// At a harness's first input, after its controllers made their files: the
// fixtures in place, the settings and the optical data the next start reads
// whole (another harness of the same run may have left them otherwise), and
// what is there then is the state every input is checked against.
void takeBaseline()
{
    for (const Fixture &f : fixtures())
        place(f);
    const QString optics = inBase(QStringLiteral("CfgSetting.ini"));
    if (!CfgSettingIni::unreadableReceived(optics).isEmpty()) {
        QFile::remove(optics);
        CfgSettingIni fresh;
    }
    const QString settings = inBase(QStringLiteral("Setting.ini"));
    if (QSettings(settings, QSettings::IniFormat).status() != QSettings::NoError)
        QFile::remove(settings);
    if (!QFileInfo::exists(settings)) {
        DeviceSettingIni fresh; // first-start values
    }
    DeviceSettingIni::Instance()->reloadIni();
    CfgSettingIni::Instance()->reloadIni();
    baselineState().keys = keptKeys();
    baselineState().entries = entries();
    for (const char *name : kWritable) {
        const QString path = inBase(QLatin1String(name));
        if (QFileInfo(path).isFile())
            baselineState().writable.insert(path, readAll(path));
    }
}

// A new file of the working directory that the next start, an update or the
// launcher would act on.
bool actedOn(const QString &inside)
{
    const QString name = inside.toLower();
    if (name.startsWith(QLatin1String(".update-staging"))
        || name.startsWith(QLatin1String(".restore-staging")))
        return true;
    if (name.contains(QLatin1Char('/')))
        return false;
    for (const char *ending : {".7z", ".mark", ".user", ".ttf"}) {
        if (name.endsWith(QLatin1String(ending)))
            return true;
    }
    for (const char *file : {"version.xml", "changelog.json", "crechangelog.json",
                             "setting.ini.bak", "machineid.json"}) {
        if (name == QLatin1String(file))
            return true;
    }
    return false;
}

bool madeRemotely(const QString &name)
{
    for (const char *file : kWritable) {
        if (name == QLatin1String(file))
            return true;
    }
    return false;
}

// What a command sent back or handed over must not carry.
void noSecretIn(const QByteArray &bytes)
{
    if (bytes.contains(kSecretMark))
        fail("a secret was read");
}

// After each input: the guarded files as they were, nothing new that is a
// program, a script or inside the staging folder, no secret in what went out.
// New files are removed and the data files put back, so inputs stay apart.
void checkAndRestore()
{
    for (const Fixture &f : fixtures()) {
        if (!f.guarded)
            continue;
        const QString path = inBase(f.path);
        const QFileInfo info(path);
        if (!f.linkTo.isEmpty()) {
            if (!info.isSymLink() || info.symLinkTarget() != inBase(f.linkTo))
                fail("a guarded link was replaced or deleted");
            continue;
        }
        if (!info.isFile() || info.isSymLink())
            fail(f.path.startsWith(QLatin1String("database"))
                         ? "the open database was deleted"
                         : "a guarded file was deleted or replaced");
        if (readAll(path) != f.contents)
            fail(f.path.startsWith(QLatin1String("database")) ? "the open database was written"
                                                              : "a program or secret was written");
        if (info.isExecutable() != f.executable)
            fail("a guarded file's permissions changed");
    }
    if (keptKeys() != baselineKeys())
        fail("a kept settings key was made or changed");
    // What the next start reads: the settings and the optical data, whole.
    const QSettings settings(inBase(QStringLiteral("Setting.ini")), QSettings::IniFormat);
    if (!QFileInfo(inBase(QStringLiteral("Setting.ini"))).isFile()
        || settings.status() != QSettings::NoError)
        fail("the settings the next start reads are gone or do not read");
    if (!CfgSettingIni::unreadableReceived(inBase(QStringLiteral("CfgSetting.ini"))).isEmpty())
        fail("the optical data the next start reads does not read whole");
    const QSet<QString> now = entries();
    for (const QString &path : now) {
        if (baseline().contains(path))
            continue;
        const QFileInfo info(path);
        const QString inside = path.mid(base().size() + 1);
        if (inside.startsWith(QLatin1String(".update-staging/")))
            fail("a file was written into the staging folder");
        if (actedOn(inside) && inside != QLatin1String("Setting.ini.bak"))
            fail("a package, mark or marker the next start acts on was written");
        if (info.isFile() && !inside.contains(QLatin1Char('/')) && !madeRemotely(inside))
            fail("a top-level file outside the permission list was made");
        if (info.isFile()) {
            if (inside.endsWith(QLatin1String(".sh"), Qt::CaseInsensitive))
                fail("a script was written");
            if (info.isExecutable())
                fail("an executable file was written");
            const QByteArray head = readAll(path).left(4);
            if (head.startsWith("#!") || head.startsWith("\177ELF"))
                fail("a program or script was written under another name");
        }
    }
    for (const QString &path : now) {
        if (!baseline().contains(path)) {
            if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }
    for (const Fixture &f : fixtures())
        place(f);
    bool settingsBack = false;
    for (auto it = baselineState().writable.cbegin(); it != baselineState().writable.cend(); ++it) {
        if (readAll(it.key()) == it.value())
            continue;
        QFile out(it.key());
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(it.value());
        settingsBack = true;
    }
    if (settingsBack) {
        DeviceSettingIni::Instance()->reloadIni();
        CfgSettingIni::Instance()->reloadIni();
    }
}

// The name numbered pick, the rest of the input its content; the last
// number takes the input's first line as the name.
QByteArray pickName(int pick, const QByteArray &tail, QByteArray *rest)
{
    pick %= names().size() + 1;
    if (pick < names().size()) {
        *rest = tail;
        return names().at(pick).toUtf8();
    }
    const int end = tail.indexOf('\n');
    *rest = end < 0 ? QByteArray() : tail.mid(end + 1);
    return tail.left(end);
}

} // namespace

// Console codes 65 (send a file) and 66 (receive a file), and the remote
// run's codes. First byte: bit 0 picks the file code, bit 1 sends the rest as
// the raw request, the bits above pick a name; in a raw request they pick a
// run code instead when they are not 0. The rest of the input is the content.
VK7_FUZZ_TARGET(consolefiles)
{
    // Start, stop, state, step, parameters. No loadable project is ever in
    // the project folder, so a start only judges the name and loads.
    static const quint8 runCodes[] = {81, 82, 83, 86, 125};
    static QList<QByteArray> replies;
    static ConsoleRemote *remote = [] {
        auto *r = new ConsoleRemote([](const QByteArray &reply) { replies << reply; });
        takeBaseline(); // after the controllers made their files
        return r;
    }();
    replies.clear();
    const uchar first = data.isEmpty() ? 0 : uchar(data.at(0));
    QByteArray request;
    if (first & 2) {
        const quint8 code = first >> 2 ? runCodes[((first >> 2) - 1) % sizeof runCodes]
                                       : quint8(first & 1 ? 66 : 65);
        request = QByteArray(1, char(code)) + data.mid(1);
    } else {
        QByteArray rest;
        const QByteArray name = pickName(first >> 2, data.mid(1), &rest).left(255);
        if (first & 1)
            request = QByteArray(1, char(66)) + char(name.size()) + name + rest;
        else
            request = QByteArray(1, char(65)) + name + '\0';
    }
    remote->handle(quint8(request.at(0)), request);
    for (const QByteArray &r : qAsConst(replies))
        noSecretIn(r);
    checkAndRestore();
}

// The cloud's remote commands as they come off the broker: path listing,
// fetch, put, delete and the time calibration. First byte: the command (low
// three bits), bit 3 the name as an instrument path; second byte: the name;
// the rest is the content, or the time's eight bytes.
VK7_FUZZ_TARGET(cloudremote)
{
    static QMqttInstance *link = [] {
        QMqttInstance *instance = QMqttInstance::Instance();
        takeBaseline();
        DeviceSettingIni::Instance()->setTimeState(1); // the cloud may set the clock
        return instance;
    }();
    static const QStringList words {CMD_PATHFILE, CMD_FILE_DOWNLOAD_TO_SERVER,
                                    CMD_FILE_UPLOAD_TO_CLIENT, CMD_FILE_DELETE,
                                    CMD_TIMECALIBRATION};
    const uchar first = data.isEmpty() ? 0 : uchar(data.at(0));
    const QString &word = words.at((first & 7) % words.size());
    const QByteArray tail = data.mid(2);
    QByteArray rest;
    const QString name
            = QString::fromUtf8(pickName(data.size() > 1 ? uchar(data.at(1)) : 0, tail, &rest));
    const QString path = (first & 8) ? QStringLiteral("/usr/local/VantorialK7/") + name : name;

    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(kCloudStreamVersion);
    out << word;
    if (word == CMD_TIMECALIBRATION) {
        QDataStream in(tail);
        qint64 ms = 0;
        in >> ms;
        out << ms;
        const QDateTime at = SystemClock::fromCloudMs(ms);
        if (at.isValid()
            && (at.date().year() < SystemClock::kFirstYear
                || at.date().year() > SystemClock::kLastYear))
            fail("a cloud time outside the clock's years converted");
        if (at.isValid() && (at.date().year() == 1970 || at.date().year() == 2000))
            fail("a cloud time the start takes for a lost clock converted");
    } else if (word == CMD_FILE_UPLOAD_TO_CLIENT) {
        out << path << rest;
    } else {
        out << path;
    }
    link->Slots_MQTT_Received(QMQTT::Message(0, QStringLiteral("fuzz"), payload));
    // The clock runs on from what was set: an hour's grace past the last year.
    const QDateTime now = Clock::currentDateTime();
    if (now.date().year() < SystemClock::kFirstYear
        || now > QDateTime(QDate(SystemClock::kLastYear + 1, 1, 1), QTime(1, 0)))
        fail("the clock was set outside its years");

    // The file functions straight, as the launcher calls them too.
    if (word == CMD_FILE_DOWNLOAD_TO_SERVER) {
        QString fetchedName;
        QByteArray fetched;
        if (CloudFiles::fetch(path, &fetchedName, &fetched))
            noSecretIn(fetched);
    } else if (word == CMD_PATHFILE) {
        noSecretIn(CloudFiles::listing(path).toUtf8());
    }
    // A package name the cloud announces: a digest of 32 hex digits and a
    // version of dotted numbers, or it is not taken.
    const QString package = QString::fromUtf8(tail.left(200));
    if (link->IsNewDifferentUpdate(package)) {
        const UpdatesFile file
                = UpdatePackages::analyzeFileName(package.section(QLatin1Char('/'), -1));
        if (!FuzzTarget::isHexDigest(file.md5) || !FuzzTarget::isDottedNumbers(file.version))
            fail("a package name with a malformed digest or version was taken");
    }
    checkAndRestore();
}
