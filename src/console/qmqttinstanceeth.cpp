/*
 * Keeps one MQTT link to the console for the whole process: Instance builds it once, the
 * constructor wires the client's signals, and InitMqtt sets host, port, client id, credentials and
 * a will before Connect. Messages on the topic equal to the client id are passed on as
 * Signals_MQTT_Received; reply wraps a record in an envelope and publishes it on the server topic
 * through one shared message, always from the link's thread. Subscriptions are tracked in m_topics
 * so a topic is subscribed once per session, and the list empties on each disconnect.
 */
#include "qmqttinstanceeth.h"

#include "consolewire.h"

#include "Client/cloudcommands.h"
#include "device/collectctl.h"
#include "logger.h"
#include "settings/devicesettingini.h"

#include <QDateTime>
#include <QThread>

namespace {
const QString kServerTopic = QStringLiteral("orbexa_mqtt_server");
// Subtracted before the division to seconds: 28,860,000 ms since the epoch gives the suffix 60.
constexpr qint64 kUtc8Ms = 28800000;
} // namespace

QMqttInstanceeth *QMqttInstanceeth::Instance()
{
    // Never freed: worker threads may still reply while the program ends.
    static QMqttInstanceeth *const instance = new QMqttInstanceeth;
    return instance;
}

QMqttInstanceeth::QMqttInstanceeth()
    : m_client(new QMQTT::Client(QStringLiteral("localhost"), kDefaultPort, this))
    , m_message(0, kServerTopic, QByteArray(), 0, false, false)
{
    QMQTT::registerMessageType();
    qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
    connect(m_client, &QMQTT::Client::connected, this, &QMqttInstanceeth::Signals_MQTT_Connected);
    connect(m_client, &QMQTT::Client::error, this, &QMqttInstanceeth::Signals_MQTT_error);
    connect(m_client, &QMQTT::Client::received, this, &QMqttInstanceeth::onReceived);
    // A clean session ends with its subscriptions: the next one subscribes
    // again, even under a client id made in the same second.
    connect(m_client, &QMQTT::Client::disconnected, this, [this] { m_topics.clear(); });
    connect(m_client, &QMQTT::Client::disconnected, this,
            &QMqttInstanceeth::Signals_MQTT_Disconnected);
    // A measurement whose samples never came says so on this link.
    CollectCtl::setReplySink([](const QByteArray &record) { Instance()->reply(record); });
}

QString QMqttInstanceeth::makeClientId(const QString &id, qint64 msSinceEpoch)
{
    return QStringLiteral("orbexa_mqtt_VantorialK7_%1_").arg(id)
            + QString::number((msSinceEpoch - kUtc8Ms) / 1000);
}

void QMqttInstanceeth::InitMqtt(const QString &id, const QString &host, quint32 port)
{
    // A call while connected only disconnects and returns; nothing is reconfigured until it is
    // called again.
    if (m_client->isConnected()) {
        m_client->Disconnect();
        return;
    }
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    const QString clientId = makeClientId(id, QDateTime::currentMSecsSinceEpoch());
    m_client->setHost(host);
    m_client->setPort(port);
    m_client->setKeepAlive(30);
    m_client->setCleansess(true);
    m_client->setAutoReconnect(true);
    m_client->setClientId(clientId);
    m_client->setUsername(settings->getBrokerUser());
    m_client->setPassword(settings->getBrokerPassword());
    // The previous will, parented to this object, is deleted before its replacement is set.
    delete m_will;
    // The will's payload is the disconnect command followed by the new client id.
    m_will = new QMQTT::Will(kServerTopic, CMD_DISCONNECT + clientId, 0, false, this);
    m_client->setWill(m_will);
    qCInfo(lcConsole) << "console link to" << host << port << "as" << clientId;
}

void QMqttInstanceeth::Connect()
{
    if (!m_client->isConnected())
        m_client->Connect();
}

void QMqttInstanceeth::Disconnect()
{
    if (m_client->isConnected())
        m_client->Disconnect();
}

bool QMqttInstanceeth::isConnected() const
{
    return m_client->isConnected();
}

QString QMqttInstanceeth::clientId() const
{
    return m_client->clientId();
}

int QMqttInstanceeth::Publish(QMQTT::Message &message)
{
    return m_client->publish(message);
}

void QMqttInstanceeth::Subscribe(const QString &topic)
{
    // A topic already subscribed this session is not subscribed again.
    if (m_topics.contains(topic))
        return;
    m_client->subscribe(topic, 0);
    m_topics.append(topic);
}

void QMqttInstanceeth::Unsubscribe(const QString &topic)
{
    // Only a topic on the list is unsubscribed.
    if (!m_topics.removeOne(topic))
        return;
    m_client->unsubscribe(topic);
}

void QMqttInstanceeth::publishPayload(const QByteArray &payload)
{
    m_message.setPayload(payload);
    Publish(m_message);
}

void QMqttInstanceeth::reply(const QByteArray &record, const QStringList &more)
{
    // The client and its one message belong to the link's thread: the whole
    // reply is made there, so replies from several threads never mix.
    auto send = [this, record, more] {
        publishPayload(ConsoleWire::envelope(record, m_client->clientId(), more));
    };
    // The lambda holds copies of record and more, so a queued reply does not depend on the
    // caller's buffers.
    if (QThread::currentThread() == thread())
        send();
    else
        QMetaObject::invokeMethod(this, send, Qt::QueuedConnection);
}

void QMqttInstanceeth::sendDisconnectNotice()
{
    // Raw Latin-1 bytes, not an envelope: the disconnect command followed by the client id.
    publishPayload(CMD_DISCONNECT.toLatin1() + m_client->clientId().toLatin1());
}

void QMqttInstanceeth::onReceived(const QMQTT::Message &message)
{
    // Requests come only on the instrument's own topic.
    if (message.topic() != m_client->clientId()) {
        qCInfo(lcConsole) << "console message on topic" << message.topic() << "ignored";
        return;
    }
    emit Signals_MQTT_Received(message);
}
