#ifndef DURABLEFILE_H
#define DURABLEFILE_H

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <functional>

#include <sys/types.h>

// A file replaced whole or not at all, across a kill, a power cut or a full
// disk: the new bytes go to a temporary beside it, each write checked, and are
// synced; the temporary must read back (through the reader of the file when
// one is given, else as the very bytes written), then it is renamed over the
// file and the folder is synced so that the rename itself is on disk.
namespace DurableFile {

// Why the temporary at the given path would not read as the file; empty when
// it reads whole.
using Reader = std::function<QString(const QString &temporary)>;

// False with why set (when given) when the bytes could not be written or
// the reader refused them; the file is then as it was. A full disk says
// "no space left on the disk". A file made new has newMode from its first
// byte; a replaced one keeps its own.
bool replace(const QString &path, const QByteArray &bytes, const Reader &reader = Reader(),
             QString *why = nullptr, mode_t newMode = 0644);

// A reader that judges the temporary's bytes as the file's own parser does:
// `judge` says why they would not read as the file, empty when they do.
Reader judgingBytes(const std::function<QString(const QByteArray &bytes)> &judge);

// The keys written as the INI file QSettings reads, through replace(): the
// file is put in place only once it reads back as exactly these keys.
bool replaceIni(const QString &path, const QVariantMap &keys, QString *why = nullptr,
                mode_t newMode = 0644);

// The keys of an INI file as QSettings reads them; false when it does not parse.
bool readIni(const QString &path, QVariantMap *keys);

// Syncs a folder's entries (a rename or a removal in it) to disk.
bool syncFolder(const QString &folder);

// The temporaries replace() and replaceIni() leave beside `path` when they
// are cut short; a start removes them.
QStringList leftovers(const QString &path);

} // namespace DurableFile

#endif // DURABLEFILE_H
