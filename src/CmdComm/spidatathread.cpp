#include "spidatathread.h"

#include "common.h"
#include "platform/spibus.h"

#include <QDebug>

SPIdataThread *SPIdataThread::Instance()
{
    static SPIdataThread *const link = new SPIdataThread; // lives as long as the process
    return link;
}

SPIdataThread::SPIdataThread()
{
    startspi();
}

// The bus is /dev/spidev3.0 (mode 0, 8 bits, 500 kHz); a transfer opens it
// again when it was missing.
bool SPIdataThread::startspi()
{
    if (SpiBus::instance()->open()) {
        m_failing = false;
        return true;
    }
    if (!m_failing.exchange(true))
        qWarning("SPI bus: cannot open /dev/spidev3.0");
    return false;
}

bool SPIdataThread::transfer(quint32 word, quint32 *received, const char *failure)
{
    if (SpiBus::instance()->transfer(word, received)) {
        if (m_failing.load(std::memory_order_relaxed) && m_failing.exchange(false))
            qInfo("SPI bus: transfers succeed again");
        return true;
    }
    if (!m_failing.exchange(true))
        qWarning("%s", failure);
    return false;
}

int SPIdataThread::ulong2array(unsigned long value, unsigned char (&out)[4])
{
    out[0] = uchar(value >> 24);
    out[1] = uchar(value >> 16);
    out[2] = uchar(value >> 8);
    out[3] = uchar(value);
    return 1;
}

quint32 SPIdataThread::writeWord(uchar reg, quint16 value)
{
    return quint32(kWrite) << 24 | quint32(reg) << 16 | value;
}

quint32 SPIdataThread::readWord(uchar reg)
{
    return quint32(kRead) << 24 | quint32(reg) << 16;
}

namespace {
quint32 wordOf(const unsigned char *word)
{
    return quint32(word[0]) << 24 | quint32(word[1]) << 16 | quint32(word[2]) << 8 | word[3];
}
} // namespace

int SPIdataThread::writeMySPI(const unsigned char *word)
{
    quint32 ignored = 0;
    return transfer(wordOf(word), &ignored, "SPI write error") ? 1 : 0;
}

int SPIdataThread::writeRegister(uchar reg, quint16 value)
{
    unsigned char word[4];
    ulong2array(writeWord(reg, value), word);
    return writeMySPI(word);
}

bool SPIdataThread::readSPI(const unsigned char *word, QVector<unsigned char> &reply)
{
    std::lock_guard<std::mutex> lock(*spimutex);
    reply.clear();
    quint32 received = 0;
    if (!transfer(wordOf(word), &received, "can't send spi message"))
        return false;
    reply << uchar(received >> 8) << uchar(received);
    return true;
}

bool SPIdataThread::accepted(uchar reg, const QVector<unsigned char> &reply, int threshold)
{
    if (reply.size() != 2)
        return false;
    const uchar high = reply.at(0);
    const uchar low = reply.at(1);
    switch (reg) {
    case Fpga::kVersionReg:
    case Fpga::kAd1DataReg:
    case Fpga::kAd2DataReg:
    case Fpga::kZero1Reg:
    case Fpga::kZero2Reg:
        return !(high == 0x00 && low == 0x00) && !(high == 0xFF && low == 0xFF);
    case Fpga::kSampleCountReg:
        return int(low) > threshold; // the low byte alone, as the FPGA has always been asked
    case Fpga::kPanelReg:
        return (low & Fpga::kPanelPresent) != 0;
    default:
        return false;
    }
}

bool SPIdataThread::readMySPI(const unsigned char *word, QVector<unsigned char> &reply,
                              int threshold)
{
    const uchar reg = word[1];
    QVector<unsigned char> last;
    bool any = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        QVector<unsigned char> got;
        if (!readSPI(word, got))
            continue;
        any = true;
        last = got;
        if (accepted(reg, got, threshold))
            break;
    }
    reply = last;
    return any;
}

bool SPIdataThread::readRegister(uchar reg, quint16 *value, int threshold)
{
    unsigned char word[4];
    ulong2array(readWord(reg), word);
    QVector<unsigned char> reply;
    if (!readMySPI(word, reply, threshold))
        return false;
    if (value)
        *value = quint16(reply.at(0) << 8 | reply.at(1));
    return true;
}
