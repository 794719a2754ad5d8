#include "qmqtt_network.h"

#include "qmqtt_frame.h"

#include "logger.h"

#include <QDataStream>
#include <QElapsedTimer>

#include <sys/socket.h>

namespace QMQTT {

namespace {
constexpr int kConnectWaitMs = 3000;
constexpr int kDisconnectWaitMs = 30000;
// How long a session's end waits for the broker to close its side.
constexpr int kCloseWaitMs = 1000;
} // namespace

Network::Network(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
    , m_buffer(new QBuffer(this))
{
    m_buffer->open(QIODevice::ReadWrite);
    connect(m_socket, &QTcpSocket::connected, this, &Network::sockConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &Network::sockDisconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &Network::sockReadReady);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &Network::error);
}

Network::~Network()
{
    Disconnect();
}

QAbstractSocket::SocketState Network::state() const
{
    return m_socket ? m_socket->state() : QAbstractSocket::UnconnectedState;
}

void Network::connectTo(const QString &host, quint32 port)
{
    if (!m_socket)
        return;
    m_host = host;
    m_port = port;
    m_socket->connectToHost(host, quint16(port), QIODevice::ReadWrite);
    if (!m_socket->waitForConnected(kConnectWaitMs)) {
        m_socket->abort();
        emit Signals_MQTT_connectFailed();
    }
}

void Network::sendFrame(Frame &frame)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    QDataStream out(m_socket);
    frame.write(out);
    // Out now, so an acknowledgement is on the wire before the message is passed on.
    m_socket->flush();
}

void Network::Disconnect()
{
    if (!m_socket || m_socket->state() == QAbstractSocket::UnconnectedState)
        return;
    // Closing over bytes not yet read resets the connection, and a broker that
    // meets the reset before our DISCONNECT sends the last will of a session
    // that ended cleanly. So what is written goes out, our side is shut, and
    // the broker, which closes on DISCONNECT, is read to its end first.
    QElapsedTimer waited;
    waited.start();
    const auto left = [&waited] { return int(qMax<qint64>(0, kCloseWaitMs - waited.elapsed())); };
    while (m_socket->state() == QAbstractSocket::ConnectedState && m_socket->bytesToWrite() > 0
           && left() > 0)
        m_socket->waitForBytesWritten(left());
    if (m_socket->state() == QAbstractSocket::ConnectedState && m_socket->bytesToWrite() == 0
        && ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR) == 0) {
        while (m_socket->state() == QAbstractSocket::ConnectedState && left() > 0) {
            m_socket->readAll();
            m_socket->waitForReadyRead(left());
        }
    }
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        return;
    m_socket->readAll();
    m_socket->disconnectFromHost();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->waitForDisconnected(kDisconnectWaitMs);
}

void Network::abort()
{
    if (m_socket)
        m_socket->abort();
}

void Network::sockConnected()
{
    m_connected = true;
    m_inFrame = false;
    m_remaining = 0;
    m_discard = 0;
    m_buffer->buffer().clear();
    m_buffer->seek(0);
    emit connected();
}

void Network::sockDisconnected()
{
    m_connected = false;
    emit disconnected();
}

// Reads the header byte and the length field once both are there; a frame
// whose head is split over two reads waits for the rest. True once a head
// was taken: a frame begins, or an oversized packet is to be read past.
bool Network::startFrame()
{
    const QByteArray head = m_socket->peek(5);
    if (head.size() < 2)
        return false;
    int length = 0;
    int multiplier = 1;
    int used = 1;
    for (;;) {
        if (used >= head.size())
            return head.size() < 5 ? false : (m_socket->abort(), false);
        const quint8 b = quint8(head.at(used++));
        length += (b & 0x7F) * multiplier;
        multiplier *= 128;
        if (!(b & 0x80))
            break;
    }
    m_socket->read(used);
    if (length > kMaxPacketBytes) {
        // One large message must not cost the session: its bytes go unread into nothing.
        qCWarning(lcCloud) << "MQTT packet of" << length << "bytes announced, over the"
                           << kMaxPacketBytes << "byte limit: discarded";
        m_discard = length;
        return true;
    }
    m_header = quint8(head.at(0));
    m_remaining = length;
    m_inFrame = true;
    return true;
}

void Network::sockReadReady()
{
    while (m_socket && (m_inFrame || m_socket->bytesAvailable() > 0)) {
        if (m_discard > 0) {
            const qint64 skipped = m_socket->skip(m_discard);
            if (skipped <= 0)
                return;
            m_discard -= skipped;
            continue;
        }
        if (!m_inFrame && !startFrame())
            return;
        if (!m_inFrame)
            continue; // an oversized packet to read past
        if (m_remaining > 0) {
            const QByteArray part = m_socket->read(m_remaining);
            m_buffer->write(part);
            m_remaining -= part.size();
        }
        if (m_remaining > 0)
            return;
        m_inFrame = false;
        Frame frame(m_header, m_buffer->data());
        m_buffer->buffer().clear();
        m_buffer->seek(0);
        emit received(frame);
    }
}

} // namespace QMQTT
