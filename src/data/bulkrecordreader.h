#ifndef BULKRECORDREADER_H
#define BULKRECORDREADER_H

#include "analyzeresult.h"
#include "dbcondition.h"

#include <QVariant>
#include <QVector>

class QSqlQuery;

// Every stored record as check records, for the upload of what the cloud has
// not acknowledged: the checks (newest first), the QC runs (one per disc type,
// in ascending disc-type order) and the failed checks (newest first).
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
class CheckPager
{
public:
    CheckPager() = default;
    CheckPager(const DbCondition &where, const QString &device);
    // Up to count more checks; fewer only at the end.
    QVector<AnalyzeResult> next(int count);
    bool atEnd() const { return m_end; }

private:
    DbCondition m_where;
    QString m_device;
    QVariant m_time; // chkdatetime of the last row read, as stored
    qint64 m_rowid = -1; // below 0: nothing read yet
    bool m_end = false;
};

void GetAll(QVector<AnalyzeResult> &checks, QVector<AnalyzeResult> &qcRuns,
            QVector<AnalyzeResult> &failedChecks);
// The same, with only the checks and failed checks an upload sends (checks
// marked 0 or 2 and valid 0 to 2, failed checks marked 0), read row by row
// so that the acknowledged ones cost no memory.
void GetUnsent(QVector<AnalyzeResult> &checks, QVector<AnalyzeResult> &qcRuns,
               QVector<AnalyzeResult> &failedChecks);

} // namespace BulkRecordReader

#endif // BULKRECORDREADER_H
