/*
 * Builds ResultPrintContext values for print tests. entry fills one TestDB item. patientCheck
 * fills a context with a fixed patient record, two items and the same patient fields copied into
 * ctx.patient. qcCheck starts from patientCheck, switches analyzeType to 1, drops the patient
 * items and adds a chosen number of quality-control entries.
 */
#ifndef PRINTFIXTURE_H
#define PRINTFIXTURE_H

#include "data/analyzeresult.h"
#include "ui/result/resultprintcontext.h"

#include <QStringList>

// A check to print: patient 张三, two items (ALT high, GGT normal), checked
// 2026-12-12 09:30 on panel text "CHEM-1-2" without stamps.
namespace PrintFixture {

inline TestDB entry(const QString &name, double value, double refLow, double refHigh,
                    const QString &unit, double rangeLow = 0, double rangeHigh = 1000)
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

inline ResultPrintContext patientCheck(int language, int printType = 1)
{
    ResultPrintContext ctx;
    ctx.language = language;
    ctx.printType = printType;
    ctx.unitType = 1;
    ctx.serviceMail = QStringLiteral("help@example.org");
    AnalyzeResult &r = ctx.record;
    r.patientName = QStringLiteral("张三");
    r.patientId = QStringLiteral("P1");
    r.patientAge = 730;
    r.patientSex = QStringLiteral("male");
    r.patientOffices = QStringLiteral("内科");
    r.patientType = QStringLiteral("门诊");
    r.swatchType = QStringLiteral("血清");
    r.checkDate = QDate(2026, 12, 12);
    r.checkTime = QTime(9, 30);
    r.discType = QStringLiteral("CHEM-1-2");
    r.panelID = QStringLiteral("1");
    // ALT 60 is above its reference high of 50; GGT 30 lies inside 10..60 and gets a wider 0..1200
    // range.
    r.testDB = {entry("ALT", 60, 9, 50, "U/L"), entry("GGT", 30, 10, 60, "U/L", 0, 1200)};
    // ctx.patient is filled from the same record fields, so both places carry identical patient
    // details.
    ctx.patient.setName(r.patientName);
    ctx.patient.setSex(r.patientSex);
    ctx.patient.setOffices(r.patientOffices);
    ctx.patient.setPatientType(r.patientType);
    ctx.patient.setSwatchType(r.swatchType);
    return ctx;
}

inline QualityControlResult qcEntry(const QString &name, double result, const QString &unit)
{
    QualityControlResult e;
    e.name = name;
    e.result = result;
    e.unit = unit;
    e.analyzeDate = QDate(2026, 12, 12);
    e.analyzeTime = QTime(10, 5);
    e.discType = QStringLiteral("QC-7-3");
    return e;
}

inline ResultPrintContext qcCheck(int language, int entries, int printType = 1)
{
    ResultPrintContext ctx = patientCheck(language, printType);
    ctx.analyzeType = 1;
    ctx.record.lotNo = QStringLiteral("L2026");
    // Clearing testDB leaves only the quality-control entries in the record.
    ctx.record.testDB.clear();
    const char *names[] = {"ALT", "GGT", "AST", "ALB", "TP"};
    for (int i = 0; i < entries; ++i)
        ctx.record.qualityControlDB << qcEntry(QLatin1String(names[i % 5]), 40 + i, "U/L");
    return ctx;
}

} // namespace PrintFixture

#endif // PRINTFIXTURE_H
