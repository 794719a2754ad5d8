/*
 * Keeps one MQTT client connected to the broker on the update server's host and exchanges
 * word-and-fields records on the server topic. Slots_MQTT_Connect points the client at the current
 * host and port and connects. On `connected` the link subscribes to its own client ID and
 * announces the machine's versions and a fresh log-in token. On a zero connack it marks itself
 * logged in and emits Signals_MQTT_Connected. Incoming records are dispatched by word to file,
 * ping and clock handlers, but only while m_loggedIn holds. Every outgoing record goes through
 * send(), which reuses the one m_message.
 */
#include "cloudlink.h"

#include "devicelinks.h"
#include "launcherglobals.h"
#include "updatesoft.h"

#include "Client/cloudcommands.h"
#include "Client/cloudenvelope.h"
#include "Client/cloudfiles.h"
#include "device/systemclock.h"
#include "logger.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "settings/secretstore.h"
#include "settings/settingdefaults.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

namespace Launcher {

namespace {

const QString kServerTopic = QStringLiteral("orbexa_mqtt_server");
constexpr quint32 kDefaultPort = 1883;
constexpr int kKeepAliveSeconds = 300;
// Eight hours in milliseconds; clientIdFor subtracts it from nowMs before turning milliseconds
// into seconds.
constexpr qint64 kUtc8Ms = 28800000;
// The launcher's own version, "2.0.11.1" from its fifth character on.
const char kLauncherVersion[] = "2.0.11.1";

} // namespace

QMqttInstance *QMqttInstance::Instance()
{
    // Never freed: its thread runs until the process ends.
    static QMqttInstance *const instance = new QMqttInstance;
    return instance;
}

// With a device ID of "ABC123456789" the result is "orbexa_mqtt_VantorialK7_456789".
QString QMqttInstance::clientIdFor(const QString &deviceId, qint64 nowMs)
{
    QString id = QStringLiteral("orbexa_mqtt_VantorialK7_");
    if (deviceId != QLatin1String("unset") && !deviceId.isEmpty())
        return id + deviceId.right(6);
    // Used when the ID is "unset" or empty: nowMs 28805000 gives (28805000 - 28800000) / 1000 = 5,
    // so the ID ends in "unset_5".
    return id + QStringLiteral("unset_") + QString::number((nowMs - kUtc8Ms) / 1000);
}

QString QMqttInstance::brokerHost()
{
    return QUrl(QStringLiteral("http://") + UpdateSoft::serverAddress()).host();
}

quint32 QMqttInstance::brokerPort()
{
    bool ok = false;
    // The setting wins whenever it parses as a number.
    uint port = readSetting(QStringLiteral("launcher/brokerport")).toUInt(&ok);
    // The environment variable is consulted only off the device and only when the setting did not
    // parse.
    if (!ok && !Platform::isDevice() && !qEnvironmentVariableIsEmpty("VK7_MQTT_PORT"))
        port = qEnvironmentVariable("VK7_MQTT_PORT").toUInt(&ok);
    // Anything outside 1..65535 falls back to 1883; for example, a setting of "0" parses but still
    // gives 1883.
    return ok && port > 0 && port < 65536 ? port : kDefaultPort;
}

// m_message keeps the server topic and QoS 0 for every send(); only its payload changes.
QMqttInstance::QMqttInstance()
    : m_message(0, kServerTopic, QByteArray(), 0, false, false)
{
    // These types must be registered so client signals carrying them can travel over queued
    // connections.
    QMQTT::registerMessageType();
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    m_client = new QMQTT::Client(brokerHost(), brokerPort(), this);
    m_client->setKeepAlive(kKeepAliveSeconds);
    // With a clean session the broker keeps no subscriptions across connects, so
    // Slots_MQTT_Connected subscribes again each time.
    m_client->setCleansess(true);
    m_client->setAutoReconnect(true);
    m_clientId = clientIdFor(DeviceSettingIni::Instance()->getDeviceID(),
                             Clock::currentDateTime().toMSecsSinceEpoch());
    m_client->setClientId(m_clientId);
    // The application's broker account: its user setting and the secret store.
    const QString user = readSetting(QStringLiteral("server/brokeruser")).toString();
    m_client->setUsername(user.isEmpty() ? SettingDefaults::brokerUser() : user);
    m_client->setPassword(SecretStore::value("brokerpassword", SettingDefaults::brokerPassword()));
    // If the link drops without a clean disconnect, the broker publishes CMD_DISCONNECT followed
    // by this client ID on the server topic.
    m_client->setWill(new QMQTT::Will(kServerTopic, CMD_DISCONNECT + m_clientId, 0, false, this));

    // This lambda is connected before Slots_MQTT_Connected, so m_connected is already true when
    // that slot runs.
    connect(m_client, &QMQTT::Client::connected, this, [this] { m_connected = true; });
    connect(m_client, &QMQTT::Client::connected, this, &QMqttInstance::Slots_MQTT_Connected);
    connect(m_client, &QMQTT::Client::connacked, this, &QMqttInstance::Slots_MQTT_Connacked);
    connect(m_client, &QMQTT::Client::error, this, &QMqttInstance::Signals_MQTT_error);
    connect(m_client, &QMQTT::Client::received, this, &QMqttInstance::Slots_MQTT_Received);
    connect(m_client, &QMQTT::Client::disconnected, this,
            &QMqttInstance::Signals_MQTT_Disconnected);
    // Runs after the public Signals_MQTT_Disconnected has been forwarded.
    connect(m_client, &QMQTT::Client::disconnected, this, &QMqttInstance::Slots_MQTT_Disconnected);
    connect(m_client, &QMQTT::Client::Signals_MQTT_connectFailed, this,
            &QMqttInstance::Signals_MQTT_connectFailed);
}

void QMqttInstance::Slots_MQTT_Connect()
{
    // Any old session is dropped before the new one starts.
    if (m_client->isConnected())
        m_client->Disconnect();
    // Commands are ignored from here until the new connection's connack arrives.
    m_loggedIn = false;
    // The update server setting is read anew for each connect.
    m_client->setHost(brokerHost());
    m_client->setPort(brokerPort());
    qCInfo(lcCloud) << "launcher cloud link connecting to" << m_client->host() << m_client->port();
    m_client->Connect();
}

void QMqttInstance::Slots_MQTT_Disconnect()
{
    m_client->Disconnect();
}

int QMqttInstance::Publish(QMQTT::Message &message)
{
    return m_client->publish(message);
}

void QMqttInstance::Subscribe(const QString &topic)
{
    // Listed topics are skipped, so a repeated call sends no second subscribe.
    if (m_topics.contains(topic))
        return;
    m_client->subscribe(topic, 0);
    m_topics << topic;
}

void QMqttInstance::Unsubscribe(const QString &topic)
{
    // removeAll returns 0 for an unlisted topic, and then nothing is sent to the broker.
    if (!m_topics.removeAll(topic))
        return;
    m_client->unsubscribe(topic);
}

void QMqttInstance::send(const QString &word, const std::function<void(QDataStream &)> &fields)
{
    // The fields lambda runs synchronously inside this call, so callers can capture locals by
    // reference.
    CloudRecordWriter record(word, m_clientId);
    fields(record.stream());
    // Overwrites the payload left by the previous send().
    m_message.setPayload(record.bytes());
    Publish(m_message);
}

void QMqttInstance::Slots_MQTT_Connected()
{
    // Slots_MQTT_Disconnected removed the ID from m_topics, so this call subscribes afresh on
    // every connect.
    Subscribe(m_clientId);
    // The first connect makes the board object, which only then asks the
    // board: its version comes with the next connect, however fast it answers.
    static std::atomic<bool> boardAsked {false};
    const QString soft = QString::fromLatin1(kLauncherVersion).mid(4);
    QString board;
    // exchange returns the previous value: on the first connect it is false, so board is sent
    // empty and TempCtl is only created.
    if (boardAsked.exchange(true))
        board = TempCtl::Instance()->Get747Version();
    else
        TempCtl::Instance();
    const QString fpga = McuCtl::Instance()->str;
    send(CMD_MACHINEINFO, [&](QDataStream &out) { out << soft << board << fpga; });
    // The first 32 bits of a random UUID in upper-case hex without leading zeros; data1 0x1a2b3c
    // gives "1A2B3C". The same token is also stored in gs_loginpsd.
    const QString token = QString::number(QUuid::createUuid().data1, 16).toUpper();
    send(CMD_LOGINPSD, [&](QDataStream &out) { out << token; });
    GlobalVariable::gs_loginpsd = token;
}

void QMqttInstance::Slots_MQTT_Connacked(quint8 ack)
{
    // Any nonzero connack code means the broker refused the log-in.
    if (ack != 0) {
        // A refused log-in is no connection: the callers' retries go on.
        qCWarning(lcCloud) << "launcher cloud log-in refused, code" << ack;
        emit Signals_MQTT_connectFailed();
        return;
    }
    m_loggedIn = true;
    emit Signals_MQTT_Connected();
}

void QMqttInstance::Slots_MQTT_Disconnected()
{
    m_connected = false;
    m_loggedIn = false;
    Unsubscribe(m_clientId);
}

void QMqttInstance::Slots_MQTT_Received(const QMQTT::Message &message)
{
    // The word is read before the log-in check so the warning can name it.
    CloudRecordReader record(message.payload());
    const QString word = record.word();
    QDataStream &in = record.stream();
    // Files and the clock answer only a broker that accepted our log-in.
    if (!m_loggedIn) {
        qCWarning(lcCloud) << "cloud command before the log-in was accepted:" << word << "ignored";
        return;
    }
    if (word == CMD_ROOTPATH) {
        const QString roots = CloudFiles::rootPaths();
        send(CMD_ROOTPATH, [&](QDataStream &out) { out << roots; });
    } else if (word == CMD_PATHFILE) {
        QString path;
        in >> path;
        const QString listing = CloudFiles::listing(path);
        send(CMD_PATHFILE, [&](QDataStream &out) { out << listing; });
    } else if (word == CMD_FILE_DOWNLOAD_TO_SERVER) {
        QString path, name;
        QByteArray contents;
        in >> path;
        // A reply goes out only when fetch succeeds; a failed fetch sends nothing.
        if (CloudFiles::fetch(path, &name, &contents))
            send(CMD_FILE_DOWNLOAD_TO_SERVER, [&](QDataStream &out) { out << name << contents; });
    } else if (word == CMD_PING) {
        // No fields are added, so the reply carries only the record's word and client ID.
        send(CMD_PING, [](QDataStream &) {});
    } else if (word == CMD_FILE_UPLOAD_TO_CLIENT) {
        QString path;
        QByteArray contents;
        in >> path >> contents;
        // Uploads and deletions send no reply.
        CloudFiles::put(path, contents);
    } else if (word == CMD_FILE_UPLOAD_TO_SERVER_SUCCESS) {
        QString name;
        in >> name;
        // The server confirms an upload started by Slots_MQTT_logSendToServer.
        emit Signals_MQTT_logSendCompleted(name);
    } else if (word == CMD_FILE_DELETE) {
        QString path;
        in >> path;
        CloudFiles::remove(path);
    } else if (word == CMD_TIMECALIBRATION) {
        ParseTimeCalibration(in);
    }
    // CMD_RESTOREFAC and every other word: nothing.
}

void QMqttInstance::ParseTimeCalibration(QDataStream &in)
{
    qint64 ms = 0;
    in >> ms;
    const QDateTime at = SystemClock::fromCloudMs(ms);
    // Only a failed set is reported; the command itself gets no reply.
    if (!SystemClock::isSet(SystemClock::set(at)))
        qCWarning(lcCloud) << "time calibration: the clock was not set";
}

bool QMqttInstance::Slots_MQTT_logSendToServer(QString filepath)
{
    QFile file(filepath);
    // A directory, a missing path or an unreadable file returns false without sending anything.
    if (!QFileInfo(filepath).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray contents = file.readAll();
    const QString name = QFileInfo(filepath).fileName();
    send(CMD_FILE_UPLOAD_TO_SERVER, [&](QDataStream &out) { out << name << contents; });
    // True means the record was handed to send(); the server's confirmation arrives later as
    // CMD_FILE_UPLOAD_TO_SERVER_SUCCESS.
    return true;
}

} // namespace Launcher
