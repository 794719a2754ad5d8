/*
 * Runs the device's cloud link as one MQTT client object that lives on its own thread.
 * startInOwnThread moves it there and queues Init, which builds the client from the broker
 * setting, credentials and a last will. Work that touches the client, timers or topic list is
 * handed to that thread by inLinkThread, and m_mutex guards the client id and version source read
 * from elsewhere. A session starts only on an accepted CONNACK: it subscribes to its client id,
 * starts the heartbeat and watchdog timers and sends machine info, a login token and the first
 * unconfirmed patient and fault records. Each confirmation received marks a database row and sends
 * the next one. After stop, later sends and receipts are dropped.
 */
#include "qmqttinstance.h"

#include "common.h"

#include "cloudcommands.h"
#include "cloudenvelope.h"
#include "qmqtt_frame.h"

#include "Update/autoupdateinstance.h"
#include "data/analyzeresult.h"
#include "data/bulkrecordreader.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "logger.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <QVariant>

#include <memory>

namespace {

// Every outgoing record goes to this topic through m_message, and so does the last will.
const QString kServerTopic = QStringLiteral("orbexa_mqtt_server");
// The heartbeat sends an empty CMD_COMMUNICATION record every two minutes.
constexpr int kHeartbeatMs = 120000;
// The watchdog is restarted by every received record. Five minutes with none drops the network in
// Timer1out.
constexpr int kWatchdogMs = 300000;
constexpr int kRetryMs = 5000;
// This is the number of failed attempts in a row after which Autoconnect stops retrying.
constexpr int kMaxFailures = 3;
// How long the broker may take to answer the log-in. It is a peer over a
// socket, so this wait is not on the instrument clock.
constexpr int kConnackWaitMs = 10000;
constexpr quint32 kDefaultPort = 1883;
// This is eight hours in milliseconds (8 × 3600 × 1000), which cloudSeconds subtracts.
constexpr qint64 kUtc8Ms = 28800000;

QString machineId()
{
    // Takes the last six characters of the device id, or the whole id if it is shorter.
    return DeviceSettingIni::Instance()->getDeviceID().right(6);
}

QByteArray compactJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QDateTime storedTime(const QVariant &column)
{
    // A text that is not ISO-formatted yields an invalid QDateTime.
    QDateTime at = QDateTime::fromString(column.toString(), Qt::ISODate);
    // Keeps the parsed date and clock fields but reads them as local wall time, whatever offset
    // the text carried.
    at.setTimeSpec(Qt::LocalTime);
    return at;
}

} // namespace

QMqttInstance *QMqttInstance::Instance()
{
    // Never freed: the link's thread may still run while the program ends.
    static QMqttInstance *const instance = new QMqttInstance;
    return instance;
}

namespace {
// Set before the thread starts and read from any thread, which is why it is atomic.
std::atomic<bool> linkStarted {false};
} // namespace

bool QMqttInstance::isStarted()
{
    return linkStarted;
}

void QMqttInstance::startInOwnThread()
{
    static std::once_flag started;
    // call_once makes every later call a no-op, so only one thread and one move ever happen.
    std::call_once(started, [] {
        linkStarted = true;
        QMqttInstance *link = Instance();
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("cloud link"));
        link->moveToThread(thread);
        thread->start();
        // The timer belongs to link, which is now on the new thread, so Init runs there. The
        // client it creates without a parent therefore also lives on that thread.
        QTimer::singleShot(1, link, &QMqttInstance::Init);
    });
}

// The timers are constructed with this as parent, so moveToThread carries them to the link thread
// along with the object.
QMqttInstance::QMqttInstance()
    : m_heartbeatTimer(this)
    , m_watchdogTimer(this)
    , m_connackTimer(this)
{
    // These registrations let these types travel through the queued connections between the GUI
    // and link threads.
    QMQTT::registerMessageType();
    qRegisterMetaType<CloudConfirmation>("CloudConfirmation");
    qRegisterMetaType<updateType>("updateType");
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    m_heartbeatTimer.setSingleShot(false);
    m_watchdogTimer.setSingleShot(true);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &QMqttInstance::sendxin);
    connect(&m_watchdogTimer, &QTimer::timeout, this, &QMqttInstance::Timer1out);
    m_connackTimer.setSingleShot(true);
    m_connackTimer.setInterval(kConnackWaitMs);
    // When it expires with no answer, connackMissing treats the attempt as failed.
    connect(&m_connackTimer, &QTimer::timeout, this, &QMqttInstance::connackMissing);
}

