/*
 * Polls the disc speed on its own thread once a second and emits motorabnormal when the speed
 * leaves 1200 rpm by more than the type's tolerance. Stop() sets the shared flag, which also cuts
 * the pause short.
 */
#include "motormonitor.h"

#include "platform/clock.h"
#include "device/motorctl.h"

#include <cstdlib>

namespace {
constexpr int kNominalRpm = 1200;
constexpr int kPeriodMs = 1000;
} // namespace

MotorMonitor::MotorMonitor(MonitorType type, MotorCtl *motor)
    : m_type(type)
    , m_motor(motor ? motor : MotorCtl::Instance())
{ }

void MotorMonitor::Start()
{
    // Clearing the flag first lets the thread be started again after a Stop().
    m_stop.clear();
    start(QThread::InheritPriority);
}

void MotorMonitor::Stop()
{
    m_stop.set();
}

void MotorMonitor::run()
{
    // A test run reports once and ends; aging reports every second it lasts.
    const int tolerance = m_type == Aging ? 79 : 49;
    while (!m_stop.isSet()) {
        if (std::abs(int(m_motor->ReadSpeed()) - kNominalRpm) > tolerance) {
            emit motorabnormal(m_motor->ReadSpeed());
            if (m_type == TestRun)
                return;
        }
        m_stop.sleepMs(kPeriodMs);
    }
}
