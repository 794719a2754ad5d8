#ifndef STOREDNUMBER_H
#define STOREDNUMBER_H

#include <QVariant>

// A number as the program's files and peers keep it: a number, or a text
// holding one. Every reader of a stored number goes through here, so that a
// file the start takes is a file a save, a download or a put would take too.
namespace StoredNumber {

// A finite number, or nothing: "nan", "inf", a text Qt reads as infinite
// ("1e400"), any other text, a list or no value at all are nothing.
bool finite(const QVariant &stored, double *value = nullptr);

// A whole number within [low, high] (a text of decimal digits, trimmed), or
// nothing.
bool whole(const QVariant &stored, qint64 low, qint64 high, qint64 *value = nullptr);

} // namespace StoredNumber

#endif // STOREDNUMBER_H
