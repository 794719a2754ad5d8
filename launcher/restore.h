#ifndef LAUNCHER_RESTORE_H
#define LAUNCHER_RESTORE_H

#include <QString>

namespace Launcher {

// The one restore step of every screen: the archive is unpacked into a
// staging folder of the installation directory (the current directory);
// its files move into place only when 7za returned 0 and an executable
// "VantorialK7" is among them, and, when expectedDigest is given, that
// program's MD5 equals it. Otherwise nothing is replaced. True when the
// files are in place.
bool unpackIntoPlace(const QString &archive, const QString &expectedDigest = QString());

// Starts the restored program under the start-up watch; when it came up the
// launcher's event loop ends with 442. False when it did not start.
bool startRestoredProgram();

// Exit code of the launcher after a restore started the application.
constexpr int kRestoredExitCode = 442;

} // namespace Launcher

#endif // LAUNCHER_RESTORE_H