void QMqttInstance::setMachineVersionSource(std::function<MachineVersions()> source)
{
    // The source is set from other threads and called on the link thread in Slots_MQTT_Connected.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_versions = std::move(source);
}

QString QMqttInstance::clientId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_clientId;
}

qint64 QMqttInstance::cloudSeconds(const QDateTime &local)
{
    // Integer seconds after removing eight hours. For example, 28,805,000 epoch milliseconds gives
    // (28,805,000 − 28,800,000) / 1000 = 5.
    return (local.toMSecsSinceEpoch() - kUtc8Ms) / 1000;
}

QString QMqttInstance::archivePath(const QString &panelId, const QDateTime &checkTime)
{
    // The panel id is padded to two characters but never cut. Panel "7" at cloud second 1000 gives
    // ./TmpData/7z/071000.7z.
    return QStringLiteral("./TmpData/7z/%1%2.7z")
            .arg(panelId.rightJustified(2, QLatin1Char('0')))
            .arg(cloudSeconds(checkTime));
}

QString QMqttInstance::archiveName(const QString &panelId, const QDateTime &checkTime)
{
    // This is the same name as archivePath without the directory, prefixed by the six-character
    // machine id.
    return machineId()
            + QStringLiteral("%1%2.7z")
                      .arg(panelId.rightJustified(2, QLatin1Char('0')))
                      .arg(cloudSeconds(checkTime));
}

