/*
 * Answers questions about a named network interface from a source chosen at build time. On the
 * device build, state reads Qt's interface list and probe asks the kernel through SIOCGIFADDR and
 * SIOCGIFHWADDR on a socket made for the query. On the host build both read a key=value model file
 * whose path modelFile maps under the platform root, so the host's own interfaces are never
 * consulted. localIpv4 builds on state, while the address checks, operstateUp and setKeepAlive
 * stand alone.
 */
#include "netinterface.h"

#include "platformroot.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#ifdef VK7_DEVICE
#include <arpa/inet.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace NetInterface {

namespace {

#ifndef VK7_DEVICE
// The model's file: "key=value" lines (up, carrier, mac, ipv4).
State readModel(const QString &name)
{
    State s;
    if (name.isEmpty())
        return s;
    QFile f(modelFile(name));
    if (!f.open(QIODevice::ReadOnly))
        return s;
    // found is set only once the file opens, so a missing file reads as an absent interface with
    // every field false or empty.
    s.found = true;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &raw : lines) {
        // Lines without '=' are skipped and unknown keys are ignored; a later line overrides an
        // earlier one with the same key.
        const int eq = raw.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = raw.left(eq).trimmed();
        const QString value = QString::fromUtf8(raw.mid(eq + 1).trimmed());
        // Only the exact text "1" counts as true; "true" or "2" read as false.
        if (key == "up")
            s.up = value == QLatin1String("1");
        else if (key == "carrier")
            s.running = value == QLatin1String("1");
        else if (key == "mac")
            s.hardwareAddress = value;
        else if (key == "ipv4")
            s.ipv4 = value;
    }
    // Carrier counts only on an interface that is up, as the device build reads it from the
    // kernel's flags.
    s.running = s.running && s.up;
    return s;
}
#endif

} // namespace

QString modelFile(const QString &name)
{
    return Platform::path(QStringLiteral("/var/lib/k7sim/network/") + name);
}

bool isIpv4(const QString &text)
{
    // split keeps empty parts, so "1..2.3" fails on an empty part and "1.2.3.4." on the count of
    // five.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        // Up to three digits each, so leading zeros pass ("010" reads as 10), while "256" is
        // refused by the range check.
        if (p.isEmpty() || p.size() > 3)
            return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        if (p.toInt() > 255)
            return false;
    }
    return true;
}

bool isHardwareAddress(const QString &text)
{
    // Exactly six pairs, in either case; "-" separators are refused.
    static const QRegularExpression form(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    return form.match(text).hasMatch();
}

State state(const QString &name)
{
#ifdef VK7_DEVICE
    State s;
    const QNetworkInterface iface = QNetworkInterface::interfaceFromName(name);
    if (!iface.isValid())
        return s;
    s.found = true;
    const auto flags = iface.flags();
    s.up = flags & QNetworkInterface::IsUp;
    s.running = flags & QNetworkInterface::IsRunning;
    s.loopback = flags & QNetworkInterface::IsLoopBack;
    s.hardwareAddress = iface.hardwareAddress();
    for (const QNetworkAddressEntry &e : iface.addressEntries()) {
        const QHostAddress a = e.ip();
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isNull()
            && a.toString() != QLatin1String("127.0.0.1")) {
            s.ipv4 = a.toString();
            break;
        }
    }
    return s;
#else
    return readModel(name);
#endif
}

QString localIpv4(const QString &name)
{
    if (name.isEmpty())
        return QString();
    const State s = state(name);
    // The all-zero hardware address counts as none. Carrier is not required: an interface that is
    // up without a cable still gives its address.
    if (!s.found || !s.up || s.loopback
        || s.hardwareAddress.compare(QLatin1String("00:00:00:00:00:00")) == 0)
        return QString();
    return s.ipv4;
}

Probe probe(const QString &name, QString *ipv4, bool withHardware, QString *errorText,
            QString *hardware)
{
#ifdef VK7_DEVICE
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return Probe::NoSocket;
    ifreq req;
    std::memset(&req, 0, sizeof req);
    const QByteArray n = name.toLatin1();
    // The struct is zeroed and at most IFNAMSIZ - 1 bytes are copied, so a long name is cut but
    // stays terminated.
    std::strncpy(req.ifr_name, n.constData(), IFNAMSIZ - 1);
    if (::ioctl(fd, SIOCGIFADDR, &req) < 0) {
        if (errorText)
            *errorText = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return Probe::IoctlFailed;
    }
    const auto *sin = reinterpret_cast<const sockaddr_in *>(&req.ifr_addr);
    // Copied into a QString at once, since inet_ntoa returns a static buffer.
    const QString address = QString::fromLatin1(inet_ntoa(sin->sin_addr));
    // req is reused, and the hardware address lands in the union where the IPv4 address was, so
    // the address has to be taken first.
    if (withHardware && ::ioctl(fd, SIOCGIFHWADDR, &req) < 0) {
        if (errorText)
            *errorText = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return Probe::IoctlFailed;
    }
    ::close(fd);
    // The outputs are written only on full success; a failed hardware query leaves *ipv4
    // untouched.
    if (ipv4)
        *ipv4 = address;
    if (withHardware && hardware) {
        const auto *mac = reinterpret_cast<const unsigned char *>(req.ifr_hwaddr.sa_data);
        *hardware = QString::asprintf("%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2],
                                      mac[3], mac[4], mac[5]);
    }
    return Probe::Ok;
#else
    // The kernel answers only for an interface that exists and holds an address.
    const State s = readModel(name);
    // A model without an ipv4 line fails just like a missing file, with the same text.
    if (!s.found || s.ipv4.isEmpty()) {
        if (errorText)
            *errorText = QStringLiteral("Cannot assign requested address");
        return Probe::IoctlFailed;
    }
    if (ipv4)
        *ipv4 = s.ipv4;
    if (withHardware && hardware)
        *hardware = s.hardwareAddress;
    return Probe::Ok;
#endif
}

bool operstateUp(const QString &name)
{
    // Platform::path maps the sysfs path, so a host build reads the file under the root.
    QFile f(Platform::path(QStringLiteral("/sys/class/net/%1/operstate").arg(name)));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Only "up" counts; any other state, or a file that cannot be opened, gives false.
    return f.readAll().trimmed() == "up";
}

bool setKeepAlive(qintptr socket, int idleSec, int intervalSec, int count)
{
    // Only our own socket's options change; the host's settings stay as they are.
    const int fd = int(socket);
    const int on = 1;
    // && stops at the first option that fails, and the options set before it stay set.
    return ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0
            && ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idleSec, sizeof idleSec) == 0
            && ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &intervalSec, sizeof intervalSec) == 0
            && ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count) == 0;
}

} // namespace NetInterface
