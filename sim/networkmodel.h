#ifndef NETWORKMODEL_H
#define NETWORKMODEL_H

#include "simmodel.h"

#include <QMap>

// The board's two network interfaces, wired eth0 and wireless wlan0, with
// what the network around them answers: the gateway that "ip route show dev"
// prints and whether a DHCP server answers "udhcpc".
//
// State is kept under the root, where the program's network seam reads it:
//   /var/lib/k7sim/network/<if>   "key=value" lines: up, carrier, mac, ipv4
//   /sys/class/net/<if>/operstate "up" or "down"
//   /sys/class/net/<if>/carrier   "1" or "0"
// and the scripted command answers /var/lib/k7sim/answers/ip and .../udhcpc.
//
// Scenario section "network" (every key optional):
//   eth0, wlan0   {"up": bool, "carrier": bool, "ipv4": "a.b.c.d", "mac": "..."}
//                 (eth0 defaults: up, cable in, 192.168.1.20; wlan0: absent)
//   gateway       the gateway route lines name ("192.168.1.1")
//   dhcp          "ok" (the server answers) or "timeout" (no server:
//                 udhcpc does not end within its wait) ("ok")
//   dhcpAddress   the lease named in udhcpc's answer ("192.168.1.50"); the
//                 address eth0 then holds is set with the "address" event
// Events: "cable-pull", "cable-plug" (eth0 carrier), "wlan-up", "wlan-down",
//   "dhcp" {"answer": "ok"|"timeout"}, "address" {"iface", "ipv4"}.
class NetworkModel : public SimModel
{
    Q_OBJECT
public:
    explicit NetworkModel(QObject *parent = nullptr);

    QString section() const override { return QStringLiteral("network"); }
    bool start(const QJsonObject &section, QString *error) override;
    void event(const QJsonObject &event) override;

private:
    struct Iface
    {
        bool present = false;
        bool up = false;
        bool carrier = false;
        QString ipv4;
        QString mac;
    };
    void write(const QString &name);
    void writeAnswers();

    QMap<QString, Iface> m_ifaces;
    QString m_gateway = QStringLiteral("192.168.1.1");
    QString m_dhcp = QStringLiteral("ok");
    QString m_dhcpAddress = QStringLiteral("192.168.1.50");
};

#endif // NETWORKMODEL_H
