/*
 * Sets GPIO pins through one port object shared by the whole process. instance returns a port
 * installed with setInstance if there is one, else a real port made on first need. On the device
 * build the real port opens /dev/gpio on first use and issues one ioctl per pin under a mutex. On
 * the host build it writes each pin's packed argument to a Unix stream socket. The base setPins
 * calls setPin per change and stops at the first failure, while the simulator port sends all
 * changes in one exchange.
 */
#include "gpioport.h"

#include <QAtomicPointer>
#include <QtGlobal>

#ifdef VK7_DEVICE

#include <fcntl.h>
#include <mutex>
#include <sys/ioctl.h>
#include <unistd.h>
#else
#include "unixsocket.h"

#include <QByteArray>
#endif

namespace {
QAtomicPointer<GpioPort> g_override;

// The driver's argument: the pin number, bit 31 set for high.
quint32 pinArgument(int pin, bool high)
{
    // Masking keeps a negative or oversized pin out of bit 31, so only high sets it: pin 5 high
    // gives 0x80000005, pin 5 low gives 0x00000005.
    return (quint32(pin) & 0x7fffffffu) | (high ? 0x80000000u : 0u);
}

#ifdef VK7_DEVICE
class DriverGpioPort : public GpioPort
{
public:
    ~DriverGpioPort() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool setPin(int pin, bool high) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A failed open leaves m_fd at -1, so the next call tries to open the driver again.
        if (m_fd < 0)
            m_fd = ::open("/dev/gpio", O_RDWR | O_CLOEXEC);
        if (m_fd < 0) {
            qWarning("cannot open /dev/gpio");
            return false;
        }
        // _IOWR('x', 0, int): the driver copies the int in from our side.
        int argument = int(pinArgument(pin, high));
        return ::ioctl(m_fd, kSetPin, &argument) >= 0;
    }

private:
    static constexpr unsigned long kSetPin = 0xC0047800;

    std::mutex m_mutex;
    int m_fd = -1;
};
using RealGpioPort = DriverGpioPort;
#else
// The simulator's pins: the argument, 4 bytes little-endian, no answer.
class SimGpioPort : public GpioPort
{
public:
    bool setPin(int pin, bool high) override
    {
        const quint32 argument = pinArgument(pin, high);
        const char out[4]
                = {char(argument), char(argument >> 8), char(argument >> 16), char(argument >> 24)};
        return m_link.exchange(out, 4, nullptr, 0);
    }

    bool setPins(const Change *changes, int count) override
    {
        // Four bytes per change, least significant first, so the buffer equals count separate
        // setPin messages back to back; count 0 gives an empty buffer.
        QByteArray out(4 * count, Qt::Uninitialized);
        char *p = out.data();
        for (int i = 0; i < count; ++i, p += 4) {
            const quint32 argument = pinArgument(changes[i].pin, changes[i].high);
            p[0] = char(argument);
            p[1] = char(argument >> 8);
            p[2] = char(argument >> 16);
            p[3] = char(argument >> 24);
        }
        return m_link.exchange(out.constData(), out.size(), nullptr, 0);
    }

private:
    UnixStreamClient m_link {QStringLiteral("/dev/gpio")};
};
using RealGpioPort = SimGpioPort;
#endif
} // namespace

bool GpioPort::setPins(const Change *changes, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!setPin(changes[i].pin, changes[i].high))
            return false;
    }
    return true;
}

GpioPort *GpioPort::instance()
{
    // Acquire pairs with the release in setInstance, so a port set in one thread is seen fully
    // built in another.
    if (GpioPort *port = g_override.loadAcquire())
        return port;
    // The local static is made once, on first need; it is never deleted, so the pointer stays
    // valid up to exit.
    static GpioPort *const real = new RealGpioPort; // lives as long as the process
    return real;
}

void GpioPort::setInstance(GpioPort *port)
{
    // The caller keeps ownership: the port must outlive every use of instance that can return it.
    g_override.storeRelease(port);
}
