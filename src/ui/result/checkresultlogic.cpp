/*
 * Turns one run's per-item results into the report list, the QC list, a panel error code and
 * summary entries, which applyTo then copies into an AnalyzeResult. The constructor snapshots
 * global state, and appendCompulationalItem is the normal path. It applies per-item rules and the
 * AD checks and computes the sign, then, for Chinese patient samples, judges critical values. It
 * then derives GLO, A/G, IBIL and LDL-C, and last converts and rounds for display. ErrResult is
 * the fault path and buildQcList the QC path. Values stay SI until the final conversion loop.
 * Retest state passes between runs through GlobalVariable::g_mapCriticalItems and
 * g_criticalCheckTime.
 */
#include "checkresultlogic.h"

#include "belowrange.h"
#include "resultunits.h"

#include "Client/qmqttinstance.h"
#include "data/bulkrecordreader.h"
#include "data/dbcondition.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "logger.h"
#include "settings/devicesettingini.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QtGlobal>
#include <QtNumeric>

#include <cfloat>
#include <cmath>

namespace {

// Columns of SqliteInterface::queryPatientData_new.
constexpr int kColChkDateTime = 3;
constexpr int kColErrcode = 5;
constexpr int kColNetupdate = 20;
constexpr int kColSummary = 22;

// Duplicate results closer than this are averaged, e.g. Na+ 140 and Na+(2) 150 differ by 10 and
// give 145.
constexpr double kDuplicateThreshold = 15.0;
// The low three bits of m_errcode, which the constructor fills from iqcBits; a nonzero value makes
// CheckCritical confirm a critical set at once.
constexpr int kSerumIndexBits = 0x7;
// earlierCheckHasSet looks back one hour from this check's time.
constexpr qint64 kSameSetWindowSecs = 3600;

// Exact matches only: each list builder skips these names. They remain in m_results, where they
// serve as partners, such as ALB1 for ALB or Ca2+(3) for the Ca2+ readings.
bool isAuxiliary(const QString &name)
{
    for (const char *n : {"CM", "Na+(2)", "Cl-(2)", "Ca2+(2)", "Ca2+(3)", "TBIL1", "TBIL2", "DBIL1",
                          "DBIL2", "ALB1", "ALB2"}) {
        if (name == QLatin1String(n))
            return true;
    }
    return false;
}

bool isHbA1cPanel(const QString &project)
{
    return project == QLatin1String("HbA1c") || project == QLatin1String("HbA1c_wholeblood");
}

// The factor as the calculation used it: single precision, halves up.
bool switchedOff(double k)
{
    // E.g. k = 0.4 rounds to 0 and the item is off, while k = 0.5 rounds to 1 and it stays live.
    return qRound(float(k)) == 0;
}

// Rounded to the display decimals of an SI value: every value before the
// conversion step is SI, whatever unit type is shown.
double displayedSi(const QString &name, double value)
{
    // The value goes through its display text, so unit type 1 fixes the SI decimals whatever
    // m_unitType is.
    return AnalyzeResult::getResultStr(name, value, 1).toDouble();
}

// Both ends count as inside; the derived items use strictlyInside, so a value exactly at a range
// end derives nothing.
bool inside(double v, double low, double high)
{
    return low <= v && v <= high;
}

bool strictlyInside(double v, double low, double high)
{
    return low < v && v < high;
}

// The last match, or -1 when the name is not listed; callers check for a negative index before
// using it.
int lastIndexOf(const QVector<TestDB> &list, const QString &name)
{
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.at(i).name == name)
            return i;
    }
    return -1;
}

// The thresholds of the photometer readings of one item: which record, then
// D0 low and high, D1 low, D2 low and high (0: none), D3 low.
struct AdRule
{
    const char *name;
    // True reads the item's last AD record, false its first.
    bool last;
    double d0Low, d0High, d1Low, d2Low, d2High, d3Low;
};

// An item without a row here always passes CheckAD.
const AdRule kAdRules[] = {
        {"TP", true, 1440, 8315, 5634, 8672, 0, 9466},
        {"ALB", true, 206, 6024, 6124, 9549, 0, 9664},
        {"TBIL", true, 6290, 15260, 8320, 2871, 15098, 8344},
        {"DBIL", true, 4324, 15068, 8988, 1905, 15099, 9266},
        {"ALT", false, 1368, 7239, 6297, 7474, 0, 6472},
        {"AST", false, 1763, 7698, 4443, 6382, 0, 6536},
        {"GLU", true, 112, 11466, 7167, 6693, 0, 7026},
        {"CRE", true, 512, 14708, 9177, 8782, 0, 9614},
        {"UREA", false, 155, 1298, 5432, 6658, 0, 5619},
        {"TG", true, 72, 9084, 8874, 7545, 0, 9082},
        {"CHOL", true, 162, 5232, 8086, 4103, 0, 7100},
        {"UA", true, 3214, 12739, 7766, 9100, 0, 9330},
        {"K+", false, 224, 2500, 7420, 7222, 0, 8062},
        {"Na+", false, 1768, 13039, 6243, 8154, 0, 8925},
        {"Cl-", false, 2536, 7032, 7642, 6100, 0, 8915},
        {"CO2", false, 169, 848, 7940, 6755, 0, 7899},
        {"Mg2+", false, 2097, 9589, 8129, 7798, 0, 7854},
        {"P", true, 1284, 6532, 5150, 6343, 0, 7436},
        {"CK", false, 2720, 11780, 7255, 7954, 0, 7051},
        {"LDH", false, 725, 15520, 8998, 9354, 0, 9815},
        {"a-HBDH", false, 389, 2163, 8647, 7800, 0, 7969},
        {"GGT", false, 1332, 7795, 8875, 5873, 0, 8446},
        {"ALP", false, 152, 6270, 8770, 5505, 0, 9254},
        {"AMY", false, 1958, 12231, 7860, 7437, 0, 9295},
        {"Ca2+", true, 80, 303, 8824, 9044, 0, 9399},
        {"HDL-C", true, 851, 13878, 7872, 9429, 0, 9980},
};

