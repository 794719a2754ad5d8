#ifndef TIMESCALEFLOOR_H
#define TIMESCALEFLOOR_H

#include "platform/clock.h"

// While it lives, the clock runs at scale.
class ScopedTimeScale
{
public:
    explicit ScopedTimeScale(double scale)
        : m_old(Clock::timeScale())
    {
        Clock::setTimeScale(scale);
    }
    ~ScopedTimeScale() { Clock::setTimeScale(m_old); }

private:
    double m_old;
};

// While it lives, the clock runs no faster than floor: echo and reply waits of
// a few hundred instrument milliseconds must stay long against a busy
// machine's scheduling pauses.
class TimeScaleFloor : public ScopedTimeScale
{
public:
    explicit TimeScaleFloor(double floor = 0.05)
        : ScopedTimeScale(qMax(Clock::timeScale(), floor))
    { }
};

// A wait for a real peer process over a real socket (a web service, a broker,
// a LIS, a phone) is the machine's, not the instrument's: while it lives the
// clock runs in real time, so a busy machine cannot outrun the program's
// time-outs for the peer.
class PeerTimeScale : public TimeScaleFloor
{
public:
    PeerTimeScale()
        : TimeScaleFloor(1.0)
    { }
};

// While it lives, a reply wait's real-time floor on a sped-up clock is realMs.
class ReplyFloor
{
public:
    explicit ReplyFloor(qint64 realMs)
        : m_old(Clock::replyFloorRealMs())
    {
        Clock::setReplyFloorRealMs(realMs);
    }
    ~ReplyFloor() { Clock::setReplyFloorRealMs(m_old); }

private:
    qint64 m_old;
};

// While it lives, a reply wait lasts its own instrument time on a sped-up
// clock, with no real-time floor: for a test of what a wait's length decides,
// against a model that answers late on purpose.
class NoReplyFloor : public ReplyFloor
{
public:
    NoReplyFloor()
        : ReplyFloor(0)
    { }
};

#endif // TIMESCALEFLOOR_H
