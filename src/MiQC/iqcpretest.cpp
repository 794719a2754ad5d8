/*
 * Runs the pre-run photometer checks on the reference readings of hole 29. Test_0215 stops at the
 * first judged wavelength whose last reading is too dark or saturated. Test_0234 turns every other
 * hole's readings into absorbances against the mean reference and flags holes that absorb strongly
 * at 800 nm. Both log through lines and details and record faults only as bits in err; the
 * Hole0234 bit then makes Test_0210 fail later.
 */
#include "iqcpretest.h"

#include "iqcprimitives.h"

#include <QPair>

#include <cmath>

namespace {

// Returns the truncated integer mean, summed in 64 bits. An empty series gives 0; for example
// {100, 101} gives 100.
int integerMean(const QVector<int> &series)
{
    if (series.isEmpty())
        return 0;
    qint64 sum = 0;
    for (int v : series)
        sum += v;
    return int(sum / series.size());
}

} // namespace

bool Test_0215(const QMap<int, QVector<int>> &reference, const QVector<int> &panelWavelengths,
               QStringList &lines, QMap<QString, QVariant> &details, iQCERRType &err)
{
    lines.clear();
    details.clear();
    // All readings are logged before any judgement, so the log is complete even when the check
    // stops early.
    for (auto it = reference.constBegin(); it != reference.constEnd(); ++it) {
        for (int reading : it.value())
            lines.append(QStringLiteral("0215/0216:29_%1:%2").arg(Getwl(it.key())).arg(reading));
    }
    // Indexes are visited in ascending order and the first fault returns, so at most one code is
    // recorded.
    for (auto it = reference.constBegin(); it != reference.constEnd(); ++it) {
        const int index = it.key();
        const bool judged = index == 0 || index == 1 || index == 2 || index == 8
                || panelWavelengths.contains(index);
        if (!judged)
            continue;
        // No reading at all is no light at all.
        if (it.value().isEmpty()) {
            ErrorSummary(details, lines, QStringLiteral("0215"),
                         QStringLiteral("29_%1:none").arg(Getwl(index)));
            err.set(IqcBit::RefLow0215);
            return false;
        }
        const int last = it.value().constLast();
        // Only the last reading counts: 149 fails as 0215, 16383 fails as 0216, and 150 and 16382
        // pass.
        if (last <= 149 || last >= 16383) {
            const bool low = last <= 149;
            ErrorSummary(details, lines, QLatin1String(low ? "0215" : "0216"),
                         QStringLiteral("29_%1:%2").arg(Getwl(index)).arg(last));
            err.set(low ? IqcBit::RefLow0215 : IqcBit::RefHigh0216);
            return false;
        }
    }
    return true;
}

bool Test_0234(const QMap<int, QVector<int>> &reference, const QMap<HoleWaveInfo, ads_hole> &holes,
               int mixSelector, int panelId, QStringList &lines, QMap<QString, QVariant> &details,
               iQCERRType &err)
{
    Q_UNUSED(mixSelector)
    if (panelId == 4 || panelId == 50 || panelId == 84 || panelId == 105)
        return true;
    lines.clear();
    details.clear();
    double a340 = 0.0;
    double a800 = 0.0;
    const QVector<int> series340 = reference.value(0);
    const QVector<int> series800 = reference.value(8);
    const int i340 = integerMean(series340);
    const int i800 = integerMean(series800);

    QMap<int, QPair<double, double>> absorbance;
    for (auto it = holes.constBegin(); it != holes.constEnd(); ++it) {
        const int hole = it.key().hole;
        if (hole == 1)
            continue;
        const ads_hole &r = it.value();
        if (!series340.isEmpty() && i340 != 0) {
            lines.append(QStringLiteral("0234:%1_340:%2").arg(hole).arg(r.ad1));
            // This is absorbance against the mean reference: a reading equal to the mean gives 0,
            // and a tenth of it gives 1.
            a340 = -std::log10(double(r.ad1) / i340);
        }
        if (!series800.isEmpty() && i800 != 0) {
            lines.append(QStringLiteral("0234:%1_800:%2").arg(hole).arg(r.ad2));
            a800 = -std::log10(double(r.ad2) / i800);
        }
        lines.append(
                QStringLiteral("0234:%1:%2 %3").arg(hole).arg(iqcNumber(a340), iqcNumber(a800)));
        // A hole with several wavelength entries keeps only the last one in key order.
        absorbance[hole] = qMakePair(a340, a800);
    }

    QString flagged;
    for (auto it = absorbance.constBegin(); it != absorbance.constEnd(); ++it) {
        // Only 800 nm decides. With a mean of 10000, a reading of 300 gives 1.52 and is flagged.
        if (it.value().second > 1.5) {
            flagged += QStringLiteral("%1:%2 %3 ")
                               .arg(it.key())
                               .arg(iqcNumber(it.value().first), iqcNumber(it.value().second));
        }
    }
    if (!flagged.isEmpty()) {
        ErrorSummary(details, lines, QStringLiteral("0234"), flagged);
        err.set(IqcBit::Hole0234);
    }
    // Always returns true; the Hole0234 bit is what Test_0210 acts on.
    return true;
}
