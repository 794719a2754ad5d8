#ifndef DATABASESCHEMA_H
#define DATABASESCHEMA_H

class QSqlDatabase;

// Brings a database file to the current schema in one transaction: missing
// tables, index and columns are added, default rows written where they are
// missing. Statements that find their work done fail harmlessly and are
// ignored; false only when the transaction could not be committed.
namespace DatabaseSchema {

bool apply(QSqlDatabase &db);

}

#endif // DATABASESCHEMA_H
