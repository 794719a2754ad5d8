#ifndef XENONFLASHCTL_H
#define XENONFLASHCTL_H

#include <QtGlobal>

class SPIdataThread;

// The lamp side of the FPGA: programs the flash sequence table and the lamp
// timing and starts flash runs. Each word is built in a local buffer, so
// callers in different threads do not clobber each other's words.
class XenonFlashCtl
{
public:
    // FPGA registers of the flash sequencer.
    enum Register : uchar {
        StartReg = 0x10,
        ModeReg = 0x11,
        CountReg = 0x12,
        ResetReg = 0x13,
        DelayReg = 0x24,
        ArmReg = 0x2A,
        ZeroReg = 0x33,
        TimeReg = 0x34,
        CylinderReg = 0x35,
        IntervalReg = 0x36,
    };
    // Flash modes of register 0x11.
    enum Mode : quint16 { Measuring = 0, Sequence = 1, Forced = 2, ForcedCollect = 3 };

    static XenonFlashCtl *Instance();
    explicit XenonFlashCtl(SPIdataThread *link);

    // The table word: 01, entry index, hole, main + secondary * 16.
    static quint32 tableWord(uchar index, uchar hole, uchar main, uchar secondary);

    int XENONFlash_Core(const uchar &hole, const uchar &main, const uchar &secondary,
                        const uchar &n);
    int XENONFlash_Count(const uchar &n);
    int XENONFlash_Delay(const ushort &delay);
    void XENONFlash_Start();
    void XENONFlash_Force();
    void Startcheck();
    void Reset();
    void XENONFlash_Zero(const int &value);
    void XENONFlash_Time(const int &value);
    void XENONFlash_Cylinder(const int &value);
    void XENONFlash_Interval(const int &value);

    // Register 0x2A written 0, 1, 0, each followed by 1 ms: arms the sequencer.
    void arm();
    // Register 0x10 written 0, then 1.
    void start();

private:
    SPIdataThread *m_link;
};

#endif // XENONFLASHCTL_H
