#ifndef XXTEA_H
#define XXTEA_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

// Deciphers the wrapped panel codes that readers and phones send: Base64 of
// XXTEA-enciphered words whose last word is the plaintext length. Static only.
class XXTEA : public QObject
{
public:
    static const char *const kFailure; // "false_false"

    // The plaintext, or "false_false" when the text is not a valid message
    // under the key. Never reads beyond its input, whatever its length.
    static QString xxtea_decrypt(QString base64, QString key);

    // Decodes up to the first "=" or character outside the standard alphabet.
    static QByteArray base64_decode(const QByteArray &text);
    // The plaintext bytes; *ok false (and nothing returned) on failure.
    static QByteArray xxtea_decrypt(const QByteArray &data, const QByteArray &key, bool *ok);
    static QByteArray fix_key_length(const QByteArray &key);
    static QByteArray do_xxtea_decrypt(const QByteArray &data, const QByteArray &key16, bool *ok);
    static QVector<quint32> xxtea_to_uint_array(const QByteArray &data, bool includeLength);
    static QByteArray xxtea_to_byte_array(const QVector<quint32> &words, bool includeLength,
                                          bool *ok);
    static void xxtea_uint_decrypt(QVector<quint32> &words, const quint32 key[4]);

    static const int kMaxInput = 1023; // payload and key bytes the format allows

private:
    XXTEA() = delete;
};

#endif // XXTEA_H
