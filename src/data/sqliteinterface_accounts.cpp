// Accounts, settings switches, critical values and project names.
#include "sqliteinterface.h"

#include "passwordhash.h"
#include "sqlitesession.h"

#include "platform/clock.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QVariant timeText(const QDateTime &t)
{
    // An invalid time is bound as a null string, so the column holds NULL rather than text.
    return t.isValid() ? QVariant(t.toString(kTimeFormat)) : QVariant(QVariant::String);
}

QDateTime parseTime(const QVariant &v)
{
    // Text not in kTimeFormat, NULL included, yields an invalid QDateTime, the same value that
    // timeText stores as NULL.
    return QDateTime::fromString(v.toString(), kTimeFormat);
}

// Reads columns by position from a SELECT *: id, name, stored password, authority, created,
// modified. password stays empty and the stored form goes to passwordHash.
Struct_UserInfo userFromRow(const QSqlQuery &q)
{
    Struct_UserInfo u;
    u.id = q.value(0).toInt();
    u.name = q.value(1).toString();
    u.passwordHash = q.value(2).toString();
    u.authority = static_cast<Enum_Authority>(q.value(3).toInt());
    u.createTime = parseTime(q.value(4));
    u.modifyTime = parseTime(q.value(5));
    return u;
}

CriticalValueInfo criticalFromRow(const QSqlQuery &q)
{
    CriticalValueInfo c;
    c.testName = q.value(0).toString();
    c.leftValue = q.value(1).toString();
    c.rightValue = q.value(2).toString();
    c.createTime = parseTime(q.value(3));
    c.modifyTime = parseTime(q.value(4));
    return c;
}

// A new password is hashed; an account read back keeps its stored form.
QString storedPassword(const Struct_UserInfo &info)
{
    // An account from GetUserInfoByUserName whose authority alone was edited is written back with
    // its hash untouched. Setting any password hashes it anew through make().
    if (info.password.isEmpty() && !info.passwordHash.isEmpty())
        return info.passwordHash;
    return PasswordHash::make(info.password);
}

} // namespace

// A new setting is stamped with the current clock time.
Struct_Setting::Struct_Setting()
    : createTime(Clock::currentDateTime())
    , modifyTime(createTime)
{ }

namespace {
std::function<void(QSqlQuery &)> values(const QVariantList &list)
{
    // The list is captured by value, so the binder stays valid after the caller's temporary list
    // is gone; the values bind in order to the '?' marks.
    return [list](QSqlQuery &q) {
        for (const QVariant &v : list)
            q.addBindValue(v);
    };
}
} // namespace

bool SqliteInterface::insertSetting(const Struct_Setting &s, const char *failure)
{
    // The values follow the column list: type, value, created, modified.
    return writeRow(
            QStringLiteral("INSERT INTO Table_Setting "
                           "(settingType,settingValue,createTime,modifyTime)VALUES(?,?,?,?)"),
            values({s.settingType, s.settingValue, timeText(s.createTime), timeText(s.modifyTime)}),
            failure);
}

// ---- accounts ----

bool SqliteInterface::GetUserInfoByUserName(const QString &name, Struct_UserInfo &out)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return false;
    QSqlQuery q(session.database());
    q.prepare(QStringLiteral("SELECT * FROM Table_User WHERE name = ?"));
    q.addBindValue(name);
    // A database error and an unknown name both return false and leave out unchanged.
    if (!q.exec() || !q.next())
        return false;
    out = userFromRow(q);
    return true;
}

QVector<Struct_UserInfo> SqliteInterface::GetAllUserInfo()
{
    QVector<Struct_UserInfo> users;
    SqliteSession session(this);
    if (!session.isOpen())
        return users;
    QSqlQuery q(session.database());
    // A failed query gives an empty list, the same as having no accounts.
    if (q.exec(QStringLiteral("SELECT * FROM Table_User"))) {
        while (q.next())
            users.append(userFromRow(q));
    }
    return users;
}

