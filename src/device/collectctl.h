#ifndef COLLECTCTL_H
#define COLLECTCTL_H

#include "CmdComm/fpgaregisters.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>
#include <mutex>

class SPIdataThread;

// The photometer's sample memory in the FPGA: the sample counter, the 100
// samples of each AD channel per flash slot, and a slot's maximum.
// An address write and its read stay together under the collector's lock.
class CollectCtl
{
public:
    enum Register : uchar {
        CountReg = Fpga::kSampleCountReg,
        Ad1DataReg = Fpga::kAd1DataReg,
        Ad2DataReg = Fpga::kAd2DataReg,
        Ad1AddrReg = Fpga::kAd1AddressReg,
        Ad2AddrReg = Fpga::kAd2AddressReg,
    };
    static constexpr int kSamplesPerSlot = 100;

    static CollectCtl *Instance();
    explicit CollectCtl(SPIdataThread *link);

    // The sample count; ok (when given) is false when the FPGA did not answer.
    quint16 ReadRAM_CurrCount(int threshold, bool *ok = nullptr);
    bool Read_count(int n, uchar tag);
    // False when a transfer failed; out then holds the samples read before it.
    bool Read_CHANNEL1_AD(const uchar &slot, QVector<ushort> &out);
    bool Read_CHANNEL2_AD(const uchar &slot, QVector<ushort> &out);
    // 0 with ok false when the slot could not be read whole.
    quint16 ReadAD1Max_FPGA(const uchar &slot, bool *ok = nullptr);
    quint16 ReadAD2Max_FPGA(const uchar &slot, bool *ok = nullptr);
    quint16 ReadADMax_FPGA(const uchar &channel);
    // One stored sample of both AD channels at address (from 1); a channel
    // whose read failed gives 0.
    void readSample(quint16 address, quint16 *ad1, quint16 *ad2);

    // The count-error record for the engineering console: [tag, 0x00].
    static QByteArray countErrorRecord(uchar tag);
    // Where Read_count sends that record on a time-out (the console link's
    // reply, callable from any thread); none by default.
    using ReplySink = std::function<void(const QByteArray &record)>;
    static void setReplySink(ReplySink sink);

private:
    // The caller holds m_mutex.
    bool readChannel(int channel, uchar slot, QVector<ushort> &out);
    quint16 sampleAt(int channel, quint16 address);
    quint16 readMax(int channel, uchar slot, bool *ok);

    SPIdataThread *m_link;
    std::mutex m_mutex; // one sample sequence at a time; guards the lists below
    QVector<ushort> m_ad[2]; // last samples of AD channel 1 and 2
};

#endif // COLLECTCTL_H
