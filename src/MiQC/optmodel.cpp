/*
 * Adjusts and checks the per-wavelength DA gain levels. OptmodelAdj flashes each of the nine
 * wavelengths at level 15 and turns each peak into a candidate level through OptmodelAdjCompare.
 * It settles a wavelength once groups of three candidates, or three group means, agree within
 * tolerance, and stores the set only after all nine settle. OptmodelChk compares the working
 * levels against the factory levels. Faults are recorded in selfchk_code and selfchk_summary.
 */
#include "miqc.h"

#include "device/mcuctl.h"

#include <QDebug>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr int kAdjustLevel = 15;
constexpr int kMeasurements = 63;
constexpr unsigned short kTargetLow = 12500;
constexpr unsigned short kTargetHigh = 13500;
constexpr double kTarget = 13000.0;
constexpr unsigned short kSaturated = 16384;

const char *const kNames[9] = {"340", "405", "450", "505", "546", "600", "630", "700", "800"};

// The count is never reset outside tests, so tolerated pollution findings accumulate across
// adjustments for the life of the process.
int pollutionCount = 0; // findings since the program started; one adjustment at a time

// Fixed-point text with k decimals and back: the C library rounds exactly,
// an exact tie to the even digit.
double rounded(double v, int k)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", k, v);
    return std::strtod(text, nullptr);
}

QString plain(double v)
{
    return QString::number(v, 'g', 6);
}

bool withinTolerance(double mean, double a, double b, double c)
{
    const double t = MiQC::tolerance(mean);
    return std::abs(mean - a) < t && std::abs(mean - b) < t && std::abs(mean - c) < t;
}
} // namespace

double MiQC::tolerance(double mean)
{
    // The mean is rounded to an integer, then to tens, half rounding up, and a third of that is
    // taken to one decimal. A mean of 47.3 gives 47, then 5, then 1.7.
    const int n = int(rounded(mean, 0));
    const int q = n / 10 + (n % 10 >= 5 ? 1 : 0);
    return rounded(q / 3.0, 1);
}

void MiQC::resetPollutionCount()
{
    pollutionCount = 0;
}

int MiQC::OptmodelAdjCompare(int &index, unsigned short &reading, QVector<double> &candidates)
{
    const QString name = QLatin1String(kNames[index]);
    if (reading >= kSaturated) {
        const QString text = QStringLiteral("0304 %1nm ad is %2").arg(name).arg(reading);
        MiQC::logBoth(text);
        selfchk_code = SELFCHK_AD_RANGE;
        selfchk_summary = text;
        return 0;
    }
    if (reading >= kTargetLow && reading <= kTargetHigh) {
        candidates << double(kAdjustLevel);
        return 1;
    }
    // The candidate scales level 15 toward a peak of 13000: a reading of 6500 gives 30 + 1 = 31. A
    // reading of 0 gives an infinite value and takes the pollution path.
    const double x = rounded(kTarget / reading * kAdjustLevel + 1, 2);
    if (x > 100)
        MiQC::logBoth(QStringLiteral("the 01071 i:%1, da:%2").arg(index).arg(plain(x)));
    if (x < 255) {
        candidates << x;
        return 1;
    }
    const int old = level(mcucfg, index);
    const QString text = QStringLiteral("0107 %1nm pollution %2").arg(name).arg(old);
    MiQC::logBoth(text);
    // The summary is written even for a tolerated finding, but selfchk_code is set only when the
    // step fails.
    selfchk_summary = text;
    // The first two findings since the start keep the current level as the candidate; the third
    // fails the step.
    if (++pollutionCount <= 2) {
        candidates << double(old);
        return 1;
    }
    selfchk_code = SELFCHK_POLLUTION;
    return 0;
}

