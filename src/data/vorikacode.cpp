/*
 * Decodes printed panel codes into one process-wide set of PanelCodeFields. Each byte becomes a
 * digit, and fields come from fixed digit positions or from the bits of the six-bit digit forms.
 * setCodes_QR reads the 174-digit layout with 20 records, and setNewCodes_QR reads a 19-digit
 * header whose digit 18 counts the records. Both fill a local copy and range-check every record
 * before committing it under the mutex, so a refused code leaves the earlier fields in place.
 */
#include "vorikacode.h"

#include <QDebug>

#include <cmath>
#include <mutex>

namespace {

using Digits = QVector<int>;

// Each byte is one digit (byte - 32); a control byte spoils the whole code.
bool toDigits(const QByteArray &text, Digits *digits)
{
    digits->clear();
    digits->reserve(text.size());
    for (char c : text) {
        const int byte = static_cast<unsigned char>(c);
        if (byte <= 31)
            return false;
        digits->append(byte - 32);
    }
    return true;
}

// The digit in base 2, at least six characters; larger digits keep all their bits.
QString bitText(int digit)
{
    // 5 gives "000101" but 100 gives "1100100": the fixed bit positions that callers cut line up
    // only for digits below 64.
    return QString::number(digit, 2).rightJustified(6, QLatin1Char('0'));
}

int readBits(const QString &bits)
{
    return bits.toInt(nullptr, 2); // empty reads as 0
}

// Digits 1, 2, 3 join as 000001 000010 000011, that is 4096 + 128 + 3 = 4227.
int concatBits(const Digits &d, std::initializer_list<int> positions)
{
    QString bits;
    for (int p : positions)
        bits += bitText(d.at(p));
    return readBits(bits);
}

// The year is taken literally (23 is year 23), with every fourth year a leap year.
QString lotDateText(int year, int month, int day)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return QString();
    // (24, 2, 29) gives "240229"; (23, 2, 29) is past the 28th and gives an empty string.
    const int last = days[month - 1] + ((month == 2 && year % 4 == 0) ? 1 : 0);
    if (day > last)
        return QString();
    return QString::asprintf("%02d%02d%02d", year % 100, month, day);
}

int lotNumberOf(const QString &lotDate, int nn)
{
    // yyMM followed by NN in two digits: ("240229", 7) gives 240207, and an empty date leaves just
    // 7.
    return (lotDate.left(4) + QString::number(nn).rightJustified(2, QLatin1Char('0'))).toInt();
}

// The contrast hole indexes the panel's 29 holes: a record naming another is a
// misprinted or forged code, refused as a whole before it reaches a table.
bool contrastHolesFit(const QVector<CorrectInfo> &records)
{
    for (int i = 0; i < records.size(); ++i) {
        const int hole = records.at(i).contHole;
        if (hole < 1 || hole > 29) {
            qWarning().noquote() << QStringLiteral("panel code refused: record %1 names contrast "
                                                   "hole %2, outside 1..29")
                                            .arg(i)
                                            .arg(hole);
            return false;
        }
    }
    return true;
}

const int kChangedLots[]
        = {230359, 230360, 230362, 230459, 230463, 230467, 230468, 230551, 230552, 230554, 230555,
           230558, 230650, 230651, 230652, 230653, 230654, 230655, 230657, 230658, 230750};

// A record whose hole or wavelengths lie outside the hole and wavelength
// tables would lay out a check wrongly: such a code is refused like an
// unreadable one. A panel the catalog does not know is decoded: the scan
// screens refuse it and tell the operator.
bool insideTables(const PanelCodeFields &f)
{
    for (int i = 0; i < f.corrections.size(); ++i) {
        const CorrectInfo &c = f.corrections.at(i);
        if (c.hole < 1 || c.hole > 29 || c.wl1 < 0 || c.wl1 > 9 || c.wl2 < 0 || c.wl2 > 9) {
            qWarning() << "panel code refused, record" << i << "hole" << c.hole << "wavelengths"
                       << c.wl1 << c.wl2;
            return false;
        }
    }
    return true;
}

} // namespace

VorikaCode *VorikaCode::Instance()
{
    static VorikaCode *const instance = new VorikaCode;
    return instance;
}

bool VorikaCode::checkCode_QR(QByteArray &text)
{
    Digits d;
    return text.size() == kOldCodeLength && toDigits(text, &d);
}

bool VorikaCode::checkNewCode_QR(QByteArray text)
{
    Digits d;
    return toDigits(text, &d);
}

bool VorikaCode::setCodes_QR(QByteArray &text)
{
    Digits d;
    // Shorter texts would be read past their end.
    if (!toDigits(text, &d) || d.size() < kOldCodeLength)
        return false;

    PanelCodeFields f;
    f.decoded = true;
    // Digits 6 to 165 hold the 20 records of 8 digits each. Serial, aux code and marks sit after
    // them, while date, panel and NN sit before.
    f.panelSerial = concatBits(d, {166, 167, 168});
    f.auxCode = d.at(169);
    f.lotDate = lotDateText(d.at(0), d.at(1), d.at(2));
    f.panelId = d.at(3);
    f.lotNumber = lotNumberOf(f.lotDate, d.at(4));
    // The low bit is the diluent flag and the top five bits are a mark: 11 ("001011") gives flag 1
    // and mark "05", and a mark of 0 leaves markText empty.
    f.diluentFlag = d.at(170) & 1;
    const int mark = readBits(bitText(d.at(170)).left(5));
    if (mark != 0)
        f.markText = QString::number(mark).rightJustified(2, QLatin1Char('0'));
    for (int i = 0; i < 20; ++i) {
        QByteArray record;
        for (int j = 0; j < kRecordLength; ++j)
            record.append(char(d.at(6 + kRecordLength * i + j)));
        f.corrections.append(getcinf_QR(record));
    }
    if (!contrastHolesFit(f.corrections) || !insideTables(f))
        return false;
    commit(f);
    return true;
}

