#include "unixsocket.h"

#include "fdio.h"
#include "platformroot.h"

#include <QFile>

#include <cstring>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A simulator that does not answer at all is hung; the instrument itself never
// is. Real time: a loaded machine, not the instrument, makes the answer late.
constexpr int kAnswerTimeoutMs = 30000;
} // namespace

bool UnixSocket::address(const QString &mappedPath, sockaddr_un *addr)
{
    const QByteArray native = QFile::encodeName(mappedPath);
    std::memset(addr, 0, sizeof(*addr));
    addr->sun_family = AF_UNIX;
    if (native.isEmpty() || native.size() >= int(sizeof(addr->sun_path)))
        return false;
    std::memcpy(addr->sun_path, native.constData(), size_t(native.size()));
    return true;
}

UnixStreamClient::UnixStreamClient(const QString &devicePath)
    : m_devicePath(devicePath)
{ }

UnixStreamClient::~UnixStreamClient()
{
    disconnect();
}

bool UnixStreamClient::exchange(const char *out, int outSize, char *in, int inSize)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!ensureConnected())
        return false;
    if (FdIo::writeAll(m_fd, out, outSize, 0) != outSize) {
        disconnect();
        return false;
    }
    for (int got = 0; got < inSize;) {
        const ssize_t n = FdIo::spinThenWaitFor(m_fd, POLLIN, kAnswerTimeoutMs) > 0
                ? FdIo::readRetrying(m_fd, in + got, size_t(inSize - got))
                : -1;
        if (n <= 0) {
            disconnect();
            return false;
        }
        got += int(n);
    }
    return true;
}

bool UnixStreamClient::connect()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return ensureConnected();
}

bool UnixStreamClient::ensureConnected()
{
    // Mapping the path costs more than the transfer itself: only again when the root moved.
    const QString root = Platform::rootDir();
    if (m_fd >= 0 && root == m_connectedRoot) {
        // Between exchanges the simulator sends nothing: anything readable is
        // its hang-up (a restart) or a stray byte that would shift every answer.
        if (FdIo::waitFor(m_fd, POLLIN, 0) == 0)
            return true;
    }
    disconnect();
    const QString path = Platform::path(m_devicePath);
    sockaddr_un addr;
    if (!UnixSocket::address(path, &addr))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_connectedRoot = root;
    return true;
}

void UnixStreamClient::disconnect()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_connectedRoot.clear();
}
