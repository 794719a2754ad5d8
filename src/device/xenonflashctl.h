#ifndef XENONFLASHCTL_H
#define XENONFLASHCTL_H

#include "CmdComm/fpgaregisters.h"

class SPIdataThread;

// The lamp side of the FPGA: programs the flash sequence table and the lamp
// timing and starts flash runs. Each word is built in a local buffer, so
// callers in different threads do not clobber each other's words.
class XenonFlashCtl
{
public:
    // FPGA registers of the flash sequencer.
    enum Register : uchar {
        StartReg = Fpga::kFlashStartReg,
        ModeReg = Fpga::kFlashModeReg,
        CountReg = Fpga::kFlashCountReg,
        ResetReg = Fpga::kFlashResetReg,
        DelayReg = Fpga::kFlashDelayReg,
        ArmReg = Fpga::kFlashArmReg,
        ZeroReg = Fpga::kLampZeroReg,
        TimeReg = Fpga::kFlashTimeReg,
        CylinderReg = Fpga::kCylinderReg,
        IntervalReg = Fpga::kFlashIntervalReg,
    };
    // Flash modes of ModeReg.
    enum Mode : quint16 {
        Measuring = Fpga::kMeasuringMode,
        Sequence = Fpga::kSequenceMode,
        Forced = Fpga::kForcedMode,
        ForcedCollect = Fpga::kForcedCollectMode
    };

    static XenonFlashCtl *Instance();
    explicit XenonFlashCtl(SPIdataThread *link);

    // The table word (Fpga::kTableWord): entry index, hole, main + secondary * 16.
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

    // ArmReg written 0, 1, 0, each followed by 1 ms: arms the sequencer.
    void arm();
    // StartReg written 0, then 1.
    void start();

private:
    SPIdataThread *m_link;
};

#endif // XENONFLASHCTL_H
