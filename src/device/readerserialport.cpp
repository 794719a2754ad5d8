#include "readerserialport.h"

#include "platform/clock.h"
#include "platform/platformroot.h"

#include <QDebug>
#include <QFileInfo>
#include <QSerialPort>

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {
// A reader takes a short trigger or command at once; a line that stays full
// this long belongs to a reader that has gone.
constexpr int kWriteWaitMs = 500;
} // namespace

ReaderSerialPort::ReaderSerialPort(const QString &devicePath)
    : m_devicePath(devicePath)
{ }

ReaderSerialPort::~ReaderSerialPort()
{
    close();
}

bool ReaderSerialPort::open(qint32 baudRate, bool dtrRts)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_port)
        return true;
    auto *port = new QSerialPort;
    port->setPortName(Platform::path(m_devicePath));
    if (!port->open(QIODevice::ReadWrite)) {
        // A link to a pseudo-terminal may be refused by name; its target is the same line.
        const QString target = QFileInfo(port->portName()).symLinkTarget();
        if (!target.isEmpty()) {
            port->setPortName(target);
            port->open(QIODevice::ReadWrite);
        }
    }
    if (!port->isOpen()) {
        delete port;
        return false;
    }
    port->setBaudRate(baudRate);
    port->setDataBits(QSerialPort::Data8);
    port->setParity(QSerialPort::NoParity);
    port->setStopBits(QSerialPort::OneStop);
    port->setFlowControl(QSerialPort::NoFlowControl);
    if (dtrRts) {
        // A pseudo-terminal has no modem lines; a real adapter needs them for power.
        port->setDataTerminalReady(true);
        port->setRequestToSend(true);
    }
    port->moveToThread(&m_park);
    m_port = port;
    m_fd = int(port->handle());
    return true;
}

bool ReaderSerialPort::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_port != nullptr;
}

void ReaderSerialPort::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_port)
        return;
    m_port->close();
    delete m_port;
    m_port = nullptr;
    m_fd = -1;
}

QByteArray ReaderSerialPort::readAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QByteArray data;
    if (m_fd < 0)
        return data;
    char chunk[1024];
    for (;;) {
        pollfd p = {m_fd, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN))
            break;
        const ssize_t n = ::read(m_fd, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        data.append(chunk, int(n));
    }
    return data;
}

qint64 ReaderSerialPort::write(const QByteArray &data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_fd < 0)
        return -1;
    qint64 sent = 0;
    Clock::ElapsedTimer waited;
    waited.start();
    while (sent < data.size()) {
        const ssize_t n = ::write(m_fd, data.constData() + sent, size_t(data.size() - sent));
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
        const qint64 left = kWriteWaitMs - waited.elapsed();
        pollfd p = {m_fd, POLLOUT, 0};
        if (left <= 0 || ::poll(&p, 1, Clock::scaled(int(left))) <= 0)
            break;
    }
    return sent;
}
