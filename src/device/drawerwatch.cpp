#include "drawerwatch.h"

#include "platform/clock.h"

DrawerWatch::DrawerWatch(Move move, int readMs)
    : m_move(move)
    , m_readMs(qMax(1, readMs))
    , m_start(Clock::monotonicMs())
    , m_end(m_start + limitMs())
{ }

DrawerWatch::Verdict DrawerWatch::look(uchar state)
{
    // The board keeps its last report while the drawer moves: a fault state
    // the first read finds is the earlier move's, until the state changes.
    if (m_reads++ == 0)
        m_earlier = state;
    else if (state != m_earlier)
        m_earlier = kNoState;
    if (state == target(m_move))
        return Arrived;
    if ((state == faultState(m_move) && state != m_earlier) || timedOut())
        return Failed;
    return Moving;
}

bool DrawerWatch::timedOut() const
{
    return m_reads >= kLengthMs / m_readMs && Clock::monotonicMs() >= m_end;
}

qint64 DrawerWatch::nextReadMs() const
{
    return m_start + qint64(m_reads) * m_readMs;
}

QString DrawerWatch::faultCode(Move move)
{
    return move == Out ? QStringLiteral("0202") : QStringLiteral("0203");
}

QString DrawerWatch::faultLine(Move move)
{
    return (move == Out ? QStringLiteral("ChamberOut ") : QStringLiteral("ChamberIn "))
            + faultCode(move);
}

qint64 DrawerWatch::limitMs()
{
    // The board's word that the drawer has arrived is an answer: on a sped-up
    // clock a busy machine may hold it back (the board, the line, our
    // reader) for the reply floor, also behind a move that takes nearly the
    // whole length, so the floor comes on top of the length.
    if (Clock::timeScale() >= 1.0)
        return kLengthMs;
    return kLengthMs + Clock::unscaled(qMin(kLengthMs, Clock::replyFloorRealMs()));
}
