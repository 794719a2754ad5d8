#include "fuzztarget.h"

#include "data/globalvariable.h"
#include "network/wificonfig.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// The WLAN link against a fake supplicant on its control socket: the fuzz
// input is what the supplicant answers and the events it sends.
namespace {

// The supplicant's limit for one control datagram.
constexpr int kMaxDatagram = 4096;
// What the link reads of one BSS answer.
constexpr int kBssAnswerBytes = 2047;
constexpr int kMaxSteps = 64;

using FuzzTarget::fail;

// wpa_supplicant as the control-interface library meets it: a Unix datagram
// socket in the control directory that answers each request datagram with
// one datagram to its sender and sends events to the connections that
// attached. The answers to data requests come from the input, in the order
// of the requests; PING, ATTACH and DETACH get the supplicant's own answers
// unless the input took them over; with no answer left the supplicant's own
// answer stands in. It lives for the whole run; begin() gives each input a
// fresh one.
class FakeSupplicant
{
public:
    FakeSupplicant()
    {
        const QString dir = Platform::path(QStringLiteral("/var/run/wpa_supplicant"));
        QDir().mkpath(dir);
        const QByteArray path = QFile::encodeName(dir + QStringLiteral("/wlan0"));
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        if (size_t(path.size()) >= sizeof(addr.sun_path))
            fail("the control socket's path is too long");
        std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
        ::unlink(path.constData());
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0
            || ::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
            fail("no control socket for the fake supplicant");
        m_path = path;
        m_log = !qEnvironmentVariableIsEmpty("VK7_FUZZ_LOG");
        m_thread = std::thread([this] { serve(); });
    }

    ~FakeSupplicant()
    {
        m_stop = true;
        const char b = 0;
        if (::write(m_wake[1], &b, 1) < 0)
            std::fprintf(stderr, "fake supplicant: no wake-up\n");
        m_thread.join();
        ::close(m_fd);
        ::close(m_wake[0]);
        ::close(m_wake[1]);
        ::unlink(m_path.constData());
    }

    FakeSupplicant(const FakeSupplicant &) = delete;
    FakeSupplicant &operator=(const FakeSupplicant &) = delete;

    void begin()
    {
        QMutexLocker lock(&m_mutex);
        m_answers.clear();
        m_takeOverControl = false;
        m_monitor.clear();
        m_requests.clear();
        m_taken.clear();
        m_names.clear();
        m_oddNames = false;
    }

    void queueAnswer(const QByteArray &answer)
    {
        QMutexLocker lock(&m_mutex);
        m_answers.append(answer);
    }

    // The next PING, ATTACH or DETACH is answered from the input.
    void takeOverNextControl()
    {
        QMutexLocker lock(&m_mutex);
        m_takeOverControl = true;
    }

    // An event to the attached connection; false when none is attached.
    bool sendEvent(const QByteArray &event)
    {
        QByteArray to;
        {
            QMutexLocker lock(&m_mutex);
            to = m_monitor;
        }
        if (to.isEmpty())
            return false;
        return sendTo(to, event.left(kMaxDatagram));
    }

    QList<QByteArray> requests() const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests;
    }

    // The answer the library took for request n.
    QByteArray answerTo(int n) const
    {
        QMutexLocker lock(&m_mutex);
        return m_taken.value(n);
    }

