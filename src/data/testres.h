#ifndef TESTRES_H
#define TESTRES_H

#include "shared.h"
#include "testinfo.h"

#include <QMap>
#include <QString>
#include <QVector>

struct CorrectInfo;

// One reading of one optical channel: the AD values at the two wavelengths
// and the DA scale of each.
struct ads_hole
{
    quint16 ad1 = 0;
    quint16 ad2 = 0;
    quint8 scale1 = 0;
    quint8 scale2 = 0;
};

// The four AD values of one evaluated cycle of a test item.
struct ads_ad
{
    double mAD1 = 0;
    double mAD2 = 0;
    double cAD1 = 0;
    double cAD2 = 0;
};

// One k, b pair of a panel-code correction.
struct kb
{
    double k = 0;
    double b = 0;
};

// The measured and calculated state of one test item during a run.
class TestRes
{
public:
    static constexpr double kNoResult = -100000.0;
    static constexpr double kR2NotComputed = 255.0;

    TestRes() = default;
    // project: the run's project, under which calibrations are looked up and stored.
    TestRes(TestInfo &item, const QString &project);

    void saveMhole(ads_hole reading);
    void saveChole(ads_hole reading);

    static void setCorrectInfo(const QVector<CorrectInfo> &records);
    bool IsNameCalibrated(const QString &name, const int &lot, double &k, double &b);
    void getk_b();
    void CREchange(double &k, double &b, bool calibrated);
    QVector<ads_ad> Getad() const { return adSeries; }
    void calc();

    TestInfo info;
    QString projectName;
    double A = 0;
    quint16 mAD1 = 0;
    quint16 mAD2 = 0;
    quint16 cAD1 = 0;
    quint16 cAD2 = 0;
    double A1 = 0;
    double A2 = 0;
    QString debugText;
    QString resultText;
    double C = 0;
    QVector<double> absSeries;
    double reportA = 0;
    QVector<unsigned char> wl1id;
    QVector<unsigned char> wl2id;
    quint8 finalCycle = 0;
    int lot = 0;
    double k = 0;
    double b = 0;
    quint8 flexCount = 0;
    quint8 rangeFlag = 0;
    QVector<double> tbilSeries;
    QVector<double> dbilSeries;
    quint8 secondPhase = 0;
    QVector<ads_ad> adSeries;
    ads_ad lastAd;
    double R2 = kR2NotComputed;

    // Panel-code factors by item name; replaced by the check screen before a run.
    static Shared<QMap<QString, kb>> m_CorrectInfo;

private:
    // False (nothing stored) for a reading whose scale factors multiply to 0.
    bool store(const ads_hole &reading, double &a, quint16 &ad1, quint16 &ad2) const;
    void setEndPoint(double value);
    void calcEndPoint();
    void calcRate();
    void markNoResult();
};

#endif // TESTRES_H
