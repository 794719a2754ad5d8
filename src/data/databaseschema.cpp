#include "databaseschema.h"

#include "panelcatalog.h"
#include "passwordhash.h"
#include "platform/clock.h"
#include "sqlitesession.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QtDebug>

namespace {

// Plain CREATE TABLE, with no IF NOT EXISTS: on an existing file each statement fails and the
// table keeps its columns. Newer columns reach it only through kAlters. A new file already gets
// every column here, so runAlter then finds each one present and skips it.
const char *const kTables[] = {
        "CREATE TABLE ProjectNameId(id int primary key,ProjectName varchar(20));",
        "CREATE TABLE QualityControlResult(name varchar(20),lot varchar(40),result "
        "varchar(10),analyzeType varchar(20),analyzeDate date,analyzeTime time,unit "
        "varchar(20),discType varchar(40),netupdate int,test_User varchar(100),curvestamp "
        "int,lastcalibratetime int);",
        "CREATE TABLE PanelChkResult(panelid int,panellot char(6),panelindex int,chkdatetime "
        "datetime,versionsoft varchar(5),errcode int,name varchar(20),id varchar(20),age "
        "int,sex varchar(10),division varchar(40),office varchar(40),sampletype "
        "varchar(10),result blob,versionh747 varchar(5),versionfpga varchar(5),patientupdate "
        "int,identity varchar(20),panelmark varchar(20),grade int,netupdate int,test_User "
        "varchar(100),curvestamp int,summary varchar(255),valid int,bloodtype "
        "varchar(10),lastcalibratetime int,summary1 varchar(255),primary "
        "key(panelid,panellot,panelindex,chkdatetime));",
        "CREATE TABLE PanelChkErr(panelid tinyint,panellot char(6),panelindex int,chkdatetime "
        "datetime,versionsoft varchar(5),sampletype varchar(10),errcode int,summary "
        "varchar(255),versionh747 varchar(5),versionfpga varchar(5),result blob,panelmark "
        "varchar(20),grade int,netupdate int,test_User varchar(100),curvestamp int,primary "
        "key(panelid,panellot,panelindex,chkdatetime));",
        "CREATE TABLE PanelChkResult_Fac(panelid int,panellot char(6),panelindex "
        "int,chkdatetime datetime,versionsoft varchar(5),errcode int,name varchar(20),id "
        "varchar(20),age int,sex varchar(10),division varchar(40),office "
        "varchar(40),sampletype varchar(10),result blob,versionh747 varchar(5),versionfpga "
        "varchar(5),identity varchar(20),panelmark varchar(20),grade int,curvestamp "
        "int,primary key(panelid,panellot,panelindex,chkdatetime));",
        "CREATE TABLE MachineErr(errdatetime datetime,errcode int,summary "
        "varchar(255),versionsoft varchar(5),versionh747 varchar(5),versionfpga "
        "varchar(5),errupdate int,primary key(errdatetime));",
};

// Kept apart from kTables because whether its default rows are written depends on the table being
// absent before this statement runs.
const char kCriticalTable[] = "CREATE TABLE Table_CriticalValue(testName varchar(255),leftValue "
                              "varchar(30),rightValue varchar(30),createTime "
                              "datetime,modifyTime datetime,primary key(testName));";

// The "panel" index has no IF NOT EXISTS, so on an existing file it fails and is ignored, just as
// the CREATE TABLE statements do.
const char *const kLateTables[] = {
        "CREATE TABLE Table_User(id integer primary key AUTOINCREMENT,name "
        "varchar(100),password varchar(100),authority int,createTime dateTime,modifyTime "
        "dateTime);",
        "CREATE TABLE Table_Setting(id integer primary key AUTOINCREMENT,settingType "
        "int,settingValue int,createTime dateTime,modifyTime dateTime);",
        "CREATE INDEX panel ON PanelChkResult (panelid,panellot,panelindex);",
        // The records list and the patient look-up over tens of thousands of checks.
        "CREATE INDEX IF NOT EXISTS chktime ON PanelChkResult (chkdatetime);",
        "CREATE INDEX IF NOT EXISTS patientid ON PanelChkResult (id,chkdatetime);",
};

// Each row is testName, leftValue, rightValue. An empty text is stored as empty, which the limits
// read as no limit on that side; for example Ca2+ gets only a left value.
const char *const kCriticalDefaults[][3] = {
        {"K+", "2.5", "6.5"}, {"Na+", "120", "160"}, {"Cl-", "80", "125"}, {"Ca2+", "1.6", ""},
        {"CRE", "", "880"},   {"UREA", "", "36"},    {"GLU", "2.2", ""},   {"AMY", "", "1000"},
        {"ALT", "", "500"},   {"AST", "", "500"},    {"CK", "", "1000"},   {"CK-MB", "", "100"},
        {"ALB", "20", ""},
};

// Columns appended by later versions, in the order they end each table.
const char *const kAlters[] = {
        "ALTER TABLE PanelChkResult ADD grade int",
        "ALTER TABLE PanelChkErr ADD grade int",
        "ALTER TABLE PanelChkResult_Fac ADD grade int",
        "ALTER TABLE QualityControlResult ADD netupdate int",
        "ALTER TABLE PanelChkResult ADD netupdate int",
        "ALTER TABLE PanelChkErr ADD netupdate int",
        "ALTER TABLE QualityControlResult ADD test_User varchar(100)",
        "ALTER TABLE PanelChkResult ADD test_User varchar(100)",
        "ALTER TABLE PanelChkErr ADD test_User varchar(100)",
        "ALTER TABLE QualityControlResult ADD curvestamp int",
        "ALTER TABLE PanelChkResult ADD curvestamp int",
        "ALTER TABLE PanelChkErr ADD curvestamp int",
        "ALTER TABLE PanelChkResult_Fac ADD curvestamp int",
        "ALTER TABLE PanelChkResult ADD summary varchar(255)",
        "ALTER TABLE PanelChkResult ADD valid int",
        "ALTER TABLE PanelChkResult ADD bloodtype varchar(10)",
        "ALTER TABLE PanelChkResult ADD lastcalibratetime int",
        "ALTER TABLE PanelChkResult ADD summary1 varchar(255)",
        "ALTER TABLE QualityControlResult ADD lastcalibratetime int",
};

// A column an older file lacks is appended; one it already has is left alone.
bool hasColumn(QSqlQuery &query, const QString &table, const QString &column)
{
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        return false;
    while (query.next()) {
        // Field 1 of each table_info row is the column name, compared without regard to case.
        if (query.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void runAlter(QSqlQuery &query, const QString &statement)
{
    // Relies on kAlters' fixed shape "ALTER TABLE <table> ADD <column> <type>": for "ALTER TABLE
    // PanelChkResult ADD grade int", words 2 and 4 are PanelChkResult and grade.
    const QStringList words = statement.split(QLatin1Char(' '));
    if (hasColumn(query, words.at(2), words.at(4)))
        return;
    // The result is ignored, like every other schema statement.
    query.exec(statement);
}

// Every statement runs; those that find their work done fail harmlessly.
bool createAndUpgrade(QSqlDatabase &db)
{
    // One query object serves every statement, so a prepare replaces the previous one.
    QSqlQuery query(db);
    for (const char *statement : kTables)
        query.exec(QLatin1String(statement));

    // Defaults only with a new table: limits the user deleted stay deleted.
    if (!db.tables().contains(QStringLiteral("Table_CriticalValue"))) {
        query.exec(QLatin1String(kCriticalTable));
        // One timestamp is taken for all default rows and used as both their creation and
        // modification time.
        const QString now
                = Clock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        query.prepare(QStringLiteral("INSERT INTO Table_CriticalValue "
                                     "(testName,leftValue,rightValue,createTime,modifyTime) "
                                     "values (?,?,?,?,?)"));
        // Each execution binds five values anew, in placeholder order: the row's three texts, then
        // the time twice.
        for (const auto &row : kCriticalDefaults) {
            for (const char *value : row)
                query.addBindValue(QString::fromLatin1(value));
            query.addBindValue(now);
            query.addBindValue(now);
            query.exec();
        }
    }

    for (const char *statement : kLateTables)
        query.exec(QLatin1String(statement));

    // An id already present keeps its stored name.
    query.prepare(
            QStringLiteral("insert or ignore into ProjectNameId (id,ProjectName) values (?,?)"));
    // Insert or ignore: a catalog id already in the table is not overwritten, and only new ids are
    // added.
    for (const PanelCatalog::Entry &entry : PanelCatalog::entries()) {
        query.addBindValue(entry.id);
        query.addBindValue(QString::fromLatin1(entry.projectName));
        query.exec();
    }

    // Runs last, so every table named in an ALTER exists by now.
    for (const char *statement : kAlters)
        runAlter(query, QLatin1String(statement));
    // Always true: a failed statement never turns into a rollback, and only the commit itself can
    // fail.
    return true;
}

// Every account password of an earlier version in the salted form; *stored
// counts them. False when a statement failed.
bool storeSalted(QSqlDatabase &db, int *stored)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT id, password FROM Table_User")))
        return false;
    // The accounts to rewrite are collected first, and the SELECT is finished before the same
    // query object is reused for updates.
    QVector<QPair<int, QString>> legacy;
    while (query.next()) {
        const QString value = query.value(1).toString();
        if (PasswordHash::isLegacy(value))
            legacy.append({query.value(0).toInt(), value});
    }
    query.finish();
    if (legacy.isEmpty())
        return true;
    // The old text is overwritten in the file too, not left in freed space.
    query.exec(QStringLiteral("PRAGMA secure_delete"));
    const QVariant secureDelete = query.next() ? query.value(0) : QVariant(0);
    query.finish();
    query.exec(QStringLiteral("PRAGMA secure_delete = ON"));
    bool failed = false;
    for (const auto &account : qAsConst(legacy)) {
        // An empty decoded password is skipped and not counted.
        const QString plain = PasswordHash::legacyPassword(account.second);
        if (plain.isEmpty())
            continue; // encodes no password: no log-in takes it, nothing to hide
        query.prepare(QStringLiteral("UPDATE Table_User SET password = ? WHERE id = ?"));
        query.addBindValue(PasswordHash::make(plain));
        query.addBindValue(account.first);
        // The first failed update stops the loop, and false reaches the transaction wrapper.
        failed = !query.exec();
        if (failed)
            break;
        // Counts only accounts actually rewritten, so a skipped empty one does not add to the log
        // line.
        ++*stored;
    }
    // Restored on both success and failure, before the result is returned.
    query.exec(QStringLiteral("PRAGMA secure_delete = %1").arg(secureDelete.toInt()));
    return !failed;
}

} // namespace

namespace DatabaseSchema {

bool apply(QSqlDatabase &db)
{
    // createAndUpgrade always returns true, so a false here comes from the transaction itself.
    if (!SqliteSession::transaction(db, createAndUpgrade))
        return false;
    // Apart from the schema: a disk with no room for the longer rows must not
    // cost the schema, and the next start tries again.
    rehashLegacyPasswords(db);
    // True even when the rehash was refused: only the schema decides apply()'s result.
    return true;
}

// The database is read from afar for the maker's diagnostics: no password
// may stay in an earlier version's form, which is the password itself.
bool rehashLegacyPasswords(QSqlDatabase &db)
{
    // A file without Table_User has no accounts to migrate, so that counts as success.
    if (!db.tables().contains(QStringLiteral("Table_User")))
        return true;
    int stored = 0;
    // The lambda hands the counter to storeSalted; the count is reported only after the
    // transaction commits.
    if (!SqliteSession::transaction(
                db, [&stored](QSqlDatabase &db) { return storeSalted(db, &stored); })) {
        qWarning() << "accounts of an earlier version: their passwords could not be stored "
                      "salted; the old ones are still readable in"
                   << db.databaseName();
        return false;
    }
    // Nothing is logged when no account needed rewriting.
    if (stored > 0)
        qInfo() << "accounts of an earlier version:" << stored << "passwords stored salted";
    return true;
}

} // namespace DatabaseSchema
