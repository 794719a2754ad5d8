#ifndef RUNTIMELINE_H
#define RUNTIMELINE_H

#include <QVector>
#include <QtGlobal>

#include <mutex>

// When each phase of a run began, on the monotonic instrument clock, so that
// the time a run takes beyond its prescribed waits can be put down to a phase.
// The run thread notes; anyone may read.
class RunTimeline
{
public:
    enum Phase {
        Mixing,
        MotorStart, // the disc frames and the lamp forces before the warm-up
        WarmUp,
        LampStart,
        Table,
        Settle, // measuring start and the pause before the first cycle
        Cycles,
        LastCycle, // the pause after the last cycle, the lamp reset, the derived items
        MonitorsStop,
        Results, // the stored lines and the after-run check
        Beep,
        IrCheck,
        DaCheck,
        Record, // the run record and its archive
        Halt, // lamp reset, monitors, motor duty, heater and motor halt, hand-back
        PhaseCount
    };
    struct Mark
    {
        Phase phase;
        qint64 atMs;
    };

    void mark(Phase phase);
    void clear();
    QVector<Mark> marks() const;
    static const char *name(Phase phase);

private:
    mutable std::mutex m_mutex;
    QVector<Mark> m_marks;
};

#endif // RUNTIMELINE_H