    // The names the BSS answers printed, as the supplicant's escapes give
    // them; false when one of them was no printing of the supplicant's.
    bool names(QSet<QByteArray> *out) const
    {
        QMutexLocker lock(&m_mutex);
        *out = m_names;
        return !m_oddNames;
    }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            if (::poll(fds, 2, 1000) <= 0 || !(fds[0].revents & POLLIN))
                continue;
            char buf[kMaxDatagram];
            sockaddr_un from {};
            socklen_t fromLen = sizeof(from);
            const ssize_t n = ::recvfrom(m_fd, buf, sizeof(buf), MSG_DONTWAIT,
                                         reinterpret_cast<sockaddr *>(&from), &fromLen);
            if (n < 0 || fromLen <= offsetof(sockaddr_un, sun_path))
                continue;
            const QByteArray sender(
                    from.sun_path,
                    int(strnlen(from.sun_path, fromLen - offsetof(sockaddr_un, sun_path))));
            answer(QByteArray(buf, int(n)), sender);
        }
    }

    void answer(const QByteArray &request, const QByteArray &sender)
    {
        QMutexLocker lock(&m_mutex);
        m_requests.append(request);
        const bool control = request == "PING" || request == "ATTACH" || request == "DETACH";
        const bool fromInput = !control || m_takeOverControl;
        if (control)
            m_takeOverControl = false;
        for (;;) {
            const QByteArray reply = fromInput && !m_answers.isEmpty() ? m_answers.takeFirst()
                                                                       : ownAnswer(request);
            if (m_log)
                std::fprintf(stderr, "supplicant: '%s' -> '%s'\n", request.constData(),
                             reply.left(80).toPercentEncoding(" =[]-<>").constData());
            sendTo(sender, reply);
            // The library takes a datagram that begins as an event does for
            // one and waits on for the answer.
            if (reply.startsWith('<') || (reply.size() > 6 && reply.startsWith("IFNAME=")))
                continue;
            m_taken.append(reply);
            if (request == "ATTACH" && reply.startsWith("OK"))
                m_monitor = sender;
            if (request == "DETACH" && sender == m_monitor)
                m_monitor.clear();
            if (request.startsWith("BSS ")) {
                noteNames(reply);
                noteNames(reply.left(kBssAnswerBytes));
            }
            return;
        }
    }

    static QByteArray ownAnswer(const QByteArray &request)
    {
        if (request == "PING")
            return "PONG\n";
        if (request.startsWith("BSS "))
            return "FAIL\n";
        if (request == "ADD_NETWORK")
            return "0\n";
        return "OK\n";
    }

    bool sendTo(const QByteArray &to, const QByteArray &data)
    {
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, to.constData(),
                    size_t(qMin(to.size(), int(sizeof(addr.sun_path) - 1))));
        return ::sendto(m_fd, data.constData(), size_t(data.size()), MSG_DONTWAIT,
                        reinterpret_cast<sockaddr *>(&addr), sizeof(addr))
                == data.size();
    }

    void noteNames(const QByteArray &answer)
    {
        for (const QByteArray &line : answer.split('\n')) {
            if (!line.startsWith("ssid="))
                continue;
            QByteArray name;
            if (unprint(line.mid(5), &name))
                m_names.insert(name);
            else
                m_oddNames = true;
        }
    }

    // The supplicant prints a name with C escapes: backslash, quote, \e, \n,
    // \r, \t and \xHH for every other byte outside printable ASCII.
    static bool unprint(const QByteArray &printed, QByteArray *name)
    {
        for (int i = 0; i < printed.size(); ++i) {
            const uchar c = uchar(printed.at(i));
            if (c < 0x20 || c >= 0x7f)
                return false;
            if (c != '\\') {
                name->append(char(c));
                continue;
            }
            if (++i >= printed.size())
                return false;
            switch (printed.at(i)) {
            case '\\':
                name->append('\\');
                break;
            case '"':
                name->append('"');
                break;
            case 'e':
                name->append('\033');
                break;
            case 'n':
                name->append('\n');
                break;
            case 'r':
                name->append('\r');
                break;
            case 't':
                name->append('\t');
                break;
            case 'x': {
                bool ok = false;
                const QByteArray hex = printed.mid(i + 1, 2);
                const int value = hex.toInt(&ok, 16);
                if (hex.size() != 2 || !ok || !std::isxdigit(uchar(hex.at(0)))
                    || !std::isxdigit(uchar(hex.at(1))))
                    return false;
                name->append(char(value));
                i += 2;
                break;
            }
            default:
                return false;
            }
        }
        return true;
    }

    int m_fd = -1;
    int m_wake[2] = {-1, -1};
    QByteArray m_path;
    bool m_log = false;
    std::atomic<bool> m_stop {false};
    std::thread m_thread;
    mutable QMutex m_mutex;
    QList<QByteArray> m_answers;
    bool m_takeOverControl = false;
    QByteArray m_monitor; // the attached connection's address
    QList<QByteArray> m_requests;
    QList<QByteArray> m_taken; // per request
    QSet<QByteArray> m_names;
    bool m_oddNames = false;
};

