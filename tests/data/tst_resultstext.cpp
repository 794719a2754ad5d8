/*
 * Checks the text and JSON that the result record produces. It covers decimals per test code and
 * unit system, the unit-system and Chinese-name tables, and how report text is cut into lines per
 * language. It covers how stamps are read from device settings, and the bodies for a finished
 * check, a failed check, a compensation and quality control. UtcZone and Language are scoped
 * guards that change the time zone or the global language for one test and restore the old value
 * on destruction. Tests that touch DeviceSettingIni first create a TempRoot.
 */
#include "data/analyzeresult.h"
#include "data/globalvariable.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <ctime>

namespace {

// The instrument keeps UTC+8 wall time in a UTC zone; tests pin the zone.
class UtcZone
{
public:
    // Saves TZ and whether it was set at all, so the destructor can unset a variable that was
    // absent instead of leaving it empty.
    UtcZone()
        : m_old(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", "UTC");
        // tzset makes the C library reread TZ; without it, local-time conversions keep using the
        // previous zone.
        tzset();
    }
    ~UtcZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        // tzset again, so the restored zone takes effect for later tests.
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

class Language
{
public:
    // Replaces GlobalVariable::slanguage with the row's language and restores it in the
    // destructor, so one row's language does not leak into later tests.
    explicit Language(int language)
        : m_old(GlobalVariable::slanguage)
    {
        GlobalVariable::slanguage = language;
    }
    ~Language() { GlobalVariable::slanguage = m_old; }

private:
    int m_old;
};

// 2024-01-02 08:00 on the instrument is 00:00 UTC of that day.
constexpr quint32 kJan2Utc = 1704153600u;

// Arguments run name, value, both reference bounds, both range bounds, unit. This differs from the
// helper of the same name in the record tests.
TestDB item(const QString &name, double value, double refLow, double refHigh, double rangeLow,
            double rangeHigh, const QString &unit)
{
    TestDB t;
    t.name = name;
    t.value = value;
    t.refLow = refLow;
    t.refHigh = refHigh;
    t.rangeLow = rangeLow;
    t.rangeHigh = rangeHigh;
    t.unit = unit;
    return t;
}

// A fully filled record shared by the body tests. The name set here is never sent: the
// finished-check body shows the name as a single blank.
AnalyzeResult check()
{
    AnalyzeResult r;
    r.setPatientName("Zhang"); // never sent
    r.setPatientId("P1");
    r.setPatientSex("male");
    r.setPatientType("outpatient");
    r.setPatientOffices("ER");
    r.setPanelID("5");
    r.panelLot = "880808";
    r.panelIndex = 17;
    r.panelMark = "M";
    r.setDateTime(QDateTime(QDate(2024, 1, 2), QTime(8, 0)));
    r.softVersion = "7";
    r.hardware1Version = "140";
    r.hardware2Version = "0302";
    r.setswatchType("serum");
    r.setPanelGrade(1);
    r.curveStamp = kJan2Utc;
    r.setBloodType(false);
    r.summary = "s0";
    r.summary1 = "s1";
    return r;
}

// Invalid JSON gives an empty object, so a malformed body fails on the key checks that follow.
QJsonObject parse(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

} // namespace

class tst_ResultsText : public QObject
{
    Q_OBJECT

private slots:
    // The decimal band is chosen from the unrounded value: ALT 9.99 falls in the band below 10 and
    // prints 10.0 after rounding. unitType 0 is conventional, and any non-zero type takes the SI
    // branch. Codes match case-sensitively, so "alt" gets the one-decimal default that unlisted
    // codes like CO2 get.
    void resultDecimals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("unitType");
        QTest::addColumn<QString>("text");
        QTest::newRow("ALT band uses the unrounded value") << "ALT" << 9.99 << 1 << "10.0";
        QTest::newRow("ALT from 10") << "ALT" << 10.0 << 1 << "10";
        QTest::newRow("TBA 100") << "TBA" << 100.0 << 0 << "100";
        QTest::newRow("TBA 99.5") << "TBA" << 99.5 << 0 << "99.5";
        QTest::newRow("TBA 9.999") << "TBA" << 9.999 << 0 << "10.00";
        QTest::newRow("CHOL SI") << "CHOL" << 5.2 << 1 << "5.20";
        QTest::newRow("CHOL conventional") << "CHOL" << 5.2 << 0 << "5.2";
        QTest::newRow("CHOL any non-zero type") << "CHOL" << 5.2 << 7 << "5.20";
        QTest::newRow("CO2 unlisted") << "CO2" << 23.46 << 0 << "23.5";
        QTest::newRow("lower-case code is unlisted") << "alt" << 23.46 << 0 << "23.5";
        QTest::newRow("CRE SI") << "CRE" << 88.4 << 1 << "88";
        QTest::newRow("TBIL SI from 100") << "TBIL" << 120.34 << 1 << "120";
        QTest::newRow("negative in lowest band") << "GLU" << -3.0 << 1 << "-3.00";
        QTest::newRow("Na+") << "Na+" << 140.4 << 1 << "140";
    }
    void resultDecimals()
    {
        QFETCH(QString, code);
        QFETCH(double, value);
        QFETCH(int, unitType);
        QFETCH(QString, text);
        QCOMPARE(AnalyzeResult::getResultStr(code, value, unitType), text);
    }

