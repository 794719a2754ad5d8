/*
 * Fits a least-squares line of a series against its index: one pass collects the sums of x, y, xy,
 * xx and yy, and getK and getR2 read the slope and the squared correlation from those sums.
 */
#include "statdp.h"

namespace {

struct Sums
{
    double n = 0, x = 0, y = 0, xy = 0, xx = 0, yy = 0;
};

Sums sums(const QVector<double> &y)
{
    Sums s;
    s.n = y.size();
    for (int i = 0; i < y.size(); ++i) {
        s.x += i;
        s.y += y.at(i);
        s.xy += i * y.at(i);
        s.xx += double(i) * i;
        s.yy += y.at(i) * y.at(i);
    }
    return s;
}

} // namespace

double StatDP::getK(QVector<double> &y)
{
    if (y.size() < 2)
        return 0;
    if (y.size() == 2)
        return y.at(1) - y.at(0);
    const Sums s = sums(y);
    const double mx = s.x / s.n;
    const double my = s.y / s.n;
    // The slope is (mean x times mean y minus mean xy) over (mean x squared minus mean xx); for y
    // = 1, 3, 5 this gives (3 − 4.333) / (1 − 1.667) = 2.
    return (mx * my - s.xy / s.n) / (mx * mx - s.xx / s.n);
}

double StatDP::getR2(QVector<double> &y)
{
    if (y.size() < 2)
        return 0;
    const Sums s = sums(y);
    const double cross = s.n * s.xy - s.x * s.y;
    // Equal values give 0 / 0: no defined R², and callers must not flag it.
    return (cross / (s.n * s.yy - s.y * s.y)) * (cross / (s.n * s.xx - s.x * s.x));
}
