#include "buzzer.h"

#include "CmdComm/spidatathread.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"

namespace Buzzer {

void beep(int durationMs)
{
    SPIdataThread *spi = SPIdataThread::Instance();
    // Write failures are logged by the link; a missed beep is harmless.
    spi->writeRegister(Fpga::kBuzzerReg, 1);
    Clock::sleepMs(durationMs);
    spi->writeRegister(Fpga::kBuzzerReg, 0);
}

int keyBeepSetting()
{
    return DeviceSettingIni::Instance()->getVolume().button;
}

} // namespace Buzzer