void QMqttInstance::inLinkThread(std::function<void()> work)
{
    // Runs at once on the link thread, otherwise queues the work on this object's event loop. Work
    // queued from one thread therefore runs in the order it was queued.
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void QMqttInstance::Init()
{
    qCInfo(lcCloud) << "QMQTT Init";
    // A second call keeps the first client and its connections.
    if (m_client)
        return;
    // The host and port given here are replaced below from the broker setting.
    m_client = new QMQTT::Client(QStringLiteral("localhost"), kDefaultPort);
    // One message is reused for every record: publishPayload replaces its payload before each
    // publish.
    m_message = new QMQTT::Message(0, kServerTopic, QByteArray());
    // The session counts as up only once the broker has accepted the log-in.
    connect(m_client, &QMQTT::Client::connected, this, [this] {
        qCInfo(lcCloud) << "QMQTT TCP up, waiting for the log-in answer";
        m_connackTimer.start();
    });
    connect(m_client, &QMQTT::Client::connacked, this, &QMqttInstance::Slots_MQTT_Connacked);
    connect(m_client, &QMQTT::Client::error, this, &QMqttInstance::Signals_MQTT_error);
    connect(m_client, &QMQTT::Client::received, this, &QMqttInstance::Slots_MQTT_Received);
    connect(m_client, &QMQTT::Client::disconnected, this, &QMqttInstance::Slots_MQTT_Disconnected);
    connect(m_client, &QMQTT::Client::Signals_MQTT_connectFailed, this,
            &QMqttInstance::Autoconnect);

    // The broker setting is host or host:port. On the simulator the broker is
    // the loopback one scripts/run.sh started, beside k7sim's web service.
    QString server = GlobalVariable::gs_downloadserver;
    if (!Platform::isDevice() && !qEnvironmentVariableIsEmpty("VK7_MQTT_PORT"))
        server = QStringLiteral("127.0.0.1:") + qEnvironmentVariable("VK7_MQTT_PORT");
    // The split is at the last colon. "broker:8883" gives host "broker" and port 8883. "broker"
    // has no colon, so portOk stays false and the whole text is the host. "broker:abc" fails
    // toUInt and stays whole, while "broker:70000" gives host "broker" but falls back to port
    // 1883.
    const int colon = server.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const quint32 port = colon > 0 ? server.mid(colon + 1).toUInt(&portOk) : 0;
    m_client->setHost(portOk ? server.left(colon) : server);
    m_client->setPort(portOk && port > 0 && port < 65536 ? port : kDefaultPort);
    m_client->setKeepAlive(1800);
    m_client->setCleansess(true);
    m_client->setAutoReconnect(true);
    m_client->setAutoReconnectInterval(5000);

    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    const QString device = settings->getDeviceID();
    // The id is "orbexa_mqtt_VantorialK7_" plus the machine id. When the device id is unset or
    // empty, it ends with "unset_" and the current cloud second instead, so such devices differ by
    // start time.
    QString id = QStringLiteral("orbexa_mqtt_%1_").arg(QStringLiteral("VantorialK7"));
    if (device != QLatin1String("unset") && !device.isEmpty())
        id += device.right(6);
    else
        id += QStringLiteral("unset_")
                + QString::number(cloudSeconds(QDateTime::currentDateTime()));
    m_client->setClientId(id);
    {
        // clientId() may be read from other threads, so the copy is written under the mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clientId = id;
    }
    m_client->setUsername(settings->getBrokerUser());
    m_client->setPassword(settings->getBrokerPassword());
    // The will's text is CMD_DISCONNECT followed by the client id. The Will is owned by this
    // object.
    m_will = new QMQTT::Will(kServerTopic, CMD_DISCONNECT + id, 0, false, this);
    m_client->setWill(m_will);
}

bool QMqttInstance::stop(int waitMs)
{
    // Set before the work is queued, so sends and connects already queued behind it return early.
    m_stopped = true;
    // Released by the link, or by nobody when it is still busy: the waiter
    // may be gone by then.
    auto letGo = std::make_shared<QSemaphore>();
    inLinkThread([this, letGo] {
        qCInfo(lcCloud) << "cloud link stopped:" << m_dropped << "commands dropped";
        m_heartbeatTimer.stop();
        m_watchdogTimer.stop();
        m_connackTimer.stop();
        if (m_client && m_client->isConnected())
            m_client->Disconnect();
        letGo->release();
    });
    // Returns true only if the link ran the work within waitMs. Called on the link thread, the
    // work runs inline and this succeeds at once.
    return letGo->tryAcquire(1, waitMs);
}

void QMqttInstance::Slots_MQTT_Connect()
{
    inLinkThread([this] {
        if (m_stopped)
            return;
        if (!m_client) {
            qCInfo(lcCloud) << "cloud link not initialised: no connection";
            return;
        }
        // An existing connection is closed before the new attempt.
        if (m_client->isConnected())
            m_client->Disconnect();
        qCInfo(lcCloud) << "QMQTT connecting to" << m_client->host() << m_client->port();
        m_client->Connect();
    });
}

void QMqttInstance::Slots_MQTT_Disconnect()
{
    inLinkThread([this] {
        if (m_client && m_client->isConnected())
            m_client->Disconnect();
    });
}

void QMqttInstance::Autoconnect()
{
    // Counts failures in a row. With n = 0 or 1 the count stays below 3 and a retry is scheduled.
    // With n = 2 it reaches 3, the link gives up and the count is reset for a later round.
    const int n = m_connectFailures;
    m_connectFailures = n + 1;
    // Set to 4 on each failed attempt and to 5 when giving up.
    GlobalVariable::gs_netstate = 4;
    if (n + 1 < kMaxFailures) {
        Clock::singleShot(kRetryMs, this, [this] { Slots_MQTT_Connect(); });
        return;
    }
    qCInfo(lcCloud) << "QMQTT gave up after" << kMaxFailures << "attempts";
    GlobalVariable::gs_netstate = 5;
    m_connectFailures = 0;
}

void QMqttInstance::connackMissing()
{
    qCWarning(lcCloud) << "QMQTT no log-in answer within" << kConnackWaitMs / 1000
                       << "s: attempt failed";
    // The connection is dropped without DISCONNECT. The single-shot timer has already fired, so a
    // resulting disconnect sees no log-in pending and does not count this attempt twice.
    if (m_client)
        m_client->abortConnection();
    Autoconnect();
}

void QMqttInstance::Slots_MQTT_Connacked(quint8 ack)
{
    // The timer is stopped first, so the close that follows a refusal is not counted again in
    // Slots_MQTT_Disconnected.
    m_connackTimer.stop();
    if (ack != 0) {
        // A refused log-in is a failed attempt; the broker closes the socket.
        qCWarning(lcCloud) << "QMQTT log-in refused, code" << ack;
        Autoconnect();
        return;
    }
    emit Signals_MQTT_Connected();
    Slots_MQTT_Connected();
}

void QMqttInstance::restartTimers()
{
    Clock::startTimer(&m_heartbeatTimer, kHeartbeatMs);
    Clock::startTimer(&m_watchdogTimer, kWatchdogMs);
}

void QMqttInstance::Slots_MQTT_Connected()
{
    qCInfo(lcCloud) << "QMQTT Connected";
    // This is set before subscribing, because a failed write can run Slots_MQTT_Disconnected
    // inside Subscribe and clear it.
    m_sessionUp = true;
    m_connectFailures = 0;
    GlobalVariable::gs_netstate = 5;
    const QString id = m_client->clientId();
    Subscribe(id);
    // Writing the subscription can find the connection gone; its end has run
    // then, and no heartbeat or watchdog may start for it.
    if (!m_sessionUp) {
        qCInfo(lcCloud) << "QMQTT connection lost while the session started";
        return;
    }
    restartTimers();

    // The version source is called while m_mutex is held, so it must not call clientId or
    // setMachineVersionSource.
    MachineVersions versions;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_versions)
            versions = m_versions();
    }
    // Only the last dot-separated part is sent: "1.2.345" gives "345".
    const QString soft = QString::fromLatin1(kRunningSoftwareVersion).section(QLatin1Char('.'), -1);
    sendRecord(CMD_MACHINEINFO,
               [=](QDataStream &out) { out << soft << versions.h747 << versions.fpga; });

    // This is the first 32 bits of a fresh UUID in upper-case hex without leading zeros.
    // 0x00ab12cd gives "AB12CD".
    const QString token = QString::number(QUuid::createUuid().data1, 16).toUpper();
    GlobalVariable::gs_loginpsd = token;
    sendRecord(CMD_LOGINPSD, [=](QDataStream &out) { out << token; });

    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    // The restore time and position are sent only when they are non-zero.
    const uint restored = settings->getLastrestoretime();
    if (restored != 0)
        sendRecord(CMD_RESETTIME, [=](QDataStream &out) { out << qint32(restored); });
    const Position position = settings->getPosition();
    if (position.time != 0) {
        sendRecord(CMD_POSITION, [=](QDataStream &out) {
            out << quint32(position.time) << qint32(position.mcc) << qint32(position.mnc)
                << quint32(position.lac) << quint32(position.ci) << position.iccid;
        });
    }
    // This starts the patient and fault chains. Each confirmation received sends the next record.
    sendNextPatient(true);
    sendNextMachineErr();
    // Repeats the last requested update check, so every session asks again.
    Slots_checkUpdate(m_requestedUpdate);
    // The driver lives in the GUI thread; none made (engineering start) checks nothing.
    if (autoUpdateInstance *driver = autoUpdateInstance::existing())
        QMetaObject::invokeMethod(driver, &autoUpdateInstance::Slots_chkUpdate,
                                  Qt::QueuedConnection);
    else
        qCInfo(lcCloud) << "no automatic update driver: no update-list check";
}

