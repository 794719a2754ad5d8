#include "fdio.h"

#include "clock.h"

#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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
            socket = !(n < 0 && errno == ENOTSOCK);
        }
        if (!socket)
            n = retry([&] { return ::write(fd, from, left); });
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN) {
            if (failed)
                *failed = true;
            break;
        }
        const qint64 wait = timeoutMs - waited.elapsed();
        if (wait <= 0 || waitFor(fd, POLLOUT, int(wait)) <= 0)
            break;
    }
    return sent;
}

int FdIo::spinThenWaitFor(int fd, short events, int timeoutMs, int spinUs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(spinUs);
    do {
        pollfd p = {fd, events, 0};
        const int ready = retry([&] { return ::poll(&p, 1, 0); });
        if (ready != 0)
            return ready > 0 ? 1 : ready;
    } while (std::chrono::steady_clock::now() < until);
    return waitFor(fd, events, timeoutMs);
}

int FdIo::waitFor(int fd, short events, int timeoutMs)
{
    pollfd p = {fd, events, 0};
    const int realMs = timeoutMs > 0 ? Clock::scaled(timeoutMs) : 0;
    const int ready = retry([&] { return ::poll(&p, 1, realMs); });
    return ready > 0 ? 1 : ready;
}
