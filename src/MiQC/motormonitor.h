#ifndef MOTORMONITOR_H
#define MOTORMONITOR_H

#include "platform/clock.h"

#include <QThread>

#include <atomic>

class MotorCtl;

// Watches the disc speed once a second while a panel is measured and reports
// a speed off its nominal 1200 rpm. The report reaches the run engine's
// thread as a queued signal; the stop flag is the only state shared.
class MotorMonitor : public QThread
{
    Q_OBJECT
public:
    enum MonitorType { TestRun = 0, Aging = 1 };

    // motor: the process-wide controller when null.
    explicit MotorMonitor(MonitorType type, MotorCtl *motor = nullptr);

    void Start();
    void Stop();

signals:
    void motorabnormal(ushort speed);

protected:
    void run() override;

private:
    const MonitorType m_type;
    MotorCtl *const m_motor;
    Clock::StopFlag m_stop; // Stop() wakes the pause between two readings
};

#endif // MOTORMONITOR_H
