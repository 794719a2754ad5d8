/*
 * Reads this instrument's stored checks, failed checks and QC rows, and another instrument's
 * result file, as AnalyzeResult records for the records screens and the cloud upload. Rows become
 * records through checkFromRow and failedFromRow, which share the key columns read by fillKeys and
 * stamp each record with a disc text built by discType. CheckPager pages through a table after the
 * last row read, keyed on check time and rowid. UnsentRecords chains two pagers and a QC-run
 * reader into one walk, Checks then FailedChecks then QcRuns. The caller reads queue(), first()
 * and firstSentAs(), then calls dropFirst() before moving on.
 */
#include "bulkrecordreader.h"

#include "sqliteinterface.h"

#include "settings/devicesettingini.h"

#include <QDebug>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <limits>

namespace {

// Parses a result blob into its test items. A blob that does not parse still yields a record here,
// after a warning, whereas readForeignChecks refuses such a row.
QVector<TestDB> results(const QVariant &blob)
{
    QVector<TestDB> items;
    if (!TestDB::fromBlob(blob.toByteArray(), items))
        qWarning() << "stored check: damaged result blob, its items left out";
    return items;
}

// The columns read from a foreign result database, in the order of
// queryPatientData_new; a column the file lacks reads as empty.
const char *const kCheckColumns[]
        = {"panelid",           "panellot",      "panelindex", "chkdatetime", "versionsoft",
           "errcode",           "name",          "id",         "age",         "sex",
           "division",          "office",        "sampletype", "result",      "versionh747",
           "versionfpga",       "patientupdate", "identity",   "panelmark",   "grade",
           "netupdate",         "curvestamp",    "summary",    "valid",       "bloodtype",
           "lastcalibratetime", "summary1"};
// Builds a record from a failed-check row. Columns 0 to 4 are the shared keys and column 10 holds
// the result blob. The disc text is stamped with this device's name.
AnalyzeResult failedFromRow(const QSqlQuery &q, const QString &device)
{
    QVector<TestDB> items = results(q.value(10));
    AnalyzeResult r;
    BulkRecordReader::fillKeys(r, q);
    r.swatchType = q.value(5).toString();
    r.panelErrcode = q.value(6).toInt();
    r.summary = q.value(7).toString();
    r.hardware1Version = q.value(8).toString();
    r.hardware2Version = q.value(9).toString();
    r.panelMark = q.value(11).toString();
    r.panelGrade = q.value(12).toInt();
    r.netupdate = q.value(13).toInt();
    r.curveStamp = q.value(14).toUInt();
    r.setDiscType(BulkRecordReader::discType(device, r));
    r.setTestDB(items);
    return r;
}

// QC rows in disc-type order as runs, one per disc type; the first row speaks
// for the run's mark. The run carries its disc type, by which the cloud
// confirms it.
void appendRuns(const QVector<QualityControlResult> &rows, QVector<AnalyzeResult> &qcRuns)
{
    // Splits the rows into stretches of equal disc type. For example, disc types A, A, B give two
    // runs, rows 0 to 1 and row 2. Rows of one disc type that are not next to each other would
    // become separate runs.
    for (int from = 0; from < rows.size();) {
        int to = from + 1;
        while (to < rows.size() && rows.at(to).discType == rows.at(from).discType)
            ++to;
        QVector<QualityControlResult> entries = rows.mid(from, to - from);
        AnalyzeResult run;
        run.setQualityControlDB(entries);
        run.netupdate = entries.first().netupdate;
        run.setDiscType(entries.first().discType);
        qcRuns.append(run);
        from = to;
    }
}

// The QC runs: every stored row grouped by disc type.
void readQcRuns(QVector<AnalyzeResult> &qcRuns)
{
    QVector<QualityControlResult> rows;
    SqliteInterface::Instance()->getQCResult(DbCondition(), rows);
    // Grouping by a QMap orders the runs by ascending disc-type text. Within a group, rows keep
    // the order getQCResult gave them, so each key makes exactly one run.
    QMap<QString, QVector<QualityControlResult>> byDisc;
    for (const QualityControlResult &row : rows)
        byDisc[row.discType].append(row);
    for (auto it = byDisc.begin(); it != byDisc.end(); ++it)
        appendRuns(it.value(), qcRuns);
}

} // namespace

