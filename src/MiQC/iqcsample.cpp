/*
 * Test_0208 runs the pre-run sample checks: serum indices (icterus, hemolysis, turbidity) from
 * three wavelength parameters, diluent fill, contaminated holes, sample fill and a whole-blood
 * estimate. Readings come from holeStatus slots, each with a first and second reading; the log
 * names slot 0 as hole 1, slot 1 as hole 4, slot 2 as hole 3 and slot 7 as hole 29. Serum-index
 * bits set here steer the later mixing and low-result checks. Borderline sample cases are decided
 * from the TP and ALB values. Only the diluent and sample checks can make Test_0208 return false.
 */
#include "iqcsample.h"

#include "iqcprimitives.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

// The protein values decide a borderline sample: enough protein means sample.
bool proteinPasses(const QMap<QString, double> &values, int panelId, const QString &lowCode,
                   const QString &noValuesCode, QString &code)
{
    // Panels below 50 need TP 60 and ALB 35, other panels 40 and 20. A missing protein does not
    // count against the sample, but missing both gives noValuesCode. Example: panel 10 with TP 65
    // and ALB 30 fails with lowCode.
    const double tpLimit = panelId < 50 ? 60 : 40;
    const double albLimit = panelId < 50 ? 35 : 20;
    const bool hasTp = values.contains(QStringLiteral("TP"));
    const bool hasAlb = values.contains(QStringLiteral("ALB"));
    if (!hasTp && !hasAlb) {
        code = noValuesCode;
        return false;
    }
    const bool tpOk = !hasTp || values.value(QStringLiteral("TP")) >= tpLimit;
    const bool albOk = !hasAlb || values.value(QStringLiteral("ALB")) >= albLimit;
    if (tpOk && albOk)
        return true;
    code = lowCode;
    return false;
}

struct SerumParams
{
    // A value of -1 marks a parameter that was not computed because one of its 800 nm readings is
    // 0.
    double p340 = -1.0;
    double p405 = -1.0;
    double p450 = -1.0;
};

// Which holes the parameter lines name, and which slots they read.
struct ParamLayout
{
    const char *hole;
    const char *ref;
    const char *hole450;
    int base; // slot of the hole measured against the reference (slot 1)
    int slot450; // slot of the 450 line's first pair, -1: slots 5/base as the others
};

// Panels 82, 89, 90 and 97 form their 450 parameter from slot 8, and panel 80 logs slot 7 instead.
// Panels 67 and 27 name holes 28 and 29, with base slots 3 and 4. All other panels use base slot 3
// with hole 12 from 50 up, and base slot 4 with hole 26 below.
ParamLayout layoutFor(int panelId)
{
    if (isPanelOneOf(panelId, {82, 89, 90, 97}))
        return {"12", "4", "22", 3, 8};
    if (panelId == 80)
        return {"19", "4", "19", 3, 7};
    if (panelId == 67)
        return {"28", "29", "28", 3, -1};
    if (panelId == 27)
        return {"28", "29", "28", 4, -1};
    if (panelId >= 50)
        return {"12", "4", "12", 3, -1};
    return {"26", "4", "26", 4, -1};
}

} // namespace

bool isDiluentFull(const adgain &r, uchar channel, uchar wl, const QVector<uchar> &dark, int option,
                   double &A, iQCERRType &err, QString &code)
{
    // Only channel 0 subtracts a dark level, and the reading is compared against 12000.
    double d = 0.0;
    bool known = true;
    if (channel == 0) {
        known = wl < dark.size();
        d = known ? dark.at(wl) : 0.0;
    }
    if (!known || r.ad <= d) {
        qDebug() << "iQC I is lesser than I0!";
        A = 2.0;
    } else {
        // Passes up to A = 1. Example with dark 0: a reading of 1500 gives log10(8) = 0.90 and
        // passes, while 1000 gives log10(12) = 1.08 and fails. A reading at or below dark is set
        // to 2.0 and fails.
        A = std::fabs(std::log10((12000 - d) / (r.ad - d)));
        if (A <= 1)
            return true;
    }
    // Option 1 reports the failure as 0233; any other option reports it as 0209.
    if (option == 1) {
        code = QStringLiteral("0233");
        err.set(IqcBit::Diluent0233);
    } else {
        code = QStringLiteral("0209");
        err.set(IqcBit::Diluent0209);
    }
    return false;
}

