#ifndef BUZZER_H
#define BUZZER_H

// The instrument's buzzer, switched by its FPGA register over SPI.
namespace Buzzer {

// Sounds the buzzer for durationMs instrument milliseconds; blocks the caller.
void beep(int durationMs);

// Key-beep switch "sound/button" of the settings (default 0).
int keyBeepSetting();

} // namespace Buzzer

#endif // BUZZER_H
