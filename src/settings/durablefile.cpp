#include "durablefile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace DurableFile {

namespace {
bool refuse(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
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
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(bytes) != bytes.size()
            || !out.flush() || ::fsync(out.handle()) != 0) {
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
