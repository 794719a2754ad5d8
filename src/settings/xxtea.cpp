/*
 * Deciphers Base64 panel codes in four steps: the text is decoded to bytes, packed little-endian
 * into 32-bit words, run backward through the XXTEA rounds under a 16-byte key, then unpacked
 * using the length held in the last word. The QString entry point cuts key and plaintext at their
 * first NUL and turns any failure into kFailure. The byte-level steps report through *ok and
 * return empty bytes on failure.
 */
#include "xxtea.h"

const char *const XXTEA::kFailure = "false_false";

namespace {
const quint32 kDelta = 0x9e3779b9;

// Maps a standard Base64 character to its 6-bit value; anything else, '=' included, gives -1 and
// stops the decoding.
int base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

QString XXTEA::xxtea_decrypt(QString base64, QString key)
{
    QByteArray keyBytes = key.toUtf8();
    // Key bytes after an embedded NUL are dropped, so a key "ab\0cd" keys as "ab" padded with
    // zeros.
    const int zero = keyBytes.indexOf('\0');
    if (zero >= 0)
        keyBytes.truncate(zero);
    bool ok = false;
    QByteArray plain = xxtea_decrypt(base64_decode(base64.toUtf8()), keyBytes, &ok);
    if (!ok)
        return QLatin1String(kFailure);
    const int end = plain.indexOf('\0');
    if (end >= 0)
        plain.truncate(end);
    return QString::fromUtf8(plain);
}

QByteArray XXTEA::base64_decode(const QByteArray &text)
{
    QByteArray out;
    quint32 bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = base64Value(c);
        if (v < 0)
            break;
        bits = (bits << 6) | quint32(v);
        // Every four characters give 24 bits, split into three bytes, high byte first.
        if (++count == 4) {
            out.append(char(bits >> 16));
            out.append(char(bits >> 8));
            out.append(char(bits));
            bits = 0;
            count = 0;
        }
    }
    // A tail of two characters carries 12 bits, whose top 8 form one byte; three carry 18 bits,
    // giving two bytes. A single leftover character yields nothing.
    if (count == 2) {
        out.append(char(bits >> 4));
    } else if (count == 3) {
        out.append(char(bits >> 10));
        out.append(char(bits >> 2));
    }
    return out;
}

QByteArray XXTEA::xxtea_decrypt(const QByteArray &data, const QByteArray &key, bool *ok)
{
    *ok = false;
    // The format's working buffers hold 1023 bytes; anything longer is no panel code.
    if (data.isEmpty() || data.size() > kMaxInput || key.size() > kMaxInput)
        return QByteArray();
    // Shorter keys are zero-padded to 16 bytes; longer ones keep their first 16.
    const QByteArray key16 = key.size() < 16 ? fix_key_length(key) : key.left(16);
    return do_xxtea_decrypt(data, key16, ok);
}

QByteArray XXTEA::fix_key_length(const QByteArray &key)
{
    QByteArray fixed = key.left(16);
    fixed.append(QByteArray(16 - fixed.size(), '\0'));
    return fixed;
}

QByteArray XXTEA::do_xxtea_decrypt(const QByteArray &data, const QByteArray &key16, bool *ok)
{
    *ok = false;
    if (key16.size() != 16)
        return QByteArray();
    const QVector<quint32> keyWords = xxtea_to_uint_array(key16, false);
    QVector<quint32> words = xxtea_to_uint_array(data, false);
    xxtea_uint_decrypt(words, keyWords.constData());
    return xxtea_to_byte_array(words, true, ok);
}

QVector<quint32> XXTEA::xxtea_to_uint_array(const QByteArray &data, bool includeLength)
{
    // Bytes go little-endian into words, and the last word is zero-filled: 5 bytes make 2 words,
    // with byte 4 in the low bits of word 1.
    const int n = (data.size() + 3) / 4;
    QVector<quint32> words(includeLength ? n + 1 : n, 0);
    for (int i = 0; i < data.size(); ++i)
        words[i / 4] |= quint32(quint8(data.at(i))) << (8 * (i % 4));
    if (includeLength)
        words[n] = quint32(data.size());
    return words;
}

QByteArray XXTEA::xxtea_to_byte_array(const QVector<quint32> &words, bool includeLength, bool *ok)
{
    *ok = false;
    const quint32 n = quint32(words.size());
    quint32 m = n * 4;
    if (includeLength) {
        if (n == 0)
            return QByteArray();
        // The last word is the plaintext length and must fit the n-1 words before it without
        // leaving one wholly unused: with n = 3, only 5 to 8 passes.
        m = words.last();
        // Unsigned on purpose: with one word the lower bound wraps and nothing passes.
        if (m < 4 * n - 7 || m > 4 * n - 4)
            return QByteArray();
    }
    QByteArray out(int(m), '\0');
    for (quint32 i = 0; i < m; ++i)
        out[int(i)] = char(words.at(int(i / 4)) >> (8 * (i % 4)));
    *ok = true;
    return out;
}

void XXTEA::xxtea_uint_decrypt(QVector<quint32> &v, const quint32 key[4])
{
    const int n = v.size();
    if (n < 2)
        return;
    // The round count depends on the word count: 2 words give 32 rounds, 14 give 9. sum starts at
    // the last round's value and falls by kDelta each round, undoing the rounds in reverse order.
    quint32 rounds = 6 + 52 / quint32(n);
    quint32 sum = rounds * kDelta;
    quint32 y = v[0];
    quint32 z;
    while (rounds-- > 0) {
        const quint32 e = (sum >> 2) & 3;
        int p;
        // Each word from the last down to 1 is undone from its left neighbour z and its already
        // restored right neighbour y. Word 0 then wraps and uses the last word as z.
        for (p = n - 1; p > 0; --p) {
            z = v[p - 1];
            v[p] -= (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4)))
                    ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
            y = v[p];
        }
        z = v[n - 1];
        v[0] -= (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4)))
                ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
        y = v[0];
        sum -= kDelta;
    }
}
