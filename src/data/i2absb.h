#ifndef I2ABSB_H
#define I2ABSB_H

#include <QVector>

// The instrument's absorbance formula: dark levels subtracted, a DA scale
// factor between the two intensities. An unusable reading gives 4.0.
class I2Absb
{
public:
    static constexpr double kInvalid = 4.0;

    // A hole against a reference hole seen by the same channel.
    static double calc(double I, double I0, QVector<unsigned char> dark, double k,
                       unsigned char idx);
    // One hole seen by two channels at two wavelengths.
    static double calc(double I, double I0, QVector<unsigned char> darkI,
                       QVector<unsigned char> darkI0, double k, unsigned char idxI,
                       unsigned char idxI0);
};

#endif // I2ABSB_H
