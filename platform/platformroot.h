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
QString path(const QString &devicePath);

// The reverse of path(): "<root>/media/sda1" -> "/media/sda1"; other paths unchanged.
QString devicePath(const QString &mappedPath);

// True when a path (after mapping) lies inside the root.
bool isInsideRoot(const QString &mappedPath);

// The instrument's installation directory, mapped.
QString appDir();

} // namespace Platform

#endif // PLATFORMROOT_H
