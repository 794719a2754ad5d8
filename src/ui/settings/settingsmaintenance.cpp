/*
 * Carries out the maintenance actions of the settings screens. These are: packing logs, database
 * and settings into one 7z archive copied to the USB disk; importing a calibration JSON file from
 * that disk; writing the factory optical values back into the working set; and a factory restore
 * that reboots. Every archive step goes through pack, which adds entries to the same archive in
 * the working directory using 7za. backupLogs copies the finished archive to the disk and then
 * removes the local one.
 */
#include "settingsmaintenance.h"

#include "Update/servicetasks.h"
#include "Update/updateinterface.h"
#include "data/calibrateinfo.h"
#include "data/databasefile.h"
#include "data/factoryrestore.h"
#include "device/usbctl.h"
#include "logger.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"
#include "settings/initext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace SettingsMaintenance {

namespace {

const char kDebugLog[] = "./debugmsg.log";
const char kBackupLog[] = "msgbakup.log";
const char kDatabase[] = "database.db3";
constexpr const char *kDatabaseCopy = DatabaseFile::kBackupCopy;
// The filtered Setting.ini waits here while it is packed.
const char kSettingsCopyDir[] = "./backupsettings";

bool pack(const QString &archive, const QStringList &entries, const QString &workDir = QString())
{
    Command c;
    // The a command adds the entries to the archive, creating it if absent, so repeated calls
    // build one archive.
    c.program = QStringLiteral("7za");
    c.arguments = QStringList {QStringLiteral("a"), archive} + entries;
    c.workingDirectory = workDir;
    c.timeoutMs = -1;
    const CommandResult r = CommandRunner::run(c);
    if (!r.ok())
        qCWarning(lcUi) << "log backup: packing" << entries << "failed:" << r.exitCode << r.error;
    return r.ok();
}

// The running debug log joins the collection of every log backed up so far;
// it goes only once it is there (a full disk keeps it).
void collectDebugLog()
{
    QByteArray running;
    QFile log(QString::fromLatin1(kDebugLog));
    if (log.open(QIODevice::ReadOnly)) {
        running = log.readAll();
        log.close();
    }
    QFile all(QString::fromLatin1(kBackupLog));
    // A \r\n separator is written before each run, even when the debug log was missing or empty.
    // Every write and the flush must succeed, or the running log stays in place.
    if (!all.open(QIODevice::ReadWrite | QIODevice::Append) || all.write("\r\n") != 2
        || all.write(running) != running.size() || !all.flush()) {
        qCWarning(lcUi) << "log backup: msgbakup.log cannot be written:" << all.errorString();
        return;
    }
    log.remove();
}

bool packSettings(const QString &archive)
{
    QFile source(QStringLiteral("Setting.ini"));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QDir dir(QString::fromLatin1(kSettingsCopyDir));
    dir.removeRecursively();
    if (!QDir().mkpath(dir.path()))
        return false;
    QString why;
    // The staged copy drops every key that DeviceSettingIni::namesSecret picks out, so the archive
    // holds only the filtered text.
    if (!DurableFile::replace(
                dir.filePath(QStringLiteral("Setting.ini")),
                IniText::withoutKeys(source.readAll(), &DeviceSettingIni::namesSecret),
                DurableFile::Reader(), &why)) {
        qCWarning(lcUi) << "log backup: the settings cannot be staged:" << why;
        return false;
    }
    // Packed from inside the staging directory so the entry is stored as plain Setting.ini; the
    // directory is removed whether packing worked or not.
    const bool packed = pack(archive, {QStringLiteral("Setting.ini")}, QDir(dir).absolutePath());
    dir.removeRecursively();
    return packed;
}

} // namespace

QString usbDisk()
{
    return ServiceTasks::usbDisk();
}

