/*
 * Drives the module side of the Bluetooth link from start to finish. A simulated module runs on a
 * SimThread. The test pushes bytes into it as JSON send events and reads back what the link wrote
 * through the module's received buffer, which LinkPeer and Hl7Peer split and parse. Each test
 * makes its own temporary root, settings and stored records before starting the link, and it stops
 * and joins the link's thread before the link goes out of scope. The global patient vector is
 * emptied after each test, so an order taken in one test is never counted in the next.
 */
#include "testmain.h"

#include "btmodulemodel.h"
#include "data/globalvariable.h"
#include "data/vorikacode.h"
#include "dbfixture.h"
#include "hl7peer.h"
#include "linkpeer.h"
#include "links/bluetooth.h"
#include "links/bluetoothframe.h"
#include "panelcodes.h"
#include "settings/devicesettingini.h"
#include "simthread.h"
#include "temproot.h"

#include <QJsonDocument>

#include <atomic>

namespace {

// A generous bound for every QTRY wait, because the link answers on its own thread while the
// module runs on the sim thread.
const int kWaitMs = 60000;

// Turns the bytes into hex text so that any byte value, framing bytes included, fits inside the
// JSON string of the send event.
void send(BtModuleModel *module, const QByteArray &bytes)
{
    SimThread::event(module,
                     QJsonObject {{"event", "send"}, {"hex", QString::fromLatin1(bytes.toHex())}});
}

// Wraps a QR request as compact JSON inside a Bluetooth frame. The cCode field holds the raw code
// as Latin-1 text.
QByteArray qrFrame(const QByteArray &code)
{
    return BluetoothFrame::make(
            QJsonDocument(QJsonObject {{"RequestName", "QR"}, {"cCode", QString::fromLatin1(code)}})
                    .toJson(QJsonDocument::Compact));
}

} // namespace

