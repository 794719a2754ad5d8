/*
 * Tests the import of a JSON config.bin into DeviceSettingIni, for the device id, and
 * CfgSettingIni, for the working optical configuration and factory info. kEveryMember gives each
 * member its own value, and importedValues prints what was stored, so one string comparison checks
 * every field. Bad or missing files must fail and leave both ini files byte for byte unchanged,
 * with the id still unset. The remaining tests cover a retry after an import cut before the optics
 * were stored, numeric ids, id-only files, and GetFactory reading the working directory.
 */
#include "device/getfactory.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Every member a config.bin may hold, each level its own value.
const char kEveryMember[] = R"({"machineid": "VK7-2026-0042",
    "ir": 300, "cuv": "60", "xdelay": 512.6, "ad340": 201, "ad405": 202, "ad450": 203,
    "ad505": 204, "ad546": 205, "ad600": 206, "ad630": 207, "ad700": 208, "ad800": 12,
    "p12v": 1234, "n12v": 2345, "agnd": 3456, "IR": 9, "comment": "x"})";

// What the import stores: the working ir, cuv_t, xdelay and wl340 (no
// member: it stays), the factory copies, levels and reference levels.
QString importedValues(CfgSettingIni &optics)
{
    const McuCfg c = optics.getMcucfg();
    const FacInf f = optics.getFacInf();
    // Reads the working configuration and the factory info back from the stored settings.
    QString text = QStringLiteral("working %1 %2 %3 %4; factory %5 %6 %7;")
                           .arg(c.ir)
                           .arg(c.cuv_t)
                           .arg(c.xdelay)
                           .arg(int(c.wl340))
                           .arg(f.ir)
                           .arg(f.cuv_t)
                           .arg(f.xdelay);
    // Kept in the order that wavelengthField names them, so each label is printed beside its own
    // level.
    const quint8 levels[]
            = {f.wl340, f.wl405, f.wl450, f.wl505, f.wl546, f.wl600, f.wl630, f.wl700, f.wl800};
    for (int w = 0; w < 9; ++w)
        text += QStringLiteral(" %1 %2")
                        .arg(QLatin1String(CfgSettingIni::wavelengthField(w)))
                        .arg(int(levels[w]));
    return text
            + QStringLiteral("; %1 %2 %3")
                      .arg(f.p12V_threshold)
                      .arg(f.n12V_threshold)
                      .arg(f.IR_threshold);
}

// Traced from kEveryMember: xdelay 512.6 is stored as 513, the text cuv "60" as 60, and ad800 12
// as wl800 12. The working wl340 stays at 32 because no member sets it. The three thresholds come
// from p12v, n12v and agnd; IR and comment leave no trace here.
const QString kImported = QStringLiteral(
        "working 300 60 513 32; factory 300 60 513; wl340 201 wl405 202 wl450 203 wl505 204 "
        "wl546 205 wl600 206 wl630 207 wl700 208 wl800 12; 1234 2345 3456");

} // namespace

class tst_GetFactory : public QObject
{
    Q_OBJECT

private slots:
    void importsTheKnownMembers()
    {
        TempRoot root;
        DeviceSettingIni settings;
        CfgSettingIni optics;
        QVERIFY(root.writeFile("usb/config.bin", kEveryMember));
        QVERIFY(importFactoryData(root.path("usb/config.bin"), settings, optics));

        QCOMPARE(settings.getDeviceID(), QString("VK7-2026-0042"));
        QCOMPARE(importedValues(optics), kImported);
        QCOMPARE(optics.getMcucfg().wl1id.size(), 10); // stored back without growing
    }

    // The start imports while the device id is unset: an import whose
    // optical values were not stored leaves it so, and the next start takes
    // every value.
    void importCutBeforeTheOpticsIsDoneAgain()
    {
        TempRoot root;
        QVERIFY(root.writeFile("config.bin", kEveryMember));
        {
            DeviceSettingIni settings;
            CfgSettingIni optics;
            // The original bytes are kept so that they can be written back once the directory is
            // removed.
            const QByteArray stored = root.readFile("CfgSetting.ini");
            // A directory in its place: the optical file cannot be replaced.
            QVERIFY(QFile::remove("CfgSetting.ini"));
            QVERIFY(QDir().mkdir("CfgSetting.ini"));
            // A directory in place of CfgSetting.ini makes the optics store fail, and with it the
            // whole import.
            QVERIFY(!importFactoryData("config.bin", settings, optics));
            QVERIFY(QDir().rmdir("CfgSetting.ini"));
            QVERIFY(root.writeFile("CfgSetting.ini", stored));
        }

        DeviceSettingIni settings;
        CfgSettingIni optics;
        // Like the start, this imports only while the id is unset. Had the failed import stored
        // the id, this would be skipped and the optics would keep their old values.
        if (settings.getDeviceID() == QLatin1String("unset"))
            QVERIFY(importFactoryData("config.bin", settings, optics));
        QCOMPARE(importedValues(optics), kImported);
        QCOMPARE(settings.getDeviceID(), QString("VK7-2026-0042"));
    }

