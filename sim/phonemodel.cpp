/*
 * Acts as a phone-side client of the instrument's RFCOMM socket. connectToInstrument() opens a
 * QLocalSocket whose readyRead handler stores incoming bytes in m_received under m_mutex.
 * received() and "phone clear" read or empty that buffer from any thread. setReading(false)
 * shrinks the socket's read buffer to one byte and makes the handler ignore readyRead, so unread
 * data backs up toward the instrument until reading resumes.
 */
#include "phonemodel.h"

#include "btframe.h"
#include "platform/platformroot.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTimer>

PhoneModel::PhoneModel(QObject *parent)
    : SimModel(parent)
{ }

PhoneModel::~PhoneModel()
{
    stop();
}

bool PhoneModel::start(const QJsonObject &section, QString *error)
{
    Q_UNUSED(error)
    if (section.value(QStringLiteral("connect")).toBool(false))
        connectToInstrument(); // the instrument may not listen yet: that is no fault
    // start() reports success whether or not the connection came up.
    return true;
}

void PhoneModel::stop()
{
    leave();
}

void PhoneModel::event(const QJsonObject &event)
{
    const QString name = event.value(QStringLiteral("event")).toString();
    if (name == QLatin1String("connect"))
        connectToInstrument();
    else if (name == QLatin1String("leave"))
        leave();
    else if (name == QLatin1String("send"))
        send(BtFrame::fromEvent(event));
    else if (name == QLatin1String("reading"))
        setReading(event.value(QStringLiteral("on")).toBool(),
                   event.value(QStringLiteral("resumeAfterMs")).toInt(-1));
}

bool PhoneModel::command(const QString &line, QString *answer)
{
    if (line == QLatin1String("phone state")) {
        QJsonObject state;
        state.insert(QStringLiteral("connected"), isConnected());
        // The bytes are shown as hex so binary frames fit on one JSON line.
        state.insert(QStringLiteral("received"), QString::fromLatin1(received().toHex()));
        *answer = QString::fromUtf8(QJsonDocument(state).toJson(QJsonDocument::Compact));
        return true;
    }
    if (line == QLatin1String("phone clear")) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.clear();
        *answer = QStringLiteral("ok");
        return true;
    }
    return false;
}

bool PhoneModel::connectToInstrument()
{
    if (isConnected())
        return true;
    // Drops a socket that exists but is no longer connected before making a new one.
    leave();
    m_socket = new QLocalSocket(this);
    // A socket made while reading is off starts with the one-byte buffer too.
    if (!m_reading)
        m_socket->setReadBufferSize(1);
    connect(m_socket, &QLocalSocket::readyRead, this, [this] {
        // While paused, the bytes stay in the socket instead of being read.
        if (!m_reading)
            return;
        const QByteArray data = m_socket->readAll();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.append(data);
    });
    m_socket->connectToServer(Platform::path(QStringLiteral("/run/rfcomm1")));
    // Blocks for up to 2000 ms. On failure the socket is deleted and the model stays unconnected.
    if (!m_socket->waitForConnected(2000)) {
        delete m_socket;
        m_socket = nullptr;
        return false;
    }
    return true;
}

void PhoneModel::leave()
{
    if (!m_socket)
        return;
    // abort() closes the socket at once and discards any unwritten bytes.
    m_socket->abort();
    delete m_socket;
    m_socket = nullptr;
}

bool PhoneModel::send(const QByteArray &bytes)
{
    if (!isConnected())
        return false;
    m_socket->write(bytes);
    // Flushed so the bytes are handed to the socket before control returns.
    m_socket->flush();
    return true;
}

// A phone that stops reading lets the socket fill: its buffer takes a byte
// and the rest waits in the kernel, so the instrument's writes stall.
void PhoneModel::setReading(bool on, int resumeAfterMs)
{
    m_reading = on;
    if (m_socket) {
        // A size of 0 removes the read buffer limit.
        m_socket->setReadBufferSize(on ? 0 : 1);
        if (on) {
            // Collects what piled up while reading was paused.
            const QByteArray data = m_socket->readAll();
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received.append(data);
        }
    }
    if (!on && resumeAfterMs >= 0)
        QTimer::singleShot(resumeAfterMs, this, [this] { setReading(true); });
}

bool PhoneModel::isConnected() const
{
    return m_socket && m_socket->state() == QLocalSocket::ConnectedState;
}

QByteArray PhoneModel::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}
