/*
 * Provides the helpers the quality checks share: wavelength names, the dark-level lookup, the
 * common way faults are logged, and the two-wavelength absorbance difference most checks rest on.
 * The absorbance is corrected for dark level and gain.
 */
#include "iqcprimitives.h"

#include "iqcrecords.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

QString Getwl(int index)
{
    static const char *const names[]
            = {"340", "405", "450", "505", "546", "600", "630", "700", "800"};
    if (index < 0 || index > 8)
        return QString();
    return QString::fromLatin1(names[index]);
}

bool darkLevel(uchar channel, uchar wl, const QVector<uchar> &dark0, const QVector<uchar> &dark1,
               double &level)
{
    level = 0.0;
    // Channels above 1 have no dark list and count as dark level 0.
    if (channel > 1)
        return true;
    const QVector<uchar> &dark = channel == 0 ? dark0 : dark1;
    if (wl >= dark.size())
        return false;
    level = dark.at(wl);
    return true;
}

double getA(const adgain &r1, const adgain &r2, const adgain &s1, const adgain &s2, uchar c1,
            uchar c2, uchar c3, uchar c4, uchar w1, uchar w2, uchar w3, uchar w4,
            const QVector<uchar> &dark0, const QVector<uchar> &dark1, int panelId)
{
    if (w1 > 8 || w2 > 8 || w3 > 8 || w4 > 8)
        return 0.0;
    const adgain *readings[] = {&r1, &r2, &s1, &s2};
    const uchar channels[] = {c1, c2, c3, c4};
    const uchar wls[] = {w1, w2, w3, w4};
    double corrected[4];
    for (int k = 0; k < 4; ++k) {
        double dark = 0.0;
        const bool known = darkLevel(channels[k], wls[k], dark0, dark1, dark);
        const adgain &r = *readings[k];
        if (!known)
            qDebug() << "iQC dark level missing!";
        // The first unusable reading ends the whole calculation with the fixed fallback; a gain of
        // 0 is refused before it can divide.
        if (!known || r.ad <= dark || r.gain == 0) {
            qDebug() << "iQC I is lesser than I0!";
            return (panelId == 27 || panelId == 67) ? 3.9 : 2.0;
        }
        corrected[k] = (r.ad - dark) / r.gain;
    }
    // Example: corrected values 1000, 500, 2000 and 2000 give log10(2) - log10(1) = 0.301.
    return std::log10(corrected[0] / corrected[1]) - std::log10(corrected[2] / corrected[3]);
}

void ErrorSummary(QMap<QString, QVariant> &details, QStringList &lines, const QString &code,
                  const QString &detail)
{
    // A second fault under the same code replaces its detail but adds another line.
    details[code] = detail;
    lines.append(QStringLiteral("[ERR]%1: %2").arg(code, detail));
}

QString iqcNumber(double value)
{
    return QString::number(value, 'g', 6);
}

bool isPanelOneOf(int panelId, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), panelId) != ids.end();
}
