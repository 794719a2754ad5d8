#ifndef NETINTERFACE_H
#define NETINTERFACE_H

#include <QString>

// What the LIS link and its settings screen learn of a network interface.
// The instrument asks the kernel (interface list, socket ioctls,
// /sys/class/net); a host build reads k7sim's network model under the root
// and never looks at the host's own interfaces.
namespace NetInterface {

struct State
{
    bool found = false;
    bool up = false; // administratively up
    bool running = false; // carrier: a cable (or association) is there
    bool loopback = false;
    QString hardwareAddress; // "aa:bb:cc:dd:ee:ff"
    QString ipv4; // first IPv4 address, empty when none
};

State state(const QString &name);

// The first usable IPv4 address of an interface that is up, not a loopback
// and has a hardware address; "" otherwise (also for an empty name).
QString localIpv4(const QString &name);

// Asks the kernel for an interface's address (and, with withHardware, its
// hardware address, "%02x:..." in *hardware when given) through a probe
// socket, the way the board's tools do.
enum class Probe { Ok, NoSocket, IoctlFailed };
Probe probe(const QString &name, QString *ipv4, bool withHardware, QString *errorText = nullptr,
            QString *hardware = nullptr);

// True when "/sys/class/net/<name>/operstate", trimmed, reads "up".
bool operstateUp(const QString &name);

// SO_KEEPALIVE with the given idle, interval (seconds) and probe count.
bool setKeepAlive(qintptr socket, int idleSec, int intervalSec, int count);

// True only for a dotted-quad IPv4 address.
bool isIpv4(const QString &text);
// True only for six hex pairs joined by ":".
bool isHardwareAddress(const QString &text);

// Host builds: where k7sim's network model keeps one interface's state.
QString modelFile(const QString &name);

} // namespace NetInterface

#endif // NETINTERFACE_H
