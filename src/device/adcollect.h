#ifndef ADCOLLECT_H
#define ADCOLLECT_H

#include "data/stddev.h"

#include <QVector>

class CollectCtl;
class XenonFlashCtl;

// Acquisition parameters of a photometer performance test.
struct ADCInf
{
    quint8 testhole = 0;
    quint8 conthole = 0;
    quint8 wl1 = 0;
    quint8 wl2 = 0;
    quint8 da1 = 0;
    quint8 da2 = 0;
    quint16 xdelay = 0;
    quint8 xcount = 0;
};

// The four AD values of one absorbance measurement.
struct Absb
{
    quint16 I11 = 0; // measuring hole, channel 1
    quint16 I12 = 0; // measuring hole, channel 2
    quint16 I01 = 0; // reference hole, channel 1
    quint16 I02 = 0; // reference hole, channel 2
};

// Flashes the lamp at a hole, reads the per-flash AD maxima of both channels,
// rejects scattered acquisitions, and turns a reference and a measuring hole
// into one absorbance per channel. Blocks the calling thread.
class ADCollect
{
public:
    ADCollect(ADCInf &inf, unsigned char attempts, double cvLimit);

    void xflashhole(unsigned char &hole, unsigned char &count);
    StdDevResult getadmax(unsigned char count, unsigned char channel);
    bool getad(unsigned char hole, unsigned short &ad1, unsigned short &ad2);
    bool getAD_retest(unsigned char hole, unsigned short &ad1, unsigned short &ad2);
    bool getAbsb(double &A1, double &A2, Absb &absb);
    bool getAbsb(double &A1, double &A2);
    bool getAbsb(double &A1, double &A2, unsigned char daRef1, unsigned char daRef2, Absb &absb);

private:
    unsigned char attempts;
    double cvLimit;
    ADCInf inf;
    QVector<unsigned char> dark1;
    QVector<unsigned char> dark2;
    XenonFlashCtl *flash;
    CollectCtl *collect;
};

#endif // ADCOLLECT_H
