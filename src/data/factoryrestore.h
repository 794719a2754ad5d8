#ifndef FACTORYRESTORE_H
#define FACTORYRESTORE_H

#include <functional>

// Puts the instrument's stored data back to the factory state: the result
// tables, the raw data and result folders, the logs, the office and
// reference-range files, and the settings; records the restore time. The
// caller reboots.
//
// A restore is all or nothing across a power cut: a mark is written before
// it starts and removed when every step is done, and a start that finds the
// mark does the restore again (finishInterrupted).
namespace FactoryRestore {

// Remote: what the cloud's restore command clears. Local: the settings
// menu's restore, which also clears the burn-in data and log and the saved
// WLAN passwords.
enum Scope { Remote, Local };

// alsoClear: stores of floors above this one the restore empties too (the
// waiting update packages); run under the same mark. False when a step
// failed (logged).
bool run(Scope scope = Remote, const std::function<void()> &alsoClear = {});

// At start: finishes a restore that a power cut or a kill left half done.
// True when there was one.
bool finishInterrupted(const std::function<void()> &alsoClear = {});

// The mark's name in the working directory.
const char *markName();

} // namespace FactoryRestore

#endif // FACTORYRESTORE_H
