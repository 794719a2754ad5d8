#ifndef READERGRAMMAR_H
#define READERGRAMMAR_H

#include <QByteArray>
#include <QString>

// The one grammar by which the code readers recognise what they receive: a
// panel code in the old ("HEAD"..."END") or the enciphered new ("START"...
// "LAST") format, a machine ID, or ID digits. Panel codes are decoded into the
// panel-code decoder before the verdict says so.
namespace ReaderGrammar {

extern const QByteArray CODEBAR_HEAD;
extern const QByteArray CODEBAR_END;
extern const QByteArray CODEBAR_START;
extern const QByteArray CODEBAR_LAST;
extern const QByteArray CODEBAR_PREFIX; // hex text of a type-2 scan engine's prefix

// A receive buffer keeps at most this many of its newest bytes: far more than
// the longest frame, so a frame in progress is never cut, yet a start marker
// whose end never comes cannot grow it without limit.
constexpr int kMaxBuffer = 4096;

// ID digits longer than this are no patient or sample number: they are refused
// before they reach a form field or a file name.
constexpr int kMaxIdDigits = 64;

enum class Outcome {
    Nothing, // no signal (the serial barcode reader's silence, a type-0 engine in ID mode)
    PanelCode, // decoded into the decoder
    IdDigits, // text holds the digits
    MachineId, // text holds the ID
    Rejected, // panel mode rejection
    RejectedId // ID mode rejection
};

struct Verdict
{
    Outcome outcome = Outcome::Nothing;
    QString text;
};

// How an accumulating reader finds ID digits in ID mode.
enum class IdRule {
    None, // type-0 scan engine: nothing is done
    FromFirstDigit, // type-1 scan engine and the camera module
    AfterPrefix // type-2 scan engine
};

// The frame rule: content after the first opening marker up to the first
// closing marker after it, when the first opening marker lies before the last
// closing marker. False when no such frame is in the bytes.
bool extractFrame(const QByteArray &bytes, const QByteArray &open, const QByteArray &close,
                  QByteArray *content);

// 7 when the bytes start like a type-2 engine's ID read, else -1.
int checkPrefix(const QByteArray &buffer);

// The scan engine and the camera module: appends the poll to the buffer and
// judges it (panel mode or, with idMode, ID digits by rule). Empties the
// buffer where the grammar says so.
Verdict judgeAccumulated(QByteArray &buffer, const QByteArray &poll, bool idMode, IdRule rule);

// The serial barcode reader: this poll's bytes on their own.
Verdict judgeSingle(const QByteArray &poll);

// Decoder calls, in the grammar's order; true when the code was decoded.
bool decodeOldCode(QByteArray content);
bool decodeNewCode(const QByteArray &payload);
void clearDecoder();

} // namespace ReaderGrammar

#endif // READERGRAMMAR_H
