/*
 * Serves simulated word devices over Unix stream sockets. SimWordSocket listens at the mapped
 * device path, accepts connections and turns each complete 4-byte word into a handler call, then
 * writes back the answers. SimWordServer runs a poll loop in its own thread over every socket's
 * listening and connection descriptors, and takes the model's mutex around accepts, reads and
 * drops. It rebuilds its poll list whenever the sum of the sockets' change counters moves. After a
 * connection has been answered, the server first tries that connection again through a look of its
 * own before polling everything.
 */
#include "simwordsocket.h"

#include "platform/fdio.h"
#include "platform/platformroot.h"
#include "platform/unixsocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#include <QtEndian>

#include <atomic>
#include <chrono>
#include <cstring>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int kReadChunk = 4096; // a multiple of the word size
constexpr int kWriteTimeoutMs = 1000;

// The read whose words this thread is answering (0: none). A client waits for
// its answers before it sends again, so what another socket had not brought
// before a read's first word cannot belong before any later word of it:
// takeArrived() looks once per read, not once per word.
thread_local quint64 t_read = 0;
// Numbers reads across all threads, so each read gets a distinct nonzero number.
std::atomic<quint64> g_reads {0};

// Marks the words of one read while they are answered.
struct ReadScope
{
    // m_outer is initialised before the body runs, so it keeps the enclosing read's number and the
    // destructor restores it when scopes nest.
    ReadScope() { t_read = ++g_reads; }
    ~ReadScope() { t_read = m_outer; }
    const quint64 m_outer = t_read;
};
} // namespace

SimWordSocket::SimWordSocket(const QString &devicePath, QSysInfo::Endian byteOrder)
    : m_devicePath(devicePath)
    , m_byteOrder(byteOrder)
{ }

SimWordSocket::~SimWordSocket()
{
    close();
}

QString SimWordSocket::linkPath() const
{
    return Platform::path(m_devicePath);
}

bool SimWordSocket::open(QString *error)
{
    if (isOpen())
        return true;
    const QString path = linkPath();
    // Closes any listening descriptor, so a failed open leaves isOpen() false.
    const auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, why);
        if (m_listenFd >= 0)
            ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    };
    QDir().mkpath(QFileInfo(path).absolutePath());
    sockaddr_un addr;
    if (!UnixSocket::address(path, &addr))
        return fail(QStringLiteral("path too long for a socket"));
    // bind() would fail if a file were still at the path.
    QFile::remove(path); // a stale socket from a run that died
    // Non-blocking, so accept() can loop until the queue is empty instead of stalling the server
    // thread.
    m_listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listenFd < 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    if (::bind(m_listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0
        || ::listen(m_listenFd, 16) != 0)
        return fail(QString::fromLocal8Bit(strerror(errno)));
    return true;
}

void SimWordSocket::close()
{
    if (!isOpen())
        return;
    // drop() erases the entry, so each pass takes the first remaining one.
    while (!m_connections.empty())
        drop(m_connections.begin()->first);
    ::close(m_listenFd);
    m_listenFd = -1;
    // The count moves so the server's next collect() stops polling the closed listening
    // descriptor.
    ++m_connectionsChanged;
    QFile::remove(linkPath());
    if (m_words > 0)
        qInfo("%s: %llu words", qPrintable(m_devicePath), static_cast<unsigned long long>(m_words));
    m_words = 0;
}

void SimWordSocket::accept()
{
    for (;;) {
        const int fd = FdIo::retry([&] {
            return ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        });
        // A failure, including an empty queue on this non-blocking socket, ends the loop.
        if (fd < 0)
            return;
        // operator[] inserts an empty Connection for the new descriptor.
        m_connections[fd];
        ++m_connectionsChanged;
    }
}

void SimWordSocket::drop(int fd)
{
    const auto it = m_connections.find(fd);
    if (it == m_connections.end())
        return;
    ::close(fd);
    m_connections.erase(it);
    ++m_connectionsChanged;
}

