#include "cloudrecord.h"
#include "instrumentrig.h"
#include "lisrig.h"
#include "mllppeer.h"
#include "mosquittobroker.h"
#include "pcpeermodel.h"
#include "recordsfixture.h"
#include "temproot.h"
#include "testmain.h"

#include "Client/cloudcommands.h"
#include "Client/cloudenvelope.h"
#include "Client/qmqttinstance.h"
#include "data/dbrecords.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "links/pcconnect.h"
#include "links/resultlinkprotocol.h"
#include "links/socketthread.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "ui/records/resultdialog.h"
#include "ui/records/uploadselectdialog.h"

#include <QSignalSpy>

using namespace RecordsFixture;

namespace {

const QString kDone = QStringLiteral("上传完成!");
const QString kFailed = QStringLiteral("上传失败!");
const QString kTimeout = QStringLiteral("上传超时!");
const QString kConsent
        = QStringLiteral("未同意《隐私政策》无法将检测结果上传至服务器，是否同意《隐私政策》？");
const QString kClientId = QStringLiteral("orbexa_mqtt_VantorialK7_004512");

// A stored check of its own patient, time and panel index, so that each
// message and each confirmation names exactly one record.
AnalyzeResult stored(const QString &patient, int minute, int valid, int netupdate = 0)
{
    AnalyzeResult r = check(2, QStringLiteral("DISC-%1").arg(patient));
    r.patientId = patient;
    r.patientName = patient;
    r.panelLot = QStringLiteral("L1");
    r.panelIndex = minute;
    r.setDateTime(QDateTime(Clock::currentDateTime().date(), QTime(9, minute)));
    r.valid = valid;
    r.netupdate = netupdate;
    return r;
}

// PID-3 of each result message, in the order the PC received them.
QStringList patientIds(const QList<QByteArray> &messages)
{
    QStringList ids;
    for (const QByteArray &m : messages) {
        for (const QByteArray &s : m.split('\r')) {
            if (s.startsWith("PID|"))
                ids << QString::fromUtf8(s.split('|').value(3));
        }
    }
    return ids;
}

// The chooser on the program's links, its boxes answered yes and kept.
struct Chooser
{
    explicit Chooser(const QVector<AnalyzeResult> &records, SocketThread *lis = nullptr)
        : dialog(records, nullptr, &links)
    {
        if (lis)
            links.setLisLink(lis);
        dialog.setMessageBox([this](const QString &text, int) {
            boxes << text;
            return 1;
        });
        dialog.show();
    }
    UploadLinks links;
    UploadSelectDialog dialog;
    QStringList boxes;
};

// The body of an uploaded check, empty for any other record.
QByteArray checkBody(const QByteArray &payload)
{
    CloudRecordReader reader(payload);
    if (reader.word() != CMD_CHKRESULT)
        return QByteArray();
    QString id;
    QByteArray body;
    reader.stream() >> id >> body;
    return body;
}

QByteArray confirmation(const AnalyzeResult &r)
{
    return downward(CMD_CHKRESULT_SUCCESS, qint32(QMqttInstance::cloudSeconds(r.getDateTime())),
                    qint32(r.panelID.toInt()), r.panelLot, qint32(r.panelIndex));
}

// The rig's LIS link connected to the peer, over TCP or its HTTP form binding.
bool connectLis(LisRig &rig, MllpPeer &peer, bool http)
{
    NetLIS net;
    net.ip = http ? QStringLiteral("http://127.0.0.1:%1/lis").arg(peer.port())
                  : QStringLiteral("127.0.0.1");
    net.port = http ? QString() : QString::number(peer.port());
    net.type = 0; // loopback: no interface to prepare, no route
    net.way = http ? 2 : 1;
    DeviceSettingIni::Instance()->setNet(net, DeviceSettingIni::Instance()->getNet());
    QMetaObject::invokeMethod(rig.link(), &SocketThread::slot_startConnect, Qt::QueuedConnection);
    return QTest::qWaitFor(
            [&] { return rig.link()->bConnected && (http || peer.connections() == 1); }, 60000);
}

} // namespace

