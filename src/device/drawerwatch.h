#ifndef DRAWERWATCH_H
#define DRAWERWATCH_H

#include <QString>
#include <QtGlobal>

// The one rule for waiting on a drawer move, whoever waits: the threads
// through McuCtl::waitChamberState, the screens on their own timers. From the
// command on, the drawer state is read every readMs; the move has failed at
// once on its direction's fault state, and otherwise once the reads of
// kLengthMs have been made and limitMs() has passed. A fault state the
// board still shows from an earlier move fails this one only by its time.
class DrawerWatch
{
public:
    enum Move { Out, In };
    enum Verdict { Moving, Arrived, Failed };

    // The drawer's own time for a move, and how often a thread reads it.
    static constexpr qint64 kLengthMs = 12000;
    static constexpr int kReadMs = 100;

    // Starts the clock: made right after the move's command.
    explicit DrawerWatch(Move move = Out, int readMs = kReadMs);

    // One read of the drawer state.
    Verdict look(uchar state);
    // The move has run out of time (not failed on its fault state).
    bool timedOut() const;
    // When the next read is due, on a schedule from the first read
    // (instrument milliseconds, Clock::monotonicMs()).
    qint64 nextReadMs() const;
    int reads() const { return m_reads; }
    Move move() const { return m_move; }

    // 1 out, 0 in.
    static uchar target(Move move) { return move == Out ? 1 : 0; }
    // 3 a failed move out, 2 a failed move in.
    static uchar faultState(Move move) { return move == Out ? 3 : 2; }
    // The code of a failed move: "0202" did not open, "0203" did not close.
    static QString faultCode(Move move);
    // "ChamberOut 0202" or "ChamberIn 0203", the line a failed move logs.
    static QString faultLine(Move move);
    // The whole wait in instrument milliseconds: the drawer's kLengthMs and,
    // on a sped-up clock, the reply floor on top.
    static qint64 limitMs();

private:
    Move m_move;
    int m_readMs;
    qint64 m_start;
    qint64 m_end;
    int m_reads = 0;
    // What the board showed at the first read, while it has not changed.
    static constexpr int kNoState = -1;
    int m_earlier = kNoState;
};

#endif // DRAWERWATCH_H
