/*
 * Builds and parses the bodies of MQTT control packets held by Frame: the read methods consume
 * big-endian integers and length-prefixed UTF-8 strings from the front of the body, and the write
 * methods append them. encoded puts the header byte, the variable-length remaining-length field
 * and the body together for the wire.
 */
#include "qmqtt_frame.h"
#include "qmqtt_message.h"

#include <QDataStream>

namespace QMQTT {

void registerMessageType()
{
    // Registered under two names, so queued connections naming either one can carry a Message.
    qRegisterMetaType<Message>("QMQTT::Message");
    qRegisterMetaType<Message>("QMQTT_Message");
}

Frame::Frame(quint8 header, QObject *parent)
    : QObject(parent)
    , m_header(header)
{ }

Frame::Frame(quint8 header, const QByteArray &data, QObject *parent)
    : QObject(parent)
    , m_header(header)
    , m_data(data)
{ }

quint8 Frame::readChar()
{
    if (m_data.isEmpty())
        return 0;
    const quint8 c = quint8(m_data.at(0));
    m_data.remove(0, 1);
    return c;
}

quint16 Frame::readInt()
{
    const quint8 msb = readChar();
    const quint8 lsb = readChar();
    // The first byte read is the high byte, so 0x01 then 0x02 gives 258. A missing byte reads as
    // 0.
    return quint16((msb << 8) | lsb);
}

QString Frame::readString()
{
    const int len = readInt();
    const QByteArray bytes = m_data.left(len);
    m_data.remove(0, bytes.size());
    // The text ends at a NUL inside the counted bytes; all of them are consumed.
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}

void Frame::writeChar(quint8 c)
{
    m_data.append(char(c));
}

void Frame::writeInt(quint16 v)
{
    writeChar(quint8(v >> 8));
    writeChar(quint8(v & 0xFF));
}

void Frame::writeString(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    writeInt(quint16(utf8.size()));
    m_data.append(utf8);
}

void Frame::writeRawData(const QByteArray &bytes)
{
    m_data.append(bytes);
}

void Frame::encodeLength(QByteArray &bytes, int n)
{
    // Seven bits go in each byte, lowest first, and the top bit marks that another byte follows.
    // For n = 321, 321 % 128 = 65 and 321 / 128 = 2, so the bytes are 0xC1 (65 | 0x80) and then
    // 0x02.
    quint8 digit = quint8(n % 128);
    int rest = n / 128;
    while (rest > 0) {
        bytes.append(char(digit | 0x80));
        digit = quint8(rest % 128);
        rest /= 128;
    }
    bytes.append(char(digit));
}

QByteArray Frame::encoded() const
{
    QByteArray out;
    out.append(char(m_header));
    // An empty body still needs its one length byte, 0.
    if (m_data.isEmpty()) {
        out.append('\0');
        return out;
    }
    encodeLength(out, m_data.size());
    out.append(m_data);
    return out;
}

void Frame::write(QDataStream &stream) const
{
    const QByteArray bytes = encoded();
    stream.writeRawData(bytes.constData(), bytes.size());
}

} // namespace QMQTT
