#include "damagedfile.h"

#include "durablefile.h"

#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <cstdio>
#include <sys/stat.h>

namespace DamagedFile {

namespace {
// More copies than this are damage the start repeats: the oldest makes room.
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

bool taken(const QString &name)
{
    const QFileInfo copy(name);
    return copy.exists() || copy.isSymLink();
}

// The copies are numbered in the order they were made, whatever the clock
// says: a new one goes after the highest. When the last name is taken the
// copies above the highest free name move down one, or, with none free, the
// first and oldest makes room. Empty when no name can be freed.
QString nameForCopy(const QString &file)
{
    int highest = kKeptCopies;
    while (highest > 0 && !taken(copyName(file, highest)))
        --highest;
    if (highest < kKeptCopies)
        return copyName(file, highest + 1);
    int free = kKeptCopies - 1;
    while (free > 0 && taken(copyName(file, free)))
        --free;
    if (free == 0) {
        const QString oldest = copyName(file, 1);
        if (QFileInfo(oldest).isDir() || !QFile::remove(oldest))
            return QString();
        free = 1;
    }
    for (int n = free + 1; n <= kKeptCopies; ++n) {
        if (::rename(QFile::encodeName(copyName(file, n)).constData(),
                     QFile::encodeName(copyName(file, n - 1)).constData())
            != 0)
            return QString();
    }
    return copyName(file, kKeptCopies);
}

// The copy is made through the durable write, whole or not at all, with the
// file's own mode from its first byte: a secret's copy is never open to
// others. Why it could not be written.
QString writeCopy(const QString &file, const QString &name, const QByteArray &bytes)
{
    struct stat st;
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return QStringLiteral("its mode cannot be read");
    QString why;
    DurableFile::replace(name, bytes, DurableFile::Reader(), &why, st.st_mode & 0777);
    return why;
}
} // namespace

bool keepAside(const QString &file, QString *kept)
{
    // One keeper of the folder's copies at a time, from the choice of a name
    // to the copy in place.
    const DurableFile::Lock lock(file);
    bool read = false;
    const QByteArray bytes = lock.held() ? bytesOf(file, &read) : QByteArray();
    QString name;
    QString why = lock.why();
    if (lock.held() && !read)
        why = QStringLiteral("it cannot be read");
    for (int n = 1; read && n <= kKeptCopies && name.isEmpty(); ++n) {
        bool whole = false;
        if (QFile::exists(copyName(file, n)) && bytesOf(copyName(file, n), &whole) == bytes
            && whole)
            name = copyName(file, n); // kept at an earlier start
    }
    if (read && name.isEmpty()) {
        name = nameForCopy(file);
        why = name.isEmpty() ? QStringLiteral("no name for a copy can be freed")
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
