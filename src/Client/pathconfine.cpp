#include "pathconfine.h"

#include "Update/stagingfolders.h"
#include "data/calibrateinfo.h"
#include "data/databasefile.h"
#include "data/projectinfo.h"
#include "device/chipctl.h"
#include "platform/platformroot.h"
#include "refrange/referencerangeinterface.h"
#include "settings/cfgfile.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "settings/initext.h"
#include "settings/officeinterface.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <initializer_list>
#include <mutex>
#include <sys/statvfs.h>

namespace PathConfine {

bool insideInstallDir(const QString &requested, QString *resolved, bool allowMissing)
{
    if (requested.isEmpty() || requested.contains(QChar(0)))
        return false;
    const QString base = QFileInfo(Platform::appDir()).canonicalFilePath();
    if (base.isEmpty())
        return false;
    const QString mapped = QDir::isAbsolutePath(requested) ? Platform::path(requested)
                                                           : QDir(base).absoluteFilePath(requested);
    const QFileInfo info(QDir::cleanPath(mapped));
    QString real = info.canonicalFilePath(); // follows every link
    if (real.isEmpty()) {
        if (!allowMissing || info.fileName().isEmpty() || info.isSymLink())
            return false;
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (folder.isEmpty())
            return false;
        real = folder + QLatin1Char('/') + info.fileName();
    }
    if (real != base && !real.startsWith(base + QLatin1Char('/')))
        return false;
    if (resolved)
        *resolved = real;
    return true;
}

const char kNotData[] = "not a data file remote maintenance may change";

namespace {
// A file's own name or that of a copy of it: a damaged one kept aside, the
// settings' last-good copy, a write's hidden temporary.
bool isCopyOf(const QString &name, const char *file)
{
    const QString plain = name.startsWith(QLatin1Char('.')) ? name.mid(1) : name;
    return plain.startsWith(QLatin1String(file), Qt::CaseInsensitive);
}

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *n : names) {
        if (name == QLatin1String(n))
            return true;
    }
    return false;
}

// The folders the instrument's own data lives in: run data and run archives,
// the day logs, results, aging data and the panel project files.
const char kProjectFolder[] = "VORIKA_Project";
bool isDataFolder(const QString &folder)
{
    return isOneOf(folder, {"TmpData", "Log", "Result", "AgingTmpData", kProjectFolder});
}

// Top-level data files remote maintenance changes; each is taken only once
// it reads back as the start reads it.
bool isChangedRemotely(const QString &name)
{
    return isOneOf(name,
                   {"Setting.ini", "CfgSetting.ini", "office.json", "referencerange.json",
                    "calibration_curve.json"});
}

// Top-level files the start does without: the old logs and the remote run's
// raw data.
bool isDroppable(const QString &name)
{
    return isOneOf(name, {"debugmsg.log", "msgbakup.log", "agingmsg.log", "localtmpdata.dat"});
}

// Nothing that runs has a place among the data.
bool isProgram(const QFileInfo &info, Access access, const QByteArray &contents)
{
    if (info.fileName().endsWith(QLatin1String(".sh"), Qt::CaseInsensitive))
        return true;
    if (info.isFile()
        && (info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)))
        return true;
    return access == Access::Write && (contents.startsWith("#!") || contents.startsWith("\177ELF"));
}

// A panel project must load as a run loads it, and every mix section's
// commands stay inside what the run lets through.
QString projectFault(const QString &file)
{
    QString path = file;
    ProjectInfo project;
    if (!project.loadFile(path))
        return QStringLiteral("the panel project does not load");
    QStringList lines;
    CfgFile::Load(lines, path, false);
    for (const QString &line : qAsConst(lines)) {
        if (!line.startsWith(QLatin1String("$$")))
            continue;
        const QString refused = ChipCtl::refusedCommand(line.mid(2));
        if (!refused.isEmpty())
            return QStringLiteral("the panel script's command %1 is out of range").arg(refused);
    }
    return QString();
}

// The reader the start uses for a named file, given the received copy.
DurableFile::Reader readerOf(const QString &name)
{
    if (name == QLatin1String("office.json"))
        return DurableFile::judgingBytes(
                [](const QByteArray &b) { return OfficeInterface::parseList(b); });
    if (name == QLatin1String("referencerange.json"))
        return DurableFile::judgingBytes(&ReferenceRangeInterface::readsWhole);
    if (name.endsWith(QLatin1String(".pob")))
        return &projectFault;
    return DurableFile::Reader();
}

QString baseDir()
{
    return QFileInfo(Platform::appDir()).canonicalFilePath();
}

std::mutex probeMutex;
std::function<qint64(const QString &)> freeSpaceProbe;

// What a user may write on the file system of folder; -1 when unknown.
qint64 freeBytes(const QString &folder)
{
    {
        std::lock_guard<std::mutex> lock(probeMutex);
        if (freeSpaceProbe)
            return freeSpaceProbe(folder);
    }
    struct statvfs fs;
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return -1;
    return qint64(fs.f_bavail) * qint64(fs.f_frsize);
}

// Remote data never takes the room the instrument's own saves need.
QString reserveRefusal(const QString &resolved, qint64 size)
{
    const qint64 free = freeBytes(QFileInfo(resolved).absolutePath());
    if (free < 0 || free - size >= kReserveBytes)
        return QString();
    return QStringLiteral("not enough free space: %1 bytes would leave %2 bytes free, less than "
                          "the reserve of %3 MiB")
            .arg(size)
            .arg(qMax<qint64>(free - size, 0))
            .arg(kReserveBytes / (1024 * 1024));
}

} // namespace

