#ifndef LAUNCHER_PROGRAMSTART_H
#define LAUNCHER_PROGRAMSTART_H

#include <QString>

namespace Launcher {

// The file the application writes, with its process id, once its start-up
// first waits for a person (a box, a screen or the main window; mapped
// under the root).
QString pidFilePath();

// Starts program (with "-qws") detached in the current directory and watches
// it: it has started when the pid file names it and it still runs a moment
// later. One that ends before, or has not come up within the start window
// ("launcher/startwindow", by default the longest start of the instrument),
// has not; a silent one is stopped.
// SIGTERM or SIGINT during the watch stops the copy; endAsked() then says so.
// The launcher's board line is shut before the copy starts, and stays shut
// once it started.
bool startAndWatch(const QString &program);
bool endAsked();

// Chooses the copy to start in dir ("VantorialK7", else "VantorialK7_old").
// The previous copy is deleted only once the current one started; a copy
// that did not start is deleted only while the other one exists, so the last
// copy is never lost. True when a copy started.
bool selectProgram(const QString &dir);

} // namespace Launcher

#endif // LAUNCHER_PROGRAMSTART_H
