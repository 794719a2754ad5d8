#ifndef COMMON_H
#define COMMON_H

#include <QString>

#include <mutex>

// Key names of the measured (I) and reference (I0) intensity per wavelength
// index: 0..8 are 340..800 nm, 9 is white.
extern const QString WaveLen_[10];
extern const QString WaveLen0_[10];

// The version this program reports (logs, cloud, stored checks) and the one
// every offered program package is compared with.
inline constexpr char kRunningSoftwareVersion[] = "1.2.0.7";

// The lock of the FPGA SPI link; created before main and never freed.
extern std::mutex *spimutex;

// The built-in translation file of an interface language code, ":/qm/Language_EN"
// for 2; any code outside 2 to 8 gets Chinese's. Registers the built-in files.
QString languageFile(int language);

#endif // COMMON_H
