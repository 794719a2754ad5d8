#ifndef QUALITYCHECK_H
#define QUALITYCHECK_H

#include "data/patientinfo.h"
#include "iqcerrtype.h"
#include "iqcrecords.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <mutex>

// What the checks need to know of the run's check, as values, taken before
// the run starts: the run's threads never read the screens' copy.
struct IqcRunInfo
{
    int panelId = 0;
    int mixSelector = 0;
    int optionFlag = 0; // the diluent flag of the panel code
    bool calibratorOrControl = false;
    bool otherControl = false; // control material without a serum matrix
    int unitType = 1;
    QVector<uchar> wl1id; // dark levels of AD channel 1 per wavelength index
    QVector<uchar> wl2id;
    PatientInfo patient; // the after-test limits are the patient's
    bool wholeBlood = false; // the sample check's flag as the check began
    QString dataFolder; // the run's raw-data folder, where deviceinfo.txt lies
    bool plainText = false; // the project-test mode: records stay unscrambled

    // The check in progress: panel, sample kind, patient, unit setting and
    // dark levels; on the thread of the screens that fill them. No folder.
    static IqcRunInfo fromCheck();
};

// The quality record of one panel run: fault bits, the two detail maps and
// the serum-index grade, and the checks run on the run's photometer data at
// lamp start, at the fourth cycle and after the last one. The run thread runs
// the checks; the monitors add their findings and the progress screen polls
// the bits from other threads.
class QualityCheck
{
public:
    explicit QualityCheck(const IqcRunInfo &info);

    IqcRunInfo runInfo() const;
    // The run's check, once the run starts.
    void setRunInfo(const IqcRunInfo &info);

    void AddiQCErrType(quint32 bits);
    quint32 errType() const { return m_errType.value(); }
    // An empty key empties the map.
    void AddiQCSummary(const QString &key, const QVariant &value);
    void AddiQCSummary1(const QString &key, const QVariant &value);
    void SaveSummary_backup(const QMap<QString, QVariant> &entries);
    QMap<QString, QVariant> summary() const;
    QMap<QString, QVariant> summary1() const;
    int grade() const { return m_grade.load(); }

    // Appends to deviceinfo.txt in the run's raw-data folder, scrambled
    // unless in project-test mode. False when the file cannot be written.
    bool savetoDevData(const QStringList &lines);

    // True when the run may go on. A disc-speed fault fails every check.
    bool PreTestChk(const QMap<int, QVector<int>> &reference, const QVector<int> &panelWavelengths);
    bool PreTestChk(const QMap<int, QVector<int>> &reference,
                    const QMap<HoleWaveInfo, ads_hole> &holes);
    bool PreTestChk(const QVector<QPair<adgain, adgain>> &holeStatus,
                    const QMap<QString, double> &values,
                    const QMap<uchar, QPair<adgain, adgain>> &holeReadings);
    // Limits of the run's patient's sex and age.
    bool AfterTestChk(const QMap<QString, TestRes> &results,
                      const QVector<QPair<adgain, adgain>> &holePairs);
    bool AfterTestChk(const QMap<QString, TestRes> &results,
                      const QVector<QPair<adgain, adgain>> &holePairs,
                      const QMap<QString, QVariant> &limits);

    // What the motor and temperature monitors report during the run.
    void AddMotorFault(quint16 speed);
    void AddTempFault(double celsius);
    void AddTempFault02135(double celsius);

private:
    void addEntry(QMap<QString, QVariant> &map, const QString &key, const QVariant &value);
    bool finish(bool passed, const QStringList &lines, const QMap<QString, QVariant> &details);
    // Reloads short dark lists from the optical settings; reports what is still missing.
    void ensureDarkLevels(QStringList &lines);

    mutable std::mutex m_mutex; // guards the maps and the run info
    IqcRunInfo m_info;
    iQCERRType m_errType;
    QMap<QString, QVariant> m_summary;
    QMap<QString, QVariant> m_summary1;
    std::atomic<int> m_grade {0};
};

#endif // QUALITYCHECK_H
