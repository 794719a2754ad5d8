/*
 * Builds the bytes a simulated Bluetooth peer sends. crc16Modbus checksums bytes. make wraps a
 * payload with the start byte, a two-byte length and that checksum, which can be sent in the wrong
 * byte order or spoilt. fromEvent turns a scenario event into raw hex, raw text or a wrapped
 * frame.
 */
#include "btframe.h"

#include <QJsonDocument>

namespace BtFrame {

quint16 crc16Modbus(const QByteArray &bytes)
{
    // Bitwise, one byte at a time, with the reflected polynomial; an empty input returns the start
    // value 0xFFFF.
    quint16 crc = 0xFFFF;
    for (char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

QByteArray make(const QByteArray &payload, Crc crc)
{
    QByteArray frame;
    frame.append(char(0xFC));
    // Only two length bytes exist, so a payload over 65535 bytes keeps just the low 16 bits of its
    // size.
    frame.append(char(payload.size() >> 8));
    frame.append(char(payload.size() & 0xFF));
    frame.append(payload);
    // The checksum covers the start byte and the length as well as the payload.
    quint16 value = crc16Modbus(frame);
    // XOR with 0x5A5A alters both checksum bytes, so a receiver's check fails.
    if (crc == Crc::Wrong)
        value ^= 0x5A5A;
    const char low = char(value & 0xFF);
    const char high = char(value >> 8);
    if (crc == Crc::Swapped)
        frame.append(high).append(low);
    else
        frame.append(low).append(high);
    return frame;
}

QByteArray fromEvent(const QJsonObject &event)
{
    if (event.contains(QStringLiteral("hex")))
        return QByteArray::fromHex(event.value(QStringLiteral("hex")).toString().toLatin1());
    if (event.contains(QStringLiteral("text")))
        return event.value(QStringLiteral("text")).toString().toUtf8();
    const QJsonValue frame = event.value(QStringLiteral("frame"));
    // A non-string, non-object "frame" (or none) reads as an empty string, giving a frame with
    // length zero.
    const QByteArray payload = frame.isObject()
            ? QJsonDocument(frame.toObject()).toJson(QJsonDocument::Compact)
            : frame.toString().toUtf8();
    const QString crc = event.value(QStringLiteral("crc")).toString();
    return make(payload,
                crc == QLatin1String("swapped")         ? Crc::Swapped
                        : crc == QLatin1String("wrong") ? Crc::Wrong
                                                        : Crc::Good);
}

} // namespace BtFrame
