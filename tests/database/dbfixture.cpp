/*
 * Test helpers that give each case direct access to the SQLite file database.db3 in the working
 * directory, independent of the application's own connection. Every query helper goes through
 * withDb, which opens a fixed-name connection, runs one callback, then closes and removes the
 * connection before returning. count, columns and dump are built on rows, so a failed query and an
 * empty answer look alike to them. check and qcRun build sample results with fixed contents that
 * the tests compare against, and syncCommands counts entries in the CommandRunner journal.
 */
#include "dbfixture.h"

#include "data/databaseschema.h"
#include "data/sqliteinterface.h"
#include "platform/commandrunner.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// Every withDb call adds and removes this one connection name. Calls therefore run one after
// another: dump calls rows again only after the outer rows call has returned.
const char kName[] = "tst_dbfixture";

template<typename F>
auto withDb(F f)
{
    // The result is a value-initialised value of the callback's return type. If the file cannot be
    // opened, rows yields an empty list and exec and restart yield false.
    decltype(f(std::declval<QSqlDatabase &>())) result {};
    {
        // The handle lives in its own block so that it is destroyed before removeDatabase runs. Qt
        // warns about and keeps a connection that still has a live handle.
        QSqlDatabase db
                = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kName));
        db.setDatabaseName(QStringLiteral("./database.db3"));
        if (db.open())
            result = f(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kName));
    return result;
}
} // namespace

namespace DbFixture {

QList<QVariantList> rows(const QString &sql, const QVariantList &values)
{
    // Values are bound positionally in list order. A prepare or exec failure returns an empty
    // list, the same as a query with no rows.
    return withDb([&](QSqlDatabase &db) {
        QList<QVariantList> out;
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec())
            return out;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row.append(q.value(i));
            out.append(row);
        }
        return out;
    });
}

bool exec(const QString &sql, const QVariantList &values)
{
    return withDb([&](QSqlDatabase &db) {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        return q.exec();
    });
}

// The table name is spliced in as text. A missing table makes the query fail, rows comes back
// empty, and the result is -1. An empty table gives 0.
int count(const QString &table)
{
    const auto r = rows(QStringLiteral("select count(*) from %1").arg(table));
    return r.isEmpty() ? -1 : r.first().first().toInt();
}

QStringList columns(const QString &table)
{
    QStringList names;
    for (const QVariantList &row : rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        names.append(row.at(1).toString());
    return names;
}

QString dump()
{
    QString text;
    // Ordering by type and name keeps two dumps of the same state identical. Indexes and triggers
    // add only their definition line, and table rows follow in the order select * returns them.
    for (const QVariantList &t :
         rows(QStringLiteral("select type, name, sql from sqlite_master order by type, name"))) {
        text += t.at(0).toString() + QLatin1Char(' ') + t.at(2).toString() + QLatin1Char('\n');
        if (t.at(0).toString() != QLatin1String("table"))
            continue;
        for (const QVariantList &row :
             rows(QStringLiteral("select * from %1").arg(t.at(1).toString()))) {
            QStringList cells;
            for (const QVariant &v : row)
                cells.append(v.isNull() ? QStringLiteral("NULL") : v.toString());
            text += QStringLiteral("  ") + cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return text;
}

bool restart()
{
    // The schema is applied on a new connection to the existing file. The result is false when the
    // file does not open.
    return withDb([](QSqlDatabase &db) { return DatabaseSchema::apply(db); });
}

AnalyzeResult check(int panelId, const QString &lot, int index, const QDateTime &at)
{
    AnalyzeResult r;
    r.setPanelID(QString::number(panelId));
    r.panelLot = lot;
    r.panelIndex = index;
    r.setDateTime(at);
    r.patientName = QStringLiteral("Zhang San");
    r.patientId = QStringLiteral("ID1");
    r.patientAge = 40;
    r.patientSex = QStringLiteral("M");
    r.hardware1Version = QStringLiteral("0105");
    r.hardware2Version = QStringLiteral("0301");
    r.softVersion = QStringLiteral("7");
    // 4000000000 does not fit a signed 32-bit int, so reading it back intact shows the column
    // keeps 64-bit values.
    r.curveStamp = 4000000000u;
    r.lastCalibrateTime = 1700000000u;
    QVector<TestDB> items(2);
    items[0].name = QStringLiteral("ALT");
    items[0].value = 31.5;
    items[1].name = QStringLiteral("AST");
    items[1].value = 22;
    r.setTestDB(items);
    return r;
}

AnalyzeResult qcRun(const QString &lot, const QDateTime &at, const QStringList &items,
                    const QString &type)
{
    AnalyzeResult r;
    r.curveStamp = 0;
    for (int i = 0; i < items.size(); ++i) {
        QualityControlResult e;
        e.lot = lot;
        e.analyzeType = type;
        e.name = items.at(i);
        // The first item gets 10, the second 11, and so on.
        e.result = 10 + i;
        e.analyzeDate = at.date();
        e.analyzeTime = at.time();
        e.unit = QStringLiteral("U/L");
        e.discType = QStringLiteral("A1B2C3-7-1-2-03-%1-1").arg(lot);
        r.qualityControlDB << e;
    }
    return r;
}

int syncCommands()
{
    int n = 0;
    for (const QString &line : CommandRunner::journal())
        n += line.endsWith(QLatin1String(" sync")) ? 1 : 0;
    return n;
}

} // namespace DbFixture
