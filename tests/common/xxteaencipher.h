#ifndef XXTEAENCIPHER_H
#define XXTEAENCIPHER_H

#include <QByteArray>

// The enciphering side of wrapped panel codes, as the label printer and the
// phone application do it: Base64 of the XXTEA-enciphered text.
QByteArray xxteaEncipher(const QByteArray &plain, const QByteArray &key);

#endif // XXTEAENCIPHER_H
