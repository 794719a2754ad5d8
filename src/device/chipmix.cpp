/*
 * Runs the GEAR step. It sets the direction and starts the motor with confirmed frames, then
 * repeats count times: speed up to the high speed, hold upHold, speed down to the low speed, hold
 * downHold. A zero count starts the motor and ends there.
 */
#include "chipmix.h"

#include "cls_comcyclethread.h"
#include "motorctl.h"
#include "platform/clock.h"

ChipMix::ChipMix(bool wise, quint8 count, quint16 lowSpeed, quint16 highSpeed, quint16 upHold,
                 quint16 downHold, const ChipDevices &devices)
    : ChipStep(devices)
    , m_wise(wise)
    , m_count(count)
    , m_lowSpeed(lowSpeed)
    , m_highSpeed(highSpeed)
    , m_upHold(upHold)
    , m_downHold(downHold)
{ }

void ChipMix::run()
{
    const ScriptSchedule::Run scheduled(*m_schedule,
                                        m_dev.channel ? m_dev.channel->link() : nullptr);
    if (!sync(m_dev.motor->syncBLDC_Rotate_Clockwise(m_wise ? 1 : 0))
        || !sync(m_dev.motor->syncBLDC_Run(true)))
        return;
    if (finishedOrStopped(m_count == 0))
        return;
    int cycles = 0;
    do {
        if (!sync(m_dev.motor->syncBLDC_Speedup(m_highSpeed)))
            return;
        m_schedule->hold(m_upHold);
        if (!sync(m_dev.motor->syncBLDC_Speeddown(m_lowSpeed)))
            return;
        // The cycle is counted before the down hold, so the last cycle still keeps its hold before
        // finishedOrStopped() ends the step.
        ++cycles;
        m_schedule->hold(m_downHold);
    } while (!finishedOrStopped(cycles >= m_count));
}
