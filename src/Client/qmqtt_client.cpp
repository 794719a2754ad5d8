#include "qmqtt_client.h"

#include "qmqtt_client_p.h"
#include "qmqtt_frame.h"

#include "logger.h"

#include <QDateTime>

namespace QMQTT {

namespace {
constexpr qint64 kUtc8Ms = 28800000;
}

Client::Client(const QString &host, quint32 port, QObject *parent)
    : QObject(parent)
    , d(new ClientPrivate(host, port))
{
    d->m_keepAliveTimer = new QTimer(this);
    d->m_network = new Network(this);
    connect(d->m_keepAliveTimer, &QTimer::timeout, this, &Client::ping);
    connect(d->m_network, &Network::connected, this, &Client::onConnected);
    connect(d->m_network, &Network::error, this, &Client::error);
    connect(d->m_network, &Network::disconnected, this, &Client::onDisconnected);
    connect(d->m_network, &Network::received, this, &Client::onReceived);
    connect(d->m_network, &Network::Signals_MQTT_connectFailed, this,
            &Client::Signals_MQTT_connectFailed);
}

Client::~Client()
{
    // The network goes first, while the client it reports to still exists.
    delete d->m_network;
}

QString Client::host() const
{
    return d->m_host;
}
void Client::setHost(const QString &host)
{
    d->m_host = host;
}
quint32 Client::port() const
{
    return d->m_port;
}
void Client::setPort(quint32 port)
{
    d->m_port = port;
}
QString Client::clientId() const
{
    return d->m_clientId;
}
void Client::setClientId(const QString &id)
{
    d->m_clientId = id;
}
QString Client::username() const
{
    return d->m_username;
}
void Client::setUsername(const QString &name)
{
    d->m_username = name;
}
QString Client::password() const
{
    return d->m_password;
}
void Client::setPassword(const QString &password)
{
    d->m_password = password;
}
int Client::keepalive() const
{
    return d->m_keepAlive;
}
void Client::setKeepAlive(int seconds)
{
    d->m_keepAlive = seconds;
}
bool Client::cleansess() const
{
    return d->m_cleanSession;
}
void Client::setCleansess(bool on)
{
    d->m_cleanSession = on;
}
Will *Client::will() const
{
    return d->m_will;
}
void Client::setWill(Will *will)
{
    d->m_will = will;
}

bool Client::autoReconnect() const
{
    return d->m_network && d->m_network->autoReconnect();
}

void Client::setAutoReconnect(bool on)
{
    if (d->m_network)
        d->m_network->setAutoReconnect(on);
}

void Client::setAutoReconnectInterval(int ms)
{
    if (d->m_network)
        d->m_network->setAutoReconnectInterval(ms);
}

bool Client::isConnected() const
{
    return d->m_network && d->m_network->isConnected();
}

Frame *Client::connectFrame()
{
    if (d->m_clientId.isEmpty()) {
        const qint64 ms = QDateTime::currentMSecsSinceEpoch() - kUtc8Ms;
        d->m_clientId = QStringLiteral("QMQTT-") + QString::number(ms % 1000000);
    }
    quint8 flags = 0;
    if (d->m_cleanSession)
        flags |= 0x02;
    if (d->m_will) {
        flags |= 0x04;
        flags |= quint8((d->m_will->qos() & 0x03) << 3);
        if (d->m_will->retain())
            flags |= 0x20;
    }
    if (!d->m_password.isEmpty())
        flags |= 0x40;
    if (!d->m_username.isEmpty())
        flags |= 0x80;

    auto *frame = new Frame(0x12);
    frame->writeString(QStringLiteral("MQIsdp"));
    frame->writeChar(3);
    frame->writeChar(flags);
    frame->writeInt(quint16(d->m_keepAlive));
    frame->writeString(d->m_clientId);
    if (d->m_will) {
        frame->writeString(d->m_will->topic());
        frame->writeString(d->m_will->message());
    }
    if (!d->m_username.isEmpty())
        frame->writeString(d->m_username);
    if (!d->m_password.isEmpty())
        frame->writeString(d->m_password);
    return frame;
}

void Client::Connect()
{
    if (d->m_network)
        d->m_network->connectTo(d->m_host, d->m_port);
}

void Client::Disconnect()
{
    if (!d->m_network)
        return;
    Frame frame(DISCONNECT);
    d->m_network->sendFrame(frame);
    d->m_network->Disconnect();
}

int Client::publish(Message &message)
{
    quint8 header = PUBLISH;
    if (message.retain())
        header |= 0x01;
    header |= quint8((message.qos() & 0x03) << 1);
    if (message.dup())
        header |= 0x08;
    Frame frame(header);
    frame.writeString(message.topic());
    if (message.qos() > 0) {
        if (message.id() == 0)
            message.setId(d->takeId());
        frame.writeInt(message.id());
    }
    if (!message.payload().isEmpty())
        frame.writeRawData(message.payload());
    if (d->m_network)
        d->m_network->sendFrame(frame);
    emit published(message);
    return message.id();
}

void Client::puback(quint8 type, quint16 msgid)
{
    Frame frame(type);
    frame.writeInt(msgid);
    if (d->m_network)
        d->m_network->sendFrame(frame);
    emit pubacked(type, msgid);
}

int Client::subscribe(const QString &topic, quint8 qos)
{
    const quint16 id = d->takeId();
    Frame frame(0x82);
    frame.writeInt(id);
    frame.writeString(topic);
    frame.writeChar(qos);
    if (d->m_network)
        d->m_network->sendFrame(frame);
    emit subscribed(topic);
    return id;
}

void Client::unsubscribe(const QString &topic)
{
    Frame frame(0xA2);
    frame.writeInt(d->takeId());
    frame.writeString(topic);
    if (d->m_network)
        d->m_network->sendFrame(frame);
    emit unsubscribed(topic);
}

void Client::abortConnection()
{
    if (d->m_network)
        d->m_network->abort();
}

void Client::ping()
{
    Frame frame(PINGREQ);
    if (d->m_network)
        d->m_network->sendFrame(frame);
}

void Client::onConnected()
{
    d->m_connackTaken = false;
    QScopedPointer<Frame> frame(connectFrame());
    d->m_network->sendFrame(*frame);
    d->m_keepAliveTimer->start(d->m_keepAlive * 1000);
    emit connected();
}

void Client::onDisconnected()
{
    d->m_keepAliveTimer->stop();
    emit disconnected();
}

void Client::onReceived(Frame &frame)
{
    const quint8 header = frame.header();
    switch (header & 0xF0) {
    case CONNACK: {
        // The first CONNACK is the log-in's one answer: without its return
        // code it accepts nothing (a missing byte would read as 0), and one
        // after it is a broker's fault that must not turn a refusal around.
        const bool first = !d->m_connackTaken;
        d->m_connackTaken = true;
        if (!first || frame.data().size() < 2) {
            qCWarning(lcCloud) << "MQTT CONNACK ignored:"
                               << (first ? "no return code" : "the log-in was answered already");
            break;
        }
        frame.readChar();
        handleConnack(frame.readChar());
        break;
    }
    case PUBLISH: {
        const quint8 qos = (header & 0x06) >> 1;
        const QString topic = frame.readString();
        const quint16 id = qos ? frame.readInt() : 0;
        Message message(id, topic, frame.data(), qos, header & 0x01, header & 0x08);
        handlePublish(message);
        break;
    }
    case PUBACK:
    case PUBREC:
    case PUBREL:
    case PUBCOMP:
        handlePuback(header & 0xF0, frame.readInt());
        break;
    case SUBACK: {
        const quint16 id = frame.readInt();
        emit subacked(id, frame.readChar());
        break;
    }
    case UNSUBACK:
        emit unsubacked(frame.readInt());
        break;
    case PINGRESP:
        emit pong();
        break;
    default:
        break;
    }
}

void Client::handlePublish(Message &message)
{
    if (message.qos() == 1)
        puback(PUBACK, message.id());
    else if (message.qos() == 2)
        puback(PUBREC, message.id());
    emit received(message);
}

void Client::handleConnack(quint8 ack)
{
    emit connacked(ack);
}

void Client::handlePuback(quint8 type, quint16 msgid)
{
    if (type == PUBREC)
        puback(0x62, msgid);
    else if (type == PUBREL)
        puback(PUBCOMP, msgid);
    emit pubacked(type, msgid);
}

} // namespace QMQTT