Backup backupLogs()
{
    const QString disk = usbDisk();
    if (disk.isEmpty())
        return Backup::NoDisk;
    const QString target = disk + QStringLiteral("Log/");
    if (!QDir().mkpath(target)) {
        qCWarning(lcUi) << "log backup: cannot create" << target;
        return Backup::Failed;
    }
    // Runs before packing, so msgbakup.log already holds the running debug log when it is
    // archived.
    collectDebugLog();

    const QString name = DatabaseFile::backupArchiveName(Clock::currentDateTime());
    const QString archive = QFileInfo(name).absoluteFilePath();
    // Left-overs of an interrupted backup would end up in this one.
    QFile::remove(archive);
    QFile::remove(QString::fromLatin1(kDatabaseCopy));

    // Each part is folded into ok with &=. One failing part marks the backup Failed, but the
    // remaining parts are still packed.
    bool ok = true;
    if (QFileInfo::exists(QString::fromLatin1(kBackupLog)))
        ok &= pack(archive, {QString::fromLatin1(kBackupLog)});
    if (QFileInfo::exists(QString::fromLatin1(kDatabase))) {
        // The database is copied first and only the copy is packed; if the copy fails, the backup
        // fails without packing it.
        if (DatabaseFile::copyTo(QString::fromLatin1(kDatabaseCopy)))
            ok &= pack(archive, {QString::fromLatin1(kDatabaseCopy)});
        else
            ok = false;
    }
    if (QFileInfo::exists(QStringLiteral("CfgSetting.ini")))
        ok &= pack(archive, {QStringLiteral("CfgSetting.ini")});
    if (QFileInfo::exists(QStringLiteral("Setting.ini")))
        ok &= packSettings(archive);
    const QDir runs(QStringLiteral("./TmpData/7z/"));
    if (!runs.entryList({QStringLiteral("*.7z")}, QDir::Files).isEmpty())
        ok &= pack(archive, {QStringLiteral("./TmpData/7z/*.7z")});
    const QDir days(Logger::gLogDir);
    if (!Logger::gLogDir.isEmpty() && !days.entryList(QDir::Files).isEmpty())
        ok &= pack(archive, {days.path()});

    const QString copy = target + name;
    // QFile::copy does not overwrite, so an older archive of the same name on the disk is removed
    // first.
    QFile::remove(copy);
    ok = ok && QFile::copy(archive, copy);
    // sync runs before the local archive is removed and the result returned, so the copy is
    // flushed to the USB disk.
    CommandRunner::run(QStringLiteral("sync"));
    QFile::remove(archive);
    return ok ? Backup::Done : Backup::Failed;
}

Import importCalibration()
{
    const QString disk = usbDisk();
    if (disk.isEmpty())
        return Import::NoDisk;
    QFile file(disk + QStringLiteral("calibration_curve.json"));
    if (!file.exists())
        return Import::NoFile;
    if (!file.open(QIODevice::ReadOnly))
        return Import::OpenFailed;
    // One byte past the limit is read so that an oversized file can be detected; anything over
    // kMaxReplyBytes is refused even if the truncated text parses.
    const QByteArray text = file.read(CalibrateInfo::kMaxReplyBytes + 1);
    file.close();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || text.size() > CalibrateInfo::kMaxReplyBytes)
        return Import::ParseFailed;
    // A list (or anything but an object) holds no projects: an empty map.
    const QVariantMap map = doc.isObject() ? doc.object().toVariantMap() : QVariantMap();
    return CalibrateInfo::Instance()->setCalibtrate(map) ? Import::Saved : Import::SaveFailed;
}

bool resetOptics()
{
    CfgSettingIni *cfg = CfgSettingIni::Instance();
    const FacInf factory = cfg->getFacInf();
    // A fresh McuCfg takes just the three factory values, and setMcucfg is handed only those three
    // working keys.
    McuCfg working;
    working.ir = factory.ir;
    working.cuv_t = factory.cuv_t;
    working.xdelay = factory.xdelay;
    const bool written
            = cfg->setMcucfg(working,
                             {CfgSettingIni::workingKey("ir"), CfgSettingIni::workingKey("cuv_t"),
                              CfgSettingIni::workingKey("xdelay")});
    if (!written)
        qCWarning(lcUi) << "optical reset: the working set could not be written";
    qDebug("Factory Reset");
    return written;
}

void restoreFactory()
{
    // Clear7zFiles is handed to the restore; sync then flushes pending disk writes before the
    // reboot.
    FactoryRestore::run(FactoryRestore::Local, &updateInterface::Clear7zFiles);
    qDebug("restore to factory");
    CommandRunner::run(QStringLiteral("sync"));
    CommandRunner::run(QStringLiteral("reboot"));
}

} // namespace SettingsMaintenance
