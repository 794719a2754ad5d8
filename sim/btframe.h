#ifndef BTFRAME_H
#define BTFRAME_H

#include <QByteArray>
#include <QJsonObject>
#include <QtGlobal>

// The binary frame a Bluetooth peer sends the instrument: 0xFC, the payload
// length (high byte first), the payload, and the CRC-16/MODBUS (reflected
// polynomial 0xA001, start 0xFFFF) of all that, low byte first.
namespace BtFrame {

enum class Crc { Good, Swapped, Wrong };

quint16 crc16Modbus(const QByteArray &bytes);
QByteArray make(const QByteArray &payload, Crc crc = Crc::Good);
// The bytes an event asks a peer to send: "hex", else "text", else "frame"
// (a JSON object, or the payload as text) wrapped as a frame, its CRC spoilt
// with "crc": "swapped" or "wrong".
QByteArray fromEvent(const QJsonObject &event);

} // namespace BtFrame

#endif // BTFRAME_H
