#ifndef PATHCONFINE_H
#define PATHCONFINE_H

#include <QString>

// Keeps a path that came from outside (the cloud, the console, the launcher)
// inside the installation directory. The path is an instrument path, absolute
// or relative to the installation directory; links and ".." are resolved
// before the check. On success *resolved is the mapped path to use.
namespace PathConfine {

// allowMissing: the last part need not exist yet (a file about to be
// written); its folder must.
bool insideInstallDir(const QString &requested, QString *resolved, bool allowMissing = false);

} // namespace PathConfine

#endif // PATHCONFINE_H
