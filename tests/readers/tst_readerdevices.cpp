/*
 * Drives each reader controller against simulated devices in a SimRig: the scan engine, the
 * handheld barcode reader, the QR camera, the identity-card module and the USB disk, plus the
 * device watcher's hot-plug handling. The controllers are process-wide singletons, and the camera
 * controllers live in the static GQRCtrlMap, so init and cleanup reset that shared state around
 * every test. Each test adds its models before touching a controller, so the device is present
 * when the controller looks for it. Caught records the controllers' signals after they are queued
 * into the test thread.
 */
#include "acmreadermodel.h"
#include "data/vorikacode.h"
#include "device/barcodectl.h"
#include "device/idcardctl.h"
#include "device/qdevicewatcher.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"
#include "device/usbctl.h"
#include "data/globalvariable.h"
#include "idcardmodel.h"
#include "qrcameramodel.h"
#include "readerrig.h"
#include "simuevent.h"
#include "platform/commandrunner.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "usbdiskmodel.h"

#include <QFile>
#include <QJsonArray>

namespace {
// Copies the extra fields and then sets "event", so an "event" key inside more is overwritten by
// name.
QJsonObject simEvent(const char *name, const QJsonObject &more = QJsonObject())
{
    QJsonObject e = more;
    e.insert("event", name);
    return e;
}

// The card the module model holds; cardReader expects parseRecord to give these values back, with
// sex "1" as 1 and birth "19900615" as QDate(1990, 6, 15).
QJsonObject card()
{
    return QJsonObject {{"name", QString::fromUtf8("张三")},
                        {"sex", "1"},
                        {"birth", "19900615"},
                        {"id", "110101199006150011"}};
}

// What the main window does when the watcher reports the camera module.
void followCamera(QDeviceWatcher *watcher)
{
    // A controller is created only when the map is empty, so a repeated arrival report does not
    // add a second controller.
    QObject::connect(watcher, &QDeviceWatcher::Signals_Added_QRmachine, watcher, [] {
        if (QRCtrl::GQRCtrlMap.isEmpty())
            QRCtrl::InitQRCtrl();
    });
    QObject::connect(watcher, &QDeviceWatcher::Signals_Removed_QRmachine, watcher, [] {
        // Deletes only when exactly one controller is in the map, and clears the map afterwards so
        // no deleted pointer is left in it.
        if (QRCtrl::GQRCtrlMap.size() == 1) {
            delete QRCtrl::GQRCtrlMap.first();
            QRCtrl::GQRCtrlMap.clear();
        }
    });
}
} // namespace

class tst_ReaderDevices : public QObject
{
    Q_OBJECT

private slots:
    // The decoder and the ID-mode flag are global, so a panel id decoded in one test would
    // otherwise satisfy the next test's checks.
    void init()
    {
        VorikaCode::Instance()->clearInfo();
        GlobalVariable::isIDwidget = false;
    }
    void cleanup()
    {
        ScanEngineCtl::Instance()->CloseComm();
        BarCodeCtl::Instance()->CloseComm();
        IDCardCtl::Instance()->CloseComm();
        // qDeleteAll leaves the deleted pointers in the map, so the clear on the next line is
        // needed before a later test reads GQRCtrlMap.
        qDeleteAll(QRCtrl::GQRCtrlMap);
        QRCtrl::GQRCtrlMap.clear();
        GlobalVariable::isIDwidget = false;
    }

