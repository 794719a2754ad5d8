/*
 * Computes MD5 digests: each constructor resets the running state and then feeds its input, and
 * update() may add more input in any number of pieces. feed() counts the bits and buffers bytes
 * until a 64-byte block is full for transform(), which mixes that block into the four state words.
 * digest() pads and finishes the state, then puts the running state back, so hashing may go on
 * after it. toString() gives the digest as 32 lowercase hex digits.
 */
#include "md5.h"

#include <cstring>

// A 0x80 byte followed by zeros: the tail that digest() feeds before the bit count.
const quint8 MD5::PADDING[64] = {0x80};
const char MD5::HEX[16]
        = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
// r[i] is how far step i of transform() rotates left.
const quint32 MD5::r[64]
        = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
           14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
           4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};
// floor(abs(sin(i + 1)) * 2^32)
const quint32 MD5::k[64]
        = {0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
           0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
           0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
           0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
           0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
           0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
           0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
           0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
           0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
           0xeb86d391};

MD5::MD5()
{
    reset();
}

MD5::MD5(const void *input, unsigned int length)
{
    reset();
    update(input, length);
}

MD5::MD5(const QString &text)
{
    reset();
    update(text);
}

MD5::MD5(std::ifstream &in)
{
    reset();
    update(in);
}

void MD5::reset()
{
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    // The count is in bits, low word first.
    m_count[0] = m_count[1] = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
    std::memset(m_digest, 0, sizeof m_digest);
}

void MD5::update(const void *input, unsigned int length)
{
    feed(static_cast<const quint8 *>(input), length);
}

void MD5::update(const QString &text)
{
    // Text is hashed as its Latin-1 bytes.
    const QByteArray bytes = text.toLatin1();
    feed(reinterpret_cast<const quint8 *>(bytes.constData()), unsigned(bytes.size()));
}

// Reads 1024-byte blocks until the stream ends or fails, then closes it; a stream that is not good
// at the start adds nothing and is left open.
void MD5::update(std::ifstream &in)
{
    if (!in.good())
        return;
    char block[1024];
    while (in) {
        in.read(block, sizeof block);
        const std::streamsize got = in.gcount();
        if (got > 0)
            feed(reinterpret_cast<const quint8 *>(block), unsigned(got));
    }
    in.close();
}

void MD5::feed(const quint8 *input, unsigned int length)
{
    // index is the number of bytes in the buffer, the byte count mod 64. The bit count grows by
    // length*8, with a carry into the high word, and the high word also takes the bits the shift
    // pushed out: 2^29 bytes add 0 to the low word and 1 to the high.
    unsigned int index = (m_count[0] >> 3) & 0x3f;
    const quint32 bits = quint32(length) << 3;
    m_count[0] += bits;
    if (m_count[0] < bits)
        ++m_count[1];
    m_count[1] += quint32(length) >> 29;

    // With 60 bytes buffered and 100 fed, 4 fill the buffer and it is transformed, input bytes 4
    // to 67 are transformed in place, and the last 32 start a new buffer.
    const unsigned int partLength = 64 - index;
    unsigned int i = 0;
    if (length >= partLength) {
        std::memcpy(&m_buffer[index], input, partLength);
        transform(m_buffer);
        for (i = partLength; i + 63 < length; i += 64)
            transform(&input[i]);
        index = 0;
    }
    std::memcpy(&m_buffer[index], &input[i], length - i);
}

const quint8 *MD5::digest()
{
    quint32 savedState[4];
    quint32 savedCount[2];
    quint8 savedBuffer[64];
    std::memcpy(savedState, m_state, sizeof m_state);
    std::memcpy(savedCount, m_count, sizeof m_count);
    std::memcpy(savedBuffer, m_buffer, sizeof m_buffer);

    quint8 bits[8];
    // The bit count is taken before the padding changes it, low byte first.
    for (int i = 0; i < 8; ++i)
        bits[i] = quint8(m_count[i / 4] >> (8 * (i % 4)));
    const unsigned int index = (m_count[0] >> 3) & 0x3f;
    // The padding brings the byte count to 56 mod 64, so the 8 count bytes end a block: 55
    // buffered bytes take 1 byte of padding, and 56 take 64.
    feed(PADDING, index < 56 ? 56 - index : 120 - index);
    feed(bits, 8);
    for (int i = 0; i < 16; ++i)
        m_digest[i] = quint8(m_state[i / 4] >> (8 * (i % 4)));

    // Put the running state back so that more input may follow.
    std::memcpy(m_state, savedState, sizeof m_state);
    std::memcpy(m_count, savedCount, sizeof m_count);
    std::memcpy(m_buffer, savedBuffer, sizeof m_buffer);
    // The pointer is to this object's own array, which the next digest() or toString() writes
    // over.
    return m_digest;
}

QString MD5::toString()
{
    const quint8 *d = digest();
    QString text;
    text.reserve(32);
    for (int i = 0; i < 16; ++i) {
        text += QLatin1Char(HEX[d[i] >> 4]);
        text += QLatin1Char(HEX[d[i] & 0x0f]);
    }
    return text;
}

void MD5::transform(const quint8 block[64])
{
    quint32 w[16];
    for (int i = 0; i < 16; ++i)
        w[i] = quint32(block[i * 4]) | (quint32(block[i * 4 + 1]) << 8)
                | (quint32(block[i * 4 + 2]) << 16) | (quint32(block[i * 4 + 3]) << 24);

    quint32 a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    // 64 steps in four rounds of 16, each round with its own mixing function and its own order g
    // of the block's words.
    for (int i = 0; i < 64; ++i) {
        quint32 f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // Each step shifts the words along: the old d becomes a, and the rotated sum is added to
        // b.
        const quint32 t = d;
        d = c;
        c = b;
        const quint32 sum = a + f + k[i] + w[g];
        b = b + ((sum << r[i]) | (sum >> (32 - r[i])));
        a = t;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}
