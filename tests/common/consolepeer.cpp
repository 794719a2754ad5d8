/*
 * A minimal MQTT 3.1.1 client over one TCP socket, driven entirely by polling from the calling
 * thread. connectTo sends CONNECT and waits for CONNACK. After that, subscribe and publish work,
 * since send refuses while unconnected. Incoming bytes collect in m_buffer through onReadyRead,
 * and takePacket cuts them into whole packets: CONNACK codes, SUBACK ids and PUBLISH messages are
 * recorded for the waits. Every wait runs through waitUntil, which pumps events until its
 * predicate holds, the deadline passes or fail has recorded a reason. waitForGreeting must succeed
 * before request, because it sets the instrument topic.
 */
#include "consolepeer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QtEndian>

namespace {

// Two-byte big-endian length, then the UTF-8 bytes: "MQTT" becomes 00 04 4D 51 54 54.
QByteArray utf8String(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray out(2, '\0');
    qToBigEndian<quint16>(quint16(bytes.size()), out.data());
    return out + bytes;
}

// Seven bits per byte, low digits first, with the high bit set while more digits follow. For 200:
// 200 % 128 = 72, carry 1, so C8 then 01.
QByteArray remainingLength(int length)
{
    QByteArray out;
    do {
        char digit = char(length % 128);
        length /= 128;
        if (length > 0)
            digit = char(digit | 0x80);
        out.append(digit);
    } while (length > 0);
    return out;
}

// Reads four bytes big-endian at `at`; the caller has already checked that they lie inside
// `bytes`.
quint32 be32(const QByteArray &bytes, int at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

} // namespace

ConsolePeer::ConsolePeer(QObject *parent)
    : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::readyRead, this, &ConsolePeer::onReadyRead);
}

ConsolePeer::~ConsolePeer()
{
    m_socket.abort();
}

// A write that takes fewer bytes than the whole packet counts as a failure.
bool ConsolePeer::send(quint8 header, const QByteArray &body)
{
    if (m_socket.state() != QTcpSocket::ConnectedState)
        return false;
    const QByteArray packet = QByteArray(1, char(header)) + remainingLength(body.size()) + body;
    return m_socket.write(packet) == packet.size();
}

// Once time is up or a failure is recorded, done() is asked once more, so a condition met on the
// last pass still counts. The short waitForReadyRead keeps the loop from spinning while connected.
bool ConsolePeer::waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired() || !m_failure.isEmpty())
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (m_socket.state() == QTcpSocket::ConnectedState)
            m_socket.waitForReadyRead(5);
    }
    return true;
}

bool ConsolePeer::connectTo(quint16 port, const QString &clientId, const QString &user,
                            const QString &password, int timeoutMs)
{
    m_socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!m_socket.waitForConnected(timeoutMs)) {
        fail(QStringLiteral("no TCP connection: ") + m_socket.errorString());
        return false;
    }
    // Protocol "MQTT" level 4, clean session, user name and password.
    QByteArray body = utf8String(QStringLiteral("MQTT"));
    body.append(char(4));
    // 0x02 asks for a clean session, 0x80 announces a user name and 0x40 a password. The fields
    // below must follow in that same order.
    quint8 flags = 0x02;
    if (!user.isEmpty())
        flags |= 0x80;
    if (!password.isEmpty())
        flags |= 0x40;
    body.append(char(flags));
    body.append(char(0)).append(char(60)); // keep-alive 60 s
    body += utf8String(clientId);
    if (!user.isEmpty())
        body += utf8String(user);
    if (!password.isEmpty())
        body += utf8String(password);
    // Reset before sending, so that a CONNACK left over from an earlier session cannot end the
    // wait.
    m_connack = -1;
    if (!send(0x10, body))
        return false;
    if (!waitUntil([this] { return m_connack >= 0; }, timeoutMs))
        fail(QStringLiteral("no CONNACK"));
    return m_connack == 0;
}

bool ConsolePeer::subscribe(const QString &topic, int timeoutMs)
{
    // Each subscription takes the next packet id. The wait ends only on a SUBACK that carries this
    // same id.
    const quint16 id = m_nextId++;
    QByteArray body(2, '\0');
    qToBigEndian<quint16>(id, body.data());
    body += utf8String(topic);
    body.append(char(0)); // QoS 0
    if (!send(0x82, body))
        return false;
    return waitUntil([this, id] { return m_subacks.contains(id); }, timeoutMs);
}

bool ConsolePeer::publish(const QString &topic, const QByteArray &payload)
{
    // At QoS 0 a PUBLISH has no packet id, so the body is the topic followed directly by the
    // payload.
    return send(0x30, utf8String(topic) + payload) && m_socket.flush();
}

void ConsolePeer::disconnectFromBroker()
{
    send(0xE0, QByteArray());
    m_socket.flush();
    m_socket.disconnectFromHost();
}

void ConsolePeer::fail(const QString &why)
{
    // Only the first reason is kept. Aborting the socket also ends any wait, because waitUntil
    // checks m_failure.
    if (m_failure.isEmpty())
        m_failure = why;
    m_socket.abort();
}

void ConsolePeer::onReadyRead()
{
    m_buffer += m_socket.readAll();
    // One read may hold several packets; a partial packet stays in the buffer for the next read.
    while (takePacket()) { }
}

