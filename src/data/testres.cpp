/*
 * Turns photometer readings into one item's result. saveMhole and saveChole convert each raw AD
 * pair into an absorbance. calc records their difference in the series and then dispatches to the
 * end-point or the rate method. On the final cycle, getk_b fetches k and b, first from the stored
 * calibration for the lot and otherwise from the panel-code factors that setCorrectInfo loaded
 * into a map shared by all items. Panel-code factors are written back as a calibration, and the
 * creatinine factors are scaled by the panel lot's age. The result is C = A·k + b, or kNoResult
 * when no value can be settled.
 */
#include "testres.h"

#include "analyzeresult.h"
#include "calibrateinfo.h"
#include "platform/clock.h"
#include "common.h"
#include "i2absb.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "statdp.h"
#include "vorikacode.h"

#include <QDebug>
#include <QVariant>

#include <algorithm>
#include <cmath>

// The extern declaration gives the map external linkage; it is the empty starting content of
// m_CorrectInfo.
extern const QMap<QString, kb> gcorrectinfo;
const QMap<QString, kb> gcorrectinfo;

Shared<QMap<QString, kb>> TestRes::m_CorrectInfo(gcorrectinfo);

// Both classes must use one marker value, so a no-result written by one is recognised by the
// other.
static_assert(TestRes::kNoResult == TestDB::kNoResult, "one no-result value on every road");

namespace {

// Rate slopes are per cycle; multiplying by 15 gives the rate per minute.
constexpr int kCyclesPerMinute = 15;

QVector<unsigned char> toVector(const QList<quint8> &list)
{
    return QVector<unsigned char>(list.cbegin(), list.cend());
}

// Indexes past the table get a made-up key, so 12 gives "WL12".
QString wavelengthKey(const QString (&keys)[10], unsigned char index)
{
    return index < 10 ? keys[index] : QStringLiteral("WL%1").arg(index);
}

QString resultString(double c)
{
    return QStringLiteral("C:%1").arg(QString::number(c, 'g', 6));
}

// Days from the panel lot's date to today set the creatinine factor.
double lotAgeFactor()
{
    // lotDate carries a two-digit year, so "240115" becomes 2024-01-15.
    const QDate lotDate
            = QDate::fromString(QStringLiteral("20") + VorikaCode::Instance()->snapshot().lotDate,
                                QStringLiteral("yyyyMMdd"));
    if (!lotDate.isValid())
        return 1.0; // no decoded panel code: no correction
    // For example, 100 days gives 1.1; a lot dated in the future has a negative age and gives 1.0.
    const qint64 age = lotDate.daysTo(Clock::currentDateTime().date());
    if (age < 90)
        return 1.0;
    if (age < 150)
        return 1.1;
    if (age < 210)
        return 1.2;
    if (age < 300)
        return 1.3;
    return 1.4;
}

} // namespace

TestRes::TestRes(TestInfo &item, const QString &project)
    : info(item)
    , projectName(project)
{
    const McuCfg cfg = CfgSettingIni::Instance()->getMcucfg();
    wl1id = toVector(cfg.wl1id);
    wl2id = toVector(cfg.wl2id);
}

bool TestRes::store(const ads_hole &reading, double &a, quint16 &ad1, quint16 &ad2) const
{
    // A zero scale would divide by zero below; on false, a, ad1 and ad2 keep their earlier values.
    if (reading.scale1 * reading.scale2 == 0)
        return false;
    a = I2Absb::calc(reading.ad1, reading.ad2, wl1id, wl2id,
                     double(reading.scale1) / double(reading.scale2), info.wl1(), info.wl2());
    ad1 = reading.ad1;
    ad2 = reading.ad2;
    return true;
}

void TestRes::saveMhole(ads_hole reading)
{
    // A refused reading leaves A1 and the measured AD values from the previous cycle.
    store(reading, A1, mAD1, mAD2);
}

void TestRes::saveChole(ads_hole reading)
{
    if (!store(reading, A2, cAD1, cAD2))
        return;
    // Only TBIL and DBIL keep their contrast absorbances in a series of their own.
    if (info.Name() == QLatin1String("TBIL"))
        tbilSeries.append(A2);
    else if (info.Name() == QLatin1String("DBIL"))
        dbilSeries.append(A2);
}

