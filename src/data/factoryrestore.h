#ifndef FACTORYRESTORE_H
#define FACTORYRESTORE_H

// Puts the instrument's stored data back to the factory state: the result
// tables, the raw data and result folders, the logs, the office and
// reference-range files, and the settings; records the restore time. The
// caller deletes the waiting packages and reboots.
namespace FactoryRestore {

// Remote: what the cloud's restore command clears. Local: the settings
// menu's restore, which also clears the burn-in data and log and the saved
// WLAN passwords.
enum Scope { Remote, Local };

void run(Scope scope = Remote);

} // namespace FactoryRestore

#endif // FACTORYRESTORE_H
