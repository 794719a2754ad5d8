#ifndef FPGALOAD_H
#define FPGALOAD_H

#include "CmdComm/fpgaloader.h"

class DeviceSettingIni;

// The start-up load with the FPGA type of the settings.
bool FPGA_Load();
bool FPGA_test();
// The start-up's load and test: a known type gets two tries; type 0 (not yet
// found) tries type 1 twice, then type 2 twice, and stores the type that
// answered, or 0 again when none did.
bool FPGA_LoadAndFindType(DeviceSettingIni *settings);

#endif // FPGALOAD_H
