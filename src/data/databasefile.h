#ifndef DATABASEFILE_H
#define DATABASEFILE_H

#include <QString>

class AnalyzeResult;
class QDateTime;

// Maintenance of the result database file, beside SqliteInterface's calls.
namespace DatabaseFile {

// The copies of the database that tasks keep in the current directory, and
// the archives they pack them in; each task takes its names from here, so
// that removeLeftoverCopies() knows every one.
constexpr char kBackupCopy[] = "databasetmp.db3"; // the log backup's
constexpr char kExportCopy[] = "dataexport.db3";
constexpr char kExportArchive[] = "dataexport.7z";
constexpr char kUsbDiskCopy[] = "database_vk.db3"; // a USB disk's results, read
// The log backup's archive, named after the time it is made.
QString backupArchiveName(const QDateTime &at);

// A consistent copy of the whole database written to target (replaced)
// while every connection stays open, synced to the disk; false (and no
// target) when it could not be made whole. Never creates the database.
bool copyTo(const QString &target);
// Deletes the copies of the database above and their archives: the log
// backup's copy (kept until the next start), the others gone when their task
// ends. One found at a start serves nobody, and may hold what the database no
// longer does, such as an earlier version's passwords. Update packages stay.
// False, with a warning, when one stays.
bool removeLeftoverCopies();
// Deletes the file before a restart; afterwards nothing opens it again in
// this run. False (and the database usable) when there was nothing to delete.
bool remove();

// Whether the cloud's confirmation of a stored record has been marked;
// kinds as the cloud names them.
enum class Kind { Result, FailedCheck, QC };
bool isMarkedSent(const AnalyzeResult &record, Kind kind);

} // namespace DatabaseFile

#endif // DATABASEFILE_H