    void unitSystemAndNames()
    {
        // The answer depends on the code and the unit together: mg/dL gives 1 for ALT but 0 for
        // UREA.
        QCOMPARE(AnalyzeResult::getUnittype("ALB", "g/dL"), 0);
        QCOMPARE(AnalyzeResult::getUnittype("ALB", "g/L"), 1);
        QCOMPARE(AnalyzeResult::getUnittype("ALT", "mg/dL"), 1);
        QCOMPARE(AnalyzeResult::getUnittype("UREA", "mg/dL"), 0);
        QMap<QString, QString> names {{"X", "y"}};
        // setchinesename replaces the map's contents, so the X entry is gone and 40 names remain,
        // with tCO2 and CO2 sharing one name.
        AnalyzeResult::setchinesename(names);
        QCOMPARE(names.size(), 40);
        QVERIFY(!names.contains("X"));
        QCOMPARE(names.value("tCO2"), QStringLiteral("二氧化碳"));
        QCOMPARE(names.value("CO2"), QStringLiteral("二氧化碳"));
        QCOMPARE(names.value("GGT"), QStringLiteral("γ-谷氨酰基转移酶"));
    }

    void lineCutting_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // A line holds up to W + 1 characters before a '-' is added. English (language 2) has W
        // 46, so 47 letters fit on one line and 100 letters cut as 47, 47 and 6. Italian (W 40)
        // cuts 45 as 41 and 4, and German (W 30) cuts 32 as 31 and 1.
        const QString a47(47, 'a');
        QTest::newRow("empty") << 2 << QString() << QStringList();
        QTest::newRow("exactly W + 1") << 2 << a47 << QStringList {a47};
        QTest::newRow("two line feeds") << 2 << "\n\n" << QStringList {"", ""};
        QTest::newRow("English word broken with '-'")
                << 2 << QString(100, 'a') << QStringList {a47 + "-", a47 + "-", QString(6, 'a')};
        // When the character after the break is a blank, no '-' is added and the blank starts the
        // next line.
        QTest::newRow("blank takes the '-' back") << 2 << a47 + " bcd" << QStringList {a47, " bcd"};
        // Chinese (language 1) lines take 24 characters with no '-', so 50 characters cut as 24,
        // 24 and 2.
        QTest::newRow("Chinese without marks")
                << 1 << QString(50, QChar(0x4E2D))
                << QStringList {QString(24, QChar(0x4E2D)), QString(24, QChar(0x4E2D)),
                                QString(2, QChar(0x4E2D))};
        QTest::newRow("Italian width 40")
                << 4 << QString(45, 'b') << QStringList {QString(41, 'b') + "-", "bbbb"};
        QTest::newRow("German width 30")
                << 5 << QString(32, 'c') << QStringList {QString(31, 'c') + "-", "c"};
        // The first line to be ended starts with a blank and nothing is out yet.
        QTest::newRow("leading blank, nothing before")
                << 4 << " " + QString(41, 'd') << QStringList {" " + QString(40, 'd') + "-", "d"};
    }
    void lineCutting()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        Language lang(language);
        // out starts with a stale entry to show that Change replaces the list rather than
        // appending to it.
        QStringList out {"stale"};
        AnalyzeResult::Change(text, 0, out);
        QCOMPARE(out, lines);
    }

    void stamps()
    {
        TempRoot root;
        UtcZone utc;
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        AnalyzeResult r;
        // With empty settings the curve stamp becomes the all-ones 32-bit value 4294967295, while
        // the last calibrate time becomes 0.
        settings->setLastCalibratetime("");
        settings->setLastCalibrateSuccess("");
        r.setCurveStamp();
        r.setLastCalibrateTime();
        QCOMPARE(r.curveStamp, 4294967295u);
        QCOMPARE(r.lastCalibrateTime, 0u);

        // The two settings use different formats, yyyyMMddhhmm and yyyy-MM-dd hh:mm:ss. Both wall
        // times are read as eight hours ahead of UTC, giving kJan2Utc and kJan2Utc + 30.
        settings->setLastCalibratetime("202401020800");
        settings->setLastCalibrateSuccess("2024-01-02 08:00:30");
        r.setCurveStamp();
        r.setLastCalibrateTime();
        QCOMPARE(r.curveStamp, kJan2Utc);
        QCOMPARE(r.lastCalibrateTime, kJan2Utc + 30);
        // Text that does not parse gives the all-ones value, as an empty curve time did.
        settings->setLastCalibrateSuccess("yesterday");
        r.setLastCalibrateTime();
        QCOMPARE(r.lastCalibrateTime, 4294967295u);

        // true sets the blood type to wholeblood.
        r.setBloodType(true);
        QCOMPARE(r.bloodType, QStringLiteral("wholeblood"));
    }

    void checkResultBody()
    {
        TempRoot root;
        UtcZone utc;
        // machineid carries only the trailing 123456 of this dashed id. The failed-check test
        // shows that K7, which has no dash, is sent unchanged.
        DeviceSettingIni::Instance()->setDeviceID("VK7-AB123456");
        AnalyzeResult r = check();
        QVector<TestDB> items {item("K+", 4.0, 3.5, 5.5, 1.5, 10, "mmol/L"),
                               item("Na+", 140, 135, 145, 100, 200, "mmol/L"),
                               item("K+", 4.5, 3.5, 5.5, 1.5, 10, "mmol/L")};
        // The two K+ items collapse into one K+ entry holding the later item's value, 4.5.
        r.setTestDB(items);
        // Keys come out sorted, and the name is sent as one blank. An unset age is sent as an
        // empty string, and summary carries summary1. chkdatetime is the record's wall time read
        // as UTC+8.
        QCOMPARE(r.packChkResult(),
                 QByteArray(R"({"bloodtype":"serum","chkdatetime":1704153600,)"
                            R"("curvestamp":1704153600,"errcode":0,"grade":1,)"
                            R"("hardware1version":"140","hardware2version":"0302",)"
                            R"("machineid":"123456","panelid":5,"panelindex":17,)"
                            R"("panellot":"880808","panelmark":"M","patientinfo":{"age":"",)"
                            R"("division":"outpatient","id":"P1","name":" ","office":"ER",)"
                            R"("sex":"male"},"sampletype":"serum","softversion":"7",)"
                            R"("summary":"s1","testresults":{)"
                            R"("K+":[3,4.5,3.5,5.5,1.5,10,"mmol/L"],)"
                            R"("Na+":[2,140,135,145,100,200,"mmol/L"]}})"));

        // A non-numeric panel id is sent as 0, and age is sent as text. Clearing through getTestDB
        // empties the body's results, so it hands out a reference.
        r.setPatientAge(30);
        r.setPanelID("x5");
        r.getTestDB().clear();
        const QJsonObject body = parse(r.packChkResult());
        QCOMPARE(body.value("patientinfo").toObject().value("age").toString(),
                 QStringLiteral("30"));
        QCOMPARE(body.value("panelid").toInt(-1), 0);
        QVERIFY(body.value("testresults").toObject().isEmpty());
    }

    void failedCheckAndCompensateBodies()
    {
        TempRoot root;
        UtcZone utc;
        DeviceSettingIni::Instance()->setDeviceID("K7");
        DeviceSettingIni::Instance()->setHosptialinfo(HosptialInfo());
        AnalyzeResult r = check();
        // 0x80000010 is above the int range and is sent as the negative int -2147483632.
        r.setPanelErrcode(0x80000010);

        // The failed-check body sends summary and summary1 separately, as s0 and s1. The
        // finished-check body sends only summary, holding s1.
        const QJsonObject err = parse(r.packChkErrInfo());
        QCOMPARE(err.keys(),
                 QStringList({"bloodtype", "chkdatetime", "curvestamp", "errcode", "grade",
                              "hardware1version", "hardware2version", "machineid", "panelid",
                              "panelindex", "panellot", "panelmark", "patientinfo", "sampletype",
                              "softversion", "summary", "summary1"}));
        QCOMPARE(err.value("summary").toString(), QStringLiteral("s0"));
        QCOMPARE(err.value("summary1").toString(), QStringLiteral("s1"));
        QCOMPARE(err.value("errcode").toInt(), int(0x80000010));
        QCOMPARE(err.value("machineid").toString(), QStringLiteral("K7"));

        // dealer is empty after setHosptialinfo(HosptialInfo()). The raw text keeps dealer,
        // errcode and hardware1version adjacent and in that order.
        const QByteArray compensate = r.packCompensate();
        QVERIFY(compensate.contains(R"("dealer":"","errcode":-2147483632,"hardware1version")"));
        QCOMPARE(parse(compensate).keys(),
                 QStringList({"chkdatetime", "dealer", "errcode", "hardware1version",
                              "hardware2version", "hosptial", "machineid", "panelid", "panelindex",
                              "panellot", "phone", "sampletype", "softversion", "summary"}));
    }

    void qcBody()
    {
        TempRoot root;
        UtcZone utc;
        DeviceSettingIni::Instance()->setDeviceID("VK7-AB123456");
        AnalyzeResult r;
        QualityControlResult qc;
        qc.lot = "Q1";
        qc.name = "ALT";
        qc.result = 42.5;
        qc.unit = "U/L";
        qc.analyzeDate = QDate(2024, 1, 2);
        qc.analyzeTime = QTime(8, 0, 1);
        // The QC body takes its versions, panel id, lot and index from the dash-separated parts of
        // discType: 7, 140, 0A0B, 05 read as 5, 880808 and 17.
        qc.discType = "A1B2C3-7-140-0A0B-05-880808-17";
        qc.curvestamp = 9;
        QVector<QualityControlResult> entries {qc};
        r.setQualityControlDB(entries);
        // chkdatetime joins analyzeDate and analyzeTime read as UTC+8, one second past kJan2Utc.
        // Each entry appears under its name as lot, result and unit.
        QCOMPARE(r.packQCResult(),
                 QByteArray(R"({"chkdatetime":1704153601,"curvestamp":9,)"
                            R"("hardware1version":"140","hardware2version":"0A0B",)"
                            R"("machineid":"123456","panelid":5,"panelindex":17,)"
                            R"("panellot":"880808","softversion":"7",)"
                            R"("testresults":{"ALT":["Q1",42.5,"U/L"]}})"));

        // No entries, or a short disc type: empty parts, never a read past the list.
        AnalyzeResult empty;
        QCOMPARE(parse(empty.packQCResult()).value("testresults").toObject().size(), 0);
        // A discType with only two parts still gives the soft version, and the parts it lacks come
        // out empty.
        r.getQualityControlDB()[0].discType = "A1B2C3-7";
        const QJsonObject shortType = parse(r.packQCResult());
        QCOMPARE(shortType.value("softversion").toString(), QStringLiteral("7"));
        QCOMPARE(shortType.value("panellot").toString(), QString());
    }
};

VK7_TEST(tst_ResultsText)
#include "tst_resultstext.moc"
