// Check results, failed checks, instrument faults and the look-ups over them.
#include "sqliteinterface.h"

#include "common.h"

#include "analyzeresult.h"
#include "sqlitesession.h"

#include "globalvariable.h"
#include "platform/clock.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

// Eight hours in seconds, 28800, added to every cloud time by cloudTime before it is read as a
// local date-time.
constexpr qint64 kUtc8Seconds = 8 * 3600;

// Every PanelChkResult column except test_User, which the insert below places between netupdate
// and curvestamp. A caller reading these rows by position depends on this order.
const char kCheckColumns[] = "panelid,panellot,panelindex,chkdatetime,versionsoft,errcode,name,id,"
                             "age,sex,division,office,sampletype,result,versionh747,versionfpga,"
                             "patientupdate,identity,panelmark,grade,netupdate,curvestamp,summary,"
                             "valid,bloodtype,lastcalibratetime,summary1";
// The same names in the same order as the PanelChkResult_Fac insert, so all twenty columns of that
// table are selected.
const char kFacColumns[] = "panelid,panellot,panelindex,chkdatetime,versionsoft,errcode,name,id,"
                           "age,sex,division,office,sampletype,result,versionh747,versionfpga,"
                           "identity,panelmark,grade,curvestamp";
// The PanelChkErr insert order without test_User, which sits between netupdate and curvestamp in
// the insert.
const char kErrColumns[] = "panelid,panellot,panelindex,chkdatetime,versionsoft,sampletype,errcode,"
                           "summary,versionh747,versionfpga,result,panelmark,grade,netupdate,"
                           "curvestamp";

// Only the last dot-separated section of the running version is stored, so "1.2.30" gives "30". A
// version with no dot comes back whole.
QString versionTail()
{
    return QString::fromLatin1(kRunningSoftwareVersion).section(QLatin1Char('.'), -1);
}

// The cloud's seconds back to the stored local date-time.
QDateTime cloudTime(int seconds)
{
    // A row is found only when its chkdatetime text equals this shifted value to the second. The
    // wall-clock result also depends on the device's local time zone, not only on the fixed shift.
    return QDateTime::fromSecsSinceEpoch(qint64(seconds) + kUtc8Seconds, Qt::LocalTime);
}

QString whereClause(const DbCondition &where)
{
    // An empty condition yields an empty string, so the "%2" slot in each select disappears and no
    // "where" is written.
    return where.isEmpty() ? QString() : QStringLiteral(" where ") + where.sql();
}

// Runs an already prepared query. On failure it logs the given label with the driver's error text,
// and the caller gets the plain success flag.
bool execLogged(QSqlQuery &query, const char *what)
{
    if (query.exec())
        return true;
    qDebug() << what << "failed:" << query.lastError().text();
    return false;
}

// The rows are read into the query before the statement lock is released, so
// a caller that reads slowly holds no lock on the file.
QSqlQuery liveQuery(SqliteInterface *db, const QString &sql, const DbCondition &where,
                    const QVariantList &more = QVariantList())
{
    // The session lives only for this function. A query that has not fully read its rows while the
    // session is open would still depend on the lock afterwards.
    SqliteSession session(db);
    QSqlQuery query = session.preparedQuery(sql);
    // An empty statement text is taken to mean the prepare did not succeed. The caller then gets a
    // default, inactive QSqlQuery and must not expect any rows.
    if (query.lastQuery().isEmpty())
        return QSqlQuery();
    where.bind(query);
    for (const QVariant &v : more)
        query.addBindValue(v);
    if (!query.exec())
        return QSqlQuery();
    // last() walks the whole result so the rows are held by the query. On an empty result it
    // simply fails.
    query.last();
    // Seeking to -1 puts the cursor before the first row, so the caller's first next() returns row
    // 0 rather than nothing after last().
    query.seek(-1);
    return query;
}