void TestRes::setCorrectInfo(const QVector<CorrectInfo> &records)
{
    QMap<QString, kb> map;
    for (const CorrectInfo &r : records) {
        // The first record of a name wins, and later duplicates are dropped.
        if (!map.contains(r.name))
            map.insert(r.name, kb {r.k, r.b});
    }
    m_CorrectInfo = map;
}

bool TestRes::IsNameCalibrated(const QString &name, const int &lot, double &k, double &b)
{
    return CalibrateInfo::Instance()->IsTestCalibrated(projectName, name, QString::number(lot), k,
                                                       b);
}

void TestRes::getk_b()
{
    // With neither a calibration nor a non-zero panel factor, k and b stay 0, so C = A·0 + 0 = 0.
    const QString name = info.Name();
    double k = 0;
    double b = 0;
    if (IsNameCalibrated(name, lot, k, b)) {
        // A calibrated creatinine gets the lot-age factor on each look-up, on top of the stored,
        // uncorrected factors.
        if (name == QLatin1String("CRE"))
            CREchange(k, b, true);
        qDebug().noquote() << QStringLiteral("project:%1,name:%2,lot:%3 calibrated k=%4,b=%5")
                                      .arg(projectName, name)
                                      .arg(lot)
                                      .arg(k, 0, 'g', 6)
                                      .arg(b, 0, 'g', 6);
    } else {
        // Reads a copy of the shared map, so the entry cannot change while it is in use.
        const QMap<QString, kb> corrections = m_CorrectInfo;
        const auto entry = corrections.constFind(name);
        // Without a panel-code factor nothing is stored: zeros in the store would
        // count as a calibration and make every later result of the lot read 0.
        if (entry != corrections.cend() && (entry->k != 0 || entry->b != 0)) {
            if (name == QLatin1String("CRE")) {
                CREchange(k, b, false);
            } else {
                k = entry->k;
                b = entry->b;
            }
            // The store keeps the uncorrected creatinine factors; the lot-age
            // factor is applied once, on every later calibrated look-up.
            const QVariantList factors {entry->k, entry->b};
            // The store is nested as project, then item, then lot, then [k, b].
            QVariantMap lots;
            lots.insert(QString::number(lot), factors);
            QVariantMap items;
            items.insert(name, lots);
            QVariantMap projects;
            projects.insert(projectName, items);
            CalibrateInfo::Instance()->setCalibtrate(projects);
        }
    }
    this->k = k;
    this->b = b;
}

void TestRes::CREchange(double &k, double &b, bool calibrated)
{
    // For example, a factor of 1.2 turns k = 2 and b = 0.1 into 2.4 and 0.12.
    const double factor = lotAgeFactor();
    if (!calibrated) {
        // Without calibration the factors are read again from the panel-code map, replacing the
        // zeros passed in.
        const kb entry = QMap<QString, kb>(m_CorrectInfo).value(info.Name());
        k = entry.k;
        b = entry.b;
    }
    k *= factor;
    b *= factor;
}

void TestRes::calc()
{
    // The measured hole's absorbance minus the contrast hole's absorbance.
    A = A1 - A2;
    reportA = A;
    lastAd = ads_ad {double(mAD1), double(mAD2), double(cAD1), double(cAD2)};
    adSeries.append(lastAd);
    absSeries.append(A);
    debugText = QStringLiteral("%1:%2 / %3:%4 / %5:%6 / %7:%8 / A1:%9 / A2:%10 / A:%11")
                        .arg(wavelengthKey(WaveLen_, info.wl1()))
                        .arg(mAD1)
                        .arg(wavelengthKey(WaveLen_, info.wl2()))
                        .arg(mAD2)
                        .arg(wavelengthKey(WaveLen0_, info.wl1()))
                        .arg(cAD1)
                        .arg(wavelengthKey(WaveLen0_, info.wl2()))
                        .arg(cAD2)
                        .arg(A1, 0, 'f', 4)
                        .arg(A2, 0, 'f', 4)
                        .arg(A, 0, 'f', 4);
    // Method 0 is an end point; any other value is a rate.
    if (info.method() == 0)
        calcEndPoint();
    else
        calcRate();
}

