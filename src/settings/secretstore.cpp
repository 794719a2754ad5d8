#include "secretstore.h"

#include "durablefile.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <sys/stat.h>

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
    QVariantMap keys;
    DurableFile::readIni(file, &keys);
    return keys.value(QStringLiteral("security/") + QLatin1String(key), defaultValue).toString();
}

bool exists()
{
    QVariantMap keys;
    DurableFile::readIni(fileName(), &keys);
    return !keys.isEmpty();
}

bool setValue(const char *key, const QString &value)
{
    const QString file = fileName();
    const QString name = QStringLiteral("security/") + QLatin1String(key);
    // Read, changed and written by one writer at a time.
    const DurableFile::Lock lock(file);
    if (!lock.held()) {
        qWarning() << "secrets.ini: cannot write" << key << ":" << lock.why();
        return false;
    }
    QVariantMap keys;
    // A damaged file's keys are kept for service; one that holds none is no
    // store, and a whole one replaces it.
    if (!DurableFile::readIni(file, &keys) && !keys.isEmpty()) {
        qWarning() << "secrets.ini does not parse: not written";
        return false;
    }
    keys.insert(name, value);
    // The store comes into being by the rename of a whole file, closed to
    // others from its first byte: a cut or a full disk leaves none, never an
    // empty one.
    QString why;
    const bool written = DurableFile::replaceIni(file, keys, &why, S_IRUSR | S_IWUSR);
    ::chmod(QFile::encodeName(file).constData(), S_IRUSR | S_IWUSR);
    // The durable write put it in place only once it read back holding the key.
    if (!written)
        qWarning() << "secrets.ini: cannot write" << key << ":" << why;
    return written;
}

} // namespace SecretStore