// Fills the thirteen values that the result, factory and error tables share. panelID is converted
// with toInt, so a non-numeric id is stored as 0. The version comes from the running software, not
// from the record. The test items are stored as one blob.
void bindCommon(QSqlQuery &q, const AnalyzeResult &r)
{
    q.bindValue(QStringLiteral(":panelid"), r.panelID.toInt());
    q.bindValue(QStringLiteral(":panellot"), r.panelLot);
    q.bindValue(QStringLiteral(":panelindex"), r.panelIndex);
    q.bindValue(QStringLiteral(":chkdatetime"), DbCondition::dateTimeText(r.getDateTime()));
    q.bindValue(QStringLiteral(":versionsoft"), versionTail());
    q.bindValue(QStringLiteral(":errcode"), r.panelErrcode);
    q.bindValue(QStringLiteral(":sampletype"), r.swatchType);
    q.bindValue(QStringLiteral(":result"), TestDB::toBlob(r.testDB));
    q.bindValue(QStringLiteral(":versionh747"), r.hardware1Version);
    q.bindValue(QStringLiteral(":versionfpga"), r.hardware2Version);
    q.bindValue(QStringLiteral(":panelmark"), r.panelMark);
    q.bindValue(QStringLiteral(":grade"), r.panelGrade);
    q.bindValue(QStringLiteral(":curvestamp"), r.curveStamp);
}

// Only the result and factory inserts call this, because PanelChkErr has no patient columns. The
// column "division" takes patientType and "office" takes patientOffices.
void bindPatient(QSqlQuery &q, const AnalyzeResult &r)
{
    q.bindValue(QStringLiteral(":name"), r.patientName);
    q.bindValue(QStringLiteral(":id"), r.patientId);
    q.bindValue(QStringLiteral(":age"), r.patientAge);
    q.bindValue(QStringLiteral(":sex"), r.patientSex);
    q.bindValue(QStringLiteral(":division"), r.patientType);
    q.bindValue(QStringLiteral(":office"), r.patientOffices);
    q.bindValue(QStringLiteral(":identity"), r.patientIdentity);
}

// Look-up then update on the same query, the flag operations' common form.
// True when a row was found and the update went through.
bool markIfFound(QSqlQuery &query, const QString &select, const QVariantList &keys,
                 const QString &update, const QVariantList &values)
{
    // The select only tests that a row exists. Its columns are never read.
    query.prepare(select);
    for (const QVariant &k : keys)
        query.addBindValue(k);
    if (!query.exec() || !query.next())
        return false;
    // The select's result is released before the same query object is prepared again.
    query.finish();
    query.prepare(update);
    for (const QVariant &v : values)
        query.addBindValue(v);
    // The result is the update's success. An update whose extra terms match no row still succeeds,
    // so true does not prove that a row changed.
    return query.exec();
}

// Escapes for a LIKE with "escape '\'". Backslashes go first so the ones added for % and _ are not
// doubled again. For example, "a_1%" becomes "a\_1\%".
QString likeEscaped(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('%'), QLatin1String("\\%"));
    out.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return out;
}

} // namespace

// ---- live queries ----

QSqlQuery SqliteInterface::queryPatientData_new(const DbCondition &where, bool ascending, int limit,
                                                int offset)
{
    // The condition is written against analyzeDate and renamed to chkdatetime for this table. Rows
    // come newest or oldest first as `ascending` asks.
    QString sql = QStringLiteral("select %1 from PanelChkResult%2 order by chkdatetime %3")
                          .arg(QLatin1String(kCheckColumns),
                               whereClause(where.renamed(QStringLiteral("analyzeDate"),
                                                         QStringLiteral("chkdatetime"))),
                               ascending ? QStringLiteral("asc") : QStringLiteral("desc"));
    // Bound, so that every page runs the same prepared statement.
    if (limit < 0)
        return liveQuery(this, sql, where);
    // A negative limit means every row. Otherwise a negative offset is raised to 0, so limit 20
    // with offset -5 reads the first 20 rows.
    sql += QStringLiteral(" limit ? offset ?");
    return liveQuery(this, sql, where, {limit, qMax(0, offset)});
}

