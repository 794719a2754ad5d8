/*
 * Runs the instrument's cloud link end to end against a real MQTT broker started by the fixture,
 * and checks both what the link publishes and how it acts on what it receives. The one
 * QMqttInstance runs in its own thread, and every step shares its session, the database and the
 * temporary root. Upward records are read back through CloudRecordReader into their command word
 * and client id. Downward records go in through confirm(), and ask() pairs a request with its
 * answer or with the answer to a ping sent after it. The steps run in order, and each builds on
 * the state the earlier ones leave behind; init() restarts the session for a step that finds it
 * down. The last steps end the session, point the client's port at local TCP servers that
 * misbehave, and then point it back at the broker.
 */
#include "cloudrecord.h"
#include "mosquittobroker.h"
#include "simfixture.h"
#include "temproot.h"
#include "testmain.h"

#include "Client/cloudcommands.h"
#include "Client/cloudenvelope.h"
#include "Client/qmqtt_client.h"
#include "Client/qmqttinstance.h"
#include "CmdComm/boardcommands.h"
#include "CmdComm/comdata.h"
#include "Update/autoupdateinstance.h"
#include "data/analyzeresult.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>
#include <limits>

namespace {

// The client id the link must take. Every upward record carries it right after its word, and
// downward records are published under it. It ends in the same digits as the device ID set in
// initTestCase, which is also what the patient record's machineid shows.
const QString kClientId = QStringLiteral("orbexa_mqtt_VantorialK7_004512");

// One upward record as the server reads it.
struct Record
{
    // The command word read by CloudRecordReader.
    QString word;
    // The first field after the word. In every record checked here it is the sender's client id.
    QString clientId;
    // The whole payload, kept so a caller can open a fresh reader and stream the fields after the
    // client id.
    QByteArray raw;
};

// Reads only the word and the first streamed string, and leaves the rest of the record unread.
// Callers that need more fields build a new reader from raw.
Record decode(const QByteArray &payload)
{
    CloudRecordReader reader(payload);
    Record r;
    r.word = reader.word();
    reader.stream() >> r.clientId;
    r.raw = payload;
    return r;
}

// Builds a predicate for waitForServerMessage. It captures the word by value, so the lambda can
// outlive the argument, and it decodes every message it is given.
std::function<bool(const QByteArray &)> isWord(const QString &word)
{
    return [word](const QByteArray &m) { return decode(m).word == word; };
}

// Gives the words of the messages in their arrival order, so a whole sequence of records can be
// compared in one QCOMPARE.
QStringList words(const QList<QByteArray> &messages)
{
    QStringList out;
    for (const QByteArray &m : messages)
        out << decode(m).word;
    return out;
}

// Narrowed to qint32 so that downward() streams a 32-bit field. The confirmations' chkTime is
// compared against this same value.
qint32 cloudSeconds(const QDateTime &local)
{
    return qint32(QMqttInstance::cloudSeconds(local));
}

// Runs the sqlite3 command-line tool on database.db3 in the current directory and returns its
// trimmed output, one row per line. Two rows 2 and 1 therefore give "2\n1". If the tool cannot
// start or takes longer than 20 s, the output is empty and the caller's comparison fails.
QString sqlite(const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QDir::current().filePath("database.db3"), sql});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Builds one check result for the given panel with a single ALT item. The patient id is "P-" plus
// the name, so a name X gives "P-X", and the later JSON checks look for exactly that.
AnalyzeResult patientCheck(int panel, const QDateTime &at, const QString &name)
{
    AnalyzeResult r;
    r.setPanelID(QString::number(panel));
    r.panelLot = QStringLiteral("L1");
    r.panelIndex = 3;
    r.setDateTime(at);
    r.patientName = name;
    r.patientId = QStringLiteral("P-") + name;
    r.patientAge = 40;
    r.patientSex = QStringLiteral("M");
    r.softVersion = QStringLiteral("7");
    QVector<TestDB> items(1);
    items[0].name = QStringLiteral("ALT");
    items[0].value = 31.5;
    r.setTestDB(items);
    return r;
}

} // namespace

