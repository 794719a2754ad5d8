#include "damagedfile.h"

#include "durablefile.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DamagedFile {

namespace {
// More copies than this are damage the start repeats, not data to keep.
constexpr int kKeptCopies = 100;

QString copyName(const QString &file, int n)
{
    return n == 1 ? file + QStringLiteral(".damaged") : file + QStringLiteral(".damaged.%1").arg(n);
}

QByteArray bytesOf(const QString &file, bool *read)
{
    QFile in(file);
    *read = in.open(QIODevice::ReadOnly);
    return *read ? in.readAll() : QByteArray();
}

// A copy made with the file's own mode first, which the durable write keeps:
// a secret's copy is never open to others. Why it could not be written.
QString writeCopy(const QString &file, const QString &name, const QByteArray &bytes)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return QStringLiteral("its mode cannot be read");
    const mode_t mode = st.st_mode & 0777;
    const int fd = ::open(QFile::encodeName(name).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return QStringLiteral("no copy can be made");
    ::fchmod(fd, mode);
    ::close(fd);
    QString why;
    if (DurableFile::replace(name, bytes, DurableFile::Reader(), &why))
        return QString();
    QFile::remove(name); // no empty copy stands for the bytes
    return why;
}
} // namespace

QString freeName(const QString &file)
{
    for (int n = 1; n <= kKeptCopies; ++n) {
        if (!QFile::exists(copyName(file, n)))
            return copyName(file, n);
    }
    return QString();
}

bool keepAside(const QString &file, QString *kept)
{
    bool read = false;
    const QByteArray bytes = bytesOf(file, &read);
    QString name;
    QString why = read ? QString() : QStringLiteral("it cannot be read");
    for (int n = 1; read && n <= kKeptCopies && name.isEmpty(); ++n) {
        bool whole = false;
        if (QFile::exists(copyName(file, n)) && bytesOf(copyName(file, n), &whole) == bytes
            && whole)
            name = copyName(file, n); // kept at an earlier start
    }
    if (read && name.isEmpty()) {
        name = freeName(file);
        why = name.isEmpty() ? QStringLiteral("every name for a copy is taken")
                             : writeCopy(file, name, bytes);
        if (!why.isEmpty())
            name.clear();
    }
    if (name.isEmpty()) {
        qWarning().noquote() << file << "refused by its reader and cannot be kept aside:" << why;
        return false;
    }
    qWarning().noquote() << file << "refused by its reader: its bytes kept as" << name;
    if (kept)
        *kept = name;
    return true;
}

} // namespace DamagedFile

RefusedFile::RefusedFile(const QString &file)
    : m_file(file)
{ }

void RefusedFile::refused()
{
    m_refused = true;
    m_kept.clear();
    DamagedFile::keepAside(m_file, &m_kept);
}

bool RefusedFile::mayWrite()
{
    if (!m_refused || !m_kept.isEmpty() || !QFile::exists(m_file))
        return true;
    return DamagedFile::keepAside(m_file, &m_kept);
}

QString RefusedFile::notice(const QString &kept, const QString &unkept) const
{
    if (!m_refused)
        return QString();
    return m_kept.isEmpty() ? unkept : kept.arg(QFileInfo(m_kept).fileName());
}

void RefusedFile::clear()
{
    m_refused = false;
    m_kept.clear();
}