void QMqttInstance::Slots_checkUpdate(int kind)
{
    inLinkThread([this, kind] {
        // The kind is remembered so that the next session's Slots_MQTT_Connected repeats the
        // check.
        m_requestedUpdate = kind;
        const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;
        // Gives "ORBEXA_VK7_ZH" or "ORBEXA_VK7_EN" depending on the interface language.
        const QString product = QStringLiteral("%1_%2_%3")
                                        .arg(QStringLiteral("ORBEXA"), QStringLiteral("VK7"),
                                             chinese ? QStringLiteral("ZH") : QStringLiteral("EN"));
        QString fpga = QStringLiteral("VFPGA");
        // The FPGA name becomes "VFPGALA" only when getFPGA() returns 2.
        if (DeviceSettingIni::Instance()->getFPGA() == 2)
            fpga += QStringLiteral("LA");
        sendRecord(CMD_MACHINEUPDATES,
                   [=](QDataStream &out) { out << product << QStringLiteral("VMCU") << fpga; });
    });
}

void QMqttInstance::Slots_MQTT_Disconnected()
{
    // Closed while the log-in waited for its answer: a failed attempt.
    const bool loggingIn = m_connackTimer.isActive();
    m_connackTimer.stop();
    if (m_client)
        Unsubscribe(m_client->clientId());
    m_heartbeatTimer.stop();
    m_watchdogTimer.stop();
    // exchange clears the flag and reports whether a session was up, so the session-end handling
    // runs once per session.
    if (!m_sessionUp.exchange(false)) {
        qCInfo(lcCloud) << "QMQTT connection closed before a session started";
        if (loggingIn)
            Autoconnect();
        return;
    }
    qCInfo(lcCloud) << "QMQTT Disconnected";
    // Only net types 0 and 1 are changed, to 2 and 3, and signalled. Any other value is left
    // alone.
    if (GlobalVariable::gs_nettype == 0) {
        GlobalVariable::gs_nettype = 2;
        emit Signals_MQTT_wifiDisconnected();
    } else if (GlobalVariable::gs_nettype == 1) {
        GlobalVariable::gs_nettype = 3;
        emit Signals_MQTT_3gDisconnected();
    }
}

