/*
 * Resolves a run's device set: each pointer a caller left null falls back to its controller's
 * process-wide instance.
 */
#include "rundevices.h"

#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"

RunDevices RunDevices::resolved() const
{
    // Copying first carries over the printer, which gets no fallback here, and every pointer the
    // caller already set.
    RunDevices d = *this;
    d.spi = spi ? spi : SPIdataThread::Instance();
    d.board = board ? board : Comdata::Instance();
    d.motor = motor ? motor : MotorCtl::Instance();
    d.temp = temp ? temp : TempCtl::Instance();
    d.mcu = mcu ? mcu : McuCtl::Instance();
    d.flash = flash ? flash : XenonFlashCtl::Instance();
    d.collect = collect ? collect : CollectCtl::Instance();
    d.channel = channel ? channel : CLS_ComCycleThread::Instance();
    d.reader = reader ? reader : CLS_ReadSpiThread::Instance();
    d.device = device ? device : DeviceSettingIni::Instance();
    d.optics = optics ? optics : CfgSettingIni::Instance();
    return d;
}
