#ifndef MD5_H
#define MD5_H

#include <QString>

#include <fstream>

// MD5 message digest (RFC 1321) over bytes, text or a whole file.
class MD5
{
public:
    MD5();
    MD5(const void *input, unsigned int length);
    explicit MD5(const QString &text);
    explicit MD5(std::ifstream &in);

    void reset();
    void update(const void *input, unsigned int length);
    void update(const QString &text); // Latin-1, "?" for what it lacks
    void update(std::ifstream &in); // reads to the end, then closes the stream

    // Digest of everything fed since reset(); more input may follow.
    const quint8 *digest();
    QString toString();

private:
    void transform(const quint8 block[64]);
    void feed(const quint8 *input, unsigned int length);

    static const quint8 PADDING[64];
    static const char HEX[16];
    static const quint32 r[64];
    static const quint32 k[64];

    quint32 m_state[4];
    quint32 m_count[2]; // message length in bits, low word first
    quint8 m_buffer[64];
    quint8 m_digest[16];
};

#endif // MD5_H
