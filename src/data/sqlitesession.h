#ifndef SQLITESESSION_H
#define SQLITESESSION_H

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>

class SqliteInterface;

// One database call's hold on the calling thread's connection: opens it if
// needed (after the schema check) and takes the statement lock for the call.
// The connection itself stays open between calls and is closed when its
// thread ends. Queries made on database() must be gone, or fully read, before
// the session ends.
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
    // The statement prepared once per connection and kept for the next call
    // with the same text, which runs it afresh: what one call read from it must
    // be done with before the thread's next database call. Without query text
    // when it could not be prepared.
    QSqlQuery preparedQuery(const QString &sql);
    // All of work or none of it: begins, runs work, commits when it returns
    // true and rolls back when it returns false or the commit fails. Queries
    // made in work must be gone before it returns. False without running work
    // when the transaction cannot begin.
    bool transaction(const std::function<bool(QSqlDatabase &)> &work);
    static bool transaction(QSqlDatabase &db, const std::function<bool(QSqlDatabase &)> &work);

    static QString connectionName();
    // Opens the calling thread's connection on path, or keeps the open one
    // while it still holds that very file (not deleted, replaced or re-permitted).
    static bool openThreadConnection(const QString &path);
    // Closes the calling thread's connection (the next call opens it afresh).
    static void closeThreadConnection();

private:
    SqliteInterface *m_owner;
    QSqlDatabase m_db;
    bool m_open = false;
};

#endif // SQLITESESSION_H
