/*
 * Packs FPGA register reads and writes into 32-bit SPI words and retries reads until a
 * per-register rule accepts the reply. Every transfer passes through transfer or transferBatch,
 * which share m_failing, so a failing bus is logged when it starts failing and once more when it
 * recovers. readOnce and transferBatch hold spimutex around their transfers. readAccepted builds
 * the retry on readOnce, and readMySPI and readRegister only repack its value.
 */
#include "spidatathread.h"

#include "common.h"
#include "platform/spibus.h"

#include <QDebug>

SPIdataThread *SPIdataThread::Instance()
{
    // Built on first use, once, under C++ static initialisation, and not deleted.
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
    // exchange returns the old flag, so only the call that turns it from false to true warns.
    if (!m_failing.exchange(true))
        qWarning("SPI bus: cannot open /dev/spidev3.0");
    return false;
}

bool SPIdataThread::transfer(quint32 word, quint32 *received, const char *failure)
{
    if (SpiBus::instance()->transfer(word, received)) {
        // The relaxed load keeps the common success path from writing the flag; the exchange lets
        // only one thread log the recovery.
        if (m_failing.load(std::memory_order_relaxed) && m_failing.exchange(false))
            qInfo("SPI bus: transfers succeed again");
        return true;
    }
    if (!m_failing.exchange(true))
        qWarning("%s", failure);
    return false;
}

bool SPIdataThread::transferBatch(const QVector<quint32> &words, QVector<quint32> *received)
{
    // Sized before the transfer, so received holds words.size() entries even when the batch fails.
    received->resize(words.size());
    std::lock_guard<std::mutex> lock(*spimutex);
    if (SpiBus::instance()->transferBatch(words.constData(), words.size(), received->data())) {
        if (m_failing.load(std::memory_order_relaxed) && m_failing.exchange(false))
            qInfo("SPI bus: transfers succeed again");
        return true;
    }
    if (!m_failing.exchange(true))
        qWarning("can't send spi message");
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
    // For example, writeWord(0x0F, 1) is 0x000F0001, the buzzer on, and readWord(0x0E) is
    // 0x800E0000.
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

bool SPIdataThread::readOnce(quint32 word, quint16 *value)
{
    std::lock_guard<std::mutex> lock(*spimutex);
    quint32 received = 0;
    if (!transfer(word, &received, "can't send spi message"))
        return false;
    *value = quint16(received);
    return true;
}

bool SPIdataThread::readSPI(const unsigned char *word, QVector<unsigned char> &reply)
{
    reply.clear();
    quint16 value = 0;
    if (!readOnce(wordOf(word), &value))
        return false;
    reply << uchar(value >> 8) << uchar(value);
    return true;
}

bool SPIdataThread::accepted(uchar reg, const QVector<unsigned char> &reply, int threshold)
{
    return reply.size() == 2 && accepted(reg, quint16(reply.at(0) << 8 | reply.at(1)), threshold);
}

bool SPIdataThread::accepted(uchar reg, quint16 value, int threshold)
{
    const uchar high = uchar(value >> 8);
    const uchar low = uchar(value);
    switch (reg) {
    case Fpga::kVersionReg:
    case Fpga::kAd1DataReg:
    case Fpga::kAd2DataReg:
    case Fpga::kZero1Reg:
    case Fpga::kZero2Reg:
        // For these registers 0x0000 and 0xFFFF are refused, so such a reply is read again.
        return !(high == 0x00 && low == 0x00) && !(high == 0xFF && low == 0xFF);
    case Fpga::kSampleCountReg:
        // With threshold 3, a reply of 0x0105 is accepted because its low byte is 5, while 0x0203
        // is refused.
        return int(low) > threshold; // the low byte alone, as the FPGA has always been asked
    case Fpga::kPanelReg:
        return (low & Fpga::kPanelPresent) != 0;
    default:
        // Registers not listed are never accepted, so their reads always take all three transfers.
        return false;
    }
}

// Without vectors: the self-check reads registers over a hundred thousand times.
bool SPIdataThread::readAccepted(quint32 word, quint16 *value, int threshold)
{
    // The register is byte 1 of the word: 0x802B0000 gives 0x2B.
    const uchar reg = uchar(word >> 16);
    bool any = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        quint16 got = 0;
        // A failed transfer is skipped; value keeps the last successful reply.
        if (!readOnce(word, &got))
            continue;
        any = true;
        *value = got;
        if (accepted(reg, got, threshold))
            break;
    }
    return any;
}

bool SPIdataThread::readMySPI(const unsigned char *word, QVector<unsigned char> &reply,
                              int threshold)
{
    quint16 value = 0;
    const bool any = readAccepted(wordOf(word), &value, threshold);
    reply.clear();
    if (any)
        reply << uchar(value >> 8) << uchar(value);
    return any;
}

bool SPIdataThread::readRegister(uchar reg, quint16 *value, int threshold)
{
    quint16 got = 0;
    if (!readAccepted(readWord(reg), &got, threshold))
        return false;
    // value may be null when the caller only needs to know that a transfer succeeded.
    if (value)
        *value = got;
    return true;
}
