/*
 * Computes the sample spread of a series: the mean, the standard deviation over count minus one,
 * and the coefficient of variation, which stays 0 when the mean is 0.
 */
#include "stddev.h"

#include <cmath>

StdDevResult StdDev::GetStdDev(QVector<double> &values)
{
    StdDevResult r;
    r.count = values.size();
    if (r.count < 2)
        return r;
    double sum = 0;
    for (double v : values)
        sum += v;
    r.mean = sum / r.count;
    double squares = 0;
    for (double v : values)
        squares += (v - r.mean) * (v - r.mean);
    r.sd = std::sqrt(squares / (r.count - 1));
    if (r.mean != 0)
        r.cv = r.sd / r.mean;
    return r;
}
