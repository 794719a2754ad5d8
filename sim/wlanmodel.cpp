/*
 * Simulates the WLAN daemon's control socket. start() loads the scenario's BSS list and timings
 * and binds a Unix datagram socket. readRequest() drains each datagram and replies to its sender
 * through answer(). SCAN and ENABLE_NETWORK schedule later work on the instrument clock: a
 * scan-results event, or associate(), which checks the given key against the matching BSS, writes
 * the DHCP answer file and announces the connection. Events reach only ATTACHed clients. m_attempt
 * rises with each association and each REMOVE_NETWORK, so a stale delayed association does
 * nothing.
 */
#include "wlanmodel.h"

#include "platform/clock.h"
#include "platform/platformroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Sent both after a SCAN delay and on the "scan-results" scenario event.
const QByteArray kScanResults("<2>CTRL-EVENT-SCAN-RESULTS ");

// The zeroed struct supplies the terminating NUL, so a path of sizeof(sun_path) bytes or more is
// refused rather than cut short.
bool toAddress(const QByteArray &path, sockaddr_un *addr)
{
    memset(addr, 0, sizeof(*addr));
    addr->sun_family = AF_UNIX;
    if (path.size() >= int(sizeof(addr->sun_path)))
        return false;
    memcpy(addr->sun_path, path.constData(), size_t(path.size()));
    return true;
}

} // namespace

WlanModel::WlanModel(QObject *parent)
    : SimModel(parent)
{ }

WlanModel::~WlanModel()
{
    stop();
}

bool WlanModel::start(const QJsonObject &s, QString *error)
{
    // The order of "networks" sets each BSS's index, which is the n of "BSS n".
    for (const QJsonValue &v : s.value(QLatin1String("networks")).toArray()) {
        const QJsonObject o = v.toObject();
        Bss b;
        b.ssid = ssidFrom(o);
        // Defaults are "[ESS]", level 50 and 2437 MHz; an absent password is empty, which matches
        // a network given no key.
        b.flags = o.value(QLatin1String("flags")).toString(QStringLiteral("[ESS]"));
        b.level = o.value(QLatin1String("level")).toInt(50);
        b.frequency = o.value(QLatin1String("frequency")).toInt(2437);
        b.password = o.value(QLatin1String("password")).toString();
        b.lease = o.value(QLatin1String("lease"));
        m_bss << b;
    }
    m_scanAnswers = s.value(QLatin1String("scanAnswers")).toBool(true);
    m_scanMs = s.value(QLatin1String("scanMs")).toInt(m_scanMs);
    m_associateMs = s.value(QLatin1String("associateMs")).toInt(m_associateMs);
    m_leaseMs = s.value(QLatin1String("leaseMs")).toInt(m_leaseMs);

    m_path = Platform::path(QStringLiteral("/var/run/wpa_supplicant/wlan0"));
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // A socket file left behind would make bind() fail, so any stale one is removed first.
    QFile::remove(m_path);
    sockaddr_un addr;
    if (!toAddress(QFile::encodeName(m_path), &addr)) {
        if (error)
            *error = QStringLiteral("wlan: control socket path too long: ") + m_path;
        return false;
    }
    // Non-blocking, so the loop in readRequest() ends when recvfrom() finds the queue empty.
    m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) != 0) {
        if (error)
            *error = QStringLiteral("wlan: cannot bind ") + m_path;
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        return false;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &WlanModel::readRequest);
    return true;
}

void WlanModel::stop()
{
    // The notifier is dropped before the descriptor it watches is closed.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        QFile::remove(m_path);
    }
}

void WlanModel::clearRecords()
{
    m_setLines.clear();
    m_removeLines.clear();
    m_scanRequests = 0;
    m_enables.clear();
}

void WlanModel::readRequest()
{
    // Answers every queued datagram in one activation, stopping at the first failed recvfrom().
    for (;;) {
        char buf[4096];
        sockaddr_un from;
        socklen_t fromLen = sizeof(from);
        const ssize_t n = ::recvfrom(m_fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr *>(&from),
                                     &fromLen);
        if (n < 0)
            return;
        // The sender's socket path identifies the client for ATTACH and DETACH.
        const QByteArray sender(from.sun_path);
        // An empty reply, as for an out-of-range BSS index, is still sent as a zero-length
        // datagram.
        const QByteArray reply = answer(QByteArray(buf, int(n)), sender);
        ::sendto(m_fd, reply.constData(), size_t(reply.size()), 0,
                 reinterpret_cast<sockaddr *>(&from), fromLen);
    }
}

QByteArray WlanModel::ssidFrom(const QJsonObject &o)
{
    // ssidHex wins over ssid, so a name's raw bytes can be given when they are not UTF-8.
    if (o.contains(QLatin1String("ssidHex")))
        return QByteArray::fromHex(o.value(QLatin1String("ssidHex")).toString().toLatin1());
    return o.value(QLatin1String("ssid")).toString().toUtf8();
}

