#include "i2absb.h"

#include <QDebug>

#include <cmath>

double I2Absb::calc(double I, double I0, QVector<unsigned char> dark, double k, unsigned char idx)
{
    // A wavelength index beyond the dark list is a broken reading, not a read past the list.
    if (idx >= dark.size()) {
        qDebug() << "I is lesser than I0!";
        return kInvalid;
    }
    const double d = dark.at(idx);
    if (d >= I || d >= I0 || k == 0) {
        qDebug() << "I is lesser than I0!";
        return kInvalid;
    }
    return -std::log10((I - d) / ((I0 - d) * k));
}

double I2Absb::calc(double I, double I0, QVector<unsigned char> darkI,
                    QVector<unsigned char> darkI0, double k, unsigned char idxI,
                    unsigned char idxI0)
{
    const bool usable = idxI < darkI.size() && idxI0 < darkI0.size() && darkI.at(idxI) < I
            && darkI0.at(idxI0) < I0 && k != 0;
    if (!usable) {
        qDebug() << "I is lesser than I0!";
        qWarning() << "I is lesser than I0!";
        return kInvalid;
    }
    return -std::log10((I - darkI.at(idxI)) / ((I0 - darkI0.at(idxI0)) * k));
}
