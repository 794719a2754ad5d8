#ifndef RESULTPRINTCONTEXT_H
#define RESULTPRINTCONTEXT_H

#include "data/analyzeresult.h"
#include "data/patientinfo.h"

#include <QMap>
#include <QString>

class DeviceSettingIni;

// Everything the printouts and pages of one finished check read: the record,
// the patient, the settings and language in force, and the two lines the
// result screen builds once (result line, patient line). fromGlobals() takes
// them as the result screen has them; tests fill the members directly.
struct ResultPrintContext
{
    AnalyzeResult record;
    PatientInfo patient;
    int analyzeType = 0; // 0 patient, 1 QC
    int language = 1;
    int unitType = 1;
    int printType = 1; // test-name style: 0 Chinese names (Chinese interface only), 1 item codes
    int printTips = 0; // 0 print, 1 ask, 2 do not print
    int printModel = 0; // 0 thermal, 1 A4, 2 A5
    QString reportTitle;
    QString remarks;
    int panelId = 0; // of the panel in the drawer
    quint32 iqcBits = 0; // the run's fault bits
    int count0214 = 0;
    int count0215 = 0;
    int count0216 = 0;
    bool mixok = false;
    QString serviceMail;
    // A stored check reprinted from the records: each item in its own unit
    // type, LDL-C by the TG rule, Chinese-name lines on one line each.
    bool storedReport = false;

    // Built by getTestStr / getPatientStr.
    QString resultLine;
    QString patientLine;
    bool repeat = false;
    QMap<QString, QString> chineseNames;

    bool chinese() const { return language == 1; }
    // Russian, German, Portuguese, Spanish, Korean: header and footer apart from the items.
    bool threeLists() const { return language == 3 || (language >= 5 && language <= 8); }
    bool chineseNamesPrinted() const { return chinese() && printType == 0; }

    // The check in GlobalVariable and the settings of `settings` (the program's by default).
    static ResultPrintContext fromGlobals(DeviceSettingIni *settings = nullptr);
};

#endif // RESULTPRINTCONTEXT_H