// A side without a limit is written as the limits table keeps it: empty.
QString criticalLimitText(double limit)
{
    // Either sign of DBL_MAX marks a side with no limit, the same value CheckCritical substitutes
    // for an empty limit text.
    return std::abs(limit) == DBL_MAX ? QString() : QString::number(limit, 'g', 6);
}

QString criticalEntry(const QString &name, double low, double high, double result, int kind)
{
    return QStringLiteral("%1@%2@%3@%4@%5;")
            .arg(name, criticalLimitText(low), criticalLimitText(high),
                 QString::number(result, 'g', 6))
            .arg(kind);
}

// The critical set written into an earlier record's summary.
QMap<QString, int> criticalSetFromSummary(const QString &summary, bool *found)
{
    QMap<QString, int> set;
    *found = false;
    const QJsonDocument doc = QJsonDocument::fromJson(summary.toUtf8());
    if (!doc.isObject())
        return set;
    const QJsonObject o = doc.object();
    QString text;
    // The retest key is read before the confirmed key; these are the two keys requestRetest and
    // finishCritical write.
    if (o.contains(QLatin1String("0239")))
        text = o.value(QLatin1String("0239")).toString();
    else if (o.contains(QLatin1String("Critical2")))
        text = o.value(QLatin1String("Critical2")).toString();
    else
        return set;
    *found = true;
    // The empty part after the final ';' has fewer than five fields and is skipped, so a key with
    // empty text yields found = true and an empty set.
    for (const QString &part : text.split(QLatin1Char(';'))) {
        const QStringList f = part.split(QLatin1Char('@'));
        if (f.size() >= 5)
            set.insert(f.at(0), f.at(4).toInt());
    }
    return set;
}

// Enough of a patient id to follow a log, not enough to identify the patient.
QString maskedId(const QString &id)
{
    // E.g. "AB1234" gives "AB****" and "7" gives "*".
    if (id.size() <= 2)
        return QStringLiteral("*").repeated(id.size());
    return id.left(2) + QStringLiteral("*").repeated(id.size() - 2);
}

} // namespace

// The global sample type, panel grade, language and check time are read once here, so later
// changes to them are not seen by this object. The low bits of iqcBits are the serum index that
// CheckCritical reads.
CheckResultLogic::CheckResultLogic(const ProjectInfo &project,
                                   const QMap<QString, TestRes> &results,
                                   const PatientInfo &patient, int unitType, quint32 iqcBits,
                                   const SysCfg &cfg)
    : m_project(project)
    , m_results(results)
    , m_patient(patient)
    , m_unitType(unitType)
    , m_cfg(cfg)
    , m_sampleType(GlobalVariable::ssampletype)
    , m_panelGrade(GlobalVariable::sanalyzeresult.getPanelGrade())
    , m_language(GlobalVariable::slanguage)
    , m_analyzeType(GlobalVariable::PatientSample)
    , m_checkTime(GlobalVariable::sanalyzeresult.getDateTime())
    , m_errcode(int(iqcBits))
{ }

// Uses this object's unit type; CheckCritical calls the free function with unit type 1 instead,
// because its list is still SI.
QString CheckResultLogic::lessRRvalueHandle(const QString &name, double value, double rangeLow,
                                            bool &belowFloor) const
{
    return ::lessRRvalueHandle(name, value, rangeLow, m_unitType, belowFloor);
}

// Any other sample type, and any other item, uses the limits row of its own name.
QPair<double, double> CheckResultLogic::limits(const QString &name) const
{
    // Whole blood and plasma potassium have reference limits of their own.
    const bool kRow = name == QLatin1String("K+") && (m_sampleType == 1 || m_sampleType == 2);
    return m_cfg.getLimitPair(m_patient.Sex(), m_patient.Age(), kRow ? QStringLiteral("K") : name);
}

// The range comes from the test definition and the reference limits from the configuration for the
// patient's sex and age.
TestDB CheckResultLogic::measuredEntry(const TestInfo &test) const
{
    TestDB e;
    e.name = test.Name();
    const QPair<double, double> ref = limits(e.name);
    e.refLow = ref.first;
    e.refHigh = ref.second;
    e.unit = test.runit();
    e.rangeLow = test.llimit();
    e.rangeHigh = test.ulimit();
    // A panel item the run did not calculate is not reported rather than shown as 0.
    const auto it = m_results.constFind(e.name);
    e.value = it != m_results.cend() ? it->C : kInvalid;
    return e;
}

