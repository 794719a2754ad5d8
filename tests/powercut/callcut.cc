// Preloaded into a child run: once the child sets VK7_CUT_AT to n, the n-th
// call that changes a file below the folder named by VK7_CUT_FOLDER (an open
// for writing, a write, a sync, a close of a file open for writing, a rename,
// a removal, a mode or size change) kills the process before it is made, as
// a power cut at that call would after a kill.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>

namespace {

template<typename F>
F next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool below(const char *path)
{
    const char *folder = getenv("VK7_CUT_FOLDER");
    if (!folder || !*folder || !path)
        return false;
    const size_t len = strlen(folder);
    return strncmp(path, folder, len) == 0 && (path[len] == '/' || path[len] == 0);
}

void count()
{
    static std::atomic<long> calls {0};
    const char *at = getenv("VK7_CUT_AT");
    if (at && *at && ++calls == atol(at))
        kill(getpid(), SIGKILL);
}

void atPath(int dirFd, const char *path)
{
    if (!path)
        return;
    char full[PATH_MAX];
    if (path[0] == '/') {
        snprintf(full, sizeof full, "%s", path);
    } else {
        char dir[PATH_MAX];
        if (dirFd == AT_FDCWD) {
            if (!getcwd(dir, sizeof dir))
                return;
        } else {
            char link[64];
            snprintf(link, sizeof link, "/proc/self/fd/%d", dirFd);
            const ssize_t n = readlink(link, dir, sizeof dir - 1);
            if (n <= 0)
                return;
            dir[n] = 0;
        }
        snprintf(full, sizeof full, "%s/%s", dir, path);
    }
    if (below(full))
        count();
}

// A call on an open file: counted when it is below the folder and, when
// asked, open for writing.
void atFd(int fd, bool writableOnly)
{
    if (writableOnly && (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY)
        return;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return;
    path[n] = 0;
    if (below(path))
        count();
}

bool changes(int flags)
{
    return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC));
}

mode_t modeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    static const auto real = next<int (*)(const char *, int, ...)>("open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (changes(flags))
        atPath(AT_FDCWD, path);
    return real(path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    static const auto real = next<int (*)(const char *, int, ...)>("open64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (changes(flags))
        atPath(AT_FDCWD, path);
    return real(path, flags, mode);
}

int openat(int dirFd, const char *path, int flags, ...)
{
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (changes(flags))
        atPath(dirFd, path);
    return real(dirFd, path, flags, mode);
}

int openat64(int dirFd, const char *path, int flags, ...)
{
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat64");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (changes(flags))
        atPath(dirFd, path);
    return real(dirFd, path, flags, mode);
}

ssize_t write(int fd, const void *buf, size_t n)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    atFd(fd, false);
    return real(fd, buf, n);
}

ssize_t writev(int fd, const struct iovec *iov, int iovcnt)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec *, int)>("writev");
    atFd(fd, false);
    return real(fd, iov, iovcnt);
}

ssize_t pwrite64(int fd, const void *buf, size_t n, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    atFd(fd, false);
    return real(fd, buf, n, offset);
}

int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    atFd(fd, false);
    return real(fd);
}

int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    atFd(fd, false);
    return real(fd);
}

int close(int fd)
{
    static const auto real = next<int (*)(int)>("close");
    atFd(fd, true);
    return real(fd);
}

ssize_t pwrite(int fd, const void *buf, size_t n, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    atFd(fd, false);
    return real(fd, buf, n, offset);
}

int ftruncate(int fd, off_t length)
{
    static const auto real = next<int (*)(int, off_t)>("ftruncate");
    atFd(fd, false);
    return real(fd, length);
}

int ftruncate64(int fd, off64_t length)
{
    static const auto real = next<int (*)(int, off64_t)>("ftruncate64");
    atFd(fd, false);
    return real(fd, length);
}

int fchmod(int fd, mode_t mode)
{
    static const auto real = next<int (*)(int, mode_t)>("fchmod");
    atFd(fd, false);
    return real(fd, mode);
}

int futimens(int fd, const struct timespec times[2])
{
    static const auto real = next<int (*)(int, const struct timespec *)>("futimens");
    atFd(fd, false);
    return real(fd, times);
}

int chmod(const char *path, mode_t mode)
{
    static const auto real = next<int (*)(const char *, mode_t)>("chmod");
    atPath(AT_FDCWD, path);
    return real(path, mode);
}

int rename(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    atPath(AT_FDCWD, to);
    return real(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    atPath(toDir, to);
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    static const auto real
            = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    atPath(toDir, to);
    return real(fromDir, from, toDir, to, flags);
}

int link(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("link");
    atPath(AT_FDCWD, to);
    return real(from, to);
}

int unlink(const char *path)
{
    static const auto real = next<int (*)(const char *)>("unlink");
    atPath(AT_FDCWD, path);
    return real(path);
}

int unlinkat(int dirFd, const char *path, int flags)
{
    static const auto real = next<int (*)(int, const char *, int)>("unlinkat");
    atPath(dirFd, path);
    return real(dirFd, path, flags);
}

} // extern "C"