QByteArray WlanModel::ssidOf(const QByteArray &value)
{
    // A quoted value gives the bytes between the quotes ("\"lab\"" gives lab); anything else is
    // read as hexadecimal.
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        return value.mid(1, value.size() - 2);
    return QByteArray::fromHex(value);
}

// As the daemon prints an SSID: bytes outside printable ASCII as \xNN.
QByteArray WlanModel::escaped(const QByteArray &ssid)
{
    QByteArray out;
    // Example: byte 0x09 becomes \x09, since number(9, 16) is "9" padded to "09"; a quote becomes
    // \".
    for (const char c : ssid) {
        const auto u = static_cast<unsigned char>(c);
        if (u == '\\' || u == '"')
            out += '\\' + QByteArray(1, c);
        else if (u < 0x20 || u >= 0x7f)
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

QByteArray WlanModel::answer(const QByteArray &raw, const QByteArray &sender)
{
    // Trimming drops a trailing newline the client may send.
    const QByteArray request = raw.trimmed();
    if (request == "PING")
        return "PONG\n";
    if (request == "ATTACH") {
        // Attaching twice from one sender keeps a single entry, so each event is sent once per
        // client.
        if (!m_attached.contains(sender))
            m_attached << sender;
        return "OK\n";
    }
    if (request == "DETACH") {
        m_attached.removeAll(sender);
        return "OK\n";
    }
    if (request == "SCAN") {
        ++m_scanRequests;
        // With scanAnswers false the SCAN is counted and accepted, and results come only from the
        // "scan-results" event.
        if (m_scanAnswers)
            Clock::singleShot(m_scanMs, this, [this] { sendEvent(kScanResults); });
        return "OK\n";
    }
    if (request.startsWith("BSS ")) {
        const int n = request.mid(4).toInt();
        if (n < 0 || n >= m_bss.size())
            return QByteArray();
        const Bss &b = m_bss.at(n);
        QByteArray r;
        r += "id=" + QByteArray::number(n) + '\n';
        // The BSSID's last byte is n+16 in hex: BSS 0 gives 10, BSS 5 gives 15.
        r += "bssid=02:00:00:00:00:" + QByteArray::number(n + 16, 16) + '\n';
        r += "freq=" + QByteArray::number(b.frequency) + '\n';
        r += "beacon_int=100\ncapabilities=0x0411\nqual=0\nnoise=0\n";
        r += "level=" + QByteArray::number(b.level) + '\n';
        r += "tsf=0000000000000000\nage=1\n";
        r += "flags=" + b.flags.toUtf8() + '\n';
        r += "ssid=" + escaped(b.ssid) + '\n';
        return r;
    }
    if (request == "ADD_NETWORK") {
        // Ids rise from 0 and restart only after REMOVE_NETWORK all.
        const int id = m_nextId++;
        m_networks.insert(id, Network());
        return QByteArray::number(id) + '\n';
    }
    if (request.startsWith("SET_NETWORK ")) {
        // Recorded before any check, so malformed lines also appear in "wlan set-network".
        m_setLines << QString::fromUtf8(request);
        const QList<QByteArray> parts = request.split(' ');
        if (parts.size() < 4)
            return "FAIL\n";
        const int id = parts.at(1).toInt();
        // The value starts after the first three words, so its inner spaces survive. Example
        // "SET_NETWORK 0 ssid \"my net\"": 12 + 1 + 1 + 4 + 1 = 19, giving "\"my net\"".
        const int valueAt
                = int(qstrlen("SET_NETWORK ")) + parts.at(1).size() + 1 + parts.at(2).size() + 1;
        // operator[] creates the network if the id was never added.
        m_networks[id].fields.insert(QString::fromUtf8(parts.at(2)), request.mid(valueAt));
        return "OK\n";
    }
    if (request.startsWith("ENABLE_NETWORK ")) {
        const int id = request.mid(15).toInt();
        if (!m_networks.contains(id))
            return "FAIL\n";
        // Recorded before the association runs, so a wrong key still leaves a record.
        m_enables << qMakePair(Clock::monotonicMs(),
                               QString::fromUtf8(ssidOf(
                                       m_networks.value(id).fields.value(QStringLiteral("ssid")))));
        associate(id);
        return "OK\n";
    }
    if (request.startsWith("REMOVE_NETWORK ")) {
        m_removeLines << QString::fromUtf8(request);
        // An unknown numeric id removes nothing, but the attempt is still bumped and any
        // association is still dropped.
        const QByteArray which = request.mid(15);
        if (which == "all") {
            m_networks.clear();
            m_nextId = 0;
        } else {
            m_networks.remove(which.toInt());
        }
        // Bumping the counter makes any pending association from associate() do nothing when its
        // timer fires.
        ++m_attempt;
        if (!m_associated.isEmpty())
            dropAssociation("reason=3 locally_generated=1");
        return "OK\n";
    }
    if (request == "SAVE_CONFIG")
        return "OK\n";
    return "UNKNOWN COMMAND\n";
}

void WlanModel::associate(int id)
{
    // An unknown id yields empty fields, so the SSID is empty too.
    const QHash<QString, QByteArray> f = m_networks.value(id).fields;
    const QByteArray ssid = ssidOf(f.value(QStringLiteral("ssid")));
    auto unquote = [](const QByteArray &v) {
        return QString::fromUtf8(v.size() >= 2 && v.startsWith('"') ? v.mid(1, v.size() - 2) : v);
    };
    QString given;
    // The key compared is psk for WPA-PSK, else wep_key0, else empty, which matches only a BSS
    // with no password.
    if (f.value(QStringLiteral("key_mgmt")) == "WPA-PSK")
        given = unquote(f.value(QStringLiteral("psk")));
    else if (f.contains(QStringLiteral("wep_key0")))
        given = unquote(f.value(QStringLiteral("wep_key0")));
    // Captured and compared when the timer fires; a later ENABLE_NETWORK or REMOVE_NETWORK makes
    // this attempt stale.
    const int attempt = ++m_attempt;
    Clock::singleShot(m_associateMs, this, [this, ssid, given, attempt] {
        if (attempt != m_attempt)
            return;
        // The first BSS with this SSID decides. If none matches, no event is sent.
        for (const Bss &b : qAsConst(m_bss)) {
            if (b.ssid != ssid)
                continue;
            if (b.password != given) {
                sendEvent("<3>CTRL-EVENT-SSID-TEMP-DISABLED id=0 ssid=\"" + escaped(ssid)
                          + "\" auth_failures=1 duration=10 reason=WRONG_KEY");
                return;
            }
            QByteArray dhcp;
            // Answer file text: false gives "0 never"; a number gives "<number> <leaseMs>", e.g.
            // "1 2000"; true or absent gives "0 2000".
            if (b.lease.isBool() && !b.lease.toBool())
                dhcp = "0 never\n";
            else if (b.lease.isDouble())
                dhcp = QByteArray::number(b.lease.toInt()) + ' ' + QByteArray::number(m_leaseMs)
                        + '\n';
            else
                dhcp = "0 " + QByteArray::number(m_leaseMs) + '\n';
            const QString answers = Platform::path(QStringLiteral("/var/lib/k7sim/answers"));
            QDir().mkpath(answers);
            QFile file(answers + QStringLiteral("/udhcpc"));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(dhcp);
            file.close();
            m_associated = ssid;
            sendEvent("<3>CTRL-EVENT-CONNECTED - Connection to 02:00:00:00:00:10 completed "
                      "[id=0 id_str=]");
            return;
        }
    });
}

void WlanModel::dropAssociation(const QByteArray &reason)
{
    // Cleared before the event goes out, so the model is already disconnected when clients learn
    // of it.
    m_associated.clear();
    sendEvent("<3>CTRL-EVENT-DISCONNECTED bssid=02:00:00:00:00:10 " + reason);
}

void WlanModel::sendEvent(const QByteArray &text)
{
    for (const QByteArray &client : qAsConst(m_attached)) {
        sockaddr_un addr;
        if (toAddress(client, &addr))
            ::sendto(m_fd, text.constData(), size_t(text.size()), 0,
                     reinterpret_cast<sockaddr *>(&addr), sizeof(addr));
    }
}

void WlanModel::event(const QJsonObject &e)
{
    const QString name = e.value(QLatin1String("event")).toString();
    if (name == QLatin1String("out-of-range")) {
        const QByteArray ssid = ssidFrom(e);
        // Walking backwards keeps removeAt() from skipping the entry after each removed one.
        for (int i = m_bss.size() - 1; i >= 0; --i) {
            if (m_bss.at(i).ssid == ssid)
                m_bss.removeAt(i);
        }
        // The connection drops only if it was to this SSID.
        if (m_associated == ssid)
            dropAssociation("reason=4");
    } else if (name == QLatin1String("association-lost")) {
        if (!m_associated.isEmpty())
            dropAssociation("reason=4");
    } else if (name == QLatin1String("scan-results")) {
        sendEvent(kScanResults);
    }
}

bool WlanModel::command(const QString &line, QString *answer)
{
    // Only this exact line is answered; other lines return false so another model can take them.
    if (line.trimmed() != QLatin1String("wlan set-network"))
        return false;
    *answer = QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(m_setLines)).toJson(QJsonDocument::Compact));
    return true;
}
