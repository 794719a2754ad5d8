/*
 * Runs a server for one client at a time. On the device it listens on a Bluetooth RFCOMM socket;
 * on a host it listens on a Unix stream socket under the root. listen() binds the server socket
 * and must come first. waitForClient() polls that socket and accepts a client, read() polls the
 * client and reads from it, and write() sends to it from any thread. m_client and m_peer are
 * shared under m_clientMutex, while m_server and m_serverPath belong to the server thread alone. A
 * newly accepted client replaces the one before it. A read that gets nothing or fails closes the
 * client, after which write() returns -1.
 */
#include "rfcommserver.h"

#include "clock.h"
#include "fdio.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#ifdef VK7_DEVICE
#include <bluetooth/bluetooth.h>
#include <bluetooth/rfcomm.h>
#else
#include "platformroot.h"
#include "unixsocket.h"

#include <sys/un.h>
#endif

#ifndef VK7_DEVICE
namespace {
// Simulation hooks. A nonzero errno value makes each accept fail with that value before accept4 is
// reached. The counter counts every accept attempt made once the server socket was readable.
std::atomic<int> g_failAccepts {0};
std::atomic<int> g_acceptsTried {0};
} // namespace

void RfcommServer::failAccepts(int errnoValue)
{
    g_failAccepts = errnoValue;
}

int RfcommServer::acceptsTried()
{
    return g_acceptsTried;
}
#endif

// Closing here also removes the host's socket file, so a destroyed server leaves no path behind.
RfcommServer::~RfcommServer()
{
    close();
}

RfcommServer::ListenResult RfcommServer::listen(int channel)
{
    // Starts afresh: any client, any earlier server socket and, on a host, the earlier socket file
    // are all dropped first.
    close();
#ifdef VK7_DEVICE
    const int fd = ::socket(AF_BLUETOOTH, SOCK_STREAM | SOCK_CLOEXEC, BTPROTO_RFCOMM);
    sockaddr_rc addr;
    std::memset(&addr, 0, sizeof(addr)); // all-zero address: any local adapter
    addr.rc_family = AF_BLUETOOTH;
    addr.rc_channel = uint8_t(channel);
    // RFCOMM channels run from 1 to 30. Any other channel still creates the socket but ends as
    // BindFailed below.
    const bool addressOk = channel >= 1 && channel <= 30;
#else
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const QString path = Platform::path(QStringLiteral("/run/rfcomm%1").arg(channel));
    sockaddr_un addr;
    // A false from UnixSocket::address, like a channel below 1, also ends as BindFailed.
    const bool addressOk = channel >= 1 && UnixSocket::address(path, &addr);
    if (addressOk)
        ::unlink(addr.sun_path); // left by an earlier run
#endif
    if (fd < 0)
        return CreateFailed;
#ifdef VK7_DEVICE
    // Pairing is the adapter's business; the link itself asks for an
    // authenticated, encrypted connection where the stack offers it.
    bt_security security;
    std::memset(&security, 0, sizeof(security));
    // The result of setsockopt is not checked, so a stack without BT_SECURITY still goes on to
    // bind and listen.
    security.level = BT_SECURITY_MEDIUM;
    if (fd >= 0)
        ::setsockopt(fd, SOL_BLUETOOTH, BT_SECURITY, &security, sizeof(security));
#endif
    if (!addressOk || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return BindFailed;
    }
#ifndef VK7_DEVICE
    // Recorded only after a successful bind, so close() removes only a file this server created.
    m_serverPath = path;
#endif
    m_server = fd;
    if (::listen(fd, 1) != 0) {
        // close() rather than ::close, because m_server and m_serverPath are already set: both are
        // reset and the socket file is removed.
        close();
        return ListenFailed;
    }
    return Listening;
}

