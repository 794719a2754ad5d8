#include "secretstore.h"

#include "durablefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtDebug>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // A copy or a restore may have widened the mode: what the file holds
    // still counts, and it is closed to others again.
    if ((QFile::permissions(file) & others)
        && ::chmod(QFile::encodeName(file).constData(), S_IRUSR | S_IWUSR) != 0)
        qWarning() << "secrets.ini is open to other users and its mode could not be narrowed";
    const QSettings store(file, QSettings::IniFormat);
    return store.value(QStringLiteral("security/") + QLatin1String(key), defaultValue).toString();
}

bool setValue(const char *key, const QString &value)
{
    const QString file = fileName();
    const QByteArray name = QFile::encodeName(file);
    if (!QFileInfo::exists(file)) {
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd >= 0)
            ::close(fd);
    }
    QVariantMap keys;
    if (QFileInfo(file).size() > 0 && !DurableFile::readIni(file, &keys)) {
        qWarning() << "secrets.ini does not parse: not written";
        return false;
    }
    keys.insert(QStringLiteral("security/") + QLatin1String(key), value);
    QString why;
    const bool written = DurableFile::replaceIni(file, keys, &why);
    ::chmod(name.constData(), S_IRUSR | S_IWUSR);
    if (!written) {
        qWarning() << "secrets.ini: cannot write" << key << ":" << why;
        return false;
    }
    return true;
}

} // namespace SecretStore