bool VorikaCode::setNewCodes_QR(QByteArray text)
{
    Digits d;
    if (!toDigits(text, &d) || d.size() < kNewHeaderLength)
        return false;
    // A count of 3 needs 19 + 3 × 8 = 43 digits.
    const int count = d.at(18);
    // A code shorter than the records it announces is refused, not read beyond its end.
    if (d.size() < kNewHeaderLength + kRecordLength * count)
        return false;

    PanelCodeFields f;
    f.decoded = true;
    f.panelSerial = concatBits(d, {3, 4, 5});
    f.lotDate = lotDateText(d.at(6), d.at(7), d.at(8));
    f.panelId = concatBits(d, {0, 1});
    f.lotNumber = lotNumberOf(f.lotDate, d.at(2));
    f.auxCode = concatBits(d, {9, 10});
    f.minSoftVersion = concatBits(d, {11, 12});

    f.diluentFlag = d.at(13) & 1;
    const int firstMark = readBits(bitText(d.at(13)).left(5));
    if (firstMark != 0)
        f.markText = QString::number(firstMark);

    const QString sel = bitText(d.at(14));
    f.spareSelector = readBits(sel.mid(0, 3));
    f.mixSelector = readBits(sel.mid(3, 3));

    const QString t15 = bitText(d.at(15));
    f.helpVariant = readBits(t15.mid(5, 1));
    // Bits 4 and 5 of digit 16 go before the top five bits of digit 15: 3 and 42 give "1110101",
    // which is 117. When nonzero, this replaces the first mark.
    const int secondMark = readBits(bitText(d.at(16)).mid(4, 2) + t15.mid(0, 5));
    if (secondMark != 0)
        f.markText = QString::number(secondMark);

    // Decided once per code: for the listed lots of panel 20, records 2, 14 and 15 get contrast
    // hole 26 and records 3, 16 and 17 get 16, before the range checks.
    const bool changeCon = IsNeedChangeCon(f.panelId, f.lotNumber);
    for (int i = 0; i < count; ++i) {
        QByteArray record;
        for (int j = 0; j < kRecordLength; ++j)
            record.append(char(d.at(kNewHeaderLength + kRecordLength * i + j)));
        CorrectInfo info = getcinf_QR(record);
        if (changeCon) {
            if (i == 2 || i == 14 || i == 15)
                info.contHole = 26;
            else if (i == 3 || i == 16 || i == 17)
                info.contHole = 16;
        }
        f.corrections.append(info);
    }
    if (!contrastHolesFit(f.corrections) || !insideTables(f))
        return false;
    commit(f);
    return true;
}

CorrectInfo VorikaCode::getcinf_QR(QByteArray record)
{
    CorrectInfo info;
    // A short record keeps hole 0 and contrast hole 0, which the range checks then refuse.
    if (record.size() < kRecordLength)
        return info;
    auto r = [&record](int i) { return int(static_cast<unsigned char>(record.at(i))); };

    const QString r0 = bitText(r(0));
    // The top bit is the method and the rest is the hole: 37 ("100101") gives method 1, hole 5. A
    // hole or contrast hole of 0 is read as 29.
    info.method = r0.left(1).toInt();
    info.hole = readBits(r0.mid(1));
    if (info.hole == 0)
        info.hole = 29;
    info.contHole = r(1) == 0 ? 29 : r(1);
    // 35 gives wavelength indexes 3 and 5.
    info.wl1 = r(2) / 10;
    info.wl2 = r(2) % 10;

    const QString r7 = bitText(r(7));
    // Byte 7 packs each exponent as a sign bit plus two bits: 42 ("101010") gives -1 for k and +2
    // for b, so both lie in -3..3.
    const int kExp = (r7.at(0) == QLatin1Char('1') ? -1 : 1) * readBits(r7.mid(1, 2));
    const int bExp = (r7.at(3) == QLatin1Char('1') ? -1 : 1) * readBits(r7.mid(4, 2));

    auto factor = [&](int hi, int lo, int exponent) {
        const QString high = bitText(r(hi));
        // The mantissa is the low five bits of the high byte times 64 plus the low byte, negated
        // by the high byte's top bit: 33 ("100001") and 10 at exponent -1 give -7.4.
        const double mantissa = readBits(high.mid(1)) * 64 + r(lo);
        const double value = mantissa * std::pow(10.0, exponent);
        return high.at(0) == QLatin1Char('1') ? -value : value;
    };
    info.k = factor(3, 4, kExp);
    info.b = factor(5, 6, bExp);
    return info;
}

bool VorikaCode::IsNeedChangeCon(int panelId, int lotNumber)
{
    if (panelId != 20)
        return false;
    for (int lot : kChangedLots) {
        if (lot == lotNumber)
            return true;
    }
    return false;
}

void VorikaCode::clearInfo()
{
    commit(PanelCodeFields());
}

PanelCodeFields VorikaCode::snapshot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Copies only the PanelCodeFields part, under the same lock that commit takes, so a reader
    // never mixes two decodes.
    return *this;
}

void VorikaCode::commit(const PanelCodeFields &fields)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    static_cast<PanelCodeFields &>(*this) = fields;
}
