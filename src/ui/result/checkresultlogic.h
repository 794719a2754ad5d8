#ifndef CHECKRESULTLOGIC_H
#define CHECKRESULTLOGIC_H

#include "data/analyzeresult.h"
#include "data/patientinfo.h"
#include "data/projectinfo.h"
#include "data/testres.h"
#include "refrange/syscfg.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

// The rules that turn a finished run into the result list of its record: the
// plausibility rules, the derived items, the critical-value check with its
// retest cycle, the fault list and the QC list. The result screen builds one
// per check from copies of what it was given and applies the outcome to the
// record; nothing here shows a screen.
class CheckResultLogic
{
public:
    // Markers of a value that is not reportable; both lie below the display floor.
    static constexpr double kInvalid = -1000.0;
    static constexpr double kInvalidNH3 = -200.0;
    // Error-code bits set here.
    static constexpr int kAdFault = 0x2000000;
    static constexpr int kRetestRequested = 0x04000000; // shown as "0239"
    static constexpr int kCriticalConfirmed = 0x08000000;

    // The rest of the check (sample type, grade, language, check kind and
    // time) is taken from GlobalVariable here and may be set before use.
    CheckResultLogic(const ProjectInfo &project, const QMap<QString, TestRes> &results,
                     const PatientInfo &patient, int unitType, quint32 iqcBits, const SysCfg &cfg);

    void setSampleType(int type) { m_sampleType = type; }
    void setPanelGrade(int grade) { m_panelGrade = grade; }
    void setLanguage(int language) { m_language = language; }
    void setAnalyzeType(int type) { m_analyzeType = type; }
    void setCheckTime(const QDateTime &at) { m_checkTime = at; }

    // Patient check: the measured list with the plausibility rules, then the
    // critical values, derived items, conversion and rounding.
    void appendCompulationalItem();
    // Failed check: the values measured before the fault.
    void ErrResult();
    // QC check.
    void buildQcList(const AnalyzeResult &record);

    void peculiarvalueHandle(QVector<TestDB> &list);
    bool CheckAD(const QString &name) const;
    int Getsign() const;
    void CheckCritical(QVector<TestDB> list, bool &retest);
    QString lessRRvalueHandle(const QString &name, double value, double rangeLow,
                              bool &belowFloor) const;

    // Outcome.
    QVector<TestDB> resultList() const { return m_list; }
    QVector<QualityControlResult> qcList() const { return m_qcList; }
    int panelErrcode() const { return m_errcode; }
    // Entries to add to both quality summaries of the run ("0239" or "Critical2").
    QVariantMap summaryEntries() const { return m_summary; }
    int sign() const { return m_sign; }
    // The run's map without the switched-off items.
    QMap<QString, TestRes> results() const { return m_results; }
    // Items whose critical limits could not be read: not compared, the operator is told.
    QStringList unreadCriticalLimits() const { return m_unreadLimits; }
    QString operatorNotice() const;
    // Writes list, QC list and error code into the record (the list replaces the old one).
    void applyTo(AnalyzeResult &record) const;

private:
    TestDB measuredEntry(const TestInfo &test) const;
    QPair<double, double> limits(const QString &name) const;
    TestDB derivedEntry(const QString &name, double value) const;
    void reconcileDuplicate(TestDB &entry, const QString &partner, bool faultPath) const;
    bool hasLiveFactor(const QString &name) const;
    // Removes a result its factor switched off; true when it did.
    bool dropSwitchedOff(const QString &name);
    double hba1cValue(const QString &name) const;

    void finishCritical(const QString &text, bool retestPending);
    void confirmFirstCheck();
    bool earlierCheckHasSet(const QMap<QString, int> &set);
    void requestRetest(const QMap<QString, int> &set, const QString &text, bool &retest);

    ProjectInfo m_project;
    QMap<QString, TestRes> m_results;
    PatientInfo m_patient;
    int m_unitType;
    SysCfg m_cfg;
    int m_sampleType;
    int m_panelGrade;
    int m_language;
    int m_analyzeType;
    QDateTime m_checkTime;

    int m_errcode;
    int m_sign = 0;
    QVector<TestDB> m_list;
    QVector<QualityControlResult> m_qcList;
    QVariantMap m_summary;
    QStringList m_unreadLimits;
};

#endif // CHECKRESULTLOGIC_H
