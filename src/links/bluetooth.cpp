/*
 * Drives the Bluetooth serial module. A QThread wakes every poll interval, reads whatever is
 * waiting on the port, and passes it to a BluetoothProtocol subclass, which writes replies through
 * writeMyCom and reports orders and codes as this object's signals. Every port access takes
 * m_portMutex, so results sent from other threads do not interleave with the thread's own reads.
 * Stop() cuts the sleep short through a condition variable; Pause() keeps the thread looping
 * without reading.
 */
#include "bluetooth.h"

#include "bluetoothframe.h"
#include "bluetoothprotocol.h"
#include "logger.h"
#include "platform/clock.h"

#include <QDebug>

#include <chrono>

namespace {
// Passed through Clock::scaled before every wait.
constexpr int kPollMs = 2000;
constexpr int kReadSize = 1024;
constexpr int kSendPauseMs = 300; // after each message of a bulk send
// Room for a long message at 115200 baud (about 11 bytes a millisecond).
constexpr int kWriteSlackMs = 2000;
} // namespace

// Connects the protocol to this link: its bytes leave through writeMyCom, and its events become
// getpatient and getcode, emitted on the thread that called receive.
class BlueTooth::Protocol : public BluetoothProtocol
{
public:
    explicit Protocol(BlueTooth *link)
        : BluetoothProtocol(kSendPauseMs, false)
        , m_link(link)
    { }

protected:
    bool writeToPeer(const QByteArray &bytes) override { return m_link->writeMyCom(bytes); }
    void orderAdded() override { emit m_link->getpatient(); }
    void codeTaken() override { emit m_link->getcode(); }

private:
    BlueTooth *m_link;
};

BlueTooth *BlueTooth::Instance()
{
    static BlueTooth *const instance = new BlueTooth;
    return instance;
}

BlueTooth::BlueTooth(QObject *parent)
    : QThread(parent)
    , m_protocol(new Protocol(this))
    , m_port(QStringLiteral("/dev/ttymxc5"))
{
    // The port is opened in the constructor; a failure is only logged, and writes are then refused
    // while the port is closed.
    startCom();
}

BlueTooth::~BlueTooth()
{
    Stop();
    // The thread ends before the port closes, so no read runs on a closed port.
    wait();
    stopCom();
}

bool BlueTooth::startCom()
{
    std::lock_guard<std::mutex> lock(m_portMutex);
    if (m_port.isOpen()) {
        qDebug("is aready opened!");
        return false;
    }
    if (!m_port.open(115200)) {
        qDebug("serial port  open erro!");
        return false;
    }
    m_port.discardInput();
    return true;
}

void BlueTooth::stopCom()
{
    std::lock_guard<std::mutex> lock(m_portMutex);
    m_port.close();
}

void BlueTooth::Start()
{
    // Example: Stop() followed at once by Start() finds the old thread still running with m_stop
    // set, waits for it to return, and then starts a fresh run.
    if (isRunning() && m_stop.load())
        wait(); // a stopped thread ends before the new one starts
    m_stop = false;
    m_pause = false;
    if (!isRunning())
        start();
}

void BlueTooth::Stop()
{
    {
        // m_stop is set under the same mutex the thread waits on, so the change cannot fall
        // between the thread's check of the predicate and its sleep.
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_stop = true;
    }
    m_wake.notify_all();
}

void BlueTooth::Pause()
{
    m_pause = true;
}

void BlueTooth::readMyCom()
{
    QByteArray chunk(kReadSize, '\0');
    qint64 n = 0;
    {
        std::lock_guard<std::mutex> lock(m_portMutex);
        // Reads at most 1024 bytes in one call; a count of zero or less adds nothing.
        n = m_port.read(chunk.data(), chunk.size());
    }
    if (n > 0)
        m_read.append(chunk.constData(), int(n));
}

bool BlueTooth::writeMyCom(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_portMutex);
    if (!m_port.isOpen())
        return false;
    // The timeout grows with the message: for example 500 bytes allow 2000 + 500 = 2500 ms.
    const qint64 n = m_port.write(bytes.constData(), bytes.size(), kWriteSlackMs + bytes.size());
    if (n == bytes.size())
        return true;
    qCWarning(lcLis) << "Bluetooth module: wrote" << n << "of" << bytes.size() << "bytes";
    return false;
}

bool BlueTooth::sendMyCom(AnalyzeResult *result, const PatientGet &order)
{
    return m_protocol->sendResult(*result, order);
}

bool BlueTooth::sendQCMyCom(const QVector<QualityControlResult> &group)
{
    return m_protocol->sendQCGroup(group);
}

ResultLinkProtocol &BlueTooth::protocol()
{
    return *m_protocol;
}

QVector<unsigned char> BlueTooth::GetCRC16(const QVector<unsigned char> &bytes, int count)
{
    return BluetoothFrame::GetCRC16(bytes, count);
}

void BlueTooth::run()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_wakeMutex);
            // Returns as soon as Stop() notifies, or when the interval runs out.
            m_wake.wait_for(lock, std::chrono::milliseconds(Clock::scaled(kPollMs)),
                            [this] { return m_stop.load(); });
        }
        if (m_stop)
            return;
        // While paused, incoming bytes stay on the port until the thread reads again.
        if (m_pause)
            continue;
        readMyCom();
        pass();
    }
}

void BlueTooth::pass()
{
    // Copied and cleared before the protocol runs, so each pass hands the bytes on once; only this
    // thread touches m_read.
    const QByteArray bytes = m_read;
    m_read.clear();
    m_protocol->receive(bytes);
}