bool isSampleFull(const adgain &a, const adgain &b, const adgain &c, const adgain &d, uchar c1,
                  uchar c2, uchar c3, uchar c4, uchar w1, uchar w2, uchar w3, uchar w4,
                  const QVector<uchar> &dark1, const QVector<uchar> &dark2, int panelId, double &A,
                  const QMap<QString, double> &values, iQCERRType &err, QString &code)
{
    A = -getA(a, b, c, d, c1, c2, c3, c4, w1, w2, w3, w4, dark1, dark2, panelId);
    double da = 0.0;
    double db = 0.0;
    // Without a usable sample-hole reading there is nothing to judge.
    if (!darkLevel(c1, w1, dark1, dark2, da) || !darkLevel(c2, w2, dark1, dark2, db) || a.ad <= da
        || b.ad <= db)
        return true;
    // A of 0.02 or more passes at once. The borderline cases below decide by e, the log ratio of
    // the comparison hole to the sample hole at the first wavelength, with the sample hole's dark
    // level subtracted from both.
    if (A >= 0.02 || A == -0.02)
        return true;
    const double e = std::log10((c.ad - da) / (a.ad - da));
    bool passed;
    // Between -0.02 and 0.02, a ratio e of 0.2 or more passes; for example 2000 against 1000 gives
    // 0.30. Otherwise the proteins decide, with 0208a or 0208b.
    if (A > -0.02) {
        passed = e >= 0.2
                || proteinPasses(values, panelId, QStringLiteral("0208a"), QStringLiteral("0208b"),
                                 code);
    } else if (e <= 0) {
        code = QStringLiteral("0208e");
        passed = false;
    } else {
        passed = e >= 0.2
                || proteinPasses(values, panelId, QStringLiteral("0208c"), QStringLiteral("0208d"),
                                 code);
    }
    // Only a failure sets Sample02081; code is left unchanged on a pass.
    if (!passed)
        err.set(IqcBit::Sample02081);
    return passed;
}

