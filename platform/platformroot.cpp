/*
 * Maps instrument paths onto the file system of the running build. The device build keeps no root
 * and passes paths through. A host build takes its root from VK7_ROOT in initRoot and creates a
 * skeleton of directories under it. path then prefixes each absolute path with that root after
 * collapsing "." and "..", so no path can leave the root. The root is global state behind
 * g_rootMutex; devicePath undoes the mapping and isInsideRoot tests it. A host path asked for
 * before any root is set is logged, passed to an optional handler and redirected under
 * kRefusedPath.
 */
#include "platformroot.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <mutex>

namespace {
std::mutex g_rootMutex;
QString g_root;
// Atomic, so the handler can be swapped and read without taking g_rootMutex.
std::atomic<Platform::NoRootHandler> g_noRootHandler {nullptr};
std::atomic<int> g_refusedCount {0};

// Like QDir::cleanPath, but ".." never climbs above "/": a device path cannot leave the root.
QString cleanDevicePath(const QString &p)
{
    QStringList out;
    // For example "/a/./b/../../../c" gives "/c", and an empty path gives "/".
    for (const QString &part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast();
            continue;
        }
        out << part;
    }
    return QLatin1Char('/') + out.join(QLatin1Char('/'));
}

QString cleanRoot(const QString &dir)
{
    // A relative dir is made absolute against the current directory; "/" gives empty, which means
    // no root.
    QString root = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    if (root == QLatin1String("/"))
        return QString();
    return root;
}
} // namespace

namespace Platform {

bool isDevice()
{
#ifdef VK7_DEVICE
    return true;
#else
    return false;
#endif
}

bool initRoot(QString *error)
{
#ifdef VK7_DEVICE
    setRootDir(QString());
    return true;
#else
    const QString env = qEnvironmentVariable("VK7_ROOT");
    if (env.isEmpty()) {
        if (error)
            *error = QStringLiteral("VK7_ROOT is not set: a host build needs a root directory "
                                    "to stand for the instrument's file system");
        return false;
    }
    const QString root = cleanRoot(env);
    if (root.isEmpty()) {
        if (error)
            *error = QStringLiteral("VK7_ROOT must not be the host's own root directory");
        return false;
    }
    // The root is set before the skeleton is made, so it stays set even when a mkpath fails below.
    setRootDir(root);
    static const char *const skeleton[] = {"/usr/local/VantorialK7",
                                           "/dev",
                                           "/etc",
                                           "/sys",
                                           "/proc",
                                           "/media",
                                           "/sdcard",
                                           "/run",
                                           "/tmp",
                                           "/var/log",
                                           "/var/lib"};
    for (const char *dir : skeleton) {
        // mkpath also succeeds for a directory that already exists.
        if (!QDir().mkpath(root + QLatin1String(dir))) {
            if (error)
                *error = QStringLiteral("cannot create %1%2").arg(root, QLatin1String(dir));
            return false;
        }
    }
    return true;
#endif
}

QString rootDir()
{
    std::lock_guard<std::mutex> lock(g_rootMutex);
    return g_root;
}

void setRootDir(const QString &dir)
{
    // An empty dir clears the root, and so does "/" through cleanRoot.
    const QString root = dir.isEmpty() ? QString() : cleanRoot(dir);
    std::lock_guard<std::mutex> lock(g_rootMutex);
    g_root = root;
}

NoRootHandler setNoRootHandler(NoRootHandler handler)
{
    // The previous handler is returned, so a caller can put it back later.
    return g_noRootHandler.exchange(handler);
}

QString path(const QString &devicePath)
{
    // A relative path is not an instrument path and passes unchanged.
    if (!devicePath.startsWith(QLatin1Char('/')))
        return devicePath;
    const QString root = rootDir();
    if (root.isEmpty()) {
        if (isDevice())
            return devicePath;
        // A loop that keeps asking must not flood the log: the first ones and then every 1000th.
        const int n = ++g_refusedCount;
        if (n <= 20 || n % 1000 == 0)
            qWarning().noquote() << "platform: no root is set, refused the device path"
                                 << devicePath << QStringLiteral("(%1 so far)").arg(n);
        if (NoRootHandler handler = g_noRootHandler)
            handler(devicePath);
        // A path already under the refused area is returned as it is, so mapping it twice does not
        // nest it.
        if (devicePath.startsWith(QLatin1String(kRefusedPath) + QLatin1Char('/')))
            return devicePath;
        return QLatin1String(kRefusedPath) + cleanDevicePath(devicePath);
    }
    if (devicePath == root)
        return root;
    // An already mapped path is cleaned within the root, not prefixed again: root "/r" and
    // "/r/a/../b" give "/r/b"; "/rx" does not match.
    if (devicePath.startsWith(root + QLatin1Char('/'))) // already mapped
        return root + cleanDevicePath(devicePath.mid(root.size()));
    // Root "/r" and "/etc/../../x" give "/r/x": the extra ".." stops at the top.
    return root + cleanDevicePath(devicePath);
}

QString devicePath(const QString &mappedPath)
{
    const QString root = rootDir();
    if (root.isEmpty())
        return mappedPath;
    if (mappedPath == root)
        return QStringLiteral("/");
    if (mappedPath.startsWith(root + QLatin1Char('/')))
        return mappedPath.mid(root.size());
    return mappedPath;
}

bool isInsideRoot(const QString &mappedPath)
{
    const QString root = rootDir();
    // With no root, only the device build counts every path as inside.
    if (root.isEmpty())
        return isDevice();
    // The path is made absolute and cleaned first, so ".." segments are resolved before the prefix
    // test.
    const QString clean = QDir::cleanPath(QFileInfo(mappedPath).absoluteFilePath());
    return clean == root || clean.startsWith(root + QLatin1Char('/'));
}

QString appDir()
{
    return path(QStringLiteral("/usr/local/VantorialK7"));
}

} // namespace Platform
