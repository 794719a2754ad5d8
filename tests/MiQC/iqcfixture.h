#ifndef IQCFIXTURE_H
#define IQCFIXTURE_H

#include "MiQC/iqcrecords.h"

#include <QPair>
#include <QVector>

#include <cmath>

// Readings for the quality checks, with dark levels 0 and gain 1 unless told.
namespace IqcFixture {

constexpr double kFull = 10000.0;

inline adgain reading(double ad, int gain = 1)
{
    adgain r;
    r.ad = ad;
    r.gain = gain;
    return r;
}

inline QPair<adgain, adgain> pair(double first, double second)
{
    return qMakePair(reading(first), reading(second));
}

// A reading that absorbs A against full scale.
inline double absorbing(double A)
{
    return kFull * std::pow(10.0, -A);
}

inline QVector<uchar> zeros()
{
    return QVector<uchar>(9, 0);
}

} // namespace IqcFixture

#endif // IQCFIXTURE_H
