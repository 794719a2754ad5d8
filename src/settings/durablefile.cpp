#include "durablefile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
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

qint64 mtimeMs(const struct stat &st)
{
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// Readers that go by size and modification time (QSettings among them) take
// a file replaced at the same size within one clock tick for unchanged: the
// new file is made at least a millisecond younger than the one it replaces.
void newerThan(int fd, const QString &path)
{
    struct stat old, made;
    if (::stat(QFile::encodeName(path).constData(), &old) != 0 || ::fstat(fd, &made) != 0
        || mtimeMs(made) > mtimeMs(old))
        return;
    const qint64 ms = mtimeMs(old) + 1;
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(ms / 1000);
    times[1].tv_nsec = long(ms % 1000) * 1000000;
    ::futimens(fd, times);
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

bool replace(const QString &path, const QByteArray &bytes, const Reader &reader, QString *why)
{
    const QFileInfo target(path);
    const QString temporary = target.absolutePath() + QStringLiteral("/.") + target.fileName()
            + QStringLiteral(".received");
    {
        // Made anew: a link left under the temporary's name is not followed.
        QFile::remove(temporary);
        QFile out(temporary);
        const bool written = out.open(QIODevice::WriteOnly | QIODevice::NewOnly)
                && out.write(bytes) == bytes.size() && out.flush();
        if (written)
            newerThan(out.handle(), path);
        if (!written || ::fsync(out.handle()) != 0) {
            const QString error = out.errorString();
            out.remove();
            return refuse(why, QStringLiteral("cannot be written: ") + error);
        }
    }
    if (reader) {
        const QString fault = reader(temporary);
        if (!fault.isEmpty()) {
            QFile::remove(temporary);
            return refuse(why, fault);
        }
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData())
        != 0) {
        QFile::remove(temporary);
        return refuse(why, QStringLiteral("cannot be put in place"));
    }
    syncFolder(target.absolutePath()); // the file is in place either way
    return true;
}

} // namespace DurableFile
