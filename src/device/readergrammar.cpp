/*
 * Sorts what the code readers receive into a Verdict. judgeAccumulated serves readers that gather
 * bytes across polls: it appends each poll to the caller's buffer and caps it. It then judges
 * either ID digits by an IdRule or a panel frame, old format first, clearing the buffer once a
 * frame is complete or no frame can start. judgeSingle judges one poll alone and adds the
 * machine-ID case. A panel code is checked and set in the VorikaCode singleton before PanelCode is
 * returned.
 */
#include "readergrammar.h"

#include <algorithm>

#include "data/vorikacode.h"
#include "settings/devicesettingini.h"
#include "settings/xxtea.h"

#include <QDebug>

#include <algorithm>

namespace ReaderGrammar {

const QByteArray CODEBAR_HEAD = QByteArrayLiteral("HEAD");
const QByteArray CODEBAR_END = QByteArrayLiteral("END");
const QByteArray CODEBAR_START = QByteArrayLiteral("START");
const QByteArray CODEBAR_LAST = QByteArrayLiteral("LAST");
const QByteArray CODEBAR_PREFIX = QByteArrayLiteral("02000001003331");

namespace {

// An old-format frame's content must have exactly this length.
constexpr int kOldCodeLength = 174;
constexpr int kPrefixLength = 7;

// Up to the first NUL byte, as the readers hand text on.
QByteArray beforeNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

bool allDigits(const QByteArray &bytes)
{
    for (char c : bytes)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool tooLongId(const QByteArray &digits)
{
    // For example, 64 digits pass and 65 are refused with a warning.
    if (digits.size() <= kMaxIdDigits)
        return false;
    qWarning().noquote() << QStringLiteral("code reader: %1 ID digits refused, at most %2 are read")
                                    .arg(digits.size())
                                    .arg(kMaxIdDigits);
    return true;
}

bool hasControl(const QByteArray &bytes)
{
    for (char c : bytes)
        if (uchar(c) < 0x20 || uchar(c) == 0x7F)
            return true;
    return false;
}

// A NUL or another control byte would cut or garble the identity it sets.
bool isMachineId(const QByteArray &content)
{
    return (content.size() == 18 || content.size() == 21)
            && (content.startsWith("VK") || content.startsWith("VR")) && !hasControl(content);
}

Verdict verdict(Outcome outcome, const QByteArray &text = QByteArray())
{
    return Verdict {outcome, QString::fromLatin1(beforeNul(text))};
}

Verdict judgeIdDigits(QByteArray &buffer, IdRule rule)
{
    QByteArray tail;
    switch (rule) {
    case IdRule::None:
        return verdict(Outcome::Nothing);
    case IdRule::AfterPrefix:
        // Without the prefix the buffer is dropped; with it, the ID starts kPrefixLength bytes in.
        if (checkPrefix(buffer) < 0) {
            buffer.clear();
            return verdict(Outcome::RejectedId);
        }
        tail = buffer.mid(kPrefixLength);
        break;
    case IdRule::FromFirstDigit: {
        int first = 0;
        // Skips to the first digit; a buffer with no digit is kept whole and then fails the digit
        // test.
        while (first < buffer.size() && (buffer.at(first) < '0' || buffer.at(first) > '9'))
            ++first;
        tail = first < buffer.size() ? buffer.mid(first) : buffer;
        break;
    }
    }
    // The buffer is kept here, so the next poll's bytes join it, as when a type-2 read has brought
    // only its 7 prefix bytes.
    if (tail.isEmpty())
        return verdict(Outcome::RejectedId);
    // A re-trigger can answer before the poll: two reads, each ended by its
    // line end, arrive together. The first is the ID; joining them is not.
    QByteArray first = tail.trimmed();
    const auto lineEnd = std::find_if(first.cbegin(), first.cend(),
                                      [](char c) { return c == '\r' || c == '\n'; });
    // For example, "ID 0042\r\n0043\r\n" under FromFirstDigit gives the tail "0042\r\n0043\r\n"
    // and the ID "0042".
    first.truncate(int(lineEnd - first.cbegin()));
    const QByteArray text = beforeNul(first.trimmed());
    buffer.clear();
    // Blanks or a NUL alone are no read.
    if (text.isEmpty() || !allDigits(text) || tooLongId(text))
        return verdict(Outcome::RejectedId);
    return verdict(Outcome::IdDigits, text);
}

} // namespace

// For example, in "xxHEADabcENDyyEND" the first HEAD is at 2 and the last END at 14, so the
// content runs from 6 to the END at 9: "abc".
bool extractFrame(const QByteArray &bytes, const QByteArray &open, const QByteArray &close,
                  QByteArray *content)
{
    const int first = bytes.indexOf(open);
    const int last = bytes.lastIndexOf(close);
    if (first < 0 || last < 0 || first >= last)
        return false;
    const int begin = first + open.size();
    const int end = bytes.indexOf(close, begin);
    if (end < 0)
        return false; // the last closing marker overlaps the opening one
    *content = bytes.mid(begin, end - begin);
    return true;
}

int checkPrefix(const QByteArray &buffer)
{
    // The prefix is looked for in the hex text of the whole buffer, not only at its start.
    if (buffer.size() < kPrefixLength || !buffer.toHex().contains(CODEBAR_PREFIX))
        return -1;
    return kPrefixLength;
}

Verdict judgeAccumulated(QByteArray &buffer, const QByteArray &poll, bool idMode, IdRule rule)
{
    buffer.append(poll);
    // For example, 4000 held bytes and a 200-byte poll make 4200, of which the newest 4096 are
    // kept.
    if (buffer.size() > kMaxBuffer)
        buffer = buffer.right(kMaxBuffer);
    if (idMode)
        return judgeIdDigits(buffer, rule);

    QByteArray content;
    if (buffer.contains(CODEBAR_HEAD)) {
        if (!extractFrame(buffer, CODEBAR_HEAD, CODEBAR_END, &content))
            return verdict(Outcome::Rejected); // the rest may come with the next poll
        // A complete frame empties the buffer before its length and decoding are judged, so a bad
        // frame is not judged again.
        buffer.clear();
        if (content.size() != kOldCodeLength || !decodeOldCode(content))
            return verdict(Outcome::Rejected);
        return verdict(Outcome::PanelCode);
    }
    if (!buffer.contains(CODEBAR_START)) {
        // Bytes with neither frame start cannot become a frame and are dropped.
        buffer.clear();
        return verdict(Outcome::Rejected);
    }
    if (!extractFrame(buffer, CODEBAR_START, CODEBAR_LAST, &content))
        return verdict(Outcome::Rejected);
    buffer.clear();
    return verdict(decodeNewCode(content) ? Outcome::PanelCode : Outcome::Rejected);
}

Verdict judgeSingle(const QByteArray &poll)
{
    QByteArray content;
    // An old frame comes first. Content of another length is tested as a machine ID, and anything
    // else is no signal.
    if (extractFrame(poll, CODEBAR_HEAD, CODEBAR_END, &content)) {
        if (content.size() == kOldCodeLength)
            return verdict(decodeOldCode(content) ? Outcome::PanelCode : Outcome::Nothing);
        if (isMachineId(content))
            return verdict(Outcome::MachineId, content);
        return verdict(Outcome::Nothing);
    }
    if (extractFrame(poll, CODEBAR_START, CODEBAR_LAST, &content))
        return verdict(decodeNewCode(content) ? Outcome::PanelCode : Outcome::Nothing);
    if (poll.isEmpty())
        return verdict(Outcome::Nothing);
    const QByteArray text = beforeNul(poll.trimmed());
    // An all-blank poll trims to nothing: no digits were read.
    if (text.isEmpty() || !allDigits(text) || tooLongId(text))
        return verdict(Outcome::Nothing);
    return verdict(Outcome::IdDigits, text);
}

bool decodeOldCode(QByteArray content)
{
    VorikaCode *decoder = VorikaCode::Instance();
    return decoder->checkCode_QR(content) && decoder->setCodes_QR(content);
}

bool decodeNewCode(const QByteArray &payload)
{
    const QString key = DeviceSettingIni::Instance()->getPanelCodeKey();
    // The payload, cut at its first NUL, is deciphered with the key from the device settings
    // before the decoder's check-then-set pair runs.
    const QByteArray text
            = XXTEA::xxtea_decrypt(QString::fromLatin1(beforeNul(payload)), key).toLatin1();
    VorikaCode *decoder = VorikaCode::Instance();
    return decoder->checkNewCode_QR(text) && decoder->setNewCodes_QR(text);
}

void clearDecoder()
{
    VorikaCode::Instance()->clearInfo();
}

} // namespace ReaderGrammar