// The input, a piece at a time: a segment is a length byte (255: two more,
// big-endian) and that many bytes; the last takes what is left.
class Script
{
public:
    explicit Script(const QByteArray &data)
        : m_data(data)
    { }

    bool atEnd() const { return m_at >= m_data.size(); }
    uchar byte() { return atEnd() ? 0 : uchar(m_data.at(m_at++)); }
    QByteArray segment()
    {
        int length = byte();
        if (length == 255)
            length = byte() << 8 | byte();
        const QByteArray s = m_data.mid(m_at, length);
        m_at += s.size();
        return s;
    }

private:
    QByteArray m_data;
    int m_at = 0;
};

// The key management a BSS's flags ask for, as the link derives it.
int expectedMode(const QString &flags)
{
    static const QVector<QPair<QString, int>> markers {{QStringLiteral("[WPA2-EAP"), 7},
                                                       {QStringLiteral("[WPA-EAP"), 5},
                                                       {QStringLiteral("[WPA2-PSK"), 6},
                                                       {QStringLiteral("[WPA-PSK"), 4}};
    int mode = 0;
    for (const auto &marker : markers) {
        if (flags.contains(marker.first)) {
            mode = marker.second;
            break;
        }
    }
    if (mode == 0 && flags.contains(QLatin1String("WEP")) && !flags.contains(QLatin1String("-CCMP"))
        && !flags.contains(QLatin1String("-TKIP")))
        mode = 1;
    return mode;
}

// The bytes of a network's ssid value as the supplicant reads its
// SET_NETWORK: between double quotes, or hexadecimal digits (none for a
// hidden network's empty name).
bool ssidValue(const QByteArray &value, QByteArray *out)
{
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
        *out = value.mid(1, value.size() - 2);
        return true;
    }
    if (value.size() % 2 != 0)
        return false;
    for (const char c : value) {
        if (!std::isxdigit(uchar(c)))
            return false;
    }
    *out = QByteArray::fromHex(value);
    return true;
}

void checkList(const QVector<WifiMessage> &list, FakeSupplicant &peer)
{
    QSet<QByteArray> names;
    const bool printed = peer.names(&names);
    names.insert(QByteArray()); // a BSS without an ssid line
    for (const WifiMessage &m : list) {
        if (printed && !names.contains(m.ssidOnAir()))
            fail("a network listed under a name no answer gave");
        if (!m.level.isEmpty()) {
            bool ok = false;
            const int level = m.level.toInt(&ok);
            if (!ok || level < 0 || level > 100 || QString::number(level) != m.level)
                fail("a signal level outside 0..100 listed");
        }
    }
}

