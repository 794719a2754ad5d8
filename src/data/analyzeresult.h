#ifndef ANALYZERESULT_H
#define ANALYZERESULT_H

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

class QDataStream;

// One reported item of a check with its reference and measuring ranges.
struct TestDB
{
    QString name;
    double refLow = 0;
    double refHigh = 0;
    QString unit;
    double rangeLow = 0;
    double rangeHigh = 0;
    double value = 0;

    // The value the calculation gives when it has no result (a rate item
    // without two usable points). It stays that value through every rule and
    // conversion, so each report can tell it apart from a measured one.
    static constexpr double kNoResult = -100000.0;
    static bool isNoResult(double value) { return value == kNoResult; }
    bool noResult() const { return isNoResult(value); }
    // A CK-MB at or below 1.0 U/L or an ALT below -5 U/L, judged on the value
    // as shown: the measured value is kept, but no report shows it as a
    // result and no rule takes it as one.
    static bool isImplausible(const QString &name, double value);
    bool implausible() const { return isImplausible(name, value); }
    // Neither of the two above: a value the rules and reports may use.
    bool reportable() const { return !noResult() && !implausible(); }

    // The result column of a stored check: the list in the stream layout of Qt 4.8.
    static QByteArray toBlob(const QVector<TestDB> &items);
    // False (and an empty list) when the blob is cut short, malformed, followed
    // by stray bytes, or holds an item without a name or with a value that is
    // no number: a blob is read whole or not at all.
    static bool fromBlob(const QByteArray &blob, QVector<TestDB> &items);
};

QDataStream &operator<<(QDataStream &out, const TestDB &item);
QDataStream &operator>>(QDataStream &in, TestDB &item);

// One item of a QC check.
struct QualityControlResult
{
    QString lot;
    QString analyzeType;
    QString name;
    double result = 0;
    QDate analyzeDate;
    QTime analyzeTime;
    QString unit;
    QString discType;
    int netupdate = 0;
    quint32 curvestamp = 0;
    quint32 lastcalibratetime = 0;

    bool noResult() const { return TestDB::isNoResult(result); }
};

// Everything stored, printed and sent of one finished check.
class AnalyzeResult
{
public:
    AnalyzeResult() { clear(); }

    void clear();
    void clear_except_disctype();

    void setPatientName(const QString &v) { patientName = v; }
    QString &getPatientName() { return patientName; }
    void setPatientSex(const QString &v) { patientSex = v; }
    QString &getPatientSex() { return patientSex; }
    void setPatientId(const QString &v) { patientId = v; }
    QString &getPatientId() { return patientId; }
    void setPatientOffices(const QString &v) { patientOffices = v; }
    QString &getPatientOffices() { return patientOffices; }
    void setPatientType(const QString &v) { patientType = v; }
    QString &getPatientType() { return patientType; }
    void setswatchType(const QString &v) { swatchType = v; }
    QString &getswatchType() { return swatchType; }
    void setPanelID(const QString &v) { panelID = v; }
    QString &getPanelID() { return panelID; }
    void setDiscType(const QString &v) { discType = v; }
    QString &getDiscType() { return discType; }
    void setPatientIdentity(const QString &v) { patientIdentity = v; }
    QString &getPatientIdentity() { return patientIdentity; }
    void setPatientAge(int v) { patientAge = v; }
    int &getPatientAge() { return patientAge; }
    void setDate(const QDate &v) { checkDate = v; }
    QDate &getDate() { return checkDate; }
    void setTime(const QTime &v) { checkTime = v; }
    QTime &getTime() { return checkTime; }
    void setDateTime(const QDateTime &v);
    QDateTime getDateTime() const { return QDateTime(checkDate, checkTime, Qt::LocalTime); }
    void setLotNo(const QString &v) { lotNo = v; }
    QString getLotNo() const { return lotNo; }
    void setPanelErrcode(int v) { panelErrcode = v; }
    int getPanelErrcode() const { return panelErrcode; }
    void setPanelGrade(int v) { panelGrade = v; }
    int getPanelGrade() const { return panelGrade; }
    void setTestDB(QVector<TestDB> &items) { testDB += items; }
    QVector<TestDB> &getTestDB() { return testDB; }
    void setQualityControlDB(QVector<QualityControlResult> &items) { qualityControlDB += items; }
    QVector<QualityControlResult> &getQualityControlDB() { return qualityControlDB; }

    // Texts of a result, its unit system and the item names.
    static QString getResultStr(const QString &code, double value, int unitType);
    static int getUnittype(const QString &code, const QString &unit);
    // LDL-C derived from TG has no value when that TG is unusable. tgValue is
    // the TG before it in the item order: kNoTg when there is none (the LDL-C
    // was measured), 0 when it was out of its report range.
    static constexpr double kNoTg = -1;
    static bool ldlWithoutValue(double tgValue, int unitType);
    // A QC item's value as shown and printed, in the unit stored with it:
    // one group may hold items of both unit systems.
    static QString qcResultStr(const QualityControlResult &item);
    static void setchinesename(QMap<QString, QString> &names);
    static void Change(const QString &text, int type, QStringList &out);

    // Stamps of the check in progress, from the settings.
    void setCurveStamp();
    void setLastCalibrateTime();
    void setBloodType(bool wholeBlood);

    // JSON bodies sent to the cloud.
    QByteArray packChkResult() const;
    QByteArray packChkErrInfo() const;
    QByteArray packQCResult() const;
    QByteArray packCompensate() const;

    QString patientName;
    QString patientSex;
    int patientAge = -1;
    // The oldest age a record holds, in days; -1 is "none entered".
    static constexpr int kMaxAgeDays = 150 * 366;
    QString patientId;
    QString patientOffices;
    QString patientType;
    QString swatchType;
    QDate checkDate;
    QTime checkTime;
    QString panelID;
    QString lotNo;
    QString panelLot;
    int panelIndex = -1;
    QString panelMark;
    QString softVersion;
    QString hardware2Version;
    QString hardware1Version;
    int panelErrcode = 0;
    int panelGrade = 0;
    QString patientIdentity;
    QVector<TestDB> testDB;
    QVector<QualityControlResult> qualityControlDB;
    QString discType;
    QString summary;
    QString summary1;
    int netupdate = 0;
    quint32 curveStamp = 0;
    quint32 lastCalibrateTime = 0;
    int valid = 0;
    QString bloodType;
};

#endif // ANALYZERESULT_H