// The link against a real broker; the steps build on each other in order.
class tst_CloudLink : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempRoot> m_root;
    // Created on first use by startSim and kept for the rest of the run.
    std::unique_ptr<SimFixture> m_sim; // the board, for the temperature adjustment
    // Started in initTestCase. The steps publish downward records through it and read the records
    // the link sends, along with its log.
    MosquittoBroker m_broker;
    // Points at the singleton, which lives in its own thread. Calls reach it through its slots,
    // invokeMethod or queued signals, and are also read through its accessors.
    QMqttInstance *m_link = nullptr;
    // Two check times one hour apart, inserted in initTestCase. Their order decides which patient
    // record the link sends first.
    const QDateTime m_first {QDate(2024, 3, 1), QTime(9, 0, 0)};
    const QDateTime m_second {QDate(2024, 3, 1), QTime(10, 0, 0)};

    // A QVERIFY inside a void helper returns only from the helper. A failed publish marks the test
    // as failed, but the caller goes on.
    void confirm(const QByteArray &record) { QVERIFY(m_broker.publish(kClientId, record)); }

    // Any record from the server restarts the watchdog; a loaded machine must
    // not let it end the session in the middle of a step.
    void keepSessionAlive() { confirm(downward(CMD_COMMUNICATION_SUCCESS)); }

    // Everything sent until the next heartbeat: any received record restarts
    // the heartbeat timer, so it marks that the link has handled what came before.
    QList<QByteArray> untilHeartbeat()
    {
        // Waits up to 60 s for the heartbeat word and collects what came before it. A missing
        // heartbeat only warns here, so the caller's check on the returned list is what decides
        // the step.
        QList<QByteArray> before;
        if (!m_broker.waitForServerMessage(isWord(CMD_COMMUNICATION), &before, 60000))
            qWarning("no heartbeat");
        return before;
    }

    // k7sim with its board and web services, once for the steps that need it.
    bool startSim()
    {
        // The fixture is given an empty board object. Later calls reuse the same simulator.
        if (!m_sim)
            m_sim = std::make_unique<SimFixture>(*m_root, QJsonObject {{"board", QJsonObject()}});
        return m_sim->isReady();
    }

    // A step run on its own starts the session the steps before it would have left up.
    void ensureSession()
    {
        // A session left up by the previous step is reused as it is.
        if (m_link->isSessionUp())
            return;
        // silenceBringsAHeartbeatThenDropsTheNetwork leaves gs_nettype at 2, so it is set back to
        // 0 before connecting again.
        GlobalVariable::gs_nettype = 0;
        // The spy exists before the connect call, so a signal the link's thread emits quickly is
        // still counted.
        QSignalSpy connected(m_link, &QMqttInstance::Signals_MQTT_Connected);
        m_link->Slots_MQTT_Connect();
        QTRY_VERIFY_WITH_TIMEOUT(!connected.isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(m_link->isSessionUp(), 20000);
        // The session's opening records are the first step's subject, not this one's.
        QVERIFY(m_broker.waitForServerMessage(isWord(CMD_MACHINEUPDATES)));
        // Drops the opening records still queued at the broker, so the step sees only the records
        // it causes.
        m_broker.takeServerMessages();
        keepSessionAlive();
    }

private slots:
    // Runs before every test function. Whether it starts a session depends on the function's name.
    void init()
    {
        // The first step and the ones about the connection itself start it themselves.
        static const QStringList ownConnection
                = {"sessionStartsOnAcceptedLogInWithItsRecordsInOrder",
                   "connectionResetWhileTheSessionStarts", "lastWillOnAKilledSocket",
                   "refusedLogInCountsAsAFailedAttempt", "silentBrokerIsRetried"};
        // Matched by name: a renamed connection step must also be renamed in this list, or init
        // would connect for it.
        if (!ownConnection.contains(QLatin1String(QTest::currentTestFunction())))
            ensureSession();
    }

    // The link's thread starts last, after the time scale, the root, the broker, the settings, the
    // database rows and the server address are all in place.
    void initTestCase()
    {
        // Slow enough that the session outlives the steps before the watchdog's own.
        Clock::setTimeScale(0.03);
        m_root = std::make_unique<TempRoot>();
        QVERIFY(m_root->isValid());
        QVERIFY(m_broker.start());
        // The trailing digits of this ID appear in the client id, in machineid and in archive
        // names.
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("K7SIM004512"));
        // A known restore time, so factoryRestoreNeedsItsPassword can see the value change.
        DeviceSettingIni::Instance()->setLastrestoretime(1700000000u);
        // The link reaches the broker on localhost at the port the broker chose.
        GlobalVariable::gs_downloadserver = QStringLiteral("127.0.0.1:%1").arg(m_broker.port());
        GlobalVariable::gs_nettype = 0;

        SqliteInterface *db = SqliteInterface::Instance();
        // Two checks in time order, each with patient data stamped with its own cloud seconds.
        // These are the two rows that patientRecordsGoOnePerConfirmation walks through.
        for (const auto &[at, name] : {std::pair {m_first, QStringLiteral("Li Si")},
                                       std::pair {m_second, QStringLiteral("Wang Wu")}}) {
            AnalyzeResult r = patientCheck(5, at, name);
            QVERIFY(db->insertChkResultData(&r, 1));
            QVERIFY(db->updatePatientData(name, r.patientId, QStringLiteral("40"), "M",
                                          QStringLiteral("inpatient"), QStringLiteral("ward 3"),
                                          cloudSeconds(at)));
        }
        // One machine fault row, so the opening records of the session include CMD_MACHINEERRDATA.
        ErrData fault;
        fault.errcode = 0x101;
        fault.summary = QStringLiteral("lamp");
        QVERIFY(db->insertMachineErrData(fault));

        // The instance builds its client on its own thread. The loop polls for up to 10 s until
        // the client id is the expected one.
        QMqttInstance::startInOwnThread();
        m_link = QMqttInstance::Instance();
        QVERIFY(QTest::qWaitFor([this] { return m_link->clientId() == kClientId; }, 10000));
    }

    // This step starts the session itself, because init skips it.
    void sessionStartsOnAcceptedLogInWithItsRecordsInOrder()
    {
        QSignalSpy connected(m_link, &QMqttInstance::Signals_MQTT_Connected);
        m_link->Slots_MQTT_Connect();
        QList<QByteArray> before;
        // before gathers every record that comes ahead of CMD_MACHINEUPDATES. The next checks rely
        // on the exact order of those records.
        QVERIFY(m_broker.waitForServerMessage(isWord(CMD_MACHINEUPDATES), &before));
        QTRY_COMPARE(connected.count(), 1);
        // Exactly five records, in this order. The indexes used below (1 for the log-in, 3 for the
        // patient) depend on it.
        QCOMPARE(words(before),
                 (QStringList {CMD_MACHINEINFO, CMD_LOGINPSD, CMD_RESETTIME, CMD_PATIENTINFO,
                               CMD_MACHINEERRDATA}));
        // The broker's log shows that the link subscribed its client id at QoS 0.
        QVERIFY(m_broker.log().contains(QStringLiteral("\t%1 (QoS 0)").arg(kClientId)));
        // 5 is the value gs_netstate takes after an accepted log-in. The refused and silent log-in
        // steps also wait for this value once their attempts end.
        QCOMPARE(GlobalVariable::gs_netstate.load(), 5);

        CloudRecordReader login(before.at(1));
        QString id, token;
        login.stream() >> id >> token;
        QCOMPARE(id, kClientId);
        // The token must be one to eight uppercase hex digits, and the link must keep the same
        // text in gs_loginpsd.
        QVERIFY(QRegularExpression("^[0-9A-F]{1,8}$").match(token).hasMatch());
        QCOMPARE(GlobalVariable::gs_loginpsd.value(), token);

        // The first patient record of a session goes without its name.
        CloudRecordReader patient(before.at(3));
        QByteArray body;
        patient.stream() >> id >> body;
        const QJsonObject o = QJsonDocument::fromJson(body).object();
        // The name goes out as a single space, while the id keeps the full "P-" form.
        QCOMPARE(o.value("name").toString(), QStringLiteral(" "));
        QCOMPARE(o.value("id").toString(), QStringLiteral("P-Li Si"));
        QCOMPARE(o.value("machineid").toString(), QStringLiteral("004512"));
        QCOMPARE(o.value("chkdatetime").toDouble(), double(cloudSeconds(m_first)));
        // Pins the serialized text and not only the parsed object. QJsonDocument writes keys in
        // sorted order, and the age goes out as the string "40".
        QVERIFY(body.startsWith("{\"age\":\"40\",\"chkdatetime\":"));
    }

    void patientRecordsGoOnePerConfirmation()
    {
        // Confirms the first row by its time. The link marks that row and sends the next unsent
        // one, which this time carries its name.
        confirm(downward(CMD_PATIENTINFO, cloudSeconds(m_first)));
        QByteArray next;
        QVERIFY(m_broker.waitForServerMessage([&](const QByteArray &m) {
            next = m;
            return isWord(CMD_PATIENTINFO)(m);
        }));
        CloudRecordReader reader(next);
        QString id;
        QByteArray body;
        reader.stream() >> id >> body;
        const QJsonObject o = QJsonDocument::fromJson(body).object();
        QCOMPARE(o.value("name").toString(), QStringLiteral("Wang Wu"));
        QCOMPARE(o.value("office").toString(), QStringLiteral("ward 3"));
        // Ordered by check time: after one confirmation, the first row reads 2 and the second
        // still reads 1.
        QCOMPARE(sqlite("select patientupdate from PanelChkResult order by chkdatetime"),
                 QStringLiteral("2\n1"));
        // The last confirmation finds no row left and sends nothing.
        confirm(downward(CMD_PATIENTINFO, cloudSeconds(m_second)));
        QVERIFY(!words(untilHeartbeat()).contains(CMD_PATIENTINFO));
        QCOMPARE(sqlite("select patientupdate from PanelChkResult order by chkdatetime"),
                 QStringLiteral("2\n2"));
    }

    void confirmationMatchingNoRowEndsTheChain()
    {
        // A row left unsent would come back for ever if an unmatched confirmation re-sent it.
        QVERIFY(SqliteInterface::Instance()->updatePatientData(
                QStringLiteral("Zhao Liu"), QStringLiteral("P-Zhao"), QStringLiteral("7"), "F",
                QString(), QString(), cloudSeconds(m_second)));
        // 12345 matches no stored check time, so the row just inserted must stay unsent and
        // nothing follows.
        confirm(downward(CMD_PATIENTINFO, qint32(12345)));
        QVERIFY(!words(untilHeartbeat()).contains(CMD_PATIENTINFO));
    }

    void resultUploadSendsArchiveFirstAndFailedCheckRecordFirst()
    {
        const QDateTime at(QDate(2024, 3, 2), QTime(8, 15, 0));
        const AnalyzeResult r = patientCheck(7, at, QStringLiteral("Qian Qi"));
        // Built from the panel number, zero-padded to two digits, and the cloud seconds. Panel 7
        // at time T gives ./TmpData/7z/07T.7z.
        const QString path = QStringLiteral("./TmpData/7z/07%1.7z").arg(cloudSeconds(at));
        // The length is passed explicitly, so all 15 bytes of the literal, escaped bytes included,
        // form the archive.
        const QByteArray archive("7z\xbc\xaf\x27\x1c raw data", 15);
        QVERIFY(QDir().mkpath(QStringLiteral("TmpData/7z")));
        // mid(2) drops the leading "./", so the file is written relative to the root.
        QVERIFY(m_root->writeFile(path.mid(2), archive));
        keepSessionAlive();
        // The record the keepalive triggers is discarded, so before holds only the records caused
        // by the upload.
        m_broker.takeServerMessages();

        m_link->UploadChkResult(r);
        QList<QByteArray> before;
        QVERIFY(m_broker.waitForServerMessage(isWord(CMD_CHKRESULT), &before));
        // Exactly one record whose word contains CMD_TMPDATA comes ahead of the result, and it is
        // the archive.
        QCOMPARE(words(before).filter(QStringLiteral("CMD_TMPDATA")),
                 QStringList {CMD_TMPDATA_FILES});
        // The archive is the record directly ahead of CMD_CHKRESULT, so it is the last one in
        // before.
        CloudRecordReader files(before.last());
        QString id, name, sentPath;
        qint64 size = 0;
        QByteArray contents;
        files.stream() >> id >> name >> sentPath >> size >> contents;
        // The sent name puts the device ID's trailing digits in front of the local file name.
        QCOMPARE(name, QStringLiteral("00451207%1.7z").arg(cloudSeconds(at)));
        QCOMPARE(sentPath, path);
        QCOMPARE(size, qint64(archive.size()));
        QCOMPARE(contents, archive);

        m_link->UploadChkerrResult(r);
        // Waiting for the archive record this time puts the failed-check record directly ahead of
        // it, as the last entry of before.
        QVERIFY(m_broker.waitForServerMessage(isWord(CMD_TMPDATA_FILES), &before));
        QCOMPARE(words(before).last(), CMD_CHKERRDATA);
        CloudRecordReader err(before.last());
        QByteArray body;
        err.stream() >> id >> body;
        // Compared byte for byte with the packer's own output.
        QCOMPARE(body, r.packChkErrInfo());
    }

    // A QC run of a device ID holding "-": its record names the right panel,
    // lot and index, and the archive of its panel is named and sent.
    void qcRunOfAHyphenedDeviceIdSendsItsArchive()
    {
        // The hyphenated device ID is used only for this upload. It is set back to the original
        // right after the archive record is caught, so later steps see the original ID.
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("VK7-2026-0042"));
        const QDateTime at(QDate(2024, 3, 2), QTime(9, 45, 0));
        AnalyzeResult run;
        run.setDateTime(at);
        QVector<QualityControlResult> rows(1);
        rows[0].name = QStringLiteral("ALT");
        rows[0].lot = QStringLiteral("L1");
        rows[0].analyzeDate = at.date();
        rows[0].analyzeTime = at.time();
        // As the assertions below show, the third hyphen field gives panelid 7, the fifth gives
        // V2, the seventh gives lot 2612 and the eighth gives index 3.
        rows[0].discType = QStringLiteral("6-0042-7-V1-V2-07-2612-3");
        run.setQualityControlDB(rows);
        const QString path = QStringLiteral("./TmpData/7z/07%1.7z").arg(cloudSeconds(at));
        QVERIFY(QDir().mkpath(QStringLiteral("TmpData/7z")));
        QVERIFY(m_root->writeFile(path.mid(2), QByteArray("7z qc run")));
        keepSessionAlive();
        m_broker.takeServerMessages();

        m_link->UploadQCResult(run);
        QList<QByteArray> before;
        QByteArray archiveRecord;
        QVERIFY(m_broker.waitForServerMessage(
                [&](const QByteArray &m) {
                    // Only the archive record ends the wait. The QC result record must appear
                    // among the records gathered before it.
                    if (decode(m).word != CMD_TMPDATA_FILES)
                        return false;
                    archiveRecord = m;
                    return true;
                },
                &before));
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("K7SIM004512"));
        QCOMPARE(words(before).filter(QStringLiteral("CMD_QCRESULT")), QStringList {CMD_QCRESULT});
        CloudRecordReader files(archiveRecord);
        QString id, name;
        files.stream() >> id >> name;
        // The expected name is "6-0042", then the panel as "07", then the cloud seconds, then
        // ".7z".
        QCOMPARE(name, QStringLiteral("6-004207%1.7z").arg(cloudSeconds(at)));
        // Packed again here from the same run. The fields checked are the packer's output, not a
        // field read from the sent record.
        const QByteArray body = run.packQCResult();
        const QJsonObject o = QJsonDocument::fromJson(body).object();
        QCOMPARE(o.value(QStringLiteral("panelid")).toInt(), 7);
        QCOMPARE(o.value(QStringLiteral("panellot")).toString(), QStringLiteral("2612"));
        QCOMPARE(o.value(QStringLiteral("panelindex")).toInt(), 3);
        QCOMPARE(o.value(QStringLiteral("hardware2version")).toString(), QStringLiteral("V2"));
    }

    void resultConfirmationMarksTheRow()
    {
        const QDateTime at(QDate(2024, 3, 2), QTime(8, 15, 0));
        AnalyzeResult r = patientCheck(7, at, QStringLiteral("Qian Qi"));
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));
        QSignalSpy confirmed(m_link, &QMqttInstance::Signals_MQTT_ResultConfirmed);
        QSignalSpy success(m_link, &QMqttInstance::Signals_MQTT_ResultSuccess);
        // The confirmation carries the check time, the panel, the lot and the index, and must
        // match the row inserted just above.
        confirm(downward(CMD_CHKRESULT_SUCCESS, cloudSeconds(at), qint32(7), QStringLiteral("L1"),
                         qint32(3)));
        QTRY_VERIFY_WITH_TIMEOUT(!confirmed.isEmpty(), 20000);
        QTRY_COMPARE(success.count(), 1);
        // The signal carries a CloudConfirmation inside a QVariant, which is why it is unwrapped
        // with value<>.
        const auto c = confirmed.at(0).at(0).value<CloudConfirmation>();
        QCOMPARE(c.chkTime, cloudSeconds(at));
        QCOMPARE(c.panelId, 7);
        // netupdate turns to 1 for that panel's row.
        QCOMPARE(sqlite("select netupdate from PanelChkResult where panelid = '7'"),
                 QStringLiteral("1"));
    }

    // A confirmation with a field missing or bytes after its fields marks
    // nothing and tells no screen; its whole neighbour marks the row.
    void confirmationsAreWholeOrIgnored_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("taken");
        // Each row uses its own panel, so each one checks its own database row.
        QTest::newRow("whole") << 11 << QByteArray() << true;
        // "-" drops the last field, the index.
        QTest::newRow("index missing") << 12 << QByteArray("-") << false;
        // "+x" adds one stray byte after a whole confirmation.
        QTest::newRow("bytes after the fields") << 13 << QByteArray("+x") << false;
    }

    void confirmationsAreWholeOrIgnored()
    {
        QFETCH(int, panel);
        QFETCH(QByteArray, tail);
        QFETCH(bool, taken);
        // The minute is set to the panel number, so each data row gets its own check time. Panel
        // 12 gives 08:12.
        const QDateTime at(QDate(2024, 3, 3), QTime(8, panel, 0));
        AnalyzeResult r = patientCheck(panel, at, QStringLiteral("Zhou"));
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));
        QSignalSpy confirmed(m_link, &QMqttInstance::Signals_MQTT_ResultConfirmed);
        QSignalSpy success(m_link, &QMqttInstance::Signals_MQTT_ResultSuccess);
        QSignalSpy marker(m_link, &QMqttInstance::Signals_MQTT_CompensateSuccess);
        QByteArray record = tail == "-" ? downward(CMD_CHKRESULT_SUCCESS, cloudSeconds(at),
                                                   qint32(panel), QStringLiteral("L1"))
                                        : downward(CMD_CHKRESULT_SUCCESS, cloudSeconds(at),
                                                   qint32(panel), QStringLiteral("L1"), qint32(3));
        if (tail == "+x")
            record += 'x';
        confirm(record);
        // Handled in order: once the marker is through, the confirmation was too.
        confirm(downward(CMD_COMPENSATE_SUCCESS));
        // Up to 20 s, then the counts below are final.
        QTRY_COMPARE_WITH_TIMEOUT(marker.count(), 1, 20000);
        QCOMPARE(confirmed.count(), taken ? 1 : 0);
        QCOMPARE(success.count(), taken ? 1 : 0);
        QCOMPARE(sqlite(QStringLiteral("select netupdate from PanelChkResult where panelid = '%1'")
                                .arg(panel)),
                 QLatin1String(taken ? "1" : "0"));

        // A QC confirmation without its disc type, next to a whole one.
        QSignalSpy qcConfirmed(m_link, &QMqttInstance::Signals_MQTT_ResultConfirmed);
        confirm(taken ? downward(CMD_QCRESULT_SUCCESS, cloudSeconds(at), QStringLiteral("D-1"))
                      : downward(CMD_QCRESULT_SUCCESS, cloudSeconds(at)));
        confirm(downward(CMD_COMPENSATE_SUCCESS));
        // The marker count reaches 2 only after this second barrier.
        QTRY_COMPARE_WITH_TIMEOUT(marker.count(), 2, 20000);
        QCOMPARE(qcConfirmed.count(), taken ? 1 : 0);
    }

    void recordsFromTwoThreadsGoOutWholeAndInEachCallersOrder()
    {
        // Each of the two threads sends kEach records.
        constexpr int kEach = 40;
        keepSessionAlive();
        m_broker.takeServerMessages();
        // Builds a thread that calls UploadCompensate from outside the link's thread kEach times.
        // Each summary is "tag-index", from "A-0" to "A-39".
        auto caller = [this](const QString &tag) {
            return QThread::create([this, tag] {
                AnalyzeResult r = patientCheck(9, m_first, tag);
                for (int i = 0; i < kEach; ++i) {
                    r.summary = QStringLiteral("%1-%2").arg(tag).arg(i);
                    m_link->UploadCompensate(r);
                }
            });
        };
        // The unique_ptrs own the threads. Both are waited on before they are destroyed.
        std::unique_ptr<QThread> a(caller(QStringLiteral("A"))), b(caller(QStringLiteral("B")));
        a->start();
        b->start();
        QVERIFY(a->wait(20000) && b->wait(20000));
        QMap<QString, int> next;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    // Each message taken is removed from the broker's queue, so every poll sees
                    // only new records.
                    for (const QByteArray &m : m_broker.takeServerMessages()) {
                        CloudRecordReader reader(m);
                        if (reader.word() != CMD_COMPENSATE)
                            continue;
                        QString id;
                        QByteArray body;
                        reader.stream() >> id >> body;
                        const QStringList summary = QJsonDocument::fromJson(body)
                                                            .object()
                                                            .value("summary")
                                                            .toString()
                                                            .split('-');
                        // A foreign id, a summary that does not split into two parts, or an index
                        // other than the next expected one for its tag means a torn or reordered
                        // record.
                        if (id != kClientId || summary.size() != 2
                            || summary.at(1).toInt() != next[summary.at(0)]) {
                            qWarning() << "out of order or torn:" << id << summary;
                            // Returning true ends the wait early. The counts then fall short and
                            // the QCOMPAREs below fail.
                            return true;
                        }
                        // next holds, for each tag, the index expected next. Starting at 0, "A-0"
                        // raises it to 1.
                        ++next[summary.at(0)];
                    }
                    // Done once both tags have been seen kEach times in order.
                    return next.value("A") == kEach && next.value("B") == kEach;
                },
                30000));
        QCOMPARE(next.value("A"), kEach);
        QCOMPARE(next.value("B"), kEach);
    }

    // One request and the record it is answered with; a request that must go
    // unanswered is followed by a ping, whose answer then comes first.
    Record ask(const QByteArray &request, const QString &answerWord)
    {
        // The link answers in order: whatever comes before the ping's answer is this request's.
        m_broker.takeServerMessages();
        // Sends the request.
        confirm(request);
        // A ping request is its own marker and is not followed by a second ping.
        if (request != downward(CMD_PING))
            confirm(downward(CMD_PING));
        QList<QByteArray> before;
        QByteArray ping;
        // Waits for the ping's answer, which marks that the request has been handled. Everything
        // received before it is gathered in before.
        const bool ok = m_broker.waitForServerMessage(
                [&](const QByteArray &m) {
                    if (decode(m).word != CMD_PING)
                        return false;
                    ping = m;
                    return true;
                },
                &before);
        if (!ok)
            qWarning() << "no answer to" << answerWord;
        // When no answer is expected, anything that came before the ping's answer is returned, so
        // the caller's word comparison fails and shows that record.
        if (answerWord == CMD_PING && !before.isEmpty())
            return decode(before.first()); // an answer that should not have come
        // The first record with the expected word wins. Other records in between are ignored.
        for (const QByteArray &m : before)
            if (decode(m).word == answerWord)
                return decode(m);
        // With no matching record, the ping's answer is returned. The caller's word check then
        // fails unless the caller expected a ping.
        return decode(ping);
    }

    void remoteFiles_data()
    {
        QTest::addColumn<QByteArray>("request");
        // A row whose answer is CMD_PING expects the request to go unanswered.
        QTest::addColumn<QString>("answer"); // the word expected first ("CMD_PING": none)
        QTest::addColumn<QByteArray>("contents"); // of a fetched file
        // The installation folder that requests are measured against.
        const QString app = "/usr/local/VantorialK7/";
        QTest::newRow("get") << downward(CMD_FILE_DOWNLOAD_TO_SERVER, app + "notes.txt")
                             << CMD_FILE_DOWNLOAD_TO_SERVER << QByteArray("notes");
        // A relative name is taken as relative to the installation folder and gives the same file.
        QTest::newRow("get relative") << downward(CMD_FILE_DOWNLOAD_TO_SERVER, QString("notes.txt"))
                                      << CMD_FILE_DOWNLOAD_TO_SERVER << QByteArray("notes");
        QTest::newRow("passwd") << downward(CMD_FILE_DOWNLOAD_TO_SERVER, QString("/etc/passwd"))
                                << CMD_PING << QByteArray();
        QTest::newRow("dot dot") << downward(CMD_FILE_DOWNLOAD_TO_SERVER, QString("../x"))
                                 << CMD_PING << QByteArray();
        // "out" is a symbolic link inside the folder that points outside it.
        QTest::newRow("link leading out")
                << downward(CMD_FILE_DOWNLOAD_TO_SERVER, app + "out/secret") << CMD_PING
                << QByteArray();
        QTest::newRow("folder") << downward(CMD_FILE_DOWNLOAD_TO_SERVER, app + "sub") << CMD_PING
                                << QByteArray();
        // A file inside the folder that only its owner may read or write.
        QTest::newRow("secret store") << downward(CMD_FILE_DOWNLOAD_TO_SERVER, app + "secrets.ini")
                                      << CMD_PING << QByteArray();
        QTest::newRow("ping") << downward(CMD_PING) << CMD_PING << QByteArray();
    }
    void remoteFiles()
    {
        QFETCH(QByteArray, request);
        QFETCH(QString, answer);
        QFETCH(QByteArray, contents);
        // The same files are written for every data row, before each request.
        QVERIFY(m_root->writeFile("notes.txt", "notes"));
        QVERIFY(m_root->writeFile("/etc/x", "outside"));
        QVERIFY(m_root->writeFile("../x", "beside"));
        QVERIFY(m_root->writeFile("/var/secret", "outside"));
        QDir().mkpath("sub");
        // Links "out" in the folder to the root's /var, so a name like app/out/secret leads out of
        // the folder.
        QFile::link(m_root->path("/var"), "out");
        // Created only once, and with owner-only permissions.
        if (!QFileInfo::exists("secrets.ini")) {
            QVERIFY(m_root->writeFile("secrets.ini", "[security]\n"));
            QVERIFY(QFile::setPermissions("secrets.ini", QFile::ReadOwner | QFile::WriteOwner));
        }
        const Record r = ask(request, answer);
        QCOMPARE(r.word, answer);
        QCOMPARE(r.clientId, kClientId);
        // Only the "get" rows carry a name and the file's contents. The other rows are checked by
        // word and client id alone.
        if (answer == CMD_FILE_DOWNLOAD_TO_SERVER) {
            CloudRecordReader reader(r.raw);
            QString id, name;
            QByteArray data;
            reader.stream() >> id >> name >> data;
            // The name comes back without its folder, whether it was asked for by absolute or
            // relative path.
            QCOMPARE(name, QString("notes.txt"));
            QCOMPARE(data, contents);
        }
    }

    void remoteListingPutAndDelete()
    {
        QDir().mkpath("sub");
        QVERIFY(m_root->writeFile("empty.bin", QByteArray()));
        Record r = ask(downward(CMD_PATHFILE, QString("/usr/local/VantorialK7")), CMD_PATHFILE);
        QString id, listing;
        CloudRecordReader(r.raw).stream() >> id >> listing;
        CloudRecordReader list(r.raw);
        list.stream() >> id >> listing;
        // Each entry is an array: name, a flag that is true for files and false for folders, the
        // size, and the modification time as "yyyy-MM-dd hh:mm:ss".
        const QJsonArray entries = QJsonDocument::fromJson(listing.toUtf8()).array();
        QStringList names;
        for (const QJsonValue &e : entries) {
            const QJsonArray a = e.toArray();
            names << a.at(0).toString();
            if (a.at(0).toString() == "empty.bin") {
                QCOMPARE(a.at(1).toBool(), true);
                QCOMPARE(a.at(2).toInt(), 0);
                QVERIFY(QDateTime::fromString(a.at(3).toString(), "yyyy-MM-dd hh:mm:ss").isValid());
            }
            if (a.at(0).toString() == "sub")
                QCOMPARE(a.at(1).toBool(), false);
        }
        QVERIFY2(names.contains("empty.bin") && names.contains("sub"),
                 qPrintable(r.word + listing));
        // The listing leaves out the "." and ".." entries.
        QVERIFY(!names.contains(".") && !names.contains(".."));
        // Outside the installation folder: an empty listing.
        r = ask(downward(CMD_PATHFILE, QString("/etc")), CMD_PATHFILE);
        CloudRecordReader outside(r.raw);
        outside.stream() >> id >> listing;
        // A folder outside the installation folder gives the text "[]".
        QCOMPARE(listing, QString("[]"));
        // No path: a null listing.
        r = ask(downward(CMD_PATHFILE, QString()), CMD_PATHFILE);
        CloudRecordReader none(r.raw);
        none.stream() >> id >> listing;
        // With no path, the listing is a null string, which is different from "[]".
        QVERIFY(listing.isNull());

        // Put into a data folder, then get it back; a put outside is refused.
        QVERIFY(QDir().mkpath("TmpData"));
        // The leading zero byte needs the explicit length of 5. The put goes unanswered, so
        // CMD_PING is expected.
        ask(downward(CMD_FILE_UPLOAD_TO_CLIENT, QString("/usr/local/VantorialK7/TmpData/put.bin"),
                     QByteArray("\x00\x01put", 5)),
            CMD_PING);
        // The file arrives under the installation folder's TmpData with all five bytes.
        QCOMPARE(m_root->readFile("TmpData/put.bin"), QByteArray("\x00\x01put", 5));
        ask(downward(CMD_FILE_UPLOAD_TO_CLIENT, QString("/etc/put.bin"), QByteArray("x")),
            CMD_PING);
        ask(downward(CMD_FILE_UPLOAD_TO_CLIENT, QString("../put.bin"), QByteArray("x")), CMD_PING);
        // Neither the absolute put outside nor the ".." put created a file.
        QVERIFY(!QFileInfo::exists(m_root->path("/etc/put.bin")));
        QVERIFY(!QFileInfo::exists(m_root->path("/usr/local/put.bin")));
        // A put into a folder that does not exist is refused, and the folder is not created.
        ask(downward(CMD_FILE_UPLOAD_TO_CLIENT, QString("nofolder/put.bin"), QByteArray("x")),
            CMD_PING);
        QVERIFY(!QFileInfo::exists("nofolder"));

        // Delete: inside only, files only; the touch calibration with a reboot.
        QVERIFY(m_root->writeFile("/etc/pointercal", "1 2 3"));
        QVERIFY(m_root->writeFile("/etc/hostname", "k7"));
        // A relative path inside the folder is deleted.
        ask(downward(CMD_FILE_DELETE, QString("TmpData/put.bin")), CMD_PING);
        QVERIFY(!QFileInfo::exists("TmpData/put.bin"));
        // A folder inside is not deleted.
        ask(downward(CMD_FILE_DELETE, QString("/usr/local/VantorialK7/sub")), CMD_PING);
        QVERIFY(QFileInfo("sub").isDir());
        // A file outside the installation folder is not deleted, and no reboot is logged.
        ask(downward(CMD_FILE_DELETE, QString("/etc/hostname")), CMD_PING);
        QVERIFY(QFileInfo::exists(m_root->path("/etc/hostname")));
        QCOMPARE(CommandRunner::journal().filter(QRegularExpression(" reboot$")).size(), 0);
        // The touch calibration file is the one outside file that may be deleted, and deleting it
        // logs exactly one reboot.
        ask(downward(CMD_FILE_DELETE, QString("/etc/pointercal")), CMD_PING);
        QVERIFY(!QFileInfo::exists(m_root->path("/etc/pointercal")));
        QCOMPARE(CommandRunner::journal().filter(QRegularExpression(" reboot$")).size(), 1);
    }

    void timeCalibration()
    {
        // Kept so the clock can be put back after the successful case.
        const QDateTime before = Clock::currentDateTime();
        const qint64 at = QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9), Qt::UTC).toMSecsSinceEpoch();
        // The local time the link should set: the sent instant plus the fixed offset, converted to
        // local time.
        const QDateTime expected = QDateTime::fromMSecsSinceEpoch(at + 28800000, Qt::LocalTime);
        // The exact command text expected in the journal. dates counts its occurrences.
        const QString dateLine = "date -s \"" + expected.toString("yyyy-MM-dd hh:mm:ss") + "\"";
        const auto dates = [&] { return CommandRunner::journal().filter(dateLine).size(); };

        // Automatic time off: nothing.
        DeviceSettingIni::Instance()->setTimeState(0);
        // The flag starts false, so any later change to it comes from the link.
        GlobalVariable::gs_Datetime = false;
        ask(downward(CMD_TIMECALIBRATION, at), CMD_PING);
        QCOMPARE(dates(), 0);
        // "date" fails: nothing is set.
        DeviceSettingIni::Instance()->setTimeState(1);
        CommandResult failed;
        failed.exitCode = 1;
        CommandRunner::setScriptedResult("date", failed);
        // The scripted failure makes "date" exit with 1. The command is still logged once, but the
        // flag stays false and the clock stays near its starting time.
        ask(downward(CMD_TIMECALIBRATION, at), CMD_PING);
        CommandRunner::clearScriptedResults();
        QCOMPARE(dates(), 1);
        QVERIFY(!GlobalVariable::gs_Datetime);
        QVERIFY(qAbs(Clock::currentDateTime().secsTo(before)) < 600);
        // A time that does not convert, lies outside the clock's years or reads
        // as a lost clock at the next start (1970, 2000): nothing runs.
        const int commandsBefore = CommandRunner::journal().size();
        for (qint64 absurd :
             {qint64(0), QDateTime(QDate(2000, 6, 1), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch(),
              std::numeric_limits<qint64>::max() - 1000, std::numeric_limits<qint64>::min(),
              QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch(),
              QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch(),
              QDateTime(QDate(2038, 6, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch()})
            ask(downward(CMD_TIMECALIBRATION, absurd), CMD_PING);
        // An unchanged journal size means neither date nor hwclock ran for any of these values.
        QCOMPARE(CommandRunner::journal().size(), commandsBefore);
        QVERIFY(!GlobalVariable::gs_Datetime);
        // "date" took it but the battery clock failed: the time is set all the same.
        CommandRunner::setScriptedResult("hwclock", failed);
        ask(downward(CMD_TIMECALIBRATION, at), CMD_PING);
        CommandRunner::clearScriptedResults();
        QCOMPARE(dates(), 2);
        QVERIFY(GlobalVariable::gs_Datetime);
        QVERIFY(qAbs(Clock::currentDateTime().secsTo(expected)) < 600);
        // Puts the clock and flag back, so the last case starts from the same state.
        Clock::setCurrentDateTime(before);
        GlobalVariable::gs_Datetime = false;
        // Set: both clocks, then the instrument's own.
        ask(downward(CMD_TIMECALIBRATION, at), CMD_PING);
        QCOMPARE(dates(), 3);
        // A successful set ends the journal with the battery clock write.
        QVERIFY(CommandRunner::journal().last().endsWith("hwclock -w"));
        QVERIFY(GlobalVariable::gs_Datetime);
        QVERIFY(qAbs(Clock::currentDateTime().secsTo(expected)) < 600);
        // Returns the test clock to real time for the later steps.
        Clock::setCurrentDateTime(QDateTime::currentDateTime());
    }

    void temperatureAdjustmentAtTheBoard()
    {
        // The board is needed, so the simulator is started here if it is not running yet.
        QVERIFY2(startSim(), qPrintable(m_sim->error()));
        QVERIFY(Comdata::Instance()->isOpen());
        // The board's answers to the queries below, as the link takes them.
        QObject answers;
        std::atomic<int> answered {0};
        // A direct connection runs the lambda in Comdata's thread, which is why the counter is
        // atomic.
        connect(
                Comdata::Instance(), &Comdata::receiveFrame, &answers,
                [&answered](const QByteArray &frame) {
                    if (uchar(frame.at(1)) == BoardReport::kTempAdjust)
                        ++answered;
                },
                Qt::DirectConnection);
        // Detaches the receiver on every exit, including a failed QVERIFY.
        const auto detach = qScopeGuard([&] { Comdata::Instance()->detachReceiver(&answers); });
        const QString code = QString::number(BoardCommand::kSetTempAdjust);
        // The values are sent as text. 0.5 becomes 50 and -1.25 becomes -125 on the board, and the
        // unparsable "warm" becomes 0.
        for (const char *text : {"0.5", "-1.25", "warm"})
            ask(downward(CMD_ADJUSTTEMP_SET, QString(text)), CMD_PING);
        QTRY_COMPARE(m_sim->command("board values " + code), QString("50 -125 0"));
        // 2 s after each set, the adjustment is asked again.
        const QString queries = "board values " + QString::number(BoardCommand::kAskTempAdjust);
        // One query per set, three in all.
        QTRY_COMPARE(m_sim->command(queries).split(' ', Qt::SkipEmptyParts).size(), 3);
        // Once the link has taken the board's three answers, the last one (0)
        // stored, nothing overwrites the value set below.
        QTRY_VERIFY_WITH_TIMEOUT(
                answered.load() == 3 && Comdata::Instance()->tempAdjust.load() == 0, 20000);
        // The board's last report, in degrees.
        Comdata::Instance()->tempAdjust = -35;
        const Record r = ask(downward(CMD_ADJUSTTEMP_GET), CMD_ADJUSTTEMP_GET);
        QString id, value;
        CloudRecordReader(r.raw).stream() >> id >> value;
        CloudRecordReader reader(r.raw);
        reader.stream() >> id >> value;
        QCOMPARE(value, QString("-0.35"));
    }

    void updateAnnouncements()
    {
        // The running firmware versions the link compares against.
        m_link->setMachineVersionSource([] {
            return QMqttInstance::MachineVersions {"0140", "0301"};
        });
        QVERIFY(m_root->writeFile("VantorialK7", "running program"));
        // The uppercase hex MD5 of the running program's bytes. A package named with it matches
        // the installed file.
        const QString same = QString::fromLatin1(QCryptographicHash::hash("running program",
                                                                          QCryptographicHash::Md5)
                                                         .toHex())
                                     .toUpper();
        // Thirty-two 'A's, which match no file.
        const QString other(32, QLatin1Char('A'));
        QVERIFY2(startSim(), qPrintable(m_sim->error()));
        QSignalSpy kinds(m_link, qOverload<updateType>(&QMqttInstance::Signals_findNewVersion));
        QSignalSpy paths(m_link, qOverload<QString>(&QMqttInstance::Signals_findNewVersion));

        // The announced package is fetched from the maker's web service (k7sim's)
        // by the driver, as the main window connects them, and announced in turn.
        const QString program = "p/ORBEXA_VK7_EN_1.3.0.1_" + other + ".7z";
        // A 70000-byte package, written where the simulator will serve it.
        QVERIFY(m_root->writeFile("/srv/" + program, QByteArray(70000, 'p')));
        const QJsonObject serve {{"event", "set"}, {"updates", QJsonObject {{"dir", "srv"}}}};
        QCOMPARE(m_sim->command("event calibration "
                                + QJsonDocument(serve).toJson(QJsonDocument::Compact)),
                 QString("ok"));
        // The download address is re-pointed at the port the simulator wrote after its event.
        GlobalVariable::gs_downloadserver
                = "127.0.0.1:" + m_root->readFile("/run/calibration.port").trimmed();
        // Clears any stored update, so the version recorded below can only come from this
        // download.
        DeviceSettingIni::Instance()->setUpdate_soft(QString());
        DeviceSettingIni::Instance()->setUpdate_softsize(0);
        autoUpdateInstance *driver = autoUpdateInstance::Instance();
        // Queued, as the main window connects them, so the download starts in the driver's own
        // thread.
        connect(m_link, qOverload<QString>(&QMqttInstance::Signals_findNewVersion), driver,
                qOverload<const QString &>(&autoUpdateInstance::startDownload),
                Qt::QueuedConnection);
        QSignalSpy downloaded(driver, &autoUpdateInstance::Signals_findNewVersion);

        // Program and FPGA newer: only the program is announced.
        confirm(downward(CMD_MACHINEVERSIONS, program,
                         QString("ORBEXA_VMCU_X_140_%1.7z").arg(other),
                         QString("ORBEXA_VFPGA_X_3.02_%1.7z").arg(other)));
        // Only one path is announced: the program.
        QTRY_COMPARE(paths.count(), 1);
        QCOMPARE(paths.at(0).at(0).toString(), program);
        QCOMPARE(kinds.count(), 1);
        QCOMPARE(kinds.at(0).at(0).value<updateType>(), Update_Soft);
        QTRY_COMPARE_WITH_TIMEOUT(downloaded.count(), 1, 30000);
        QCOMPARE(downloaded.at(0).at(0).value<updateType>(), Update_Soft);
        // The package lands in the root under its base name with all 70000 bytes, and its version
        // is taken from the name.
        QCOMPARE(m_root->readFile(program.section('/', -1)), QByteArray(70000, 'p'));
        QCOMPARE(DeviceSettingIni::Instance()->getUpdate_soft(), QString("1.3.0.1"));
        // Disconnected so that later announcements are not downloaded.
        disconnect(m_link, qOverload<QString>(&QMqttInstance::Signals_findNewVersion), driver,
                   qOverload<const QString &>(&autoUpdateInstance::startDownload));
        // Next answer: the program is the installed file; firmware 1.41 beats 0140.
        const QString firmware = "ORBEXA_VMCU_X_1.41_" + other + ".7z";
        // No FPGA name this time. Only the firmware is announced, as Update_H747.
        confirm(downward(CMD_MACHINEVERSIONS, "ORBEXA_VK7_EN_1.3.0.1_" + same + ".7z", firmware,
                         QString()));
        QTRY_COMPARE(paths.count(), 2);
        QCOMPARE(paths.at(1).at(0).toString(), firmware);
        QCOMPARE(kinds.at(1).at(0).value<updateType>(), Update_H747);
        // Nothing newer: the server is told, nothing is announced.
        const Record r = ask(downward(CMD_MACHINEVERSIONS, "ORBEXA_VK7_EN_1.2.0.7_" + other + ".7z",
                                      "ORBEXA_VMCU_X_0.140_" + other + ".7z", QString("bad.7z")),
                             CMD_ALREADYLATEST);
        QCOMPARE(r.word, CMD_ALREADYLATEST);
        QCOMPARE(paths.count(), 2);
        // A screen's own request ends with AlreadyLatest when its kind is not newer.
        QSignalSpy latest(m_link, &QMqttInstance::Signals_AlreadyLatest);
        // A screen asks for the FPGA kind. FPGA 301 against the running 0301 is not newer, so
        // AlreadyLatest is emitted. The newer program and firmware in the same answer are not
        // announced either, and paths stays at 2.
        m_link->Slots_checkUpdate(Update_FPGA);
        confirm(downward(CMD_MACHINEVERSIONS, program, firmware,
                         QString("ORBEXA_VFPGA_X_301_%1.7z").arg(other)));
        QTRY_COMPARE(latest.count(), 1);
        QCOMPARE(paths.count(), 2);
    }

    void factoryRestoreNeedsItsPassword()
    {
        QVERIFY(m_root->writeFile("office.json", "{}"));
        QVERIFY(m_root->writeFile("waiting.7z", "7z"));
        const uint restoredBefore = DeviceSettingIni::Instance()->getLastrestoretime();
        const auto reboots = [] {
            return CommandRunner::journal().filter(QRegularExpression(" reboot$")).size();
        };
        const int rebootsBefore = reboots();
        // A wrong password is refused.
        ask(downward(CMD_RESTOREFAC, kClientId, QString("wrong")), CMD_PING);
        // The right password sent under another client id is refused too.
        ask(downward(CMD_RESTOREFAC, QString("orbexa_mqtt_VantorialK7_999999"),
                     DeviceSettingIni::Instance()->getRestorePassword()),
            CMD_PING);
        // Neither refused request removed a file or logged a reboot.
        QVERIFY(QFileInfo::exists("office.json"));
        QCOMPARE(reboots(), rebootsBefore);
        ask(downward(CMD_RESTOREFAC, kClientId, DeviceSettingIni::Instance()->getRestorePassword()),
            CMD_PING);
        // The accepted request deletes both files, logs one reboot and records a new restore time.
        QVERIFY(!QFileInfo::exists("office.json"));
        QVERIFY(!QFileInfo::exists("waiting.7z"));
        QCOMPARE(reboots(), rebootsBefore + 1);
        QVERIFY(DeviceSettingIni::Instance()->getLastrestoretime() != restoredBefore);
        // The device ID is put back for the later steps.
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("K7SIM004512"));
    }

    void silenceBringsAHeartbeatThenDropsTheNetwork()
    {
        QSignalSpy lost(m_link, &QMqttInstance::Signals_MQTT_wifiDisconnected);
        // One server record, then silence.
        confirm(downward(CMD_COMMUNICATION_SUCCESS));
        // The heartbeat comes first. The network is still up right after it.
        untilHeartbeat();
        QVERIFY(lost.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty(), 60000);
        // After the silence that follows, the network is dropped: one default route removal is
        // logged, gs_nettype becomes 2 and the session ends.
        QVERIFY(CommandRunner::journal().filter(QStringLiteral("route del default")).size() == 1);
        QCOMPARE(GlobalVariable::gs_nettype.load(), 2);
        QVERIFY(!m_link->isSessionUp());
    }

    // A connection that the broker resets while the session starts: the
    // subscription's write finds it gone and the session ends inside its own
    // start. No heartbeat or watchdog is left for it, and the next session
    // subscribes the client id again.
    void connectionResetWhileTheSessionStarts()
    {
        // This step needs the session down before it starts.
        if (m_link->isSessionUp()) {
            m_link->Slots_MQTT_Disconnect();
            QVERIFY(QTest::qWaitFor([this] { return !m_link->isSessionUp(); }, 20000));
        }
        GlobalVariable::gs_nettype = 0;
        // Port 0 lets the system pick a free port.
        QTcpServer resetting;
        QVERIFY(resetting.listen(QHostAddress::LocalHost, 0));
        QMQTT::Client *client = m_link->client();
        // Runs setPort on the client's own thread and blocks until it has run, so the next connect
        // uses the new port.
        const auto aim = [client](quint16 port) {
            QMetaObject::invokeMethod(
                    client, [client, port] { client->setPort(port); },
                    Qt::BlockingQueuedConnection);
        };
        aim(resetting.serverPort());
        // Points the client back at the broker on any exit, including a failed check.
        const auto aimBack = qScopeGuard([&] { aim(m_broker.port()); });
        QSignalSpy connected(m_link, &QMqttInstance::Signals_MQTT_Connected);
        m_link->Slots_MQTT_Connect();
        // Held once its CONNECT is written; meanwhile the broker answers and,
        // with that CONNECT unread, its close resets the connection.
        QSemaphore held, go;
        // Queued onto the link's thread, which it blocks: held tells the test the thread is
        // parked, and go lets it run again.
        QMetaObject::invokeMethod(m_link, [&] {
            held.release();
            go.acquire();
        });
        // Up to 20 s for the link's thread to park.
        QVERIFY(held.tryAcquire(1, 20000));
        QVERIFY(resetting.waitForNewConnection(20000));
        QTcpSocket *peer = resetting.nextPendingConnection();
        // Answers, then aborts the connection while the link's thread is held.
        peer->write(QByteArray::fromHex("20020000"));
        peer->flush();
        peer->abort();
        // Lets the link's thread run again, so it meets a connection that is already gone.
        go.release();
        QTRY_VERIFY_WITH_TIMEOUT(!connected.isEmpty(), 20000);
        // The client must report being disconnected.
        QVERIFY(QTest::qWaitFor([client] { return !client->isConnected(); }, 20000));
        QStringList running;
        // Lists every active timer owned by the link, on the link's own thread. None may be left
        // running.
        QMetaObject::invokeMethod(
                m_link,
                [&] {
                    for (const QTimer *t : m_link->findChildren<QTimer *>()) {
                        if (t->isActive())
                            running << QString::number(t->interval());
                    }
                },
                Qt::BlockingQueuedConnection);
        QVERIFY2(running.isEmpty(), qPrintable(running.join(QLatin1Char(' '))));
        QVERIFY(!m_link->isSessionUp());

        aim(m_broker.port());
        const QString subscribed = QStringLiteral("\t%1 (QoS 0)").arg(kClientId);
        // Counts earlier subscriptions, so exactly one new one can be required.
        const int subscribedBefore = m_broker.log().count(subscribed);
        m_link->Slots_MQTT_Connect();
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, 20000);
        // The reconnection subscribes the client id exactly once more.
        QTRY_COMPARE_WITH_TIMEOUT(m_broker.log().count(subscribed), subscribedBefore + 1, 20000);
        m_link->Slots_MQTT_Disconnect();
        // Leaves the session down for the next step.
        QVERIFY(QTest::qWaitFor([this] { return !m_link->isSessionUp(); }, 20000));
    }

    void lastWillOnAKilledSocket()
    {
        GlobalVariable::gs_nettype = 0;
        const QString subscribed = QStringLiteral("\t%1 (QoS 0)").arg(kClientId);
        // Counts earlier subscriptions, so exactly one new one can be required.
        const int subscribedBefore = m_broker.log().count(subscribed);
        QSignalSpy connected(m_link, &QMqttInstance::Signals_MQTT_Connected);
        m_link->Slots_MQTT_Connect();
        QTRY_VERIFY_WITH_TIMEOUT(!connected.isEmpty(), 20000);
        // The new session subscribes its topic again, once.
        QTRY_COMPARE(m_broker.log().count(subscribed), subscribedBefore + 1);
        m_broker.takeServerMessages();
        QMQTT::Client *client = m_link->client();
        // Aborts the client's socket on the client's thread, with no clean disconnect.
        QMetaObject::invokeMethod(client, [client] { client->findChild<QTcpSocket *>()->abort(); });
        // The will record is the bare word followed by the client id's bytes, and the broker must
        // deliver it exactly.
        const QByteArray will = "CMD_DISCONNECT" + kClientId.toUtf8();
        QVERIFY(m_broker.waitForServerMessage([&](const QByteArray &m) { return m == will; }));
    }

    void refusedLogInCountsAsAFailedAttempt()
    {
        // The previous step ended the session. Only the wait is needed here.
        QVERIFY(QTest::qWaitFor([this] { return !m_link->isSessionUp(); }, 20000));
        // The broker now refuses the link's log-in.
        QVERIFY(m_broker.setInstrumentPassword(QStringLiteral("not-the-one")));
        const int refusedBefore
                = m_broker.log().count(QStringLiteral("disconnected, not authorised"));
        QSignalSpy connected(m_link, &QMqttInstance::Signals_MQTT_Connected);
        m_link->Slots_MQTT_Connect();
        // 4 is the state gs_netstate shows while attempts are under way.
        QVERIFY(QTest::qWaitFor([] { return GlobalVariable::gs_netstate == 4; }, 20000));
        // Three refusals show up in the broker's log within 30 s.
        QVERIFY(QTest::qWaitFor(
                [&] {
                    return m_broker.log().count(QStringLiteral("disconnected, not authorised"))
                            - refusedBefore
                            == 3;
                },
                30000));
        QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_netstate.load(), 5, 20000);
        // No fourth attempt follows by itself.
        QTest::qWait(Clock::scaled(12000));
        QCOMPARE(m_broker.log().count(QStringLiteral("disconnected, not authorised"))
                         - refusedBefore,
                 3);
        // Connected is never emitted.
        QCOMPARE(connected.count(), 0);
    }

    // A broker that takes the connection and never answers the log-in: the
    // attempt fails after 10 s of real time and is retried by the usual rule;
    // one that answers with an oversized packet instead counts as failed too.
    void silentBrokerIsRetried()
    {
        QVERIFY(QTest::qWaitFor([this] { return !m_link->isSessionUp(); }, 20000));
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket *> taken;
        // Keeps every accepted socket. Each one is a child of the server and goes away with it.
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket *s = silent.nextPendingConnection())
                taken << s;
        });
        QMQTT::Client *client = m_link->client();
        const quint16 port = silent.serverPort();
        QMetaObject::invokeMethod(
                client, [client, port] { client->setPort(port); }, Qt::BlockingQueuedConnection);
        QElapsedTimer waited;
        // Started before the connect, so the elapsed time covers the whole first attempt.
        waited.start();
        m_link->Slots_MQTT_Connect();
        QTRY_COMPARE_WITH_TIMEOUT(taken.size(), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(taken.at(0)->state(), QAbstractSocket::UnconnectedState, 30000);
        // At least 9000 ms of real time pass before the first attempt is given up.
        QVERIFY2(waited.elapsed() >= 9000, qPrintable(QString::number(waited.elapsed())));
        // A second connection is the retry.
        QTRY_COMPARE_WITH_TIMEOUT(taken.size(), 2, 30000);
        // The second attempt gets a packet far over the bound instead of CONNACK.
        taken.at(1)->write(QByteArray::fromHex("3080808064") + QByteArray(4096, 'x'));
        QTRY_COMPARE_WITH_TIMEOUT(taken.at(1)->state(), QAbstractSocket::UnconnectedState, 20000);
        // The oversized packet also counts as a failed attempt, and a third attempt follows.
        QTRY_COMPARE_WITH_TIMEOUT(taken.size(), 3, 30000);
        // Points the client back at the real broker, so a later attempt succeeds and gs_netstate
        // reaches 5.
        const quint16 broker = m_broker.port();
        QMetaObject::invokeMethod(
                client, [client, broker] { client->setPort(broker); },
                Qt::BlockingQueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(GlobalVariable::gs_netstate.load(), 5, 60000);
    }
};

VK7_TEST(tst_CloudLink)
#include "tst_cloudlink.moc"
