/*
 * Provides the process-wide SPI bus. instance() returns a test override when one is set; otherwise
 * it returns one RealSpiBus, built on first use and never deleted. On the device that is
 * SpidevBus, which opens the spidev node lazily under a mutex, sets mode, word size and speed, and
 * sends each 32-bit word as four bytes in a full-duplex ioctl. On a host it is SimSpiBus, which
 * sends the same bytes to the simulator over a Unix stream link and times each round trip. Batches
 * are cut into pieces of at most kMaxBatch words so that their arrays fit on the stack.
 */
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
// Stored with release and read with acquire, so a bus installed on one thread is seen fully built
// by another. It is never owned or deleted here.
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
        // One mutex serialises opening, transfers and close, so a close from another thread never
        // lands in the middle of an ioctl.
        std::lock_guard<std::mutex> lock(m_mutex);
        // A closed or never-opened bus is opened here, so close() only lets go of the device until
        // the next transfer.
        if (m_fd < 0 && !openLocked())
            return false;
        // Most significant byte first: 0x12345678 goes out as 12 34 56 78, and the four bytes
        // clocked in are packed back the same way.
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
        // The ioctl returns the number of bytes transferred, so a result below 1 counts as
        // failure.
        if (::ioctl(m_fd, SPI_IOC_MESSAGE(1), &xfer) < 1)
            return false;
        if (received)
            *received = quint32(rx[0]) << 24 | quint32(rx[1]) << 16 | quint32(rx[2]) << 8 | rx[3];
        return true;
    }

    bool transferBatch(const quint32 *words, int count, quint32 *received) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_fd < 0 && !openLocked())
            return false;
        // Words go out in pieces of at most kMaxBatch. For example, 600 words become ioctls of
        // 256, 256 and 88.
        for (int done = 0; done < count;) {
            const int n = qMin(count - done, kMaxBatch);
            unsigned char tx[kMaxBatch][4];
            unsigned char rx[kMaxBatch][4];
            spi_ioc_transfer xfer[kMaxBatch];
            // Only the n entries in use are zeroed; the arrays are sized for a full piece.
            std::memset(xfer, 0, sizeof(spi_ioc_transfer) * size_t(n));
            for (int i = 0; i < n; ++i) {
                const quint32 word = words[done + i];
                tx[i][0] = quint8(word >> 24);
                tx[i][1] = quint8(word >> 16);
                tx[i][2] = quint8(word >> 8);
                tx[i][3] = quint8(word);
                xfer[i].tx_buf = reinterpret_cast<quintptr>(tx[i]);
                xfer[i].rx_buf = reinterpret_cast<quintptr>(rx[i]);
                xfer[i].len = 4;
                xfer[i].speed_hz = kSpeedHz;
                xfer[i].bits_per_word = kBits;
                // Each word is a transfer of its own to the FPGA.
                xfer[i].cs_change = i + 1 < n ? 1 : 0;
            }
            // A failure in a later piece returns false, with the earlier pieces' answers already
            // written into received.
            if (::ioctl(m_fd, SPI_IOC_MESSAGE(n), xfer) < 1)
                return false;
            for (int i = 0; i < n; ++i)
                received[done + i] = quint32(rx[i][0]) << 24 | quint32(rx[i][1]) << 16
                        | quint32(rx[i][2]) << 8 | rx[i][3];
            done += n;
        }
        return true;
    }

    bool open() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An already open descriptor counts as success without touching the device again.
        return m_fd >= 0 || openLocked();
    }
    void close() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    static constexpr quint8 kMode = SPI_MODE_0;
    static constexpr quint8 kBits = 8;
    static constexpr quint32 kSpeedHz = 500000;

    // A missing device is reported once, not at every transfer that retries it.
    bool openLocked()
    {
        // The literal device path is used without the root mapping, since this class exists only
        // in the device build.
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
        // Each setting is written and then read back. The chain stops at the first ioctl that
        // fails, and that failure alone is reported.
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
            // A success re-arms the one-time report, so a device that later goes missing is logged
            // again.
            m_reported = false;
            return true;
        }
        if (!m_reported)
            qWarning("%s", failure);
        m_reported = true;
        ::close(m_fd);
        // The half-configured descriptor is closed, so the next transfer attempts the whole open
        // again.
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
        // The clock starts before the exchange, so the tally covers the full host round trip,
        // including failed ones.
        const auto began = std::chrono::steady_clock::now();
        const char out[4] = {char(word >> 24), char(word >> 16), char(word >> 8), char(word)};
        unsigned char in[4] = {0, 0, 0, 0};
        const bool ok = m_link.exchange(out, 4, reinterpret_cast<char *>(in), 4);
        tally(std::chrono::steady_clock::now() - began);
        if (!ok)
            return false;
        if (received)
            *received = quint32(in[0]) << 24 | quint32(in[1]) << 16 | quint32(in[2]) << 8 | in[3];
        return true;
    }
    // The words go out in one write and their answers come back in one read:
    // the simulator answers every word in turn, as it does single ones.
    bool transferBatch(const quint32 *words, int count, quint32 *received) override
    {
        for (int done = 0; done < count;) {
            // Split exactly as on the device, so each exchange carries at most kMaxBatch words.
            const int n = qMin(count - done, kMaxBatch);
            const auto began = std::chrono::steady_clock::now();
            unsigned char out[kMaxBatch * 4];
            unsigned char in[kMaxBatch * 4];
            for (int i = 0; i < n; ++i) {
                const quint32 word = words[done + i];
                out[4 * i] = quint8(word >> 24);
                out[4 * i + 1] = quint8(word >> 16);
                out[4 * i + 2] = quint8(word >> 8);
                out[4 * i + 3] = quint8(word);
            }
            const bool ok = m_link.exchange(reinterpret_cast<const char *>(out), 4 * n,
                                            reinterpret_cast<char *>(in), 4 * n);
            // One tally per piece: a 256-word piece adds 256 transfers but only one trip. That is
            // why the logged mean per transfer and mean per trip differ.
            tally(std::chrono::steady_clock::now() - began, n);
            if (!ok)
                return false;
            for (int i = 0; i < n; ++i) {
                const unsigned char *p = in + 4 * i;
                received[done + i]
                        = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
            }
            done += n;
        }
        return true;
    }
    bool open() override { return m_link.connect(); }
    void close() override { m_link.close(); }