namespace {
// The rows of a check table newest first, of one second the later stored
// first, from the row after `after`; the rowid follows the columns, named.
QSqlQuery rowsAfter(SqliteInterface *db, const char *table, const char *columns,
                    const DbCondition &where, const SqliteInterface::CheckRowKey &after, int limit)
{
    // Keyset paging: the caller passes the key of the last row it has read. A key with a negative
    // rowid means the first page.
    QStringList terms;
    if (!where.isEmpty())
        terms << QStringLiteral("(%1)").arg(where.sql());
    QVariantList more;
    // Rows with no time sort last in descending order because SQLite orders NULL lowest. A key
    // with a null time therefore continues only among null-time rows with a smaller rowid.
    if (after.rowid >= 0 && after.time.isNull()) {
        terms << QStringLiteral("chkdatetime is null and rowid < ?");
        more << after.rowid;
    } else if (after.rowid >= 0) {
        // A row value, so that the time index finds the place in one seek.
        terms << QStringLiteral("(chkdatetime, rowid) < (?, ?)");
        // "(chkdatetime, rowid) < (t, r)" means an earlier time, or the same time with a smaller
        // rowid. After (10:00:05, 42), the next rows are (10:00:05, 41) and then (10:00:04, 99).
        more << after.time << after.rowid;
    }
    // The limit is bound last because "limit ?" is the last placeholder, after the condition and
    // the key terms.
    more << limit;
    const QString sql
            = QStringLiteral("select %1,rowid as rowid from %2%3 order by chkdatetime desc, "
                             "rowid desc limit ?")
                      .arg(QLatin1String(columns), QLatin1String(table),
                           terms.isEmpty() ? QString()
                                           : QStringLiteral(" where ")
                                           + terms.join(QStringLiteral(" and ")));
    // The condition's values are bound first to match its text, which is the first term of the
    // where clause.
    return liveQuery(db, sql, where, more);
}
} // namespace

QSqlQuery SqliteInterface::queryPatientDataAfter(const DbCondition &where, const CheckRowKey &after,
                                                 int limit)
{
    // Result-table paging, with the analyzeDate condition renamed to this table's chkdatetime
    // column.
    return rowsAfter(this, "PanelChkResult", kCheckColumns,
                     where.renamed(QStringLiteral("analyzeDate"), QStringLiteral("chkdatetime")),
                     after, limit);
}

QSqlQuery SqliteInterface::queryPatientErrAfter(const DbCondition &where, const CheckRowKey &after,
                                                int limit)
{
    // Error-table paging. The condition is passed unchanged, as queryPatientErr_new also does.
    return rowsAfter(this, "PanelChkErr", kErrColumns, where, after, limit);
}

QSqlQuery SqliteInterface::queryPatientData_Fac(const DbCondition &where)
{
    // All matching factory rows, newest first, with no limit.
    const QString sql
            = QStringLiteral("select %1 from PanelChkResult_Fac%2 order by chkdatetime desc")
                      .arg(QLatin1String(kFacColumns),
                           whereClause(where.renamed(QStringLiteral("analyzeDate"),
                                                     QStringLiteral("chkdatetime"))));
    return liveQuery(this, sql, where);
}

QSqlQuery SqliteInterface::queryPatientErr_new(const DbCondition &where)
{
    // All matching failed checks, newest first, with no limit and no column renaming.
    const QString sql = QStringLiteral("select %1 from PanelChkErr%2 order by chkdatetime desc")
                                .arg(QLatin1String(kErrColumns), whereClause(where));
    return liveQuery(this, sql, where);
}

QSqlQuery SqliteInterface::queryMachineErrData()
{
    // The instrument faults not yet marked sent, oldest first. updateErrState sets errupdate to 1,
    // which removes a fault from this list.
    return liveQuery(this,
                     QStringLiteral("select errdatetime,errcode,summary,versionsoft,versionh747,"
                                    "versionfpga,errupdate from MachineErr where errupdate=0 "
                                    "order by errdatetime asc"),
                     DbCondition());
}

// ---- inserts ----

