#ifndef RIGDEVICES_H
#define RIGDEVICES_H

#include "CmdComm/spidatathread.h"
#include "MiQC/miqc.h"
#include "TestCfg/rundevices.h"
#include "device/mcuctl.h"
#include "instrumentrig.h"
#include "settings/cfgsettingini.h"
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

// DA levels that bring the model's lamp through the bare reference hole to
// about 13000 at every wavelength, the zero levels at the model's dark levels.
inline McuCfg opticalSettings(McuCfg cfg)
{
    const quint8 levels[9] = {78, 61, 54, 52, 50, 52, 54, 56, 59};
    for (int w = 0; w < 9; ++w)
        MiQC::level(cfg, w) = levels[w];
    cfg.wl1id = QList<quint8>() << 150 << 150 << 150 << 150 << 150 << 150 << 150 << 150 << 150;
    cfg.wl2id = QList<quint8>() << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160 << 160;
    return cfg;
}

// Those settings in the rig's and the process's records (the zero levels are
// read from the latter), and on the board.
inline void programOptics(InstrumentRig &rig)
{
    const McuCfg cfg = opticalSettings(rig.optics->getMcucfg());
    rig.optics->setMcucfg(cfg, rig.optics->getMcucfg());
    CfgSettingIni::Instance()->reloadIni(); // this root's file
    CfgSettingIni::Instance()->setMcucfg(cfg, CfgSettingIni::Instance()->getMcucfg());
    McuCfg loaded;
    rig.mcu->Load_Parameter(loaded);
}

#endif // RIGDEVICES_H
