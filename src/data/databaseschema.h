#ifndef DATABASESCHEMA_H
#define DATABASESCHEMA_H

class QSqlDatabase;

// Brings a database file to the current schema in one transaction: missing
// tables, index and columns are added, default rows written where they are
// missing. Statements that find their work done fail harmlessly and are
// ignored; false only when the transaction could not be committed.
namespace DatabaseSchema {

bool apply(QSqlDatabase &db);
// Stores every account password an earlier version kept as itself (Base64)
// in the salted form, inside the caller's transaction; false when a
// statement failed.
bool rehashLegacyPasswords(QSqlDatabase &db);
}

#endif // DATABASESCHEMA_H