void SimWordSocket::takeArrived()
{
    // Within one read (nonzero t_read), only the first call reads; outside any read, every call
    // reads. If a handler on socket A calls B's takeArrived() for each of 100 words in one chunk,
    // B is read once.
    if (t_read != 0 && m_takenAt == t_read)
        return;
    m_takenAt = t_read;
    // By key: reading may drop the connection it reads.
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        const int fd = it->first;
        readWords(fd);
        // Resuming from the key, not from it, because readWords() may have erased that entry.
        it = m_connections.upper_bound(fd);
    }
}

bool SimWordSocket::readWords(int fd, const char *taken, int takenSize)
{
    // Everything sent so far is taken now, as a device would have.
    bool answeredAny = false;
    for (;;) {
        auto it = m_connections.find(fd);
        if (it == m_connections.end())
            return answeredAny;
        // The 4 spare bytes fit up to 3 carried bytes of an unfinished word in front of a full
        // chunk.
        char in[kReadChunk + 4];
        const int carried = it->second.partial.size();
        memcpy(in, it->second.partial.constData(), size_t(carried));
        it->second.partial.clear();
        ssize_t n = 0;
        if (taken) {
            // taken comes from the server's kReadChunk buffer, so qMin does not cut it.
            n = qMin(takenSize, kReadChunk);
            memcpy(in + carried, taken, size_t(n));
            taken = nullptr;
        } else {
            n = FdIo::readRetrying(fd, in + carried, kReadChunk);
        }
        // 0 means end of file; EAGAIN is not an error, and then only the carried bytes are
        // processed.
        if (n == 0 || (n < 0 && errno != EAGAIN)) {
            drop(fd); // the program closed its end
            return answeredAny;
        }
        const int size = carried + int(n > 0 ? n : 0);
        const ReadScope scope;
        char out[kReadChunk + 4];
        int answered = 0;
        int at = 0;
        // With 3 carried bytes and 10 new ones, size is 13: 3 words are handled and 1 byte stays
        // as partial.
        for (; size - at >= 4; at += 4) {
            ++m_words;
            const uchar *p = reinterpret_cast<const uchar *>(in + at);
            const quint32 word = m_byteOrder == QSysInfo::BigEndian ? qFromBigEndian<quint32>(p)
                                                                    : qFromLittleEndian<quint32>(p);
            const std::optional<quint32> answer = m_handler ? m_handler(word) : std::nullopt;
            // The handler may have closed the socket, which drops every connection, so fd must not
            // be used again.
            if (m_connections.find(fd) == m_connections.end())
                return answeredAny; // the handler closed the device
            if (!answer.has_value())
                continue;
            const quint32 value = answer.value_or(0);
            uchar *o = reinterpret_cast<uchar *>(out + answered);
            if (m_byteOrder == QSysInfo::BigEndian)
                qToBigEndian(value, o);
            else
                qToLittleEndian(value, o);
            answered += 4;
        }
        if (at < size)
            m_connections[fd].partial = QByteArray(in + at, size - at);
        // A chunk's answers go out together; a failed or timed-out write drops the connection.
        if (answered > 0 && FdIo::writeAll(fd, out, answered, kWriteTimeoutMs) != answered) {
            drop(fd);
            return answeredAny;
        }
        answeredAny = answeredAny || answered > 0;
        // A read shorter than a chunk means the socket is empty; a full chunk may have more behind
        // it.
        if (n < kReadChunk)
            return answeredAny; // drained
    }
}

SimWordServer::SimWordServer(std::mutex &lock)
    : m_lock(lock)
{ }

SimWordServer::~SimWordServer()
{
    stop();
}

