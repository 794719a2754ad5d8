#include "mosquittobroker.h"
#include "temproot.h"
#include "testmain.h"

#include "Client/cloudcommands.h"
#include "Client/cloudenvelope.h"
#include "Client/qmqttinstance.h"
#include "data/analyzeresult.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QThread>

namespace {

const QString kClientId = QStringLiteral("orbexa_mqtt_VantorialK7_004512");

// One upward record as the server reads it.
struct Record
{
    QString word;
    QString clientId;
    QByteArray raw;
};

Record decode(const QByteArray &payload)
{
    CloudRecordReader reader(payload);
    Record r;
    r.word = reader.word();
    reader.stream() >> r.clientId;
    r.raw = payload;
    return r;
}

std::function<bool(const QByteArray &)> isWord(const QString &word)
{
    return [word](const QByteArray &m) { return decode(m).word == word; };
}

QStringList words(const QList<QByteArray> &messages)
{
    QStringList out;
    for (const QByteArray &m : messages)
        out << decode(m).word;
    return out;
}

// A downward record: the word, then its fields.
template<typename... Fields>
QByteArray downward(const QString &word, const Fields &...fields)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out << word;
    (out << ... << fields);
    return bytes;
}

qint32 cloudSeconds(const QDateTime &local)
{
    return qint32(QMqttInstance::cloudSeconds(local));
}

QString sqlite(const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QDir::current().filePath("database.db3"), sql});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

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
    MosquittoBroker m_broker;
    QMqttInstance *m_link = nullptr;
    const QDateTime m_first {QDate(2024, 3, 1), QTime(9, 0, 0)};
    const QDateTime m_second {QDate(2024, 3, 1), QTime(10, 0, 0)};

    void confirm(const QByteArray &record) { QVERIFY(m_broker.publish(kClientId, record)); }

    // Any record from the server restarts the watchdog; a loaded machine must
    // not let it end the session in the middle of a step.
    void keepSessionAlive() { confirm(downward(CMD_COMMUNICATION_SUCCESS)); }

    // Everything sent until the next heartbeat: any received record restarts
    // the heartbeat timer, so it marks that the link has handled what came before.
    QList<QByteArray> untilHeartbeat()
    {
        QList<QByteArray> before;
        if (!m_broker.waitForServerMessage(isWord(CMD_COMMUNICATION), &before, 60000))
            qWarning("no heartbeat");
        return before;
    }

