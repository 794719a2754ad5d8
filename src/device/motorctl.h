#ifndef MOTORCTL_H
#define MOTORCTL_H

#include <QByteArray>

#include <atomic>
#include <functional>

class Comdata;

// The disc (spin) motor: direction, speed, start, stop and ramps. The speed
// kept here is only what was last commanded; the real one is the link's.
class MotorCtl
{
public:
    static MotorCtl *Instance();
    explicit MotorCtl(Comdata *link);

    void BLDC_Run(bool repeat);
    QByteArray syncBLDC_Run(bool repeat = false) const;
    void BLDC_Halt();
    QByteArray syncBLDC_Halt() const;
    void BLDC_SetSpeed(ushort rpm, bool repeat);
    QByteArray syncBLDC_SetSpeed(ushort rpm);
    void BLDC_Rotate_Clockwise();
    void BLDC_Rotate_Unclockwise();
    QByteArray syncBLDC_Rotate_Clockwise(int direction);
    void BLDC_Speedup(const ushort &value);
    QByteArray syncBLDC_Speedup(const ushort &value) const;
    void BLDC_Speeddown(const ushort &value);
    QByteArray syncBLDC_Speeddown(const ushort &value) const;
    void BLDC_Slowdown();
    void BLDC_setAngleOff(const uchar &offset);
    void BLDC_CMD_getAngleOff();
    void BLDC_Slight_Run();
    void BLDC_CMD_getduty();
    void BLDC_Initial();
    bool IsRotating() const;
    quint16 ReadSpeed() const;
    // The board reported the speed within freshMs: what it said still holds.
    bool speedKnown(qint64 freshMs = kSpeedFreshMs) const;
    static constexpr qint64 kSpeedFreshMs = 10000;

    enum class HaltWait { Still, Silent, Turning, Stopped };
    // Halts the disc and waits pauseMs after each halt until the board
    // reports it still. Ends early when the board stops reporting (Silent),
    // when it still turns after limitMs (Turning) or when stopped() says so.
    HaltWait haltAndWait(int pauseMs, qint64 limitMs,
                         const std::function<bool()> &stopped = std::function<bool()>());
    static constexpr qint64 kHaltLimitMs = 30000;
    static uchar GetCK(const QByteArray &bytes);

private:
    Comdata *m_link;
    std::atomic<quint16> m_speed {0};
    std::atomic<uchar> m_direction {1}; // 1 clockwise, 0 anticlockwise
};

#endif // MOTORCTL_H
