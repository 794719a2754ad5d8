// QC results.
#include "sqliteinterface.h"

#include "analyzeresult.h"
#include "sqlitesession.h"

#include "globalvariable.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Reads by position in "select *" in the insert's column order. Position 9 (test_User) is skipped.
// result is stored as text, so an unparsable value reads as 0. Without netupdate, the field keeps
// the value a default-constructed result has.
QualityControlResult qcFromRow(const QSqlQuery &q, bool withNetupdate)
{
    QualityControlResult r;
    r.name = q.value(0).toString();
    r.lot = q.value(1).toString();
    r.result = q.value(2).toString().toDouble();
    r.analyzeType = q.value(3).toString();
    r.analyzeDate = QDate::fromString(q.value(4).toString(), QStringLiteral("yyyy-MM-dd"));
    r.analyzeTime = QTime::fromString(q.value(5).toString(), QStringLiteral("HH:mm:ss"));
    r.unit = q.value(6).toString();
    r.discType = q.value(7).toString();
    if (withNetupdate)
        r.netupdate = q.value(8).toInt();
    r.curvestamp = q.value(10).toUInt();
    r.lastcalibratetime = q.value(11).toUInt();
    return r;
}

// Runs "select <what> from QualityControlResult [where ...]"; an empty condition
// selects every row only where the caller allows it.
bool selectQc(QSqlQuery &q, const QString &what, const DbCondition &where, bool emptyMeansAll)
{
    // When an empty condition is not allowed, nothing is prepared and false is returned, so the
    // caller's output stays as it was.
    if (where.isEmpty() && !emptyMeansAll)
        return false;
    QString sql = QStringLiteral("select %1 from QualityControlResult").arg(what);
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.sql();
    q.prepare(sql);
    where.bind(q);
    return q.exec();
}

// Keeps first-seen order. The linear contains() checks each new value against every kept one.
template<typename T>
void appendOnce(T &list, const typename T::value_type &v)
{
    if (!list.contains(v))
        list.append(v);
}

} // namespace

bool SqliteInterface::createQualityControlData(AnalyzeResult *result)
{
    bool ok = true;
    {
        SqliteSession session(this);
        if (!session.isOpen())
            return false;
        // All items of one QC check or none of them.
        ok = session.transaction([&](QSqlDatabase &db) {
            QSqlQuery q(db);
            // Prepared once and rebound for each item inside the transaction.
            q.prepare(QStringLiteral(
                    "insert into QualityControlResult values(:name,:lot,:result,:analyzeType,"
                    ":analyzeDate,:analyzeTime,:unit,:discType,:netupdate,:test_User,:curvestamp,"
                    ":lastcalibratetime)"));
            for (const QualityControlResult &e : result->getQualityControlDB()) {
                q.bindValue(QStringLiteral(":name"), e.name);
                q.bindValue(QStringLiteral(":lot"), e.lot);
                // "%.6g" keeps six significant digits, so 12.3456789 is stored as "12.3457" and
                // 0.0000123 as "1.23e-05".
                q.bindValue(QStringLiteral(":result"), QString::asprintf("%.6g", e.result));
                q.bindValue(QStringLiteral(":analyzeType"), e.analyzeType);
                q.bindValue(QStringLiteral(":analyzeDate"), DbCondition::storedForm(e.analyzeDate));
                q.bindValue(QStringLiteral(":analyzeTime"), DbCondition::storedForm(e.analyzeTime));
                q.bindValue(QStringLiteral(":unit"), e.unit);
                q.bindValue(QStringLiteral(":discType"), e.discType);
                q.bindValue(QStringLiteral(":netupdate"), 0);
                q.bindValue(QStringLiteral(":test_User"), GlobalVariable::g_LoginUser.name);
                // The curve stamp and calibration time come from the whole result, so every item
                // of the check gets the same values.
                q.bindValue(QStringLiteral(":curvestamp"), result->curveStamp);
                q.bindValue(QStringLiteral(":lastcalibratetime"), result->lastCalibrateTime);
                if (!q.exec()) {
                    qDebug() << "createQualityControlData failed:" << q.lastError().text();
                    // Returning false from the first failed insert makes the transaction report
                    // false. An empty QC list inserts nothing and gives true.
                    return false;
                }
            }
            return true;
        });
    }
    return ok;
}

void SqliteInterface::getQCResult(const DbCondition &where, QVector<QualityControlResult> &out)
{
    out.clear();
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    // An empty condition reads every QC row.
    if (!selectQc(q, QStringLiteral("*"), where, true))
        return;
    while (q.next())
        out.append(qcFromRow(q, true));
}

