#ifndef BUZZER_H
#define BUZZER_H

// The instrument's buzzer, switched by FPGA register 0x0F over SPI.
namespace Buzzer {

constexpr unsigned char kRegister = 0x0F;
constexpr unsigned kOnWord = 0x000F0001;
constexpr unsigned kOffWord = 0x000F0000;

// Sounds the buzzer for durationMs instrument milliseconds; blocks the caller.
void beep(int durationMs);

// Key-beep switch "sound/button" of the settings (default 0).
int keyBeepSetting();

} // namespace Buzzer

#endif // BUZZER_H
