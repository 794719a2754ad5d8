/*
 * Builds and sends the disc motor's board commands over Comdata, in two forms. The BLDC_ methods
 * write a command on the link; the syncBLDC_ methods only return the framed bytes for the caller
 * to send. Direction and speed set through either form are kept here and fed into the start
 * command. The actual speed, and when it was last reported, are read back from the link, and
 * haltAndWait uses them to wait out a stop.
 */
#include "motorctl.h"

#include "CmdComm/boardcommands.h"
#include "CmdComm/comdata.h"
#include "platform/clock.h"
#include "tempctl.h"

namespace {
// Boards from this firmware on take the start command with direction and speed.
constexpr int kDirectStartVersion = 140;
} // namespace

MotorCtl *MotorCtl::Instance()
{
    static MotorCtl *instance = new MotorCtl(Comdata::Instance());
    return instance;
}

MotorCtl::MotorCtl(Comdata *link)
    : m_link(link)
{ }

uchar MotorCtl::GetCK(const QByteArray &bytes)
{
    return Comdata::GetCK(bytes);
}

void MotorCtl::BLDC_Run(bool repeat)
{
    const int times = repeat ? 3 : 1;
    for (int i = 0; i < times; ++i) {
        // Empty version text (no answer yet) counts as 0: the old start command.
        const int version = TempCtl::versionText(m_link->versionBytes).toInt();
        if (version < kDirectStartVersion)
            m_link->writeCommand(BoardCommand::kMotorStartOld, 0, 0);
        else
            m_link->writeCommand(BoardCommand::kMotorStart, m_direction.load(),
                                 uchar((m_speed.load() / 25) & 0xFF));
    }
}

QByteArray MotorCtl::syncBLDC_Run(bool) const
{
    // The same frame as BLDC_Run's newer-board path; neither the repeat argument nor the firmware
    // version is consulted.
    return Comdata::makeFrame(BoardCommand::kMotorStart, m_direction.load(),
                              uchar((m_speed.load() / 25) & 0xFF));
}

void MotorCtl::BLDC_Halt()
{
    m_link->writeCommand(BoardCommand::kMotorHalt, 0, 0);
}

QByteArray MotorCtl::syncBLDC_Halt() const
{
    return Comdata::makeFrame(BoardCommand::kMotorHalt, 0, 0);
}

void MotorCtl::BLDC_SetSpeed(ushort rpm, bool repeat)
{
    // Kept so a later start sends this speed; the set-speed command itself carries the full 16-bit
    // value.
    m_speed = rpm;
    const int times = repeat ? 3 : 1;
    for (int i = 0; i < times; ++i)
        m_link->writeCommand(BoardCommand::kMotorSetSpeed, quint16(rpm));
}

QByteArray MotorCtl::syncBLDC_SetSpeed(ushort rpm)
{
    m_speed = rpm;
    return Comdata::makeFrame(BoardCommand::kMotorSetSpeed, quint16(rpm));
}

void MotorCtl::BLDC_Rotate_Clockwise()
{
    m_direction = 1;
    m_link->writeCommand(BoardCommand::kMotorClockwise, 0, 0);
}

void MotorCtl::BLDC_Rotate_Unclockwise()
{
    m_direction = 0;
    m_link->writeCommand(BoardCommand::kMotorAnticlockwise, 0, 0);
}

QByteArray MotorCtl::syncBLDC_Rotate_Clockwise(int direction)
{
    // Any direction other than 1 sends the anticlockwise command.
    m_direction = uchar(direction);
    return Comdata::makeFrame(direction == 1 ? BoardCommand::kMotorClockwise
                                             : BoardCommand::kMotorAnticlockwise,
                              0, 0);
}

void MotorCtl::BLDC_Speedup(const ushort &value)
{
    m_link->writeCommand(BoardCommand::kMotorSpeedUp, quint16(value));
}

QByteArray MotorCtl::syncBLDC_Speedup(const ushort &value) const
{
    return Comdata::makeFrame(BoardCommand::kMotorSpeedUp, quint16(value));
}

void MotorCtl::BLDC_Speeddown(const ushort &value)
{
    m_link->writeCommand(BoardCommand::kMotorSpeedDown, quint16(value));
}

QByteArray MotorCtl::syncBLDC_Speeddown(const ushort &value) const
{
    return Comdata::makeFrame(BoardCommand::kMotorSpeedDown, quint16(value));
}

void MotorCtl::BLDC_Slowdown()
{
    m_link->writeCommand(BoardCommand::kMotorSlowDown, 0x00, 0x0A);
}

void MotorCtl::BLDC_setAngleOff(const uchar &offset)
{
    m_link->writeCommand(BoardCommand::kSetAngleOffset, 0, offset);
}

void MotorCtl::BLDC_CMD_getAngleOff()
{
    m_link->writeCommand(BoardCommand::kAskAngleOffset, 0, 0);
}

void MotorCtl::BLDC_Slight_Run()
{
    m_link->writeCommand(BoardCommand::kMotorSlightTurn, 0, 0);
}

void MotorCtl::BLDC_CMD_getduty()
{
    m_link->writeCommand(BoardCommand::kAskMotorDuty, 0, 0);
}

void MotorCtl::BLDC_Initial()
{
    // Leaves direction 1 and speed 0 stored, so a start right after sends speed byte 0.
    BLDC_Rotate_Clockwise();
    BLDC_SetSpeed(0, true);
    BLDC_Halt();
}

bool MotorCtl::IsRotating() const
{
    // Judged by the speed the board last reported, not by m_speed.
    return m_link->speed.load() != 0;
}

quint16 MotorCtl::ReadSpeed() const
{
    return m_link->speed.load();
}

bool MotorCtl::speedKnown(qint64 freshMs) const
{
    const qint64 at = m_link->speedAtMs.load();
    // A negative time stamp means no report has come. With the default 10000 ms, a report at 5000
    // ms stays fresh until 15000 ms.
    return at >= 0 && Clock::monotonicMs() - at <= freshMs;
}

MotorCtl::HaltWait MotorCtl::haltAndWait(int pauseMs, qint64 limitMs,
                                         const std::function<bool()> &stopped)
{
    constexpr qint64 kSliceMs = 100;
    Clock::ElapsedTimer waited;
    waited.start();
    // The speed is read again after every pause, and a halt is sent again on each pass while the
    // board still reports motion. The limit is tested only before a halt, so the wait can overrun
    // limitMs by up to one pause.
    while (IsRotating()) {
        // A silent board's last word would keep this loop going for ever.
        if (!speedKnown())
            return HaltWait::Silent;
        if (waited.hasExpired(limitMs))
            return HaltWait::Turning;
        BLDC_Halt();
        Clock::ElapsedTimer pause;
        pause.start();
        for (;;) {
            if (stopped && stopped())
                return HaltWait::Stopped;
            // Sleeps in slices of at most 100 ms so stopped() is polled often: a pauseMs of 250
            // sleeps 100, 100, then 50.
            const qint64 left = pauseMs - pause.elapsed();
            if (left <= 0)
                break;
            Clock::sleepMs(qMin(left, kSliceMs));
        }
    }
    return HaltWait::Still;
}