// Derived items all get a range of 0 to 1000 and take their unit from the configuration.
TestDB CheckResultLogic::derivedEntry(const QString &name, double value) const
{
    TestDB e;
    e.name = name;
    e.unit = m_cfg.getUnit(name);
    const QPair<double, double> ref = m_cfg.getLimitPair(m_patient.Sex(), m_patient.Age(), name);
    e.refLow = ref.first;
    e.refHigh = ref.second;
    e.rangeLow = 0;
    e.rangeHigh = 1000.0;
    e.value = value;
    return e;
}

// An item absent from m_results counts as not live.
bool CheckResultLogic::hasLiveFactor(const QString &name) const
{
    const auto it = m_results.constFind(name);
    return it != m_results.cend() && !switchedOff(it->k);
}

// Removing the entry makes every later lookup treat the item as not measured. A second builder
// call therefore finds it absent rather than switched off.
bool CheckResultLogic::dropSwitchedOff(const QString &name)
{
    const auto it = m_results.constFind(name);
    if (it == m_results.cend() || !switchedOff(it->k))
        return false;
    m_results.remove(name);
    return true;
}

// The first rule that matches decides. E.g. with a range of 100 to 200 and a reference of 135 to
// 145, the pair 120 and 145 differs by 25, and of the two only 145 is inside the reference, so the
// result is 145.
void CheckResultLogic::reconcileDuplicate(TestDB &e, const QString &partner, bool faultPath) const
{
    // A hole without a result has nothing to reconcile with.
    if (!hasLiveFactor(partner) || TestDB::isNoResult(m_results.value(partner).C)
        || e.noResult())
        return;
    const double c1 = e.value;
    const double c2 = m_results.value(partner).C;
    const double mean = (c1 + c2) * 0.5;
    // Two results beyond the same end of the range are averaged however far apart they are.
    if (c1 > e.rangeHigh && c2 > e.rangeHigh)
        e.value = mean;
    else if (c1 < e.rangeLow && c2 < e.rangeLow)
        e.value = mean;
    else if (std::fabs(c1 - c2) < kDuplicateThreshold)
        e.value = mean;
    else if (inside(c1, e.refLow, e.refHigh))
        e.value = c1;
    else if (inside(c2, e.refLow, e.refHigh))
        e.value = c2;
    else
        // The fault list keeps what was measured; a report never shows a guess.
        e.value = faultPath ? c1 : kInvalid;
}

double CheckResultLogic::hba1cValue(const QString &name) const
{
    double hb = 0;
    double a1c = 0;
    if (m_results.contains(QStringLiteral("HbA1c")) && m_results.contains(QStringLiteral("Hb"))) {
        const double cHb = m_results.value(QStringLiteral("Hb")).C;
        const double cA1c = m_results.value(QStringLiteral("HbA1c")).C;
        hb = cHb * 0.0645;
        // E.g. Hb 200 and HbA1c 10 give Hb 12.9 and HbA1c 10 × 91.48 / 200 + 2.152 = 6.726. A zero
        // Hb gives an HbA1c of 0. When either result is absent both values stay 0.
        a1c = cHb == 0 ? 0 : cA1c * 91.48 / cHb + 2.152;
        if (TestDB::isNoResult(cHb))
            hb = a1c = TestDB::kNoResult;
        else if (TestDB::isNoResult(cA1c))
            a1c = TestDB::kNoResult;
    }
    if (name == QLatin1String("HbA1c"))
        return a1c;
    if (name == QLatin1String("Hb"))
        return hb;
    return kInvalid;
}