bool SimWordServer::start(std::vector<SimWordSocket *> sockets, QString *error)
{
    stop();
    // Non-blocking eventfd, written once by stop() to wake the poll.
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wake < 0) {
        if (error)
            *error = QStringLiteral("word server: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    m_sockets = std::move(sockets);
    // A value that no real sum reaches, so the first collect() rebuilds the list.
    m_collectedAt = ~quint64(0);
    m_thread = std::thread([this] { run(); });
    return true;
}

void SimWordServer::stop()
{
    // Not started or already stopped: there is nothing to do.
    if (!m_thread.joinable())
        return;
    const quint64 one = 1;
    // Wakes poll(); run() returns when entry 0 reports events.
    FdIo::retry([&] { return ::write(m_wake, &one, sizeof(one)); });
    m_thread.join();
    ::close(m_wake);
    m_wake = -1;
    // The sockets stay open: the caller owns them.
    m_sockets.clear();
}

void SimWordServer::collect()
{
    // Any accept, drop or close on any socket raises the sum, which is how a change is noticed
    // without comparing the lists.
    quint64 changes = 0;
    for (const SimWordSocket *s : m_sockets)
        changes += s->m_connectionsChanged;
    if (changes == m_collectedAt)
        return;
    m_collectedAt = changes;
    m_hot = nullptr; // its descriptor may be gone, or another connection's now
    m_hotFd = -1;
    m_polled.clear();
    m_owners.clear();
    // Entry 0 is always the wake descriptor; m_owners runs parallel to m_polled, with no owner at
    // 0.
    m_polled.push_back({m_wake, POLLIN, 0});
    m_owners.push_back(nullptr);
    for (SimWordSocket *s : m_sockets) {
        // Closed sockets are not polled.
        if (s->m_listenFd < 0)
            continue;
        m_polled.push_back({s->m_listenFd, POLLIN, 0});
        m_owners.push_back(s);
        for (const auto &c : s->m_connections) {
            m_polled.push_back({c.first, POLLIN, 0});
            m_owners.push_back(s);
        }
    }
}

void SimWordServer::run()
{
    {
        // Under the lock because it reads the sockets' connection maps.
        std::lock_guard<std::mutex> lock(m_lock);
        collect();
    }
    for (;;) {
        if (m_hot) {
            // Only this thread reads or closes an answering socket's connections.
            char taken[kReadChunk];
            // Receives from the hot connection without the lock; the model's lock is taken only
            // once something has arrived.
            const ssize_t n = m_hotLook.tryReceive(m_hotFd, taken, sizeof(taken));
            // n > 0 is data; any other result but EAGAIN means the connection ended or failed, so
            // it is dropped; on EAGAIN the loop falls through to poll().
            if (n > 0 || errno != EAGAIN) {
                std::lock_guard<std::mutex> lock(m_lock);
                if (n > 0)
                    m_hot->readWords(m_hotFd, taken, int(n));
                else
                    m_hot->drop(m_hotFd);
                // Rebuilt because the read or the drop may have changed the connections; a change
                // also clears m_hot.
                collect();
                continue;
            }
        }
        // The program's next word usually follows within microseconds.
        const int ready = m_look.poll(m_polled.data(), nfds_t(m_polled.size()), -1);
        // A poll failure ends the thread.
        if (ready < 0)
            return;
        if (m_polled[0].revents != 0)
            return; // stopping
        // The lock is taken only after poll() returns, so the model's other entry points are not
        // blocked while the thread waits.
        std::lock_guard<std::mutex> lock(m_lock);
        for (size_t i = 1; i < m_polled.size(); ++i) {
            if (m_polled[i].revents == 0)
                continue;
            SimWordSocket *s = m_owners[i];
            // A ready listening descriptor means accept; a connection means read. The last
            // connection that answered in this pass becomes the hot one.
            if (m_polled[i].fd == s->m_listenFd) {
                s->accept();
            } else if (s->readWords(m_polled[i].fd)) {
                m_hot = s;
                m_hotFd = m_polled[i].fd;
            }
        }
        // Any accept or drop in this pass changes the sum, so this rebuild also clears the hot
        // connection just chosen.
        collect();
    }
}
