#ifndef REPORTTEXTS_H
#define REPORTTEXTS_H

#include "ui/result/resultline.h"

#include <QMap>
#include <QString>

class AnalyzeResult;

// The "|"-separated texts a stored check's report view and receipt read by
// position: the report string of a check result and the fault report string
// of a failed check. Item fields are "#"-joined.
namespace ReportTexts {

// What the item rules carry from one item to the next (and to the page).
struct ItemState
{
    double tgValue = ResultLine::kNoTg; // the TG seen before, for LDL-C
    int unitType = 1; // of the last item handled
    QMap<QString, QString> chineseNames; // filled on first use when names are shown
};

// printType is the item-name setting: 1 codes, 0 Chinese names (Chinese
// interface only); any other value in the Chinese interface leaves items out.
QString reportString(const AnalyzeResult &record, int language, int printType, ItemState &state);
QString faultReportString(const AnalyzeResult &record, int language, int printType,
                          ItemState &state);

// Four-digit code of the first fault bit that has one, else empty.
QString faultCode(int errcode);

// The disc type and both calibration stamps, each "-0" when not set.
QString lotText(const QString &discType, quint32 curveStamp, quint32 lastCalibration);

} // namespace ReportTexts

#endif // REPORTTEXTS_H
