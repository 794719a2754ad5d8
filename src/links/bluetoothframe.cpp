/*
 * Builds and reads the peer's panel-code frames. make() wraps a payload in start byte, length and
 * CRC; takeFrameAt() and takeFrames() cut frames out of a shared receive buffer in place, leaving
 * incomplete ones for a later pass; decodePayload() reads the JSON and hands the panel code to the
 * decoder, the old form as it stands and the enciphered form after XXTEA with the device's
 * panel-code key. The CRC tables are built on first use and shared by every caller.
 */
#include "bluetoothframe.h"

#include "data/vorikacode.h"
#include "device/readergrammar.h"
#include "logger.h"
#include "settings/devicesettingini.h"
#include "settings/xxtea.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace BluetoothFrame {

namespace {

// The published table-driven form: one table for each byte of the CRC.
struct CrcTables
{
    // Indexed by the low CRC byte xor the next data byte: the new high byte, and what is xored
    // into the old high byte to give the new low byte.
    unsigned char high[256];
    unsigned char low[256];

    CrcTables()
    {
        // Each byte value is run through eight reflected shifts with 0xA001, the reversed MODBUS
        // polynomial, and the 16-bit result is split into the two tables.
        for (int i = 0; i < 256; ++i) {
            quint16 crc = quint16(i);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
            low[i] = uchar(crc & 0xFF);
            high[i] = uchar(crc >> 8);
        }
    }
};

const CrcTables &tables()
{
    // A function-local static: built once, on the first CRC.
    static const CrcTables t;
    return t;
}

QByteArray beforeNul(const QByteArray &bytes)
{
    // The cipher text ends at the first NUL, e.g. "AB\0CD" gives "AB"; without one the whole array
    // is used.
    const int nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.left(nul);
}

bool decodeEnciphered(const QByteArray &cipherText)
{
    const QString key = DeviceSettingIni::Instance()->getPanelCodeKey();
    const QString plain = XXTEA::xxtea_decrypt(QString::fromLatin1(beforeNul(cipherText)), key);
    // The decipher's failure text is no panel code: it never reaches the decoder.
    if (plain == QLatin1String(XXTEA::kFailure) || plain.size() < VorikaCode::kNewHeaderLength) {
        qCInfo(lcLis) << "Bluetooth frame: an enciphered panel code that does not decipher";
        return false;
    }
    const QByteArray text = plain.toLatin1();
    VorikaCode *decoder = VorikaCode::Instance();
    // The check runs first and && stops on a failure, so a code that fails the check never changes
    // the decoder's codes.
    return decoder->checkNewCode_QR(text) && decoder->setNewCodes_QR(text);
}

} // namespace

QVector<unsigned char> GetCRC16(const QVector<unsigned char> &bytes, int count)
{
    const CrcTables &t = tables();
    unsigned char high = 0xFF;
    unsigned char low = 0xFF;
    // count is clamped to the vector: a negative one gives the CRC of nothing, {0xFF, 0xFF}.
    const int n = qBound(0, count, bytes.size());
    for (int i = 0; i < n; ++i) {
        // One table step per byte: the index mixes the byte into the low half, the new low byte
        // comes from the old high byte and the table, the new high byte from the table alone.
        const unsigned char index = low ^ bytes.at(i);
        low = high ^ t.low[index];
        high = t.high[index];
    }
    return {low, high};
}

QByteArray make(const QByteArray &payload)
{
    QByteArray frame;
    frame.append(char(kStart));
    // Length high byte first, e.g. a 300-byte payload gives 0x01 0x2C; the CRC then covers the
    // start byte, both length bytes and the payload.
    frame.append(char((payload.size() >> 8) & 0xFF));
    frame.append(char(payload.size() & 0xFF));
    frame.append(payload);
    QVector<unsigned char> bytes(frame.size());
    for (int i = 0; i < frame.size(); ++i)
        bytes[i] = uchar(frame.at(i));
    const QVector<unsigned char> crc = GetCRC16(bytes, bytes.size());
    frame.append(char(crc.at(0)));
    frame.append(char(crc.at(1)));
    return frame;
}

QList<QByteArray> takeFrames(QByteArray *buffer)
{
    QList<QByteArray> payloads;
    int from = 0;
    for (;;) {
        // The scan goes on at the same index: a Frame or Dropped result removed at least the start
        // byte there, so every turn shortens the buffer and the loop ends.
        const int start = buffer->indexOf(char(kStart), from);
        if (start < 0)
            break;
        QByteArray payload;
        const Taken t = takeFrameAt(buffer, start, &payload);
        if (t == Taken::Waiting)
            break; // the rest comes with a later read
        if (t == Taken::Frame)
            payloads << payload;
        from = start;
    }
    return payloads;
}

Taken takeFrameAt(QByteArray *buffer, int start, QByteArray *payload)
{
    if (buffer->size() - start < 3)
        return Taken::Waiting;
    // E.g. length bytes 0x00 0x10 give 16, so the whole frame is 1 + 2 + 16 + 2 = 21 bytes.
    const int length = uchar(buffer->at(start + 1)) * 256 + uchar(buffer->at(start + 2));
    // kMaxPayload keeps a whole frame within the 1000-byte buffer limit.
    if (length == 0 || length > kMaxPayload) {
        // No frame starts here: a stray 0xFC must not swallow the next one.
        buffer->remove(start, 1);
        return Taken::Dropped;
    }
    const int total = length + 5;
    if (buffer->size() - start < total)
        return Taken::Waiting;
    QVector<unsigned char> bytes(3 + length);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = uchar(buffer->at(start + i));
    const QVector<unsigned char> crc = GetCRC16(bytes, bytes.size());
    if (uchar(buffer->at(start + 3 + length)) == crc.at(0)
        && uchar(buffer->at(start + 4 + length)) == crc.at(1)) {
        *payload = buffer->mid(start + 3, length);
        buffer->remove(start, total);
        return Taken::Frame;
    }
    // Another start byte inside the bad frame may begin the real one, so only this start byte goes
    // and the scan retries from the same place.
    if (buffer->mid(start + 1, total - 1).contains(char(kStart))) {
        buffer->remove(start, 1);
    } else {
        qCInfo(lcLis) << "Bluetooth frame with a wrong CRC removed";
        buffer->remove(start, total);
    }
    return Taken::Dropped;
}

bool decodePayload(const QByteArray &payload)
{
    // Text that is not a JSON object gives an empty object, whose missing "RequestName" is not
    // "QR": false.
    const QJsonObject map = QJsonDocument::fromJson(payload).object();
    if (map.value(QStringLiteral("RequestName")).toVariant().toString() != QLatin1String("QR"))
        return false;
    const QByteArray code = map.value(QStringLiteral("cCode")).toVariant().toString().toUtf8();
    QByteArray content;
    // The old form must have exactly the old code length between its markers; the enciphered form,
    // between the other pair, goes through decodeEnciphered().
    if (ReaderGrammar::extractFrame(code, ReaderGrammar::CODEBAR_HEAD, ReaderGrammar::CODEBAR_END,
                                    &content))
        return content.size() == VorikaCode::kOldCodeLength
                && ReaderGrammar::decodeOldCode(content);
    if (ReaderGrammar::extractFrame(code, ReaderGrammar::CODEBAR_START, ReaderGrammar::CODEBAR_LAST,
                                    &content))
        return decodeEnciphered(content);
    return false;
}

} // namespace BluetoothFrame