private slots:
    void initTestCase()
    {
        // Slow enough that the session outlives the steps before the watchdog's own.
        Clock::setTimeScale(0.03);
        m_root = std::make_unique<TempRoot>();
        QVERIFY(m_root->isValid());
        QVERIFY(m_broker.start());
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("K7SIM004512"));
        DeviceSettingIni::Instance()->setLastrestoretime(1700000000u);
        GlobalVariable::gs_downloadserver = QStringLiteral("127.0.0.1:%1").arg(m_broker.port());
        GlobalVariable::gs_nettype = 0;

        SqliteInterface *db = SqliteInterface::Instance();
        for (const auto &[at, name] : {std::pair {m_first, QStringLiteral("Li Si")},
                                       std::pair {m_second, QStringLiteral("Wang Wu")}}) {
            AnalyzeResult r = patientCheck(5, at, name);
            QVERIFY(db->insertChkResultData(&r, 1));
            QVERIFY(db->updatePatientData(name, r.patientId, QStringLiteral("40"), "M",
                                          QStringLiteral("inpatient"), QStringLiteral("ward 3"),
                                          cloudSeconds(at)));
        }
        ErrData fault;
        fault.errcode = 0x101;
        fault.summary = QStringLiteral("lamp");
        QVERIFY(db->insertMachineErrData(fault));

        QMqttInstance::startInOwnThread();
        m_link = QMqttInstance::Instance();
        QVERIFY(QTest::qWaitFor([this] { return m_link->clientId() == kClientId; }, 10000));
    }

    void sessionStartsOnAcceptedLogInWithItsRecordsInOrder()
    {
        QSignalSpy connected(m_link, &QMqttInstance::Signals_MQTT_Connected);
        m_link->Slots_MQTT_Connect();
        QList<QByteArray> before;
        QVERIFY(m_broker.waitForServerMessage(isWord(CMD_MACHINEUPDATES), &before));
        QTRY_COMPARE(connected.count(), 1);
        QCOMPARE(words(before),
                 (QStringList {CMD_MACHINEINFO, CMD_LOGINPSD, CMD_RESETTIME, CMD_PATIENTINFO,
                               CMD_MACHINEERRDATA}));
        QVERIFY(m_broker.log().contains(QStringLiteral("\t%1 (QoS 0)").arg(kClientId)));
        QCOMPARE(GlobalVariable::gs_netstate.load(), 5);

        CloudRecordReader login(before.at(1));
        QString id, token;
        login.stream() >> id >> token;
        QCOMPARE(id, kClientId);
        QVERIFY(QRegularExpression("^[0-9A-F]{1,8}$").match(token).hasMatch());
        QCOMPARE(GlobalVariable::gs_loginpsd.value(), token);

        // The first patient record of a session goes without its name.
        CloudRecordReader patient(before.at(3));
        QByteArray body;
        patient.stream() >> id >> body;
        const QJsonObject o = QJsonDocument::fromJson(body).object();
        QCOMPARE(o.value("name").toString(), QStringLiteral(" "));
        QCOMPARE(o.value("id").toString(), QStringLiteral("P-Li Si"));
        QCOMPARE(o.value("machineid").toString(), QStringLiteral("004512"));
        QCOMPARE(o.value("chkdatetime").toDouble(), double(cloudSeconds(m_first)));
        QVERIFY(body.startsWith("{\"age\":\"40\",\"chkdatetime\":"));
    }

    void patientRecordsGoOnePerConfirmation()
    {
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
        confirm(downward(CMD_PATIENTINFO, qint32(12345)));
        QVERIFY(!words(untilHeartbeat()).contains(CMD_PATIENTINFO));
    }

    void resultUploadSendsArchiveFirstAndFailedCheckRecordFirst()
    {
        const QDateTime at(QDate(2024, 3, 2), QTime(8, 15, 0));
        const AnalyzeResult r = patientCheck(7, at, QStringLiteral("Qian Qi"));
        const QString path = QStringLiteral("./TmpData/7z/07%1.7z").arg(cloudSeconds(at));
        const QByteArray archive("7z\xbc\xaf\x27\x1c raw data", 15);
        QVERIFY(QDir().mkpath(QStringLiteral("TmpData/7z")));
        QVERIFY(m_root->writeFile(path.mid(2), archive));
        keepSessionAlive();
        m_broker.takeServerMessages();

        m_link->UploadChkResult(r);
        QList<QByteArray> before;
        QVERIFY(m_broker.waitForServerMessage(isWord(CMD_CHKRESULT), &before));
        QCOMPARE(words(before).filter(QStringLiteral("CMD_TMPDATA")),
                 QStringList {CMD_TMPDATA_FILES});
        CloudRecordReader files(before.last());
        QString id, name, sentPath;
        qint64 size = 0;
        QByteArray contents;
        files.stream() >> id >> name >> sentPath >> size >> contents;
        QCOMPARE(name, QStringLiteral("00451207%1.7z").arg(cloudSeconds(at)));
        QCOMPARE(sentPath, path);
        QCOMPARE(size, qint64(archive.size()));
        QCOMPARE(contents, archive);

        m_link->UploadChkerrResult(r);
        QVERIFY(m_broker.waitForServerMessage(isWord(CMD_TMPDATA_FILES), &before));
        QCOMPARE(words(before).last(), CMD_CHKERRDATA);
        CloudRecordReader err(before.last());
        QByteArray body;
        err.stream() >> id >> body;
        QCOMPARE(body, r.packChkErrInfo());
    }

    void resultConfirmationMarksTheRow()
    {
        const QDateTime at(QDate(2024, 3, 2), QTime(8, 15, 0));
        AnalyzeResult r = patientCheck(7, at, QStringLiteral("Qian Qi"));
        QVERIFY(SqliteInterface::Instance()->insertChkResultData(&r, 1));
        QSignalSpy confirmed(m_link, &QMqttInstance::Signals_MQTT_ResultConfirmed);
        QSignalSpy success(m_link, &QMqttInstance::Signals_MQTT_ResultSuccess);
        confirm(downward(CMD_CHKRESULT_SUCCESS, cloudSeconds(at), qint32(7), QStringLiteral("L1"),
                         qint32(3)));
        QTRY_VERIFY_WITH_TIMEOUT(!confirmed.isEmpty(), 20000);
        QTRY_COMPARE(success.count(), 1);
        const auto c = confirmed.at(0).at(0).value<CloudConfirmation>();
        QCOMPARE(c.chkTime, cloudSeconds(at));
        QCOMPARE(c.panelId, 7);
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
        QTest::newRow("whole") << 11 << QByteArray() << true;
        QTest::newRow("index missing") << 12 << QByteArray("-") << false;
        QTest::newRow("bytes after the fields") << 13 << QByteArray("+x") << false;
    }

    void confirmationsAreWholeOrIgnored()
    {
        QFETCH(int, panel);
        QFETCH(QByteArray, tail);
        QFETCH(bool, taken);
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
        QTRY_COMPARE_WITH_TIMEOUT(marker.count(), 2, 20000);
        QCOMPARE(qcConfirmed.count(), taken ? 1 : 0);
    }

    void recordsFromTwoThreadsGoOutWholeAndInEachCallersOrder()
    {
        constexpr int kEach = 40;
        keepSessionAlive();
        m_broker.takeServerMessages();
        auto caller = [this](const QString &tag) {
            return QThread::create([this, tag] {
                AnalyzeResult r = patientCheck(9, m_first, tag);
                for (int i = 0; i < kEach; ++i) {
                    r.summary = QStringLiteral("%1-%2").arg(tag).arg(i);
                    m_link->UploadCompensate(r);
                }
            });
        };
        std::unique_ptr<QThread> a(caller(QStringLiteral("A"))), b(caller(QStringLiteral("B")));
        a->start();
        b->start();
        QVERIFY(a->wait(20000) && b->wait(20000));
        QMap<QString, int> next;
        QVERIFY(QTest::qWaitFor(
                [&] {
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
                        if (id != kClientId || summary.size() != 2
                            || summary.at(1).toInt() != next[summary.at(0)]) {
                            qWarning() << "out of order or torn:" << id << summary;
                            return true;
                        }
                        ++next[summary.at(0)];
                    }
                    return next.value("A") == kEach && next.value("B") == kEach;
                },
                30000));
        QCOMPARE(next.value("A"), kEach);
        QCOMPARE(next.value("B"), kEach);
    }

    void silenceBringsAHeartbeatThenDropsTheNetwork()
    {
        QSignalSpy lost(m_link, &QMqttInstance::Signals_MQTT_wifiDisconnected);
        confirm(downward(CMD_COMMUNICATION_SUCCESS));
        untilHeartbeat();
        QVERIFY(lost.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty(), 60000);
        QVERIFY(CommandRunner::journal().filter(QStringLiteral("route del default")).size() == 1);
        QCOMPARE(GlobalVariable::gs_nettype.load(), 2);
        QVERIFY(!m_link->isSessionUp());
    }

    void lastWillOnAKilledSocket()
    {
        GlobalVariable::gs_nettype = 0;
        QSignalSpy connected(m_link, &QMqttInstance::Signals_MQTT_Connected);
        m_link->Slots_MQTT_Connect();
        QTRY_VERIFY_WITH_TIMEOUT(!connected.isEmpty(), 20000);
        // The new session subscribes its topic again, once.
        QTRY_COMPARE(m_broker.log().count(QStringLiteral("\t%1 (QoS 0)").arg(kClientId)), 2);
        m_broker.takeServerMessages();
        QMQTT::Client *client = m_link->client();
        QMetaObject::invokeMethod(client, [client] { client->findChild<QTcpSocket *>()->abort(); });
        const QByteArray will = "CMD_DISCONNECT" + kClientId.toUtf8();
        QVERIFY(m_broker.waitForServerMessage([&](const QByteArray &m) { return m == will; }));
    }

    void refusedLogInCountsAsAFailedAttempt()
    {
        QVERIFY(QTest::qWaitFor([this] { return !m_link->isSessionUp(); }, 20000));
        QVERIFY(m_broker.setInstrumentPassword(QStringLiteral("not-the-one")));
        QTest::qWait(200);
        const int refusedBefore
                = m_broker.log().count(QStringLiteral("disconnected, not authorised"));
        QSignalSpy connected(m_link, &QMqttInstance::Signals_MQTT_Connected);
        m_link->Slots_MQTT_Connect();
        QVERIFY(QTest::qWaitFor([] { return GlobalVariable::gs_netstate == 4; }, 20000));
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
        QCOMPARE(connected.count(), 0);
    }
};

VK7_TEST(tst_CloudLink)
#include "tst_cloudlink.moc"