void SqliteInterface::getQCRunsAfter(const DbCondition &where, const QVariant &after, int runs,
                                     QVector<QualityControlResult> &out)
{
    out.clear();
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QStringList terms;
    if (!where.isEmpty())
        terms << QStringLiteral("(%1)").arg(where.sql());
    // The caller passes the last disc type of the previous page. A null `after` starts from the
    // first type.
    if (!after.isNull())
        terms << QStringLiteral("ifnull(discType, '') > ?");
    // The disc types of the page first, then all their rows.
    const QString pageWhere = terms.isEmpty()
            ? QString()
            : QStringLiteral(" where ") + terms.join(QStringLiteral(" and "));
    // The subquery picks the next `runs` distinct disc types, with null counted as '', in
    // ascending order. With types A, B, C and D, after "B" and runs 2, it returns C and D. The
    // outer select then gives all their rows grouped by type in insertion order.
    const QString sql = QStringLiteral("select * from QualityControlResult where ifnull(discType, "
                                       "'') in (select ifnull(discType, '') from "
                                       "QualityControlResult%1 group by 1 order by 1 limit ?) "
                                       "order by ifnull(discType, ''), rowid")
                                .arg(pageWhere);
    QSqlQuery q(session.database());
    // Forward-only, so the rows are read once, in order, without being kept for scrolling back.
    q.setForwardOnly(true);
    q.prepare(sql);
    where.bind(q);
    if (!after.isNull())
        q.addBindValue(after);
    // Bound in placeholder order: the condition's values, then `after`, then the run count for
    // "limit ?".
    q.addBindValue(runs);
    if (!q.exec()) {
        qDebug() << "getQCRunsAfter failed:" << q.lastError().text();
        return;
    }
    while (q.next())
        out.append(qcFromRow(q, true));
}

void SqliteInterface::getQCResult(const DbCondition &where, QVector<QCDisplayStruct> &out)
{
    out.clear();
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    // An empty condition reads nothing here, unlike the first getQCResult.
    if (!selectQc(q, QStringLiteral("name,result,unit,analyzeDate,analyzeTime,discType"), where,
                  false))
        return;
    // The trailing space separates the date from the "hh:mm" time that follows it. Seconds are
    // dropped for display.
    const QString dateFormat = GlobalVariable::slanguage == GlobalVariable::Chinese
            ? QStringLiteral("yyyy-MM-dd ")
            : QStringLiteral("dd/MM/yyyy ");
    while (q.next()) {
        QCDisplayStruct d;
        d.discType = q.value(5).toString();
        d.name = q.value(0).toString();
        d.result = q.value(1).toString();
        d.unit = q.value(2).toString();
        d.dateTime = QDate::fromString(q.value(3).toString(), QStringLiteral("yyyy-MM-dd"))
                             .toString(dateFormat)
                + QTime::fromString(q.value(4).toString(), QStringLiteral("HH:mm:ss"))
                          .toString(QStringLiteral("hh:mm"));
        out.append(d);
    }
}

void SqliteInterface::getQCLot(const DbCondition &where, QStringList &out)
{
    out.clear();
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    // Requires a condition. The lots are distinct and in first-seen order.
    if (!selectQc(q, QStringLiteral("lot"), where, false))
        return;
    while (q.next())
        appendOnce(out, q.value(0).toString());
}

void SqliteInterface::getQCChktype(const DbCondition &where, QStringList &out)
{
    out.clear();
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    // An empty condition lists the analysis type of every row, distinct.
    if (!selectQc(q, QStringLiteral("analyzeType"), where, true))
        return;
    while (q.next())
        appendOnce(out, q.value(0).toString());
}

void SqliteInterface::getQCTime(const DbCondition &where, QList<QTime> &out)
{
    out.clear();
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    if (!selectQc(q, QStringLiteral("analyzeTime"), where, false))
        return;
    // Requires a condition. A time text that does not parse becomes an invalid QTime, which is
    // also kept only once.
    while (q.next())
        appendOnce(out, QTime::fromString(q.value(0).toString(), QStringLiteral("HH:mm:ss")));
}

void SqliteInterface::getQualityControlData(const QString &name, const QString &lot,
                                            QVector<QualityControlResult> &out)
{
    // None of the getQualityControlData readers clear their output, so rows are added after
    // whatever the caller already holds.
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    if (!selectQc(
                q, QStringLiteral("*"),
                DbCondition().equal(QStringLiteral("name"), name).equal(QStringLiteral("lot"), lot),
                false))
        return;
    while (q.next())
        out.append(qcFromRow(q, false));
}

void SqliteInterface::getQualityControlData(const QString &name, QVector<QualityControlResult> &out)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    if (!selectQc(q, QStringLiteral("*"), DbCondition().equal(QStringLiteral("name"), name), false))
        return;
    while (q.next())
        out.append(qcFromRow(q, false));
}

void SqliteInterface::getQualityControlData(const QString &name, QVector<QString> &lots)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    // Lots already in the caller's list are not added again.
    if (!selectQc(q, QStringLiteral("lot"), DbCondition().equal(QStringLiteral("name"), name),
                  false))
        return;
    while (q.next())
        appendOnce(lots, q.value(0).toString());
}

void SqliteInterface::getQualityControlData(QVector<QString> &names)
{
    SqliteSession session(this);
    if (!session.isOpen())
        return;
    QSqlQuery q(session.database());
    // An empty condition is allowed here, so every distinct QC item name is collected.
    if (!selectQc(q, QStringLiteral("name"), DbCondition(), true))
        return;
    while (q.next())
        appendOnce(names, q.value(0).toString());
}
