// Preloaded into a child run: the disk below the folder named by VK7_DISKFULL
// fails as VK7_DISKFULL_FAULT says (diskfull.h), by default every write to a
// regular file with ENOSPC, as on a full disk. Files elsewhere (the log, the
// test's own) are written as usual. With VK7_DISKFULL_WHILE set, the disk
// fails only while the file it names is there (the one that filled it).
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

enum Fault { NoSpace, ShortWrite, LostWrite, SyncFails, FolderSyncFails, RenameRefused };

// The fault named as the test named it, to the letter: a name not known here
// stops the run, so that a misspelt one never passes for "nospace". Unset or
// empty, the disk is full.
Fault fault()
{
    static const struct
    {
        const char *name;
        Fault fault;
    } known[] = {{"nospace", NoSpace}, {"short", ShortWrite},           {"lost", LostWrite},
                 {"sync", SyncFails},  {"foldersync", FolderSyncFails}, {"rename", RenameRefused}};
    const char *name = getenv("VK7_DISKFULL_FAULT");
    if (!name || !*name)
        return NoSpace;
    for (const auto &k : known) {
        if (!strcmp(name, k.name))
            return k.fault;
    }
    char line[256];
    const int n = snprintf(line, sizeof line,
                           "diskfull: unknown fault \"%.100s\" in VK7_DISKFULL_FAULT (nospace, "
                           "short, lost, sync, foldersync, rename)\n",
                           name);
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    real(2, line, size_t(n) < sizeof line ? size_t(n) : sizeof line - 1);
    _exit(121);
}

// The folder whose disk fails, or null; its fault is judged by name as soon
// as there is one, whether or not the call at hand meets it.
const char *fullFolder()
{
    const char *folder = getenv("VK7_DISKFULL");
    if (!folder || !*folder)
        return nullptr;
    fault();
    return folder;
}

bool belowFolder(const char *path)
{
    const char *folder = fullFolder();
    if (!folder)
        return false;
    const char *hog = getenv("VK7_DISKFULL_WHILE");
    if (hog && *hog && access(hog, F_OK) != 0)
        return false;
    const size_t len = strlen(folder);
    return strncmp(path, folder, len) == 0 && (path[len] == '/' || path[len] == 0);
}

// A file of the given type (a regular one unless told) open at or below the folder.
bool below(int fd, mode_t type = S_IFREG)
{
    if (!fullFolder())
        return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || (st.st_mode & S_IFMT) != type)
        return false;
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return false;
    path[n] = 0;
    return belowFolder(path);
}

// A name given to rename, taken from dirfd when relative, with its folder
// resolved (the name itself may not exist yet).
bool nameBelow(int dirfd, const char *name)
{
    char whole[PATH_MAX];
    if (name[0] == '/') {
        snprintf(whole, sizeof whole, "%s", name);
    } else {
        char base[PATH_MAX];
        if (dirfd == AT_FDCWD) {
            if (!getcwd(base, sizeof base))
                return false;
        } else {
            char link[64];
            snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
            const ssize_t n = readlink(link, base, sizeof base - 1);
            if (n <= 0)
                return false;
            base[n] = 0;
        }
        snprintf(whole, sizeof whole, "%s/%s", base, name);
    }
    char *slash = strrchr(whole, '/');
    if (!slash)
        return false;
    *slash = 0;
    char folder[PATH_MAX];
    return realpath(whole[0] ? whole : "/", folder) && belowFolder(folder);
}

int fail(int error)
{
    errno = error;
    return -1;
}

// A sync below the folder refused: a file's under "sync", a folder's (a
// rename's or a removal's way to the disk) under "sync" and "foldersync".
bool syncRefused(int fd)
{
    switch (fault()) {
    case SyncFails:
        return below(fd) || below(fd, S_IFDIR);
    case FolderSyncFails:
        return below(fd, S_IFDIR);
    default:
        return false;
    }
}

