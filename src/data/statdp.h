#ifndef STATDP_H
#define STATDP_H

#include <QVector>

// Least-squares line of a series against its index 0, 1, ..., n - 1.
class StatDP
{
public:
    static double getK(QVector<double> &y);
    static double getR2(QVector<double> &y);
};

#endif // STATDP_H
