/*
 * Owns a serial port and one thread that sleeps 200 ms, reads all the port holds and hands it to
 * the subclass's unpack. The port pointer is atomic, so other threads can write or drop input
 * while the loop runs.
 */
#include "polledreader.h"

#include "platform/clock.h"
#include "readerserialport.h"

namespace {
constexpr int kPollMs = 200;
constexpr qint32 kBaudRate = 9600;
} // namespace

PolledReader::~PolledReader()
{
    CloseComm();
}

bool PolledReader::StartComm(const QString &path)
{
    // An open port is kept, even if path names another.
    if (isOpen())
        return true;
    auto *port = new ReaderSerialPort(path);
    if (!port->open(kBaudRate)) {
        delete port;
        return false;
    }
    m_port = port;
    return StartThread();
}

bool PolledReader::StartThread()
{
    // The reader thread may still be in a poll: it starts afresh itself.
    m_restart = true;
    m_loop.start();
    return true;
}

void PolledReader::StopThread()
{
    m_loop.stop();
    // The reader thread cannot wait for itself.
    if (QThread::currentThread() != this)
        wait();
}

bool PolledReader::CloseComm()
{
    StopThread();
    // The thread has stopped first; exchange then clears the pointer so later calls see no port.
    delete m_port.exchange(nullptr);
    return true;
}

bool PolledReader::isOpen() const
{
    const ReaderSerialPort *port = m_port;
    return port && port->isOpen();
}

void PolledReader::dropInput()
{
    if (ReaderSerialPort *port = m_port)
        port->readAll();
}

qint64 PolledReader::write(const QByteArray &bytes)
{
    ReaderSerialPort *port = m_port;
    return port ? port->write(bytes) : -1;
}

void PolledReader::run()
{
    while (m_loop.keepGoing()) {
        Clock::sleepMs(kPollMs);
        if (m_restart.exchange(false))
            restart();
        ReaderSerialPort *port = m_port;
        QByteArray bytes = port ? port->readAll() : QByteArray();
        // unpack also gets empty arrays, on a quiet poll or with no port.
        unpack(bytes);
    }
}
