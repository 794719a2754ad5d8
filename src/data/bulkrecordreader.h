#ifndef BULKRECORDREADER_H
#define BULKRECORDREADER_H

#include "analyzeresult.h"

#include <QVector>

// Every stored record as check records, for the upload of what the cloud has
// not acknowledged: the checks (newest first), the QC runs (one per disc type,
// in ascending disc-type order) and the failed checks (newest first).
namespace BulkRecordReader {

void GetAll(QVector<AnalyzeResult> &checks, QVector<AnalyzeResult> &qcRuns,
            QVector<AnalyzeResult> &failedChecks);

}

#endif // BULKRECORDREADER_H
