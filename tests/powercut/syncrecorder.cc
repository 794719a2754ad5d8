// Preloaded into a child run: appends each file sync and rename that reaches
// the kernel to the file named by VK7_SYNC_RECORD, as
// "sync <inode> <file|dir>" and "rename <inode of the source> <target>".
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void record(const char *line)
{
    const char *path = getenv("VK7_SYNC_RECORD");
    if (!path)
        return;
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const ssize_t written = write(fd, line, strlen(line));
    (void)written;
    close(fd);
}

void recordSync(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return;
    char line[64];
    snprintf(line, sizeof line, "sync %lu %s\n", (unsigned long)st.st_ino,
             S_ISDIR(st.st_mode) ? "dir" : "file");
    record(line);
}

void recordRename(int dirFd, const char *from, const char *to)
{
    struct stat st;
    if (fstatat(dirFd, from, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    char line[4200];
    snprintf(line, sizeof line, "rename %lu %s\n", (unsigned long)st.st_ino, to);
    record(line);
}

template<typename F>
F next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    const int r = real(fd);
    if (r == 0)
        recordSync(fd);
    return r;
}

int fdatasync(int fd)
{
    static const auto real = next<int (*)(int)>("fdatasync");
    const int r = real(fd);
    if (r == 0)
        recordSync(fd);
    return r;
}

int rename(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    recordRename(AT_FDCWD, from, to);
    return real(from, to);
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    recordRename(fromDir, from, to);
    return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    static const auto real
            = next<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    recordRename(fromDir, from, to);
    return real(fromDir, from, toDir, to, flags);
}
}
