#ifndef RESULTLINE_H
#define RESULTLINE_H

#include "data/analyzeresult.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

struct ResultPrintContext;
struct TestDB;

// The texts every report of a check reads by position: the result line of a
// patient check and the patient line of a failed check, with the field rules
// the pages and printouts share.
namespace ResultLine {

QString ageText(int days); // -1: empty
QString sexText(const QString &stored);
QString sampleTypeText(const QString &stored); // in the language now in use
QString serumIndexText(int errcode, int grade); // one blank when no index bit is set
QString checkTimeText(const QDate &date, const QTime &time, int language);
QString printTimeText(int language); // now
QString limitText(double value); // 6 significant digits, shortest form
// A stored stamp as the reports write it: "yyyyMMddhhmm" of the seconds + 8 h, "0" for 0.
QString stampText(quint32 seconds);

// The flag of a value kept but not reported (a low CK-MB, a negative ALT),
// whose value text is "---"; a missing result is "---" with a blank flag.
constexpr const char *kImplausibleFlag = "?";

// Value, flag and range texts of one result entry.
struct Cells
{
    QString value;
    QString flag;
    QString range;
};
Cells cells(const TestDB &entry, int unitType, bool &belowFloor);
// tgValue before a record's first item: no TG seen yet.
constexpr double kNoTg = AnalyzeResult::kNoTg;
// The rules of a stored check's report: the unit type of each item (set into
// unitType), and LDL-C shown as "---" when it follows a TG that is out of its
// report range (tgValue keeps that TG, 0 when out of range). An LDL-C
// derived from TG always follows it; one without a TG before it is measured.
Cells reportCells(const TestDB &entry, double &tgValue, int &unitType);

// Splits a line at "|" keeping empty parts; field(i) is empty beyond the end.
class Fields
{
public:
    explicit Fields(const QString &line);
    QString at(int i) const { return m_parts.value(i); }
    int count() const { return m_parts.size(); }

private:
    QStringList m_parts;
};

} // namespace ResultLine

// The notices the result line asks the result screen to show, in order.
struct ResultLineNotices
{
    bool fanFilter = false;
    bool missingAge = false;
    bool bloodAmmonia = false;
    QStringList texts() const; // translated
};

// Builds ctx.resultLine, ctx.repeat and (Chinese names) ctx.chineseNames.
// firmware747 is the 747 board's version text; reminderTime the stored
// fan-filter reminder (seconds), replaced when the reminder is due.
ResultLineNotices getTestStr(ResultPrintContext &ctx, const QString &firmware747, int &reminderTime,
                             qint64 nowMs);
// Builds ctx.patientLine for the check kind.
void getPatientStr(ResultPrintContext &ctx);

#endif // RESULTLINE_H
