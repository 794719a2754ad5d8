/*
 * Builds the flat texts a stored check's report is read from: the patient and check fields first,
 * then one "#"-joined group per test item, each field followed by "|". The item rules share an
 * ItemState across calls, carrying the TG value, the unit type and the Chinese name map, which is
 * filled at most once. itemNames decides from the language and the name setting whether items are
 * listed and under which name.
 */
#include "reporttexts.h"

#include "data/analyzeresult.h"
#include "ui/result/resultline.h"

#include <QStringList>

namespace {

const QChar kSep = QLatin1Char('|');
const QChar kPart = QLatin1Char('#');

// Item names by language and setting; false when items are left out.
bool itemNames(int language, int printType, ReportTexts::ItemState &state, bool *chineseNames)
{
    *chineseNames = false;
    // Outside language 1 items are always listed, under their codes.
    if (language != 1)
        return true;
    if (printType == 1)
        return true;
    // In language 1 a setting other than 0 or 1 leaves the items out entirely.
    if (printType != 0)
        return false;
    *chineseNames = true;
    // The map is filled once and reused by every later record through the shared state.
    if (state.chineseNames.isEmpty())
        AnalyzeResult::setchinesename(state.chineseNames);
    return true;
}

QString itemName(const TestDB &e, bool chineseNames, const ReportTexts::ItemState &state)
{
    // An item with no Chinese name keeps its code.
    return chineseNames ? state.chineseNames.value(e.name, e.name) : e.name;
}

} // namespace

namespace ReportTexts {

QString reportString(const AnalyzeResult &constRecord, int language, int printType,
                     ItemState &state)
{
    using namespace ResultLine;
    AnalyzeResult r = constRecord;
    QStringList fields {r.getPatientName(),
                        r.getPatientId(),
                        ageText(r.getPatientAge()),
                        sexText(r.getPatientSex()),
                        r.getPatientOffices(),
                        r.getPatientType(),
                        sampleTypeText(r.getswatchType()),
                        checkTimeText(r.getDate(), r.getTime(), language),
                        serumIndexText(r.getPanelErrcode(), r.getPanelGrade()),
                        r.getDiscType(),
                        r.getPatientIdentity()};
    bool chineseNames = false;
    if (itemNames(language, printType, state, &chineseNames)) {
        for (const TestDB &e : r.getTestDB()) {
            // The TG value and unit type come from the shared state, so what earlier items left
            // there can shape this item's cells.
            const Cells c = reportCells(e, state.tgValue, state.unitType);
            fields << QStringList {itemName(e, chineseNames, state),
                                   c.value,
                                   c.flag,
                                   c.range,
                                   e.unit,
                                   limitText(e.rangeHigh)}
                              .join(kPart);
        }
    }
    // Every field, the last one included, is followed by "|": fields "a" and "b" give "a|b|".
    return fields.join(kSep) + kSep;
}

QString faultReportString(const AnalyzeResult &constRecord, int language, int printType,
                          ItemState &state)
{
    using namespace ResultLine;
    AnalyzeResult r = constRecord;
    // The fault string has four fixed fields before the items, against eleven in the report
    // string.
    QStringList fields {sampleTypeText(r.getswatchType()),
                        checkTimeText(r.getDate(), r.getTime(), language),
                        faultCode(r.getPanelErrcode()), r.getDiscType()};
    bool chineseNames = false;
    if (itemNames(language, printType, state, &chineseNames)) {
        for (const TestDB &e : r.getTestDB()) {
            // The unit type is worked out again for each item and stored, so the state ends with
            // the last item's type.
            state.unitType = AnalyzeResult::getUnittype(e.name, e.unit);
            bool belowFloor = false;
            // Only the flag of the report rules: a failed check shows its raw values.
            const Cells c = cells(e, state.unitType, belowFloor);
            // A missing or implausible value is "---" here too, never a number.
            fields << QStringList {itemName(e, chineseNames, state),
                                   e.reportable() ? AnalyzeResult::getResultStr(
                                           e.name, e.value, state.unitType)
                                                  : c.value,
                                   c.flag,
                                   limitText(e.refLow) + QLatin1Char('-') + limitText(e.refHigh),
                                   e.unit}
                              .join(kPart);
        }
    }
    return fields.join(kSep) + kSep;
}

QString faultCode(int errcode)
{
    static const struct
    {
        int bit;
        const char *code;
    } kCodes[] = {{0x20, "0210"},    {0x20000, "0231"}, {0x40, "0211"},
                  {0x40000, "0232"}, {0x4000, "0235"},  {0x20000000, "0238"}};
    for (const auto &c : kCodes) {
        // Table order decides, not bit value: with 0x20 and 0x4000 both set the result is "0210",
        // and 0x20000 is tried before 0x40.
        if (errcode & c.bit)
            return QLatin1String(c.code);
    }
    return QString();
}

QString lotText(const QString &discType, quint32 curveStamp, quint32 lastCalibration)
{
    // Three parts joined by "-" in the order disc type, curve stamp, last calibration.
    return discType + QLatin1Char('-') + ResultLine::stampText(curveStamp) + QLatin1Char('-')
            + ResultLine::stampText(lastCalibration);
}

} // namespace ReportTexts
