#ifndef SETTINGSMAINTENANCE_H
#define SETTINGSMAINTENANCE_H

#include <QString>

// The settings menu's maintenance work, apart from its screen so that each
// step can be run and checked alone. Every outside tool goes through the
// command runner; every device path through the platform root.
namespace SettingsMaintenance {

// The USB disk's mount directory (mapped, ending in "/"), or "" without a disk.
QString usbDisk();

enum class Backup { NoDisk, Done, Failed };
// Moves the running debug log to "msgbakup.log", packs it with the database,
// the settings (without their secrets) and the day logs into one archive and
// copies it to "Log/" on the USB disk.
Backup backupLogs();

enum class Import { NoDisk, NoFile, OpenFailed, ParseFailed, Saved, SaveFailed };
// Merges "calibration_curve.json" of the USB disk into the calibration data.
Import importCalibration();

// Puts "ir", "cuv_t" and "xdelay" of the working optical set back to their
// factory values; everything else stays. False when the set was not written.
bool resetOptics();

// Clears the stored data and settings to their factory state, then syncs
// and asks for a reboot.
void restoreFactory();

} // namespace SettingsMaintenance

#endif // SETTINGSMAINTENANCE_H