// The uploads of the chooser and the records hub, through each link to a real peer.
class tst_UploadPeers : public QObject
{
    Q_OBJECT

private slots:
    // The PC on the cable receives the completed checks, nothing else.
    void cableToThePc()
    {
        TempRoot root;
        ModelThread<PcPeerModel> pc;
        QVERIFY2(pc.started, qPrintable(pc.error));
        DeviceSettingIni::Instance()->reloadIni();
        pcconnect::Instance()->stopCom();
        QVERIFY(pcconnect::Instance()->startCom());

        {
            Chooser c({stored("P-A", 1, 1), stored("P-B", 2, 2), stored("P-C", 3, 0),
                       stored("P-D", 4, 3)});
            c.dialog.uploadCOM();
            QCOMPARE(c.boxes, QStringList {kDone});
            QTRY_COMPARE_WITH_TIMEOUT(patientIds(pc.model->messages()),
                                      (QStringList {"P-A", "P-C"}), 60000);
        }

        // The hub sends the whole store: again the held and cancelled checks stay.
        pc.model->clear();
        SqliteInterface *db = SqliteInterface::Instance();
        for (AnalyzeResult r :
             {stored("H-1", 5, 1), stored("H-2", 6, 2), stored("H-3", 7, 3), stored("H-0", 8, 0)})
            QVERIFY(db->insertChkResultData(&r, r.valid));
        UploadLinks links;
        ResultDialog hub(nullptr, &links);
        QStringList boxes;
        hub.setMessageBox([&boxes](const QString &text, int) {
            boxes << text;
            return 1;
        });
        hub.uploadCOM();
        QCOMPARE(boxes, QStringList {kDone});
        QTRY_COMPARE_WITH_TIMEOUT(patientIds(pc.model->messages()).size(), 2, 60000);
        QStringList ids = patientIds(pc.model->messages());
        ids.sort();
        QCOMPARE(ids, (QStringList {"H-0", "H-1"}));

        pcconnect::Instance()->stopCom();
        ResultLinkProtocol::clearCurrentRecord();
    }

