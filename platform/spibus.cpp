#include "spibus.h"

#include <QAtomicPointer>
#include <QDebug>

#ifdef VK7_DEVICE

#include <cstring>
#include <fcntl.h>
#include <linux/spi/spidev.h>
#include <mutex>
#include <sys/ioctl.h>
#include <unistd.h>
#else
#include "unixsocket.h"

#include <atomic>
#include <chrono>
#endif

namespace {
QAtomicPointer<SpiBus> g_override;

#ifdef VK7_DEVICE
// spidev3.0 as the FPGA wants it: mode 0, 8 bits per word, at most 500 kHz.
class SpidevBus : public SpiBus
{
public:
    ~SpidevBus() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool transfer(quint32 word, quint32 *received) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_fd < 0 && !openLocked())
            return false;
        unsigned char tx[4]
                = {quint8(word >> 24), quint8(word >> 16), quint8(word >> 8), quint8(word)};
        unsigned char rx[4] = {0, 0, 0, 0};
        spi_ioc_transfer xfer;
        std::memset(&xfer, 0, sizeof(xfer));
        xfer.tx_buf = reinterpret_cast<quintptr>(tx);
        xfer.rx_buf = reinterpret_cast<quintptr>(rx);
        xfer.len = sizeof(tx);
        xfer.speed_hz = kSpeedHz;
        xfer.bits_per_word = kBits;
        if (::ioctl(m_fd, SPI_IOC_MESSAGE(1), &xfer) < 1)
            return false;
        if (received)
            *received = quint32(rx[0]) << 24 | quint32(rx[1]) << 16 | quint32(rx[2]) << 8 | rx[3];
        return true;
    }

    bool open() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_fd >= 0 || openLocked();
    }

private:
    static constexpr quint8 kMode = SPI_MODE_0;
    static constexpr quint8 kBits = 8;
    static constexpr quint32 kSpeedHz = 500000;

    // A missing device is reported once, not at every transfer that retries it.
    bool openLocked()
    {
        m_fd = ::open("/dev/spidev3.0", O_RDWR | O_CLOEXEC);
        if (m_fd < 0) {
            if (!m_reported)
                qWarning("cannot open /dev/spidev3.0");
            m_reported = true;
            return false;
        }
        quint8 mode = kMode;
        quint8 bits = kBits;
        quint32 speed = kSpeedHz;
        const char *failure = nullptr;
        if (::ioctl(m_fd, SPI_IOC_WR_MODE, &mode) < 0)
            failure = "can't set spi mode";
        else if (::ioctl(m_fd, SPI_IOC_RD_MODE, &mode) < 0)
            failure = "can't get spi mode";
        else if (::ioctl(m_fd, SPI_IOC_WR_BITS_PER_WORD, &bits) < 0)
            failure = "can't set bits per word";
        else if (::ioctl(m_fd, SPI_IOC_RD_BITS_PER_WORD, &bits) < 0)
            failure = "can't get bits per word";
        else if (::ioctl(m_fd, SPI_IOC_WR_MAX_SPEED_HZ, &speed) < 0)
            failure = "can't set max speed hz";
        else if (::ioctl(m_fd, SPI_IOC_RD_MAX_SPEED_HZ, &speed) < 0)
            failure = "can't get max speed hz";
        if (!failure) {
            m_reported = false;
            return true;
        }
        if (!m_reported)
            qWarning("%s", failure);
        m_reported = true;
        ::close(m_fd);
        m_fd = -1;
        return false;
    }

    std::mutex m_mutex;
    int m_fd = -1;
    bool m_reported = false; // the open's failure was logged (under m_mutex)
};
using RealSpiBus = SpidevBus;
#else
// The simulator's FPGA: 4 bytes out, exactly 4 back, both most significant first.
class SimSpiBus : public SpiBus
{
public:
    bool transfer(quint32 word, quint32 *received) override
    {
        const auto began = std::chrono::steady_clock::now();
        const char out[4] = {char(word >> 24), char(word >> 16), char(word >> 8), char(word)};
        unsigned char in[4] = {0, 0, 0, 0};
        const bool ok = m_link.exchange(out, 4, reinterpret_cast<char *>(in), 4);
        count(std::chrono::steady_clock::now() - began);
        if (!ok)
            return false;
        if (received)
            *received = quint32(in[0]) << 24 | quint32(in[1]) << 16 | quint32(in[2]) << 8 | in[3];
        return true;
    }
    bool open() override { return m_link.connect(); }

private:
    // The cost of the host wire, every 10000 transfers: what start-up spends on it.
    void count(std::chrono::steady_clock::duration took)
    {
        const quint64 ns = quint64(std::chrono::nanoseconds(took).count());
        const quint64 total = m_ns.fetch_add(ns, std::memory_order_relaxed) + ns;
        const quint64 n = m_transfers.fetch_add(1, std::memory_order_relaxed) + 1;
        if (n % 10000 == 0)
            qInfo("SPI bus: %llu transfers, mean %.1f us", static_cast<unsigned long long>(n),
                  double(total) / double(n) / 1000.0);
    }

    UnixStreamClient m_link {QStringLiteral("/dev/spidev3.0")};
    std::atomic<quint64> m_transfers {0};
    std::atomic<quint64> m_ns {0};
};
using RealSpiBus = SimSpiBus;
#endif
} // namespace

SpiBus *SpiBus::instance()
{
    if (SpiBus *bus = g_override.loadAcquire())
        return bus;
    static SpiBus *const real = new RealSpiBus; // lives as long as the process
    return real;
}

void SpiBus::setInstance(SpiBus *bus)
{
    g_override.storeRelease(bus);
}
