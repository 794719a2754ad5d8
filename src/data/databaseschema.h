#ifndef DATABASESCHEMA_H
#define DATABASESCHEMA_H

class QSqlDatabase;

// Brings a database file to the current schema in one transaction: missing
// tables, index and columns are added, default rows written where they are
// missing. Statements that find their work done fail harmlessly and are
// ignored; false only when the transaction could not be committed. Then the
// passwords of an earlier version are stored salted, in a transaction of
// their own that the schema does not depend on.
namespace DatabaseSchema {

bool apply(QSqlDatabase &db);
// Stores every account password an earlier version kept as itself (Base64)
// in the salted form, in one transaction, and says so once it is committed.
// False, with a warning, when it was refused: the old forms then stay.
bool rehashLegacyPasswords(QSqlDatabase &db);
} // namespace DatabaseSchema

#endif // DATABASESCHEMA_H
