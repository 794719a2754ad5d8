#ifndef FPGAIMAGE_H
#define FPGAIMAGE_H

#include <QByteArray>

// The simulator's FPGA configuration images. An image is a 28-byte header and
// a payload: "VK7FPGA" and a type letter ('R' for type 1, the .rbf board;
// 'B' for type 2, the .bit board), the payload length (32-bit big-endian)
// and the MD5 digest of the payload. A simulated FPGA takes only an image of
// its own type, received whole and intact.
namespace FpgaImage {
constexpr int kHeaderSize = 28;

QByteArray make(int type, int payloadSize = 2048);
// The image at the start of bytes (trailing padding ignored), or empty when
// bytes do not start with a valid image of this type.
QByteArray extract(const QByteArray &bytes, int type);
} // namespace FpgaImage

#endif // FPGAIMAGE_H
