/*
 * Returns the instrument to its factory state in a fixed order: write a mark file, empty the
 * database, delete the data folders and files the scope picks, run the caller's extra clearing,
 * reset the settings, stamp the restore time, then remove the mark. The mark stays on disk for the
 * whole run, so after any cut finishInterrupted finds it at start-up and calls run again with the
 * scope read back from it. A failed step is logged and lowers the result but never stops the steps
 * after it.
 */
#include "factoryrestore.h"

#include "sqliteinterface.h"

#include "logger.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "settings/durablefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FactoryRestore {

namespace {
const char kMark[] = "factoryrestore.mark";

// If the mark cannot be written the restore still goes on, only without the rerun on the next
// start.
void writeMark(Scope scope)
{
    QString why;
    if (!DurableFile::replace(QDir::current().filePath(QLatin1String(kMark)),
                              scope == Local ? "local\n" : "remote\n", DurableFile::Reader(), &why))
        qCWarning(lcDb) << "restore: its mark could not be written:" << why;
}
} // namespace

const char *markName()
{
    return kMark;
}

bool run(Scope scope, const std::function<void()> &alsoClear)
{
    writeMark(scope);
    // Each failed deletion below only turns whole false; nothing stops early.
    bool whole = SqliteInterface::Instance()->clear();
    QStringList folders = {QStringLiteral("TmpData"), QStringLiteral("Result")};
    if (scope == Local)
        folders << QStringLiteral("AgingTmpData");
    for (const QString &folder : qAsConst(folders)) {
        const QString path = Platform::path(
                QStringLiteral("/usr/local/VantorialK7/%1").arg(folder));
        // A folder that is already gone counts as done.
        if (QFileInfo::exists(path) && !QDir(path).removeRecursively()) {
            qCWarning(lcDb) << "restore: cannot delete" << path;
            whole = false;
        }
    }
    // The day files of Log/ are the log today; the old single-file names
    // and the upload bookkeeping go too.
    Logger::clearLogs(QStringLiteral("./Log"));
    QStringList files = {QStringLiteral("debugmsg.log"), QStringLiteral("msgbakup.log"),
                         QStringLiteral("msgbakup.mark")};
    if (scope == Local)
        files << QStringLiteral("agingmsg.log");
    files << QStringLiteral("office.json") << QStringLiteral("referencerange.json");
    if (scope == Local)
        files << QStringLiteral("wifipasswd.ini");
    for (const QString &file : qAsConst(files)) {
        const QString path = QDir::current().filePath(file);
        if (QFile::exists(path) && !QFile::remove(path)) {
            qCWarning(lcDb) << "restore: cannot delete" << path;
            whole = false;
        }
    }
    if (alsoClear)
        alsoClear();
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    settings->RestoreFac();
    // Cloud seconds: local time as if it were UTC+8's epoch.
    const qint64 seconds = (Clock::currentDateTime().toMSecsSinceEpoch() - 28800000) / 1000;
    settings->setLastrestoretime(uint(seconds));
    // Ended, whole or not: a step that fails for good must not reset the
    // settings at every start.
    QFile::remove(QDir::current().filePath(QLatin1String(kMark)));
    return whole;
}

bool finishInterrupted(const std::function<void()> &alsoClear)
{
    QFile mark(QDir::current().filePath(QLatin1String(kMark)));
    if (!mark.exists())
        return false;
    const Scope scope
            = mark.open(QIODevice::ReadOnly) && mark.readAll().startsWith("local") ? Local : Remote;
    mark.close();
    qCWarning(lcDb) << "restore to factory was cut short: done again now";
    // run removes the mark itself; its result is dropped here, so true only means a mark was
    // found.
    run(scope, alsoClear);
    return true;
}

} // namespace FactoryRestore
