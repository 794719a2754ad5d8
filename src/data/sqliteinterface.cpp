#include "sqliteinterface.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <mutex>

SqliteInterface *SqliteInterface::_instance = nullptr;

namespace {
const char kDatabaseFile[] = "./database.db3";

// One connection per calling thread: QSqlDatabase connections must not cross threads.
QString connectionName()
{
    return QStringLiteral("vk7db_%1").arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}
} // namespace

SqliteInterface *SqliteInterface::Instance()
{
    static std::mutex creation;
    std::lock_guard<std::mutex> locker(creation);
    if (!_instance)
        _instance = new SqliteInterface;
    return _instance;
}

QString SqliteInterface::getMachineID()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    QString id = QStringLiteral("unset");
    // Opening a missing file would create an empty database as a side effect.
    if (!QFile::exists(QLatin1String(kDatabaseFile)))
        return id;
    const QString name = connectionName();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QLatin1String(kDatabaseFile));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT * FROM MachineID")) && query.next())
                id = query.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return id;
}