bool SqliteInterface::insertChkResultData(AnalyzeResult *record, int valid)
{
    // Both flags start at 0 and the operator is the logged-in user. record is dereferenced inside
    // the binder, so it must not be null.
    return writeRow(
            QStringLiteral(
                    "insert into PanelChkResult values(:panelid,:panellot,:panelindex,:chkdatetime,"
                    ":versionsoft,:errcode,:name,:id,:age,:sex,:division,:office,:sampletype,:"
                    "result,"
                    ":versionh747,:versionfpga,:patientupdate,:identity,:panelmark,:grade,:"
                    "netupdate,"
                    ":test_User,:curvestamp,:summary,:valid,:bloodtype,:lastcalibratetime,:"
                    "summary1)"),
            [&](QSqlQuery &q) {
                bindCommon(q, *record);
                bindPatient(q, *record);
                // updatePatientData later sets this to 1 after a patient edit, and updateState
                // sets it to 2.
                q.bindValue(QStringLiteral(":patientupdate"), 0);
                // markUploaded sets this to 1 and updateResultState sets it to 2.
                q.bindValue(QStringLiteral(":netupdate"), 0);
                q.bindValue(QStringLiteral(":test_User"), GlobalVariable::g_LoginUser.name);
                q.bindValue(QStringLiteral(":summary"), record->summary);
                q.bindValue(QStringLiteral(":valid"), valid);
                q.bindValue(QStringLiteral(":bloodtype"), record->bloodType);
                q.bindValue(QStringLiteral(":lastcalibratetime"), record->lastCalibrateTime);
                q.bindValue(QStringLiteral(":summary1"), record->summary1);
            },
            "insertChkResultData failed:");
}

bool SqliteInterface::insertChkResultData_Fac(AnalyzeResult *record)
{
    // The factory table gets the shared values and the patient fields only, with no flags, summary
    // or operator.
    return writeRow(
            QStringLiteral(
                    "insert into PanelChkResult_Fac values(:panelid,:panellot,:panelindex,"
                    ":chkdatetime,:versionsoft,:errcode,:name,:id,:age,:sex,:division,:office,"
                    ":sampletype,:result,:versionh747,:versionfpga,:identity,:panelmark,:grade,"
                    ":curvestamp)"),
            [&](QSqlQuery &q) {
                bindCommon(q, *record);
                bindPatient(q, *record);
            },
            "insertChkResultData_Fac failed:");
}

bool SqliteInterface::insertChkErrData(AnalyzeResult *record)
{
    // No patient fields are bound here. The failed check carries its summary, an unsent flag and
    // the operator.
    return writeRow(
            QStringLiteral(
                    "insert into PanelChkErr values(:panelid,:panellot,:panelindex,:chkdatetime,"
                    ":versionsoft,:sampletype,:errcode,:summary,:versionh747,:versionfpga,:result,"
                    ":panelmark,:grade,:netupdate,:test_User,:curvestamp)"),
            [&](QSqlQuery &q) {
                bindCommon(q, *record);
                q.bindValue(QStringLiteral(":summary"), record->summary);
                q.bindValue(QStringLiteral(":netupdate"), 0);
                q.bindValue(QStringLiteral(":test_User"), GlobalVariable::g_LoginUser.name);
            },
            "insertChkErrData failed:");
}

bool SqliteInterface::insertMachineErrData(ErrData fault)
{
    // The hardware versions are read before the session is opened.
    const HardwareVersions versions = hardwareVersions();
    bool ok = false;
    {
        SqliteSession session(this);
        if (!session.isOpen())
            return false;
        QSqlQuery q(session.database());
        // The time is the key: a fault in an occupied second takes the next free one.
        QDateTime at = Clock::currentDateTime();
        // Each try moves one second forward, so at most 3600 seconds, one hour, are tested. If
        // 12:00:00 and 12:00:01 are taken, the fault is stored at 12:00:02.
        for (int tries = 0; tries < 3600; ++tries) {
            q.prepare(QStringLiteral("select 1 from MachineErr where errdatetime = ?"));
            q.addBindValue(DbCondition::dateTimeText(at));
            // A failed select also ends the search, and the current second is then used without
            // having been checked.
            if (!q.exec() || !q.next())
                break;
            at = at.addSecs(1);
        }
        // The select's result is released before the insert is prepared on the same query.
        q.finish();
        q.prepare(QStringLiteral("insert into MachineErr values(:errdatetime,:errcode,:summary,"
                                 ":versionsoft,:versionh747,:versionfpga,:errupdate)"));
        q.bindValue(QStringLiteral(":errdatetime"), DbCondition::dateTimeText(at));
        q.bindValue(QStringLiteral(":errcode"), fault.errcode);
        q.bindValue(QStringLiteral(":summary"), fault.summary);
        q.bindValue(QStringLiteral(":versionsoft"), versionTail());
        q.bindValue(QStringLiteral(":versionh747"), versions.h747);
        q.bindValue(QStringLiteral(":versionfpga"), versions.fpga);
        q.bindValue(QStringLiteral(":errupdate"), 0);
        // The result is kept so the session's scope closes before the function returns.
        ok = execLogged(q, "insertMachineErrData");
    }
    return ok;
}

