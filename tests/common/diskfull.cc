// Preloaded into a child run: every write to a regular file below the folder
// named by VK7_DISKFULL fails with ENOSPC, as on a full disk. Files elsewhere
// (the log, the test's own) are written as usual. With VK7_DISKFULL_WHILE set,
// the disk is full only while the file it names is there (the one that
// filled it).
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

template<typename F>
F next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool full(int fd, size_t count)
{
    const char *folder = getenv("VK7_DISKFULL");
    if (!folder || !*folder || count == 0)
        return false;
    const char *hog = getenv("VK7_DISKFULL_WHILE");
    if (hog && *hog && access(hog, F_OK) != 0)
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return false;
    path[n] = 0;
    const size_t len = strlen(folder);
    if (strncmp(path, folder, len) != 0 || (path[len] != '/' && path[len] != 0))
        return false;
    errno = ENOSPC;
    return true;
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *buf, size_t count)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    return full(fd, count) ? -1 : real(fd, buf, count);
}

ssize_t pwrite(int fd, const void *buf, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    return full(fd, count) ? -1 : real(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void *buf, size_t count, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    return full(fd, count) ? -1 : real(fd, buf, count, offset);
}

ssize_t writev(int fd, const struct iovec *iov, int iovcnt)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec *, int)>("writev");
    size_t count = 0;
    for (int i = 0; i < iovcnt; ++i)
        count += iov[i].iov_len;
    return full(fd, count) ? -1 : real(fd, iov, iovcnt);
}

ssize_t copy_file_range(int in, off64_t *inOffset, int out, off64_t *outOffset, size_t count,
                        unsigned int flags)
{
    static const auto real
            = next<ssize_t (*)(int, off64_t *, int, off64_t *, size_t, unsigned int)>(
                    "copy_file_range");
    return full(out, count) ? -1 : real(in, inOffset, out, outOffset, count, flags);
}

ssize_t sendfile(int out, int in, off_t *offset, size_t count)
{
    static const auto real = next<ssize_t (*)(int, int, off_t *, size_t)>("sendfile");
    return full(out, count) ? -1 : real(out, in, offset, count);
}

} // extern "C"
