/*
 * A minimal MQTT client that frames and parses packets by hand on a QTcpSocket. start() stores the
 * broker and topics and connects; onConnected sends CONNECT, and a CONNACK in handle() opens the
 * session, subscribes every topic and starts the PINGREQ timer. onReadyRead cuts the byte stream
 * into frames, and send() is the single writer, adding the length prefix. Any loss or refusal goes
 * through onLost, which arms the single-shot retry timer until stop() clears m_running.
 */
#include "simmqttclient.h"

#include <QStringList>
#include <QTcpSocket>
#include <QTimer>

namespace {
constexpr int kKeepAliveS = 30;
constexpr int kRetryMs = 1000;
// Larger frames are not a peer's: the connection is dropped and made anew.
constexpr int kMaxFrame = 64 * 1024 * 1024;

// An MQTT string is a two-byte big-endian length followed by the UTF-8 bytes, e.g. "ab" becomes 00
// 02 61 62.
QByteArray mqttString(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    out.append(char(utf8.size() >> 8)).append(char(utf8.size() & 0xff));
    return out + utf8;
}

// Big-endian 16-bit field, used for packet identifiers and for the CONNECT keep-alive.
QByteArray idBytes(quint16 id)
{
    QByteArray out;
    out.append(char(id >> 8)).append(char(id & 0xff));
    return out;
}
} // namespace

SimMqttClient::SimMqttClient(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
    , m_retry(new QTimer(this))
    , m_ping(new QTimer(this))
{
    m_retry->setSingleShot(true);
    m_retry->setInterval(kRetryMs);
    m_ping->setInterval(kKeepAliveS * 1000);
    connect(m_retry, &QTimer::timeout, this, &SimMqttClient::connectNow);
    // 0xC0 is PINGREQ, which has an empty body.
    connect(m_ping, &QTimer::timeout, this, [this] { send(0xC0, QByteArray()); });
    connect(m_socket, &QTcpSocket::connected, this, &SimMqttClient::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &SimMqttClient::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &SimMqttClient::onLost);
    // A failed connect attempt raises only an error, never disconnected, so it is routed to onLost
    // here; an error on a live connection is left to the disconnected signal.
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            onLost();
    });
}

SimMqttClient::~SimMqttClient()
{
    stop();
}

void SimMqttClient::start(const QString &host, quint16 port, const QString &clientId,
                          const QStringList &topics)
{
    m_host = host;
    m_port = port;
    m_clientId = clientId;
    m_topics = topics;
    m_running = true;
    connectNow();
}

void SimMqttClient::stop()
{
    m_running = false;
    m_retry->stop();
    m_ping->stop();
    // DISCONNECT (0xE0) is sent only while a session is open.
    if (m_session)
        send(0xE0, QByteArray());
    m_session = false;
    m_socket->abort();
}

void SimMqttClient::connectNow()
{
    if (!m_running)
        return;
    // Bytes left over from the old connection would corrupt the new stream's framing; abort() also
    // resets a socket still connecting.
    m_in.clear();
    m_socket->abort();
    m_socket->connectToHost(m_host, m_port);
}

void SimMqttClient::onConnected()
{
    // CONNECT variable header and payload in protocol order: name, level, flags, keep-alive,
    // client id, then user name and password when flagged.
    QByteArray body = mqttString(QStringLiteral("MQTT"));
    body.append(char(4)); // protocol level 3.1.1
    char flags = 0x02; // clean session, no will
    if (!m_user.isEmpty())
        flags |= char(0x80);
    // The password flag (0x40) is only ever set together with the user name flag (0x80).
    if (!m_user.isEmpty() && !m_password.isEmpty())
        flags |= 0x40;
    body.append(flags);
    body.append(idBytes(kKeepAliveS));
    body.append(mqttString(m_clientId));
    if (!m_user.isEmpty())
        body.append(mqttString(m_user));
    if (!m_user.isEmpty() && !m_password.isEmpty())
        body.append(mqttString(m_password));
    send(0x10, body);
}

// Both disconnected and errorOccurred can land here for one loss; the isActive check keeps a
// pending retry from being pushed back.
void SimMqttClient::onLost()
{
    m_session = false;
    m_ping->stop();
    if (m_running && !m_retry->isActive())
        m_retry->start();
}