// ---- flag updates ----

bool SqliteInterface::updatePatientData(const QString &name, const QString &id, const QString &age,
                                        const QString &sex, const QString &division,
                                        const QString &office, int chkTime)
{
    // Returns false when the session cannot open, when no row has that time, or when nothing would
    // change.
    SqliteSession session(this);
    if (!session.isOpen())
        return false;
    const QString at = DbCondition::dateTimeText(cloudTime(chkTime));
    QSqlQuery q(session.database());
    q.prepare(QStringLiteral("select * from PanelChkResult where chkdatetime = ?"));
    q.addBindValue(at);
    if (!q.exec() || !q.next())
        return false;
    const int ageValue = age.toInt();
    // Positions 6 to 11 of "select *" are name, id, age, sex, division and office in the result
    // table's insert order. Age is compared as an int, so a non-numeric age counts as 0.
    if (q.value(6).toString() == name && q.value(7).toString() == id
        && q.value(8).toInt() == ageValue && q.value(9).toString() == sex
        && q.value(10).toString() == division && q.value(11).toString() == office)
        return false;
    q.finish();
    q.prepare(QStringLiteral("update PanelChkResult set name = ?, id = ?, age = ?, sex = ?, "
                             "division = ?, office = ?, patientupdate = 1 where chkdatetime = ?"));
    // The values are bound in the order of the placeholders, with the time last for the where.
    // patientupdate=1 marks the row as edited.
    for (const QVariant &v : QVariantList {name, id, ageValue, sex, division, office, at})
        q.addBindValue(v);
    return execLogged(q, "updatePatientData");
}

bool SqliteInterface::updateState(int chkTime)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return false;
    const QString at = DbCondition::dateTimeText(cloudTime(chkTime));
    QSqlQuery q(session.database());
    // Marks the result at the cloud time with patientupdate=2. It returns true only when a row
    // exists and the update ran.
    return markIfFound(
            q, QStringLiteral("select * from PanelChkResult where chkdatetime = ?"), {at},
            QStringLiteral("update PanelChkResult set patientupdate=2 where chkdatetime = ?"),
            {at});
}

bool SqliteInterface::updateErrState(int errTime)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return false;
    const QString at = DbCondition::dateTimeText(cloudTime(errTime));
    QSqlQuery q(session.database());
    // Matches the fault by errdatetime, the key insertMachineErrData keeps unique. errupdate=1
    // takes the fault out of queryMachineErrData.
    return markIfFound(q, QStringLiteral("select * from MachineErr where errdatetime = ?"), {at},
                       QStringLiteral("update MachineErr set errupdate=1 where errdatetime = ?"),
                       {at});
}

namespace {
void markUploaded(QSqlQuery &q, const QString &table, const QString &at, int panelid,
                  const QString &panellot, int panelindex)
{
    // The select matches by time only, while the update also requires the panel id, lot and index.
    // A time shared with another panel therefore changes nothing. The result is not reported.
    markIfFound(q, QStringLiteral("select * from %1 where chkdatetime = ?").arg(table), {at},
                QStringLiteral("update %1 set netupdate=1 where chkdatetime = ? and panelid = ? "
                               "and panellot = ? and panelindex = ?")
                        .arg(table),
                {at, panelid, panellot, panelindex});
}

bool hasRowAt(QSqlQuery &q, const QString &table, const QString &at)
{
    q.prepare(QStringLiteral("select 1 from %1 where chkdatetime = ?").arg(table));
    q.addBindValue(at);
    const bool found = q.exec() && q.next();
    // The result is released so markUploaded can prepare the same query again.
    q.finish();
    return found;
}
} // namespace

