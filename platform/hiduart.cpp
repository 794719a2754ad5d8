/*
 * Implements the HidUart status API on the host by treating each bridge as a Unix stream socket
 * found by name in the socket directory. Open connects a non-blocking socket and records it in
 * g_open, keyed by the Bridge's address, which is also the handle given out. Each later call looks
 * the handle up there and holds a shared_ptr for its own duration. UART settings and time-outs are
 * only stored on the Bridge under g_bridgeMutex and never reach the socket. Read and Write move
 * the bytes through FdIo, waiting up to the stored time-outs in instrument milliseconds.
 */
#include "hiduart.h"

#include "clock.h"
#include "fdio.h"
#include "platformroot.h"
#include "unixsocket.h"

#include <QDir>
#include <QMap>

#include <cerrno>
#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// One open bridge: its socket and the settings the API reports back. The destructor closes the
// socket when the last shared_ptr goes.
struct Bridge
{
    ~Bridge()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int fd = -1;
    uint32_t baudRate = 115200;
    // Code 3 is 8 data bits in the header's table, so a fresh bridge reports 115200 baud, 8 bits,
    // no parity, one stop bit and no flow control.
    uint8_t dataBits = 3;
    uint8_t parity = 0;
    uint8_t stopBits = 0;
    uint8_t flowControl = 0;
    uint32_t readTimeout = 0;
    uint32_t writeTimeout = 0;
};

// Open handles. A read in one thread may meet a close in another: each call
// holds its own reference, so the socket goes only when the last user is done.
std::mutex g_bridgeMutex;
// A handle that is not a key here is invalid, even one that was valid before its Close.
std::map<HidUartDevice, std::shared_ptr<Bridge>> g_open;

std::shared_ptr<Bridge> bridge(HidUartDevice device)
{
    std::lock_guard<std::mutex> lock(g_bridgeMutex);
    const auto it = g_open.find(device);
    // A copy of the shared_ptr is returned, so the Bridge outlives the lock and a Close made
    // meanwhile.
    return it == g_open.end() ? nullptr : it->second;
}

// The sockets of the attached bridges with these ids, by device index.
QMap<uint32_t, QString> attached(uint16_t vid, uint16_t pid)
{
    QMap<uint32_t, QString> found;
    // Names look like "<vid>-<pid>-<index>" with four lower-case hex digits each: vid 0x1 and pid
    // 0x2 give the prefix "0001-0002-".
    const QString prefix = QStringLiteral("%1-%2-")
                                   .arg(vid, 4, 16, QLatin1Char('0'))
                                   .arg(pid, 4, 16, QLatin1Char('0'));
    const QDir dir(Platform::path(QLatin1String(HidUart::kSocketDir)));
    // QDir::System is needed because QDir lists sockets only as system entries.
    const QStringList names = dir.entryList({prefix + QLatin1Char('*')}, QDir::System);
    for (const QString &name : names) {
        bool ok = false;
        // A name whose tail is not a number is skipped; the QMap orders the rest by index.
        const uint index = name.mid(prefix.size()).toUInt(&ok);
        if (ok)
            found.insert(index, dir.filePath(name));
    }
    return found;
}

} // namespace

HidUartStatus HidUart_GetNumDevices(uint32_t *numDevices, uint16_t vid, uint16_t pid)
{
    if (!numDevices)
        return HidUartInvalidParameter;
    *numDevices = uint32_t(attached(vid, pid).size());
    return HidUartSuccess;
}

HidUartStatus HidUart_Open(HidUartDevice *device, uint32_t deviceNum, uint16_t vid, uint16_t pid)
{
    if (!device)
        return HidUartInvalidParameter;
    *device = nullptr;
    const QMap<uint32_t, QString> bridges = attached(vid, pid);
    // deviceNum is a position in index order, not the index in the name: with sockets 0 and 5,
    // deviceNum 1 opens index 5.
    if (deviceNum >= uint32_t(bridges.size()))
        return HidUartDeviceNotFound;
    sockaddr_un addr;
    if (!UnixSocket::address((bridges.cbegin() + int(deviceNum)).value(), &addr))
        return HidUartDeviceNotFound;
    auto b = std::make_shared<Bridge>();
    // Non-blocking, so reads and writes return EAGAIN instead of sleeping, and FdIo does the waits
    // with the bridge's time-outs.
    b->fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (b->fd < 0)
        return HidUartDeviceAccessError;
    // On this return b goes out of scope and its destructor closes the socket.
    if (::connect(b->fd, reinterpret_cast<const sockaddr *>(&addr), sizeof(addr)) != 0)
        return HidUartDeviceNotFound;
    std::lock_guard<std::mutex> lock(g_bridgeMutex);
    *device = b.get();
    g_open.emplace(*device, std::move(b));
    return HidUartSuccess;
}

HidUartStatus HidUart_Close(HidUartDevice device)
{
    std::lock_guard<std::mutex> lock(g_bridgeMutex);
    const auto it = g_open.find(device);
    if (it == g_open.end())
        return HidUartInvalidHandle;
    ::shutdown(it->second->fd, SHUT_RDWR); // wakes a read that is waiting
    g_open.erase(it);
    return HidUartSuccess;
}

HidUartStatus HidUart_IsOpened(HidUartDevice device, int *opened)
{
    if (!opened)
        return HidUartInvalidParameter;
    *opened = bridge(device) ? 1 : 0;
    return HidUartSuccess;
}

