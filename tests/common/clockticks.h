#ifndef CLOCKTICKS_H
#define CLOCKTICKS_H

#include "platform/clock.h"

#include <QTimer>
#include <QVector>
#include <QtGlobal>

#include <algorithm>

// A timer of the program's clock in the thread that makes it, every tick's
// instrument time noted: the ticks within an interval count it in terms the
// program controls. A loaded machine delays ticks, never adds one: a late
// timer fires once, not once for each period it missed.
class ClockTicks
{
public:
    explicit ClockTicks(int periodMs = 5000)
        : m_periodMs(periodMs)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_at << Clock::monotonicMs(); });
        Clock::startTimer(&m_timer, periodMs);
    }
    int periodMs() const { return m_periodMs; }
    int between(qint64 from, qint64 to) const
    {
        return int(std::count_if(m_at.cbegin(), m_at.cend(),
                                 [=](qint64 t) { return t > from && t < to; }));
    }

private:
    int m_periodMs;
    QTimer m_timer;
    QVector<qint64> m_at;
};

// Whether the interval from..to (instrument times, the ticks running through
// it) can be the program's delay, made of `timers` timers one after another.
// From below in instrument time, less a tick's period: a timer may fire a
// little early (coarse timers), and a loaded machine only stretches the
// interval. From above in ticks: a tick for each period of the delay and of a
// coarse timer's 5 % leeway, one at either end, and one more that a late
// timer's pass may share with it, for each timer.
inline bool isDelay(qint64 from, qint64 to, qint64 delay, const ClockTicks &ticks, int timers = 1)
{
    const qint64 most = (delay + delay / 20) / ticks.periodMs() + 2 + timers;
    const int counted = ticks.between(from, to);
    if (to - from > delay - ticks.periodMs() && counted <= most)
        return true;
    qWarning("%lld ms with %d ticks of %d ms, for a delay of %lld ms", to - from, counted,
             ticks.periodMs(), delay);
    return false;
}

#endif // CLOCKTICKS_H
