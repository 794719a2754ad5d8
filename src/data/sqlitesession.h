#ifndef SQLITESESSION_H
#define SQLITESESSION_H

#include <QSqlDatabase>
#include <QString>

class SqliteInterface;

// One database call's hold on the calling thread's connection: opens it (after
// the schema check), takes the statement lock, and at the end closes the
// connection, releases the lock and removes the connection name. Queries made
// on database() must be gone before the session ends.
class SqliteSession
{
public:
    enum Schema { CheckSchema, SkipSchema };
    explicit SqliteSession(SqliteInterface *owner, Schema schema = CheckSchema);
    ~SqliteSession();
    SqliteSession(const SqliteSession &) = delete;
    SqliteSession &operator=(const SqliteSession &) = delete;

    bool isOpen() const { return m_open; }
    QSqlDatabase database() const { return m_db; }
    // A live query's connection stays open until the thread's next call ends.
    void keepConnection() { m_keep = true; }

    static QString connectionName();

private:
    SqliteInterface *m_owner;
    QString m_name;
    QSqlDatabase m_db;
    bool m_open = false;
    bool m_keep = false;
};

#endif // SQLITESESSION_H