// Builds the SI report list in panel order. On an HbA1c panel each item takes its ratio value and
// skips every rule, the AD check and the sign.
void CheckResultLogic::peculiarvalueHandle(QVector<TestDB> &list)
{
    const bool hba1c = isHbA1cPanel(m_project.name);
    bool adFault = false;
    for (const TestInfo &test : m_project.tests) {
        const QString name = test.Name();
        if (isAuxiliary(name))
            continue;
        if (dropSwitchedOff(name))
            continue;
        TestDB e = measuredEntry(test);
        if (hba1c) {
            // Reported as the ratio of the two results, as the QC list does.
            e.value = hba1cValue(name);
            list.append(e);
            continue;
        }
        if (e.noResult()) {
            // No rule turns a missing result into one, the poor-fit flag included.
            list.append(e);
            continue;
        }
        if (name == QLatin1String("Na+"))
            reconcileDuplicate(e, QStringLiteral("Na+(2)"), false);
        else if (name == QLatin1String("Cl-"))
            reconcileDuplicate(e, QStringLiteral("Cl-(2)"), false);
        else if (name == QLatin1String("ALB")) {
            // The reference store answers in g/dL for unit type 0; the value is g/L.
            const double scale = m_unitType == 0 ? 10.0 : 1.0;
            const double low = e.refLow * scale;
            const double high = e.refHigh * scale;
            const auto alb1 = m_results.constFind(QStringLiteral("ALB1"));
            if ((e.value < low || e.value > high) && alb1 != m_results.cend()
                && inside(alb1->C, low, high))
                e.value = alb1->C;
        } else if (name == QLatin1String("NH3")) {
            // Any of these grade bits marks the sample. Then a value below 0, above 180, or an R2
            // below 0.85 is not reported, e.g. 200 with bit 0x04 set. Without these bits the same
            // 200 stays.
            const bool poorSample = (m_panelGrade & (0x04 | 0x10 | 0x20)) != 0;
            const double r2 = m_results.value(name).R2;
            if (poorSample && (e.value < 0 || e.value > 180.0 || r2 < 0.85))
                e.value = kInvalidNH3;
        }
        if (e.implausible()) {
            // A low CK-MB or a negative ALT keeps its value; the reports flag it,
            // and the summaries carry the flag to the cloud, whose result
            // arrays have no place for one.
            qCInfo(lcUi) << name << e.value << "implausible";
            const QString key = QStringLiteral("Implausible");
            // Entries accumulate as "name@value;" across the items of this run.
            m_summary.insert(key, m_summary.value(key).toString()
                                          + QStringLiteral("%1@%2;").arg(
                                                  name, QString::number(e.value, 'g', 6)));
        } else if (m_results.value(name).rangeFlag != 0) {
            // Beyond the reliable part of its curve: reported as above the linear
            // limit, the form every report and the link already have for it.
            const double limit = GlobalVariable::sActualLinearHash.value(name, 2000.0f);
            qCInfo(lcUi) << name << e.value << "beyond the reliable part of its curve, linear limit"
                         << limit;
            e.value = limit;
            e.rangeHigh = limit;
        }
        // Only a value inside its range is AD-checked; one failure anywhere sets kAdFault once,
        // after the loop.
        if (inside(e.value, e.rangeLow, e.rangeHigh) && !CheckAD(name))
            adFault = true;
        list.append(e);
    }
    // HbA1c panels end here, with no AD fault bit and m_sign not recomputed.
    if (hba1c)
        return;
    if (adFault)
        m_errcode |= kAdFault;
    // CheckCritical reads m_sign, so this has to run before it, which appendCompulationalItem
    // ensures.
    m_sign = Getsign();
}

// Each threshold is checked in turn and any miss fails, e.g. a TP whose last record has mAD1 1000,
// below 1440, fails at once.
bool CheckResultLogic::CheckAD(const QString &name) const
{
    for (const AdRule &r : kAdRules) {
        if (name != QLatin1String(r.name))
            continue;
        // The Ca2+ readings are taken from the Ca2+(3) result.
        const QString source = name == QLatin1String("Ca2+") ? QStringLiteral("Ca2+(3)") : name;
        const QVector<ads_ad> records = m_results.value(source).Getad();
        // Without a reading there is nothing that shows the value is sound.
        if (records.isEmpty())
            return false;
        const ads_ad &a = r.last ? records.last() : records.first();
        if (a.mAD1 < r.d0Low || a.mAD1 > r.d0High)
            return false;
        if (a.mAD2 < r.d1Low)
            return false;
        if (a.cAD1 < r.d2Low || (r.d2High > 0 && a.cAD1 > r.d2High))
            return false;
        return a.cAD2 >= r.d3Low;
    }
    return true;
}

int CheckResultLogic::Getsign() const
{
    const auto has = [this](const char *n) { return m_results.contains(QLatin1String(n)); };
    // A missing result reads as NaN: no comparison with it holds, so it never
    // makes a sign.
    const auto c = [this](const char *n) {
        const double v = m_results.value(QLatin1String(n)).C;
        return TestDB::isNoResult(v) ? qQNaN() : v;
    };
    // Signs are tried in order and the first match is returned. 1 is the calcium, magnesium and
    // potassium pattern in whichever of its three combinations the panel measures. 2 is K+, Na+
    // and Cl- all very high, and 3 is all four above their reference highs. A non-positive ALP
    // also returns 1.
    const bool ca = has("Ca2+"), mg = has("Mg2+"), k = has("K+");

    bool edtaStage = false;
    bool edta = false;
    if (ca && !mg && !k) {
        edtaStage = true;
        edta = c("Ca2+") < 0.5;
    } else if (ca && mg && !k) {
        edtaStage = true;
        edta = c("Ca2+") < 0.5 && c("Mg2+") < 0.1;
    } else if (ca && mg && k) {
        edtaStage = true;
        edta = c("Ca2+") < 0.5 && c("Mg2+") < 0.1 && c("K+") >= 8.0;
    }
    if (edtaStage && edta)
        return 1;

    if (k && has("Na+") && has("Cl-") && c("K+") >= 8.0 && c("Na+") > 200.0 && c("Cl-") > 300.0)
        return 2;

    if (k && has("Na+") && ca && mg) {
        const bool conventional = m_unitType == 0;
        // Values are SI while the reference limits are in display units. E.g. in conventional
        // units a Ca2+ of 3.0 is compared as 12.0.
        const double caV = c("Ca2+") * (conventional ? 4.0 : 1.0);
        const double mgV = c("Mg2+") * (conventional ? 2.431 : 1.0);
        if (c("K+") > limits(QStringLiteral("K+")).second
            && c("Na+") > limits(QStringLiteral("Na+")).second
            && caV > limits(QStringLiteral("Ca2+")).second
            && mgV > limits(QStringLiteral("Mg2+")).second)
            return 3;
    }

    // A missing ALP reads as NaN, and NaN <= 0 is false, so it gives 0.
    if (has("ALP"))
        return c("ALP") <= 0.0 ? 1 : 0;
    return 0;
}

