#ifndef CHIPSTEP_H
#define CHIPSTEP_H

#include <QByteArray>
#include <QThread>

#include <atomic>

class CLS_ComCycleThread;
class MotorCtl;
class TempCtl;

// What a panel script drives: the synchronous channel for confirmed commands,
// the motor and heater controllers for building frames and for the commands
// that are only sent.
struct ChipDevices
{
    CLS_ComCycleThread *channel = nullptr;
    MotorCtl *motor = nullptr;
    TempCtl *temp = nullptr;

    static ChipDevices instances();
};

// Motor commands sent without waiting for an echo (null motor: the instance).
void startMotor(bool repeat, MotorCtl *motor = nullptr);
void stopMotor(MotorCtl *motor = nullptr);
bool waitMotorStop(quint16 n, MotorCtl *motor = nullptr);
void setWise(bool clockwise, MotorCtl *motor = nullptr);
void setSpeed(quint16 speed, bool repeat, MotorCtl *motor = nullptr);
void speedup(quint16 speed, MotorCtl *motor = nullptr);
void speeddown(quint16 speed, MotorCtl *motor = nullptr);
void slowdown(MotorCtl *motor = nullptr);

// A compound motor step of a panel script, run in a thread of its own
// (Start) or in the caller's (Proc). A failed confirmed command ends it with
// m_error set and without stoped().
class ChipStep : public QThread
{
    Q_OBJECT
public:
    bool Start();
    void Proc();
    void Stop();
    bool hasError() const { return m_error; }

signals:
    void stoped();

protected:
    explicit ChipStep(const ChipDevices &devices);
    // Sends a frame through the channel; false (and m_error) when unconfirmed.
    bool sync(const QByteArray &frame);
    // After a cycle: true when the step is over (stoped() emitted).
    bool finishedOrStopped(bool done);

    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_error {false};
    ChipDevices m_dev;
};

#endif // CHIPSTEP_H
