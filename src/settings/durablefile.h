#ifndef DURABLEFILE_H
#define DURABLEFILE_H

#include <QByteArray>
#include <QString>

#include <functional>

// A file replaced whole or not at all, across a kill or a power cut: the new
// bytes go to a temporary beside it and are synced, the temporary must pass
// the reader of the file (when one is given), then it is renamed over the
// file and the folder is synced so that the rename itself is on disk.
namespace DurableFile {

// Why the temporary at the given path would not read as the file; empty when
// it reads whole.
using Reader = std::function<QString(const QString &temporary)>;

// False with why set (when given) when the bytes could not be written or
// the reader refused them; the file is then as it was.
bool replace(const QString &path, const QByteArray &bytes, const Reader &reader = Reader(),
             QString *why = nullptr);

// Syncs a folder's entries (a rename or a removal in it) to disk.
bool syncFolder(const QString &folder);

} // namespace DurableFile

#endif // DURABLEFILE_H