    // The python3-hl7 LIS answering AA, AE and nothing: each upload ends in one box.
    void lisToThePeer()
    {
        // The 10 s acknowledgement wait must stay long against a real process.
        TimeScaleFloor floor(0.5);
        LisRig rig;
        QVERIFY(rig.ok());
        MllpPeer peer;
        QVERIFY2(peer.started(), qPrintable(peer.error()));
        QVERIFY(connectLis(rig, peer, false));
        const auto results = [&peer] {
            QList<QByteArray> raw;
            for (const MllpPeer::Message &m : peer.ofType(QStringLiteral("ORU^R01")))
                raw << m.raw;
            return patientIds(raw);
        };

        peer.answer("AA");
        {
            Chooser c({stored("P-A", 1, 1), stored("P-B", 2, 2), stored("P-C", 3, 0)}, rig.link());
            c.dialog.uploadTcp();
            QTRY_COMPARE_WITH_TIMEOUT(c.boxes, QStringList {kDone}, 60000);
            QCOMPARE(results(), (QStringList {"P-A", "P-C"}));
        }

        peer.answer("AE");
        {
            Chooser c({stored("P-E", 4, 1), stored("P-F", 5, 1)}, rig.link());
            c.dialog.uploadTcp();
            QTRY_COMPARE_WITH_TIMEOUT(c.boxes, QStringList {kFailed}, 60000);
            // The first send and three resends of the refused record, nothing after.
            QTRY_COMPARE_WITH_TIMEOUT(results().mid(2), (QStringList {"P-E", "P-E", "P-E", "P-E"}),
                                      20000);
            QTest::qWait(Clock::scaled(UploadSelectDialog::kResendPauseMs * 2));
            QCOMPARE(results().size(), 6);
            QCOMPARE(c.boxes.size(), 1);
        }

        // The hub's whole store: at once when there is nothing, else each completed check.
        {
            peer.answer("AA");
            UploadLinks links;
            links.setLisLink(rig.link());
            ResultDialog hub(nullptr, &links);
            QStringList boxes;
            hub.setMessageBox([&boxes](const QString &text, int) {
                boxes << text;
                return 1;
            });
            hub.uploadTcp();
            QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList {kDone}, 60000);
            QCOMPARE(results().size(), 6);
            for (AnalyzeResult r : {stored("H-1", 10, 1), stored("H-2", 11, 2)})
                QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, r.valid));
            hub.uploadTcp();
            QTRY_COMPARE_WITH_TIMEOUT(boxes, (QStringList {kDone, kDone}), 60000);
            QCOMPARE(results().mid(6), QStringList {"H-1"});
        }

        peer.answer("none");
        {
            Chooser c({stored("P-S", 6, 1), stored("P-T", 7, 1)}, rig.link());
            c.dialog.uploadTcp();
            QTRY_COMPARE_WITH_TIMEOUT(c.boxes, QStringList {kTimeout}, 60000);
            QCOMPARE(results().mid(7), QStringList {"P-S"});
        }
    }

    // A record the LIS refuses goes again as the message it was, under the
    // same control id, so that the LIS can tell it from a new result; the
    // next record gets an id of its own. Over TCP and HTTP.
    void lisRefusalResentUnchanged_data()
    {
        QTest::addColumn<bool>("http");
        QTest::newRow("tcp") << false;
        QTest::newRow("http") << true;
    }
    void lisRefusalResentUnchanged()
    {
        QFETCH(bool, http);
        TimeScaleFloor floor(0.5);
        LisRig rig;
        QVERIFY(rig.ok());
        MllpPeer peer(http);
        QVERIFY2(peer.started(), qPrintable(peer.error()));
        QVERIFY(connectLis(rig, peer, http));

        peer.once("AE");
        peer.once("AE");
        Chooser c({stored("P-A", 1, 1), stored("P-B", 2, 1)}, rig.link());
        c.dialog.uploadTcp();
        QTRY_COMPARE_WITH_TIMEOUT(c.boxes, QStringList {kDone}, 60000);
        QList<QByteArray> raw;
        QList<QByteArray> ids;
        for (const MllpPeer::Message &m : peer.ofType(QStringLiteral("ORU^R01"))) {
            raw << m.raw;
            ids << m.id;
        }
        QCOMPARE(patientIds(raw), (QStringList {"P-A", "P-A", "P-A", "P-B"}));
        QCOMPARE(raw.at(1), raw.at(0));
        QCOMPARE(raw.at(2), raw.at(0));
        QVERIFY(ids.at(3) != ids.at(0));
    }

    // The cloud through a real broker, its confirmations sent by mosquitto_pub.
    void cloudThroughTheBroker()
    {
        // The chooser's 10 s wait must stay long against the broker round trips.
        TimeScaleFloor floor(1.0);
        TempRoot root;
        MosquittoBroker broker;
        QVERIFY(broker.start());
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("K7SIM004512"));
        GlobalVariable::gs_downloadserver = QStringLiteral("127.0.0.1:%1").arg(broker.port());
        GlobalVariable::gs_nettype = 0;
        QMqttInstance::startInOwnThread();
        QMqttInstance *cloud = QMqttInstance::Instance();
        QVERIFY(QTest::qWaitFor([cloud] { return cloud->clientId() == kClientId; }, 10000));
        QSignalSpy connected(cloud, &QMqttInstance::Signals_MQTT_Connected);
        cloud->Slots_MQTT_Connect();
        QTRY_VERIFY_WITH_TIMEOUT(!connected.isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(cloud->isSessionUp(), 20000);

        const AnalyzeResult a = stored("P-A", 1, 1);
        const AnalyzeResult b = stored("P-B", 2, 1, 1); // the cloud has it
        const AnalyzeResult c = stored("P-C", 3, 0, 2);
        const AnalyzeResult d = stored("P-D", 4, 2); // held back
        const auto sentCheck = [](const AnalyzeResult &r) {
            return [body = r.packChkResult()](const QByteArray &m) { return checkBody(m) == body; };
        };
        const auto anyCheck = [](const QByteArray &m) { return !checkBody(m).isEmpty(); };
        broker.takeServerMessages();

        Chooser first({a, b, c, d});
        QSignalSpy confirmed(cloud, &QMqttInstance::Signals_MQTT_ResultConfirmed);
        first.dialog.uploadToServer();
        QCOMPARE(first.boxes, QStringList {kConsent});
        QVERIFY(broker.waitForServerMessage(sentCheck(a)));

        // A confirmation of another record leaves the upload waiting for its own.
        QVERIFY(broker.publish(kClientId, confirmation(c)));
        QTRY_VERIFY_WITH_TIMEOUT(!confirmed.isEmpty(), 20000);
        QVERIFY(!broker.waitForServerMessage(anyCheck, nullptr, 2000));
        QVERIFY(first.dialog.busy());

        QVERIFY(broker.publish(kClientId, confirmation(a)));
        QList<QByteArray> before;
        QVERIFY(broker.waitForServerMessage(sentCheck(c), &before));
        QVERIFY(std::none_of(before.begin(), before.end(), anyCheck));
        QCOMPARE(first.boxes, QStringList {kConsent});
        QVERIFY(broker.publish(kClientId, confirmation(c)));
        QTRY_COMPARE_WITH_TIMEOUT(first.boxes, (QStringList {kConsent, kDone}), 20000);
        QVERIFY(!first.dialog.busy());

        // Agreed once: the next upload goes without asking.
        const AnalyzeResult e = stored("P-E", 5, 1);
        Chooser second({e});
        second.dialog.uploadToServer();
        QVERIFY(broker.waitForServerMessage(sentCheck(e), &before));
        QVERIFY(std::none_of(before.begin(), before.end(), anyCheck));
        QVERIFY(broker.publish(kClientId, confirmation(e)));
        QTRY_COMPARE_WITH_TIMEOUT(second.boxes, QStringList {kDone}, 20000);

        // The hub's QC run goes on when the cloud confirms its disc type.
        QVector<QualityControlResult> entries(1);
        entries[0].name = QStringLiteral("ALT");
        entries[0].analyzeDate = QDate(2026, 3, 1);
        entries[0].analyzeTime = QTime(7, 0);
        entries[0].discType = QStringLiteral("004512-7-150-0301-5-Q1-1");
        AnalyzeResult run;
        run.setQualityControlDB(entries);
        QVERIFY(SqliteInterface::Instance()->createQualityControlData(&run));
        ResultDialog hub;
        QStringList boxes;
        hub.setMessageBox([&boxes](const QString &text, int) {
            boxes << text;
            return 1;
        });
        hub.uploadToServer();
        QVERIFY(broker.waitForServerMessage(
                [](const QByteArray &m) { return CloudRecordReader(m).word() == CMD_QCRESULT; }));
        QVERIFY(broker.publish(kClientId,
                               downward(CMD_QCRESULT_SUCCESS,
                                        qint32(QMqttInstance::cloudSeconds(
                                                QDateTime(QDate(2026, 3, 1), QTime(7, 0)))),
                                        entries[0].discType)));
        QTRY_COMPARE_WITH_TIMEOUT(boxes, QStringList {kDone}, 20000);

        cloud->Slots_MQTT_Disconnect();
        QTRY_VERIFY_WITH_TIMEOUT(!cloud->isSessionUp(), 20000);
    }
};

VK7_TEST(tst_UploadPeers)
#include "tst_uploadpeers.moc"
