/*
 * Drives pcconnect against a simulated PC, PcPeerModel, which records what the link writes. Cable
 * builds a fresh settings root, reloads it, opens a link and counts its getpatient signals. A test
 * pushes raw bytes in with send and inspects what came out through messages() for HL7 output and
 * replies() for plain-text answers. The tests cover the line settings chosen by the rate index,
 * the PC's commands, a very long message, stop/start ordering, the path from the result screen and
 * a missing port.
 */
#include "dbfixture.h"
#include "instrumentrig.h"
#include "pcpeermodel.h"
#include "resultfixture.h"
#include "rigdevices.h"
#include "testmain.h"
#include "thermalcapture.h"

#include "CmdComm/spidatathread.h"
#include "MiQC/miqc.h"
#include "TestCfg/projectthread.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "links/pcconnect.h"
#include "settings/devicesettingini.h"
#include "ui/result/checkresultdialog.h"

#include <QJsonArray>

namespace {

// An upper bound for each QTRY wait; each check passes as soon as its condition holds.
const int kWaitMs = 60000;

// Wraps a bare HL7 message in the start byte and the end-byte-plus-return pair that the PC sends
// on the line.
QByteArray framed(const QByteArray &m)
{
    return '\x0b' + m + "\x1c\x0d";
}

// The PID-3 of a result message, "QC" for a QC run, "AA"/"AE" for an acknowledgement.
QString brief(const QByteArray &m)
{
    // Acknowledgements are recognised first by their MSA code, since they also begin with MSH.
    if (m.contains("MSA|AA"))
        return QStringLiteral("AA");
    if (m.contains("MSA|AE"))
        return QStringLiteral("AE");
    const QList<QByteArray> segments = m.split('\r');
    // Index 15 of the split MSH line is MSH-16, because the field separator is itself MSH-1. A
    // value of 2 marks a QC message.
    if (segments.value(0).split('|').value(15) == "2")
        return QStringLiteral("QC");
    for (const QByteArray &s : segments) {
        if (s.startsWith("PID|"))
            return QString::fromUtf8(s.split('|').value(3));
    }
    // Anything unrecognised becomes "?", so an unexpected message fails the comparison rather than
    // the lookup.
    return QStringLiteral("?");
}

// A fresh root with the given settings, the PC on the cable, and the link.
struct Cable
{
    // written is initialised from root, which is declared before it, so Setting.ini exists before
    // reloadIni reads it. pc is also built before this body runs, so the simulated port exists
    // when the link opens.
    explicit Cable(const QByteArray &settings = "[device]\ndeviceID=K7SIM00001\n")
        : written(root.writeFile(QStringLiteral("Setting.ini"), settings))
    {
        DeviceSettingIni::Instance()->reloadIni();
        link = std::make_unique<pcconnect>();
        // Queued, so orders only rises while the test's event loop runs, which the QTRY macros
        // provide.
        QObject::connect(
                link.get(), &pcconnect::getpatient, &counter, [this] { ++orders; },
                Qt::QueuedConnection);
    }
    ~Cable()
    {
        // Reset explicitly so the link goes before counter, which member order alone would destroy
        // first. patientvec is global and is cleared so orders do not leak into the next test.
        link.reset();
        GlobalVariable::patientvec.clear();
    }
    void send(const QByteArray &bytes)
    {
        // The bytes travel to the model as hex inside a JSON event, so frame bytes and any other
        // value pass through unchanged.
        pc.event(QJsonObject {{"event", "send"}, {"hex", QString::fromLatin1(bytes.toHex())}});
    }
    QList<QByteArray> messages() { return pc.model->messages(); }
    QList<QByteArray> replies() { return pc.model->replies(); }

    TempRoot root;
    bool written;
    ModelThread<PcPeerModel> pc;
    std::unique_ptr<pcconnect> link;
    QObject counter;
    // Counts getpatient emissions received through the queued connection.
    int orders = 0;
};

} // namespace