// A write below the folder as the fault has it: refused for want of space;
// short (half of it taken, the last byte refused, so a writer that loops
// meets the full disk); or lost (half of it taken, all of it reported, as a
// disk that drops what it acknowledged).
template<typename Write>
ssize_t written(int fd, size_t count, const Write &write)
{
    if (count == 0 || !below(fd))
        return write(count);
    switch (fault()) {
    case NoSpace:
        return fail(ENOSPC);
    case ShortWrite:
        return count < 2 ? fail(ENOSPC) : write(count / 2);
    case LostWrite: {
        const ssize_t n = write(count / 2);
        return n < 0 ? n : ssize_t(count);
    }
    default:
        return write(count);
    }
}

} // namespace

extern "C" {

ssize_t write(int fd, const void *buf, size_t count)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    return written(fd, count, [&](size_t n) { return real(fd, buf, n); });
}

ssize_t pwrite(int fd, const void *buf, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    return written(fd, count, [&](size_t n) { return real(fd, buf, n, offset); });
}

ssize_t pwrite64(int fd, const void *buf, size_t count, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    return written(fd, count, [&](size_t n) { return real(fd, buf, n, offset); });
}

ssize_t writev(int fd, const struct iovec *iov, int iovcnt)
{
    static const auto real = next<ssize_t (*)(int, const struct iovec *, int)>("writev");
    size_t count = 0;
    int first = -1;
    for (int i = 0; i < iovcnt; ++i) {
        count += iov[i].iov_len;
        if (first < 0 && iov[i].iov_len > 0)
            first = i;
    }
    // Cut short or lost within the first piece alone.
    return written(fd, count, [&](size_t n) {
        if (n == count)
            return real(fd, iov, iovcnt);
        struct iovec part = iov[first];
        part.iov_len = n < part.iov_len ? n : part.iov_len;
        return real(fd, &part, 1);
    });
}

// A copy in the kernel cannot lose half of itself: it is refused, and the
// caller copies by writes.
ssize_t copy_file_range(int in, off64_t *inOffset, int out, off64_t *outOffset, size_t count,
                        unsigned int flags)
{
    static const auto real
            = next<ssize_t (*)(int, off64_t *, int, off64_t *, size_t, unsigned int)>(
                    "copy_file_range");
    if (count > 0 && below(out) && fault() == LostWrite)
        return fail(EXDEV);
    return written(out, count,
                   [&](size_t n) { return real(in, inOffset, out, outOffset, n, flags); });
}

ssize_t sendfile(int out, int in, off_t *offset, size_t count)
{
    static const auto real = next<ssize_t (*)(int, int, off_t *, size_t)>("sendfile");
    if (count > 0 && below(out) && fault() == LostWrite)
        return fail(EINVAL);
    return written(out, count, [&](size_t n) { return real(out, in, offset, n); });
}

int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    return syncRefused(fd) ? fail(EIO) : real(fd);
}

int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    return syncRefused(fd) ? fail(EIO) : real(fd);
}

int renameat2(int oldDir, const char *oldName, int newDir, const char *newName, unsigned int flags)
{
    static const auto real
            = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    if (fault() == RenameRefused && (nameBelow(oldDir, oldName) || nameBelow(newDir, newName)))
        return fail(EIO);
    return real(oldDir, oldName, newDir, newName, flags);
}

int renameat(int oldDir, const char *oldName, int newDir, const char *newName)
{
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    if (fault() == RenameRefused && (nameBelow(oldDir, oldName) || nameBelow(newDir, newName)))
        return fail(EIO);
    return real(oldDir, oldName, newDir, newName);
}

int rename(const char *oldName, const char *newName)
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    if (fault() == RenameRefused && (nameBelow(AT_FDCWD, oldName) || nameBelow(AT_FDCWD, newName)))
        return fail(EIO);
    return real(oldName, newName);
}

} // extern "C"
