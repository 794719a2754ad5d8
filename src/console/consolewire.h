#ifndef CONSOLEWIRE_H
#define CONSOLEWIRE_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The engineering console's bytes. A request is raw: byte 0 the command
// code, then its arguments, numbers high byte first. A reply record is the
// reply code and its data; it travels in an envelope, a Qt 4.8 data stream
// of the record and the client id (and, for the greeting, more strings).
namespace ConsoleWire {

// Reply codes of the console.
enum Reply : uchar {
    kCorrection = 19,
    kForceCollect = 36,
    kMixRefused = 37,
    kWaveform = 40,
    kDarkWithLevels = 42,
    kPowerCheck = 44,
    kTempAdjusted = 47,
    kPanel = 55,
    kStopped = 64,
    kTempAdjustValue = 68,
    kStrayLight = 70,
    kLinearity = 71,
    kAccuracy = 72,
    kStabWhole = 73,
    kStabOnly = 74,
    kTempRecord = 75,
    kStability = 76,
    kRepeatability = 77,
    kGreeting = 79,
    kDaTest = 87,
    kDark = 88,
    kWlan = 115,
};

// True for a code the console answers to; any other is ignored.
bool isCommand(uchar code);
// The length a request of this code needs, code byte included.
int minimumLength(uchar code);
// The command's request is long enough for its layout.
bool isComplete(const QByteArray &request);

// The byte at pos, or 0 past the end (callers check isComplete first).
uchar byteAt(const QByteArray &request, int pos);
// The big-endian word whose high byte is at pos.
quint16 wordAt(const QByteArray &request, int pos);

// One wavelength pair of a stability scan (codes 73 and 74): five bytes,
// the channels in the high and low four bits, then the two DA levels.
struct ScanGroup
{
    uchar channelA = 0;
    uchar channelB = 0;
    quint16 levelA = 0;
    quint16 levelB = 0;
};
// The whole groups after the code byte: (length - 1) / 5 of them.
QVector<ScanGroup> scanGroups(const QByteArray &request);

// A flash series at two DA levels (codes 70 to 72, 76 and 77): channel A,
// its level, channel B, its level, the flash count and, for 76 and 77, the
// number of passes.
struct FlashSeries
{
    uchar channelA = 0;
    quint16 levelA = 0;
    uchar channelB = 0;
    quint16 levelB = 0;
    uchar flashes = 0;
    uchar passes = 0;
};
FlashSeries flashSeries(const QByteArray &request);

// Appends a value as two bytes, high byte first: negative values in two's
// complement (-1 is FF FF).
void appendWord(QByteArray &record, int value);
// A mean sent in one byte: 255 for anything above.
uchar clampByte(int value);

// The envelope of a reply record, with further strings after the client id.
QByteArray envelope(const QByteArray &record, const QString &clientId,
                    const QStringList &more = QStringList());

} // namespace ConsoleWire

#endif // CONSOLEWIRE_H