void QMqttInstance::sendxin()
{
    // The heartbeat record has a command word and client id but no fields.
    sendRecord(CMD_COMMUNICATION, [](QDataStream &) {});
}

void QMqttInstance::Timer1out()
{
    qCInfo(lcCloud) << "QMQTT server silent: dropping the network";
    m_heartbeatTimer.stop();
    m_watchdogTimer.stop();
    // Each branch defers its action by one millisecond, so it runs after this timeout slot
    // returns.
    if (GlobalVariable::gs_nettype == 0) {
        emit Signals_MQTT_dropWlan(); // the WLAN link removes its networks
        CommandRunner::run(QStringLiteral("route"),
                           {QStringLiteral("del"), QStringLiteral("default")});
        Clock::singleShot(1, this, [this] { Slots_MQTT_Disconnect(); });
    } else if (isSignalConnected(
                       QMetaMethod::fromSignal(&QMqttInstance::Signals_MQTT_dropCellular))) {
        // The session ends with the dial-up.
        Clock::singleShot(1, this, [this] { emit Signals_MQTT_dropCellular(); });
    } else {
        // No dial-up to end: the session is ended here, so it is not left silent.
        Clock::singleShot(1, this, [this] { Slots_MQTT_Disconnect(); });
    }
}

int QMqttInstance::Publish(QMQTT::Message &message)
{
    // From another thread a copy is queued and 0 is returned, since the client's result is not
    // known yet.
    if (QThread::currentThread() != thread()) {
        const QMQTT::Message copy = message;
        QMetaObject::invokeMethod(
                this,
                [this, copy] {
                    // The captured copy is const inside the lambda, and publish takes a non-const
                    // reference, so a local copy is made.
                    QMQTT::Message own = copy;
                    if (m_client)
                        m_client->publish(own);
                },
                Qt::QueuedConnection);
        return 0;
    }
    if (!m_client) {
        qCInfo(lcCloud) << "cloud link not initialised: message dropped";
        return 0;
    }
    return m_client->publish(message);
}

void QMqttInstance::publishPayload(const QByteArray &payload)
{
    if (!m_message) {
        qCInfo(lcCloud) << "cloud link not initialised: record dropped";
        return;
    }
    // Safe to reuse because sendRecord calls this only on the link thread, one record at a time.
    m_message->setPayload(payload);
    Publish(*m_message);
}

void QMqttInstance::sendRecord(const QString &word, std::function<void(QDataStream &)> fields)
{
    // fields runs later on the link thread, so the callers capture everything they write by value.
    inLinkThread([this, word, fields] {
        if (m_stopped)
            return;
        // Each record carries its command word and the sender's client id ahead of its fields.
        CloudRecordWriter record(word, m_client ? m_client->clientId() : QString());
        fields(record.stream());
        publishPayload(record.bytes());
    });
}

void QMqttInstance::Subscribe(const QString &topic)
{
    inLinkThread([this, topic] {
        // A topic already listed is not subscribed twice.
        if (!m_client || m_topics.contains(topic))
            return;
        // Listed first: a connection lost while the request is written ends
        // the session, which takes the topic off again for the next one.
        m_topics.append(topic);
        m_client->subscribe(topic, 0);
    });
}

void QMqttInstance::Unsubscribe(const QString &topic)
{
    inLinkThread([this, topic] {
        if (!m_client || !m_topics.contains(topic))
            return;
        // Only topics listed by Subscribe are unsubscribed, and the entry is then removed.
        m_client->unsubscribe(topic);
        m_topics.removeAll(topic);
    });
}

// ---- uploads ----

void QMqttInstance::sendArchive(const QString &panelId, const QDateTime &checkTime)
{
    // The file is read whole into memory on the caller's thread. Only the record is queued to the
    // link.
    const QString path = archivePath(panelId, checkTime);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcCloud) << "no raw-data archive" << path << ": record sent alone";
        return;
    }
    const QByteArray contents = file.readAll();
    const QString name = archiveName(panelId, checkTime);
    sendRecord(CMD_TMPDATA_FILES, [=](QDataStream &out) {
        // The record's fields are the archive name, local path, byte count and contents.
        out << name << path << qint64(contents.size()) << contents;
    });
}

