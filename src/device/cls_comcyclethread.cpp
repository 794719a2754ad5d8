#include "cls_comcyclethread.h"

#include "CmdComm/boardcommands.h"
#include "CmdComm/comdata.h"
#include "motorctl.h"
#include "platform/clock.h"

#include <QDebug>

#include <chrono>

namespace {

constexpr int kEchoWaitMs = 1000;
constexpr int kSpeedWindowMs = 4000; // checks from the echo to 4 s after it
constexpr int kSpeedPollMs = 50;

// Speed up and speed down change the speed by their value: sending one twice
// would change it twice, so they are never resent.
bool isRelative(const QByteArray &frame)
{
    const uchar cmd = frame.size() > 1 ? uchar(frame.at(1)) : 0;
    return cmd == BoardCommand::kMotorSpeedDown || cmd == BoardCommand::kMotorSpeedUp;
}

} // namespace

CLS_ComCycleThread *CLS_ComCycleThread::Instance()
{
    static CLS_ComCycleThread *instance
            = new CLS_ComCycleThread(Comdata::Instance(), MotorCtl::Instance());
    return instance;
}

CLS_ComCycleThread::CLS_ComCycleThread(Comdata *link, MotorCtl *motor)
    : m_link(link)
    , m_motor(motor)
{
    moveToThread(&m_thread);
    // Direct: the echo is marked in the thread that read it, under the wait
    // mutex, with no third thread between the line and the waiter.
    m_link->attachReceiver(this, &CLS_ComCycleThread::Slots_CheckPackFrame);
    m_thread.start(QThread::InheritPriority);
}

CLS_ComCycleThread::~CLS_ComCycleThread()
{
    // The link's reader calls in directly: wait out a frame in hand first.
    m_link->detachReceiver(this);
    m_thread.quit();
    m_thread.wait();
}

QString CLS_ComCycleThread::failureText() const
{
    std::lock_guard<std::mutex> lock(m_waitMutex);
    return m_failureText;
}

int CLS_ComCycleThread::timeouts() const
{
    std::lock_guard<std::mutex> lock(m_waitMutex);
    return m_timeouts;
}

bool CLS_ComCycleThread::syncSendCommand(QByteArray frame, int tries)
{
    std::lock_guard<std::mutex> call(m_callMutex);
    if (!waitForEcho(frame, tries)) {
        std::lock_guard<std::mutex> lock(m_waitMutex);
        m_failureText = QStringLiteral("reply time out");
        return false;
    }
    if (frame.size() > 1 && uchar(frame.at(1)) == BoardCommand::kMotorStart && !waitForSpeed()) {
        std::lock_guard<std::mutex> lock(m_waitMutex);
        m_failureText = QStringLiteral("speed is 0");
        return false;
    }
    return true;
}

bool CLS_ComCycleThread::waitForEcho(const QByteArray &frame, int tries)
{
    // The wait mutex is held from before the write until the wait starts, and
    // the echo is a flag checked under it: an echo arriving at once, or just
    // as a wait times out, is still seen, and a spurious wake-up is not one.
    std::unique_lock<std::mutex> lock(m_waitMutex);
    m_expected = frame;
    m_echoSeen = false;
    m_timeouts = 0;
    QByteArray bytes = frame;
    m_link->writeRawData(bytes);
    using Steady = std::chrono::steady_clock;
    const auto echoDeadline = [] {
        return Steady::now() + std::chrono::milliseconds(Clock::replyTimeoutReal(kEchoWaitMs));
    };
    Steady::time_point deadline = echoDeadline();
    while (!m_echoSeen && m_timeouts < tries) {
        m_echoed.wait_until(lock, deadline);
        if (m_echoSeen || Steady::now() < deadline)
            continue;
        // Time is up by the clock, but the reader may not have run since the
        // echo came in: what the line holds now arrived within the wait.
        lock.unlock();
        m_link->readPending();
        lock.lock();
        if (m_echoSeen)
            continue;
        ++m_timeouts;
        qDebug() << __FILE__ << Q_FUNC_INFO << __LINE__ << "reply timeout:" << m_timeouts
                 << frame.toHex();
        if (m_timeouts < tries && !isRelative(frame))
            m_link->writeRawData(bytes);
        deadline = echoDeadline();
    }
    const bool echoed = m_echoSeen;
    m_expected.clear();
    return echoed;
}

bool CLS_ComCycleThread::waitForSpeed()
{
    // Each round looks for the disc turning from the echo up to four seconds
    // later; the speed is the board's last report, so it is looked at often
    // and the first turn ends the wait.
    for (int round = 0; round < 2; ++round) {
        if (round == 1)
            m_motor->BLDC_Run(true);
        const qint64 lastCheck = Clock::monotonicMs() + Clock::replyTimeout(kSpeedWindowMs);
        for (qint64 next = Clock::monotonicMs();; next += kSpeedPollMs) {
            if (m_motor->ReadSpeed() != 0)
                return true;
            if (next + kSpeedPollMs > lastCheck)
                break;
            Clock::sleepMs(next + kSpeedPollMs - Clock::monotonicMs());
        }
    }
    return false;
}

void CLS_ComCycleThread::Slots_CheckPackFrame(const QByteArray &frame)
{
    if (frame.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(m_waitMutex);
    if (m_expected.isEmpty() || frame != m_expected)
        return;
    m_echoSeen = true;
    m_expected.clear();
    m_echoed.notify_all();
}
