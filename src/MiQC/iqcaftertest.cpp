/*
 * Judges a finished run's results: implausibly low values, agreement of the two albumin results,
 * mixing of holes 26 and 12 against hole 4, and how many results fall below their low limits. Each
 * finding writes an [ERR] line and a detail through ErrorSummary and sets its bit in the shared
 * iQCERRType. Test_0210 answers by testing a mask of accumulated fault bits, not just its own
 * findings, so bits set earlier in the run also decide the result. An example is Sample02081 from
 * the sample check on panels 50 and up. The per-panel tables pick limits and counts by panel id,
 * with 50 dividing the two panel families.
 */
#include "iqcaftertest.h"

#include "iqcmixing.h"
#include "iqcprimitives.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives the minimum plausible value per item. Panels 13, 18 and 19 add LDH and CHOL, other panels
// below 50 check three items, and panels 50 and up use half of those three, for example TP 10
// instead of 20.
QMap<QString, double> minimumTable(int panelId)
{
    if (isPanelOneOf(panelId, {13, 18, 19}))
        return {{"TP", 20}, {"ALB", 10}, {"Cl-", 50}, {"LDH", 20}, {"CHOL", 1}};
    if (panelId < 50)
        return {{"TP", 20}, {"ALB", 10}, {"Cl-", 50}};
    return {{"TP", 10}, {"ALB", 5}, {"Cl-", 25}};
}

// Lists the items left out of the below-range count. The list depends on the panel family, so TG
// is skipped only on panels 50 and up and CHE only below 50.
bool skippedByCount(int panelId, const QString &item)
{
    static const QStringList high
            = {"CM",    "Na+(2)", "Cl-(2)", "Ca(2)", "Ca(3)", "TG",   "pH",   "LAC", "cCRP1",
               "fSAA1", "TBIL1",  "TBIL2",  "DBIL1", "DBIL2", "FIB1", "ALB1", "ALB2"};
    static const QStringList low = {"CM",    "Na+(2)", "Cl-(2)", "Ca2+(2)", "Ca2+(3)", "CHE", "TBA",
                                    "TBIL1", "TBIL2",  "DBIL1",  "DBIL2",   "ALB1",    "ALB2"};
    return (panelId >= 50 ? high : low).contains(item);
}

// Results are stored in SI units; the limits follow the unit setting.
double inLimitUnits(const QString &item, double value, int unitType)
{
    // k scales a stored result into the unit of its limit: the result is divided by k when divide
    // is true and multiplied by it otherwise.
    struct Factor
    {
        double k;
        bool divide;
    };
    static const QMap<QString, Factor> factors
            = {{"BUN", {2.802, false}}, {"UREA", {6.006, false}},  {"Ca", {4.0, false}},
               {"Ca2+", {4.0, false}},  {"CHOL", {38.7, false}},   {"GLU", {18.0, false}},
               {"P", {3.1, false}},     {"TBIL", {0.0585, false}}, {"DBIL", {0.0585, false}},
               {"TP", {10, true}},      {"ALB", {10, true}},       {"CRE", {88.402, true}},
               {"Mg", {2.431, false}},  {"Mg2+", {2.431, false}},  {"UA", {59.48, true}},
               {"NH3", {1.7, false}},   {"TG", {88.5, false}},     {"HDL-C", {38.46, false}}};
    const auto it = factors.constFind(item);
    // Only unit setting 0 converts; any other setting, or an item missing from the table, is
    // compared as stored. Example: under setting 0, GLU 5.0 becomes 5.0 * 18.0 = 90 and TP 70
    // becomes 70 / 10 = 7.
    if (unitType != 0 || it == factors.constEnd())
        return value;
    return it->divide ? value / it->k : value * it->k;
}

// Returns true unless both ALB and ALB1 are present and disagree. On disagreement it records 0210
// with the variant that applied and sets Analyte0210.
bool albuminAgrees(const QMap<QString, TestResult> &results, QStringList &lines,
                   QMap<QString, QVariant> &details, iQCERRType &err)
{
    if (!results.contains(QStringLiteral("ALB")) || !results.contains(QStringLiteral("ALB1")))
        return true;
    const double t = results.value(QStringLiteral("ALB")).C;
    const double z = results.value(QStringLiteral("ALB1")).C;
    // From 20 upward the gap is judged relative to the mean of the two values, below 20 as an
    // absolute difference. Example: ALB 40 and ALB1 33 differ by 7 over a mean of 36.5, which is
    // 0.19 and passes; ALB1 32 gives 8 / 36 = 0.22 and fails as 0210a.
    const bool passed = t >= 20 ? std::fabs(t - z) / ((t + z) * 0.5) <= 0.2 : std::fabs(t - z) <= 5;
    if (passed)
        return true;
    ErrorSummary(
            details, lines, QStringLiteral("0210"),
            QStringLiteral("ALB:%1, ALB1:%2 %3")
                    .arg(iqcNumber(t), iqcNumber(z), QLatin1String(t >= 20 ? "0210a" : "0210b")));
    err.set(IqcBit::Analyte0210);
    return false;
}

} // namespace

