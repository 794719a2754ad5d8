/*
 * Writes panel codes as bytes, each holding one digit 0..223 plus 32. Numbers too wide for one
 * digit go through bitDigits, which cuts their binary text into 6- to 8-bit pieces. The factors k
 * and b go through splitFactor into sign, mantissa and exponent, which encodeRecord packs into
 * eight digits. encodeOld writes a date header, exactly 20 record slots and a trailer. encodeNew
 * writes a longer header ending with the record count, then only the given records. Any field out
 * of range makes the whole result empty.
 */
#include "panelcodeencoder.h"

#include <QString>

#include <cmath>

namespace {

constexpr int kMaxDigit = 223; // byte 255

// A digit whose bit text is exactly width characters long, or -1.
int digitOfWidth(const QString &bits)
{
    const int value = bits.toInt(nullptr, 2);
    // A 6-bit piece is taken as it is, leading zeros included. A 7- or 8-bit piece must start with
    // 1 so its width can be told, and 8-bit values above 223, such as 11100000 (224), are refused.
    if (bits.size() == 6)
        return value;
    if (bits.at(0) != QLatin1Char('1') || value > kMaxDigit)
        return -1; // a wider text always starts with its top bit
    return value;
}

bool splitBits(const QString &bits, int count, QVector<int> *digits)
{
    if (count == 0)
        return bits.isEmpty();
    // Works depth first: it tries widths 6, 7 and 8 for the first piece, recurses on the rest and
    // undoes the digit on a dead end. Success therefore means exactly count pieces use every bit.
    for (int width = 6; width <= 8; ++width) {
        if (bits.size() < width)
            break;
        const int digit = digitOfWidth(bits.left(width));
        if (digit < 0)
            continue;
        digits->append(digit);
        if (splitBits(bits.mid(width), count - 1, digits))
            return true;
        digits->removeLast();
    }
    return false;
}

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

QByteArray toBytes(const QVector<int> &digits)
{
    QByteArray bytes;
    bytes.reserve(digits.size());
    for (int d : digits)
        bytes.append(char(d + 32));
    return bytes;
}

bool dateFits(const PanelCodeEncoder::Fields &f)
{
    return inRange(f.year, 0, kMaxDigit) && inRange(f.month, 0, kMaxDigit)
            && inRange(f.day, 0, kMaxDigit);
}

} // namespace

QVector<int> PanelCodeEncoder::bitDigits(int value, int count)
{
    if (value < 0)
        return {};
    const QString bits = QString::number(value, 2);
    // Pads with leading zeros from the shortest total up, so the first split found is the
    // shortest. Value 5 with count 2 pads to 000000000101, which splits as 000000 and 000101,
    // giving digits 0 and 5.
    for (int total = 6 * count; total <= 8 * count; ++total) {
        if (bits.size() > total)
            continue;
        QVector<int> digits;
        if (splitBits(bits.rightJustified(total, QLatin1Char('0')), count, &digits))
            return digits;
    }
    return {};
}

bool PanelCodeEncoder::splitFactor(double value, bool *negative, int *mantissa, int *exponent)
{
    *negative = value < 0;
    const double magnitude = std::fabs(value);
    // The smallest exponent comes first and gives the finest mantissa. For 12.34, exponent -3
    // gives 12340, which is too big, so exponent -2 gives 1234.
    for (int e = -3; e <= 3; ++e) {
        const double m = std::round(magnitude / std::pow(10.0, e));
        if (m <= 2047) {
            *mantissa = int(m);
            *exponent = e;
            return true;
        }
    }
    return false;
}

QByteArray PanelCodeEncoder::encodeRecord(const CorrectInfo &r)
{
    bool kNeg = false, bNeg = false;
    int kMan = 0, kExp = 0, bMan = 0, bExp = 0;
    if (!inRange(r.method, 0, 1) || !inRange(r.hole, 0, 31) || !inRange(r.contHole, 0, 63)
        || !inRange(r.wl1, 0, 9) || !inRange(r.wl2, 0, 9) || !splitFactor(r.k, &kNeg, &kMan, &kExp)
        || !splitFactor(r.b, &bNeg, &bMan, &bExp))
        return {};
    // Example: kExp -3 and bExp -2 give 32 | 24 | 4 | 2 = 62.
    const int r7
            = (kExp < 0 ? 32 : 0) | (std::abs(kExp) << 3) | (bExp < 0 ? 4 : 0) | std::abs(bExp);
    // The 11-bit mantissa goes into a 5-bit high part beside the sign bit and a 6-bit low part, so
    // 1500 becomes 23 and 28.
    return toBytes({(r.method << 5) | r.hole, r.contHole, r.wl1 * 10 + r.wl2,
                    (kNeg ? 32 : 0) | (kMan >> 6), kMan & 63, (bNeg ? 32 : 0) | (bMan >> 6),
                    bMan & 63, r7});
}

QByteArray PanelCodeEncoder::encodeOld(const Fields &f)
{
    const QVector<int> serial = bitDigits(f.panelSerial, 3);
    if (serial.isEmpty() || f.records.size() > 20 || !inRange(f.mark, 0, 31)
        || !inRange(f.diluentFlag, 0, 1) || !inRange(f.panelId, 0, kMaxDigit)
        || !inRange(f.lotNN, 0, kMaxDigit) || !inRange(f.auxCode, 0, kMaxDigit) || !dateFits(f))
        return {};
    QByteArray code = toBytes({f.year, f.month, f.day, f.panelId, f.lotNN, 0});
    for (int i = 0; i < 20; ++i) {
        const QByteArray record
                = i < f.records.size() ? encodeRecord(f.records.at(i)) : QByteArray(8, ' ');
        if (record.isEmpty())
            return {};
        code += record;
    }
    code += toBytes(serial);
    code += toBytes({f.auxCode, (f.mark << 1) | f.diluentFlag, 0, 0, 0});
    return code;
}

QByteArray PanelCodeEncoder::encodeNew(const Fields &f)
{
    const QVector<int> id = bitDigits(f.panelId, 2);
    const QVector<int> serial = bitDigits(f.panelSerial, 3);
    const QVector<int> aux = bitDigits(f.auxCode, 2);
    const QVector<int> version = bitDigits(f.minSoftVersion, 2);
    if (id.isEmpty() || serial.isEmpty() || aux.isEmpty() || version.isEmpty()
        || !inRange(f.mark, 0, 31) || !inRange(f.secondMark, 0, 127)
        || !inRange(f.diluentFlag, 0, 1) || !inRange(f.helpVariant, 0, 1)
        || !inRange(f.mixSelector, 0, 7) || !inRange(f.spareSelector, 0, 7)
        || !inRange(f.lotNN, 0, kMaxDigit) || f.records.size() > kMaxDigit || !dateFits(f))
        return {};
    QVector<int> header = id;
    header << f.lotNN << serial << f.year << f.month << f.day << aux << version;
    // The low five bits of secondMark sit beside helpVariant, and its top two bits go in the next
    // digit, so 100 gives 4 and 3.
    header << ((f.mark << 1) | f.diluentFlag) << ((f.spareSelector << 3) | f.mixSelector)
           << (((f.secondMark & 31) << 1) | f.helpVariant) << (f.secondMark >> 5) << 0
           << f.records.size();
    QByteArray code = toBytes(header);
    for (const CorrectInfo &r : f.records) {
        const QByteArray record = encodeRecord(r);
        if (record.isEmpty())
            return {};
        code += record;
    }
    return code;
}
