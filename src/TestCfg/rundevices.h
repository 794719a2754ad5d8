#ifndef RUNDEVICES_H
#define RUNDEVICES_H

class CfgSettingIni;
class CLS_ComCycleThread;
class CLS_ReadSpiThread;
class CollectCtl;
class Comdata;
class DeviceSettingIni;
class McuCtl;
class MotorCtl;
class PrinterCtl;
class SPIdataThread;
class TempCtl;
class XenonFlashCtl;

// What a test run drives and reads. The program leaves every field null and
// gets the process-wide controllers; tests hand in their own.
struct RunDevices
{
    SPIdataThread *spi = nullptr;
    Comdata *board = nullptr;
    MotorCtl *motor = nullptr;
    TempCtl *temp = nullptr;
    McuCtl *mcu = nullptr;
    XenonFlashCtl *flash = nullptr;
    CollectCtl *collect = nullptr;
    CLS_ComCycleThread *channel = nullptr;
    CLS_ReadSpiThread *reader = nullptr;
    DeviceSettingIni *device = nullptr;
    CfgSettingIni *optics = nullptr;
    // Left null by resolved(): the process-wide printer opens only when a
    // printout goes to it.
    PrinterCtl *printer = nullptr;

    // The same set with every null field replaced by the process-wide instance.
    RunDevices resolved() const;
};

#endif // RUNDEVICES_H
