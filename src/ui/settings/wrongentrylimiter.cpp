/*
 * Counts wrong entries in a row and, when the count reaches m_maxWrong, sets a lock deadline
 * m_lockMs ahead on the monotonic clock; -1 in m_lockedUntil means no lock.
 */
#include "wrongentrylimiter.h"

#include "platform/clock.h"

#include <QCoreApplication>

WrongEntryLimiter::WrongEntryLimiter(int maxWrong, qint64 lockMs)
    : m_maxWrong(maxWrong)
    , m_lockMs(lockMs)
{ }

bool WrongEntryLimiter::locked() const
{
    return m_lockedUntil >= 0 && Clock::monotonicMs() < m_lockedUntil;
}

int WrongEntryLimiter::secondsLeft() const
{
    if (!locked())
        return 0;
    // Rounds up: 1500 ms left gives 2 seconds.
    return int((m_lockedUntil - Clock::monotonicMs() + 999) / 1000);
}

void WrongEntryLimiter::wrong()
{
    // Entries during a lock are not counted.
    if (locked())
        return;
    if (++m_wrongInRow >= m_maxWrong) {
        m_wrongInRow = 0;
        m_lockedUntil = Clock::monotonicMs() + m_lockMs;
    }
}

void WrongEntryLimiter::right()
{
    m_wrongInRow = 0;
    m_lockedUntil = -1;
}

QString WrongEntryLimiter::lockedText() const
{
    return QCoreApplication::translate("WrongEntryLimiter", "错误次数过多，请%1秒后再试")
            .arg(secondsLeft());
}