class tst_PcLink : public QObject
{
    Q_OBJECT

private slots:
    void rateIndexSetsTheLine_data()
    {
        QTest::addColumn<QByteArray>("rate");
        QTest::addColumn<int>("baud");
        QTest::newRow("default") << QByteArray() << 115200;
        // Index 3 gives 19200 and index 4 gives 9600. A missing section or an unknown index both
        // fall back to 115200.
        QTest::newRow("index 3") << QByteArray("[Baudrate]\nrate=3\n") << 19200;
        QTest::newRow("index 4") << QByteArray("[Baudrate]\nrate=4\n") << 9600;
        QTest::newRow("unknown index") << QByteArray("[Baudrate]\nrate=9\n") << 115200;
    }
    void rateIndexSetsTheLine()
    {
        QFETCH(QByteArray, rate);
        QFETCH(int, baud);
        Cable c("[device]\ndeviceID=K7SIM00001\n" + rate);
        QVERIFY2(c.pc.started, qPrintable(c.pc.error));
        QVERIFY(c.link->isOpen());
        QVERIFY(!c.link->startCom()); // already open: unchanged
        const QJsonObject line = c.pc.onModel([&c] { return c.pc.model->lineSettings(); });
        QCOMPARE(line.value("baud").toInt(), baud);
        // Whatever the rate index, the line must use 8 data bits, no parity, one stop bit, no
        // RTS/CTS flow control and raw mode.
        QCOMPARE(line.value("dataBits").toInt(), 8);
        QCOMPARE(line.value("parity").toBool(), false);
        QCOMPARE(line.value("stopBits").toInt(), 1);
        QCOMPARE(line.value("rtscts").toBool(), false);
        QCOMPARE(line.value("raw").toBool(), true);
    }

