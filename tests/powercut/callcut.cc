// Preloaded into a child run: once the child sets VK7_CUT_AT to n, the n-th
// call that changes a file below the folder named by VK7_CUT_FOLDER (an open
// for writing, a write, a sync, a close of a file open for writing, a rename,
// a link, a removal, a change of mode, size or time) kills the process before
// it is made, as a power cut at that call would after a kill.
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
    char full[2 * PATH_MAX];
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

// The calls differ only in name, parameters and what they count: each is one
// line below, its parameters and its arguments in parentheses.
#define COUNTED(R, name, counting, parameters, arguments)                                          \
    R name parameters                                                                              \
    {                                                                                              \
        static const auto real = next<R(*) parameters>(#name);                                     \
        counting;                                                                                  \
        return real arguments;                                                                     \
    }

// An open passes a mode only when it creates a file.
#define ON_OPEN(name, dirFd, parameters, arguments)                                                \
    int name parameters                                                                            \
    {                                                                                              \
        static const auto real = next<int(*) parameters>(#name);                                   \
        va_list args;                                                                              \
        va_start(args, flags);                                                                     \
        const mode_t mode = modeOf(flags, args);                                                   \
        va_end(args);                                                                              \
        if (changes(flags))                                                                        \
            atPath(dirFd, path);                                                                   \
        return real arguments;                                                                     \
    }

extern "C" {

ON_OPEN(open, AT_FDCWD, (const char *path, int flags, ...), (path, flags, mode))
ON_OPEN(open64, AT_FDCWD, (const char *path, int flags, ...), (path, flags, mode))
ON_OPEN(openat, dirFd, (int dirFd, const char *path, int flags, ...), (dirFd, path, flags, mode))
ON_OPEN(openat64, dirFd, (int dirFd, const char *path, int flags, ...), (dirFd, path, flags, mode))

COUNTED(ssize_t, write, atFd(fd, false), (int fd, const void *buf, size_t n), (fd, buf, n))
COUNTED(ssize_t, writev, atFd(fd, false), (int fd, const struct iovec *iov, int n), (fd, iov, n))
COUNTED(ssize_t, pwrite, atFd(fd, false), (int fd, const void *buf, size_t n, off_t at),
        (fd, buf, n, at))
COUNTED(ssize_t, pwrite64, atFd(fd, false), (int fd, const void *buf, size_t n, off64_t at),
        (fd, buf, n, at))
COUNTED(int, fsync, atFd(fd, false), (int fd), (fd))
COUNTED(int, fdatasync, atFd(fd, false), (int fd), (fd))
COUNTED(int, close, atFd(fd, true), (int fd), (fd))
COUNTED(int, ftruncate, atFd(fd, false), (int fd, off_t length), (fd, length))
COUNTED(int, ftruncate64, atFd(fd, false), (int fd, off64_t length), (fd, length))
COUNTED(int, fchmod, atFd(fd, false), (int fd, mode_t mode), (fd, mode))
COUNTED(int, futimens, atFd(fd, false), (int fd, const struct timespec times[2]), (fd, times))

COUNTED(int, chmod, atPath(AT_FDCWD, path), (const char *path, mode_t mode), (path, mode))
COUNTED(int, rename, atPath(AT_FDCWD, to), (const char *from, const char *to), (from, to))
COUNTED(int, renameat, atPath(toDir, to),
        (int fromDir, const char *from, int toDir, const char *to), (fromDir, from, toDir, to))
COUNTED(int, renameat2, atPath(toDir, to),
        (int fromDir, const char *from, int toDir, const char *to, unsigned int flags),
        (fromDir, from, toDir, to, flags))
COUNTED(int, link, atPath(AT_FDCWD, to), (const char *from, const char *to), (from, to))
COUNTED(int, unlink, atPath(AT_FDCWD, path), (const char *path), (path))
COUNTED(int, unlinkat, atPath(dirFd, path), (int dirFd, const char *path, int flags),
        (dirFd, path, flags))

} // extern "C"
