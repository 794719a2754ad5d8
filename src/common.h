#ifndef COMMON_H
#define COMMON_H

#include <QString>

#include <mutex>

// Key names of the measured (I) and reference (I0) intensity per wavelength
// index: 0..8 are 340..800 nm, 9 is white.
extern const QString WaveLen_[10];
extern const QString WaveLen0_[10];

// The version this program shows and reports (logs, cloud, stored checks);
// the cloud's package names count in it too.
inline constexpr char kRunningSoftwareVersion[] = "1.2.0.7";
// The release number the update server's list and the fixed-name program
// packages count in: what runs is compared with this, never with the shown version.
inline constexpr char kReleaseNumber[] = "5.0.7.0";

// Set by the launcher in the environment of a copy it starts and watches: the
// launcher, not the copy, removes the previous program once this one came up.
inline constexpr char kLauncherWatchVariable[] = "VK7_LAUNCHER_WATCH";

// The lock of the FPGA SPI link; created before main and never freed.
extern std::mutex *spimutex;

// The built-in translation file of an interface language code, ":/qm/Language_EN"
// for 2; any code outside 2 to 8 gets Chinese's. Registers the built-in files.
QString languageFile(int language);

#endif // COMMON_H