// The critical check runs on the SI list before any item is derived, so GLO, A/G, IBIL and LDL-C
// are never judged as critical.
void CheckResultLogic::appendCompulationalItem()
{
    QVector<TestDB> list;
    peculiarvalueHandle(list);
    // The retest flag is discarded here; a requested retest shows only in m_errcode and the
    // summary.
    if (m_analyzeType == GlobalVariable::PatientSample && m_language == GlobalVariable::Chinese) {
        bool retest = false;
        CheckCritical(list, retest);
    }
    const bool conventional = m_unitType == 0;

    // GLO and A/G.
    if (m_results.contains(QStringLiteral("ALB")) && m_results.contains(QStringLiteral("TP"))) {
        const int ia = lastIndexOf(list, QStringLiteral("ALB"));
        const int it = lastIndexOf(list, QStringLiteral("TP"));
        // A missing result neither derives nor marks anything.
        if (ia >= 0 && it >= 0 && !list.at(ia).noResult() && !list.at(it).noResult()) {
            const TestDB albE = list.at(ia);
            const TestDB tpE = list.at(it);
            double alb = displayedSi(albE.name, albE.value);
            const double tp = displayedSi(tpE.name, tpE.value);
            // E.g. an ALB of 8 with a TP of 70: ALB is not reported.
            if (alb < 10.0 && tp >= 55.0) {
                list[ia].value = kInvalid;
                alb = kInvalid;
            }
            // ALB not below TP makes TP unreportable; ALB survives only inside its reference,
            // scaled by 10 because the reference is in g/dL for unit type 0.
            if (alb >= tp) {
                list[it].value = kInvalid;
                const double scale = conventional ? 10.0 : 1.0;
                if (!inside(alb, albE.refLow * scale, albE.refHigh * scale))
                    list[ia].value = kInvalid;
            } else if (strictlyInside(tp, tpE.rangeLow, tpE.rangeHigh)
                       && strictlyInside(alb, albE.rangeLow, albE.rangeHigh)) {
                // Inserted after the later of the two so it follows both. E.g. TP 70 and ALB 40
                // give GLO 30 and, right after it, A/G 40 / 30 ≈ 1.33 before display rounding.
                const int at = qMax(ia, it) + 1;
                const double glo = tp - alb;
                list.insert(at, derivedEntry(QStringLiteral("GLO"), glo));
                // A/G divides by the displayed GLO, so a GLO that rounds to 0 gives no A/G.
                const double g = displayedSi(QStringLiteral("GLO"), glo);
                if (g > 0 && g < 1000.0)
                    list.insert(at + 1, derivedEntry(QStringLiteral("A/G"), alb / g));
            }
        }
    }

    // IBIL.
    if (m_results.contains(QStringLiteral("TBIL")) && m_results.contains(QStringLiteral("DBIL"))) {
        const int it = lastIndexOf(list, QStringLiteral("TBIL"));
        const int id = lastIndexOf(list, QStringLiteral("DBIL"));
        if (it >= 0 && id >= 0 && !list.at(it).noResult() && !list.at(id).noResult()) {
            const TestDB tE = list.at(it);
            const double tbil = displayedSi(tE.name, tE.value);
            double dbil = displayedSi(QStringLiteral("DBIL"), list.at(id).value);
            // Only small values are judged this way, e.g. TBIL 10 and DBIL 12 drop DBIL. TBIL 30
            // and DBIL 35 keep DBIL but derive no IBIL, because DBIL is not below TBIL.
            if (dbil > tbil && tbil > 0 && tbil < 15.0 && dbil > 0 && dbil < 20.0) {
                // Direct above total bilirubin: the direct value is not reportable.
                qCInfo(lcUi) << "DBIL above TBIL:" << dbil << tbil;
                list[id].value = kInvalid;
                dbil = kInvalid;
            }
            // E.g. a DBIL of -0.5 gives IBIL = TBIL.
            if (strictlyInside(tbil, tE.rangeLow, tE.rangeHigh) && dbil >= -1.0
                && dbil < list.at(id).rangeHigh && dbil < tbil) {
                // A direct value just below 0 is noise: it never raises IBIL above TBIL.
                list.insert(qMax(it, id) + 1,
                            derivedEntry(QStringLiteral("IBIL"), tbil - qMax(dbil, 0.0)));
            }
        }
    }

    // LDL-C, only when the panel does not measure it.
    bool ldlDerived = false;
    // E.g. in mg/dL, CHOL 200, HDL-C 50 and TG 150 give 200 - 50 - 150 / 5 = 120. A TG at or above
    // 400.02 mg/dL or 4.52 mmol/L, or not above 0, gives no LDL-C.
    if (m_results.contains(QStringLiteral("CHOL")) && m_results.contains(QStringLiteral("HDL-C"))
        && m_results.contains(QStringLiteral("TG"))
        && lastIndexOf(list, QStringLiteral("LDL-C")) < 0) {
        const int ic = lastIndexOf(list, QStringLiteral("CHOL"));
        const int ih = lastIndexOf(list, QStringLiteral("HDL-C"));
        const int ig = lastIndexOf(list, QStringLiteral("TG"));
        if (ic >= 0 && ih >= 0 && ig >= 0 && !list.at(ic).noResult() && !list.at(ih).noResult()
            && !list.at(ig).noResult()) {
            // Inputs are rounded in the display unit, so the LDL-C computed from them is already
            // in display units.
            const auto working = [&](int i) {
                const TestDB &e = list.at(i);
                if (!conventional)
                    return displayedSi(e.name, e.value);
                return AnalyzeResult::getResultStr(e.name,
                                                   ResultUnits::toConventional(e.name, e.value), 0)
                        .toDouble();
            };
            const double chol = working(ic);
            const double hdl = working(ih);
            const double tg = working(ig);
            if (tg > 0 && tg < (conventional ? 400.02 : 4.52)) {
                TestDB e = derivedEntry(QStringLiteral("LDL-C"),
                                        conventional ? chol - hdl - tg / 5.0
                                                     : chol - hdl - tg / 2.2);
                if (conventional) {
                    // The conversion loop skips this entry, so its range is set here: 0 to 38460.
                    e.rangeLow = QString::number(0.0, 'f', 0).toDouble();
                    e.rangeHigh = QString::number(1000.0 * 38.46, 'f', 0).toDouble();
                }
                list.insert(qMax(ic, qMax(ih, ig)) + 1, e);
                ldlDerived = true;
            }
        }
    }

    // Conversion and display rounding.
    for (TestDB &e : list) {
        // Only a derived LDL-C skips conversion; a measured one converts like any other item, and
        // both are rounded.
        const bool alreadyConverted = ldlDerived && e.name == QLatin1String("LDL-C");
        // A missing result stays the one value every report knows as missing.
        const bool missing = e.noResult();
        if (conventional && !alreadyConverted && ResultUnits::convertible(e.name)) {
            if (!missing)
                e.value = ResultUnits::toConventional(e.name, e.value);
            e.rangeLow = ResultUnits::rangeToConventional(e.name, e.rangeLow);
            e.rangeHigh = ResultUnits::rangeToConventional(e.name, e.rangeHigh);
        }
        // Rounding goes through the display text for the current unit type.
        if (!missing)
            e.value = AnalyzeResult::getResultStr(e.name, e.value, m_unitType).toDouble();
    }
    m_list = list;
}

