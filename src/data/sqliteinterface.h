#ifndef SQLITEINTERFACE_H
#define SQLITEINTERFACE_H

#include <QString>
#include <mutex>

// The result database "./database.db3". For now only the machine identity is
// read from it; the full interface grows here.
class SqliteInterface
{
public:
    static SqliteInterface *Instance();

    // Column 0 of the first row of table MachineID, or "unset" when there is
    // no row or the database cannot be opened.
    QString getMachineID();

private:
    SqliteInterface() = default;

    static SqliteInterface *_instance;
    std::mutex m_mutex;
};

#endif // SQLITEINTERFACE_H
