#ifndef LAUNCHER_LAUNCHERAPP_H
#define LAUNCHER_LAUNCHERAPP_H

namespace Launcher {

// The launcher's whole run: starts a copy of the application and ends with
// 0, or stays up as the recovery shell and ends with its event loop's code.
int run(int argc, char **argv);

// The recovery shell: the links, the menu and the event loop.
int runRecoveryShell();

} // namespace Launcher

#endif // LAUNCHER_LAUNCHERAPP_H