// Fault path: switched-off items are dropped and the duplicates reconciled, keeping the first
// result when they disagree. There are no plausibility rules, AD checks, critical check or derived
// items.
void CheckResultLogic::ErrResult()
{
    QVector<TestDB> list;
    for (const TestInfo &test : m_project.tests) {
        const QString name = test.Name();
        if (isAuxiliary(name))
            continue;
        if (dropSwitchedOff(name))
            continue;
        TestDB e = measuredEntry(test);
        if (name == QLatin1String("Na+"))
            reconcileDuplicate(e, QStringLiteral("Na+(2)"), true);
        else if (name == QLatin1String("Cl-"))
            reconcileDuplicate(e, QStringLiteral("Cl-(2)"), true);
        list.append(e);
    }
    for (TestDB &e : list) {
        const bool missing = e.noResult();
        // At unit type 0 every item goes through the conversion calls, with no convertible()
        // check.
        if (m_unitType == 0) {
            if (!missing)
                e.value = ResultUnits::toConventional(e.name, e.value);
            e.rangeLow = ResultUnits::rangeToConventional(e.name, e.rangeLow);
            e.rangeHigh = ResultUnits::rangeToConventional(e.name, e.rangeHigh);
        }
        if (!missing)
            e.value = AnalyzeResult::getResultStr(e.name, e.value, m_unitType).toDouble();
    }
    m_list = list;
}

// The QC list is rebuilt from scratch on each call.
void CheckResultLogic::buildQcList(const AnalyzeResult &record)
{
    m_qcList.clear();
    const bool hba1c = isHbA1cPanel(m_project.name);
    for (const TestInfo &test : m_project.tests) {
        const QString name = test.Name();
        double value = 0;
        QString unit;
        // On an HbA1c panel every test is listed, including the auxiliary names; a name without a
        // ratio value gets 0 and no unit.
        if (hba1c) {
            value = hba1cValue(name);
            if (value == kInvalid)
                value = 0;
        } else {
            if (isAuxiliary(name))
                continue;
            if (dropSwitchedOff(name))
                continue;
            const auto it = m_results.constFind(name);
            if (it == m_results.cend()) {
                qCInfo(lcUi) << "QC item" << name << "has no result: not listed";
                continue;
            }
            value = it->C;
            const QString partner = name == QLatin1String("Na+") ? QStringLiteral("Na+(2)")
                    : name == QLatin1String("Cl-")               ? QStringLiteral("Cl-(2)")
                                                                 : QString();
            // Unlike reconcileDuplicate, two live results are always averaged here, e.g. 140 and
            // 170 give 155.
            if (!partner.isEmpty() && hasLiveFactor(partner) && !TestDB::isNoResult(value)
                && !TestDB::isNoResult(m_results.value(partner).C))
                value = (value + m_results.value(partner).C) * 0.5;
            if (m_unitType == 0 && !TestDB::isNoResult(value))
                value = ResultUnits::toConventional(name, value);
            unit = test.runit();
        }
        QualityControlResult q;
        q.lot = record.getLotNo();
        q.analyzeType = m_project.name;
        q.name = name;
        // A missing result keeps its sentinel instead of being rounded.
        q.result = TestDB::isNoResult(value)
                ? value
                : AnalyzeResult::getResultStr(name, value, m_unitType).toDouble();
        q.analyzeDate = record.checkDate;
        q.analyzeTime = record.checkTime;
        q.unit = unit;
        q.discType = record.discType;
        q.curvestamp = record.curveStamp;
        q.lastcalibratetime = record.lastCalibrateTime;
        m_qcList.append(q);
    }
}

