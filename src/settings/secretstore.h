#ifndef SECRETSTORE_H
#define SECRETSTORE_H

#include <QString>

// Overrides of the built-in secrets, kept apart from every file a peer, a
// restore or a backup writes: "./secrets.ini", [security] section. The file
// is kept readable by the program alone (mode 0600): a wider mode is narrowed
// again when it is read.
namespace SecretStore {

QString fileName();
// The stored value of `key`, else defaultValue.
QString value(const char *key, const QString &defaultValue);
// The file holds a key: an empty one, or a damaged one without a key that
// reads, is no store.
bool exists();
// Stores `key` in the file, created readable by the program only; true once
// the file reads back holding it.
bool setValue(const char *key, const QString &value);

} // namespace SecretStore

#endif // SECRETSTORE_H
