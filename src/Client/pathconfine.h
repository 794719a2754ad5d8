#ifndef PATHCONFINE_H
#define PATHCONFINE_H

#include <QByteArray>
#include <QString>

// Keeps a path that came from outside (the cloud, the console, the launcher)
// inside the installation directory. The path is an instrument path, absolute
// or relative to the installation directory; links and ".." are resolved
// before the check. On success *resolved is the mapped path to use.
namespace PathConfine {

// allowMissing: the last part need not exist yet (a file about to be
// written); its folder must.
bool insideInstallDir(const QString &requested, QString *resolved, bool allowMissing = false);

// What the remote file commands do with a path they resolved.
enum class Access { Read, Write, Delete };

// The file commands serve the data files (settings, projects, run data,
// logs). They never read or write the secret store, and never write or
// delete a program, a script, an executable file, a staging folder or the
// open database with its journal. Returns why a resolved path is refused,
// empty when it is served; contents are what a write would put there.
QString refusal(const QString &resolved, Access access, const QByteArray &contents = QByteArray());

} // namespace PathConfine

#endif // PATHCONFINE_H
