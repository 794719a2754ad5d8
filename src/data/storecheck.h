#ifndef STORECHECK_H
#define STORECHECK_H

#include <QString>

// Whether the stores a check's result goes to can take it: the installation
// directory takes a write and the result database opens whole. Run at start
// and again before a check while a fault stands.
namespace StoreCheck {

enum class Folder { Writable, NoSpace, ReadOnly, Failed };

struct Result
{
    Folder folder = Folder::Writable;
    bool databaseDamaged = false;
    QString detail; // for the log
    bool ok() const { return folder == Folder::Writable && !databaseDamaged; }
};

// What a failed write's errno says about the directory.
Folder folderFault(int error);

// Checks the current directory and "./database.db3". A damaged database is
// refused by SqliteInterface until a later run finds it whole, so nothing is
// stored over it.
Result run();

// The last result of run().
Result last();

} // namespace StoreCheck

#endif // STORECHECK_H
