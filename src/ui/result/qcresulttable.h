#ifndef QCRESULTTABLE_H
#define QCRESULTTABLE_H

#include "data/analyzeresult.h"

#include <QVector>

class QWidget;
class ReportDelegate;
class ReportTableWidget;

// The QC table of the result screen, n entries in n + 5 rows: title, rule,
// column heads, entries, rule, footer. The two rule rows are painted by the
// caller's delegate. printType 1 shows item codes in the Chinese interface,
// 0 their Chinese names. Each value is in the unit stored with it.
ReportTableWidget *makeQcResultTable(const QVector<QualityControlResult> &list, int language,
                                     int printType, ReportDelegate *rule, QWidget *parent);

#endif // QCRESULTTABLE_H