// The operator picks a network of the last scan (or one named before any
// scan) and gives its password.
void chooseAndConnect(WiFiConfig &wifi, FakeSupplicant &peer, const QByteArray &segment)
{
    const QVector<WifiMessage> list = wifi.scanListForTest();
    WifiMessage target;
    if (list.isEmpty()) {
        target.ssid = QStringLiteral("Lab");
        target.frequency = QStringLiteral("2412");
        target.level = QStringLiteral("72");
        target.flags = QStringLiteral("[WPA2-PSK-CCMP][ESS]");
    } else {
        target = list.at((segment.isEmpty() ? 0 : uchar(segment.at(0))) % list.size());
    }
    const QString password = QString::fromUtf8(segment.mid(1));
    const int mode = wifi.paramsFromScanResults(target);
    if (mode != expectedMode(target.flags))
        fail("a key management other than the flags ask for taken");
    wifi.setconnect(target, password, false);
    WifiMessage shown;
    wifi.getConnectWifiInfo(shown);
    if (shown.ssidOnAir() != target.ssidOnAir() || shown.level != target.level
        || shown.flags != target.flags || shown.frequency != target.frequency)
        fail("the network being connected reads back as another");
    const int before = peer.requests().size();
    wifi.ConnectToWifi();
    const QList<QByteArray> sent = peer.requests().mid(before);
    for (const QByteArray &cmd : sent) {
        const QList<QByteArray> words = cmd.split(' ');
        if (words.size() < 4 || words.at(0) != "SET_NETWORK" || words.at(2) != "ssid")
            continue;
        QByteArray ssid;
        if (!ssidValue(cmd.mid(cmd.indexOf(" ssid ") + 6), &ssid) || ssid != target.ssidOnAir())
            fail("the supplicant was given another name than the chosen network's");
    }
}

// One setting of a network, as the WLAN screens' helpers set it: 0 when
// the supplicant answered "OK", -1 for any other answer, and nothing sent
// for a command over the supplicant's limit.
void setParam(WiFiConfig &wifi, FakeSupplicant &peer, const QByteArray &segment)
{
    static const char *const fields[]
            = {"ssid", "psk", "key_mgmt", "priority", "password", "scan_ssid"};
    const int id = segment.isEmpty() ? 0 : uchar(segment.at(0));
    const uchar how = segment.size() > 1 ? uchar(segment.at(1)) : 0;
    const char *field = fields[(how >> 1) % (sizeof(fields) / sizeof(*fields))];
    const QByteArray value = segment.mid(2);
    const int before = peer.requests().size();
    const int r = wifi.setNetworkParam(id, field, value.constData(), how & 1);
    const int sent = peer.requests().size() - before;
    const int length
            = QByteArray("SET_NETWORK " + QByteArray::number(id) + ' ' + field + ' ').size()
            + int(qstrlen(value.constData())) + ((how & 1) ? 2 : 0);
    if (sent == 0 && r != -1 && !(r == WiFiConfig::kValueTooLong && length > 255))
        fail("a setting refused unsent without being too long");
    if (sent == 1 && r != (peer.answerTo(before).startsWith("OK") ? 0 : -1))
        fail("a setting's result is not what the supplicant answered");
    if (sent > 1)
        fail("one setting sent more than once");
}

// A WEP key goes unquoted only when it is 10, 26 or 32 hexadecimal digits.
void wepKey(WiFiConfig &wifi, FakeSupplicant &peer, const QByteArray &segment)
{
    const QString key = QString::fromUtf8(segment);
    wifi.setpid(key);
    const int before = peer.requests().size();
    wifi.writeWepKey(0, 0);
    const QList<QByteArray> sent = peer.requests().mid(before);
    if (key.isEmpty() && !sent.isEmpty())
        fail("an empty WEP key sent");
    bool hex = key.size() == 10 || key.size() == 26 || key.size() == 32;
    for (const QChar c : key)
        hex = hex && c.unicode() < 0x80 && std::isxdigit(c.unicode());
    const QByteArray value = hex ? key.toUtf8() : '"' + key.toUtf8() + '"';
    for (const QByteArray &cmd : sent) {
        if (cmd != "SET_NETWORK 0 wep_key0 " + value)
            fail("a WEP key sent in another form than its digits ask for");
    }
}

// The DHCP client of the last association ends with the input's exit code.
void dhcpEnds(WiFiConfig &wifi, const QByteArray &segment)
{
    const QList<ProcessHandle *> clients
            = wifi.findChildren<ProcessHandle *>(QString(), Qt::FindDirectChildrenOnly);
    if (!clients.isEmpty() && clients.last()->isRunning())
        emit clients.last()->finished(segment.isEmpty() ? 0 : int(qint8(segment.at(0))));
}

} // namespace