// The list arrives as a copy in SI. For the EDTA sign, 1, any pending retest is dropped and
// nothing is judged.
void CheckResultLogic::CheckCritical(QVector<TestDB> list, bool &retest)
{
    if (!isHbA1cPanel(m_project.name) && m_sign == 1) {
        qCInfo(lcUi) << "Find EDTA";
        GlobalVariable::g_mapCriticalItems.clear();
        return;
    }
    qCInfo(lcUi) << "Begin Check Critical";
    QMap<QString, int> set;
    QString text;
    SqliteInterface *db = SqliteInterface::Instance();
    for (const TestDB &e : qAsConst(list)) {
        // GLU is never judged here.
        if (e.name == QLatin1String("GLU"))
            continue;
        // Items with an empty absSeries are skipped.
        if (m_results.value(e.name).absSeries.isEmpty())
            continue;
        // Neither a missing result nor an implausible one is a value to judge.
        if (!e.reportable()) {
            qCInfo(lcUi) << e.name << "has no reportable value: not compared";
            continue;
        }
        bool belowFloor = false;
        // The list is still SI here, so is the floor.
        ::lessRRvalueHandle(e.name, e.value, e.rangeLow, 1, belowFloor);
        qCInfo(lcUi) << QStringLiteral("name = %1 hasnegative = %2").arg(e.name).arg(belowFloor);
        if (belowFloor)
            continue;
        CriticalValueInfo row;
        const bool got = db->getCriticalValueByName(e.name, row);
        qCInfo(lcUi) << QStringLiteral("bGet = %1 leftValue = %2 rightValue = %3")
                                .arg(got)
                                .arg(row.leftValue, row.rightValue);
        if (!got) {
            // Never taken as "no critical value": the operator has to judge this item.
            qCWarning(lcUi) << "critical limits of" << e.name << "could not be read";
            m_unreadLimits.append(e.name);
            continue;
        }
        // An empty limit text means that side has no bound.
        const double low = row.leftValue.isEmpty() ? -DBL_MAX : row.leftValue.toDouble();
        const double high = row.rightValue.isEmpty() ? DBL_MAX : row.rightValue.toDouble();
        const double result = displayedSi(e.name, e.value);
        qCInfo(lcUi) << QStringLiteral("dMinValue = %1 dMaxValue = %2 dResult = %3")
                                .arg(low)
                                .arg(high)
                                .arg(result);
        // The bounds are exclusive: a result equal to a limit is critical. E.g. a low limit of 2.5
        // with a result of 2.5 gives kind 1, the low side, and anything else outside gives 2.
        if (low < result && result < high)
            continue;
        const int kind = result <= low ? 1 : 2;
        set.insert(e.name, kind);
        text += criticalEntry(e.name, low, high, result, kind);
    }

    // A critical item backed by a raised partner is confirmed at once.
    static const char *const pairs[][2] = {{"ALT", "AST"}, {"CRE", "UREA"}, {"CK", "CK-MB"}};
    // E.g. a critical ALT with AST 60 above its reference high of 40 is confirmed at once,
    // whatever is pending and without asking for a retest.
    for (const auto &p : pairs) {
        if (set.isEmpty())
            break;
        const QString first = QLatin1String(p[0]);
        const QString second = QLatin1String(p[1]);
        if (!m_results.contains(first) || !m_results.contains(second))
            continue;
        // Values are SI, reference limits in display units: compare in display units.
        const auto shown = [&](const QString &name, double *refHigh) {
            // A name not in the list gives value 0 and refHigh 0, which never counts as raised.
            const int i = lastIndexOf(list, name);
            *refHigh = i >= 0 ? list.at(i).refHigh : 0;
            // An item without a reportable value never counts as raised.
            if (i >= 0 && !list.at(i).reportable())
                return -DBL_MAX;
            const double v = i >= 0 ? list.at(i).value : 0;
            return m_unitType == 0 ? ResultUnits::toConventional(name, v) : v;
        };
        double firstHigh = 0, secondHigh = 0;
        const double firstValue = shown(first, &firstHigh);
        const double secondValue = shown(second, &secondHigh);
        if ((set.contains(first) && secondValue > secondHigh)
            || (set.contains(second) && firstValue > firstHigh)) {
            qCInfo(lcUi) << "first:" << first << "result:" << firstValue;
            qCInfo(lcUi) << "second:" << second << "result:" << secondValue;
            finishCritical(text, false);
            return;
        }
    }

    qCInfo(lcUi) << QStringLiteral("vecCriticalItems size = %1").arg(set.size());
    if (set.isEmpty()) {
        GlobalVariable::g_mapCriticalItems.clear();
        return;
    }

    // E.g. run one finds K+ high with nothing pending and no earlier record, so it asks for a
    // retest. Run two finds the same set, so it confirms and republishes run one's record. A
    // different set while one is pending replaces it with a new retest request.
    const bool retestPending = !GlobalVariable::g_mapCriticalItems.isEmpty();
    const int serum = m_errcode & kSerumIndexBits;
    qCInfo(lcUi) << QStringLiteral("iGetIqc = %1").arg(serum);
    // A nonzero serum index confirms any set, even one unlike the pending set.
    const bool same = set == GlobalVariable::g_mapCriticalItems || serum != 0;
    qCInfo(lcUi) << QStringLiteral("bCriticalItemsSameAsLast = %1").arg(same);
    if (same) {
        finishCritical(text, retestPending);
        return;
    }
    if (retestPending) {
        requestRetest(set, text, retest);
        return;
    }
    // A record within the last hour that already carried the same set counts as the retest.
    if (earlierCheckHasSet(set)) {
        finishCritical(text, false);
        return;
    }
    requestRetest(set, text, retest);
}

