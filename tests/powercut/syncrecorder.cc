// Preloaded into a child run: appends each file sync and rename that reaches
// the kernel to the file named by VK7_SYNC_RECORD, as
// "sync <inode> <file|dir>" and "rename <inode of the source> <target>".
// With VK7_SYNC_IMAGE naming a folder, it also keeps there what a power cut
// would leave: each file's bytes as of its last sync ("data/<inode>") and each
// folder's entries as of its last sync ("dir/<inode>", "<inode> <name>" a line).
#include <dirent.h>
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

template<typename F>
F next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Our own renames pass by the recording ones below.
int realRename(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    return real(from, to);
}

// Writes what `fill` puts into a temporary, then puts it in place under
// <image>/<kind>/<inode>: a reader never sees half of it.
template<typename Fill>
void keep(const char *kind, unsigned long inode, Fill fill)
{
    const char *image = getenv("VK7_SYNC_IMAGE");
    if (!image)
        return;
    char folder[4200], path[4300], temp[4310];
    snprintf(folder, sizeof folder, "%s/%s", image, kind);
    mkdir(image, 0700);
    mkdir(folder, 0700);
    snprintf(path, sizeof path, "%s/%lu", folder, inode);
    snprintf(temp, sizeof temp, "%s.new", path);
    FILE *out = fopen(temp, "we");
    if (!out)
        return;
    const bool filled = fill(out);
    if (fclose(out) == 0 && filled)
        realRename(temp, path);
    else
        unlink(temp);
}

void keepFile(int fd, unsigned long inode)
{
    keep("data", inode, [fd](FILE *out) {
        // The descriptor may be open for writing only: read the file afresh.
        char self[64];
        snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
        const int in = open(self, O_RDONLY | O_CLOEXEC);
        if (in < 0)
            return false;
        char buffer[65536];
        ssize_t n;
        bool ok = true;
        while ((n = read(in, buffer, sizeof buffer)) > 0)
            ok = ok && fwrite(buffer, 1, size_t(n), out) == size_t(n);
        close(in);
        return ok && n == 0;
    });
}

void keepFolder(int fd, unsigned long inode)
{
    keep("dir", inode, [fd](FILE *out) {
        const int copy = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR *dir = copy >= 0 ? fdopendir(copy) : nullptr;
        if (!dir) {
            if (copy >= 0)
                close(copy);
            return false;
        }
        while (const dirent *e = readdir(dir)) {
            if (e->d_type == DT_REG)
                fprintf(out, "%lu %s\n", (unsigned long)e->d_ino, e->d_name);
        }
        closedir(dir);
        return true;
    });
}

void recordSync(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return;
    if (S_ISDIR(st.st_mode))
        keepFolder(fd, (unsigned long)st.st_ino);
    else if (S_ISREG(st.st_mode))
        keepFile(fd, (unsigned long)st.st_ino);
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