bool Test_0208(const QVector<QPair<adgain, adgain>> &holeStatus,
               const QMap<QString, double> &values,
               const QMap<uchar, QPair<adgain, adgain>> &holeReadings, int panelId, int option,
               int calibratorOrControl, const QVector<uchar> &wl1id, const QVector<uchar> &wl2id,
               QStringList &lines, QMap<QString, QVariant> &details,
               QMap<QString, QVariant> &summary1, int &grade, iQCERRType &err, bool &wholeBlood)
{
    // grade is reset first, so panels 4 and 50 return it as 0, with lines and details untouched.
    grade = 0;
    if (panelId == 4 || panelId == 50)
        return true;
    lines.clear();
    details.clear();

    // S(k, 1) and S(k, 2): first and second reading of slot k.
    auto S = [&holeStatus](int k, int which) -> adgain {
        // A slot missing from holeStatus yields default readings with ad 0 and gain 1.
        const QPair<adgain, adgain> pair = holeStatus.value(k);
        return which == 1 ? pair.first : pair.second;
    };
    const ParamLayout layout = layoutFor(panelId);
    const int base = layout.base;
    // The readings each parameter is formed from (and logged with).
    const adgain r340[4] = {S(base, 1), S(base, 2), S(1, 1), S(1, 2)};
    const adgain r405[4] = {S(5, 1), S(base, 2), S(6, 1), S(1, 2)};
    adgain r450[4] = {S(5, 2), S(base, 2), S(6, 2), S(1, 2)};
    if (layout.slot450 == 8) {
        r450[0] = S(8, 1);
        r450[1] = S(8, 2);
    }

    SerumParams p;
    // Any zero among the 800 nm readings multiplied here leaves all three parameters at -1 and I,
    // H and T at 0, so no serum index and no 0237 can be raised.
    double gate = S(base, 2).ad * S(1, 2).ad;
    if (layout.slot450 == 8)
        gate *= S(8, 2).ad;
    if (gate != 0) {
        const QVector<uchar> &d1 = wl1id;
        const QVector<uchar> &d2 = wl2id;
        p.p340 = std::fabs(
                getA(r340[0], r340[1], r340[2], r340[3], 0, 1, 0, 1, 0, 8, 0, 8, d1, d2, panelId));
        p.p405 = std::fabs(
                getA(r405[0], r405[1], r405[2], r405[3], 0, 1, 0, 1, 1, 8, 1, 8, d1, d2, panelId));
        p.p450 = std::fabs(
                getA(r450[0], r450[1], r450[2], r450[3], 1, 1, 1, 1, 2, 8, 2, 8, d1, d2, panelId));
    }
    double I = 0, H = 0, T = 0;
    if (gate != 0) {
        // Each index is its own parameter minus a weighted share of the other two. Example: p340
        // 0.1, p405 0.5 and p450 0.2 give H = 0.5 - 0.05 - 0.1 = 0.35 and I = 0.2 - 0.1 - 0.08 =
        // 0.02. So on panels other than 27 and 67, both hemolysis and icterus are reported.
        I = p.p450 - 0.2 * p.p405 - 0.8 * p.p340;
        H = p.p405 - 0.5 * p.p340 - 0.5 * p.p450;
        T = p.p340 - 0.5 * p.p405 - 0.5 * p.p450;
    }

    // Each report writes its summary, sets the serum-index bit and ORs in a grade bit. Panels
    // other than 27 and 67 pass 0, so their grade stays 0.
    auto reportIcterus = [&](int gradeBit) {
        ErrorSummary(details, lines, QStringLiteral("Icterus"),
                     QStringLiteral("icterus:%1 param450:%2").arg(iqcNumber(I), iqcNumber(p.p450)));
        err.set(IqcBit::Icterus);
        grade |= gradeBit;
    };
    auto reportHemolysis = [&](int gradeBit) {
        ErrorSummary(
                details, lines, QStringLiteral("Hemolysis"),
                QStringLiteral("hemolysis:%1 param405:%2").arg(iqcNumber(H), iqcNumber(p.p405)));
        err.set(IqcBit::Hemolysis);
        grade |= gradeBit;
    };
    auto reportTurbidity = [&](int gradeBit) {
        ErrorSummary(
                details, lines, QStringLiteral("Turbidity"),
                QStringLiteral("turbidity:%1 param340:%2").arg(iqcNumber(T), iqcNumber(p.p340)));
        err.set(IqcBit::Turbidity);
        grade |= gradeBit;
    };

    const bool icterus = I > 0 && p.p450 > 0.08;
    const bool hemolysis = H > 0.1 && p.p405 > 0.2;
    if (panelId != 27 && panelId != 67) {
        if (icterus)
            reportIcterus(0);
        if (hemolysis)
            reportHemolysis(0);
        if (T > 0.05 && p.p340 > 0.1)
            reportTurbidity(0);
    } else {
        // On panels 27 and 67, very high parameters add 0237, which does not end the check.
        if ((p.p405 > 3 && p.p450 > 3) || p.p340 > 3) {
            ErrorSummary(details, lines, QStringLiteral("0237"),
                         QStringLiteral("param340:%1 param405:%2 param450:%3")
                                 .arg(iqcNumber(p.p340), iqcNumber(p.p405), iqcNumber(p.p450)));
            err.set(IqcBit::Serum0237);
        }
        const int icterusGrade = I <= 0.5 ? 1 : (I <= 1.4 ? 2 : 4);
        const int hemolysisGrade = H <= 0.4 ? 8 : (H <= 1.2 ? 0x10 : 0x20);
        // When both indices are present, hemolysis is reported alongside icterus only if p405
        // exceeds p450. For example, p450 0.9 and p405 0.6 report icterus alone.
        if (icterus && (!hemolysis || p.p450 >= p.p405)) {
            reportIcterus(icterusGrade);
        } else if (icterus) {
            reportIcterus(icterusGrade);
            reportHemolysis(hemolysisGrade);
        } else if (hemolysis) {
            reportHemolysis(hemolysisGrade);
        }
        // These panels need T above 0.3, instead of 0.05, to report turbidity.
        if (T > 0.3 && p.p340 > 0.1)
            reportTurbidity(0x40);
    }

    // Parameter lines, naming the holes the panel family reads.
    auto paramLine = [&](const char *wl, double value, const char *hole, const adgain *r) {
        lines.append(QStringLiteral("param%1: param%1:%2 %3_%1:%4 %3_800:%5 %6_%1:%7 %6_800:%8")
                             .arg(QLatin1String(wl), iqcNumber(value), QLatin1String(hole),
                                  iqcNumber(r[0].ad), iqcNumber(r[1].ad), QLatin1String(layout.ref),
                                  iqcNumber(r[2].ad), iqcNumber(r[3].ad)));
    };
    adgain line450[4] = {r450[0], r450[1], r450[2], r450[3]};
    if (layout.slot450 == 7) { // panel 80 logs slot 7, not what p450 was formed from
        line450[0] = S(7, 1);
        line450[1] = S(7, 2);
    }
    paramLine("340", p.p340, layout.hole, r340);
    paramLine("405", p.p405, layout.hole, r405);
    paramLine("450", p.p450, layout.hole450, line450);
    lines.append(QStringLiteral("icterus:%1").arg(iqcNumber(I)));
    lines.append(QStringLiteral("hemolysis:%1").arg(iqcNumber(H)));
    lines.append(QStringLiteral("turbidity:%1").arg(iqcNumber(T)));

    QString itemText;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        itemText += QStringLiteral("%1:%2 ").arg(it.key(), iqcNumber(it.value()));

    // Diluent.
    double diluentA = 0.0;
    QString diluentCode;
    bool diluentFault = false;
    // Panels 27, 67, 105 and 84 skip the diluent check, and the success line is then written with
    // A 0. The diluent is read from slot 2's first reading on channel 0 at wavelength index 0.
    if (!isPanelOneOf(panelId, {27, 67, 105, 84}))
        diluentFault = !isDiluentFull(S(2, 1), 0, 0, wl1id, option, diluentA, err, diluentCode);
    if (!diluentFault) {
        lines.append(QStringLiteral("%1: DiluentFull:%2 I3_340:%3 I4_340:%4")
                             .arg(QLatin1String(option == 1 ? "0233" : "0209"), iqcNumber(diluentA),
                                  iqcNumber(S(2, 1).ad), iqcNumber(S(1, 1).ad)));
    }

    // Contaminated holes: a test hole darker at 800 nm than reference hole 29.
    QString contaminated;
    // The reference is slot 7's second reading. Example: with a reference of 10000, a hole reading
    // 7500 gives (10000 - 7500) / 10000 = 0.25 and is listed as contaminated.
    const double ref800 = S(7, 2).ad;
    for (auto it = holeReadings.constBegin(); it != holeReadings.constEnd(); ++it) {
        const double r = (ref800 - it.value().second.ad) / ref800;
        if (r > 0.2) {
            lines.append(QStringLiteral("[ERR]HoleContaminated hole:%1,A:%2")
                                 .arg(int(it.key()))
                                 .arg(iqcNumber(r)));
            contaminated += QStringLiteral("%1&").arg(int(it.key()));
        }
    }
    // Contamination is written only to summary1 under 0241B; it sets no bit and does not change
    // the result.
    if (!contaminated.isEmpty())
        summary1[QStringLiteral("0241B")] = QStringLiteral("HoleContaminated:%1").arg(contaminated);

    // Sample volume, against hole 4 and then against hole 29.
    double sampleA = 0.0;
    QString sampleCode;
    bool sampleFault = false;
    // Panels 72, 70, 91 and 86, and any calibrator or control run, skip the sample check.
    if (!isPanelOneOf(panelId, {72, 70, 91, 86}) && calibratorOrControl == 0) {
        bool passed = isSampleFull(S(0, 1), S(0, 2), S(1, 1), S(1, 2), 0, 1, 0, 1, 0, 8, 0, 8,
                                   wl1id, wl2id, panelId, sampleA, values, err, sampleCode);
        if (!passed) {
            // The first attempt's bit and code are dropped so the retry against slot 7 decides
            // alone.
            err.clear(IqcBit::Sample02081);
            sampleCode.clear();
            passed = isSampleFull(S(0, 1), S(0, 2), S(7, 1), S(7, 2), 0, 1, 0, 1, 0, 8, 0, 8, wl1id,
                                  wl2id, panelId, sampleA, values, err, sampleCode);
        }
        sampleFault = !passed;
        if (passed) {
            lines.append(QStringLiteral("02081: SampleFull:%1 I1_340:%2 I1_800:%3 I4_340:%4 "
                                        "I4_800:%5 %6")
                                 .arg(iqcNumber(sampleA), iqcNumber(S(0, 1).ad),
                                      iqcNumber(S(0, 2).ad), iqcNumber(S(1, 1).ad),
                                      iqcNumber(S(1, 2).ad), itemText));
        }
    }

    // Example: slot 7 at 12000 and 11000 with slot 0 at 150 and 2500 counts as whole blood.
    // wholeBlood only goes to the log and to the caller.
    wholeBlood = S(7, 1).ad > 10000 && S(7, 2).ad > 10000 && S(0, 1).ad < 200 && S(0, 2).ad < 3000;
    lines.append(QStringLiteral("I29_340 = %1, I29_800 = %2, I1_340 = %3, I1_800 = %4,"
                                "bWhooleBlood = %5")
                         .arg(iqcNumber(S(7, 1).ad), iqcNumber(S(7, 2).ad), iqcNumber(S(0, 1).ad),
                              iqcNumber(S(0, 2).ad))
                         .arg(wholeBlood ? 1 : 0));

    const QString sampleDetail
            = QStringLiteral("SampleFull:%1 I1_340:%2 I1_800:%3 I4_340:%4 I4_800:%5 I29_340:%6 "
                             "I29_800:%7 %8 %9")
                      .arg(iqcNumber(sampleA), iqcNumber(S(0, 1).ad), iqcNumber(S(0, 2).ad),
                           iqcNumber(S(1, 1).ad), iqcNumber(S(1, 2).ad), iqcNumber(S(7, 1).ad),
                           iqcNumber(S(7, 2).ad), itemText, sampleCode);
    const QString diluentDetail
            = QStringLiteral("DiluentFull:%1 I3_340:%2 I4_340:%3")
                      .arg(iqcNumber(diluentA), iqcNumber(S(2, 1).ad), iqcNumber(S(1, 1).ad));
    // With option 0, both faults merge into 02082, replacing the 02081 and 0209 bits. With any
    // other option only the diluent fault is written while Sample02081 stays set, and Test_0210
    // counts that bit on panels 50 and up.
    if (diluentFault && sampleFault && option == 0) {
        err.clear(IqcBit::Sample02081 | IqcBit::Diluent0209);
        err.set(IqcBit::Sample02082);
        ErrorSummary(details, lines, QStringLiteral("02082"),
                     QStringLiteral("%1 %2 %3 %4")
                             .arg(sampleDetail, diluentDetail, itemText, diluentCode));
        return false;
    }
    if (diluentFault) {
        ErrorSummary(details, lines, diluentCode, diluentDetail);
        return false;
    }
    if (sampleFault) {
        ErrorSummary(details, lines, QStringLiteral("02081"), sampleDetail);
        return false;
    }
    return true;
}
