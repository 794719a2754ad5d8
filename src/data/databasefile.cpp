#include "databasefile.h"

#include "analyzeresult.h"
#include "dbcondition.h"
#include "sqliteinterface.h"
#include "sqlitesession.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace DatabaseFile {

namespace {
const char kDatabaseFile[] = "./database.db3";
const char *const kCopies[] = {kBackupCopy, kExportCopy, kExportArchive, kUsbDiskCopy};
const char kBackupArchiveTime[] = "yyMMddhhmmss";
} // namespace

QString backupArchiveName(const QDateTime &at)
{
    return at.toString(QLatin1String(kBackupArchiveTime)) + QLatin1String(".7z");
}

bool copyTo(const QString &target)
{
    const QString path = QFileInfo(target).absoluteFilePath();
    // The copy must be made new: a file left under its name is never taken for it.
    QFile::remove(path);
    SqliteSession session(SqliteInterface::Instance(), SqliteSession::SkipSchema);
    if (!session.isOpen())
        return false;
    // One statement, one read transaction: a write running beside it cannot
    // leave the copy half old, half new. The copy is synced as the database's
    // commits are (its folder too), so a copy that is not on the disk whole is
    // a failed one.
    QSqlQuery q(session.database());
    q.prepare(QStringLiteral("VACUUM INTO ?"));
    q.addBindValue(path);
    if (!q.exec()) {
        qDebug() << "database copy failed:" << q.lastError().text();
        QFile::remove(path);
        return false;
    }
    return true;
}

bool removeLeftoverCopies()
{
    QStringList names;
    for (const char *name : kCopies)
        names << QString::fromLatin1(name);
    // Of the other archives only a name the log backup gives, one that reads
    // back as its time: an update package waiting here stays.
    for (const QString &name :
         QDir::current().entryList({QStringLiteral("*.7z")}, QDir::Files | QDir::System)) {
        const QDateTime at
                = QDateTime::fromString(name.chopped(3), QLatin1String(kBackupArchiveTime));
        if (at.isValid() && backupArchiveName(at) == name)
            names << name;
    }
    bool removed = true;
    for (const QString &name : qAsConst(names)) {
        const QFileInfo copy(name);
        if (!copy.exists() && !copy.isSymLink())
            continue;
        if (!QFile::remove(copy.filePath())) {
            qWarning() << "a leftover database copy could not be removed:"
                       << copy.absoluteFilePath();
            removed = false;
            continue;
        }
        qInfo() << "leftover database copy removed:" << name;
    }
    return removed;
}

bool remove()
{
    SqliteInterface *db = SqliteInterface::Instance();
    const QString path = QFileInfo(QLatin1String(kDatabaseFile)).absoluteFilePath();
    if (!QFile::exists(path))
        return false;
    const bool wasRefused = db->storeRefused();
    bool removed = false;
    {
        // Held for the deletion: no statement of another thread runs meanwhile,
        // and once refused no thread opens, so recreates, the file.
        SqliteSession session(db, SqliteSession::SkipSchema);
        db->refuseStore(true);
        SqliteSession::closeThreadConnection();
        removed = QFile::remove(path);
        if (removed) {
            for (const char *suffix : {"-journal", "-wal", "-shm"})
                QFile::remove(path + QLatin1String(suffix));
        }
    }
    if (!removed)
        db->refuseStore(wasRefused);
    return removed;
}

bool isMarkedSent(const AnalyzeResult &record, Kind kind)
{
    SqliteSession session(SqliteInterface::Instance());
    if (!session.isOpen())
        return false;
    QSqlQuery q(session.database());
    if (kind == Kind::QC) {
        const QVector<QualityControlResult> &rows = record.qualityControlDB;
        if (rows.isEmpty())
            return false;
        q.prepare(QStringLiteral("select 1 from QualityControlResult where discType = ? and "
                                 "netupdate = 1 limit 1"));
        q.addBindValue(rows.first().discType);
        return q.exec() && q.next();
    }
    // Failed checks may lie in either table, as the cloud link marks them.
    QStringList tables {QStringLiteral("PanelChkResult")};
    if (kind == Kind::FailedCheck)
        tables.prepend(QStringLiteral("PanelChkErr"));
    for (const QString &table : qAsConst(tables)) {
        q.prepare(QStringLiteral("select 1 from %1 where chkdatetime = ? and panelid = ? and "
                                 "panellot = ? and panelindex = ? and netupdate = 1 limit 1")
                          .arg(table));
        q.addBindValue(DbCondition::dateTimeText(record.getDateTime()));
        q.addBindValue(record.panelID.toInt());
        q.addBindValue(record.panelLot);
        q.addBindValue(record.panelIndex);
        if (q.exec() && q.next())
            return true;
    }
    return false;
}

} // namespace DatabaseFile