class tst_ModuleLink : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { GlobalVariable::patientvec.clear(); }

    // The peer's orders, command words and frames over the module, answered
    // by the link's own thread; stored records go out with the module's disc
    // type and without identity numbers.
    void commandsOverTheModule()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("Setting.ini"), "[device]\ndeviceID=K7SIM00001\n"));
        DeviceSettingIni::Instance()->reloadIni();
        VorikaCode::Instance()->clearInfo();
        // These stored records are what MSG_ERGODIC sends later; below, they make up the three
        // record messages after the acknowledgement.
        QVERIFY(LinkPeer::storeRecords());
        SimThread sim;
        auto *module = new BtModuleModel;
        QVERIFY(sim.add(module));
        BlueTooth link;
        // The counters are atomics because the signals use DirectConnection and so run on the
        // link's thread, while the test thread reads the values.
        std::atomic<int> orders {0};
        std::atomic<int> codes {0};
        connect(
                &link, &BlueTooth::getpatient, this, [&] { ++orders; }, Qt::DirectConnection);
        connect(
                &link, &BlueTooth::getcode, this, [&] { ++codes; }, Qt::DirectConnection);
        link.Start();

        // One read: a word, an order and a frame; each is acted on.
        send(module, "MSG_CONNECT" + LinkPeer::order("Q7", "P9") + qrFrame(Codes::oldFrame(20, 6)));
        // Only the code is waited on. The order and patient checks below run without waiting, so
        // they rely on the order being handled before the frame that came after it in the same
        // read.
        QTRY_COMPARE_WITH_TIMEOUT(codes.load(), 1, kWaitMs);
        // Codes::oldFrame(20, 6) carries panel serial 6, and the decoder's snapshot shows it once
        // the frame is handled.
        QCOMPARE(VorikaCode::Instance()->snapshot().panelSerial, 6);
        QCOMPARE(orders.load(), 1);
        QCOMPARE(GlobalVariable::patientvec.size(), 1);
        QCOMPARE(GlobalVariable::patientvec.at(0).id, QStringLiteral("P9"));
        // The reply and the order's message leave after the code is acted on.
        QTRY_VERIFY_WITH_TIMEOUT(
                LinkPeer::messages(module->received()).size() == 1
                        && LinkPeer::replies(module->received()) == "MSG_CONNECTM00001END",
                kWaitMs);
        // One copy is taken so the three checks below all see the same bytes, even if more bytes
        // arrive in the meantime.
        QByteArray got = module->received();
        QCOMPARE(LinkPeer::replies(got), QByteArray("MSG_CONNECTM00001END"));
        QCOMPARE(LinkPeer::messages(got).size(), 1);
        // The acknowledgement carries the order's control id Q7 in its MSA segment.
        QVERIFY(LinkPeer::messages(got).at(0).contains("MSA|AA|Q7"));

        // A patient update is not taken on this link: no reply, no change.
        send(module,
             "MSG_M_UPDATEHEAD{\"name\":\"Wang\",\"machineid\":\"M00001\",\"chkdatetime\":"
                     + QByteArray::number(
                             QDateTime(QDate(2026, 3, 14), QTime(9, 0)).toSecsSinceEpoch() - 28800)
                     + "}END");
        send(module, "MSG_ERGODIC");
        // The update adds nothing. So the four messages are the earlier acknowledgement plus the
        // three record messages that MSG_ERGODIC sends.
        QTRY_COMPARE_WITH_TIMEOUT(LinkPeer::messages(module->received()).size(), 4, kWaitMs);
        got = module->received();
        // The replies still hold only the first connect answer, because neither the update nor
        // MSG_ERGODIC adds a reply word.
        QCOMPARE(LinkPeer::replies(got), QByteArray("MSG_CONNECTM00001END"));
        // The stored name for record PA is unchanged, which shows the update was not applied.
        QCOMPARE(DbFixture::rows(QStringLiteral("select name from PanelChkResult where id = ?"),
                                 {QStringLiteral("PA")})
                         .value(0),
                 QVariantList {QStringLiteral("Zhang San")});

        QString error;
        // mid(1) skips the order acknowledgement, so only the record messages are parsed.
        const QJsonArray sent = Hl7Peer::parse(LinkPeer::messages(got).mid(1), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(sent.size(), 3);
        const QJsonArray pb = sent.at(0).toArray();
        const QJsonArray pa = sent.at(1).toArray();
        QCOMPARE(Hl7Peer::field(pb, "PID", 3), QStringLiteral("PB"));
        QCOMPARE(Hl7Peer::field(pa, "PID", 3), QStringLiteral("PA"));
        QCOMPARE(Hl7Peer::field(pb, "OBR", 44), QStringLiteral("M00001-7-05-1-2"));
        // PID-21 is empty on this link, while the phone link fills it with the stored identity
        // number.
        QCOMPARE(Hl7Peer::field(pb, "PID", 21), QString());
        QVERIFY(Hl7Peer::segmentIds(sent.at(2).toArray()).contains("OBX"));

        // Single sends from the screen's thread.
        AnalyzeResult r = DbFixture::check(3, QStringLiteral("2"), 9, QDateTime::currentDateTime());
        r.patientId = QStringLiteral("P5");
        // Both sends are called from the test thread rather than the link's thread. Together they
        // add messages five and six, and index 4 is this patient result, hence the P5 check.
        QVERIFY(link.sendMyCom(&r));
        QVERIFY(link.sendQCMyCom({QualityControlResult()}));
        QTRY_COMPARE_WITH_TIMEOUT(LinkPeer::messages(module->received()).size(), 6, kWaitMs);
        QVERIFY(LinkPeer::messages(module->received()).at(4).contains("|P5|"));
        // Stop asks the thread to end, and wait joins it before the link is destroyed at the end
        // of scope.
        link.Stop();
        link.wait();
    }

    // No module: sends drop and say so.
    void sendsWithoutModule()
    {
        TempRoot root;
        BlueTooth link;
        AnalyzeResult r = DbFixture::check(3, QStringLiteral("2"), 9, QDateTime::currentDateTime());
        // With no link started and no module present, both sends return false instead of queuing
        // anything.
        QVERIFY(!link.sendMyCom(&r));
        QVERIFY(!link.sendQCMyCom({QualityControlResult()}));
    }
};

VK7_TEST(tst_ModuleLink)
#include "tst_modulelink.moc"
