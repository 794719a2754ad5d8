#ifndef IQCMIXING_H
#define IQCMIXING_H

#include "iqcerrtype.h"
#include "iqcrecords.h"

#include <QString>
#include <QVector>

// Whether the sample was mixed well: the first hole's two-wavelength
// absorbance over the second's, judged against the caller's threshold T and
// the serum-index bits already recorded. Sets mixFlag in borderline cases.
bool isMixOK(const adgain &a1, const adgain &a2, const adgain &a3, const adgain &a4, uchar c1,
             uchar c2, uchar c3, uchar c4, uchar w1, uchar w2, uchar w3, uchar w4,
             const QVector<uchar> &dark0, const QVector<uchar> &dark1, int panelId, double T,
             double &A, QString &code, iQCERRType &err, bool &mixFlag);

// The judgement of isMixOK on a given mixing absorbance A.
bool judgeMixing(double A, int panelId, double T, QString &code, iQCERRType &err, bool &mixFlag);

#endif // IQCMIXING_H