// A frame is one header byte, then a remaining length in base-128 digits, least significant first,
// 0x80 marking that another digit follows. For example, 30 C1 02 gives 0x41 + 2 × 128 = 321 body
// bytes. The loop handles every complete frame in the buffer and returns to wait when one is
// incomplete.
void SimMqttClient::onReadyRead()
{
    m_in += m_socket->readAll();
    for (;;) {
        if (m_in.size() < 2)
            return;
        int length = 0;
        int multiplier = 1;
        int at = 1;
        for (;;) {
            if (at >= m_in.size())
                return; // the length is not complete yet
            const quint8 digit = quint8(m_in.at(at++));
            length += (digit & 0x7f) * multiplier;
            if (!(digit & 0x80))
                break;
            multiplier *= 128;
            // Checked after a digit that still has the continuation bit: a fourth such digit
            // brings at to 5, so at most four length digits are accepted.
            if (at > 4) {
                m_socket->abort();
                onLost();
                return;
            }
        }
        if (length > kMaxFrame) {
            m_socket->abort();
            onLost();
            return;
        }
        if (m_in.size() < at + length)
            return;
        const quint8 header = quint8(m_in.at(0));
        const QByteArray body = m_in.mid(at, length);
        m_in.remove(0, at + length);
        handle(header, body);
    }
}

void SimMqttClient::handle(quint8 header, const QByteArray &body)
{
    switch (header & 0xf0) {
    case 0x20: // CONNACK
        // Byte 1 of CONNACK is the return code; 0 means accepted, anything else drops the
        // connection and retries.
        if (body.size() >= 2 && body.at(1) == 0) {
            m_session = true;
            m_ping->start();
            for (const QString &topic : qAsConst(m_topics)) {
                // SUBSCRIBE is 0x82 because its reserved flags must be 0010; each topic gets its
                // own packet id and requests QoS 0 (the trailing zero byte). The id skips 0 when
                // it wraps, since 0 is not a valid packet identifier.
                QByteArray sub = idBytes(m_nextId++);
                if (m_nextId == 0)
                    m_nextId = 1;
                sub += mqttString(topic);
                sub.append(char(0));
                send(0x82, sub);
            }
            emit sessionStarted();
        } else {
            m_socket->abort();
            onLost();
        }
        break;
    case 0x30: { // PUBLISH
        if (body.size() < 2)
            return;
        const int topicLength = (quint8(body.at(0)) << 8) | quint8(body.at(1));
        int at = 2 + topicLength;
        if (body.size() < at)
            return;
        const QString topic = QString::fromUtf8(body.mid(2, topicLength));
        // QoS sits in header bits 1–2; a QoS 1 message is answered with PUBACK (0x40) and a QoS 2
        // message with PUBREC (0x50), each echoing the two-byte packet id.
        const int qos = (header >> 1) & 3;
        if (qos > 0) {
            if (body.size() < at + 2)
                return;
            const QByteArray id = body.mid(at, 2);
            at += 2;
            send(qos == 1 ? 0x40 : 0x50, id);
        }
        emit received(topic, body.mid(at));
        break;
    }
    case 0x60: // PUBREL of a QoS 2 delivery
        // PUBCOMP (0x70) with the same packet id completes a QoS 2 delivery.
        send(0x70, body.left(2));
        break;
    default: // SUBACK, PINGRESP and the rest need nothing
        break;
    }
}

void SimMqttClient::publish(const QString &topic, const QByteArray &payload)
{
    // Outside a session the message is dropped, not queued; 0x30 is QoS 0, so no packet id follows
    // the topic.
    if (!m_session)
        return;
    send(0x30, mqttString(topic) + payload);
}

void SimMqttClient::send(quint8 header, const QByteArray &body)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Encodes the remaining length as in onReadyRead: 321 becomes C1 02. Nothing is written unless
    // the socket is connected.
    QByteArray frame(1, char(header));
    int n = body.size();
    do {
        quint8 digit = n % 128;
        n /= 128;
        if (n > 0)
            digit |= 0x80;
        frame.append(char(digit));
    } while (n > 0);
    m_socket->write(frame + body);
}