    // The PC's commands over the cable, answered by the link's own thread.
    void commandsOverTheCable()
    {
        Cable c;
        QVERIFY2(c.pc.started, qPrintable(c.pc.error));
        SqliteInterface *db = SqliteInterface::Instance();
        // Two patient checks, one older and one newer, are stored with 1. A third is stored with 3
        // and must be left out of the traversal below.
        const QDateTime older(QDate(2026, 3, 14), QTime(9, 0));
        const QDateTime newer(QDate(2026, 3, 15), QTime(10, 0));
        AnalyzeResult a = DbFixture::check(5, QStringLiteral("1"), 1, older);
        a.patientId = QStringLiteral("PA");
        AnalyzeResult b = DbFixture::check(5, QStringLiteral("1"), 2, newer);
        b.patientId = QStringLiteral("PB");
        AnalyzeResult cancelled = DbFixture::check(5, QStringLiteral("1"), 3, newer.addSecs(60));
        QVERIFY(db->insertChkResultData(&a, 1));
        QVERIFY(db->insertChkResultData(&b, 1));
        QVERIFY(db->insertChkResultData(&cancelled, 3));
        // Two QC runs of two rows each, at different times. Each run comes out as one QC message.
        for (const QTime &at : {QTime(8, 0), QTime(8, 30)}) {
            AnalyzeResult run;
            QVector<QualityControlResult> rows(2);
            for (QualityControlResult &r : rows) {
                r.name = QStringLiteral("ALT");
                r.lot = QStringLiteral("L1");
                r.analyzeType = QStringLiteral("3");
                r.analyzeDate = older.date();
                r.analyzeTime = at;
                r.discType = QStringLiteral("M00001-7-V1-V2-06-L1-1");
            }
            run.setQualityControlDB(rows);
            QVERIFY(db->createQualityControlData(&run));
        }
        // The link is started only after the database is filled, so the traversal sees every row.
        c.link->Start();

        // A plain-text handshake, answered in replies() with MSG_CONNECT followed by M00001 and
        // END, not with an HL7 message.
        c.send("MSG_CONNECT");
        QTRY_COMPARE_WITH_TIMEOUT(c.replies(), QList<QByteArray>({"MSG_CONNECTM00001END"}),
                                  kWaitMs);

        // A worklist order sent as DSR^Q03, with DSP 1 as ID and DSP 3 as name. The link answers
        // with an AA acknowledgement, emits getpatient once and stores the order in patientvec.
        c.send(framed("MSH|^~\\&|PC||||20260315||DSR^Q03|Q7|P|2.3.1\rDSP|1||P9|||\rDSP|3||Li "
                      "Si|||\rDSP|4||19800101|||\rDSP|5||F|||\rDSP|15||outpatient|||\rDSP|26||"
                      "serum|||\rDSP|28||ICU|||\r"));
        QTRY_COMPARE_WITH_TIMEOUT(c.messages().size(), 1, kWaitMs);
        QCOMPARE(brief(c.messages().at(0)), QStringLiteral("AA"));
        QTRY_COMPARE_WITH_TIMEOUT(c.orders, 1, kWaitMs);
        QCOMPARE(GlobalVariable::patientvec.size(), 1);
        QCOMPARE(GlobalVariable::patientvec.at(0).name, QStringLiteral("Li Si"));
        QCOMPARE(GlobalVariable::patientvec.at(0).id, QStringLiteral("P9"));

        // The traversal adds four messages after the acknowledgement: the newer patient, the older
        // patient, then one per QC run. The check stored with 3 is skipped.
        c.send("MSG_ERGODIC");
        QTRY_COMPARE_WITH_TIMEOUT(c.messages().size(), 5, kWaitMs);
        QTest::qWait(100); // nothing more follows
        QStringList got;
        for (const QByteArray &m : c.messages().mid(1))
            got << brief(m);
        QCOMPARE(got, QStringList({"PB", "PA", "QC", "QC"}));
        // Checked again after the pause to show that no further message arrived.
        QCOMPARE(c.messages().size(), 5);

        // The PC sends the stored check time less 28800 seconds. The link must match it to the row
        // stored at older and echo the PC's number back in its reply.
        const qint64 peerTime = older.toSecsSinceEpoch() - 28800;
        c.send("MSG_M_UPDATEHEAD{\"name\":\"Wang\",\"sex\":\"女\",\"age\":\"30\",\"machineid\":"
               "\"M00001\",\"chkdatetime\":"
               + QByteArray::number(peerTime) + "}END");
        QTRY_COMPARE_WITH_TIMEOUT(c.replies().size(), 2, kWaitMs);
        QCOMPARE(c.replies().at(1), "MSG_M_UPDATE_M00001_" + QByteArray::number(peerTime) + "_END");
        const QList<QVariantList> rows = DbFixture::rows(
                QStringLiteral("select name, sex, age, patientupdate from PanelChkResult where "
                               "chkdatetime = ?"),
                {older.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))});
        // The update rewrites name, sex and age, storing the Chinese sex word as "female", and
        // sets patientupdate to 1.
        QCOMPARE(rows.value(0), QVariantList({"Wang", "female", 30, 1}));
    }

    // A message far larger than the line holds at once arrives whole.
    void longMessageLeavesWhole()
    {
        Cable c;
        QVERIFY2(c.pc.started, qPrintable(c.pc.error));
        AnalyzeResult r = DbFixture::check(5, QStringLiteral("1"), 1, QDateTime::currentDateTime());
        // Two thousand items make one message far longer than a single write. The PC side must
        // still see it as one message carrying all 2000 OBX segments.
        QVector<TestDB> items(2000);
        for (int i = 0; i < items.size(); ++i) {
            items[i].name = QStringLiteral("ITEM%1").arg(i);
            items[i].value = 50;
            items[i].rangeHigh = 100;
            items[i].unit = QStringLiteral("U/L");
        }
        r.testDB = items;
        QVERIFY(c.link->sendMyCom(&r));
        QTRY_COMPARE_WITH_TIMEOUT(c.messages().size(), 1, kWaitMs);
        QCOMPARE(c.messages().at(0).count("\rOBX|"), 2000);
    }

    // Stop, then Start at once: the old thread is gone before the new one reads.
    void restartKeepsOneReader()
    {
        Cable c;
        QVERIFY2(c.pc.started, qPrintable(c.pc.error));
        c.link->Start();
        // Stop, stopCom and startCom cycle the port. Calling Start straight afterwards must leave
        // a single reader, which the single reply below confirms.
        c.link->Stop();
        c.link->stopCom();
        QVERIFY(c.link->startCom());
        c.link->Start();
        QVERIFY(c.link->isRunning());
        c.send("MSG_CONNECT");
        QTRY_COMPARE_WITH_TIMEOUT(c.replies().size(), 1, kWaitMs);
        // While paused, a connect gets no reply even after many polls. After Start it is answered,
        // so the bytes waited on the line instead of being lost.
        c.link->Pause();
        QTest::qWait(100);
        c.send("MSG_CONNECT");
        QTest::qWait(200); // many polls on the fast clock
        QCOMPARE(c.replies().size(), 1);
        c.link->Start();
        QTRY_COMPARE_WITH_TIMEOUT(c.replies().size(), 2, kWaitMs);
    }

    // A finished check on the result screen goes out on the cable with the
    // worklist order it was made for.
    void finishedCheckReachesThePc()
    {
        InstrumentRig rig(QJsonObject {{"drawerMs", 600}}, QJsonObject());
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        ThermalCapture thermal;
        ModelThread<PcPeerModel> pc;
        QVERIFY2(pc.started, qPrintable(pc.error));
        // The settings are reloaded and the program's own link is reopened, so it uses the port of
        // the PC model created just above.
        DeviceSettingIni::Instance()->reloadIni();
        // The program's link, opened on this test's cable.
        pcconnect::Instance()->stopCom();
        QVERIFY(pcconnect::Instance()->startCom());

        // The globals read by the result screen are reset so that earlier tests cannot steer it.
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
        // With no age known, the birthday the message carries can only come from the worklist
        // order, so finding it below shows that the order travelled with the check.
        p.setAge(-1);
        GlobalVariable::spatient = p;
        PatientGet order;
        order.name = QStringLiteral("Li Si");
        order.id = QStringLiteral("P1");
        order.birthday = QStringLiteral("19800101");
        // The order is placed both in the worklist and as the current order. The worklist is
        // expected to be empty after the send, so the order used is removed.
        GlobalVariable::patientvec.append(order);
        GlobalVariable::spatientget = order;
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get()});
        MiQC::setProgramEnd([] {});
        // The screen's run bits are overridden, and its modal dialogs return 1 at once, so it
        // sends without any user action.
        CheckResultDialog::setRunBitsOverride(true, 0);
        CheckResultDialog::setModalRunner([](QDialog &) { return 1; });

        CLS_ComCycleThread channel {rig.link.get(), rig.motor.get()};
        CLS_ReadSpiThread reader {rig.collect.get()};
        RunDevices d = rigDevices(rig, &channel, &reader);
        const QString items = QStringLiteral("ALT:30,AST:30");
        ProjectInfo project = ResultFixture::project(items);
        project.panelid = 1;
        const QMap<QString, TestRes> results = ResultFixture::run(items);
        auto run = std::make_unique<ProjectThread>(&project, d);
        auto *screen = new CheckResultDialog(*run, project, results, GlobalVariable::PatientSample,
                                             nullptr, d, thermal.printer.get());
        // The screen is kept alive after it closes, so the test owns it and deletes it.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);

        QTRY_COMPARE_WITH_TIMEOUT(pc.model->messages().size(), 1, kWaitMs);
        const QByteArray m = pc.model->messages().at(0);
        QCOMPARE(brief(m), QStringLiteral("P1"));
        QVERIFY(m.contains("|19800101|"));
        QVERIFY(m.contains("|ALT|") && m.contains("|AST|"));
        QVERIFY(GlobalVariable::patientvec.isEmpty());

        delete screen;
        // A QC check goes out as its run.
        run = std::make_unique<ProjectThread>(&project, d);
        screen = new CheckResultDialog(*run, project, results, GlobalVariable::QualityControl,
                                       nullptr, d, thermal.printer.get());
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        QTRY_COMPARE_WITH_TIMEOUT(pc.model->messages().size(), 2, kWaitMs);
        const QByteArray qc = pc.model->messages().at(1);
        QCOMPARE(brief(qc), QStringLiteral("QC"));
        QCOMPARE(qc.count("\rOBX|"), 2);

        // The static hooks are restored and the program's link is closed, so later tests start
        // from the defaults.
        delete screen;
        run.reset();
        CheckResultDialog::setModalRunner(nullptr);
        CheckResultDialog::setRunBitsOverride(false);
        MiQC::setDevices({});
        pcconnect::Instance()->stopCom();
        ResultLinkProtocol::clearCurrentRecord();
    }

    void noPortWritesNothing()
    {
        TempRoot root; // no PC model: no /dev/ttymxc0
        DeviceSettingIni::Instance()->reloadIni();
        pcconnect link;
        // Without a port the link stays closed, and every send call returns false instead of
        // writing.
        QVERIFY(!link.isOpen());
        AnalyzeResult r = DbFixture::check(5, QStringLiteral("1"), 1, QDateTime::currentDateTime());
        QVERIFY(!link.sendMyCom(&r));
        QVERIFY(!link.sendQCMyCom({QualityControlResult()}));
        QVERIFY(!link.writeMyCom("x"));
    }
};

VK7_TEST(tst_PcLink)
#include "tst_pclink.moc"
