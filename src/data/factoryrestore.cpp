#include "factoryrestore.h"

#include "sqliteinterface.h"

#include "logger.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"

#include <QDir>
#include <QFile>

namespace FactoryRestore {

void run()
{
    SqliteInterface::Instance()->clear();
    for (const char *folder : {"TmpData", "Result"}) {
        const QString path = Platform::path(
                QStringLiteral("/usr/local/VantorialK7/%1").arg(QLatin1String(folder)));
        if (QFileInfo::exists(path) && !QDir(path).removeRecursively())
            qCWarning(lcDb) << "restore: cannot delete" << path;
    }
    for (const char *file : {"debugmsg.log", "msgbakup.log", "office.json", "referencerange.json"})
        QFile::remove(QDir::current().filePath(QLatin1String(file)));
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    settings->RestoreFac();
    // Cloud seconds: local time as if it were UTC+8's epoch.
    const qint64 seconds = (Clock::currentDateTime().toMSecsSinceEpoch() - 28800000) / 1000;
    settings->setLastrestoretime(uint(seconds));
}

} // namespace FactoryRestore