// The WLAN link's requests, events and scan reading against a supplicant
// that answers with the input. The first byte sets the network in use and
// the aging output mode; then each step is an operation byte and, for most,
// one segment. The link's timers are stood in for by their slots, called in
// the input's order. A network listed has a name that an answer printed and
// a level of 0..100; the key management taken is the one the flags ask for;
// the supplicant is given the chosen network's name; a setting's result is
// the supplicant's answer; a WEP key is quoted unless it is hexadecimal.
VK7_FUZZ_TARGET(wlanpeer)
{
    static FakeSupplicant peer;
    // Saved networks for the automatic run; the link saves the ones it joins.
    static const QByteArray saved = "[Global]\nwifiCount=2\n[Wifi-1]\nssid=Lab\npasswd=labpass1\n"
                                    "[Wifi-2]\nssid=Ward 3\npasswd=wardpass\n";
    const QString savedFile = FuzzTarget::writeFile(QStringLiteral("wifipasswd.ini"), saved);
    const int nettype = GlobalVariable::gs_nettype;
    const int netstate = GlobalVariable::gs_netstate;
    const int outputType = GlobalVariable::sOutputMsgType;
    const QString connected = GlobalVariable::gs_wificonnectname;
    peer.begin();

    Script script(data);
    const uchar setting = script.byte();
    GlobalVariable::gs_nettype = setting % 4;
    GlobalVariable::gs_netstate = 5;
    GlobalVariable::sOutputMsgType = (setting >> 2) & 1;
    GlobalVariable::gs_wificonnectname = QString();
    {
        WiFiConfig wifi;
        QObject::connect(&wifi,
                         QOverload<QVector<WifiMessage>>::of(&WiFiConfig::Signals_WiFi_scanResults),
                         [](const QVector<WifiMessage> &list) { checkList(list, peer); });
        for (int step = 0; step < kMaxSteps && !script.atEnd(); ++step) {
            switch (script.byte() % 17) {
            case 0:
                peer.queueAnswer(script.segment());
                break;
            case 1: // the event poll
                peer.sendEvent(script.segment());
                QMetaObject::invokeMethod(&wifi, "Time3out", Qt::DirectConnection);
                break;
            case 2:
                wifi.Scan();
                break;
            case 3:
                wifi.AutoConnectToWiFi();
                break;
            case 4:
                chooseAndConnect(wifi, peer, script.segment());
                break;
            case 5:
                dhcpEnds(wifi, script.segment());
                break;
            case 6:
                wifi.cloudSessionUp();
                break;
            case 7:
                wifi.openCtrlConnection();
                break;
            case 8:
                peer.takeOverNextControl();
                break;
            case 9:
                wifi.removeNetwork(QString::fromUtf8(script.segment()));
                break;
            case 10:
                setParam(wifi, peer, script.segment());
                break;
            case 11:
                wepKey(wifi, peer, script.segment());
                break;
            case 12: // the WLAN list screen's scan
                wifi.setScanCount(0);
                wifi.Scan();
                break;
            case 13:
                QMetaObject::invokeMethod(&wifi, "Slots_WiFitimeout", Qt::DirectConnection);
                break;
            case 14:
                QMetaObject::invokeMethod(&wifi, "Time2out", Qt::DirectConnection);
                break;
            case 15:
                wifi.Init();
                break;
            default:
                wifi.TerminateProcess();
                break;
            }
        }
    }
    // The link's delayed requests outlive it in the thread's timers until they
    // are due (a few real milliseconds); each run lets the due ones go.
    QCoreApplication::processEvents();
    GlobalVariable::gs_nettype = nettype;
    GlobalVariable::gs_netstate = netstate;
    GlobalVariable::sOutputMsgType = outputType;
    GlobalVariable::gs_wificonnectname = connected;
    QFile::remove(savedFile);
    // The link's commands are recorded: the journal must not grow per input.
    QFile::remove(CommandRunner::journalPath());
}
