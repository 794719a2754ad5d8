#ifndef QMQTT_FRAME_H
#define QMQTT_FRAME_H

#include <QByteArray>
#include <QObject>
#include <QString>

class QDataStream;

namespace QMQTT {

// Control packet types (upper nibble of the header byte).
enum : quint8 {
    CONNECT = 0x10,
    CONNACK = 0x20,
    PUBLISH = 0x30,
    PUBACK = 0x40,
    PUBREC = 0x50,
    PUBREL = 0x60,
    PUBCOMP = 0x70,
    SUBSCRIBE = 0x80,
    SUBACK = 0x90,
    UNSUBSCRIBE = 0xA0,
    UNSUBACK = 0xB0,
    PINGREQ = 0xC0,
    PINGRESP = 0xD0,
    DISCONNECT = 0xE0,
};

// One control packet: the header byte and its body.
class Frame : public QObject
{
    Q_OBJECT
public:
    explicit Frame(quint8 header = 0, QObject *parent = nullptr);
    Frame(quint8 header, const QByteArray &data, QObject *parent = nullptr);

    quint8 header() const { return m_header; }
    QByteArray data() const { return m_data; }

    // Reading takes from the front of the body; a short body reads as 0 or empty.
    quint8 readChar();
    quint16 readInt();
    QString readString();

    void writeChar(quint8 c);
    void writeInt(quint16 v);
    void writeString(const QString &s);
    void writeRawData(const QByteArray &bytes);

    static void encodeLength(QByteArray &bytes, int n);
    // The packet as it goes on the wire.
    QByteArray encoded() const;
    void write(QDataStream &stream) const;

private:
    quint8 m_header;
    QByteArray m_data;
};

} // namespace QMQTT

#endif // QMQTT_FRAME_H
