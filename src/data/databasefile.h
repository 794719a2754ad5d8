#ifndef DATABASEFILE_H
#define DATABASEFILE_H

#include <QString>

class AnalyzeResult;

// Maintenance of the result database file, beside SqliteInterface's calls.
namespace DatabaseFile {

// A consistent copy of the whole database written to target (replaced)
// while every connection stays open, synced to the disk; false (and no
// target) when it could not be made whole. Never creates the database.
bool copyTo(const QString &target);
// Deletes the copies of a database that tasks keep in the current directory:
// the log backup's (kept until the next start), the export's and that of a
// USB disk's results (both gone when their task ends). One found at a start
// serves nobody, and may hold what the database no longer does, such as an
// earlier version's passwords. False, with a warning, when one stays.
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
