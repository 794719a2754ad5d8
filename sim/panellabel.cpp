/*
 * Builds the code text a panel reader sees. encode() turns Fields into a header of 19 six-bit
 * digits, followed by 8 digits per record. encipher() runs XXTEA over those bytes plus a length
 * word and Base64-encodes the result, and frame() wraps that between "START" and "LAST". The
 * factors k and b pass through scale(), the same rounding carried() exposes, so a caller can
 * predict the value a reader decodes. defaultKey() supplies the key frame() uses unless it is
 * given another.
 */
#include "panellabel.h"

#include <QtGlobal>

#include <cmath>

namespace PanelLabel {

namespace {

struct Scaled
{
    bool negative = false;
    int mantissa = 0; // 0..2047
    int exponent = 0; // -3..3
};

// The smallest exponent whose mantissa still fits keeps the most digits.
Scaled scale(double value)
{
    Scaled s;
    s.negative = value < 0;
    const double a = std::fabs(value);
    // The smallest power of ten that fits wins. For 3.7, e = -3 gives 3700, which is too big, and
    // e = -2 gives 370, so the mantissa is 370 and the exponent -2. Above about 2047000 the loop
    // reaches e = 3 and the mantissa is clamped to 2047.
    for (int e = -3; e <= 3; ++e) {
        const double m = std::round(a / std::pow(10.0, e));
        if (m <= 2047 || e == 3) {
            s.mantissa = int(qMin(m, 2047.0));
            s.exponent = e;
            break;
        }
    }
    // A value that rounds to zero loses its sign, so -0.0001 encodes like 0.
    if (s.mantissa == 0)
        s.negative = false;
    return s;
}

// Keeps only the low six bits and lifts them into the range 32..95.
char digit(int value)
{
    return char(32 + (value & 0x3f));
}

void appendBits(QByteArray *out, quint32 value, int digits)
{
    // Writes the value as `digits` six-bit groups, most significant first; 300 in two digits gives
    // 4 and 44, the characters 36 and 76. Bits above 6 * digits are dropped.
    for (int i = digits - 1; i >= 0; --i)
        out->append(digit(int(value >> (6 * i))));
}

QVector<quint32> toWords(const QByteArray &bytes, bool withLength)
{
    // Packs the bytes little-endian, four to a word, with the last word zero-filled. The optional
    // trailing word holds the byte count, so the padding can be cut off after deciphering.
    QVector<quint32> words((bytes.size() + 3) / 4, 0);
    for (int i = 0; i < bytes.size(); ++i)
        words[i / 4] |= quint32(quint8(bytes.at(i))) << (8 * (i % 4));
    if (withLength)
        words.append(quint32(bytes.size()));
    return words;
}

} // namespace

QByteArray defaultKey()
{
    return QByteArrayLiteral("kq582Vw6Tn");
}

double carried(double value)
{
    const Scaled s = scale(value);
    const double v = s.mantissa * std::pow(10.0, s.exponent);
    return s.negative ? -v : v;
}

QByteArray encode(const Fields &f)
{
    QByteArray out;
    appendBits(&out, quint32(f.panelId), 2);
    out.append(digit(f.lotNN));
    appendBits(&out, quint32(f.serial), 3);
    out.append(digit(f.lotDate.year() % 100));
    out.append(digit(f.lotDate.month()));
    out.append(digit(f.lotDate.day()));
    appendBits(&out, 0, 2); // aux code
    appendBits(&out, quint32(f.minSoftVersion), 2);
    out.append(digit(f.diluent ? 1 : 0)); // no mark
    out.append(digit(f.mixSelector & 7));
    out.append(digit(0)); // help variant 0, no second mark
    out.append(digit(0));
    out.append(digit(0));
    // The record count takes six bits, which is why the header allows at most 63 records.
    out.append(digit(int(f.records.size())));
    for (const Record &r : f.records) {
        const Scaled k = scale(r.k);
        const Scaled b = scale(r.b);
        out.append(digit((r.method ? 32 : 0) | (r.hole & 31)));
        out.append(digit(r.contHole));
        // Two wavelength indexes as one decimal number, up to 88: still below 128.
        out.append(char(32 + r.wl1 * 10 + r.wl2));
        // The mantissa needs 11 bits. Its top five share a digit with the sign bit 32, and the low
        // six take the next digit.
        out.append(digit((k.negative ? 32 : 0) | (k.mantissa >> 6)));
        out.append(digit(k.mantissa & 63));
        out.append(digit((b.negative ? 32 : 0) | (b.mantissa >> 6)));
        out.append(digit(b.mantissa & 63));
        // Both exponents share one digit. Bit 5 and bits 3-4 are k's sign and size, bit 2 and bits
        // 0-1 are b's. k at 10^-2 and b at 10^1 give 32 | 16 | 1 = 49.
        out.append(digit((k.exponent < 0 ? 32 : 0) | (std::abs(k.exponent) << 3)
                         | (b.exponent < 0 ? 4 : 0) | std::abs(b.exponent)));
    }
    return out;
}

QByteArray encipher(const QByteArray &plain, const QByteArray &keyText)
{
    // The key is the text up to its first NUL, cut to 16 bytes, zero-filled to 16 and read as four
    // words.
    QByteArray key = keyText.left(keyText.indexOf('\0') < 0 ? 16 : keyText.indexOf('\0')).left(16);
    key.append(QByteArray(16 - key.size(), '\0'));
    const QVector<quint32> k = toWords(key, false);
    // The appended length word also guarantees at least one word, so v[n - 1] exists even for
    // empty input.
    QVector<quint32> v = toWords(plain, true);
    const int n = v.size();
    // Fewer words get more rounds. The bare 19-byte header packs into five words plus the length
    // word, so n = 6 and the count is 6 + 52 / 6 = 14 rounds.
    quint32 rounds = 6 + 52 / quint32(n);
    quint32 sum = 0;
    quint32 z = v[n - 1];
    while (rounds-- > 0) {
        sum += 0x9e3779b9;
        const quint32 e = (sum >> 2) & 3;
        for (int p = 0; p < n; ++p) {
            const quint32 y = v[(p + 1) % n];
            v[p] += (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4)))
                    ^ ((sum ^ y) + (k[(quint32(p) & 3) ^ e] ^ z));
            z = v[p];
        }
    }
    QByteArray bytes;
    // The words go back out little-endian before Base64.
    for (quint32 w : qAsConst(v)) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char(w >> (8 * i)));
    }
    return bytes.toBase64();
}

QByteArray frame(const Fields &fields, const QByteArray &key)
{
    return "START" + encipher(encode(fields), key) + "LAST";
}

} // namespace PanelLabel
