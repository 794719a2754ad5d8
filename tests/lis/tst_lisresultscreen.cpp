/*
 * Runs the result screen end to end against a real MLLP peer process. A rig of simulated
 * instruments is built first, then the program's link singleton is moved onto a thread of its own
 * and connected to the peer over loopback. A CheckResultDialog is then built twice: once for a
 * patient check and once for a QC run. No call beyond each constructor is made before the test
 * waits for the peer's next message, which it then reads raw and through Hl7Peer's parser. The
 * GlobalVariable members, MiQC devices and dialog overrides are set before the dialogs and put
 * back at the end, because other tests share these singletons.
 */
#include "hl7peer.h"
#include "mllppeer.h"
#include "resultfixture.h"
#include "rigdevices.h"
#include "testmain.h"
#include "thermalcapture.h"

#include "CmdComm/spidatathread.h"
#include "MiQC/miqc.h"
#include "TestCfg/projectthread.h"
#include "data/globalvariable.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "links/resultlinkprotocol.h"
#include "links/socketthread.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "ui/result/checkresultdialog.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// Real milliseconds allowed to each QTRY wait below; it only bounds a failure and adds no delay
// when the condition comes true sooner.
const int kWaitMs = 60000;

// The program's own link, in a thread of its own for the test, back in the
// main thread afterwards.
struct ProgramLink
{
    // The link is moved before the thread starts, so its slots run there from the first event.
    // Init goes through a blocking queued call, so it has finished in the link's thread before
    // slot_startConnect is queued.
    ProgramLink()
    {
        link->moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(link, &SocketThread::Init, Qt::BlockingQueuedConnection);
    }
    // The disconnect and the move back both run inside the link's thread through a blocking
    // lambda. An object can only be pushed to another thread by the thread that owns it, so the
    // move must happen there, and before quit() stops that thread's loop.
    ~ProgramLink()
    {
        SocketThread *l = link;
        QThread *main = QCoreApplication::instance()->thread();
        QMetaObject::invokeMethod(
                l,
                [l, main] {
                    l->DisconnectLis(1);
                    l->moveToThread(main);
                },
                Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    // The process-wide singleton, not owned here: the destructor hands it back to the main thread
    // and never deletes it.
    SocketThread *link = SocketThread::Instance();
    QThread thread;
};

} // namespace

class TestLisResultScreen : public QObject
{
    Q_OBJECT

private slots:
    // A finished check and a QC run reach the LIS at once while the link is
    // up: the check with the worklist order's birth date, patient type and
    // sample type, the QC run with its panel, lot and index whatever "-" the
    // device ID holds.
    void finishedCheckReachesTheLis()
    {
        // The LIS is a real process: its acknowledgement window runs in real time.
        const PeerTimeScale realPeer;
        InstrumentRig rig(QJsonObject {{"drawerMs", 600}}, QJsonObject());
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        ThermalCapture thermal;
        MllpPeer peer;
        QVERIFY2(peer.started(), qPrintable(peer.error()));
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("VK7-2026-0042"));
        NetLIS net;
        net.ip = QStringLiteral("127.0.0.1");
        net.port = QString::number(peer.port());
        // Way 1 is the TCP mode, as the link tests store it; type keeps whatever getNet() held.
        net.way = 1;
        DeviceSettingIni::Instance()->setNet(net, DeviceSettingIni::Instance()->getNet());
        ProgramLink lis;
        QMetaObject::invokeMethod(lis.link, &SocketThread::slot_startConnect, Qt::QueuedConnection);
        // The dialogs send only while the link is up, so both are built after this.
        QTRY_VERIFY_WITH_TIMEOUT(lis.link->bConnected, kWaitMs);

        GlobalVariable::serror = false;
        GlobalVariable::scancel = false;
        GlobalVariable::gs_starupType = 0;
        GlobalVariable::scannertype = 0;
        GlobalVariable::g_mapCriticalItems.clear();
        GlobalVariable::sanalyzeresult = AnalyzeResult();
        GlobalVariable::sanalyzeresult.setDateTime(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        // These values come out again as OBR-45 to OBR-47 of the QC message: the 1 as "01", "2612"
        // unchanged and 7 as "7".
        GlobalVariable::spanellotindex = {1, QStringLiteral("2612"), 7, QStringLiteral("M"), 0};
        PatientInfo p;
        p.setID(QStringLiteral("P1"));
        p.setName(QStringLiteral("Li Si"));
        p.setSex(QStringLiteral("female"));
        p.setAge(-1);
        GlobalVariable::spatient = p;
        // The worklist order, not the patient record, supplies PID-7 (birthday), PID-18 (ward) and
        // OBR-15 (dsp26) in the checks below.
        PatientGet order;
        order.name = QStringLiteral("Li Si");
        order.id = QStringLiteral("P1");
        order.birthday = QStringLiteral("19800101");
        order.sex = QStringLiteral("F");
        order.ward = QStringLiteral("ward 5");
        order.dsp26 = QStringLiteral("venous serum");
        order.department = QStringLiteral("ICU");
        GlobalVariable::spatientget = order;
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get()});
        MiQC::setProgramEnd([] {});
        CheckResultDialog::setRunBitsOverride(true, 0);
        // The modal runner returns 1 at once, so no dialog waits for a click.
        CheckResultDialog::setModalRunner([](QDialog &) { return 1; });

