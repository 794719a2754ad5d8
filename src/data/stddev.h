#ifndef STDDEV_H
#define STDDEV_H

#include <QVector>

// Spread of a series: count, sample standard deviation, mean and the
// coefficient of variation as a fraction.
struct StdDevResult
{
    int count = 0;
    double sd = 0.0;
    double mean = 0.0;
    double cv = 0.0;
};

class StdDev
{
public:
    // Fewer than two values give only the count.
    static StdDevResult GetStdDev(QVector<double> &values);
};

#endif // STDDEV_H
