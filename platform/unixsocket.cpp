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
// Answers up to this size are read with room for one byte more, which shows a
// simulator out of step with its client.
constexpr int kMaxAnswer = 4096;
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
    bool failed = false;
    qint64 sent = FdIo::writeAll(m_fd, out, outSize, 0, &failed);
    if (sent == 0 && failed) {
        // A simulator restarted since the last exchange left this connection
        // hung up: nothing reached it, so the words go again on a new one.
        disconnect();
        if (!ensureConnected())
            return false;
        sent = FdIo::writeAll(m_fd, out, outSize, 0);
    }
    if (sent != outSize) {
        disconnect();
        return false;
    }
    // Between exchanges the simulator sends nothing: a byte beyond the answer
    // would shift every answer after it, so the connection is given up.
    char spare[kMaxAnswer + 1];
    char *to = inSize <= kMaxAnswer ? spare : in;
    const int room = inSize <= kMaxAnswer ? inSize + 1 : inSize;
    for (int got = 0; got < inSize;) {
        const ssize_t n
                = FdIo::spinThenReceive(m_fd, to + got, size_t(room - got), kAnswerTimeoutMs);
        if (n <= 0 || got + n > inSize) {
            disconnect();
            return false;
        }
        got += int(n);
    }
    if (to != in)
        std::memcpy(in, spare, size_t(inSize));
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
    // A hang-up shows when the words are sent, a stray byte when the answer is read.
    const QString root = Platform::rootDir();
    if (m_fd >= 0 && root == m_connectedRoot)
        return true;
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

void UnixStreamClient::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    disconnect();
}

void UnixStreamClient::disconnect()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_connectedRoot.clear();
}