void QMqttInstance::UploadChkResult(const AnalyzeResult &result, bool withArchive)
{
    // The archive is queued before the result record here, but after the record in
    // UploadChkerrResult.
    if (withArchive)
        sendArchive(result.panelID, result.getDateTime());
    const QByteArray body = result.packChkResult();
    sendRecord(CMD_CHKRESULT, [=](QDataStream &out) { out << body; });
}

void QMqttInstance::UploadChkerrResult(const AnalyzeResult &result)
{
    const QByteArray body = result.packChkErrInfo();
    sendRecord(CMD_CHKERRDATA, [=](QDataStream &out) { out << body; });
    sendArchive(result.panelID, result.getDateTime());
}

void QMqttInstance::UploadQCResult(const AnalyzeResult &result)
{
    // The panel comes from the first QC entry's disc type. An empty QC list gives an empty panel.
    const QString panel = result.qualityControlDB.isEmpty()
            ? QString()
            : BulkRecordReader::readDiscType(result.qualityControlDB.first().discType).panelId;
    const QByteArray body = result.packQCResult();
    sendRecord(CMD_QCRESULT, [=](QDataStream &out) { out << body; });
    // A disc type without a panel part names no archive.
    if (panel.isEmpty()) {
        qCInfo(lcCloud) << "QC disc type names no panel: no raw-data archive sent";
        return;
    }
    sendArchive(panel, result.getDateTime());
}

void QMqttInstance::CalibrationTimeUpload()
{
    const QString last = DeviceSettingIni::Instance()->getLastCalibratetime();
    qCInfo(lcCloud) << "last calibration time" << last << "to the cloud";
    sendRecord(CMD_CAUPDATEINFO, [=](QDataStream &out) { out << last; });
}

void QMqttInstance::UploadCompensate(const AnalyzeResult &result)
{
    const QByteArray body = result.packCompensate();
    sendRecord(CMD_COMPENSATE, [=](QDataStream &out) { out << body; });
}

// ---- received records ----

// A confirmation marks a stored record: one with a field missing or with
// bytes after its fields names no record for certain and is ignored.
static bool wholeConfirmation(QDataStream &in, const QString &word)
{
    // The record is whole only if every field was read and no bytes are left. A time field cut to
    // three bytes leaves the stream past its end, so the record is rejected.
    if (in.status() == QDataStream::Ok && in.atEnd())
        return true;
    qCWarning(lcCloud) << "confirmation" << word << "not whole: ignored";
    return false;
}

void QMqttInstance::Slots_MQTT_Received(const QMQTT::Message &message)
{
    // After the stop a backlog of commands is passed over, not worked through.
    if (m_stopped) {
        // Counts what stop() later logs.
        ++m_dropped;
        return;
    }
    // Any record from the broker, even one with an unknown word, counts as a sign of life for the
    // watchdog.
    restartTimers();
    CloudRecordReader record(message.payload());
    const QString word = record.word();
    QDataStream &in = record.stream();
    // The remote management words are tried first, so they take precedence over the words below.
    if (dispatchRemote(word, in)) {
        // handled by the remote management words
    } else if (word == CMD_PATIENTINFO) {
        ParsePatientUpdate(in);
    } else if (word == CMD_MACHINEERRDATA) {
        ParseMachineUpdate(in);
    } else if (word == CMD_CHKRESULT_SUCCESS || word == CMD_CHKERRDATA_SUCCESS) {
        if (ParseChkResultUpdate(in, word))
            emit Signals_MQTT_ResultSuccess();
    } else if (word == CMD_COMPENSATE_SUCCESS) {
        emit Signals_MQTT_CompensateSuccess();
    } else if (word == CMD_QCRESULT_SUCCESS) {
        if (ParseQCdataUpdate(in))
            emit Signals_MQTT_ResultSuccess();
    }
}

