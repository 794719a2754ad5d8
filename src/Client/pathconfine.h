#ifndef PATHCONFINE_H
#define PATHCONFINE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class CfgSettingIni;
class DeviceSettingIni;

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

// Why every write or delete outside the permission list is refused.
extern const char kNotData[];

// The file commands read any data file but the secret store and the saved
// networks' passwords. They write and delete by permission only:
//  - the files of the data folders (run data and archives, day logs, aging
//    data, results; in the project folder only panel project files);
//  - writes: the named top-level files remote maintenance changes, each
//    taken only once it reads back whole (store());
//  - deletes: the old top-level logs and the remote run's raw data.
// Everything else, programs, the identity, the factory data and whatever the
// start acts on included, is refused with kNotData. Returns why a resolved
// path is refused, empty when it is served; contents are what a write would
// put there.
QString refusal(const QString &resolved, Access access, const QByteArray &contents = QByteArray());

// Whether a resolved path is the file name in the installation directory.
bool isInstallFile(const QString &resolved, const QString &name);

// The room a remote write must leave free on the disk: the instrument's own
// saves with their copies and temporaries (under 1 MiB) and a busy day of
// results, 100 checks of a 20-item panel: run archives (up to 64 KiB each),
// database rows (8 KiB), the day log (about 3 MiB) and one run's raw data
// before it is packed (200 KiB). About 11 MiB, rounded up.
constexpr qint64 kReserveBytes = qint64(16) * 1024 * 1024;

// Puts a write that refusal() let through in place, whole or not at all
// across a kill: a named file only once it passes the reader the start uses
// (Setting.ini is taken by settings->adoptReceived, CfgSetting.ini by
// optics->adoptReceived, the calibration data by the running calibrations).
// A write that would leave
// less than kReserveBytes free is refused. False with why set when it was
// refused or not written; the file is then as it was.
bool store(const QString &resolved, const QByteArray &contents, DeviceSettingIni *settings,
           CfgSettingIni *optics, QString *why);

// For tests: answers the free bytes of the file system a folder is on, in
// place of the disk's own figure; an empty probe gives the disk back.
void setFreeSpaceProbe(std::function<qint64(const QString &folder)> probe);

// Removes the temporaries of writes cut short (DurableFile::sweep) at the
// top of the installation directory and anywhere in its data folders. For
// the start, before anything writes; answers the paths removed.
QStringList removeCutWrites(const QString &installDir);

// The start's clean-up of the working directory, the installation directory:
// what tasks cut short leave there, which the file commands could send, an
// earlier version's passwords in a database copy among it. The temporaries
// of cut writes, the archiver's temporaries ("*.tmp", "*.tmp1"), the copies
// of the database and their archives, and the staging folders; update
// packages and whatever a restore takes stay. The program runs it at its
// start, the launcher before its links come up; each removal is logged.
void removeStartLeftovers();

// The most one remote read sends: the reply holds the whole file.
constexpr qint64 kMaxReadBytes = 8 * 1024 * 1024;

// A resolved file's bytes for a remote read, a settings file's (or a copy's)
// without any key that names a secret; false with why set when it is no
// readable regular file or larger than kMaxReadBytes.
bool readBounded(const QString &resolved, QByteArray *contents, QString *why);

} // namespace PathConfine

#endif // PATHCONFINE_H
