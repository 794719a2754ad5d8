/*
 * Loads the FPGA configuration at start-up and tests it, finding the type when the settings hold
 * none. Each attempt loads with a given type and then tests. Success is reported to McuCtl only
 * after a load that passed its test.
 */
#include "fpgaload.h"

#include "mcuctl.h"
#include "platform/clock.h"
#include "platform/gpioport.h"
#include "settings/devicesettingini.h"

bool FPGA_test()
{
    return FpgaLoader::test();
}

bool FPGA_Load()
{
    return FpgaLoader(GpioPort::instance()).loadAtStartup(DeviceSettingIni::Instance()->getFPGA());
}

namespace {
bool loadAndTest(int type)
{
    const bool loaded = FpgaLoader(GpioPort::instance()).loadAtStartup(type);
    Clock::sleepMs(20);
    // A test after a failed load would only judge what an earlier load left.
    return loaded && FpgaLoader::test();
}
} // namespace

bool FPGA_LoadAndFindType(DeviceSettingIni *settings)
{
    const int stored = settings->getFPGA();
    bool loaded = false;
    if (stored != 0) {
        loaded = loadAndTest(stored) || loadAndTest(stored);
    } else {
        // Each type is stored before it is tried, so the settings match the load under test; 0 is
        // restored when neither type answers.
        for (int type : {1, 2}) {
            settings->setFPGA(type);
            loaded = loadAndTest(type) || loadAndTest(type);
            if (loaded)
                break;
        }
        if (!loaded)
            settings->setFPGA(0);
    }
    if (loaded)
        McuCtl::fpgaLoaded();
    return loaded;
}