bool QMqttInstance::ParseChkResultUpdate(QDataStream &in, const QString &word)
{
    CloudConfirmation c;
    c.word = word;
    qint32 time = 0, panelId = 0, panelIndex = 0;
    in >> time >> panelId >> c.panelLot >> panelIndex;
    if (!wholeConfirmation(in, word))
        return false;
    c.chkTime = time;
    c.panelId = panelId;
    c.panelIndex = panelIndex;
    SqliteInterface *db = SqliteInterface::Instance();
    // The word chooses which table's row is marked as confirmed.
    if (word == CMD_CHKRESULT_SUCCESS)
        db->updateChkResultState(time, panelId, c.panelLot, panelIndex);
    else
        db->updateChkErrState(time, panelId, c.panelLot, panelIndex);
    // Emitted before the caller's Signals_MQTT_ResultSuccess, and only for a whole confirmation.
    emit Signals_MQTT_ResultConfirmed(c);
    return true;
}

bool QMqttInstance::ParseQCdataUpdate(QDataStream &in)
{
    CloudConfirmation c;
    c.word = CMD_QCRESULT_SUCCESS;
    qint32 time = 0;
    in >> time >> c.discType;
    if (!wholeConfirmation(in, c.word))
        return false;
    c.chkTime = time;
    SqliteInterface::Instance()->updateQCState(time, c.discType);
    emit Signals_MQTT_ResultConfirmed(c);
    return true;
}

void QMqttInstance::sendNextPatient(bool firstOfSession)
{
    DbCondition where;
    where.equal(QStringLiteral("patientupdate"), 1);
    // Fetches a single row still flagged patientupdate = 1. The column numbers below follow that
    // query's layout.
    QSqlQuery q = SqliteInterface::Instance()->queryPatientData_new(where, true, 1);
    if (!q.next())
        return;
    QJsonObject o;
    o.insert(QStringLiteral("age"), q.value(8).toString());
    // The check time goes as a JSON number of cloud seconds.
    o.insert(QStringLiteral("chkdatetime"), double(cloudSeconds(storedTime(q.value(3)))));
    o.insert(QStringLiteral("division"), q.value(10).toString());
    o.insert(QStringLiteral("id"), q.value(7).toString());
    o.insert(QStringLiteral("machineid"), machineId());
    // The first record of a session carries a single space in place of the stored name.
    o.insert(QStringLiteral("name"), firstOfSession ? QStringLiteral(" ") : q.value(6).toString());
    o.insert(QStringLiteral("office"), q.value(11).toString());
    o.insert(QStringLiteral("sex"), q.value(9).toString());
    const QByteArray body = compactJson(o);
    sendRecord(CMD_PATIENTINFO, [=](QDataStream &out) { out << body; });
}

void QMqttInstance::ParsePatientUpdate(QDataStream &in)
{
    qint32 time = 0;
    in >> time;
    if (!wholeConfirmation(in, CMD_PATIENTINFO))
        return;
    // A confirmation that marks nothing would bring the same row back for ever.
    if (!SqliteInterface::Instance()->updateState(time)) {
        qCInfo(lcCloud) << "patient confirmation" << time << "matches no record: chain ended";
        return;
    }
    // Only after a row was marked does the chain fetch and send the next flagged patient.
    sendNextPatient(false);
}

void QMqttInstance::sendNextMachineErr()
{
    // Only the first row of the query is sent. The next one follows its confirmation.
    QSqlQuery q = SqliteInterface::Instance()->queryMachineErrData();
    if (!q.next())
        return;
    QJsonObject o;
    o.insert(QStringLiteral("errcode"), q.value(1).toString());
    o.insert(QStringLiteral("errdatetime"), double(cloudSeconds(storedTime(q.value(0)))));
    o.insert(QStringLiteral("hardware1version"), q.value(4).toString());
    o.insert(QStringLiteral("hardware2version"), q.value(5).toString());
    o.insert(QStringLiteral("machineid"), machineId());
    o.insert(QStringLiteral("softversion"), q.value(3).toString());
    o.insert(QStringLiteral("summary"), q.value(2).toString());
    const QByteArray body = compactJson(o);
    sendRecord(CMD_MACHINEERRDATA, [=](QDataStream &out) { out << body; });
}

void QMqttInstance::ParseMachineUpdate(QDataStream &in)
{
    qint32 time = 0;
    in >> time;
    if (!wholeConfirmation(in, CMD_MACHINEERRDATA))
        return;
    if (!SqliteInterface::Instance()->updateErrState(time)) {
        qCInfo(lcCloud) << "fault confirmation" << time << "matches no record: chain ended";
        return;
    }
    // This continues the fault chain once the confirmed row is marked.
    sendNextMachineErr();
}
