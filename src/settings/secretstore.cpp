#include "secretstore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtDebug>

namespace SecretStore {

QString fileName()
{
    return QStringLiteral("./secrets.ini");
}

QString value(const char *key, const QString &defaultValue)
{
    const QString file = fileName();
    if (!QFileInfo::exists(file))
        return defaultValue;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (QFile::permissions(file) & others) {
        qWarning() << "secrets.ini is open to other users: ignored, built-in values stay";
        return defaultValue;
    }
    const QSettings store(file, QSettings::IniFormat);
    return store.value(QStringLiteral("security/") + QLatin1String(key), defaultValue).toString();
}

} // namespace SecretStore