// Cuts one whole packet off the buffer; false when none is complete yet.
bool ConsolePeer::takePacket()
{
    // Decodes the remaining length from byte 1 onward. For bytes 30 C8 01 the length is 200 and
    // the body starts at 3, so 203 bytes must be present.
    if (m_buffer.size() < 2)
        return false;
    int length = 0;
    int multiplier = 1;
    int at = 1;
    for (;; ++at) {
        if (at > 4) {
            fail(QStringLiteral("remaining length longer than four bytes"));
            return false;
        }
        if (at >= m_buffer.size())
            return false;
        const quint8 digit = quint8(m_buffer.at(at));
        length += (digit & 0x7F) * multiplier;
        multiplier *= 128;
        if (!(digit & 0x80))
            break;
    }
    // Refused before waiting for the body, so an oversized length can never make the buffer grow
    // without bound.
    if (length > kMaxPacketBytes) {
        fail(QStringLiteral("packet of %1 bytes refused").arg(length));
        return false;
    }
    const int start = at + 1;
    if (m_buffer.size() < start + length)
        return false;
    // The packet type is the high nibble. Types other than 2, 3 and 9 are cut off and dropped.
    const quint8 type = quint8(m_buffer.at(0)) >> 4;
    const QByteArray body = m_buffer.mid(start, length);
    m_buffer.remove(0, start + length);
    switch (type) {
    case 2: // CONNACK
        // A CONNACK body is a flags byte followed by the return code.
        if (body.size() == 2)
            m_connack = quint8(body.at(1));
        break;
    case 3: { // PUBLISH
        if (body.size() < 2) {
            fail(QStringLiteral("PUBLISH without topic"));
            return false;
        }
        const int topicLength = qFromBigEndian<quint16>(body.constData());
        if (2 + topicLength > body.size()) {
            fail(QStringLiteral("topic runs past the packet"));
            return false;
        }
        Message message;
        message.topic = QString::fromUtf8(body.mid(2, topicLength));
        message.payload = body.mid(2 + topicLength); // the broker sends us QoS 0
        m_messages.append(message);
        break;
    }
    case 9: // SUBACK
        // A SUBACK body starts with the packet id it answers.
        if (body.size() >= 2)
            m_subacks.append(qFromBigEndian<quint16>(body.constData()));
        break;
    default:
        break;
    }
    return true;
}

bool ConsolePeer::waitFor(const std::function<bool(const Message &)> &match, Message *found,
                          int timeoutMs)
{
    // `seen` survives across passes of the predicate, so each stored message is tested only once.
    // It starts at 0, so messages that arrived before the call also count.
    int seen = 0;
    bool hit = false;
    waitUntil(
            [&] {
                for (; seen < m_messages.size(); ++seen) {
                    if (match(m_messages.at(seen))) {
                        if (found)
                            *found = m_messages.at(seen);
                        hit = true;
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
    return hit;
}

bool ConsolePeer::waitForGreeting(Envelope *greeting, int timeoutMs)
{
    Envelope envelope;
    const bool ok = waitFor(
            [&](const Message &m) {
                // A greeting is a decodable envelope on the server topic whose record is the
                // single byte 79 and which carries at least one string. Its first string becomes
                // the topic that request publishes to.
                return m.topic == QLatin1String(kServerTopic)
                        && decodeEnvelope(m.payload, &envelope)
                        && envelope.record == QByteArray(1, char(79))
                        && !envelope.strings.isEmpty();
            },
            nullptr, timeoutMs);
    if (!ok)
        return false;
    m_instrumentId = envelope.strings.first();
    if (greeting)
        *greeting = envelope;
    return true;
}

QList<ConsolePeer::Envelope> ConsolePeer::replies(quint8 code) const
{
    // Every stored message is decoded again on each call.
    QList<Envelope> out;
    for (const Message &m : m_messages) {
        Envelope envelope;
        if (m.topic == QLatin1String(kServerTopic) && decodeEnvelope(m.payload, &envelope)
            && !envelope.record.isEmpty() && quint8(envelope.record.at(0)) == code)
            out.append(envelope);
    }
    return out;
}

bool ConsolePeer::waitForReplies(quint8 code, int count, int timeoutMs)
{
    // The replies are recounted on every pass of the wait.
    return waitUntil([&] { return replies(code).size() >= count; }, timeoutMs);
}

bool ConsolePeer::decodeEnvelope(const QByteArray &payload, Envelope *out, QString *error)
{
    auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    *out = Envelope();
    if (payload.size() < 4)
        return refuse(QStringLiteral("no record length"));
    const quint32 n = be32(payload, 0);
    // With a 10-byte payload, n = 7 exceeds the 6 bytes after the prefix and is refused.
    if (n == 0xFFFFFFFFu || n > quint32(payload.size() - 4))
        return refuse(QStringLiteral("record length %1 past the packet").arg(n));
    out->record = payload.mid(4, int(n));
    int at = 4 + int(n);
    if (at == payload.size())
        return refuse(QStringLiteral("no client id"));
    while (at < payload.size()) {
        if (payload.size() - at < 4)
            return refuse(QStringLiteral("string length cut short"));
        const quint32 l = be32(payload, at);
        at += 4;
        if (l == 0xFFFFFFFFu) {
            out->strings.append(QString());
            out->nullStrings.append(true);
            continue;
        }
        // An odd count cannot hold whole UTF-16 units; l = 6 gives three characters.
        if (l % 2 != 0 || l > quint32(payload.size() - at))
            return refuse(QStringLiteral("string length %1 past the packet").arg(l));
        QString text;
        for (quint32 i = 0; i < l; i += 2)
            text.append(QChar(qFromBigEndian<quint16>(payload.constData() + at + i)));
        // A zero-length string is made empty rather than null, so that only nullStrings marks the
        // FF FF FF FF case.
        if (text.isNull())
            text = QLatin1String("");
        out->strings.append(text);
        out->nullStrings.append(false);
        at += int(l);
    }
    return true;
}