private:
    // The cost of the host wire, every 10000 words: what start-up spends on it.
    void tally(std::chrono::steady_clock::duration took, int words = 1)
    {
        const quint64 ns = quint64(std::chrono::nanoseconds(took).count());
        // Each counter advances atomically and takes its new total from fetch_add, so concurrent
        // transfers lose no counts under relaxed ordering. The three totals may still come from
        // slightly different moments.
        const quint64 total = m_ns.fetch_add(ns, std::memory_order_relaxed) + ns;
        const quint64 trips = m_trips.fetch_add(1, std::memory_order_relaxed) + 1;
        const quint64 before = m_transfers.fetch_add(quint64(words), std::memory_order_relaxed);
        const quint64 n = before + quint64(words);
        // Logs whenever the count crosses a multiple of 10000. For example, 9990 plus a batch of
        // 20 gives 10010, and 10010 / 10000 = 1 differs from 9990 / 10000 = 0, so a line is
        // printed even though no count equalled 10000.
        if (n / 10000 != before / 10000)
            qInfo("SPI bus: %llu transfers in %llu round trips, mean %.1f us, %.1f us a trip",
                  static_cast<unsigned long long>(n), static_cast<unsigned long long>(trips),
                  double(total) / double(n) / 1000.0, double(total) / double(trips) / 1000.0);
    }

    UnixStreamClient m_link {QStringLiteral("/dev/spidev3.0")};
    std::atomic<quint64> m_transfers {0};
    std::atomic<quint64> m_trips {0};
    std::atomic<quint64> m_ns {0};
};
using RealSpiBus = SimSpiBus;
#endif
} // namespace

// Default batch: one transfer per word, stopping at the first failure. received must hold count
// words.
bool SpiBus::transferBatch(const quint32 *words, int count, quint32 *received)
{
    for (int i = 0; i < count; ++i) {
        if (!transfer(words[i], &received[i]))
            return false;
    }
    return true;
}

SpiBus *SpiBus::instance()
{
    if (SpiBus *bus = g_override.loadAcquire())
        return bus;
    // A function-local static is built once, thread-safely, by the first call that finds no
    // override. It is never deleted, so a late caller at shutdown still finds a live bus.
    static SpiBus *const real = new RealSpiBus; // lives as long as the process
    return real;
}

void SpiBus::setInstance(SpiBus *bus)
{
    // Only the pointer is stored. The caller keeps ownership and must keep the bus alive while it
    // is installed.
    g_override.storeRelease(bus);
}
