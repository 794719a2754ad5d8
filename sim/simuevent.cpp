/*
 * Builds kernel-style uevent messages and sends each one as a single datagram to the Unix socket
 * at the mapped /run/uevent path. format() lays out the message, and send() opens a fresh socket
 * for every event. Sequence numbers increase per SimUevent instance.
 */
#include "simuevent.h"

#include "platform/platformroot.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

QByteArray SimUevent::format(const QString &action, const QString &devpath, const Fields &fields,
                             quint64 seqnum)
{
    // With action "add" and devpath "/d", the message is
    // "add@/d\0ACTION=add\0DEVPATH=/d\0…SEQNUM=1\0": every field ends with a NUL, the last one
    // too.
    QByteArray out = action.toUtf8() + '@' + devpath.toUtf8() + '\0';
    auto add = [&out](const QString &key, const QString &value) {
        out += key.toUtf8() + '=' + value.toUtf8() + '\0';
    };
    add(QStringLiteral("ACTION"), action);
    add(QStringLiteral("DEVPATH"), devpath);
    for (const auto &field : fields)
        add(field.first, field.second);
    add(QStringLiteral("SEQNUM"), QString::number(seqnum));
    return out;
}

bool SimUevent::send(const QString &action, const QString &devpath, const Fields &fields)
{
    const QByteArray path = Platform::path(QStringLiteral("/run/uevent")).toLocal8Bit();
    sockaddr_un addr;
    memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // sun_path must keep the NUL left by the memset, so a path exactly its size is refused.
    if (size_t(path.size()) >= sizeof addr.sun_path)
        return false;
    memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The number is taken before sending, so a failed send still uses one up.
    const QByteArray datagram = format(action, devpath, fields, ++m_seqnum);
    // Never block the instrument on a program that stopped reading.
    const ssize_t n = ::sendto(fd, datagram.constData(), size_t(datagram.size()), MSG_DONTWAIT,
                               reinterpret_cast<const sockaddr *>(&addr), sizeof addr);
    ::close(fd);
    // A failed or short send gives false, as does a full queue, since MSG_DONTWAIT makes it fail
    // instead of waiting.
    return n == datagram.size();
}
