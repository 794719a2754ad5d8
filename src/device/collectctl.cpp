/*
 * Reads the FPGA's sample memory over the SPI link. It polls the sample counter until a target
 * count is reached, fetches one slot's 100 samples of an AD channel in a single batched transfer,
 * and derives a slot's maximum. The sample reads take m_mutex, so an address write and its data
 * read stay paired; the private helpers assume the caller holds it. m_ad keeps each channel's last
 * samples, which readMax sorts and ReadADMax_FPGA scans. On a count time-out, Read_count hands a
 * two-byte record to a process-wide reply sink that setReplySink sets under its own mutex.
 */
#include "collectctl.h"

#include "CmdComm/spidatathread.h"
#include "platform/clock.h"

#include <QDebug>

#include <algorithm>

namespace {
std::mutex &sinkMutex()
{
    static std::mutex mutex;
    return mutex;
}
CollectCtl::ReplySink &replySink()
{
    static CollectCtl::ReplySink sink;
    return sink;
}
} // namespace

CollectCtl *CollectCtl::Instance()
{
    static CollectCtl *const ctl = new CollectCtl(SPIdataThread::Instance());
    return ctl;
}

CollectCtl::CollectCtl(SPIdataThread *link)
    : m_link(link)
{ }

quint16 CollectCtl::ReadRAM_CurrCount(int threshold, bool *ok)
{
    quint16 count = 0;
    const bool read = m_link->readRegister(CountReg, &count, threshold);
    if (ok)
        *ok = read;
    return read ? count : 0;
}

bool CollectCtl::Read_count(int n, uchar tag)
{
    // The target is n slots of 100 samples, e.g. n = 3 gives 300. There are up to 100 polls 10 ms
    // apart with no sleep after the last, so the wait is about one second.
    const int target = n * kSamplesPerSlot;
    for (int poll = 0; poll < 100; ++poll) {
        bool ok = false;
        const quint16 count = ReadRAM_CurrCount(target, &ok);
        if (ok && count >= target)
            return true;
        if (poll < 99)
            Clock::sleepMs(10);
    }
    qWarning("count error");
    // The sink is copied under the lock and called outside it, so a slow sink does not hold the
    // mutex, and setReplySink from another thread cannot swap it mid-call.
    ReplySink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        sink = replySink();
    }
    if (sink)
        sink(countErrorRecord(tag));
    else
        qDebug("count error tag 0x%02x not sent: no console link", tag);
    return false;
}

QByteArray CollectCtl::countErrorRecord(uchar tag)
{
    // For example, tag 0x12 gives the bytes 0x12 0x00.
    return QByteArray(1, char(tag)).append('\0');
}

void CollectCtl::setReplySink(ReplySink sink)
{
    std::lock_guard<std::mutex> lock(sinkMutex());
    replySink() = std::move(sink);
}

bool CollectCtl::readChannel(int channel, uchar slot, QVector<ushort> &out)
{
    const uchar addrReg = channel == 0 ? Ad1AddrReg : Ad2AddrReg;
    const uchar dataReg = channel == 0 ? Ad1DataReg : Ad2DataReg;
    out.clear();
    m_ad[channel].clear();
    // The slot's samples in one batch: each an address write and a data read.
    QVector<quint32> words;
    words.reserve(2 * kSamplesPerSlot);
    for (int i = 0; i < kSamplesPerSlot; ++i) {
        // Addresses count from 1: slot 2, sample 0 is address 201. Each read's reply is at index
        // 2i+1, after its address write.
        words << SPIdataThread::writeWord(addrReg, quint16(slot * kSamplesPerSlot + i + 1))
              << SPIdataThread::readWord(dataReg);
    }
    QVector<quint32> received;
    if (!m_link->transferBatch(words, &received)) {
        qWarning("AD%d samples of slot %d not read", channel + 1, slot);
        return false;
    }
    for (int i = 0; i < kSamplesPerSlot; ++i) {
        quint16 sample = quint16(received.at(2 * i + 1));
        // A reply the data register's rule refuses is read again, as a single
        // register read would have been; the last value read stands.
        for (int again = 0; again < 2 && !SPIdataThread::accepted(dataReg, sample, 0); ++again) {
            QVector<quint32> retry;
            if (!m_link->transferBatch({words.at(2 * i), words.at(2 * i + 1)}, &retry)) {
                qWarning("AD%d sample %d of slot %d not read", channel + 1, i, slot);
                return false;
            }
            sample = quint16(retry.at(1));
        }
        out.append(sample);
    }
    m_ad[channel] = out;
    return true;
}

quint16 CollectCtl::sampleAt(int channel, quint16 address)
{
    // A failed address write is not checked: the data read still goes out, as
    // the run has always read its samples, and gives 0 only when it fails.
    m_link->writeRegister(channel == 0 ? Ad1AddrReg : Ad2AddrReg, address);
    quint16 sample = 0;
    if (!m_link->readRegister(channel == 0 ? Ad1DataReg : Ad2DataReg, &sample))
        return 0;
    return sample;
}

void CollectCtl::readSample(quint16 address, quint16 *ad1, quint16 *ad2)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    *ad1 = sampleAt(0, address);
    *ad2 = sampleAt(1, address);
}

bool CollectCtl::Read_CHANNEL1_AD(const uchar &slot, QVector<ushort> &out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return readChannel(0, slot, out);
}

bool CollectCtl::Read_CHANNEL2_AD(const uchar &slot, QVector<ushort> &out)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return readChannel(1, slot, out);
}

quint16 CollectCtl::readMax(int channel, uchar slot, bool *ok)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QVector<ushort> samples;
    const bool read = readChannel(channel, slot, samples);
    if (ok)
        *ok = read;
    if (!read)
        return 0;
    // The sort is in place, so m_ad stays ascending and last() is the maximum; ReadADMax_FPGA then
    // finds that same value.
    std::sort(m_ad[channel].begin(), m_ad[channel].end());
    return m_ad[channel].last();
}

quint16 CollectCtl::ReadAD1Max_FPGA(const uchar &slot, bool *ok)
{
    return readMax(0, slot, ok);
}

quint16 CollectCtl::ReadAD2Max_FPGA(const uchar &slot, bool *ok)
{
    return readMax(1, slot, ok);
}

quint16 CollectCtl::ReadADMax_FPGA(const uchar &channel)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A channel index above 1, or one with no samples yet (or whose last read failed), gives 0.
    if (channel > 1 || m_ad[channel].isEmpty())
        return 0;
    return *std::max_element(m_ad[channel].cbegin(), m_ad[channel].cend());
}