bool isInstallFile(const QString &resolved, const QString &name)
{
    return resolved == baseDir() + QLatin1Char('/') + name;
}

QString refusal(const QString &resolved, Access access, const QByteArray &contents)
{
    const QFileInfo info(resolved);
    const QString name = info.fileName();
    // The copies carry the same secrets.
    if (isCopyOf(name, "secrets.ini"))
        return QStringLiteral("the secret store");
    if (isCopyOf(name, "wifipasswd.ini"))
        return QStringLiteral("the saved networks' passwords");
    if (access == Access::Read)
        return QString();
    const QString base = baseDir();
    if (!resolved.startsWith(base + QLatin1Char('/')))
        return QLatin1String(kNotData);
    const QString inside = resolved.mid(base.size() + 1);
    const QString folder = inside.section(QLatin1Char('/'), 0, 0);
    if (inside.contains(QLatin1Char('/'))) {
        if (!isDataFolder(folder) || isProgram(info, access, contents))
            return QLatin1String(kNotData);
        // The project folder holds panel projects, which the run loads.
        if (folder == QLatin1String(kProjectFolder) && access == Access::Write
            && !name.endsWith(QLatin1String(".pob")))
            return QLatin1String(kNotData);
        return QString();
    }
    const bool allowed = access == Access::Write ? isChangedRemotely(name) : isDroppable(name);
    return allowed ? QString() : QLatin1String(kNotData);
}

bool store(const QString &resolved, const QByteArray &contents, DeviceSettingIni *settings,
           CfgSettingIni *optics, QString *why)
{
    *why = reserveRefusal(resolved, contents.size());
    if (!why->isEmpty())
        return false;
    // The settings are taken whole, with what they must keep, or not at all.
    if (isInstallFile(resolved, QStringLiteral("Setting.ini"))) {
        if (settings && settings->adoptReceived(contents, why))
            return true;
        if (!settings)
            *why = QStringLiteral("the settings did not take it");
        return false;
    }
    // Optical data is taken with the instrument's own factory section.
    if (isInstallFile(resolved, QStringLiteral("CfgSetting.ini"))) {
        if (optics && optics->adoptReceived(contents, why))
            return true;
        if (!optics)
            *why = QStringLiteral("the optical data did not take it");
        return false;
    }
    // Calibration data is in use at once, as the settings are.
    if (isInstallFile(resolved, QStringLiteral("calibration_curve.json")))
        return CalibrateInfo::Instance()->adoptReceived(contents, why);
    return DurableFile::replace(resolved, contents, readerOf(QFileInfo(resolved).fileName()), why);
}

void setFreeSpaceProbe(std::function<qint64(const QString &folder)> probe)
{
    std::lock_guard<std::mutex> lock(probeMutex);
    freeSpaceProbe = std::move(probe);
}

QStringList removeCutWrites(const QString &installDir)
{
    QStringList removed = DurableFile::sweep(installDir);
    // A folder is swept where it lies, never through a link to elsewhere.
    for (const QFileInfo &folder :
         QDir(installDir).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!isDataFolder(folder.fileName()))
            continue;
        removed += DurableFile::sweep(folder.absoluteFilePath());
        QDirIterator below(folder.absoluteFilePath(),
                           QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                           QDirIterator::Subdirectories);
        while (below.hasNext())
            removed += DurableFile::sweep(below.next());
    }
    return removed;
}

void removeStartLeftovers()
{
    QDir dir = QDir::current();
    removeCutWrites(dir.path());
    // 7za adds to an archive through "<archive>.tmp", which holds all that
    // was packed, a database copy included.
    for (const QString &name : dir.entryList({QStringLiteral("*.tmp"), QStringLiteral("*.tmp1")},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        if (dir.remove(name))
            qInfo() << "leftover removed:" << name;
        else
            qWarning() << "a leftover could not be removed:" << dir.filePath(name);
    }
    DatabaseFile::removeLeftoverCopies();
    // No install or upload runs this early. A link in a folder's place goes
    // itself: what it points to, elsewhere, is not ours to empty.
    for (const char *staging : StagingFolders::kAll) {
        const QString name = QLatin1String(staging);
        const QFileInfo folder(dir.filePath(name));
        const bool removed = folder.isSymLink()
                ? dir.remove(name)
                : folder.isDir() && QDir(folder.filePath()).removeRecursively();
        if (removed)
            qInfo() << "leftover removed:" << name;
    }
}

bool readBounded(const QString &resolved, QByteArray *contents, QString *why)
{
    QFile file(resolved);
    if (!QFileInfo(resolved).isFile() || !file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("no readable file");
        return false;
    }
    const qint64 size = file.size();
    if (size > kMaxReadBytes) {
        *why = QStringLiteral("%1 bytes, more than %2").arg(size).arg(kMaxReadBytes);
        return false;
    }
    QByteArray bytes = file.read(size); // what it held when asked; never more than the bound
    // The settings are sent for diagnostics without a secret, whatever the
    // start made of them: a password a failed move left stays here.
    if (isCopyOf(QFileInfo(resolved).fileName(), "Setting.ini"))
        bytes = IniText::withoutKeys(bytes, &DeviceSettingIni::namesSecret);
    *contents = std::move(bytes);
    return true;
}

} // namespace PathConfine
