#include "factoryrestore.h"

#include "sqliteinterface.h"

#include "logger.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"

#include <QDir>
#include <QFile>

namespace FactoryRestore {

void run(Scope scope)
{
    SqliteInterface::Instance()->clear();
    QStringList folders = {QStringLiteral("TmpData"), QStringLiteral("Result")};
    if (scope == Local)
        folders << QStringLiteral("AgingTmpData");
    for (const QString &folder : qAsConst(folders)) {
        const QString path = Platform::path(
                QStringLiteral("/usr/local/VantorialK7/%1").arg(folder));
        if (QFileInfo::exists(path) && !QDir(path).removeRecursively())
            qCWarning(lcDb) << "restore: cannot delete" << path;
    }
    QStringList files = {QStringLiteral("debugmsg.log"), QStringLiteral("msgbakup.log")};
    if (scope == Local)
        files << QStringLiteral("agingmsg.log");
    files << QStringLiteral("office.json") << QStringLiteral("referencerange.json");
    if (scope == Local)
        files << QStringLiteral("wifipasswd.ini");
    for (const QString &file : qAsConst(files))
        QFile::remove(QDir::current().filePath(file));
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    settings->RestoreFac();
    // Cloud seconds: local time as if it were UTC+8's epoch.
    const qint64 seconds = (Clock::currentDateTime().toMSecsSinceEpoch() - 28800000) / 1000;
    settings->setLastrestoretime(uint(seconds));
}

} // namespace FactoryRestore
