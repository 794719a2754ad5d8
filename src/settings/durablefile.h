#ifndef DURABLEFILE_H
#define DURABLEFILE_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <functional>

#include <sys/types.h>

class QLoggingCategory;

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
// the reader refused them; the file is then as it was. The temporaries a
// write of the same file cut short are removed first. A full disk says
// "no space left on the disk". False too when the folder's sync fails after
// the rename: the new file is in place but a power cut may still undo it
// (*placed is then set, when given). A file made new has newMode from its
// first byte; a replaced one keeps its own.
bool replace(const QString &path, const QByteArray &bytes, const Reader &reader = Reader(),
             QString *why = nullptr, mode_t newMode = 0644, bool *placed = nullptr);

// Says in the log, under its owner's name ("office list"), how a refused
// replace() of path left it: "cannot write ... ; the file stays as it was",
// or, placed without the folder's sync, "written but ... ; the program holds
// the new file, a power cut may undo it". The owner of a placed file holds
// what it wrote, as the file does, and still tells the save as refused.
void sayRefused(const char *owner, const QString &path, const QString &why, bool placed,
                const QLoggingCategory &(*category)() = nullptr);

// A reader that judges the temporary's bytes as the file's own parser does:
// `judge` says why they would not read as the file, empty when they do.
Reader judgingBytes(const std::function<QString(const QByteArray &bytes)> &judge);

// The bytes replaceIni() writes for these keys.
QByteArray iniBytes(const QVariantMap &keys);

// The keys written as the INI file QSettings reads, through replace(): the
// file is put in place only once QSettings reads it back as exactly these
// keys (under their normalised names).
bool replaceIni(const QString &path, const QVariantMap &keys, QString *why = nullptr,
                mode_t newMode = 0644, bool *placed = nullptr);

// The keys of an INI file as QSettings lists them; false when it does not parse.
bool readIni(const QString &path, QVariantMap *keys);

// What reading an INI file under normalised names changed: the names taken
// under their normalised one, and those left out (an empty name, a name
// `refused` keeps from a renamed key, or one whose normalised name the file
// also holds as written).
struct IniRenames
{
    QStringList renamed;
    QStringList dropped;
};

// The keys of INI text under the names they are read and written by, so
// that what is read can always be written back whole; false when it does
// not parse (the keys read so far are given).
bool parseIniNormalised(const QByteArray &text, QVariantMap *keys, IniRenames *renames = nullptr,
                        const std::function<bool(const QString &key)> &refused = {});

// One writer of the files of a folder at a time: the threads of the
// program in turn, and the launcher beside them (an advisory lock on the
// folder). Taken again by the thread that holds it, it is held until the
// outermost lock ends. The wait is bounded: held() is false after it.
class Lock
{
public:
    explicit Lock(const QString &path);
    ~Lock();
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;
    bool held() const { return m_held; }
    QString why() const { return m_why; }

private:
    QString m_folder;
    bool m_held = false;
    QString m_why;
};

// For tests: the longest wait for a folder's lock (10 s for a zero wait),
// and what is called, outside every lock, each time a wait ends without it.
void setLockWait(std::chrono::milliseconds wait,
                 std::function<void(const QString &folder)> onGaveUp = {});

// Syncs a folder's entries (a rename or a removal in it) to disk; false
// with errno set when it could not.
bool syncFolder(const QString &folder);

// The temporaries a write of `path` cut short left beside it, by this
// version or an earlier one.
QStringList leftovers(const QString &path);

// Whether a file name is that of a temporary a durable write leaves when it
// is cut short (by this version or an earlier one).
bool isLeftover(const QString &fileName);

// Removes every such temporary in the folder (not below it), under the
// folder's lock, so that no write under way loses its own; answers the paths removed.
QStringList sweep(const QString &folder);

} // namespace DurableFile

#endif // DURABLEFILE_H
