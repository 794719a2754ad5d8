#ifndef RAWDATAFILE_H
#define RAWDATAFILE_H

#include <QString>

// The files of a run's raw-data folder: one line appended per call, the
// folder made when missing.
namespace RawDataFile {
// Appends line to folder/fileName, scrambled when asked; false when there is
// no folder or the file cannot be opened.
bool append(const QString &folder, const QString &fileName, const QString &line, bool scrambled);
// The raw-data file of a test item: "<item>.txt".
QString itemFile(const QString &item);
} // namespace RawDataFile

#endif // RAWDATAFILE_H
