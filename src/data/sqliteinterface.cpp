/*
 * Holds the process-wide database object. Most operations open a SqliteSession on it, which gives
 * the calling thread its own connection. ensureSchema applies DatabaseSchema once per absolute
 * file path, and again after the file vanishes. clear empties the result tables inside one session
 * transaction and calls an optional hook after each table. Board versions arrive later through a
 * settable source that is guarded by m_versionMutex, and writeRow is the shared one-statement
 * writer.
 */
#include "sqliteinterface.h"

#include "databaseschema.h"
#include "sqlitesession.h"

#include "logger.h"
#include "settings/devicesettingini.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
// A relative path, so each call resolves it against the current working directory.
const char kDatabaseFile[] = "./database.db3";
// One hook for the whole process; it is empty unless a test sets it.
std::function<void(const QString &)> g_clearStepHook;
} // namespace

// ---- SqliteInterface ----

SqliteInterface *SqliteInterface::Instance()
{
    // Built once on first use, thread-safely under the rule for function statics, and never freed.
    static SqliteInterface *const instance = new SqliteInterface;
    return instance;
}

bool SqliteInterface::openDatabase()
{
    if (m_refused)
        return false;
    const QString path = QFileInfo(QLatin1String(kDatabaseFile)).absoluteFilePath();
    std::lock_guard<std::mutex> locker(m_connectionMutex);
    return SqliteSession::openThreadConnection(path);
}

bool SqliteInterface::ensureSchema()
{
    if (m_refused)
        return false;
    std::lock_guard<std::mutex> locker(m_schemaMutex);
    const QString path = QFileInfo(QLatin1String(kDatabaseFile)).absoluteFilePath();
    // A path already set up whose file still exists needs nothing. A deleted file, or a different
    // working directory, applies the schema again.
    if (path == m_schemaFile && QFile::exists(path))
        return true;
    bool ok = false;
    {
        // The inner scope ends the session before the outcome is recorded or logged.
        SqliteSession session(this, SqliteSession::SkipSchema);
        if (session.isOpen()) {
            QSqlDatabase db = session.database();
            ok = DatabaseSchema::apply(db);
        }
    }
    if (ok)
        m_schemaFile = path;
    else
        qDebug() << "database schema could not be applied to" << path;
    return ok;
}

void SqliteInterface::setClearStepHook(std::function<void(const QString &)> hook)
{
    g_clearStepHook = std::move(hook);
}

bool SqliteInterface::clear()
{
    SqliteSession session(this);
    if (!session.isOpen())
        return false;
    // When the lambda returns false, the loop stops at that table and the remaining tables are not
    // deleted.
    const bool cleared = session.transaction([](QSqlDatabase &db) {
        QSqlQuery query(db);
        const QStringList present = db.tables();
        for (const char *table : {"ProjectNameId", "QualityControlResult", "PanelChkInfo",
                                  "PanelChkResult", "PanelChkResult_Fac", "PanelChkErr"}) {
            // A table of older databases that ours no longer makes.
            if (!present.contains(QLatin1String(table)))
                continue;
            if (!query.exec(QStringLiteral("delete from %1").arg(QLatin1String(table)))) {
                qCWarning(lcDb) << "clearing" << table << "failed:" << query.lastError().text();
                return false;
            }
            // The hook runs after each successful delete and receives that table's name.
            if (g_clearStepHook)
                g_clearStepHook(QLatin1String(table));
        }
        return true;
    });
    if (!cleared)
        qCWarning(lcDb) << "result tables not cleared";
    return cleared;
}

void SqliteInterface::clearProjectNameID()
{
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery query(session.database());
    query.exec(QStringLiteral("delete from ProjectNameId"));
}

bool SqliteInterface::rehashLegacyPasswords()
{
    // A refused or absent database leaves nothing to re-hash, so this counts as done.
    if (m_refused || !QFile::exists(QLatin1String(kDatabaseFile)))
        return true;
    SqliteSession session(this, SqliteSession::SkipSchema);
    if (!session.isOpen())
        return false;
    QSqlDatabase db = session.database();
    return DatabaseSchema::rehashLegacyPasswords(db);
}

QString SqliteInterface::getMachineID()
{
    QString id = QStringLiteral("unset");
    // The settings store asks before anything else: opening would create the file.
    if (!QFile::exists(QLatin1String(kDatabaseFile)))
        return id;
    SqliteSession session(this, SqliteSession::SkipSchema);
    if (!session.isOpen())
        return id;
    QSqlQuery query(session.database());
    // A missing table or an empty one leaves the id as "unset".
    if (query.exec(QStringLiteral("select * from MachineID")) && query.next())
        id = query.value(0).toString();
    return id;
}

void SqliteInterface::provideMachineIdToSettings()
{
    // The lambda calls Instance() each time it runs, so the id is read when the settings store
    // asks for it, not now.
    DeviceSettingIni::setMachineIdSource([] { return Instance()->getMachineID(); });
}

void SqliteInterface::setHardwareVersionSource(std::function<HardwareVersions()> source)
{
    std::lock_guard<std::mutex> locker(m_versionMutex);
    m_versionSource = std::move(source);
}

SqliteInterface::HardwareVersions SqliteInterface::hardwareVersions()
{
    std::function<HardwareVersions()> source;
    {
        std::lock_guard<std::mutex> locker(m_versionMutex);
        // The source is copied under the lock and called outside it, so a slow source never holds
        // m_versionMutex.
        source = m_versionSource;
    }
    if (!source) {
        qDebug() << "board versions not known yet; fault stored without them";
        return HardwareVersions();
    }
    return source();
}

bool SqliteInterface::writeRow(const QString &sql, const std::function<void(QSqlQuery &)> &bind,
                               const char *failure)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return false;
    QSqlQuery q(session.database());
    q.prepare(sql);
    // bind adds its values after prepare, in the order of the statement's placeholders.
    bind(q);
    const bool ok = q.exec();
    if (!ok)
        qDebug() << failure << q.lastError().text();
    return ok;
}
