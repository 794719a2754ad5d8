#ifndef PASSWORDHASH_H
#define PASSWORDHASH_H

#include <QString>

// The stored form of an account password: "pbkdf2-sha256$<rounds>$<salt>$<key>"
// with a random salt per account. Files of earlier versions hold Base64 of
// the password instead; '$' is not in the Base64 alphabet, so the two forms
// never mix up. Only these two forms are taken, the hash with a bounded
// number of rounds, and no stored value accepts the empty password.
namespace PasswordHash {

QString make(const QString &password);
bool verify(const QString &stored, const QString &password);
bool isLegacy(const QString &stored);
// The password an earlier version's stored form encodes; empty when it
// encodes none, its bytes not being UTF-8 included.
QString legacyPassword(const QString &stored);
// True when stored is in the salted form that make() writes.
bool isHash(const QString &stored);

} // namespace PasswordHash

#endif // PASSWORDHASH_H
