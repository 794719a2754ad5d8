#ifndef IQCPRIMITIVES_H
#define IQCPRIMITIVES_H

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <initializer_list>

struct adgain;

// Wavelength index 0..8 as "340" ... "800"; "" for anything else.
QString Getwl(int index);

// The dark level of a reading: channel 0 from dark0, 1 from dark1, other
// channels 0. False when the list has no entry for the wavelength.
bool darkLevel(uchar channel, uchar wl, const QVector<uchar> &dark0, const QVector<uchar> &dark1,
               double &level);

// Two-wavelength absorbance of (s1, s2) minus that of (r1, r2), each dark- and
// gain-corrected. A reading at or below its dark level (or without one) gives
// 3.9 for panels 27 and 67, else 2.0; a wavelength index above 8 gives 0.0.
double getA(const adgain &r1, const adgain &r2, const adgain &s1, const adgain &s2, uchar c1,
            uchar c2, uchar c3, uchar c4, uchar w1, uchar w2, uchar w3, uchar w4,
            const QVector<uchar> &dark0, const QVector<uchar> &dark1, int panelId);

// A number as the checks write it: up to six significant digits, shortest form.
QString iqcNumber(double value);

// Whether a panel id is one of a listed few.
bool isPanelOneOf(int panelId, std::initializer_list<int> ids);

// Records one fault: the detail under its code and the line "[ERR]code: detail".
void ErrorSummary(QMap<QString, QVariant> &details, QStringList &lines, const QString &code,
                  const QString &detail);

#endif // IQCPRIMITIVES_H
