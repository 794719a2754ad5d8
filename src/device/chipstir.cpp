/*
 * Runs the UC step. It sets the speed, clockwise direction and run with confirmed frames, then
 * sends alternating directions 1, 0, 1, … and holds for the interval after each one, for 2 × count
 * half-cycles. Count 3 sends six direction frames. A zero count ends right after the start.
 */
#include "chipstir.h"

#include "cls_comcyclethread.h"
#include "motorctl.h"
#include "platform/clock.h"

ChipStir::ChipStir(quint8 count, quint16 speed, quint16 interval, const ChipDevices &devices)
    : ChipStep(devices)
    , m_count(count)
    , m_speed(speed)
    , m_interval(interval)
{ }

void ChipStir::run()
{
    const ScriptSchedule::Run scheduled(*m_schedule,
                                        m_dev.channel ? m_dev.channel->link() : nullptr);
    if (!sync(m_dev.motor->syncBLDC_SetSpeed(m_speed))
        || !sync(m_dev.motor->syncBLDC_Rotate_Clockwise(1))
        || !sync(m_dev.motor->syncBLDC_Run(true)))
        return;
    if (finishedOrStopped(m_count == 0))
        return;
    // An int counter: with an 8-bit one, counts above 127 would never reach
    // their 2 x count half-cycles.
    int halfCycles = 0;
    int direction = 1;
    do {
        if (!sync(m_dev.motor->syncBLDC_Rotate_Clockwise(direction)))
            return;
        ++halfCycles;
        m_schedule->hold(m_interval);
        direction = 1 - direction;
    } while (!finishedOrStopped(halfCycles >= 2 * m_count));
}
