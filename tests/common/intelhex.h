#ifndef INTELHEX_H
#define INTELHEX_H

#include <QByteArray>

// Firmware images for the 747 board's loader in the tests.
namespace IntelHex {

// One Intel HEX record with its checksum.
inline QByteArray record(int type, quint16 offset, const QByteArray &data)
{
    QByteArray bytes;
    bytes.append(char(data.size())).append(char(offset >> 8)).append(char(offset & 0xFF));
    bytes.append(char(type)).append(data);
    uchar sum = 0;
    for (char c : bytes)
        sum = uchar(sum + uchar(c));
    bytes.append(char(uchar(0x100 - sum)));
    return ':' + bytes.toHex().toUpper() + "\r\n";
}

} // namespace IntelHex

#endif // INTELHEX_H
