#ifndef RIGDEVICES_H
#define RIGDEVICES_H

#include "CmdComm/spidatathread.h"
#include "TestCfg/rundevices.h"
#include "instrumentrig.h"
#include "settings/devicesettingini.h"

// A check's devices on a test's instrument: the rig's controllers, the
// caller's channel and reader, the process-wide SPI link and device settings.
inline RunDevices rigDevices(InstrumentRig &rig, CLS_ComCycleThread *channel,
                             CLS_ReadSpiThread *reader)
{
    RunDevices d;
    d.spi = SPIdataThread::Instance();
    d.board = rig.link.get();
    d.motor = rig.motor.get();
    d.temp = rig.temp.get();
    d.mcu = rig.mcu.get();
    d.flash = rig.flash.get();
    d.collect = rig.collect.get();
    d.channel = channel;
    d.reader = reader;
    d.device = DeviceSettingIni::Instance();
    d.optics = rig.optics.get();
    return d;
}

#endif // RIGDEVICES_H
