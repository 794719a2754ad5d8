/*
 * Builds and checks the simulator's FPGA images. make fills the payload from a linear congruential
 * sequence seeded by the type, so a type always yields the same bytes. extract checks the magic,
 * the length and the MD5 digest, then returns the image without any trailing bytes.
 */
#include "fpgaimage.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace {
QByteArray magic(int type)
{
    return QByteArray("VK7FPGA") + (type == 2 ? 'B' : 'R');
}
} // namespace

QByteArray FpgaImage::make(int type, int payloadSize)
{
    QByteArray payload(payloadSize, Qt::Uninitialized);
    quint32 x = 0x9E3779B9u ^ quint32(type); // any fixed, bit-rich pattern
    for (char &c : payload) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    uchar length[4];
    qToBigEndian(quint32(payloadSize), length);
    return magic(type) + QByteArray(reinterpret_cast<const char *>(length), 4)
            + QCryptographicHash::hash(payload, QCryptographicHash::Md5) + payload;
}

QByteArray FpgaImage::extract(const QByteArray &bytes, int type)
{
    if (bytes.size() < kHeaderSize || !bytes.startsWith(magic(type)))
        return QByteArray();
    const quint32 length = qFromBigEndian<quint32>(bytes.constData() + 8);
    // The length is compared with the bytes after the header, so a stated length of 5000 in a
    // 3000-byte input is refused.
    if (length > quint32(bytes.size() - kHeaderSize))
        return QByteArray();
    const QByteArray payload = bytes.mid(kHeaderSize, int(length));
    if (QCryptographicHash::hash(payload, QCryptographicHash::Md5) != bytes.mid(12, 16))
        return QByteArray();
    return bytes.left(kHeaderSize + int(length));
}
