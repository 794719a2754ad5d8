#ifndef FDIO_H
#define FDIO_H

#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <poll.h>
#include <sys/types.h>

// Reads, writes and waits on a descriptor. A signal that interrupts a call is
// no error: the call is made again, here and nowhere else.
namespace FdIo {

// Makes a system call again while a signal interrupts it; its result otherwise.
template<typename Call>
auto retry(Call call) -> decltype(call())
{
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// read(2): the bytes read, 0 at the end, -1 with errno (EAGAIN when a
// non-blocking descriptor holds nothing).
ssize_t readRetrying(int fd, void *buffer, size_t size);

// Writes all size bytes. While the descriptor is full it waits for room, up
// to timeoutMs instrument milliseconds in all (0 writes what fits now). The
// bytes written; *failed, when given, tells an error from a time-out.
qint64 writeAll(int fd, const char *data, qint64 size, int timeoutMs, bool *failed = nullptr);

// fsync(2) of a file or a directory (a directory makes the names made or
// removed in it durable). False, with a log line, when it cannot be done.
bool syncPath(const QString &path);

// Waits up to timeoutMs instrument milliseconds (0 or less: only looks) for
// any of events (POLLIN, POLLOUT) on fd: 1 when one came, 0 on time-out, -1 on error.
int waitFor(int fd, short events, int timeoutMs);
// Receives from the socket fd what arrives within realTimeoutMs real
// milliseconds, first looking through the calling thread's Look (see
// Look::receive). For peers whose answer time is the machine's, not the
// instrument's (the simulator's wires).
ssize_t spinThenReceive(int fd, void *buffer, size_t size, int realTimeoutMs);

// Looks for readiness again and again for a few microseconds before sleeping
// in poll(2): an answer due within microseconds is then taken without the
// scheduler's wake-up delay of a sleeping thread. Looking pays only while a
// core is free for the other end; on a busy machine it burns the time slice
// the other end needs. So it keeps score: it stops looking while most looks
// miss, and tries again now and then, since the machine's load changes.
// One per waiting thread.
class Look
{
public:
    explicit Look(int lookUs = 50)
        : m_lookUs(lookUs)
    { }
    // poll(2) on fds, the look first; realTimeoutMs < 0 waits without end.
    int poll(pollfd *fds, nfds_t count, int realTimeoutMs);
    // recv(2) of up to size bytes from the socket fd, looking by reading
    // itself: what arrives is taken in the same call that sees it. Waits up
    // to realTimeoutMs real milliseconds; 0 when nothing came in that time,
    // -1 with errno on error or the peer's hang-up (errno 0 then).
    ssize_t receive(int fd, void *buffer, size_t size, int realTimeoutMs);
    // The look of receive() alone: -1 with errno EAGAIN when nothing came
    // while looking (or the look was skipped).
    ssize_t tryReceive(int fd, void *buffer, size_t size);

private:
    bool looking();

    int m_lookUs;
    int m_score = kScoreMax / 2;
    int m_waitsSinceLook = 0;
    static constexpr int kScoreMax = 16;
};

} // namespace FdIo

#endif // FDIO_H
