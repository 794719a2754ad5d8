#ifndef SERVICETASKS_H
#define SERVICETASKS_H

#include "platform/commandrunner.h"

#include <QString>

// What service staff start with a USB disk at the instrument: a pair of
// four-digit access codes typed into two fields, and a script that must lie
// on the mounted disk. The console screen and the project editor share both.
namespace ServiceTasks {

enum Codes {
    Delete, // wipe the data back to the factory state
    Switch, // switch to the sibling model's software
};

// The codes of a task: the built-in values unless the secret store holds
// others ("servicecode/delete1", "servicecode/delete2", "servicecode/switch1",
// "servicecode/switch2").
QString firstCode(Codes task);
QString secondCode(Codes task);
// The two fields hold exactly the task's codes (whole texts, no trimming).
bool codesMatch(Codes task, const QString &first, const QString &second);

// The mounted USB disk's directory, mapped, ending in "/"; "" without a disk.
QString usbDisk();

// True when `name` on the disk at `disk` (as usbDisk() gives it) is a
// regular file that lies inside the disk once links are resolved.
bool hasScript(const QString &disk, const QString &name);
// True when the disk holds an entry `name` (file or folder) of its own.
bool hasEntry(const QString &disk, const QString &name);

// Runs the disk's script `name` as a program through the command runner and
// waits for its end; its output goes to the log. Refused (not started) when
// hasScript() says no.
CommandResult runScript(const QString &disk, const QString &name, int timeoutMs = -1);

} // namespace ServiceTasks

#endif // SERVICETASKS_H
