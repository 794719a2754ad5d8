/*
 * Checks whether the working directory and the result database can take a write. A probe file is
 * written, synced and removed, and its errno is sorted into a folder fault. A separate connection
 * then runs SQLite's quick check on the database. run joins both outcomes and tells
 * SqliteInterface whether to refuse storing. It keeps the result under a mutex so that last can
 * hand it to other threads.
 */
#include "storecheck.h"

#include "sqliteinterface.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <QtDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

// Both paths are relative, so they follow the process's current directory.
const char kProbe[] = "./.storecheck";
const char kDatabase[] = "./database.db3";

// Guards lastResult, which run writes and last reads, possibly from different threads.
std::mutex lastMutex;
StoreCheck::Result lastResult;

// A block written and synced: a full disk refuses it, not only the file's name.
int writeProbe()
{
    const int fd = ::open(kProbe, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const QByteArray block(4096, '\0');
    int error = 0;
    // A short write that leaves errno at 0 is counted as a full disk.
    if (::write(fd, block.constData(), size_t(block.size())) != block.size())
        error = errno ? errno : ENOSPC;
    else if (::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    ::unlink(kProbe);
    return error;
}

// Empty when the database is whole (or not there yet), else what is wrong.
QString databaseFault()
{
    const QFileInfo info(QString::fromLatin1(kDatabase));
    // A missing or empty file is a database not yet created, which is no fault.
    if (!info.exists() || info.size() == 0)
        return QString();
    QString fault;
    // A fresh name per call, so this connection never takes over a per-thread connection, which is
    // named by its thread id.
    const QString connection
            = QStringLiteral("storecheck-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(info.absoluteFilePath());
        if (!db.open()) {
            fault = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // quick_check answers a single row "ok" when whole; otherwise its first row names a
            // problem.
            if (!q.exec(QStringLiteral("PRAGMA quick_check")))
                fault = q.lastError().text();
            else if (!q.next() || q.value(0).toString() != QLatin1String("ok"))
                fault = q.value(0).toString();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    // SQLite page sizes are powers of two of at least 512, so a whole file is a multiple of 512: a
    // size of 1000 is refused.
    if (fault.isEmpty() && info.size() % 512 != 0)
        fault = QStringLiteral("size %1 is no whole page").arg(info.size());
    return fault.isEmpty() ? QString() : fault.left(200);
}

} // namespace

namespace StoreCheck {

Folder folderFault(int error)
{
    switch (error) {
    case 0:
        return Folder::Writable;
    case ENOSPC:
    case EDQUOT:
        return Folder::NoSpace;
    case EACCES:
    case EPERM:
    case EROFS:
        return Folder::ReadOnly;
    default:
        return Folder::Failed;
    }
}

Result run()
{
    Result r;
    const int error = writeProbe();
    r.folder = folderFault(error);
    if (error != 0)
        r.detail = QStringLiteral("installation directory: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(error)));
    const QString db = databaseFault();
    r.databaseDamaged = !db.isEmpty();
    if (r.databaseDamaged)
        r.detail += (r.detail.isEmpty() ? QString() : QStringLiteral("; "))
                + QStringLiteral("database: ") + db;
    // Called with false too, so a database found whole again is accepted for storing.
    SqliteInterface::Instance()->refuseStore(r.databaseDamaged);
    if (!r.ok())
        qWarning().noquote() << "store check:" << r.detail;
    std::lock_guard<std::mutex> lock(lastMutex);
    lastResult = r;
    return r;
}

Result last()
{
    std::lock_guard<std::mutex> lock(lastMutex);
    return lastResult;
}

} // namespace StoreCheck
