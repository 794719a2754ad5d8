#ifndef QCGROUPS_H
#define QCGROUPS_H

#include "data/analyzeresult.h"
#include "data/dbcondition.h"

#include <QVector>

// The QC runs matching a condition, one group per analysis date and time, in
// the order the database returns them. Runs of the same second on two days
// are two runs, as the links' own QC query counts them.
QVector<QVector<QualityControlResult>> qcGroups(const DbCondition &where);

#endif // QCGROUPS_H
