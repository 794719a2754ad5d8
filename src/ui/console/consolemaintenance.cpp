/*
 * Runs the console's USB-disk service tasks. Export copies the raw data folder into a folder named
 * from the device ID, checks each copy by presence and size, and only then deletes the source.
 * Delete and switch first check the typed codes and the presence of their script (switch also
 * needs two entries) on the disk, then run the script. Once the user confirms the success box,
 * they power off or reboot. Every outcome shown here goes through a one-button message box, while
 * failed pre-checks return without one.
 */
#include "consolemaintenance.h"

#include "MiQC/miqc.h"
#include "Update/servicetasks.h"
#include "data/factoryrestore.h"
#include "logger.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ConsoleMaintenance {
namespace {

// Always passed through Platform::path before use.
const char kRawData[] = "/usr/local/VantorialK7/TmpData";
const char kCleanup[] = "Vantorial_Cleanup.sh";
const char kSwitch[] = "Vantorial_Ghost.sh";

// All strings here share the "ConsoleMaintenance" translation context.
QString text(const char *source)
{
    return QCoreApplication::translate("ConsoleMaintenance", source);
}

int message(const QString &line, QWidget *parent)
{
    // Returns exec's result; callers treat 1 as the user's confirmation.
    myMessageBox box(line, 1, QString(), parent);
    return box.exec();
}

// The regular files under from, by their path relative to it. Links are left
// out: the copy never reads through one to somewhere else.
QStringList regularFiles(const QString &from)
{
    QStringList files;
    // Hidden and system files are listed too, and "." and ".." are skipped.
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink()) {
            qCDebug(lcConsole) << "export leaves out the link" << info.filePath();
            continue;
        }
        // Example: from "/r/TmpData" and entry "/r/TmpData/a/b.dat" give "a/b.dat", which
        // copyChecked appends to both roots.
        files << QDir(from).relativeFilePath(info.filePath());
    }
    return files;
}

// Copies every regular file of from into to, then checks that each arrived
// whole (present, same size).
bool copyChecked(const QString &from, const QString &to)
{
    const QStringList files = regularFiles(from);
    for (const QString &file : files) {
        const QString target = to + QLatin1Char('/') + file;
        // QFile::copy creates no folders, so each file's parent folder is made first.
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            qCDebug(lcConsole) << "export: folder not made for" << target;
            return false;
        }
        // QFile::copy refuses to overwrite, so a file left by an earlier export is removed first.
        QFile::remove(target);
        // The first file that fails stops the export with false.
        if (!QFile::copy(from + QLatin1Char('/') + file, target)) {
            qCDebug(lcConsole) << "export: not copied" << file;
            return false;
        }
    }
    // Buffers are flushed to the disk before the sizes are read back.
    CommandRunner::run(QStringLiteral("sync"));
    for (const QString &file : files) {
        const QFileInfo copied(to + QLatin1Char('/') + file);
        // Only presence and byte size are compared, not contents.
        if (!copied.isFile() || copied.size() != QFileInfo(from + QLatin1Char('/') + file).size()) {
            qCDebug(lcConsole) << "export: copy of" << file << "does not match";
            return false;
        }
    }
    return true;
}

} // namespace

QString exportFolderName(const QString &deviceId)
{
    // Example: "XYZ 12345" gives " 12345", which starts with a blank, so "12345" is used. An ID
    // shorter than six characters is taken whole.
    QString name = deviceId.right(6);
    if (name.startsWith(QLatin1Char(' ')))
        name = deviceId.right(5);
    // One or more letters, digits, "_" or "-" only, so no separators or dots pass, and an empty ID
    // gives an empty name.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return safe.match(name).hasMatch() ? name : QString();
}

void exportRawData(QWidget *parent)
{
    const QString usb = ServiceTasks::usbDisk();
    if (usb.isEmpty()) {
        message(text("请插入U盘"), parent);
        return;
    }
    const QString folder = exportFolderName(DeviceSettingIni::Instance()->getDeviceID());
    const QString from = Platform::path(QLatin1String(kRawData));
    if (folder.isEmpty()) {
        qCDebug(lcConsole) << "export refused: the device ID names no folder";
        message(text("复制失败"), parent);
        return;
    }
    // A missing source folder counts as a failed copy.
    if (!QFileInfo(from).isDir() || !copyChecked(from, usb + folder)) {
        message(text("复制失败"), parent);
        return;
    }
    // The raw data leaves the instrument only once the disk holds all of it.
    if (!QDir(from).removeRecursively())
        qCDebug(lcConsole) << "export: raw data not fully removed";
    // The removal is flushed before success is reported.
    CommandRunner::run(QStringLiteral("sync"));
    message(text("复制成功"), parent);
}

void deleteData(const QString &year, const QString &month, QWidget *parent)
{
    const QString usb = ServiceTasks::usbDisk();
    // The code check comes first and the script check second; either failing returns with no box
    // from here.
    if (!ServiceTasks::codesMatch(ServiceTasks::Delete, year, month)
        || !ServiceTasks::hasScript(usb, QLatin1String(kCleanup)))
        return;
    // The factory restore runs before the script and is not undone when the script fails.
    FactoryRestore::run(FactoryRestore::Remote);
    if (!ServiceTasks::runScript(usb, QLatin1String(kCleanup)).ok()) {
        message(text("删除失败!"), parent);
        return;
    }
    // The power-off only follows when the success box returns 1.
    if (message(text("删除成功!"), parent) == 1)
        MiQC::shutdown();
}

void switchModel(const QString &year, const QString &month, QWidget *parent)
{
    const QString usb = ServiceTasks::usbDisk();
    // Switching additionally needs both model entries present on the disk.
    if (!ServiceTasks::codesMatch(ServiceTasks::Switch, year, month)
        || !ServiceTasks::hasScript(usb, QLatin1String(kSwitch))
        || !ServiceTasks::hasEntry(usb, QStringLiteral("VantorialR3"))
        || !ServiceTasks::hasEntry(usb, QStringLiteral("TollwickR3")))
        return;
    if (!ServiceTasks::runScript(usb, QLatin1String(kSwitch)).ok()) {
        message(text("切换失败!"), parent);
        return;
    }
    if (message(text("切换成功!"), parent) == 1)
        CommandRunner::run(QStringLiteral("reboot"));
}

} // namespace ConsoleMaintenance
