#ifndef SPIDATATHREAD_H
#define SPIDATATHREAD_H

#include "fpgaregisters.h"

#include <QThread>
#include <QVector>

#include <atomic>

// The SPI link to the FPGA: packs 32-bit command words and performs the
// validated register reads every user of the FPGA shares. A thread class
// by heritage only: it is never started, every call runs in the caller's thread.
//
// A failed transfer is a failure, never data: readSPI and readMySPI return
// false and leave the reply empty, so callers cannot mistake it for 00 00.
class SPIdataThread : public QThread
{
    Q_OBJECT
public:
    // Word layouts: byte 0 says what the word is.
    static constexpr uchar kWrite = Fpga::kWriteWord;
    static constexpr uchar kRead = Fpga::kReadWord;
    static constexpr uchar kTable = Fpga::kTableWord;

    static SPIdataThread *Instance();

    // Opens the bus; false (reported once) when the SPI device is missing.
    bool startspi();
    static int ulong2array(unsigned long value, unsigned char (&out)[4]);
    // The words of a register write and a register read.
    static quint32 writeWord(uchar reg, quint16 value);
    static quint32 readWord(uchar reg);

    int writeMySPI(const unsigned char *word);
    int writeRegister(uchar reg, quint16 value); // writeMySPI of writeWord
    // One full-duplex transfer; reply becomes [received byte 2, received byte 3].
    bool readSPI(const unsigned char *word, QVector<unsigned char> &reply);
    // Up to three transfers until the register's rule accepts the reply; with
    // none accepted the last received reply stands. False only when no
    // transfer succeeded at all.
    bool readMySPI(const unsigned char *word, QVector<unsigned char> &reply, int threshold = 0);
    // readMySPI of a register; value = high * 256 + low.
    bool readRegister(uchar reg, quint16 *value, int threshold = 0);

    // Words clocked out one after another in one batch under the link's lock
    // (no other user's transfer comes between); received gets what each
    // clocked in. False when the batch failed.
    bool transferBatch(const QVector<quint32> &words, QVector<quint32> *received);

    static bool accepted(uchar reg, const QVector<unsigned char> &reply, int threshold);
    static bool accepted(uchar reg, quint16 value, int threshold);

protected:
    void run() override { }

private:
    SPIdataThread();
    // A failing bus is reported when it starts failing, not at every transfer.
    bool transfer(quint32 word, quint32 *received, const char *failure);
    // One read transfer under the link's lock; value = received bytes 2 and 3.
    bool readOnce(quint32 word, quint16 *value);
    // readMySPI's rule on a word: the last value read stands.
    bool readAccepted(quint32 word, quint16 *value, int threshold);

    std::atomic<bool> m_failing {false};
};

#endif // SPIDATATHREAD_H