SqliteInterface::LoginResult SqliteInterface::CheckUserPassword(const QString &name,
                                                                const QString &password,
                                                                Struct_UserInfo *account)
{
    Struct_UserInfo user;
    {
        // Scoped so that the read's session ends before writeRow opens its own below.
        SqliteSession session(this);
        if (!session.isOpen()) {
            qDebug() << "log-in refused: database not readable";
            return LoginDatabaseError;
        }
        QSqlQuery q(session.database());
        q.prepare(QStringLiteral("SELECT * FROM Table_User WHERE name = ?"));
        q.addBindValue(name);
        if (!q.exec()) {
            qDebug() << "log-in refused: database not readable:" << q.lastError().text();
            return LoginDatabaseError;
        }
        // An unknown name counts as a refusal, which is kept apart from a database error.
        if (!q.next())
            return LoginRefused;
        user = userFromRow(q);
    }
    // The password is checked against either stored form; a legacy form is re-hashed only after it
    // has matched.
    if (!PasswordHash::verify(user.passwordHash, password))
        return LoginRefused;
    if (PasswordHash::isLegacy(user.passwordHash)) {
        // Accounts from earlier versions leave the old form at their first log-in.
        const QString rehashed = PasswordHash::make(password);
        // A failed re-hash write is only logged: the log-in still succeeds and the stored form
        // stays legacy.
        if (writeRow(QStringLiteral("UPDATE Table_User SET password = ? WHERE id = ?"),
                     values({rehashed, user.id}), "password re-hash failed"))
            user.passwordHash = rehashed;
    }
    // The caller's account receives the form now stored, with the password left empty.
    if (account)
        *account = user;
    return LoginOk;
}

bool SqliteInterface::AddUserInfo(const Struct_UserInfo &info)
{
    // The authority enum is stored as its integer.
    return writeRow(QStringLiteral("INSERT INTO Table_User "
                                   "(name,password,authority,createTime,modifyTime) VALUES "
                                   "(?,?,?,?,?)"),
                    values({info.name, storedPassword(info), int(info.authority),
                            timeText(info.createTime), timeText(info.modifyTime)}),
                    "AddUserInfo query.exec fail");
}

bool SqliteInterface::ModifyUserInfo(const Struct_UserInfo &info)
{
    // Keyed by name, so the name itself is never changed here; createTime is overwritten from info
    // as well.
    return writeRow(QStringLiteral("UPDATE Table_User SET password = ?, authority = ?, "
                                   "createTime = ?, modifyTime = ? WHERE name = ?"),
                    values({storedPassword(info), int(info.authority), timeText(info.createTime),
                            timeText(info.modifyTime), info.name}),
                    "ModifyUserInfo query.exec fail");
}

bool SqliteInterface::DeleteUserInfo(const Struct_UserInfo &info)
{
    // A name with no row still returns true, because the statement succeeds.
    return writeRow(QStringLiteral("DELETE FROM Table_User where name = ?"), values({info.name}),
                    "DeleteUserInfo query.exec fail");
}

// ---- settings ----

bool SqliteInterface::GetSettingInfo(Struct_Setting &s)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return false;
    QSqlQuery q(session.database());
    // s.settingType is the lookup key; on false, s is left as it was.
    q.prepare(QStringLiteral("SELECT * FROM Table_Setting where settingType = ?"));
    q.addBindValue(s.settingType);
    if (!q.exec() || !q.next())
        return false;
    s.id = q.value(0).toInt();
    s.settingType = q.value(1).toInt();
    s.settingValue = q.value(2).toInt();
    s.createTime = parseTime(q.value(3));
    s.modifyTime = parseTime(q.value(4));
    return true;
}

bool SqliteInterface::GetIsOpenInfo(bool *ok)
{
    bool readable = false;
    int value = 0;
    {
        SqliteSession session(this);
        if (session.isOpen()) {
            QSqlQuery q(session.database());
            // The row with settingType 0 holds the log-in switch.
            q.prepare(
                    QStringLiteral("SELECT settingValue FROM Table_Setting where settingType = 0"));
            // readable depends only on the query running, so a missing row still counts as
            // readable.
            readable = q.exec();
            if (readable && q.next())
                value = q.value(0).toInt();
        }
    }
    if (ok)
        *ok = readable;
    if (!readable) {
        // Without the switch we cannot know log-in is off: ask for it.
        qDebug() << "log-in switch not readable: database not readable";
        return true;
    }
    // Only a value of exactly 1 means log-in is required. A missing row reads as 0, so the answer
    // is false, and a value of 2 is false too.
    return value == 1;
}