// All three confirming branches end here, and each clears the pending set.
void CheckResultLogic::finishCritical(const QString &text, bool retestPending)
{
    GlobalVariable::g_mapCriticalItems.clear();
    // ORed: the reading-check bit of the plausibility rules stays.
    m_errcode |= kCriticalConfirmed;
    m_summary.insert(QStringLiteral("Critical2"), text);
    if (retestPending)
        confirmFirstCheck();
    // Reset only after confirmFirstCheck has read it.
    GlobalVariable::g_criticalCheckTime = QDateTime();
}

// The next run compares its set with the set and time stored here.
void CheckResultLogic::requestRetest(const QMap<QString, int> &set, const QString &text,
                                     bool &retest)
{
    retest = true;
    GlobalVariable::g_mapCriticalItems = set;
    // confirmFirstCheck later finds the first record by this time and the patient id.
    GlobalVariable::g_criticalCheckTime = m_checkTime;
    m_errcode |= kRetestRequested;
    m_summary.insert(QStringLiteral("0239"), text);
}

void CheckResultLogic::confirmFirstCheck()
{
    // Exactly the check that asked for this retest; a fault or cancelled
    // attempt stored in between is no result and stays as it is.
    const QDateTime first = GlobalVariable::g_criticalCheckTime;
    if (!first.isValid()) {
        qCWarning(lcUi) << "Exception: retest without the time of its first check :not find data";
        return;
    }
    DbCondition where;
    where.equal(QStringLiteral("id"), m_patient.ID()).equal(QStringLiteral("chkdatetime"), first);
    QSqlQuery q = SqliteInterface::Instance()->queryPatientData_new(where, false);
    if (!q.next()) {
        qCWarning(lcUi) << "Exception: id =" << maskedId(m_patient.ID())
                        << "chkdatetime =" << DbCondition::dateTimeText(first) << ":not find data";
        return;
    }
    // Read before checkFromRow takes the row.
    const int netupdate = q.value(kColNetupdate).toInt();
    const AnalyzeResult record = BulkRecordReader::checkFromRow(
            q, DeviceSettingIni::Instance()->getDeviceID().right(6));
    // The row's own time is used when it parses in this format, otherwise the stored time.
    const QDateTime at = QDateTime::fromString(q.value(kColChkDateTime).toString(),
                                               QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    SqliteInterface::Instance()->updateResultState(at.isValid() ? at : first);
    // The archive went up with the first check unless the cloud never confirmed it.
    QMqttInstance::Instance()->UploadChkResult(record, netupdate == 0);
    qCInfo(lcUi) << "confirmed record" << DbCondition::dateTimeText(first) << "republished"
                 << (netupdate == 0 ? "with its raw-data archive" : "");
}

bool CheckResultLogic::earlierCheckHasSet(const QMap<QString, int> &set)
{
    // Without an id nothing ties an earlier record to this patient.
    if (m_patient.ID().isEmpty() || !m_checkTime.isValid())
        return false;
    // The window has a lower bound only.
    DbCondition where;
    where.equal(QStringLiteral("id"), m_patient.ID())
            .add(QStringLiteral("chkdatetime"), DbCondition::GreaterEqual,
                 m_checkTime.addSecs(-kSameSetWindowSecs));
    QSqlQuery q = SqliteInterface::Instance()->queryPatientData_new(where, false);
    while (q.next()) {
        const int code = q.value(kColErrcode).toInt();
        // Only records that asked for a retest or confirmed a critical set are compared.
        if ((code & (kRetestRequested | kCriticalConfirmed)) == 0)
            continue;
        bool found = false;
        const QMap<QString, int> earlier
                = criticalSetFromSummary(q.value(kColSummary).toString(), &found);
        if (found && earlier == set)
            return true;
    }
    return false;
}

// Empty when every limit could be read; otherwise a translated notice listing the unread items,
// separated by ", ".
QString CheckResultLogic::operatorNotice() const
{
    if (m_unreadLimits.isEmpty())
        return QString();
    return QCoreApplication::translate("CheckResultDialog", "危急值无法读取，请人工核对：%1")
            .arg(m_unreadLimits.join(QStringLiteral(", ")));
}

// Overwrites the record's test list, QC list and panel error code with this object's results.
void CheckResultLogic::applyTo(AnalyzeResult &record) const
{
    record.testDB = m_list;
    record.qualityControlDB = m_qcList;
    record.setPanelErrcode(m_errcode);
}
