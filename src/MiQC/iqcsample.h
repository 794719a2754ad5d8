#ifndef IQCSAMPLE_H
#define IQCSAMPLE_H

#include "iqcerrtype.h"
#include "iqcrecords.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

// The sample check at the fourth measuring cycle: serum indices, diluent,
// contaminated holes, sample volume and whole blood, from the lamp-start
// readings. False on a diluent or sample-volume fault. A missing slot counts
// as a reading of 0.
bool Test_0208(const QVector<QPair<adgain, adgain>> &holeStatus,
               const QMap<QString, double> &values,
               const QMap<uchar, QPair<adgain, adgain>> &holeReadings, int panelId, int option,
               int calibratorOrControl, const QVector<uchar> &wl1id, const QVector<uchar> &wl2id,
               QStringList &lines, QMap<QString, QVariant> &details,
               QMap<QString, QVariant> &summary1, int &grade, iQCERRType &err, bool &wholeBlood);

// The sample hole (a, b) against a reference hole (c, d) at 340 and 800 nm.
bool isSampleFull(const adgain &a, const adgain &b, const adgain &c, const adgain &d, uchar c1,
                  uchar c2, uchar c3, uchar c4, uchar w1, uchar w2, uchar w3, uchar w4,
                  const QVector<uchar> &dark1, const QVector<uchar> &dark2, int panelId, double &A,
                  const QMap<QString, double> &values, iQCERRType &err, QString &code);

// The diluent hole's reading against the full-scale level.
bool isDiluentFull(const adgain &r, uchar channel, uchar wl, const QVector<uchar> &dark, int option,
                   double &A, iQCERRType &err, QString &code);

#endif // IQCSAMPLE_H