bool SqliteInterface::ModifySettingInfo(const Struct_Setting &s)
{
    // When no row of that type exists, nothing changes and the call still returns true.
    return writeRow(
            QStringLiteral("UPDATE Table_Setting SET settingValue = ?, createTime = "
                           "?, modifyTime = ? where settingType = ?"),
            values({s.settingValue, timeText(s.createTime), timeText(s.modifyTime), s.settingType}),
            "ModifyIsOpenInfo query.exec fail");
}

bool SqliteInterface::InsertSettingInfo(Struct_Setting s)
{
    Struct_Setting existing;
    existing.settingType = s.settingType;
    const QDateTime now = Clock::currentDateTime();
    // A read failure also takes the insert path, because GetSettingInfo cannot tell it apart from
    // a missing row.
    if (GetSettingInfo(existing)) {
        s.modifyTime = now;
        // Only modifyTime is stamped here; createTime is written from s and replaces the stored
        // one.
        return ModifySettingInfo(s);
    }
    s.createTime = now;
    s.modifyTime = now;
    return insertSetting(s, "InsertSettingInfo query.exec fail");
}

bool SqliteInterface::InsertIsOpenInfo(const Struct_Setting &s)
{
    // Inserts with the caller's times, without looking for an existing row of that type.
    return insertSetting(s, "InsertIsOpenInfo query.exec fail");
}

// ---- critical values ----

bool SqliteInterface::getCriticalValueByName(const QString &testName, CriticalValueInfo &out)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return false;
    QSqlQuery q(session.database());
    q.prepare(QStringLiteral("select * from Table_CriticalValue where testName = ?"));
    q.addBindValue(testName);
    // A table that cannot be read is no "no limits": the caller has to know.
    if (!q.exec())
        return false;
    // Several rows leave the last one in out; no rows leave out unchanged and still return true.
    while (q.next())
        out = criticalFromRow(q);
    return true;
}

bool SqliteInterface::getAllCriticalValue(QVector<CriticalValueInfo> &out)
{
    // out is cleared first, so a failure leaves an empty vector.
    out.clear();
    SqliteSession session(this);
    if (!session.isOpen())
        return false;
    QSqlQuery q(session.database());
    if (q.exec(QStringLiteral("select * from Table_CriticalValue"))) {
        while (q.next())
            out.append(criticalFromRow(q));
    }
    return true;
}

bool SqliteInterface::updateCriticalValue(const QVector<CriticalValueInfo> &list)
{
    bool ok = false;
    {
        SqliteSession session(this);
        if (!session.isOpen())
            return false;
        // The delete and all inserts run in one transaction, and a false from the lambda on the
        // first failed statement keeps the old table. An empty list leaves the table empty.
        ok = session.transaction([&](QSqlDatabase &db) {
            QSqlQuery q(db);
            bool done = q.exec(QStringLiteral("delete from Table_CriticalValue"));
            // A second record of the same item is dropped, the first one kept.
            q.prepare(QStringLiteral("insert or ignore into Table_CriticalValue "
                                     "values(:testName,:leftValue,:rightValue,:createTime,"
                                     ":modifyTime)"));
            // Once a statement fails the loop stops, so the error logged below belongs to that
            // statement.
            for (const CriticalValueInfo &c : list) {
                if (!done)
                    break;
                // The prepared insert is reused, and each row rebinds all five names.
                q.bindValue(QStringLiteral(":testName"), c.testName);
                q.bindValue(QStringLiteral(":leftValue"), c.leftValue);
                q.bindValue(QStringLiteral(":rightValue"), c.rightValue);
                q.bindValue(QStringLiteral(":createTime"), timeText(c.createTime));
                q.bindValue(QStringLiteral(":modifyTime"), timeText(c.modifyTime));
                done = q.exec();
            }
            if (!done)
                qDebug() << "updateCriticalValue failed:" << q.lastError().text();
            return done;
        });
    }
    return ok;
}

// ---- project names ----

void SqliteInterface::getProjectName(QMap<int, QString> &map)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    // A failed query leaves map as it was. Rows are added to what map already holds, and a
    // repeated id replaces the earlier name.
    if (!q.exec(QStringLiteral("select * from ProjectNameId")))
        return;
    while (q.next())
        map.insert(q.value(0).toInt(), q.value(1).toString());
}
