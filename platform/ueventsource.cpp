/*
 * Receives device events and emits each as uevent(action, devPath, properties). On the device they
 * come from the kernel's uevent netlink group; on a host they come from a Unix datagram socket at
 * /run/uevent under the root. start() creates and binds the non-blocking socket and hangs a
 * QSocketNotifier on it. readEvents() drains every waiting datagram when that notifier fires, and
 * parse() splits each one. stop() undoes start(), including removing the host socket file.
 */
#include "ueventsource.h"

#include "fdio.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

#ifdef VK7_DEVICE
#include <linux/netlink.h>
#else
#include "platformroot.h"
#include "unixsocket.h"

#include <sys/un.h>
#endif

namespace {
// The kernel never sends more than 2 KiB per event.
constexpr int kMaxDatagram = 4096;

// Builds "what: reason" from the current errno, so it must run before anything else changes errno.
QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}
} // namespace

UeventSource::UeventSource(QObject *parent)
    : QObject(parent)
{
    // Registering the type lets uevent be delivered over queued connections to objects on other
    // threads.
    qRegisterMetaType<UeventProperties>("UeventProperties");
}

UeventSource::~UeventSource()
{
    stop();
}

bool UeventSource::start(QString *error)
{
    if (isActive())
        return true;
#ifdef VK7_DEVICE
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK,
                            NETLINK_KOBJECT_UEVENT);
#else
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
#endif
    if (fd < 0) {
        if (error)
            *error = systemError("error getting socket");
        return false;
    }
#ifdef VK7_DEVICE
    // A burst of plug events must not overflow the queue while the GUI is busy.
    const int bufferSize = 16 * 1024 * 1024;
    // SO_RCVBUFFORCE can exceed the system limit but needs privilege. If it is refused, SO_RCVBUF
    // is tried instead, which the kernel caps at its maximum.
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &bufferSize, sizeof(bufferSize)) != 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof(bufferSize));
    sockaddr_nl addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.nl_family = AF_NETLINK;
    addr.nl_pid = 0; // the kernel picks a free port, so several sources may coexist
    addr.nl_groups = 1; // the kernel's own event group
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) == 0;
#else
    const QString path = Platform::path(QStringLiteral("/run/uevent"));
    sockaddr_un addr;
    bool bound = UnixSocket::address(path, &addr);
    // A false from UnixSocket::address sets no errno of its own, so ENAMETOOLONG is put there for
    // the bind-failure message.
    if (!bound)
        errno = ENAMETOOLONG;
    if (bound) {
        ::unlink(addr.sun_path); // left by an earlier run
        bound = ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) == 0;
    }
    // Remembered only when this source bound it, so stop() removes no file it did not create.
    if (bound)
        m_boundPath = path;
#endif
    if (!bound) {
        if (error)
            *error = systemError("bind failed");
        ::close(fd);
        return false;
    }
    m_socket = fd;
    // The notifier is a child of this object and is deleted again by stop().
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &UeventSource::readEvents);
    return true;
}

void UeventSource::stop()
{
    // The notifier goes before the socket is closed, so it never watches a closed descriptor.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    if (!m_boundPath.isEmpty())
        QFile::remove(m_boundPath);
    m_boundPath.clear();
}

bool UeventSource::parse(const QByteArray &datagram, QString *action, QString *devPath,
                         UeventProperties *properties)
{
    // An event is a header of the form action@devpath followed by NUL-separated KEY=VALUE fields.
    // For example, add@/block/sda, then ACTION=add, then DEVNAME=sda gives action add, devPath
    // /block/sda and two properties.
    const QList<QByteArray> fields = datagram.split('\0');
    const QByteArray &header = fields.first();
    const int at = header.indexOf('@');
    // A header with no '@', or one that starts with it, is not an event. The outputs are then left
    // untouched.
    if (at <= 0)
        return false;
    *action = QString::fromUtf8(header.left(at));
    *devPath = QString::fromUtf8(header.mid(at + 1));
    properties->clear();
    for (int i = 1; i < fields.size(); ++i) {
        const QByteArray &field = fields.at(i);
        const int eq = field.indexOf('=');
        // Fields with no '=' or an empty key are skipped, including the empty field after a
        // trailing NUL.
        if (eq > 0)
            properties->insert(QString::fromUtf8(field.left(eq)),
                               QString::fromUtf8(field.mid(eq + 1)));
    }
    return true;
}

void UeventSource::readEvents()
{
    // Drain the queue: the notifier fires once for any number of waiting events.
    while (m_socket >= 0) {
        char buffer[kMaxDatagram];
        iovec iov = {buffer, sizeof(buffer)};
        msghdr msg;
        std::memset(&msg, 0, sizeof(msg));
        msg.msg_iov = &iov;
        msg.msg_iovlen = 1;
#ifdef VK7_DEVICE
        sockaddr_nl sender;
        msg.msg_name = &sender;
        msg.msg_namelen = sizeof(sender);
#endif
        // A negative result ends the drain, including EAGAIN once the queue is empty; 0 ends it
        // too.
        const ssize_t n = FdIo::retry([&] { return ::recvmsg(m_socket, &msg, 0); });
        if (n <= 0)
            return;
        if (msg.msg_flags & MSG_TRUNC)
            continue; // no real event is this long; a cut one would mislead
#ifdef VK7_DEVICE
        // Any local process may send to the group; only the kernel speaks for devices.
        if (msg.msg_namelen != sizeof(sender) || sender.nl_pid != 0)
            continue;
#endif
        QString action;
        QString devPath;
        UeventProperties properties;
        if (parse(QByteArray(buffer, int(n)), &action, &devPath, &properties))
            emit uevent(action, devPath, properties);
    }
}
