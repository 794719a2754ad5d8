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
// logs). They never read or write the secret stores, and never write or
// delete a program, a script, an executable file, a staging folder, the
// open database with its journal, or a file the next start, an update or the
// launcher acts on (packages, the update list and release notes, marks,
// service markers, the settings' last-good copy, the kept identity, fonts
// the start installs, plug-ins the program loads). Returns why a resolved path is refused, empty
// when it is served; contents are what a write would put there.
QString refusal(const QString &resolved, Access access, const QByteArray &contents = QByteArray());

// Whether a resolved path is the file name in the installation directory.
bool isInstallFile(const QString &resolved, const QString &name);

// The most one remote read sends: the reply holds the whole file.
constexpr qint64 kMaxReadBytes = 8 * 1024 * 1024;

// A resolved file's bytes for a remote read; false with why set when it is no
// readable regular file or larger than kMaxReadBytes.
bool readBounded(const QString &resolved, QByteArray *contents, QString *why);

} // namespace PathConfine

#endif // PATHCONFINE_H
