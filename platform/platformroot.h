#ifndef PLATFORMROOT_H
#define PLATFORMROOT_H

#include <QString>

// Every absolute path of the instrument goes through here. On the device the
// root is "/", on a host it is the sandbox named by VK7_ROOT, so nothing the
// program does ever reaches the host's own /dev, /etc or /bin.
namespace Platform {

// True in a build configured with -DVK7_DEVICE=ON.
bool isDevice();

// Reads VK7_ROOT (host) and creates the root's skeleton. False with a
// message when a host build has no root: it must not start then.
bool initRoot(QString *error = nullptr);

// The root directory without a trailing slash; empty on the device.
QString rootDir();

// For tests: point the root somewhere else (creates nothing).
void setRootDir(const QString &dir);

// "/dev/ttymxc1" -> "<root>/dev/ttymxc1". Relative paths are returned unchanged.
// On a host build with no root set the request is refused: it is logged and
// the answer lies under kRefusedPath, which can be neither opened nor created,
// so nothing reaches the host's own files.
QString path(const QString &devicePath);

// The prefix of the paths handed out for refused requests ("/dev/null" is no directory).
inline constexpr const char kRefusedPath[] = "/dev/null/no-root";

// For tests: called (from any thread) with each device path asked for on a
// host build while no root is set; nullptr removes it. Returns the previous one.
using NoRootHandler = void (*)(const QString &devicePath);
NoRootHandler setNoRootHandler(NoRootHandler handler);

// The reverse of path(): "<root>/media/sda1" -> "/media/sda1"; other paths unchanged.
QString devicePath(const QString &mappedPath);

// True when a path (after mapping) lies inside the root; a relative path is
// taken from the current directory. With no root on a host nothing is inside.
bool isInsideRoot(const QString &mappedPath);

// The instrument's installation directory, mapped.
QString appDir();

} // namespace Platform

#endif // PLATFORMROOT_H
