/*
 * Judges sample mixing from a two-wavelength absorbance difference. isMixOK computes the
 * difference with getA and hands it to judgeMixing. judgeMixing compares it with fixed limits and
 * the caller's threshold T, chosen by panel family and by the serum-index bits already in err.
 */
#include "iqcmixing.h"

#include "iqcprimitives.h"

namespace {

// A mixing fault with a serum index shows as that index's fault.
void serumOutcome(iQCERRType &err)
{
    // Hemolysis outranks turbidity when both are recorded.
    if (err.any(IqcBit::Hemolysis)) {
        err.set(IqcBit::Hemolysis0231);
    } else if (err.any(IqcBit::Turbidity)) {
        err.set(IqcBit::Turbidity0232);
    } else {
        // Icterus only: the fault is the mixing itself. Other findings of the
        // run (0237, 02135, 0207, ...) stay recorded.
        err.set(IqcBit::Mixing0211);
        err.clear(IqcBit::Icterus);
    }
}

} // namespace

bool isMixOK(const adgain &a1, const adgain &a2, const adgain &a3, const adgain &a4, uchar c1,
             uchar c2, uchar c3, uchar c4, uchar w1, uchar w2, uchar w3, uchar w4,
             const QVector<uchar> &dark0, const QVector<uchar> &dark1, int panelId, double T,
             double &A, QString &code, iQCERRType &err, bool &mixFlag)
{
    // A is getA negated, so a getA fallback of 2.0 or 3.9 becomes negative and passes every limit
    // below.
    A = -getA(a1, a2, a3, a4, c1, c2, c3, c4, w1, w2, w3, w4, dark0, dark1, panelId);
    return judgeMixing(A, panelId, T, code, err, mixFlag);
}

bool judgeMixing(double A, int panelId, double T, QString &code, iQCERRType &err, bool &mixFlag)
{
    const bool serum = err.any(IqcBit::SerumIndices);

    if (panelId >= 50) {
        const bool big = T > 0.06;
        // Example: T = 0.1 counts as big, so A up to 0.05 passes here. Without serum indices, A =
        // 0.08 passes with mixFlag because it is within T, and A = 0.12 fails as 0211d.
        if (A <= (big ? T * 0.5 : 0.03))
            return true;
        if (!serum) {
            if (A <= 0.05)
                return true;
            if (A <= T) {
                mixFlag = true;
                return true;
            }
            code = QLatin1String(big ? "0211d" : "0211c");
            err.set(IqcBit::Mixing0211);
            return false;
        }
        if (A <= 0.1 || A <= T) {
            mixFlag = true;
            return true;
        }
        code = QLatin1String(big ? "0211b" : "0211a");
        serumOutcome(err);
        return false;
    }

    const bool low = T < 0.2;
    if (A <= (low ? 0.03 : 0.05))
        return true;
    if (serum) {
        if (A <= 0.1) {
            mixFlag = true;
            return true;
        }
        code = QLatin1String(low ? "0211a" : "0211b");
        serumOutcome(err);
        return false;
    }
    if (A <= 0.05) {
        // This is only reachable when T is low, since otherwise 0.05 already passed above.
        // Example: T = 0.1 and A = 0.045 pass with mixFlag set.
        if (A > 0.04)
            mixFlag = true;
        return true;
    }
    code = QLatin1String(low ? "0211c" : "0211d");
    err.set(IqcBit::Mixing0211);
    return false;
}
