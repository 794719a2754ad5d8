/*
 * Wraps descriptor I/O so that each system call is made again after EINTR through retry, and adds
 * waits with time-outs on top. writeAll loops send or write until every byte is out, sleeping in
 * waitFor on POLLOUT between partial writes while instrument time remains. waitFor turns
 * instrument milliseconds into real ones through Clock. spinThenReceive gives each calling thread
 * its own Look, whose score lasts across that thread's calls and decides whether receive first
 * spins on non-blocking recv for m_lookUs microseconds before falling back to poll with a
 * real-time deadline. syncPath opens a path read-only only to fsync it.
 */
#include "fdio.h"

#include "clock.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

bool FdIo::syncPath(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = retry([&] { return ::open(name.constData(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) {
        qWarning("cannot open %s to sync it: %s", name.constData(), std::strerror(errno));
        return false;
    }
    // errno is read for the warning right after a failed fsync, before close can change it.
    const bool ok = retry([fd] { return ::fsync(fd); }) == 0;
    if (!ok)
        qWarning("fsync of %s failed: %s", name.constData(), std::strerror(errno));
    ::close(fd);
    return ok;
}

ssize_t FdIo::readRetrying(int fd, void *buffer, size_t size)
{
    return retry([&] { return ::read(fd, buffer, size); });
}

qint64 FdIo::writeAll(int fd, const char *data, qint64 size, int timeoutMs, bool *failed)
{
    if (failed)
        *failed = false;
    Clock::ElapsedTimer waited;
    waited.start();
    // send() spares the process a SIGPIPE from a socket whose peer has left;
    // a terminal is no socket and takes write().
    bool socket = true;
    qint64 sent = 0;
    while (sent < size) {
        const char *from = data + sent;
        const size_t left = size_t(size - sent);
        ssize_t n = -1;
        if (socket) {
            n = retry([&] { return ::send(fd, from, left, MSG_NOSIGNAL); });
            // Stays a socket unless send reported ENOTSOCK; any other error is judged below from
            // the same errno.
            socket = !(n < 0 && errno == ENOTSOCK);
        }
        if (!socket)
            n = retry([&] { return ::write(fd, from, left); });
        if (n > 0) {
            sent += n;
            continue;
        }
        // EAGAIN means the descriptor is full, not broken, so it falls through to the wait; a
        // write of 0 bytes also falls through to the wait.
        if (n < 0 && errno != EAGAIN) {
            if (failed)
                *failed = true;
            break;
        }
        // The wait is what remains of the whole time-out, not a fresh timeoutMs each round:
        // timeoutMs 100 with 70 already spent waits at most 30. With timeoutMs 0, wait is at most
        // 0 at once, so only what fits now is written.
        const qint64 wait = timeoutMs - waited.elapsed();
        if (wait <= 0 || waitFor(fd, POLLOUT, int(wait)) <= 0)
            break;
    }
    return sent;
}

ssize_t FdIo::spinThenReceive(int fd, void *buffer, size_t size, int realTimeoutMs)
{
    // thread_local gives each thread its own score, so one thread's misses do not stop another's
    // looks.
    thread_local Look look;
    return look.receive(fd, buffer, size, realTimeoutMs);
}

bool FdIo::Look::looking()
{
    // While the score is positive it always looks. At zero, calls 1 to 63 return false and the
    // 64th resets the count and looks once.
    if (m_score > 0)
        return true;
    // A probe now and then: the load that made the looks miss may be gone.
    if (++m_waitsSinceLook < 64)
        return false;
    m_waitsSinceLook = 0;
    return true;
}

int FdIo::Look::poll(pollfd *fds, nfds_t count, int realTimeoutMs)
{
    if (looking()) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(m_lookUs);
        for (;;) {
            // A time-out of 0 makes poll only check, so this loop spins without sleeping until
            // m_lookUs microseconds pass.
            const int ready = retry([&] { return ::poll(fds, count, 0); });
            if (ready != 0) {
                if (ready > 0)
                    m_score = qMin(kScoreMax, qMax(m_score, 3) + 1);
                return ready;
            }
            if (std::chrono::steady_clock::now() >= until)
                break;
        }
        // A miss weighs more than a catch: a burst of catches must not hide
        // a machine on which most looks are wasted.
        m_score = qMax(0, m_score - 4);
    }
    // Reached when the look was skipped or missed; the full realTimeoutMs still applies, not
    // reduced by the time spent looking.
    return retry([&] { return ::poll(fds, count, realTimeoutMs); });
}

namespace {
// recv(2) without waiting: -1 with errno EAGAIN when nothing is there, -1
// with errno 0 when the peer hung up.
ssize_t takeNow(int fd, void *buffer, size_t size)
{
    // MSG_DONTWAIT makes this one recv non-blocking, whatever the descriptor's own mode.
    const ssize_t n = FdIo::retry([&] { return ::recv(fd, buffer, size, MSG_DONTWAIT); });
    // Since 0 bytes are folded into -1, errno 0 is what tells a hang-up apart from EAGAIN and from
    // real errors.
    if (n == 0)
        errno = 0;
    return n == 0 ? -1 : n;
}
} // namespace

ssize_t FdIo::Look::tryReceive(int fd, void *buffer, size_t size)
{
    // A skipped look still reports EAGAIN, so receive goes on to poll just as after a miss.
    if (!looking()) {
        errno = EAGAIN;
        return -1;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(m_lookUs);
    for (;;) {
        const ssize_t n = takeNow(fd, buffer, size);
        if (n > 0 || errno != EAGAIN) {
            if (n > 0)
                m_score = qMin(kScoreMax, qMax(m_score, 3) + 1);
            return n;
        }
        if (std::chrono::steady_clock::now() >= until)
            break;
    }
    // Starting from kScoreMax / 2 = 8, two misses in a row reach 0 and stop the looks until the
    // next probe.
    m_score = qMax(0, m_score - 4);
    errno = EAGAIN;
    return -1;
}

ssize_t FdIo::Look::receive(int fd, void *buffer, size_t size, int realTimeoutMs)
{
    const auto take = [&] { return takeNow(fd, buffer, size); };
    // The look fills the same buffer; on a catch, or on an error or a hang-up, its result is
    // final.
    const ssize_t looked = tryReceive(fd, buffer, size);
    if (looked > 0 || errno != EAGAIN)
        return looked;
    const auto deadline
            = std::chrono::steady_clock::now() + std::chrono::milliseconds(realTimeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
        pollfd p = {fd, POLLIN, 0};
        // left is clamped at 0, so a deadline already passed still polls once without waiting.
        const int ready = retry([&] { return ::poll(&p, 1, int(qMax<qint64>(0, left.count()))); });
        if (ready <= 0)
            return ready;
        const ssize_t n = take();
        // poll can report readiness and recv still find nothing (EAGAIN); the loop then polls
        // again with the time that remains.
        if (n > 0 || errno != EAGAIN)
            return n;
    }
}

int FdIo::waitFor(int fd, short events, int timeoutMs)
{
    pollfd p = {fd, events, 0};
    // A time-out of 0 or less becomes 0, so poll only checks and never waits without end here.
    const int realMs = timeoutMs > 0 ? Clock::scaled(timeoutMs) : 0;
    const int ready = retry([&] { return ::poll(&p, 1, realMs); });
    // Only one descriptor is polled, so any positive count means it; poll also counts POLLERR and
    // POLLHUP as ready.
    return ready > 0 ? 1 : ready;
}
