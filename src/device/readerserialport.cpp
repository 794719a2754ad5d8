#include "readerserialport.h"

namespace {
// A reader takes a short trigger or command at once; a line that stays full
// this long belongs to a reader that has gone.
constexpr int kWriteWaitMs = 500;
} // namespace

ReaderSerialPort::ReaderSerialPort(const QString &devicePath)
    : m_line(devicePath)
{ }

ReaderSerialPort::~ReaderSerialPort()
{
    close();
}

bool ReaderSerialPort::open(qint32 baudRate, bool dtrRts)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_line.isOpen())
        return true;
    if (!m_line.open(baudRate))
        return false;
    // A pseudo-terminal has no modem lines; a real adapter needs them for power.
    if (dtrRts)
        m_line.raiseModemLines();
    return true;
}

bool ReaderSerialPort::isOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_line.isOpen();
}

void ReaderSerialPort::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_line.close();
}

QByteArray ReaderSerialPort::readAll()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QByteArray data;
    char chunk[1024];
    qint64 n;
    // A line that never falls silent must not keep the poll reading for ever:
    // what lies beyond the bound waits for the next poll.
    while (data.size() < kMaxRead
           && (n = m_line.read(chunk, qMin<qint64>(sizeof(chunk), kMaxRead - data.size()))) > 0)
        data.append(chunk, int(n));
    return data;
}

qint64 ReaderSerialPort::write(const QByteArray &data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_line.write(data.constData(), data.size(), kWriteWaitMs);
}
