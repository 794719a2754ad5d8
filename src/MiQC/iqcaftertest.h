#ifndef IQCAFTERTEST_H
#define IQCAFTERTEST_H

#include "iqcerrtype.h"
#include "iqcrecords.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// After the last cycle: implausibly low results (0210, 0231, 0232), mixing
// (0211), too many results below range (0238), and the end of a run marked
// with 0234. True when the run's results stand. Missing hole pairs count as
// readings of 0; items without a usable limits entry are not counted.
bool Test_0210(const QMap<QString, TestResult> &results,
               const QVector<QPair<adgain, adgain>> &holePairs, int panelId, int mixSelector,
               const QMap<QString, QVariant> &limits, const QVector<uchar> &dark0,
               const QVector<uchar> &dark1, int unitType, bool control, bool &mixFlag,
               QStringList &lines, QMap<QString, QVariant> &details, iQCERRType &err);

// How many results below their low limit raise 0238 on this panel; 0: not judged.
int belowRangeCount(int panelId);

#endif // IQCAFTERTEST_H
