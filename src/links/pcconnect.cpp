/*
 * Runs the serial result link. A worker thread wakes once per scaled poll interval, reads whatever
 * the port holds and feeds it to a Protocol, which parses frames and command words. Sends from
 * other threads go through the same Protocol and leave through writeMyCom. m_portMutex serialises
 * port access, m_flagMutex guards the stop and pause flags, and m_wake lets Stop end the thread's
 * wait at once. Protocol is a ResultLinkProtocol whose writes go to this port and whose newly
 * added worklist orders emit getpatient.
 */
#include "pcconnect.h"

#include "logger.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"

#include <chrono>

namespace {

const int kPollMs = 2000;
const int kSendPauseMs = 300;
const int kReadMax = 1024;
// Room for the slowest rate (9600 baud, about a byte per millisecond).
const int kWriteSlackMs = 2000;

} // namespace

class pcconnect::Protocol : public ResultLinkProtocol
{
public:
    explicit Protocol(pcconnect *link)
        : ResultLinkProtocol(Options())
        , m_link(link)
    { }

protected:
    // Every protocol answer and message goes out here, so writes share the port lock with the
    // reading thread.
    bool writeToPeer(const QByteArray &bytes) override { return m_link->writeMyCom(bytes); }
    void orderAdded() override { emit m_link->getpatient(); }

private:
    pcconnect *m_link;
};

pcconnect *pcconnect::Instance()
{
    // A function-local static is built once, on the first call; the construction is thread-safe in
    // C++11.
    static pcconnect *const instance = new pcconnect;
    return instance;
}

pcconnect::pcconnect()
    : m_line(QStringLiteral("/dev/ttymxc0"))
    , m_protocol(new Protocol(this))
{
    // An open failure leaves the port closed: writeMyCom then returns false until a later startCom
    // succeeds.
    startCom();
}

pcconnect::~pcconnect()
{
    // Stop, then wait: run is woken and the destructor blocks until it returns, so the port and
    // protocol outlive the thread.
    Stop();
    wait();
}

ResultLinkProtocol &pcconnect::protocol()
{
    return *m_protocol;
}

int pcconnect::baudForRate(int index)
{
    static const int rates[] = {115200, 57600, 38400, 19200, 9600};
    // Index 4 gives 9600; index 7 or -1 falls back to 115200, matching the warning in startCom.
    return index >= 0 && index < 5 ? rates[index] : rates[0];
}

bool pcconnect::startCom()
{
    std::lock_guard<std::mutex> lock(m_portMutex);
    if (m_line.isOpen()) {
        qCDebug(lcLis) << "is aready opened!";
        return false;
    }
    const int index = DeviceSettingIni::Instance()->getRate();
    if (index < 0 || index > 4)
        qCWarning(lcLis) << "PC link: stored rate index" << index << "unknown, using 115200 baud";
    if (!m_line.open(baudForRate(index))) {
        qCWarning(lcLis) << "serial port  open erro!";
        return false;
    }
    // Drops bytes buffered before the open, so the first protocol pass does not parse stale input.
    m_line.discardInput();
    return true;
}

void pcconnect::stopCom()
{
    std::lock_guard<std::mutex> lock(m_portMutex);
    m_line.close();
}

void pcconnect::Start()
{
    {
        std::unique_lock<std::mutex> lock(m_flagMutex);
        // A running thread that is not told to stop only needs its pause lifted.
        if (isRunning() && !m_stop) {
            m_pause = false;
            return;
        }
    }
    // A thread told to stop is let finish first: one thread reads the port.
    wait();
    {
        std::lock_guard<std::mutex> lock(m_flagMutex);
        m_stop = false;
        m_pause = false;
    }
    start();
}

void pcconnect::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_flagMutex);
        m_stop = true;
    }
    // Wakes run's wait_for, so it sees m_stop at once rather than after up to one poll interval.
    m_wake.notify_all();
}

void pcconnect::Pause()
{
    std::lock_guard<std::mutex> lock(m_flagMutex);
    m_pause = true;
}

void pcconnect::run()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_flagMutex);
            // The predicate stops a stop set before the wait, or a spurious wake, from costing a
            // poll; otherwise the thread sleeps the scaled 2000 ms.
            m_wake.wait_for(lock, std::chrono::milliseconds(Clock::scaled(kPollMs)),
                            [this] { return m_stop; });
            if (m_stop)
                return;
            // While paused, the loop still wakes each interval but does not touch the port.
            if (m_pause)
                continue;
        }
        // The read runs outside m_flagMutex, so Stop and Pause never wait on port I/O. An empty
        // read still runs a protocol pass.
        m_protocol->receive(readMyCom());
    }
}

QByteArray pcconnect::readMyCom()
{
    QByteArray got(kReadMax, Qt::Uninitialized);
    std::lock_guard<std::mutex> lock(m_portMutex);
    const qint64 n = m_line.read(got.data(), got.size());
    // An error (negative) or zero read gives an empty array.
    got.resize(n > 0 ? int(n) : 0);
    return got;
}

bool pcconnect::writeMyCom(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_portMutex);
    if (!m_line.isOpen())
        return false;
    // The timeout grows with the message: 2000 ms plus one per byte, so a 500-byte message gets
    // 2500 ms.
    const qint64 n = m_line.write(bytes.constData(), bytes.size(), kWriteSlackMs + bytes.size());
    if (n == bytes.size())
        return true;
    qCWarning(lcLis) << "PC link: wrote" << n << "of" << bytes.size() << "bytes";
    return false;
}

bool pcconnect::sendMyCom(AnalyzeResult *result, const PatientGet &order)
{
    const bool sent = m_protocol->sendResult(*result, order);
    // The pause follows a failed write too, so consecutive messages stay apart.
    Clock::sleepMs(kSendPauseMs);
    return sent;
}

bool pcconnect::sendQCMyCom(const QVector<QualityControlResult> &group)
{
    const bool sent = m_protocol->sendQCGroup(group);
    Clock::sleepMs(kSendPauseMs);
    return sent;
}

bool pcconnect::Sendwhole()
{
    return m_protocol->Sendwhole();
}
