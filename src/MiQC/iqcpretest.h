#ifndef IQCPRETEST_H
#define IQCPRETEST_H

#include "iqcerrtype.h"
#include "iqcrecords.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// Reference hole 29 at every wavelength the panel needs: its last reading
// must lie within 150..16382. A series without readings fails as too low.
bool Test_0215(const QMap<int, QVector<int>> &reference, const QVector<int> &panelWavelengths,
               QStringList &lines, QMap<QString, QVariant> &details, iQCERRType &err);

// Every hole but hole 1 at 800 nm against hole 29; flags what absorbs above
// 1.5. Never stops the run itself.
bool Test_0234(const QMap<int, QVector<int>> &reference, const QMap<HoleWaveInfo, ads_hole> &holes,
               int mixSelector, int panelId, QStringList &lines, QMap<QString, QVariant> &details,
               iQCERRType &err);

#endif // IQCPRETEST_H