// Panel ids not listed give 0, which turns off the below-range check in Test_0210. For example,
// panel 20 needs 9 results below range.
int belowRangeCount(int panelId)
{
    if (isPanelOneOf(panelId, {18, 19}))
        return 5;
    if (isPanelOneOf(panelId, {15, 51, 72, 86, 91, 110}))
        return 7;
    if (isPanelOneOf(panelId, {14, 60, 106}))
        return 8;
    if (panelId == 20)
        return 9;
    if (isPanelOneOf(panelId, {22, 55, 88, 99, 109}))
        return 10;
    return 0;
}

bool Test_0210(const QMap<QString, TestResult> &results,
               const QVector<QPair<adgain, adgain>> &holePairs, int panelId, int mixSelector,
               const QMap<QString, QVariant> &limits, const QVector<uchar> &dark0,
               const QVector<uchar> &dark1, int unitType, bool control, bool &mixFlag,
               QStringList &lines, QMap<QString, QVariant> &details, iQCERRType &err)
{
    // Selector 3 runs only the albumin comparison and leaves lines and details as the caller
    // passed them, without clearing them.
    if (mixSelector == 3)
        return albuminAgrees(results, lines, details, err);
    // If a hole was flagged at 800 nm earlier in the run, the check fails here before anything is
    // logged.
    if (err.any(IqcBit::Hole0234))
        return false;
    // Listed panels and control runs pass without any check.
    if (isPanelOneOf(panelId, {4, 50, 84, 105}) || control)
        return true;
    lines.clear();
    details.clear();

    // Slots 1, 3 and 4 are read as holes 4, 12 and 26. A missing slot yields a default reading
    // with ad 0, which getA treats as at or below its dark level, answering with its fixed
    // fallback.
    const QPair<adgain, adgain> hole4 = holePairs.value(1);
    const QPair<adgain, adgain> hole12 = holePairs.value(3);
    const QPair<adgain, adgain> hole26 = holePairs.value(4);
    // t0 (hole 12 against hole 4 at wavelength indexes 0 and 8) is only logged. t1 (hole 26
    // against hole 4) is the threshold T that isMixOK judges mixing against.
    const double t0 = std::fabs(getA(hole12.first, hole12.second, hole4.first, hole4.second, 0, 1,
                                     0, 1, 0, 8, 0, 8, dark0, dark1, panelId));
    lines.append(QStringLiteral("threshold_0210_0211:%1 12_340:%2 12_800:%3 4_340:%4 4_800:%5")
                         .arg(iqcNumber(t0), iqcNumber(hole12.first.ad),
                              iqcNumber(hole12.second.ad), iqcNumber(hole4.first.ad),
                              iqcNumber(hole4.second.ad)));
    const double t1 = std::fabs(getA(hole26.first, hole26.second, hole4.first, hole4.second, 0, 1,
                                     0, 1, 0, 8, 0, 8, dark0, dark1, panelId));

    // Implausibly low results.
    const QMap<QString, double> minimums = minimumTable(panelId);
    QString lowText;
    bool lowFound = false;
    // QMap iterates by key, so low items appear in lowText in key order, each as name:value.
    // Results equal to TestRes::kNoResult are not counted as low.
    for (auto it = minimums.constBegin(); it != minimums.constEnd(); ++it) {
        if (!results.contains(it.key()))
            continue;
        const double v = results.value(it.key()).C;
        if (v != TestRes::kNoResult && v < it.value()) {
            lowText += QStringLiteral("%1:%2 ").arg(it.key(), iqcNumber(v));
            lowFound = true;
        }
    }
    // The serum indices are checked first: hemolysis turns a low result into 0231, turbidity into
    // 0232, and only without either is it an analyte fault.
    if (lowFound) {
        QString code;
        if (err.any(IqcBit::Hemolysis)) {
            code = QStringLiteral("0231");
            err.set(IqcBit::Hemolysis0231);
        } else if (err.any(IqcBit::Turbidity)) {
            code = QStringLiteral("0232");
            err.set(IqcBit::Turbidity0232);
        } else if (isPanelOneOf(panelId, {70, 72, 86, 91})) {
            code = QStringLiteral("0210");
        } else if (results.contains(QStringLiteral("TP"))
                   && results.contains(QStringLiteral("ALB"))) {
            // No result counts as low here: both proteins must be low.
            const bool tpLow = results.value(QStringLiteral("TP")).C < minimums.value("TP");
            const bool albLow = results.value(QStringLiteral("ALB")).C < minimums.value("ALB");
            // When TP and ALB are both present but not both low, code stays empty and no fault is
            // recorded, even though another item was low.
            if (tpLow && albLow)
                code = QStringLiteral("0210");
        } else {
            code = QStringLiteral("0210");
        }
        if (code == QLatin1String("0210"))
            err.set(IqcBit::Analyte0210);
        if (!code.isEmpty()) {
            lowText += QStringLiteral("Thres:%1").arg(iqcNumber(t0));
            // The suffix 0210a is appended whatever the code, including 0231 and 0232.
            ErrorSummary(details, lines, code, lowText + QStringLiteral(" 0210a"));
        }
    }
    // This line is written on every pass through here, with an empty list when nothing was low.
    lines.append(QStringLiteral("0210: %1 0210a").arg(lowText));

    // Mixing, hole 26 against hole 12.
    double mixA = 0.0;
    QString mixCode;
    // These panels skip the mixing judgement, so mixA stays 0 and mixCode stays empty in the line
    // logged below.
    if (!isPanelOneOf(panelId, {27, 67, 80, 82, 89, 90, 97})) {
        const bool mixed
                = isMixOK(hole26.first, hole26.second, hole12.first, hole12.second, 0, 1, 0, 1, 0,
                          8, 0, 8, dark0, dark1, panelId, t1, mixA, mixCode, err, mixFlag);
        if (!mixed) {
            // The code comes from the bits that judgeMixing or earlier checks left: Mixing0211
            // wins, then Hemolysis0231, otherwise 0232. Example: a mixing failure on a hemolysed
            // sample sets Hemolysis0231 through serumOutcome and is reported as 0231.
            const QString code = err.any(IqcBit::Mixing0211)
                    ? QStringLiteral("0211")
                    : (err.any(IqcBit::Hemolysis0231) ? QStringLiteral("0231")
                                                      : QStringLiteral("0232"));
            ErrorSummary(details, lines, code,
                         QStringLiteral("MixOK:%1 I26_340:%2 I26_800:%3 I12_340:%4 "
                                        "I12_800:%5 sampok:%6 %7")
                                 .arg(iqcNumber(mixA), iqcNumber(hole26.first.ad),
                                      iqcNumber(hole26.second.ad), iqcNumber(hole12.first.ad),
                                      iqcNumber(hole12.second.ad), iqcNumber(t1), mixCode));
        }
    }
    lines.append(QStringLiteral("0211: MixOK:%1 I26_340:%2 I26_800:%3 I12_340:%4 I12_800:%5 "
                                "sampok:%6 %7")
                         .arg(iqcNumber(mixA), iqcNumber(hole26.first.ad),
                              iqcNumber(hole26.second.ad), iqcNumber(hole12.first.ad),
                              iqcNumber(hole12.second.ad), iqcNumber(t1), mixCode));

    // Too many results below their reference range.
    const int needed = belowRangeCount(panelId);
    // The count is skipped whenever any serum index is recorded.
    if (needed > 0 && !err.any(IqcBit::SerumIndices)) {
        int count = 0;
        for (auto it = results.constBegin(); it != results.constEnd(); ++it) {
            if (skippedByCount(panelId, it.key()) || it.value().C == TestRes::kNoResult)
                continue;
            // An item without a low limit has nothing to be below.
            const QVariantList entry = limits.value(it.key()).toList();
            // entry.at(1) is taken as the low limit; items whose list has fewer than two values
            // are not counted.
            if (entry.size() < 2)
                continue;
            // The stored result is converted to the limit's unit before comparing. For example,
            // panel 14 raises 0238 once 8 counted items fall below their limits.
            if (inLimitUnits(it.key(), it.value().C, unitType) < entry.at(1).toDouble())
                ++count;
        }
        if (count >= needed) {
            ErrorSummary(details, lines, QStringLiteral("0238"),
                         QStringLiteral("count:%1").arg(count));
            err.set(IqcBit::BelowRange0238);
        }
    }

    // The result depends on all accumulated bits, not only those set in this call; Sample02081
    // counts only on panels 50 and up.
    quint32 failing = IqcBit::Analyte0210 | IqcBit::Mixing0211 | IqcBit::Reserved0235
            | IqcBit::Hemolysis0231 | IqcBit::Turbidity0232 | IqcBit::Serum0237
            | IqcBit::BelowRange0238;
    if (panelId >= 50)
        failing |= IqcBit::Sample02081;
    return !err.any(failing);
}
