#ifndef FAKESPIBUS_H
#define FAKESPIBUS_H

#include "platform/spibus.h"

#include <QMap>
#include <QVector>

#include <functional>
#include <mutex>

// An FPGA stand-in on the SPI seam: records every word, keeps the last value
// written to each register, and answers a sample read (0x26 / 0x27) with the
// value the test gives for the address selected through 0x2B / 0x2C.
class FakeSpiBus : public SpiBus
{
public:
    using Sample = std::function<quint16(int channel, quint16 address)>;

    explicit FakeSpiBus(Sample sample = nullptr)
        : m_sample(std::move(sample))
    {
        SpiBus::setInstance(this);
    }
    ~FakeSpiBus() override { SpiBus::setInstance(nullptr); }

    bool transfer(quint32 word, quint32 *received) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_words.append(word);
        const uchar kind = uchar(word >> 24);
        const uchar reg = uchar(word >> 16);
        quint32 value = 0;
        if (kind == 0x00) {
            m_regs[reg] = quint16(word);
        } else if (kind == 0x80 && m_sample && (reg == 0x26 || reg == 0x27)) {
            const int channel = reg == 0x26 ? 1 : 2;
            value = m_sample(channel, m_regs.value(channel == 1 ? 0x2B : 0x2C));
        } else if (kind == 0x80) {
            value = m_regs.value(reg);
        }
        *received = value;
        return true;
    }

    QVector<quint32> words() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_words;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_words.clear();
    }
    // The sample addresses selected on a channel, in order.
    QVector<quint16> addresses(int channel) const
    {
        QVector<quint16> out;
        const quint32 reg = channel == 1 ? 0x2B : 0x2C;
        for (quint32 w : words()) {
            if ((w >> 24) == 0x00 && ((w >> 16) & 0xFF) == reg)
                out.append(quint16(w));
        }
        return out;
    }

private:
    mutable std::mutex m_mutex;
    Sample m_sample;
    QVector<quint32> m_words;
    QMap<uchar, quint16> m_regs;
};

#endif // FAKESPIBUS_H
