#ifndef BLUETOOTHFRAME_H
#define BLUETOOTHFRAME_H

#include <QByteArray>
#include <QList>
#include <QVector>

// The binary panel-code frame that a Bluetooth peer sends (never the
// instrument): 0xFC, the payload length (two bytes, high first), a JSON
// object, and the CRC-16/MODBUS of everything before it, low byte first.
// Both Bluetooth links read it from the receive buffer they share with the
// command protocol.
namespace BluetoothFrame {

constexpr unsigned char kStart = 0xFC;
// A link's receive buffer holds at most this much after a pass: a frame
// that declares more can never complete.
constexpr int kBufferLimit = 1000;
constexpr int kMaxPayload = kBufferLimit - 5;

// CRC-16/MODBUS over the first count bytes: {low byte, high byte}.
QVector<unsigned char> GetCRC16(const QVector<unsigned char> &bytes, int count);

// A whole frame around payload, as a peer builds it.
QByteArray make(const QByteArray &payload);

// Takes every complete frame out of buffer and returns the payloads of the
// good ones, in order. A start byte whose length is 0 or too long is dropped
// and the scan goes on at the next 0xFC; a frame with a wrong CRC is removed
// (only its start byte when another 0xFC lies inside it: that one may start
// the real frame). Bytes that belong to no frame stay for the protocol; a
// frame whose bytes have not all arrived stays for the next pass.
QList<QByteArray> takeFrames(QByteArray *buffer);

// The same for the one frame whose start byte is at start: a good frame is
// removed and its payload given (Frame), a bad one or a stray start byte
// removed as above (Dropped), one whose bytes have not all come is left (Waiting).
enum class Taken { Frame, Dropped, Waiting };
Taken takeFrameAt(QByteArray *buffer, int start, QByteArray *payload);

// Acts on one payload: a "QR" request's panel code goes into the panel-code
// decoder. True when the decoder took it (the link then emits getcode()).
bool decodePayload(const QByteArray &payload);

} // namespace BluetoothFrame

#endif // BLUETOOTHFRAME_H
