#ifndef CLOCK_H
#define CLOCK_H

#include <QDateTime>
#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>

class QTimer;

// The one clock for every wait that exists because hardware takes time.
// Durations are given in instrument milliseconds; VK7_TIME_SCALE (default 1)
// multiplies them into real time, so a simulated instrument can run fast.
// The wall clock runs on the same scale and can be moved by an offset,
// which is what setting the date changes (never the host's clock).
namespace Clock {

double timeScale();
void setTimeScale(double scale); // tests; also re-read from VK7_TIME_SCALE at first use

// Instrument milliseconds -> real milliseconds (a positive wait never becomes 0).
int scaled(int instrumentMs);
qint64 scaled64(qint64 instrumentMs);

// Real milliseconds -> instrument milliseconds.
qint64 unscaled(qint64 realMs);

// How long to wait for a peer's answer before calling it missing, in
// instrument milliseconds. On a sped-up clock a simulated board is still a
// process of its own that a busy machine may hold back for a while, so the
// wait never lasts less than kReplyFloorRealMs of real time (or its own length
// in real time, when that is shorter). At scale 1 it is instrumentMs as it
// stands. Periods, pauses and polls keep the plain scale.
constexpr qint64 kReplyFloorRealMs = 500;
qint64 replyTimeout(qint64 instrumentMs);
// replyTimeout in real milliseconds, for a wait on a real-time primitive.
int replyTimeoutReal(int instrumentMs);
// The floor in force: kReplyFloorRealMs unless set. A fuzz peer that keeps a
// line silent on purpose sets a shorter one for its own run.
qint64 replyFloorRealMs();
void setReplyFloorRealMs(qint64 realMs);

// Sleeps to the microsecond: at a fast time scale a short pause must not
// stretch to a whole real millisecond.
void sleepMs(qint64 instrumentMs);
void sleepUs(qint64 instrumentUs);
inline void sleepSec(qint64 seconds)
{
    sleepMs(seconds * 1000);
}

// Monotonic instrument time in milliseconds since an arbitrary origin.
qint64 monotonicMs();
// Sleeps until monotonicMs() has reached deadlineMs (at once when it has):
// a sequence of holds against deadlines does not add up each wake-up's delay.
void sleepUntil(qint64 deadlineMs);

// A stop request that wakes the thread sleeping on it at once, instead of at
// the end of its pause.
class StopFlag
{
public:
    void set();
    void clear();
    bool isSet() const;
    // Sleeps instrumentMs, or until set; true when set.
    bool sleepMs(qint64 instrumentMs);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_woken;
    bool m_set = false;
};

// Starts a timer whose period is given in instrument milliseconds.
void startTimer(QTimer *timer, int instrumentMs);
void setInterval(QTimer *timer, int instrumentMs);
// QTimer::singleShot with an instrument-time delay.
template<typename Receiver, typename Functor>
void singleShot(int instrumentMs, const Receiver *context, Functor f);

// Local wall-clock time of the instrument.
QDateTime currentDateTime();
// Moves the instrument's wall clock to dt (stored as an offset under the root).
void setCurrentDateTime(const QDateTime &dt);
qint64 wallOffsetMs();
// Host builds: keeps the instrument's wall time under the root, so that the
// next start in that root goes on from it (the simulated instrument's
// battery clock; k7sim keeps it while it runs).
void saveRealTimeClock();

// Measures an instrument-time duration (monotonic).
class ElapsedTimer
{
public:
    void start()
    {
        m_start = monotonicMs();
        m_valid = true;
    }
    qint64 restart()
    {
        const qint64 e = elapsed();
        start();
        return e;
    }
    qint64 elapsed() const { return m_valid ? monotonicMs() - m_start : 0; }
    bool hasExpired(qint64 ms) const { return elapsed() >= ms; }
    bool isValid() const { return m_valid; }
    void invalidate() { m_valid = false; }

private:
    qint64 m_start = 0;
    bool m_valid = false;
};

// Waits for a peer's answer: looks with answered() every pollMs until it
// holds, or replyTimeout(instrumentMs) has run on asked (started when the peer
// was asked), or stop is set, which wakes the pause at once. True when answered.
bool waitForReply(const ElapsedTimer &asked, qint64 instrumentMs,
                  const std::function<bool()> &answered, qint64 pollMs = 10,
                  StopFlag *stop = nullptr);

} // namespace Clock

#include <QTimer>
template<typename Receiver, typename Functor>
void Clock::singleShot(int instrumentMs, const Receiver *context, Functor f)
{
    QTimer::singleShot(scaled(instrumentMs), context, f);
}

#endif // CLOCK_H