        CLS_ComCycleThread channel {rig.link.get(), rig.motor.get()};
        CLS_ReadSpiThread reader {rig.collect.get()};
        RunDevices d = rigDevices(rig, &channel, &reader);
        const QString items = QStringLiteral("ALT:30,AST:30");
        ProjectInfo project = ResultFixture::project(items);
        project.panelid = 1;
        const QMap<QString, TestRes> results = ResultFixture::run(items);
        auto run = std::make_unique<ProjectThread>(&project, d);
        // Built with a null parent; clearing WA_DeleteOnClose leaves the test's delete as the one
        // owner.
        auto *screen = new CheckResultDialog(*run, project, results, GlobalVariable::PatientSample,
                                             nullptr, d, thermal.printer.get());
        screen->setAttribute(Qt::WA_DeleteOnClose, false);

        QTRY_COMPARE_WITH_TIMEOUT(peer.messages().size(), 1, kWaitMs);
        const QByteArray m = peer.messages().at(0).raw;
        QCOMPARE(peer.messages().at(0).type, QStringLiteral("ORU^R01"));
        QVERIFY(m.contains("PID|1||P1|"));
        QVERIFY(m.contains("|ALT|") && m.contains("|AST|"));
        QString error;
        const QJsonArray check = Hl7Peer::parse({m}, &error).at(0).toArray();
        QVERIFY2(!check.isEmpty(), qPrintable(error));
        QCOMPARE(Hl7Peer::field(check, QStringLiteral("PID"), 7), QStringLiteral("19800101"));
        QCOMPARE(Hl7Peer::field(check, QStringLiteral("PID"), 18), QStringLiteral("ward 5"));
        QCOMPARE(Hl7Peer::field(check, QStringLiteral("OBR"), 15), QStringLiteral("venous serum"));

        // The first dialog is deleted and a fresh ProjectThread is made before the QC dialog,
        // which reuses the same project and results.
        delete screen;
        run = std::make_unique<ProjectThread>(&project, d);
        screen = new CheckResultDialog(*run, project, results, GlobalVariable::QualityControl,
                                       nullptr, d, thermal.printer.get());
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        QTRY_COMPARE_WITH_TIMEOUT(peer.messages().size(), 2, kWaitMs);
        const QByteArray qc = peer.messages().at(1).raw;
        // The first segment's field 15 set to "2" marks the message as a QC run.
        QCOMPARE(qc.split('\r').value(0).split('|').value(15), QByteArray("2")); // a QC run
        // One OBX segment for each of the two items, ALT and AST.
        QCOMPARE(qc.count("\rOBX|"), 2);
        const QJsonArray qcRun = Hl7Peer::parse({qc}, &error).at(0).toArray();
        QVERIFY2(!qcRun.isEmpty(), qPrintable(error));
        QCOMPARE(Hl7Peer::field(qcRun, QStringLiteral("OBR"), 45), QStringLiteral("01"));
        QCOMPARE(Hl7Peer::field(qcRun, QStringLiteral("OBR"), 46), QStringLiteral("2612"));
        QCOMPARE(Hl7Peer::field(qcRun, QStringLiteral("OBR"), 47), QStringLiteral("7"));

        // Cleanup runs in reverse: the dialog, then its run, then the overrides, the QC devices,
        // the stored record and the order, so later tests start clean.
        delete screen;
        run.reset();
        CheckResultDialog::setModalRunner(nullptr);
        CheckResultDialog::setRunBitsOverride(false);
        MiQC::setDevices({});
        ResultLinkProtocol::clearCurrentRecord();
        GlobalVariable::spatientget = PatientGet();
    }
};

VK7_TEST(TestLisResultScreen)
#include "tst_lisresultscreen.moc"
