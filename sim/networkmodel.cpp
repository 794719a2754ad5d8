/*
 * Models the board's eth0 and wlan0 and the network around them. The constructor sets the
 * defaults, start merges the scenario section, and every interface's state is written as files
 * under the root, with the ip and udhcpc command answers beside them. Events change one interface
 * or the DHCP answer and rewrite only the files affected.
 */
#include "networkmodel.h"

#include "platform/platformroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

namespace {
// Maps the device path under the root and creates its parent directories. A file that cannot be
// opened is skipped without notice.
void writeFile(const QString &devicePath, const QByteArray &data)
{
    const QString mapped = Platform::path(devicePath);
    QDir().mkpath(QFileInfo(mapped).absolutePath());
    QFile f(mapped);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}
} // namespace

NetworkModel::NetworkModel(QObject *parent)
    : SimModel(parent)
{
    // eth0 starts up with its cable in. wlan0 has only a MAC, so it stays absent until the
    // scenario names it or a "wlan-up" event arrives.
    Iface eth0;
    eth0.present = true;
    eth0.up = true;
    eth0.carrier = true;
    eth0.ipv4 = QStringLiteral("192.168.1.20");
    eth0.mac = QStringLiteral("00:1e:06:31:4a:10");
    m_ifaces.insert(QStringLiteral("eth0"), eth0);
    Iface wlan0;
    wlan0.mac = QStringLiteral("00:1e:06:31:4a:11");
    m_ifaces.insert(QStringLiteral("wlan0"), wlan0);
}

bool NetworkModel::start(const QJsonObject &s, QString *error)
{
    Q_UNUSED(error)
    for (auto it = m_ifaces.begin(); it != m_ifaces.end(); ++it) {
        // Interfaces the section does not name keep their defaults, and keys other than the two
        // interface names are not read as interfaces.
        if (!s.contains(it.key()))
            continue;
        const QJsonObject o = s.value(it.key()).toObject();
        it->present = true;
        // An interface named in the section defaults to up, its carrier follows up, and a down
        // interface loses its default address. For example, {"eth0": {"up": false}} gives up
        // false, carrier false and ipv4 "".
        it->up = o.value(QLatin1String("up")).toBool(true);
        it->carrier = o.value(QLatin1String("carrier")).toBool(it->up);
        it->ipv4 = o.value(QLatin1String("ipv4")).toString(it->up ? it->ipv4 : QString());
        it->mac = o.value(QLatin1String("mac")).toString(it->mac);
    }
    m_gateway = s.value(QLatin1String("gateway")).toString(m_gateway);
    m_dhcp = s.value(QLatin1String("dhcp")).toString(m_dhcp);
    m_dhcpAddress = s.value(QLatin1String("dhcpAddress")).toString(m_dhcpAddress);
    // Every interface is written, so an absent one has its files removed.
    for (auto it = m_ifaces.cbegin(); it != m_ifaces.cend(); ++it)
        write(it.key());
    writeAnswers();
    return true;
}

void NetworkModel::event(const QJsonObject &e)
{
    const QString name = e.value(QLatin1String("event")).toString();
    // Both names exist from the constructor, so operator[] adds no entry here.
    Iface &eth0 = m_ifaces[QStringLiteral("eth0")];
    Iface &wlan0 = m_ifaces[QStringLiteral("wlan0")];
    if (name == QLatin1String("cable-pull")) {
        eth0.carrier = false;
        write(QStringLiteral("eth0"));
    } else if (name == QLatin1String("cable-plug")) {
        eth0.carrier = true;
        write(QStringLiteral("eth0"));
    } else if (name == QLatin1String("wlan-up")) {
        wlan0.present = wlan0.up = wlan0.carrier = true;
        // An address already given to wlan0 is kept; only an empty one gets 192.168.8.30.
        if (wlan0.ipv4.isEmpty())
            wlan0.ipv4 = QStringLiteral("192.168.8.30");
        write(QStringLiteral("wlan0"));
    } else if (name == QLatin1String("wlan-down")) {
        wlan0.up = wlan0.carrier = false;
        write(QStringLiteral("wlan0"));
    } else if (name == QLatin1String("dhcp")) {
        m_dhcp = e.value(QLatin1String("answer")).toString(m_dhcp);
        writeAnswers();
    } else if (name == QLatin1String("address")) {
        const QString iface = e.value(QLatin1String("iface")).toString();
        if (m_ifaces.contains(iface)) {
            // A missing ipv4 key gives an empty string, which clears the address.
            m_ifaces[iface].ipv4 = e.value(QLatin1String("ipv4")).toString();
            write(iface);
        }
    }
}

void NetworkModel::write(const QString &name)
{
    const Iface &i = m_ifaces.value(name);
    const QString sys = QStringLiteral("/sys/class/net/") + name;
    // An absent interface has its state file and its /sys/class/net directory removed.
    if (!i.present) {
        QFile::remove(Platform::path(QStringLiteral("/var/lib/k7sim/network/") + name));
        QDir(Platform::path(sys)).removeRecursively();
        return;
    }
    // An interface that is down holds no address; a running one without a
    // carrier keeps its address but the kernel reports the link down.
    const bool running = i.up && i.carrier;
    // The carrier line holds running, not the raw carrier flag, and ipv4 is blank while down. For
    // example, up with no cable writes up=1, carrier=0 and the address.
    writeFile(QStringLiteral("/var/lib/k7sim/network/") + name,
              QStringLiteral("up=%1\ncarrier=%2\nmac=%3\nipv4=%4\n")
                      .arg(i.up ? 1 : 0)
                      .arg(running ? 1 : 0)
                      .arg(i.mac, i.up ? i.ipv4 : QString())
                      .toUtf8());
    writeFile(sys + QStringLiteral("/operstate"), running ? "up\n" : "down\n");
    writeFile(sys + QStringLiteral("/carrier"), running ? "1\n" : "0\n");
}

void NetworkModel::writeAnswers()
{
    // "ip route show dev <if>" prints the routes of the interface; "ip route
    // add" prints nothing, which the same answer gives it as well.
    writeFile(QStringLiteral("/var/lib/k7sim/answers/ip"),
              QStringLiteral("0\ndefault via %1 dev eth0 \n%2/24 dev eth0 scope link\n")
                      .arg(m_gateway,
                           m_gateway.section(QLatin1Char('.'), 0, 2) + QStringLiteral(".0"))
                      .toUtf8());
    // Any dhcp value other than "timeout" gives the lease answer with dhcpAddress.
    if (m_dhcp == QLatin1String("timeout")) {
        writeFile(QStringLiteral("/var/lib/k7sim/answers/udhcpc"), "timeout\n");
    } else {
        writeFile(QStringLiteral("/var/lib/k7sim/answers/udhcpc"),
                  QStringLiteral("0\nudhcpc: lease of %1 obtained\n").arg(m_dhcpAddress).toUtf8());
    }
}
