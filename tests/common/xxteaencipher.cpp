/*
 * Enciphers with XXTEA on 32-bit words. The plain text and the key are each turned into words,
 * every word is mixed over a number of full rounds, and the words come out low byte first, as
 * Base64.
 */
#include "xxteaencipher.h"

#include "settings/xxtea.h"

#include <QVector>

QByteArray xxteaEncipher(const QByteArray &plain, const QByteArray &key)
{
    QVector<quint32> v = XXTEA::xxtea_to_uint_array(plain, true);
    const QVector<quint32> k
            = XXTEA::xxtea_to_uint_array(XXTEA::fix_key_length(key.left(16)), false);
    const int n = v.size();
    // The round count shrinks as the text grows, e.g. two words give 6 + 26 = 32 rounds and 52
    // words give 7.
    quint32 rounds = 6 + 52 / quint32(n), sum = 0, z = v[n - 1], y;
    while (rounds-- > 0) {
        sum += 0x9e3779b9;
        // The word of the key each step takes depends on the step's position and on this round's
        // sum.
        const quint32 e = (sum >> 2) & 3;
        for (int p = 0; p < n; ++p) {
            y = v[(p + 1) % n];
            v[p] += (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4)))
                    ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
            z = v[p];
        }
    }
    QByteArray bytes;
    for (quint32 w : v)
        for (int i = 0; i < 4; ++i)
            bytes.append(char(w >> (8 * i)));
    return bytes.toBase64();
}