int MiQC::OptmodelAdj()
{
    // The working set as stored now: one received or saved since the start
    // is not written back over by the levels found here.
    mcucfg = devices().optics->getMcucfg();
    const McuCfg asRead = mcucfg;
    for (int w = 0; w < 9; ++w) {
        QVector<double> candidates;
        QVector<double> threeMeans;
        QVector<double> history;
        bool settled = false;
        for (int i = 1; i <= kMeasurements && !settled; ++i) {
            unsigned short r = forcexflash(w, kAdjustLevel);
            int index = w;
            if (!OptmodelAdjCompare(index, r, candidates))
                return 0;
            // Every third flash, the last three candidates are judged. Candidates 31, 30.5 and 31
            // have a mean of 30.83 and a tolerance of 1.0; each lies within it and the run is not
            // falling, so the wavelength settles at 31.
            if (i % 3 == 0) {
                const double c1 = candidates.at(candidates.size() - 3);
                const double c2 = candidates.at(candidates.size() - 2);
                const double c3 = candidates.last();
                const double m = rounded((c1 + c2 + c3) / 3, 2);
                const bool falling = c1 > c2 && c2 > c3;
                if (!falling && withinTolerance(m, c1, c2, c3)) {
                    // The candidate is truncated, not rounded, to fit the DA byte.
                    level(mcucfg, w) = quint8(int(c3));
                    settled = true;
                    break;
                }
                threeMeans << m;
                history << c1 << c2 << c3 << m;
            }
            // Every ninth flash, the three group means are judged in the same way. The list is
            // then cleared, so each window of nine stands alone.
            if (i % 9 == 0) {
                const double a1 = threeMeans.value(0);
                const double a2 = threeMeans.value(1);
                const double a3 = threeMeans.value(2);
                const double mm = rounded((a1 + a2 + a3) / 3, 2);
                const bool monotone = (a1 > a2 && a2 > a3) || (a1 < a2 && a2 < a3);
                if (!monotone && withinTolerance(mm, a1, a2, a3)) {
                    level(mcucfg, w) = quint8(int(a3));
                    settled = true;
                    break;
                }
                threeMeans.clear();
            }
        }
        // After 63 flashes without settling, the step fails with every group and its mean in the
        // summary. The stored set is not written, though the static copy keeps the levels already
        // settled.
        if (!settled) {
            QString text = QLatin1String(kNames[w]) + QLatin1Char(':');
            for (double v : history)
                text += plain(v) + QLatin1Char(' ');
            MiQC::logBoth(QStringLiteral("0109:%1").arg(text));
            selfchk_code = SELFCHK_OPTADJ;
            selfchk_summary = QStringLiteral("0109 %1").arg(text);
            return 0;
        }
    }
    devices().optics->setMcucfg(mcucfg, asRead);
    return 1;
}

int MiQC::OptmodelChkCompare(unsigned char &working, unsigned char &factory, QString name)
{
    // The factory byte is promoted to int, so doubling it cannot wrap: a factory level of 40
    // allows a working level of up to 80.
    if (working <= 2 * factory)
        return 1;
    MiQC::logBoth(QStringLiteral("%1nm pollution mcucfg %2 facinf %3")
                          .arg(name)
                          .arg(working)
                          .arg(factory));
    QString text = QStringLiteral("0107 %1nm pollution mcucfg %2 facinf %3 mcucfg:")
                           .arg(name)
                           .arg(working)
                           .arg(factory);
    QStringList work;
    QStringList fac;
    for (int w = 0; w < 9; ++w) {
        work << QString::number(level(mcucfg, w));
        fac << QString::number(level(facinf, w));
    }
    // The summary lists all nine working and factory levels in wavelength order.
    text += work.join(QLatin1Char(' ')) + QStringLiteral(" facinf:") + fac.join(QLatin1Char(' '));
    selfchk_code = SELFCHK_POLLUTION;
    selfchk_summary = text;
    return 0;
}

int MiQC::OptmodelChk()
{
    for (int w = 0; w < 9; ++w) {
        unsigned char working = level(mcucfg, w);
        unsigned char factory = level(facinf, w);
        if (!OptmodelChkCompare(working, factory, QLatin1String(kNames[w])))
            return 0;
    }
    return 1;
}
