#ifndef BULKRECORDREADER_H
#define BULKRECORDREADER_H

#include "analyzeresult.h"
#include "dbcondition.h"

#include <QVariant>
#include <QVector>

class QSqlQuery;

// Stored records as check records, for the records screens and the uploads
// of what the cloud has not acknowledged: the checks (newest first), the QC
// runs (one per disc type, in ascending disc-type order) and the failed
// checks (newest first).
namespace BulkRecordReader {

// One row of queryPatientData_new as a check record; device is the last six
// characters of the device ID, which start its disc type.
AnalyzeResult checkFromRow(const QSqlQuery &q, const QString &device);
// The disc text the result screen gives a new check.
QString discType(const QString &device, const AnalyzeResult &r);
// The seven fields of such a text. The device part may itself hold "-" (a
// device ID such as "VK7-2026-0042"), so the six fields after it are read
// from the end; a text of fewer than seven parts is read from the start.
struct DiscFields
{
    QString device, software, mcu, fpga, panelId, lot, index;
};
DiscFields readDiscType(const QString &disc);
// Panel id, lot, index, check time and software version: columns 0 to 4 of
// both check tables.
void fillKeys(AnalyzeResult &r, const QSqlQuery &q);

// The checks of another instrument's result database (a working copy of
// it), newest first, opened read-only; rows whose blob or keys are damaged are
// refused. False when the file does not open as a database.
bool readForeignChecks(const QString &file, const DbCondition &where, QVector<AnalyzeResult> &out);

// The checks of a condition in the records list's order (newest first), read
// a page at a time: a page goes on after the last row read, so a walk over any
// number of checks holds one page, and a row stored or removed meanwhile
// repeats or skips no other. A copy goes on from the same place on its own.
// The failed checks of their own table are read the same way.
class CheckPager
{
public:
    enum class Table { Checks, FailedChecks };
    CheckPager() = default;
    CheckPager(const DbCondition &where, const QString &device, Table table = Table::Checks);
    // Up to count more checks; fewer only at the end.
    QVector<AnalyzeResult> next(int count);
    bool atEnd() const { return m_end; }

private:
    DbCondition m_where;
    QString m_device;
    Table m_table = Table::Checks;
    QVariant m_time; // chkdatetime of the last row read, as stored
    qint64 m_rowid = -1; // below 0: nothing read yet
    bool m_end = false;
};

void GetAll(QVector<AnalyzeResult> &checks, QVector<AnalyzeResult> &qcRuns,
            QVector<AnalyzeResult> &failedChecks);

// What an upload to the cloud sends, in its order: the checks the cloud has
// not acknowledged (marked 0 or 2, valid 0 to 2, newest first), then the
// failed checks (marked 0, newest first), then the QC runs with a row not
// acknowledged (one per disc type, in ascending disc-type order). Read a page
// at a time as the walk reaches it, so that a walk over any number holds one
// page; a record stored meanwhile is not among them, as it was not when the
// walk began, and one acknowledged before its page is read is passed over.
class UnsentRecords
{
public:
    enum Queue { Checks, FailedChecks, QcRuns, Done };
    static constexpr int kPage = 100; // records read at a time, as the records list's upload

    UnsentRecords() = default; // nothing to send
    // From the first unsent record of this instrument's database.
    static UnsentRecords start();

    // The queue of the first record not yet dropped, reading on when the page
    // in hand is done; Done when nothing is left.
    Queue queue();
    // The first record; only while queue() is not Done.
    const AnalyzeResult &first() const { return m_page.first(); }
    // How the first record goes to the cloud; Skip for one it does not take.
    enum class Send { Skip, Result, FailedCheck, QcRun };
    Send firstSentAs();
    void dropFirst();
    int held() const { return m_page.size(); }

private:
    QVector<AnalyzeResult> readPage();

    QString m_device;
    Queue m_queue = Done;
    CheckPager m_checks;
    CheckPager m_failed;
    QVariant m_qcAfter; // disc type of the last QC run read
    QVector<AnalyzeResult> m_page;
};

} // namespace BulkRecordReader

#endif // BULKRECORDREADER_H
