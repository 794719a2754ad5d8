#ifndef SPIBUS_H
#define SPIBUS_H

#include <QtGlobal>

// The FPGA's SPI bus: one 32-bit word per transfer, most significant byte
// first. The device build uses spidev ioctls on /dev/spidev3.0; the host build
// speaks to the simulator over a Unix stream socket at the same path under the
// root (4 bytes out, exactly 4 bytes back). A batch is many such transfers in
// one round trip: one ioctl on the device, one write and one read on the host.
class SpiBus
{
public:
    virtual ~SpiBus() = default;

    // Clocks out word and returns the 4 bytes clocked in (first byte in the
    // most significant position). False when the transfer failed.
    virtual bool transfer(quint32 word, quint32 *received) = 0;
    // Clocks out count words in order, each its own transfer (chip select
    // released between them), and puts what each clocked in into received.
    // False when any transfer failed; received is then not to be used.
    virtual bool transferBatch(const quint32 *words, int count, quint32 *received);
    // The most words a batch carries in one round trip (longer ones are split).
    static constexpr int kMaxBatch = 256;
    // Opens the bus now if it is not open (a transfer does so itself); false
    // when the device is missing or refuses its settings.
    virtual bool open() { return true; }
    // Lets go of the device until the next transfer or open().
    virtual void close() { }

    // The process-wide bus on /dev/spidev3.0 (created on first use).
    static SpiBus *instance();
    // Tests put a bus of their own in place (nullptr restores the real one).
    static void setInstance(SpiBus *bus);
};

#endif // SPIBUS_H
