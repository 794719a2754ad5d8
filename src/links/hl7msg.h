#ifndef HL7MSG_H
#define HL7MSG_H

#include "data/analyzeresult.h"
#include "data/globalvariable.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

// Builds the HL7 2.3.1 messages every result link sends: a check's results,
// one QC run, and the answer to a worklist order. A message is bare: segments
// in GB2312, each ended by one carriage return; the links add the framing.
// Field values are written with HL7 escapes, so a name holding "|" or "^"
// keeps the message's structure. Safe to call from any thread: each call
// keeps its own state.
class HL7msg : public QObject
{
    Q_OBJECT
public:
    static HL7msg *Instance();

    // The result message of one check. order is the worklist order the check
    // was made for (empty when none): its birth date, patient type and sample
    // type stand in for the record's. Re-sent records pass none.
    QByteArray packmessage(const AnalyzeResult &result, const PatientGet &order = PatientGet());
    // The message of one QC run; the first record names the panel.
    QByteArray packqcmessage(const QVector<QualityControlResult> &group);
    // The answer to a worklist order; controlId is the order's MSH-10 (MSA-2).
    QByteArray ackmessage(bool accepted, const QString &controlId = QString());

    // The text of a value at or below the report-range low limit.
    static QString lessRRvalueHandle(const QString &name, double value, double lower, int unitType);
    // The OBX-5 text of each item of a result list, in list order.
    static QStringList valueTexts(const QVector<TestDB> &items);
    // OBX-8 of a result item.
    static QString abnormalFlag(const TestDB &item);
    static QString qcValueText(const QualityControlResult &item);
    // PID-7 from an age in days at the check's date: "yyyy", "yyyyMM" or
    // "yyyyMMdd"; empty for an unknown age (-1).
    static QString birthDate(int ageDays, const QDate &checkDate);
    // OBR-18: the sample-quality words for the panel's error bits and grade.
    static QString sampleQuality(int errcode, int grade, bool chinese);
    // A text as an HL7 field value.
    static QString escaped(const QString &value);
    // An HL7 field value as text (the escapes above and \Xhh\).
    static QString unescaped(const QString &value);
    // MSH-10: unique for every message this process builds.
    static QString nextControlId();

private:
    HL7msg() = default;
};

#endif // HL7MSG_H
