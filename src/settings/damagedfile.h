#ifndef DAMAGEDFILE_H
#define DAMAGEDFILE_H

#include <QString>

// A file its reader refused is kept beside it before anything is written
// over it, so that a service engineer can still take the operator's own data
// from it.
namespace DamagedFile {

// Copies the file's bytes to "<file>.damaged" ("<file>.damaged.N" after the
// highest copy when earlier copies hold other bytes; when all 100 names are
// taken the oldest copy makes room, the others moving down a name) through
// the durable write, with the file's own mode; the copy's name in *kept. A
// copy already holding these bytes is taken as it is. Logged either way;
// false when the bytes could not be kept (a full disk).
bool keepAside(const QString &file, QString *kept = nullptr);

} // namespace DamagedFile

// A file the start may refuse, and what became of it: while a refused file's
// bytes are not kept aside, nothing is written over it.
class RefusedFile
{
public:
    explicit RefusedFile(const QString &file);

    // The reader refused the file: its bytes are kept aside where they can be.
    void refused();
    // Whether the file may be written over; a refused one only once its
    // bytes are kept (tried again here). A file that is gone may be written.
    bool mayWrite();
    // What the operator is told: `kept` with the copy's name for %1, or
    // `unkept` where no copy could be made; empty for a file not refused.
    QString notice(const QString &kept, const QString &unkept) const;
    void clear();

private:
    QString m_file;
    bool m_refused = false;
    QString m_kept; // the copy, empty while there is none
};

#endif // DAMAGEDFILE_H