namespace BulkRecordReader {

bool readForeignChecks(const QString &file, const DbCondition &where, QVector<AnalyzeResult> &out)
{
    // A fresh connection name per call, so that concurrent or nested reads never share or replace
    // one another's Qt connection.
    const QString connection
            = QStringLiteral("db2-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool opened = false;
    {
        // The handle lives only inside this block, so that no QSqlDatabase copy is left when
        // removeDatabase runs below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        // Read-only: a foreign file is never altered, missing columns read as empty.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        opened = db.open();
        if (opened) {
            // A column the file lacks is selected as the literal NULL. Every column then keeps its
            // place in kCheckColumns, which is what the fixed indexes of checkFromRow rely on.
            const QSqlRecord have = db.record(QStringLiteral("PanelChkResult"));
            QStringList select;
            for (const char *column : kCheckColumns) {
                const QString name = QLatin1String(column);
                select << (have.contains(name) ? name : QStringLiteral("NULL"));
            }
            QString sql = QStringLiteral("select %1 from PanelChkResult").arg(select.join(','));
            // The condition's SQL is inserted as text, and its values are bound after prepare
            // through where.bind.
            if (!where.isEmpty())
                sql += QStringLiteral(" where ") + where.sql();
            sql += QStringLiteral(" order by chkdatetime desc");
            QSqlQuery q(db);
            q.prepare(sql);
            where.bind(q);
            if (!q.exec())
                qWarning() << "USB result database:" << q.lastError().text();
            // A row is refused for any of these: a blob that does not parse, a panel id that is
            // not an integer, a check time that is not ISO, or an age below -1 or above
            // kMaxAgeDays. A refused row is skipped and the rest are still read.
            while (q.next()) {
                QVector<TestDB> items;
                if (!TestDB::fromBlob(q.value(13).toByteArray(), items)) {
                    qWarning() << "USB result database: damaged result blob, row refused";
                    continue;
                }
                AnalyzeResult r = checkFromRow(q, QString());
                bool panelOk = false;
                // Only whether the panel id converts to an integer matters here; the converted
                // value is thrown away.
                q.value(0).toString().toInt(&panelOk);
                if (!panelOk || !r.getDateTime().isValid() || r.patientAge < -1
                    || r.patientAge > AnalyzeResult::kMaxAgeDays) {
                    qWarning() << "USB result database: damaged keys, row refused";
                    continue;
                }
                // Another instrument's record: not stamped with this device's ID.
                r.setDiscType(discType(QStringLiteral("USB"), r));
                out.append(r);
            }
            q.finish();
            db.close();
        }
    }
    // Dropped on every path, including a failed open, so the unique connection names do not pile
    // up.
    QSqlDatabase::removeDatabase(connection);
    return opened;
}

CheckPager::CheckPager(const DbCondition &where, const QString &device, Table table)
    : m_where(where)
    , m_device(device)
    , m_table(table)
{ }

QVector<AnalyzeResult> CheckPager::next(int count)
{
    // Fills the page with repeated queries, each asking for what is still missing. For example,
    // count 100 with 40 rows read asks for 60 more.
    const bool checks = m_table == Table::Checks;
    SqliteInterface *db = SqliteInterface::Instance();
    QVector<AnalyzeResult> page;
    while (!m_end && page.size() < count) {
        const int wanted = count - page.size();
        // A key with a time means the walk is still among rows that have a check time.
        const bool timed = m_rowid >= 0 && !m_time.isNull();
        const SqliteInterface::CheckRowKey after {m_time, m_rowid};
        QSqlQuery q = checks ? db->queryPatientDataAfter(m_where, after, wanted)
                             : db->queryPatientErrAfter(m_where, after, wanted);
        // The key by name: the place of the time is the column lists' to change.
        const QSqlRecord columns = q.record();
        const int timeColumn = columns.indexOf(QStringLiteral("chkdatetime"));
        const int rowidColumn = columns.indexOf(QStringLiteral("rowid"));
        int read = 0;
        while (q.next()) {
            // The key advances to the last row read. The next query then continues strictly after
            // it, whatever was stored or removed in the meantime.
            page.append(checks ? checkFromRow(q, m_device) : failedFromRow(q, m_device));
            m_time = q.value(timeColumn);
            m_rowid = q.value(rowidColumn).toLongLong();
            ++read;
        }
        // A full answer may be followed by more rows, so the pager stops here without marking the
        // end.
        if (read == wanted)
            break;
        // Short: the rows with a time are done; those without one come last.
        if (timed) {
            m_time = QVariant();
            m_rowid = std::numeric_limits<qint64>::max();
        } else {
            m_end = true;
        }
    }
    return page;
}

// The disc text the result screen gives a new check.
QString discType(const QString &device, const AnalyzeResult &r)
{
    // For example, device "ABC123", software "1.2", versions "3" and "4", panel "5", lot "L1" and
    // index 7 give "ABC123-1.2-3-4-05-L1-7". The panel id is padded to two digits.
    return QStringLiteral("%1-%2-%3-%4-%5-%6-%7")
            .arg(device, r.softVersion, r.hardware1Version, r.hardware2Version,
                 r.panelID.rightJustified(2, QLatin1Char('0')), r.panelLot,
                 QString::number(r.panelIndex));
}

DiscFields readDiscType(const QString &disc)
{
    QStringList parts = disc.split(QLatin1Char('-'), Qt::KeepEmptyParts);
    // Extra leading parts are folded back into the device. For example, "A-B-1.2-3-4-05-L1-7" has
    // eight parts, so the device becomes "A-B". Fields that are missing read as empty through
    // value().
    while (parts.size() > 7)
        parts[0] += QLatin1Char('-') + parts.takeAt(1);
    DiscFields f;
    f.device = parts.value(0);
    f.software = parts.value(1);
    f.mcu = parts.value(2);
    f.fpga = parts.value(3);
    f.panelId = parts.value(4);
    f.lot = parts.value(5);
    f.index = parts.value(6);
    return f;
}

// Columns 0 to 4 are the same in both check tables.
void fillKeys(AnalyzeResult &r, const QSqlQuery &q)
{
    r.setPanelID(q.value(0).toString());
    r.panelLot = q.value(1).toString();
    r.panelIndex = q.value(2).toInt();
    // A time that is not ISO gives an invalid QDateTime, which readForeignChecks uses to refuse
    // the row.
    r.setDateTime(QDateTime::fromString(q.value(3).toString(), Qt::ISODate));
    r.softVersion = q.value(4).toString();
}

AnalyzeResult checkFromRow(const QSqlQuery &q, const QString &device)
{
    // Each index is the position of the column in kCheckColumns. Index 16 is selected but not
    // read.
    QVector<TestDB> items = results(q.value(13));
    AnalyzeResult r;
    fillKeys(r, q);
    r.panelErrcode = q.value(5).toInt();
    r.patientName = q.value(6).toString();
    r.patientId = q.value(7).toString();
    r.patientAge = q.value(8).toInt();
    r.patientSex = q.value(9).toString();
    r.patientType = q.value(10).toString();
    r.patientOffices = q.value(11).toString();
    r.swatchType = q.value(12).toString();
    r.hardware1Version = q.value(14).toString();
    r.hardware2Version = q.value(15).toString();
    r.patientIdentity = q.value(17).toString();
    r.panelMark = q.value(18).toString();
    r.panelGrade = q.value(19).toInt();
    r.netupdate = q.value(20).toInt();
    r.curveStamp = q.value(21).toUInt();
    r.summary = q.value(22).toString();
    r.valid = q.value(23).toInt();
    r.bloodType = q.value(24).toString();
    // Read back, so that a report shown or printed again carries the lot
    // line's last-calibration stamp as the result screen showed it.
    r.lastCalibrateTime = q.value(25).toUInt();
    r.summary1 = q.value(26).toString();
    r.setDiscType(discType(device, r));
    r.setTestDB(items);
    return r;
}

void GetAll(QVector<AnalyzeResult> &checks, QVector<AnalyzeResult> &qcRuns,
            QVector<AnalyzeResult> &failedChecks)
{
    checks.clear();
    qcRuns.clear();
    failedChecks.clear();
    // The last six characters of the device ID begin every disc text built here.
    const QString device = DeviceSettingIni::Instance()->getDeviceID().right(6);
    SqliteInterface *db = SqliteInterface::Instance();

    {
        QSqlQuery q = db->queryPatientData_new(DbCondition(), false);
        while (q.next()) {
            checks.append(checkFromRow(q, device));
        }
    }
    {
        QSqlQuery q = db->queryPatientErr_new(DbCondition());
        while (q.next())
            failedChecks.append(failedFromRow(q, device));
    }
    readQcRuns(qcRuns);
}

UnsentRecords UnsentRecords::start()
{
    UnsentRecords u;
    u.m_device = DeviceSettingIni::Instance()->getDeviceID().right(6);
    u.m_queue = Checks;
    // A null mark or validity (a row from before the column existed) reads
    // as 0, as checkFromRow reads it.
    u.m_checks = CheckPager(DbCondition()
                                    .oneOf(QStringLiteral("netupdate"), {0, 2}, 0)
                                    .oneOf(QStringLiteral("valid"), {0, 1, 2}, 0),
                            u.m_device);
    u.m_failed = CheckPager(DbCondition().oneOf(QStringLiteral("netupdate"), {0}, 0), u.m_device,
                            CheckPager::Table::FailedChecks);
    return u;
}

UnsentRecords::Queue UnsentRecords::queue()
{
    // An empty page moves to the next queue, whose order comes from the enum's order, until a page
    // has records or Done is reached.
    while (m_page.isEmpty() && m_queue != Done) {
        m_page = readPage();
        if (m_page.isEmpty())
            m_queue = Queue(m_queue + 1);
    }
    return m_queue;
}

UnsentRecords::Send UnsentRecords::firstSentAs()
{
    // Calling this reads the next page if needed but drops nothing. The caller must call dropFirst
    // to move past the record.
    const Queue in = queue();
    if (in == Done)
        return Send::Skip;
    const AnalyzeResult &r = first();
    if (in == Checks) {
        // The marks are checked again in memory, since the conditions let null columns through as
        // 0.
        if (r.netupdate != 0 && r.netupdate != 2)
            return Send::Skip;
        if (r.valid == 0 || r.valid == 1)
            return Send::Result;
        // Held for a retest or ended with a fault: a failed check to the cloud.
        return r.valid == 2 ? Send::FailedCheck : Send::Skip;
    }
    if (r.netupdate != 0)
        return Send::Skip;
    return in == FailedChecks ? Send::FailedCheck : Send::QcRun;
}

void UnsentRecords::dropFirst()
{
    // Does nothing on an empty page. The next queue() call then reads on.
    if (!m_page.isEmpty())
        m_page.removeFirst();
}

QVector<AnalyzeResult> UnsentRecords::readPage()
{
    switch (m_queue) {
    case Checks:
        return m_checks.next(kPage);
    case FailedChecks:
        return m_failed.next(kPage);
    case QcRuns: {
        QVector<QualityControlResult> rows;
        // m_qcAfter is the disc type of the last row already read; the call asks for up to kPage
        // rows after it.
        SqliteInterface::Instance()->getQCRunsAfter(
                DbCondition().oneOf(QStringLiteral("netupdate"), {0}, 0), m_qcAfter, kPage, rows);
        QVector<AnalyzeResult> runs;
        appendRuns(rows, runs);
        // A null disc type reads as empty; as a null place it would start over.
        if (!rows.isEmpty())
            m_qcAfter = rows.last().discType.isNull() ? QString(QLatin1String(""))
                                                      : rows.last().discType;
        return runs;
    }
    case Done:
        break;
    }
    return {};
}

} // namespace BulkRecordReader
