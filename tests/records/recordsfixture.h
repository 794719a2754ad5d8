/*
 * Builds the stored checks that the records tests hand to the screens: one TestDB item, or a full
 * AnalyzeResult with fixed patient fields and n items. It also splits a '|'-separated line into
 * its fields.
 */
#ifndef RECORDSFIXTURE_H
#define RECORDSFIXTURE_H

#include "data/analyzeresult.h"

#include <QStringList>

// Stored checks as the records screens receive them.
namespace RecordsFixture {

// Only name and value are required. The defaults give a reference of 0 to 100, the unit U/L and a
// range of 0 to 1000.
inline TestDB item(const QString &name, double value, double refLow = 0, double refHigh = 100,
                   const QString &unit = QStringLiteral("U/L"), double rangeLow = 0,
                   double rangeHigh = 1000)
{
    TestDB e;
    e.name = name;
    e.value = value;
    e.refLow = refLow;
    e.refHigh = refHigh;
    e.unit = unit;
    e.rangeLow = rangeLow;
    e.rangeHigh = rangeHigh;
    return e;
}

// A completed check of patient 张三 with n items (ALT, AST, ... repeated).
inline AnalyzeResult check(int items,
                           const QString &disc = QStringLiteral("A1B2C3-1.0-2-3-01-L7-5"))
{
    AnalyzeResult r;
    r.patientName = QStringLiteral("张三");
    r.patientId = QStringLiteral("P1");
    r.patientAge = 730;
    r.patientSex = QStringLiteral("male");
    r.patientOffices = QStringLiteral("内科");
    r.patientType = QStringLiteral("门诊");
    r.swatchType = QStringLiteral("血清");
    r.checkDate = QDate(2026, 12, 12);
    r.checkTime = QTime(9, 30);
    r.discType = disc;
    r.panelID = QStringLiteral("1");
    r.valid = 1;
    const char *names[] = {"ALT", "AST", "GGT", "ALP", "CK"};
    // Names cycle every five items and each value is 20 plus its index, so 7 items give ALT, AST,
    // GGT, ALP, CK, ALT, AST with values 20 to 26.
    for (int i = 0; i < items; ++i)
        r.testDB << item(QLatin1String(names[i % 5]), 20 + i);
    return r;
}

inline QStringList fields(const QString &line)
{
    // Empty fields are kept so positions stay fixed: "a||b" gives three fields, and index-based
    // checks line up.
    return line.split(QLatin1Char('|'), Qt::KeepEmptyParts);
}

} // namespace RecordsFixture

#endif // RECORDSFIXTURE_H
