#include "device/getfactory.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QFile>
#include <QRegularExpression>

class tst_GetFactory : public QObject
{
    Q_OBJECT

private slots:
    void importsTheKnownMembers()
    {
        TempRoot root;
        DeviceSettingIni settings;
        CfgSettingIni optics;
        QVERIFY(root.writeFile("usb/config.bin", R"({"machineid": "VK7-2026-0042",
            "ir": 300, "cuv": "60", "xdelay": 512.6, "ad340": 200, "ad800": 12,
            "p12v": 1234, "n12v": 2345, "agnd": 3456, "IR": 9, "comment": "x"})"));
        QVERIFY(importFactoryData(root.path("usb/config.bin"), settings, optics));

        QCOMPARE(settings.getDeviceID(), QString("VK7-2026-0042"));
        const McuCfg c = optics.getMcucfg();
        QCOMPARE(QVector<int>({c.ir, c.cuv_t, c.xdelay, c.wl340}),
                 QVector<int>({300, 60, 513, 32}));
        const FacInf f = optics.getFacInf();
        QCOMPARE(QVector<int>({f.ir, f.cuv_t, f.xdelay, f.wl340, f.wl800, f.p12V_threshold,
                               f.n12V_threshold, f.IR_threshold}),
                 QVector<int>({300, 60, 513, 200, 12, 1234, 2345, 3456}));
        QCOMPARE(c.wl1id.size(), 10); // stored back without growing
    }

    void numericMachineIdIsTakenAsText()
    {
        TempRoot root;
        DeviceSettingIni settings;
        CfgSettingIni optics;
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
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(log));
        QVERIFY(!importFactoryData("config.bin", settings, optics));
        QCOMPARE(root.readFile("Setting.ini"), settingsBefore);
        QCOMPARE(root.readFile("CfgSetting.ini"), opticsBefore);
        QCOMPARE(settings.getDeviceID(), QString("unset"));
    }

    void missingFileChangesNothing()
    {
        TempRoot root;
        DeviceSettingIni settings;
        CfgSettingIni optics;
        const QByteArray before = root.readFile("CfgSetting.ini");
        QVERIFY(!importFactoryData("config.bin", settings, optics));
        QCOMPARE(root.readFile("CfgSetting.ini"), before);
    }

    void withoutAUsbDiskTheWorkingDirectoryIsRead()
    {
        TempRoot root;
        QVERIFY(root.writeFile("config.bin", R"({"machineid": "VK7-WD"})"));
        GetFactory();
        QCOMPARE(DeviceSettingIni::Instance()->getDeviceID(), QString("VK7-WD"));
    }
};

VK7_TEST(tst_GetFactory)
#include "tst_getfactory.moc"
