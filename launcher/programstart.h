#ifndef LAUNCHER_PROGRAMSTART_H
#define LAUNCHER_PROGRAMSTART_H

#include <QString>

namespace Launcher {

// The file the application writes, with its process id, once it holds its
// single-instance lock (mapped under the root).
QString pidFilePath();

// Starts program (with "-qws") detached in the current directory and watches
// it: it has started when the pid file names it before it ends, or when it
// still runs after the start-up window ("launcher/startwindow", 30 s).
bool startAndWatch(const QString &program);

// Chooses the copy to start in dir ("VantorialK7", else "VantorialK7_old").
// The previous copy is deleted only once the current one started; a copy
// that did not start is deleted only while the other one exists, so the last
// copy is never lost. True when a copy started.
bool selectProgram(const QString &dir);

} // namespace Launcher

#endif // LAUNCHER_PROGRAMSTART_H
