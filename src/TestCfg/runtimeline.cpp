/*
 * Keeps a list of phase marks stamped with the monotonic clock, guarded by one mutex so the run
 * thread can append while others copy; name() gives each phase its label.
 */
#include "runtimeline.h"

#include "platform/clock.h"

void RunTimeline::mark(Phase phase)
{
    // The clock is read before locking, so waiting for a reader does not delay the stamp.
    const qint64 now = Clock::monotonicMs();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_marks.append({phase, now});
}

void RunTimeline::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_marks.clear();
}

QVector<RunTimeline::Mark> RunTimeline::marks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_marks;
}

const char *RunTimeline::name(Phase phase)
{
    // Labels match the Phase enum by position, so a phase added or moved there must be added or
    // moved here too.
    static const char *const names[PhaseCount] = {"mixing script",
                                                  "disc frames and lamp forces",
                                                  "warm-up",
                                                  "lamp start",
                                                  "table",
                                                  "measuring start",
                                                  "cycles",
                                                  "after last cycle",
                                                  "monitors' stop",
                                                  "results",
                                                  "beep",
                                                  "IR correction check",
                                                  "DA check",
                                                  "run record",
                                                  "halt and hand-back"};
    // Any value outside the enum, PhaseCount included, gives "?".
    return phase >= 0 && phase < PhaseCount ? names[phase] : "?";
}