    void numericMachineIdIsTakenAsText()
    {
        TempRoot root;
        DeviceSettingIni settings;
        CfgSettingIni optics;
        // A whole number is stored as its decimal text; the fractional 4.5 in the bad-file rows is
        // rejected.
        QVERIFY(root.writeFile("config.bin", R"({"machineid": 20260042})"));
        QVERIFY(importFactoryData("config.bin", settings, optics));
        QCOMPARE(settings.getDeviceID(), QString("20260042"));
    }

    void machineIdAloneLeavesTheOpticsAsTheyWere()
    {
        TempRoot root;
        DeviceSettingIni settings;
        CfgSettingIni optics;
        QVERIFY(root.writeFile("config.bin", "{}")); // stores both sets as read
        QVERIFY(importFactoryData("config.bin", settings, optics));
        // Taken after the first import, so it holds the optics file as the import stores it.
        const QByteArray before = root.readFile("CfgSetting.ini");
        QVERIFY(root.writeFile("config.bin", R"({"machineid": "VK7-1"})"));
        QVERIFY(importFactoryData("config.bin", settings, optics));
        QCOMPARE(settings.getDeviceID(), QString("VK7-1"));
        QCOMPARE(root.readFile("CfgSetting.ini"), before);
    }

    void badFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("log");
        QTest::newRow("not JSON") << QByteArray("{\"ir\": 12,") << "not a JSON object";
        QTest::newRow("array root") << QByteArray("[1, 2]") << "not a JSON object";
        // An id that is valid on its own is still not stored when another member is bad: the whole
        // file is rejected.
        QTest::newRow("DA level 300") << QByteArray(R"({"machineid":"A","ad340":300})") << "ad340";
        QTest::newRow("negative") << QByteArray(R"({"machineid":"A","ir":-1})") << "ir";
        QTest::newRow("delay too big") << QByteArray(R"({"xdelay":65536})") << "xdelay";
        QTest::newRow("text no number") << QByteArray(R"({"cuv":"sixty"})") << "cuv";
        QTest::newRow("bool") << QByteArray(R"({"agnd":true})") << "agnd";
        QTest::newRow("empty id") << QByteArray(R"({"machineid":"","ir":140})") << "machineid";
        QTest::newRow("id with line feed")
                << QByteArray(R"({"machineid":"K7\nreboot","ir":140})") << "machineid";
        QTest::newRow("id with NUL") << QByteArray(R"({"machineid":"K7\u0000x"})") << "machineid";
        QTest::newRow("id with a path") << QByteArray(R"({"machineid":"../K7"})") << "machineid";
        QTest::newRow("id with a blank") << QByteArray(R"({"machineid":"K7 1"})") << "machineid";
        QTest::newRow("fractional id") << QByteArray(R"({"machineid":4.5})") << "machineid";
        QTest::newRow("id object") << QByteArray(R"({"machineid":{}})") << "machineid";
    }
    void badFilesChangeNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, log);
        TempRoot root;
        DeviceSettingIni settings;
        CfgSettingIni optics;
        optics.getFacInf();
        const QByteArray settingsBefore = root.readFile("Setting.ini");
        const QByteArray opticsBefore = root.readFile("CfgSetting.ini");
        QVERIFY(root.writeFile("config.bin", content));
        // A regular expression, so the warning only has to mention the member named in the row.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(log));
        QVERIFY(!importFactoryData("config.bin", settings, optics));
        QCOMPARE(root.readFile("Setting.ini"), settingsBefore);
        QCOMPARE(root.readFile("CfgSetting.ini"), opticsBefore);
        // A rejected file must not set the id.
        QCOMPARE(settings.getDeviceID(), QString("unset"));
    }

    void missingFileChangesNothing()
    {
        TempRoot root;
        DeviceSettingIni settings;
        CfgSettingIni optics;
        const QByteArray before = root.readFile("CfgSetting.ini");
        // With no config.bin in the root, the import fails and leaves the optics file unchanged.
        QVERIFY(!importFactoryData("config.bin", settings, optics));
        QCOMPARE(root.readFile("CfgSetting.ini"), before);
    }

    void withoutAUsbDiskTheWorkingDirectoryIsRead()
    {
        TempRoot root;
        QVERIFY(root.writeFile("config.bin", R"({"machineid": "VK7-WD"})"));
        // GetFactory takes no path. With only config.bin in the root, the id it reads lands in the
        // shared DeviceSettingIni instance.
        GetFactory();
        QCOMPARE(DeviceSettingIni::Instance()->getDeviceID(), QString("VK7-WD"));
    }
};

VK7_TEST(tst_GetFactory)
#include "tst_getfactory.moc"
