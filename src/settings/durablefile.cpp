#include "durablefile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSettings>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DurableFile {

namespace {
bool refuse(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}

// A full disk is told as such: a service engineer frees space, not a file.
QString errorText(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return QStringLiteral("no space left on the disk");
    return QString::fromLocal8Bit(std::strerror(error));
}

qint64 mtimeMs(const struct stat &st)
{
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// Readers that go by size and modification time (QSettings among them) take
// a file replaced at the same size within one clock tick for unchanged: the
// new file is made at least a millisecond younger than the one it replaces,
// and than every file made before under the same temporary name, which the
// read-back would otherwise take from QSettings' cache.
void newerThan(int fd, qint64 floorMs, const QString &temporary)
{
    static QMutex mutex;
    static QHash<QString, qint64> made;
    QMutexLocker lock(&mutex);
    qint64 &last = made[temporary];
    floorMs = qMax(floorMs, last);
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return;
    last = mtimeMs(now);
    if (last > floorMs)
        return;
    const qint64 ms = floorMs + 1;
    last = ms;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(ms / 1000);
    times[1].tv_nsec = long(ms % 1000) * 1000000;
    ::futimens(fd, times);
}

QString hidden(const QString &path, const char *suffix)
{
    const QFileInfo target(path);
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1String(suffix);
}

// Writes every byte to a new file, synced and closed; 0 or the errno.
int writeNew(const QString &temporary, const QByteArray &bytes, const QString &target,
             mode_t newMode = 0644)
{
    const QByteArray name = QFile::encodeName(temporary);
    struct stat old;
    const bool hadOld = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    // A secret stays closed to others through its replacement.
    const mode_t mode = hadOld ? (old.st_mode & 0777) : newMode;
    // Made anew: a link left under the temporary's name is not followed.
    ::unlink(name.constData());
    const int fd
            = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return errno;
    int error = 0;
    if (hadOld && ::fchmod(fd, mode) != 0)
        error = errno;
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (!error && left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            break;
        }
        data += n;
        left -= n;
    }
    if (!error)
        newerThan(fd, hadOld ? mtimeMs(old) : 0, temporary);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error && errno != EINTR)
        error = errno;
    if (error)
        ::unlink(name.constData());
    return error;
}

QString readsAsWritten(const QString &temporary, const QByteArray &bytes)
{
    QFile in(temporary);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read back");
    return in.readAll() == bytes ? QString() : QStringLiteral("does not read back as written");
}

// Values as text, the way an INI file holds them: an int set in the program
// reads back from the file as its digits.
QString asText(const QVariant &value)
{
    const int type = value.userType();
    if (type == QMetaType::QStringList || type == QMetaType::QVariantList)
        return value.toStringList().join(QLatin1Char('\n'));
    return value.toString();
}

QString sameKeys(const QString &file, const QVariantMap &keys)
{
    QVariantMap read;
    if (!readIni(file, &read))
        return QStringLiteral("does not parse");
    if (read.size() != keys.size())
        return QStringLiteral("reads back %1 keys of %2").arg(read.size()).arg(keys.size());
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const auto back = read.constFind(it.key());
        if (back == read.cend() || asText(back.value()) != asText(it.value()))
            return QStringLiteral("reads back without %1 as written").arg(it.key());
    }
    return QString();
}
} // namespace

bool syncFolder(const QString &folder)
{
    const int fd
            = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool replace(const QString &path, const QByteArray &bytes, const Reader &reader, QString *why,
             mode_t newMode)
{
    const QString temporary = hidden(path, ".received");
    if (const int error = writeNew(temporary, bytes, path, newMode))
        return refuse(why, QStringLiteral("cannot be written: ") + errorText(error));
    const QString fault = reader ? reader(temporary) : readsAsWritten(temporary, bytes);
    if (!fault.isEmpty()) {
        QFile::remove(temporary);
        return refuse(why, fault);
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData())
        != 0) {
        const int error = errno;
        QFile::remove(temporary);
        return refuse(why, QStringLiteral("cannot be put in place: ") + errorText(error));
    }
    syncFolder(QFileInfo(path).absolutePath()); // the file is in place either way
    return true;
}

Reader judgingBytes(const std::function<QString(const QByteArray &bytes)> &judge)
{
    return [judge](const QString &temporary) {
        QFile in(temporary);
        if (!in.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot be read back");
        return judge(in.readAll());
    };
}

bool readIni(const QString &path, QVariantMap *keys)
{
    keys->clear();
    const QSettings ini(path, QSettings::IniFormat);
    for (const QString &key : ini.allKeys())
        keys->insert(key, ini.value(key));
    return ini.status() == QSettings::NoError;
}

bool replaceIni(const QString &path, const QVariantMap &keys, QString *why, mode_t newMode)
{
    // QSettings alone knows its format, and it reports success on a full
    // disk: it writes a scratch file whose bytes count only once they read
    // back as every key.
    const QString scratch = hidden(path, ".keys");
    {
        // Made with the file's own mode first (QSettings keeps it): a secret
        // is never open to others, not even in the scratch.
        const QByteArray name = QFile::encodeName(scratch);
        struct stat old;
        const mode_t mode = ::stat(QFile::encodeName(path).constData(), &old) == 0
                ? (old.st_mode & 0777)
                : newMode;
        ::unlink(name.constData());
        const int fd = ::open(name.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0)
            return refuse(why, QStringLiteral("cannot be written: ") + errorText(errno));
        ::fchmod(fd, mode);
        ::close(fd);
    }
    QByteArray bytes;
    {
        QSettings out(scratch, QSettings::IniFormat);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            out.setValue(it.key(), it.value());
        out.sync();
    }
    QString fault = sameKeys(scratch, keys);
    if (fault.isEmpty()) {
        QFile in(scratch);
        if (in.open(QIODevice::ReadOnly))
            bytes = in.readAll();
        else
            fault = QStringLiteral("cannot be read back");
    }
    QFile::remove(scratch);
    if (!fault.isEmpty()) {
        // QSettings does not say why: a write of about the file's size tells
        // a full disk from a file that does not read back.
        qint64 size = 1024;
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            size += 2 * (it.key().size() + asText(it.value()).size()) + 4;
        const int error = writeNew(scratch, QByteArray(int(size), ' '), scratch);
        QFile::remove(scratch);
        if (error)
            return refuse(why, QStringLiteral("cannot be written: ") + errorText(error));
        return refuse(why, QStringLiteral("cannot be written whole: ") + fault);
    }
    return replace(
            path, bytes, [&keys](const QString &temporary) { return sameKeys(temporary, keys); },
            why, newMode);
}

QStringList leftovers(const QString &path)
{
    return {hidden(path, ".received"), hidden(path, ".keys")};
}

} // namespace DurableFile
