/*
 * Splits the QC rows a condition selects into runs keyed by analysis date plus time. The runs keep
 * the order in which each run's first row appears in the database result.
 */
#include "qcgroups.h"

#include "data/sqliteinterface.h"

#include <QDateTime>
#include <QMap>

QVector<QVector<QualityControlResult>> qcGroups(const DbCondition &where)
{
    QVector<QualityControlResult> rows;
    SqliteInterface::Instance()->getQCResult(where, rows);
    QVector<QVector<QualityControlResult>> groups;
    // Maps each date-time to its group's position; it is used only for lookup. For example, rows
    // at 10:00 on day 1, 10:00 on day 2 and 10:00 on day 1 give two groups, and the first holds
    // two rows.
    QMap<QDateTime, int> index;
    for (const QualityControlResult &row : qAsConst(rows)) {
        const QDateTime key(row.analyzeDate, row.analyzeTime);
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            it = index.insert(key, groups.size());
            groups.append(QVector<QualityControlResult>());
        }
        groups[it.value()].append(row);
    }
    return groups;
}
