#include "sqlitesession.h"

#include "sqliteinterface.h"

#include <QCache>
#include <QDebug>
#include <QFile>
#include <QSqlError>
#include <QThread>
#include <QThreadStorage>

#include <sys/stat.h>

namespace {

// What tells one file at a path from another that replaced it. An open
// connection keeps its file alive, so its inode cannot be handed to a new one.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    mode_t mode = 0;
    bool exists = false;

    bool operator==(const FileIdentity &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && mode == o.mode;
    }
};

FileIdentity identityOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return FileIdentity();
    return FileIdentity {st.st_dev, st.st_ino, st.st_mode, true};
}

// The calling thread's connection, open from its first call until the thread
// ends; opening once spares every call the open and the schema read.
class ThreadConnection
{
public:
    ThreadConnection()
        : m_name(SqliteSession::connectionName())
    { }
    // Runs on the ending thread: a later thread given the same id starts afresh.
    ~ThreadConnection()
    {
        if (!m_db.isValid())
            return;
        m_statements.clear();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    bool open(const QString &path)
    {
        if (m_db.isOpen() && path == m_path && identityOf(path) == m_identity)
            return true;
        m_statements.clear();
        if (m_db.isValid()) {
            m_db.close();
        } else {
            m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        }
        m_db.setDatabaseName(path);
        if (!m_db.open())
            return false;
        // A commit is on the disk when it returns: the rollback journal's
        // removal, its commit point, is flushed with the folder too. A
        // write-ahead log would keep committed rows beside the file, out of
        // sight of a plain copy or read of database.db3.
        QSqlQuery durable(m_db);
        if (!durable.exec(QStringLiteral("PRAGMA synchronous=EXTRA")))
            qWarning() << "database: commits not flushed whole:" << durable.lastError().text();
        m_path = path;
        m_identity = identityOf(path);
        return true;
    }

    QSqlDatabase database() const { return m_db; }

    void close()
    {
        m_statements.clear();
        if (m_db.isValid())
            m_db.close();
        m_path.clear();
    }

    QSqlQuery prepared(const QString &sql)
    {
        if (QSqlQuery *cached = m_statements.object(sql))
            return *cached;
        auto *query = new QSqlQuery(m_db);
        if (!query->prepare(sql)) {
            delete query;
            return QSqlQuery();
        }
        m_statements.insert(sql, query);
        return *query;
    }

private:
    const QString m_name;
    QSqlDatabase m_db;
    QString m_path;
    FileIdentity m_identity;
    // Parsing a statement costs about as much as running it on a warm cache.
    QCache<QString, QSqlQuery> m_statements {16};
};

ThreadConnection &threadConnection()
{
    static QThreadStorage<ThreadConnection *> storage;
    if (!storage.hasLocalData())
        storage.setLocalData(new ThreadConnection);
    return *storage.localData();
}

} // namespace

QString SqliteSession::connectionName()
{
    return QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

bool SqliteSession::openThreadConnection(const QString &path)
{
    return threadConnection().open(path);
}

void SqliteSession::closeThreadConnection()
{
    threadConnection().close();
}

SqliteSession::SqliteSession(SqliteInterface *owner, Schema schema)
    : m_owner(owner)
{
    if (schema == CheckSchema)
        owner->ensureSchema();
    m_open = owner->openDatabase();
    owner->m_statementMutex.lock();
    if (m_open)
        m_db = threadConnection().database();
}

QSqlQuery SqliteSession::preparedQuery(const QString &sql)
{
    return m_open ? threadConnection().prepared(sql) : QSqlQuery();
}

bool SqliteSession::transaction(const std::function<bool(QSqlDatabase &)> &work)
{
    return transaction(m_db, work);
}

bool SqliteSession::transaction(QSqlDatabase &db, const std::function<bool(QSqlDatabase &)> &work)
{
    if (!db.transaction())
        return false;
    if (work(db) && db.commit())
        return true;
    db.rollback();
    return false;
}

SqliteSession::~SqliteSession()
{
    m_db = QSqlDatabase();
    m_owner->m_statementMutex.unlock();
}