RfcommServer::WaitResult RfcommServer::waitForClient(int timeoutMs)
{
    if (m_server < 0)
        return Failed;
    const WaitResult ready = waitReadable(m_server, timeoutMs);
    if (ready != Ready)
        return ready;
#ifdef VK7_DEVICE
    sockaddr_rc peer;
#else
    sockaddr_un peer;
#endif
    socklen_t peerSize = sizeof(peer);
#ifndef VK7_DEVICE
    // The attempt is counted before the injected failure, so a test sees every try even while
    // accepts are refused. errno carries the injected value out to the caller.
    ++g_acceptsTried;
    if (g_failAccepts) {
        errno = g_failAccepts;
        return Failed;
    }
#endif
    // Writes to the phone never block its thread for longer than they are told.
    const int fd = ::accept4(m_server, reinterpret_cast<sockaddr *>(&peer), &peerSize,
                             SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return Failed;
#ifdef VK7_DEVICE
    char text[18];
    // ba2str writes 17 characters plus a terminator, hence the 18-byte buffer.
    ba2str(&peer.rc_bdaddr, text);
    const QString address = QString::fromLatin1(text);
#else
    // A simulated phone has no radio address of its own.
    const QString address = QStringLiteral("00:00:00:00:00:00");
#endif
    // The previous client, if any, is closed before the new one is stored. closeClient takes
    // m_clientMutex itself, so it must run before the lock here is taken, since std::mutex is not
    // recursive.
    closeClient();
    std::lock_guard<std::mutex> lock(m_clientMutex);
    m_client = fd;
    m_peer = address;
    return Ready;
}

RfcommServer::WaitResult RfcommServer::read(QByteArray *chunk, int maxSize, int timeoutMs,
                                            int wakeFd)
{
    chunk->clear();
    const int fd = m_client; // only this thread changes it
    if (fd < 0)
        return Failed;
    if (wakeFd >= 0) {
        pollfd p[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        // A timeout of 0 or below polls once without waiting; poll's own -1 would wait forever.
        const int n = ::poll(p, 2, timeoutMs > 0 ? Clock::scaled(timeoutMs) : 0);
        // An interrupted poll counts as a Timeout, so the caller simply loops.
        if (n < 0)
            return errno == EINTR ? Timeout : WaitFailed;
        // POLLHUP and POLLERR count as readable, so the read below sees the end or the error and
        // closes the client. Only the wake descriptor firing, or nothing at all, gives Timeout.
        if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR)))
            return Timeout;
    } else {
        const WaitResult ready = waitReadable(fd, timeoutMs);
        if (ready != Ready)
            return ready;
    }
    // At least one byte is asked for. A 0-byte read would return 0 and be taken for the client
    // leaving.
    chunk->resize(qMax(maxSize, 1));
    const ssize_t n = FdIo::readRetrying(fd, chunk->data(), size_t(chunk->size()));
    // 0 means the peer closed and a negative value means an error. Both close the client here, on
    // the server thread.
    if (n <= 0) {
        chunk->clear();
        closeClient();
        return Failed;
    }
    // Shrunk to what arrived. For example, maxSize 512 with 40 bytes waiting gives a 40-byte
    // chunk.
    chunk->resize(int(n));
    return Ready;
}

qint64 RfcommServer::write(const QByteArray &data, int timeoutMs)
{
    // The lock is held for the whole write, so closeClient on the server thread waits for it and
    // never closes the descriptor mid-write. A client that does not read can therefore delay that
    // close by up to timeoutMs.
    std::lock_guard<std::mutex> lock(m_clientMutex);
    if (m_client < 0)
        return -1;
    bool failed = false;
    const qint64 sent = FdIo::writeAll(m_client, data.constData(), data.size(), timeoutMs, &failed);
    return failed ? -1 : sent; // the reader sees the client leave and closes it
}

bool RfcommServer::hasClient() const
{
    std::lock_guard<std::mutex> lock(m_clientMutex);
    return m_client >= 0;
}

QString RfcommServer::peerAddress() const
{
    std::lock_guard<std::mutex> lock(m_clientMutex);
    return m_peer;
}

void RfcommServer::closeClient()
{
    std::lock_guard<std::mutex> lock(m_clientMutex);
    if (m_client >= 0)
        ::close(m_client);
    m_client = -1;
    m_peer.clear();
}

void RfcommServer::close()
{
    closeClient();
    if (m_server >= 0)
        ::close(m_server);
    m_server = -1;
    if (!m_serverPath.isEmpty())
        QFile::remove(m_serverPath);
    m_serverPath.clear();
}

RfcommServer::WaitResult RfcommServer::waitReadable(int fd, int timeoutMs) const
{
    // A negative result from FdIo::waitFor maps to WaitFailed, zero to Timeout and a positive
    // result to Ready.
    const int ready = FdIo::waitFor(fd, POLLIN, timeoutMs);
    if (ready < 0)
        return WaitFailed;
    return ready == 0 ? Timeout : Ready;
}
