/*
 * Programs the xenon flash through register writes on SPIdataThread: a table of n words for a
 * hole, then count, delay, mode and start. Each trigger begins with arm, which writes 0, 1, 0 to
 * ArmReg with 1 ms pauses, and ends with start, which writes 0 then 1 to StartReg. Forced mode
 * waits 10 ms between setting the mode and starting.
 */
#include "xenonflashctl.h"

#include "CmdComm/spidatathread.h"
#include "platform/clock.h"

XenonFlashCtl *XenonFlashCtl::Instance()
{
    static XenonFlashCtl *const ctl = new XenonFlashCtl(SPIdataThread::Instance());
    return ctl;
}

XenonFlashCtl::XenonFlashCtl(SPIdataThread *link)
    : m_link(link)
{ }

quint32 XenonFlashCtl::tableWord(uchar index, uchar hole, uchar main, uchar secondary)
{
    // Layout, high to low: kTable, step index, hole, then main in the low nibble plus secondary ×
    // 16. For example, main 3 and secondary 2 give 0x23; a main above 15 carries into secondary's
    // nibble.
    return quint32(SPIdataThread::kTable) << 24 | quint32(index) << 16 | quint32(hole) << 8
            | uchar(main + secondary * 16);
}

int XenonFlashCtl::XENONFlash_Core(const uchar &hole, const uchar &main, const uchar &secondary,
                                   const uchar &n)
{
    // One word per step 0 to n-1, all with the same hole and channels. With n = 0, no table is
    // written but the count is still set to 0.
    for (int i = 0; i < n; ++i) {
        unsigned char word[4];
        SPIdataThread::ulong2array(tableWord(uchar(i), hole, main, secondary), word);
        m_link->writeMySPI(word);
    }
    // Returns what the count register write returned.
    return XENONFlash_Count(n);
}

int XenonFlashCtl::XENONFlash_Count(const uchar &n)
{
    return m_link->writeRegister(CountReg, n);
}

int XenonFlashCtl::XENONFlash_Delay(const ushort &delay)
{
    return m_link->writeRegister(DelayReg, delay);
}

void XenonFlashCtl::arm()
{
    for (quint16 level : {0, 1, 0}) {
        m_link->writeRegister(ArmReg, level);
        Clock::sleepMs(1);
    }
}

void XenonFlashCtl::start()
{
    m_link->writeRegister(StartReg, 0);
    m_link->writeRegister(StartReg, 1);
}

void XenonFlashCtl::XENONFlash_Start()
{
    arm();
    m_link->writeRegister(ModeReg, Sequence);
    start();
}

void XenonFlashCtl::XENONFlash_Force()
{
    arm();
    m_link->writeRegister(ModeReg, Forced);
    Clock::sleepMs(10);
    start();
}

void XenonFlashCtl::Startcheck()
{
    arm();
    start();
}

void XenonFlashCtl::Reset()
{
    m_link->writeRegister(ResetReg, 1);
    m_link->writeRegister(ResetReg, 0);
}

void XenonFlashCtl::XENONFlash_Zero(const int &value)
{
    m_link->writeRegister(ZeroReg, quint16(value));
}

void XenonFlashCtl::XENONFlash_Time(const int &value)
{
    m_link->writeRegister(TimeReg, quint16(value));
}

void XenonFlashCtl::XENONFlash_Cylinder(const int &value)
{
    m_link->writeRegister(CylinderReg, quint16(value));
}

void XenonFlashCtl::XENONFlash_Interval(const int &value)
{
    m_link->writeRegister(IntervalReg, quint16(value));
}
