#ifndef INITEXT_H
#define INITEXT_H

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <functional>

// The text of an INI file as QSettings reads and writes it, so that the
// launcher, older versions and peers read what the program saves. Our own
// reader and writer: the program keeps each file's keys in a map of its own
// and writes the file whole from it, with no QSettings scratch, lock or
// temporary beside it.
namespace IniText {

// Every key the text holds, under the name QSettings lists it by (which may
// hold doubled, leading or trailing slashes), with the value QSettings reads.
// False when QSettings would call the text malformed; the keys read so far
// are kept as it keeps them.
bool parse(const QByteArray &text, QVariantMap *keys);

// The text without the lines of every key `drop` names (judged under its
// normalised name), the rest byte for byte. A line that reads as no key is
// judged by its whole text as a name.
QByteArray withoutKeys(const QByteArray &text, const std::function<bool(const QString &key)> &drop);

// The keys as the text QSettings writes for them: a section per first name,
// sections and keys in name order, its escapes. Keys are taken as normalised.
QByteArray write(const QVariantMap &keys);

// The name QSettings reads a key by: no doubled, leading or trailing slash.
QString normalisedKey(const QString &key);

// A value as the file holds it: values that write the same read the same.
QByteArray valueText(const QVariant &value);

} // namespace IniText

#endif // INITEXT_H
