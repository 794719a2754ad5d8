#ifndef CHIPSTEP_H
#define CHIPSTEP_H

#include <QByteArray>
#include <QMetaObject>
#include <QThread>

#include <atomic>

class CLS_ComCycleThread;
class Comdata;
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

// The holds of a script (its delays and the steps' pauses) against absolute
// deadlines on the instrument clock: a hold ends its length after the later
// of the previous hold's end and the last frame the script's thread sent.
// The echo wait and frame spacing after that frame, and each pause's late
// wake-up, fall inside the hold instead of adding up, and no hold is shorter
// than its length after the frame it follows.
class ScriptSchedule
{
public:
    // While it lives, the frames the calling thread sends on link are noted
    // and the schedule starts now (nothing when already following).
    class Run
    {
    public:
        Run(ScriptSchedule &schedule, Comdata *link);
        ~Run();

    private:
        ScriptSchedule &m_schedule;
        bool m_owner = false;
    };

    void hold(qint64 ms);

private:
    QMetaObject::Connection m_following;
    qint64 m_due = -1;
    std::atomic<qint64> m_lastFrameMs {-1};
};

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
    // Its pauses keep to the script's schedule (a step run on its own keeps its own).
    void setSchedule(ScriptSchedule *schedule) { m_schedule = schedule; }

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
    ScriptSchedule m_ownSchedule;
    ScriptSchedule *m_schedule = &m_ownSchedule;
};

#endif // CHIPSTEP_H
