/*
 * Gives the service functions their access codes and their script handling for a mounted USB disk.
 * Codes come from the secret store, falling back to built-in pairs. usbDisk() supplies the mapped
 * mount path that hasScript(), hasEntry() and runScript() take as their disk argument. runScript()
 * runs only what hasScript() accepts, and it logs the exit code and the combined output.
 */
#include "servicetasks.h"

#include "device/usbctl.h"
#include "logger.h"
#include "platform/platformroot.h"
#include "settings/secretstore.h"
#include "settings/settingdefaults.h"

#include <QDir>
#include <QFileInfo>

namespace ServiceTasks {

QString firstCode(Codes task)
{
    // Any task other than Delete reads the switch keys.
    return task == Delete
            ? SecretStore::value("servicecode/delete1", SettingDefaults::deleteCodes().first)
            : SecretStore::value("servicecode/switch1", SettingDefaults::switchCodes().first);
}

QString secondCode(Codes task)
{
    return task == Delete
            ? SecretStore::value("servicecode/delete2", SettingDefaults::deleteCodes().second)
            : SecretStore::value("servicecode/switch2", SettingDefaults::switchCodes().second);
}

bool codesMatch(Codes task, const QString &first, const QString &second)
{
    // Both fields must match; one right code alone is not enough.
    return first == firstCode(task) && second == secondCode(task);
}

QString usbDisk()
{
    const QString mount = USBCtl::Instance()->USBname();
    // No mount gives an empty path, which every disk check below rejects.
    if (mount.isEmpty())
        return QString();
    // The mapping drops the final "/" that the callers join names to.
    QString mapped = Platform::path(mount);
    if (!mapped.endsWith(QLatin1Char('/')))
        mapped += QLatin1Char('/');
    return mapped;
}

bool hasScript(const QString &disk, const QString &name)
{
    // A name with "/" is refused, so only entries at the disk's top level count.
    if (disk.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    // Canonical paths are empty for entries that do not exist. Adding "/" keeps a neighbouring
    // mount from passing: with root "/media/usb", "/media/usb2/x" fails, while "/media/usb/x"
    // passes.
    const QString root = QDir(disk).canonicalPath();
    const QFileInfo script(QDir(disk).filePath(name));
    const QString real = script.canonicalFilePath();
    if (root.isEmpty() || real.isEmpty() || !script.isFile())
        return false;
    // A link may not lead the script off the disk.
    return real.startsWith(root + QLatin1Char('/'));
}

bool hasEntry(const QString &disk, const QString &name)
{
    if (disk.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    // Only existence is checked; unlike hasScript(), a link leading off the disk is not rejected.
    return QFileInfo::exists(QDir(disk).filePath(name));
}

CommandResult runScript(const QString &disk, const QString &name, int timeoutMs)
{
    // A refused script returns a default CommandResult, and nothing is run.
    if (!hasScript(disk, name)) {
        qCWarning(lcUpdate) << "service script refused:" << name << "is no file of the USB disk";
        return CommandResult();
    }
    Command command;
    // The device spells the disk's own path; a host build records it.
    command.program = Platform::devicePath(QDir(disk).filePath(name));
    command.timeoutMs = timeoutMs;
    command.mergeErrors = true;
    // Blocks until the script ends or timeoutMs runs out; the default of -1 is passed to the
    // runner unchanged.
    const CommandResult result = CommandRunner::run(command);
    qCInfo(lcUpdate).noquote() << "service script" << name << "ended:" << result.exitCode
                      << (result.finished ? "" : "(did not end)");
    // Both streams are joined for the log, since the error stream is merged when the runner
    // supports it.
    const QByteArray output = result.output + result.error;
    if (!output.isEmpty())
        qCInfo(lcUpdate).noquote() << "service script output:" << QString::fromLocal8Bit(output).trimmed();
    return result;
}

} // namespace ServiceTasks