void SqliteInterface::updateChkResultState(int chkTime, int panelid, const QString &panellot,
                                           int panelindex)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    // Void: a closed session or a missing row changes nothing and is not reported.
    markUploaded(q, QStringLiteral("PanelChkResult"), DbCondition::dateTimeText(cloudTime(chkTime)),
                 panelid, panellot, panelindex);
}

void SqliteInterface::updateChkErrState(int chkTime, int panelid, const QString &panellot,
                                        int panelindex)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    const QString at = DbCondition::dateTimeText(cloudTime(chkTime));
    QSqlQuery q(session.database());
    // Failed checks are stored with the results; the separate table is mostly empty.
    const QString table = hasRowAt(q, QStringLiteral("PanelChkErr"), at)
            ? QStringLiteral("PanelChkErr")
            : QStringLiteral("PanelChkResult");
    markUploaded(q, table, at, panelid, panellot, panelindex);
}

void SqliteInterface::updateResultState(const QDateTime &chk)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    // Unlike the others, this takes a local date-time directly with no cloud shift. It sets
    // valid=1 and netupdate=2 together.
    const QString at = DbCondition::dateTimeText(chk);
    QSqlQuery q(session.database());
    markIfFound(
            q, QStringLiteral("select * from PanelChkResult where chkdatetime = ?"), {at},
            QStringLiteral("update PanelChkResult set valid=1,netupdate=2 where chkdatetime = ?"),
            {at});
}

void SqliteInterface::updateQCState(int chkTime, const QString &discType)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    // QC rows keep the date and the time in two text columns, so the shifted time is split into
    // both.
    const QDateTime t = cloudTime(chkTime);
    const QString date = t.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString time = t.time().toString(QStringLiteral("HH:mm:ss"));
    QSqlQuery q(session.database());
    // The select matches date and time only, while the update also requires the disc type.
    markIfFound(q,
                QStringLiteral("select * from QualityControlResult where analyzeDate = ? and "
                               "analyzeTime = ?"),
                {date, time},
                QStringLiteral("update QualityControlResult set netupdate=1 where analyzeDate = ? "
                               "and analyzeTime = ? and discType = ?"),
                {date, time, discType});
}

// ---- look-ups ----

bool SqliteInterface::isPanelLotIndexDuplicate(const PanelLotIndex &lotIndex, bool *ok)
{
    // readable becomes true only once the session is open, and each exec after that must succeed.
    // Once one fails, the later execs are skipped by the && and are not run.
    bool readable = false;
    bool used = false;
    {
        SqliteSession session(this);
        if (session.isOpen()) {
            QSqlQuery q(session.database());
            readable = true;
            for (const char *table : {"PanelChkResult", "PanelChkErr"}) {
                q.prepare(QStringLiteral("select chkdatetime from %1 where panelid = ? and "
                                         "panellot = ? and panelindex = ?")
                                  .arg(QLatin1String(table)));
                q.addBindValue(lotIndex.panelid);
                q.addBindValue(lotIndex.panellot);
                q.addBindValue(lotIndex.panelindex);
                readable = readable && q.exec();
                // Any row in any table marks the panel as used. Once used is true, next() is no
                // longer called.
                used = used || q.next();
                q.finish();
            }
            // The panel id is zero-padded to two digits, so id 7, lot "A1" and index 3 give
            // "-07-A1-3".
            const QString ending = QStringLiteral("-%1-%2-%3")
                                           .arg(lotIndex.panelid, 2, 10, QLatin1Char('0'))
                                           .arg(lotIndex.panellot)
                                           .arg(lotIndex.panelindex);
            q.prepare(QStringLiteral("select analyzeDate from QualityControlResult where "
                                     "discType like ? escape '\\'"));
            // The leading "%" makes this a suffix match on the QC disc type, with the panel's own
            // text escaped.
            q.addBindValue(QStringLiteral("%") + likeEscaped(ending));
            readable = readable && q.exec();
            used = used || q.next();
        }
    }
    // ok is optional and reports whether every lookup could run.
    if (ok)
        *ok = readable;
    if (!readable) {
        // Never take a panel for new when we could not look.
        qDebug() << "panel reuse could not be checked: database not readable";
        return true;
    }
    return used;
}