void TestRes::setEndPoint(double value)
{
    A = value;
    reportA = value;
    // For example, A = 0.5, k = 100 and b = 2 give C = 52.
    C = value * k + b;
    resultText = resultString(C);
}

void TestRes::markNoResult()
{
    C = kNoResult;
    resultText = resultString(C);
}

void TestRes::calcEndPoint()
{
    if (!finalCycle)
        return;
    // A final evaluation that cannot settle must not leave the 0 of the start,
    // which would read as a measured value.
    if (absSeries.size() < 3) {
        markNoResult();
        return;
    }
    getk_b();
    const int n = absSeries.size();
    const double x1 = absSeries.at(n - 1);
    const double x2 = absSeries.at(n - 2);
    const double x3 = absSeries.at(n - 3);
    const double mean = (x1 + x2 + x3) / 3;

    // Mode 1 needs both steps under 1%: 1.00, 1.005 and 1.01 pass (0.005 < 0.01 twice) and report
    // 1.005.
    if (info.mode() == 1) {
        if (std::fabs(x1) * 0.01 > std::fabs(x1 - x2) && std::fabs(x2) * 0.01 > std::fabs(x2 - x3))
            setEndPoint(mean);
        else
            markNoResult();
        return;
    }
    // HDL-C in test mode 0, before the second phase, reports the mean of the first three readings
    // instead of the last three.
    if (info.Name() == QLatin1String("HDL-C") && DeviceSettingIni::Instance()->getTestmode() == 0
        && !secondPhase) {
        setEndPoint((absSeries.at(0) + absSeries.at(1) + absSeries.at(2)) / 3);
        return;
    }
    const double tres = info.tres();
    // tres is a relative step: with tres 0.05 and x1 = 1.0, the step from x2 must be below 0.05.
    if (tres * std::fabs(x1) > std::fabs(x1 - x2) && tres * std::fabs(x2) > std::fabs(x2 - x3)) {
        setEndPoint(mean);
        return;
    }
    // Unsettled readings report the median of the last three: 0.50, 0.62 and 0.55 give 0.55.
    double sorted[3] = {x1, x2, x3};
    std::sort(sorted, sorted + 3);
    setEndPoint(sorted[1]);
}

void TestRes::calcRate()
{
    // Before the final cycle only the text is refreshed, from the C already held.
    if (!finalCycle) {
        resultText = resultString(C);
        return;
    }
    // With fewer than two readings there is no slope; C and the text stay as they were.
    if (absSeries.size() < 2)
        return;
    getk_b();
    QVector<double> copy = absSeries;
    const double flex = info.flexrange();
    bool cut = false;
    // Every walk covers the whole series, so the count starts afresh each time.
    flexCount = 0;
    for (int i = 0; i < copy.size(); ++i) {
        const double v = copy.at(i);
        // Comparing after multiplying by k flips the test for a negative k (v < flex), and it
        // never fires when k is 0.
        if (v * k > flex * k) {
            qDebug().noquote()
                    << QStringLiteral("%1 out of flexrange A:%2").arg(info.Name()).arg(v);
            // Three out-of-range readings in a row cut the series: at i = 7 the size becomes 5,
            // dropping 5, 6 and 7 along with the rest.
            if (++flexCount >= 3) {
                if (k > 0)
                    rangeFlag = 1;
                copy.resize(std::max(0, i - 2));
                cut = true;
                break;
            }
        } else {
            flexCount = 0;
        }
    }
    const double slope = StatDP::getK(copy);
    // Otherwise R2 keeps whatever value it held before.
    if (cut || info.Name() == QLatin1String("NH3"))
        R2 = StatDP::getR2(copy);
    reportA = slope * kCyclesPerMinute;
    if (copy.size() < 4) {
        qDebug() << "less than 4 points";
        rangeFlag = R2 < 0.9 ? 1 : 0;
        // For example, a slope of 0.002 per cycle gives 0.03 per minute; with k = 1000 and b = 0,
        // C = 30.
        C = copy.size() >= 2 ? slope * kCyclesPerMinute * k + b : kNoResult;
    } else {
        C = slope * kCyclesPerMinute * k + b;
    }
    resultText = resultString(C);
}