HidUartStatus HidUart_GetPartNumber(HidUartDevice device, uint8_t *partNumber, uint8_t *version)
{
    if (!bridge(device))
        return HidUartInvalidHandle;
    if (!partNumber || !version)
        return HidUartInvalidParameter;
    *partNumber = 0x0C; // our bridge's own numbers; the program only stores them
    *version = 0x01;
    return HidUartSuccess;
}

HidUartStatus HidUart_SetUartConfig(HidUartDevice device, uint32_t baudRate, uint8_t dataBits,
                                    uint8_t parity, uint8_t stopBits, uint8_t flowControl)
{
    const auto b = bridge(device);
    if (!b)
        return HidUartInvalidHandle;
    // Only the header's code ranges are checked, so dataBits 4 or parity 5 are refused; nothing is
    // sent to the bridge.
    if (baudRate < 300 || baudRate > 1000000 || dataBits > 3 || parity > 4 || stopBits > 1
        || flowControl > 1)
        return HidUartInvalidParameter;
    std::lock_guard<std::mutex> lock(g_bridgeMutex);
    b->baudRate = baudRate;
    b->dataBits = dataBits;
    b->parity = parity;
    b->stopBits = stopBits;
    b->flowControl = flowControl;
    return HidUartSuccess;
}

HidUartStatus HidUart_GetUartConfig(HidUartDevice device, uint32_t *baudRate, uint8_t *dataBits,
                                    uint8_t *parity, uint8_t *stopBits, uint8_t *flowControl)
{
    const auto b = bridge(device);
    if (!b)
        return HidUartInvalidHandle;
    if (!baudRate || !dataBits || !parity || !stopBits || !flowControl)
        return HidUartInvalidParameter;
    std::lock_guard<std::mutex> lock(g_bridgeMutex);
    *baudRate = b->baudRate;
    *dataBits = b->dataBits;
    *parity = b->parity;
    *stopBits = b->stopBits;
    *flowControl = b->flowControl;
    return HidUartSuccess;
}

HidUartStatus HidUart_SetTimeouts(HidUartDevice device, uint32_t readTimeout, uint32_t writeTimeout)
{
    const auto b = bridge(device);
    if (!b)
        return HidUartInvalidHandle;
    std::lock_guard<std::mutex> lock(g_bridgeMutex);
    b->readTimeout = readTimeout;
    b->writeTimeout = writeTimeout;
    return HidUartSuccess;
}

HidUartStatus HidUart_Read(HidUartDevice device, uint8_t *buffer, uint32_t numBytesToRead,
                           uint32_t *numBytesRead)
{
    if (numBytesRead)
        *numBytesRead = 0;
    const auto b = bridge(device);
    if (!b)
        return HidUartInvalidHandle;
    if (!buffer || !numBytesRead || numBytesToRead == 0)
        return HidUartInvalidParameter;
    uint32_t timeout;
    {
        std::lock_guard<std::mutex> lock(g_bridgeMutex);
        // The time-out is copied under the lock, so a SetTimeouts in another thread cannot change
        // it mid-read.
        timeout = b->readTimeout;
    }
    Clock::ElapsedTimer waited;
    waited.start();
    uint32_t got = 0;
    while (got < numBytesToRead) {
        const ssize_t n = FdIo::readRetrying(b->fd, buffer + got, numBytesToRead - got);
        if (n > 0) {
            got += uint32_t(n);
            continue;
        }
        // A read of 0 is end of stream, from the peer or from a Close in another thread; the bytes
        // already read are still reported.
        if (n == 0 || errno != EAGAIN) {
            *numBytesRead = got;
            return HidUartDeviceIoFailed; // the bridge went away
        }
        // The time-out covers the whole read: 100 with 60 spent waits at most 40. A time-out of 0
        // gives left 0 after the first EAGAIN and returns at once with what was there.
        const qint64 left = qint64(timeout) - waited.elapsed();
        if (left <= 0 || FdIo::waitFor(b->fd, POLLIN, int(left)) <= 0)
            break;
    }
    *numBytesRead = got;
    return got == numBytesToRead ? HidUartSuccess : HidUartReadTimedOut;
}

HidUartStatus HidUart_Write(HidUartDevice device, const uint8_t *buffer, uint32_t numBytesToWrite,
                            uint32_t *numBytesWritten)
{
    if (numBytesWritten)
        *numBytesWritten = 0;
    const auto b = bridge(device);
    if (!b)
        return HidUartInvalidHandle;
    // A null buffer is allowed only for zero bytes, which writeAll completes without a system
    // call.
    if ((!buffer && numBytesToWrite) || !numBytesWritten)
        return HidUartInvalidParameter;
    uint32_t timeout;
    {
        std::lock_guard<std::mutex> lock(g_bridgeMutex);
        timeout = b->writeTimeout;
    }
    bool failed = false;
    // The time-out is capped at INT_MAX so the int conversion cannot turn a large value negative.
    const qint64 sent
            = FdIo::writeAll(b->fd, reinterpret_cast<const char *>(buffer), numBytesToWrite,
                             int(qMin<uint32_t>(timeout, INT_MAX)), &failed);
    *numBytesWritten = uint32_t(sent);
    // An error outranks a short count; the bytes sent before it are still reported.
    if (failed)
        return HidUartWriteError;
    return sent == numBytesToWrite ? HidUartSuccess : HidUartWriteTimedOut;
}