QString SqliteInterface::getPatientID(const QDateTime &day)
{
    // Rows whose time text lies strictly between the day's "yyyy-MM-dd" and the next day's. A
    // stored "D hh:mm:ss" sorts after "D" and before the next day.
    int largest = 0;
    bool any = false;
    {
        SqliteSession session(this);
        if (session.isOpen()) {
            QSqlQuery q(session.database());
            q.prepare(QStringLiteral("select id from PanelChkResult where chkdatetime > ? and "
                                     "chkdatetime < ?"));
            q.addBindValue(day.date().toString(QStringLiteral("yyyy-MM-dd")));
            q.addBindValue(day.date().addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
            if (q.exec()) {
                while (q.next()) {
                    // The first two characters are dropped, so "ID17" gives 17. A non-numeric tail
                    // gives 0.
                    const int n = q.value(0).toString().mid(2).toInt();
                    largest = any ? qMax(largest, n) : n;
                    any = true;
                }
            }
        }
    }
    // The ids "ID3" and "ID17" give "ID18". No rows, a failed query or a closed session give
    // "ID1". The number is not zero-padded.
    return QStringLiteral("ID%1").arg(any ? largest + 1 : 1);
}

namespace {
// The three readers need a condition; without one they find nothing.
bool selectWhere(QSqlQuery &q, const QString &select, const DbCondition &where)
{
    // An empty condition stops before any prepare, so the reader returns with its output already
    // cleared.
    if (where.isEmpty())
        return false;
    q.prepare(select + QStringLiteral(" where ") + where.sql());
    where.bind(q);
    return q.exec();
}
} // namespace

// Distinct panel ids in first-seen order. contains() is linear, so each new row is checked against
// every id kept so far.
void SqliteInterface::getChktype(const DbCondition &where, QVector<int> &ids)
{
    ids.clear();
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    if (!selectWhere(q, QStringLiteral("select panelid from PanelChkResult"), where))
        return;
    while (q.next()) {
        const int id = q.value(0).toInt();
        if (!ids.contains(id))
            ids.append(id);
    }
}

// Distinct lots in first-seen order, found the same way as the panel ids.
void SqliteInterface::getLot(const DbCondition &where, QStringList &lots)
{
    lots.clear();
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    if (!selectWhere(q, QStringLiteral("select panellot from PanelChkResult"), where))
        return;
    while (q.next()) {
        const QString lot = q.value(0).toString();
        if (!lots.contains(lot))
            lots.append(lot);
    }
}

void SqliteInterface::getTestName(const DbCondition &where, QVector<QString> &names)
{
    names.clear();
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    if (!selectWhere(q, QStringLiteral("select result from PanelChkResult"), where))
        return;
    // Items computed from others are not calibrated on their own.
    static const QStringList derived
            = {QStringLiteral("GLO"), QStringLiteral("A/G"), QStringLiteral("BUN/CRE"),
               QStringLiteral("Na+/K+"), QStringLiteral("IBIL")};
    while (q.next()) {
        QVector<TestDB> items;
        // A blob that does not decode is logged and skipped, and the other rows are still read.
        if (!TestDB::fromBlob(q.value(0).toByteArray(), items)) {
            qWarning() << "stored check: damaged result blob skipped";
            continue;
        }
        for (const TestDB &item : items) {
            // Distinct item names in first-seen order, with the derived items left out.
            if (!derived.contains(item.name) && !names.contains(item.name))
                names.append(item.name);
        }
    }
}