    // Triggered as the panel-code screen does it: every rejection clears the
    // decoder and triggers again until the engine's read arrives.
    void scanEngine_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("idMode");
        QTest::addColumn<QByteArray>("reads");
        QTest::addColumn<int>("panelId");
        QTest::addColumn<QString>("id");
        QTest::newRow("type 1, old panel code") << 1 << false << Codes::oldFrame(20) << 20 << "";
        QTest::newRow("type 1, new panel code") << 1 << false << Codes::newFrame(21) << 21 << "";
        // An ID read decodes no panel code, so the expected panelId is 0, and "No.0042\r\n" must
        // yield the id "0042".
        QTest::newRow("type 1, ID") << 1 << true << QByteArray("No.0042\r\n") << 0 << "0042";
        QTest::newRow("type 2, ID behind prefix")
                << 2 << true << QByteArray("654321") << 0 << "654321";
    }
    void scanEngine()
    {
        QFETCH(int, type);
        QFETCH(bool, idMode);
        QFETCH(QByteArray, reads);
        QFETCH(int, panelId);
        SimRig rig;
        auto *engine = rig.add(new AcmReaderModel(AcmReaderModel::ScanEngine),
                               {{"present", true}, {"type", type}, {"text", QString(reads)}});
        QVERIFY(engine);
        // A handheld reader of the same maker comes first and is passed over.
        QVERIFY(rig.add(new AcmReaderModel(AcmReaderModel::BarcodeReader),
                        {{"present", true}, {"usb", "1-0"}}));

        ScanEngineCtl *reader = ScanEngineCtl::Instance();
        // The second call, made on a port that is already open, must still report true.
        QVERIFY(reader->CommCanOpend());
        QCOMPARE(reader->engineType(), type);
        QVERIFY(reader->CommCanOpend()); // already open
        GlobalVariable::isIDwidget = idMode;
        Caught code(reader, &ScanEngineCtl::getcode);
        Caught id(reader, &ScanEngineCtl::getcode_ID);
        // The retrigger is queued, so it runs in the test thread after the rejection signal has
        // been emitted from the reader's thread.
        QMetaObject::Connection retrigger = connect(
                reader, idMode ? &ScanEngineCtl::getwrongcode_ID : &ScanEngineCtl::getwrongcode,
                this,
                // Only a new trigger: clearing the decoder here could land after the
                // reading thread has already decoded the next read and wipe it.
                [reader] { reader->SetScan(); },
                Qt::QueuedConnection);
        // The reading loop is started before the first trigger, so the engine's reply has a reader
        // waiting for it.
        reader->StartThread();
        reader->SetScan();
        // Exactly one of the two success signals is expected; after it, the retrigger is
        // disconnected so no further trigger follows.
        QTRY_COMPARE(code.count() + id.count(), 1);
        disconnect(retrigger);
        QCOMPARE(VorikaCode::Instance()->panelId, panelId);
        if (idMode)
            QTEST(id.at(0).at(0).toString(), "id");
        QTRY_VERIFY(reader->isFinished()); // one read, then the loop ends

        reader->CloseComm();
        QVERIFY(!reader->isOpen());
        // Records the engine's trigger count; a SetScan on the closed reader must not reach the
        // engine, so the count is the same after 20 ms.
        const int triggers = SimRig::onModel(engine, [engine] { return engine->triggers(); });
        reader->SetScan();
        QTest::qWait(20);
        QCOMPARE(SimRig::onModel(engine, [engine] { return engine->triggers(); }), triggers);
    }

    void barcodeReader()
    {
        SimRig rig;
        // Same vendor as an accepted reader, other product: passed over.
        QVERIFY(rig.add(new AcmReaderModel(AcmReaderModel::BarcodeReader),
                        {{"present", true},
                         {"vid", "6666"},
                         {"pid", "1234"},
                         {"usb", "1-0"},
                         {"port", "ttyACM3"}}));
        // This model is given the vendor and product ids that the controller accepts, unlike the
        // first reader, which the controller passes over.
        auto *handheld = rig.add(new AcmReaderModel(AcmReaderModel::BarcodeReader),
                                 {{"present", true}, {"vid", "AC90"}, {"pid", "3003"}});
        QVERIFY(handheld);
        BarCodeCtl *reader = BarCodeCtl::Instance();
        QVERIFY(reader->CommCanOpend());
        QVERIFY(reader->CommCanOpend());
        Caught code(reader, &BarCodeCtl::getcode);
        Caught machine(reader, &BarCodeCtl::machineid);

        SimRig::event(handheld, simEvent("scan", {{"text", QString(Codes::newFrame(21))}}));
        QTRY_COMPARE(code.count(), 1);
        QCOMPARE(VorikaCode::Instance()->panelId, 21);
        // It keeps polling after a success.
        SimRig::event(handheld, simEvent("scan", {{"text", "HEADVK0123456789ABCDEFEND"}}));
        // The machine id is the text between the frame's leading "HEAD" and trailing "END":
        // "HEADVK0123456789ABCDEFEND" gives "VK0123456789ABCDEF".
        QTRY_COMPARE(machine.count(), 1);
        QCOMPARE(machine.at(0).at(0).toString(), QString("VK0123456789ABCDEF"));
    }

    void camera()
    {
        SimRig rig;
        auto *camera = rig.add(
                new QrCameraModel,
                {{"present", true}, {"count", 2}, {"text", QString(Codes::oldFrame(20))}});
        QVERIFY(camera);
        // The model presents two devices, yet InitQRCtrl reports and creates one controller,
        // stored under key 1.
        QCOMPARE(QRCtrl::GetAllDevices(), 2);
        QCOMPARE(QRCtrl::InitQRCtrl(), 1);
        QCOMPARE(QRCtrl::GQRCtrlMap.size(), 1);
        QRCtrl *reader = QRCtrl::GQRCtrlMap.value(1);
        QCOMPARE(QRCtrl::GConnectedQRCtrl.size(), 1);

        Caught success(reader, &QRCtrl::DecodeSuccess);
        QMetaObject::Connection retrigger = connect(
                reader, &QRCtrl::getwrongcode, this,
                // Only a new trigger: clearing the decoder here could land after the
                // reading thread has already decoded the frame and wipe it.
                [reader] { reader->QRCtrlSetCamara(); },
                Qt::QueuedConnection);
        reader->Start();
        reader->QRCtrlSetCamara();
        QTRY_COMPARE(success.count(), 1);
        disconnect(retrigger);
        QCOMPARE(VorikaCode::Instance()->panelId, 20);
        QTRY_VERIFY(reader->isFinished());

        // Asked again while the camera lives: it stays in the map.
        QCOMPARE(QRCtrl::InitQRCtrl(), 1);
        QCOMPARE(QRCtrl::GQRCtrlMap.value(1), reader);
        // The checks after this line require that deleting the controller removes it from
        // GConnectedQRCtrl and brings numObjects back to 0.
        delete reader;
        QRCtrl::GQRCtrlMap.clear();
        QVERIFY(QRCtrl::GConnectedQRCtrl.isEmpty());
        QCOMPARE(QRCtrl::numObjects, 0);
    }

    void cameraAbsent()
    {
        SimRig rig;
        // With no camera present, InitQRCtrl creates nothing and returns 0, and m_nType still
        // reads 1.
        QCOMPARE(QRCtrl::InitQRCtrl(), 0);
        QCOMPARE(QRCtrl::m_nType, 1);
        QVERIFY(QRCtrl::GQRCtrlMap.isEmpty());
        // Any status code without a known text, such as 0x42, maps to "Unknown status".
        QCOMPARE(QRCtrl::GetHidUartStatusStr(0x12), QString("Read timed out"));
        QCOMPARE(QRCtrl::GetHidUartStatusStr(0x42), QString("Unknown status"));
    }

    // The card sequence with the module's faults: a lost or spoilt answer times
    // out and begins again from initialise; a short read gives no record.
    void cardReader_data()
    {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("record");
        QTest::newRow("clean") << QJsonObject() << true;
        QTest::newRow("checksum error") << QJsonObject {{"badChecksum", 1}} << true;
        QTest::newRow("lost answer") << QJsonObject {{"dropReplies", 1}} << true;
        // Only a short read ends with no record; a checksum error or a lost answer times out, and
        // the retried sequence still delivers the card.
        QTest::newRow("short read") << QJsonObject {{"shortRead", true}} << false;
    }
    void cardReader()
    {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, record);
        SimRig rig;
        auto *module = rig.add(new IdCardModel, {{"present", true}, {"card", card()}});
        QVERIFY(module);
        IDCardCtl *reader = IDCardCtl::Instance();
        QCOMPARE(reader->getcomm(), QString("ttyUSB0"));
        {
            TimeScaleFloor floor(0.2); // the open's answer, against scheduling pauses
            QVERIFY(reader->StartComm());
        }
        QVERIFY(reader->isOpen());

        SimRig::event(module, simEvent("fault", fault));
        Caught patient(reader, &IDCardCtl::GetPatient);
        reader->Start();
        if (record) {
            QTRY_COMPARE(patient.count(), 1);
            const QByteArray block = patient.at(0).at(0).toByteArray();
            QCOMPARE(block.size(), IDCardCtl::kRecordSize);
            const IDCardCtl::CardRecord c = IDCardCtl::parseRecord(block);
            QCOMPARE(c.name, QString::fromUtf8("张三"));
            QCOMPARE(c.sex, 1);
            QCOMPARE(c.birthDate, QDate(1990, 6, 15));
            QCOMPARE(c.idNumber, QString("110101199006150011"));
        } else {
            // A short read must restart the sequence: the test waits until the read command has
            // been sent at least twice, and checks that no record was emitted along the way.
            QTRY_VERIFY(
                    SimRig::onModel(module, [module] { return module->commands().count("3001"); })
                    >= 2);
            QCOMPARE(patient.count(), 0);
        }
        const QStringList sent = SimRig::onModel(module, [module] { return module->commands(); });
        // StartComm's initialise, then the sequence (again from initialise after a fault).
        QCOMPARE(sent.mid(0, 2), QStringList({"11ff", "11ff"}));
        if (!fault.isEmpty() && record)
            QCOMPARE(sent.at(2), QString("11ff"));
        // In every row the sequence reaches the select command at least once.
        QVERIFY(sent.contains("2002"));
    }

    void cardReaderAbsent()
    {
        SimRig rig;
        IDCardCtl *reader = IDCardCtl::Instance();
        // With no adapter listed, the port name reads as a single space, and StartComm fails.
        QCOMPARE(reader->getcomm(), QString(" ")); // no adapter listed
        QVERIFY(!reader->StartComm());
        QVERIFY(rig.add(new IdCardModel, {{"present", true}, {"silent", true}}));
        // A module that never answers still leaves StartComm failing, because the open waits for
        // the module's reply.
        QVERIFY(!reader->StartComm());
        QVERIFY(!reader->isOpen());
    }

    void ageFromFullBirthDate_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age");
        QTest::newRow("day before birthday") << QDate(2026, 6, 14) << 35;
        QTest::newRow("birthday") << QDate(2026, 6, 15) << 36;
        QTest::newRow("new year") << QDate(2026, 1, 1) << 35;
    }
    void ageFromFullBirthDate()
    {
        QFETCH(QDate, today);
        // An age counts a year only once the birthday is reached: from 1990-06-15, the date
        // 2026-06-14 gives 35 and 2026-06-15 gives 36.
        QTEST(IDCardCtl::ageYears(QDate(1990, 6, 15), today), "age");
    }

    // Each device's arrival opens its reader and its removal closes it.
    void hotPlug()
    {
        SimRig rig;
        // These models are added without "present", so nothing is attached until each one's plug
        // event.
        auto *engine = rig.add(new AcmReaderModel(AcmReaderModel::ScanEngine));
        auto *handheld = rig.add(new AcmReaderModel(AcmReaderModel::BarcodeReader));
        auto *camera = rig.add(new QrCameraModel);
        auto *module = rig.add(new IdCardModel, {{"card", card()}});
        QVERIFY(engine && handheld && camera && module);
        QDeviceWatcher watcher;
        QVERIFY(watcher.start());
        followCamera(&watcher);

        SimRig::event(engine, simEvent("plug"));
        QTRY_VERIFY(ScanEngineCtl::Instance()->isOpen());
        SimRig::event(handheld, simEvent("plug"));
        QTRY_VERIFY(BarCodeCtl::Instance()->isOpen());
        SimRig::event(camera, simEvent("plug"));
        QTRY_COMPARE(QRCtrl::GQRCtrlMap.size(), 1);
        SimRig::event(module, simEvent("plug"));
        QTRY_VERIFY(IDCardCtl::Instance()->isOpen());

        SimRig::event(engine, simEvent("unplug"));
        QTRY_VERIFY(!ScanEngineCtl::Instance()->isOpen());
        // Removing the engine closes only its own reader; the handheld's reader stays open.
        QVERIFY(BarCodeCtl::Instance()->isOpen());
        SimRig::event(handheld, simEvent("unplug"));
        QTRY_VERIFY(!BarCodeCtl::Instance()->isOpen());
        SimRig::event(camera, simEvent("unplug"));
        QTRY_VERIFY(QRCtrl::GQRCtrlMap.isEmpty());
        // The camera's removal goes through followCamera's handler, which deletes the controller,
        // so no controller object remains.
        QCOMPARE(QRCtrl::numObjects, 0);
        SimRig::event(module, simEvent("unplug"));
        QTRY_VERIFY(!IDCardCtl::Instance()->isOpen());

        // Back again: the camera reconnects.
        SimRig::event(camera, simEvent("plug"));
        QTRY_COMPARE(QRCtrl::GQRCtrlMap.size(), 1);
    }

    // A header acts on the key an earlier message's MODALIAS left; other
    // actions leave the key waiting.
    void watcherKeepsKeyOverOtherActions()
    {
        SimRig rig;
        QVERIFY(rig.add(new AcmReaderModel(AcmReaderModel::BarcodeReader), {{"present", true}}));
        QDeviceWatcher watcher;
        QVERIFY(watcher.start());
        SimUevent kernel;
        const QString interface = "/devices/usb1/1-2/1-2:1.0";
        // A MODALIAS alone opens nothing, and a following "change" message must not use up or drop
        // the key it left.
        kernel.send("add", interface, {{"MODALIAS", "usb:v1EABp1306d0100dc02"}});
        kernel.send("change", interface, {});
        // The wait gives the watcher time to act; the reader must still be closed afterwards.
        QTest::qWait(50);
        QVERIFY(!BarCodeCtl::Instance()->isOpen());
        // The tty node's DEVNAME, under the interface whose key is still waiting, is what opens
        // the barcode reader.
        kernel.send("add", interface + "/tty/ttyACM1", {{"DEVNAME", "ttyACM1"}});
        QTRY_VERIFY(BarCodeCtl::Instance()->isOpen());
        // Another maker's device sets the key but opens nothing.
        kernel.send("add", "/devices/usb1/1-7/1-7:1.0", {{"MODALIAS", "usb:v0BDAp8179d0000"}});
        // The other maker's key and the remove of its device leave the already open reader open.
        kernel.send("remove", "/devices/usb1/1-7", {});
        QTest::qWait(50);
        QVERIFY(BarCodeCtl::Instance()->isOpen());
    }

    void usbDisk()
    {
        SimRig rig;
        // With no disk present the name is empty.
        QCOMPARE(USBCtl::Instance()->USBname(), QString());
        auto *disk = rig.add(new UsbDiskModel,
                             {{"present", true}, {"name", "sdb1"}, {"mounted", false}});
        QVERIFY(disk);
        // A partition node that is never mounted sorts first and is passed over.
        QVERIFY(rig.root.writeFile("/dev/sda1", QByteArray()));
        QCOMPARE(USBCtl::Instance()->USBname(), QString());
        SimRig::event(disk, simEvent("mount"));
        // Once mounted, the disk is reported as its mount directory with a trailing slash;
        // unplugging it returns the name to empty.
        QCOMPARE(USBCtl::Instance()->USBname(), QString("/media/sdb1/"));
        SimRig::event(disk, simEvent("unplug"));
        QCOMPARE(USBCtl::Instance()->USBname(), QString());
        // Every records query asks: a directory read, no tool started.
        QCOMPARE(CommandRunner::journal().filter(QStringLiteral("find")), QStringList());
    }
};

VK7_TEST(tst_ReaderDevices)
#include "tst_readerdevices.moc"
