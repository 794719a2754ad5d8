/*
 * Runs a finished check through the program's own singletons to see a single result reach both
 * Bluetooth paths. An InstrumentRig supplies the devices, ModelThread hosts a simulated phone and
 * module, and a CheckResultDialog built over a ProjectThread sends the result. The dialog's modal
 * run and run bits are overridden so nothing waits for input. Cleanup resets those overrides and
 * MiQC's devices so later tests see the defaults.
 */
#include "testmain.h"

#include "btmodulemodel.h"
#include "hl7peer.h"
#include "instrumentrig.h"
#include "linkpeer.h"
#include "phonemodel.h"
#include "resultfixture.h"
#include "rigdevices.h"
#include "thermalcapture.h"

#include "CmdComm/spidatathread.h"
#include "MiQC/miqc.h"
#include "TestCfg/projectthread.h"
#include "data/globalvariable.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "links/bluetooth.h"
#include "links/bluetoothadapter.h"
#include "links/bluetoothconnect.h"
#include "links/resultlinkprotocol.h"
#include "settings/devicesettingini.h"
#include "ui/result/checkresultdialog.h"

namespace {

// The bound for each wait on a link message.
const int kWaitMs = 60000;

} // namespace

class tst_ResultSend : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        CheckResultDialog::setModalRunner(nullptr);
        CheckResultDialog::setRunBitsOverride(false);
        MiQC::setDevices({});
    }

    // A finished check on the result screen reaches the connected phone and
    // the module's peer.
    void finishedCheckReachesBothLinks()
    {
        InstrumentRig rig(QJsonObject {{"drawerMs", 600}}, QJsonObject());
        // The rig reports its own setup error text, which is shown if it failed to start.
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        ThermalCapture thermal;
        ModelThread<PhoneModel> phone;
        QVERIFY2(phone.started, qPrintable(phone.error));
        ModelThread<BtModuleModel> module;
        QVERIFY2(module.started, qPrintable(module.error));
        DeviceSettingIni::Instance()->reloadIni();
        // The program's links, serving this test's root.
        BluetoothConnect::Instance();
        // Closing and reopening the adapter, and stopping the module link before starting it,
        // bring both singletons up again after the settings were reloaded.
        QBluetooth::getInstance()->close();
        QBluetooth::getInstance()->open();
        BlueTooth::Instance()->stopCom();
        QVERIFY(BlueTooth::Instance()->startCom());
        // Connects on the phone's own thread; the wait below confirms the link accepted it.
        QVERIFY(phone.onModel([&phone] { return phone.model->connectToInstrument(); }));
        QTRY_VERIFY(BluetoothConnect::bConnected);

        // The globals are reset so that the result screen's patient, sample time and panel lot
        // come only from this test.
        GlobalVariable::serror = false;
        GlobalVariable::scancel = false;
        GlobalVariable::gs_starupType = 0;
        GlobalVariable::scannertype = 0;
        GlobalVariable::g_mapCriticalItems.clear();
        GlobalVariable::sanalyzeresult = AnalyzeResult();
        GlobalVariable::sanalyzeresult.setDateTime(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        GlobalVariable::spanellotindex = {1, QStringLiteral("2612"), 7, QStringLiteral("M"), 0};
        PatientInfo p;
        p.setID(QStringLiteral("P1"));
        p.setName(QStringLiteral("Li Si"));
        p.setSex(QStringLiteral("female"));
        p.setAge(40);
        GlobalVariable::spatient = p;
        GlobalVariable::spatientget = PatientGet();
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get()});
        // MiQC's program-end hook is replaced by an empty function for this run.
        MiQC::setProgramEnd([] {});
        CheckResultDialog::setRunBitsOverride(true, 0);
        // The modal runner returns 1 at once, so the screen's dialogs never block.
        CheckResultDialog::setModalRunner([](QDialog &) { return 1; });

        CLS_ComCycleThread channel {rig.link.get(), rig.motor.get()};
        CLS_ReadSpiThread reader {rig.collect.get()};
        RunDevices d = rigDevices(rig, &channel, &reader);
        const QString items = QStringLiteral("ALT:30,AST:30");
        ProjectInfo project = ResultFixture::project(items);
        project.panelid = 1;
        const QMap<QString, TestRes> results = ResultFixture::run(items);
        auto run = std::make_unique<ProjectThread>(&project, d);
        // Gone before the printer, also when a check below fails.
        std::unique_ptr<CheckResultDialog> screen(
                new CheckResultDialog(*run, project, results, GlobalVariable::PatientSample,
                                      nullptr, d, thermal.printer.get()));
        // Deletion stays with the unique_ptr instead of happening on close.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);

        // No further step is taken after building the screen; these waits show that one message
        // arrived on each link.
        QTRY_COMPARE_WITH_TIMEOUT(LinkPeer::messages(phone.model->received()).size(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(LinkPeer::messages(module.model->received()).size(), 1, kWaitMs);
        const QList<QByteArray> sent = {LinkPeer::messages(phone.model->received()).at(0),
                                        LinkPeer::messages(module.model->received()).at(0)};
        QString error;
        const QJsonArray parsed = Hl7Peer::parse(sent, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (int i = 0; i < 2; ++i) {
            // Both parsed messages carry P1 in PID-3, and each raw message includes both test
            // items.
            QCOMPARE(Hl7Peer::field(parsed.at(i).toArray(), "PID", 3), QStringLiteral("P1"));
            QVERIFY(sent.at(i).contains("|ALT|") && sent.at(i).contains("|AST|"));
        }

        // The screen is destroyed before the run it was built over.
        screen.reset();
        run.reset();
        phone.onModel([&phone] {
            phone.model->leave();
            return true;
        });
        QTRY_VERIFY(!BluetoothConnect::bConnected);
        BlueTooth::Instance()->stopCom();
        // Clears the record the result protocol keeps, so the next test starts without it.
        ResultLinkProtocol::clearCurrentRecord();
    }
};

VK7_TEST(tst_ResultSend)
#include "tst_resultsend.moc"
