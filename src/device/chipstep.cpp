/*
 * Holds what all panel-script steps share. There is the default device set, and there are motor
 * helpers that send unconfirmed commands through the given MotorCtl or the singleton.
 * ScriptSchedule times each hold from the last frame the script's thread wrote, and the ChipStep
 * base sends confirmed frames and decides after each cycle whether a step is over. A
 * ScriptSchedule::Run must live around a script or step so its frames are noted, and a Run on a
 * schedule that is already following leaves it alone.
 */
#include "chipstep.h"

#include "CmdComm/comdata.h"
#include "cls_comcyclethread.h"
#include "motorctl.h"
#include "platform/clock.h"
#include "tempctl.h"

namespace {

constexpr int kSyncTries = 3;

MotorCtl *motorOf(MotorCtl *motor)
{
    return motor ? motor : MotorCtl::Instance();
}

} // namespace

ChipDevices ChipDevices::instances()
{
    return ChipDevices {CLS_ComCycleThread::Instance(), MotorCtl::Instance(), TempCtl::Instance()};
}

void startMotor(bool repeat, MotorCtl *motor)
{
    motorOf(motor)->BLDC_Run(repeat);
}

void stopMotor(MotorCtl *motor)
{
    motorOf(motor)->BLDC_Halt();
}

// Returns true at the first check that finds the disc still. It sleeps a second after every check
// that does not, so n = 15 gives up after about 15 s, and n = 0 returns false at once.
bool waitMotorStop(quint16 n, MotorCtl *motor)
{
    for (int i = 0; i < n; ++i) {
        if (!motorOf(motor)->IsRotating())
            return true;
        Clock::sleepMs(1000);
    }
    return false;
}

void setWise(bool clockwise, MotorCtl *motor)
{
    if (clockwise)
        motorOf(motor)->BLDC_Rotate_Clockwise();
    else
        motorOf(motor)->BLDC_Rotate_Unclockwise();
}

void setSpeed(quint16 speed, bool repeat, MotorCtl *motor)
{
    motorOf(motor)->BLDC_SetSpeed(speed, repeat);
}

void speedup(quint16 speed, MotorCtl *motor)
{
    motorOf(motor)->BLDC_Speedup(speed);
}

void speeddown(quint16 speed, MotorCtl *motor)
{
    motorOf(motor)->BLDC_Speeddown(speed);
}

void slowdown(MotorCtl *motor)
{
    motorOf(motor)->BLDC_Slowdown();
}

ScriptSchedule::Run::Run(ScriptSchedule &schedule, Comdata *link)
    : m_schedule(schedule)
{
    // Only the Run that connected owns the connection, so only it disconnects in its destructor.
    if (schedule.m_following || !link)
        return;
    m_owner = true;
    schedule.m_due = Clock::monotonicMs();
    // Frames written before this Run do not push the first hold later.
    schedule.m_lastFrameMs = -1;
    QThread *const self = QThread::currentThread();
    // Direct: called in the writing thread; the status polls of other threads do not count.
    schedule.m_following = QObject::connect(link, &Comdata::frameWritten,
                                            [&schedule, self](const QByteArray &, qint64 atMs) {
                                                if (QThread::currentThread() == self)
                                                    schedule.m_lastFrameMs = atMs;
                                            });
}

ScriptSchedule::Run::~Run()
{
    if (!m_owner)
        return;
    QObject::disconnect(m_schedule.m_following);
    m_schedule.m_following = QMetaObject::Connection();
}

void ScriptSchedule::hold(qint64 ms)
{
    // If the last hold was due at 10000 and a frame went out at 10040, hold(1000) sleeps until
    // 11040. With no Run having started the schedule, the base is simply now.
    const qint64 base = m_due < 0 ? Clock::monotonicMs() : qMax(m_due, m_lastFrameMs.load());
    m_due = base + ms;
    Clock::sleepUntil(m_due);
}

ChipStep::ChipStep(const ChipDevices &devices)
    : m_dev(devices)
{ }

bool ChipStep::Start()
{
    m_stop = false;
    start(QThread::InheritPriority);
    return true;
}

void ChipStep::Proc()
{
    m_stop = false;
    run();
}

void ChipStep::Stop()
{
    m_stop = true;
    stopMotor(m_dev.motor);
}

bool ChipStep::sync(const QByteArray &frame)
{
    if (m_dev.channel->syncSendCommand(frame, kSyncTries))
        return true;
    m_error = true;
    return false;
}

bool ChipStep::finishedOrStopped(bool done)
{
    if (done) {
        emit stoped();
        return true;
    }
    if (m_stop) {
        stopMotor(m_dev.motor);
        emit stoped();
        return true;
    }
    return false;
}
