#ifndef BUZZER_H
#define BUZZER_H

// The instrument's buzzer, switched by FPGA register 0x0F over SPI.
namespace Buzzer {

constexpr unsigned kOnWord = 0x000F0001;
constexpr unsigned kOffWord = 0x000F0000;

// Sounds the buzzer for durationMs instrument milliseconds; blocks the caller.
// TODO(rewire): goes through the FPGA link once it exists.
void beep(int durationMs);

// Key-beep switch "sound/button" of ./Setting.ini (default 0), read at each call.
// TODO(rewire): DeviceSettingIni::Instance()->getVolume().button.
int keyBeepSetting();

} // namespace Buzzer

#endif // BUZZER_H
