/*
 * Runs the launcher's WLAN link. The constructor ends any running wpa_supplicant, starts a fresh
 * one on wlan0 in the background and opens the control connection five seconds later. Start() runs
 * a poll thread that once a second drains the daemon's events and turns scan-results, connected
 * and disconnected events into signals. The screen's requests go through ctrlRequest, which takes
 * the same mutex as the poll and the reopen, so every use of the connection pair is serialized.
 * Joining a network is a sequence: paramsFromScanResults records the auth type, cipher and BSSID,
 * setpid the password, then addNetwork hands them to WlanNetwork.
 */
#include "wifilink.h"

#include "logger.h"
#include "network/wificonfig.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"

#include <QRegularExpression>

#include <cstring>

namespace Launcher {

namespace {

// Runs a command to its end, allowing it at most 30 seconds; its outcome is not looked at.
void runAndWait(const QString &program, const QStringList &arguments)
{
    Command c;
    c.program = program;
    c.arguments = arguments;
    c.timeoutMs = 30000;
    CommandRunner::run(c);
}

} // namespace

WiFiConfig *WiFiConfig::Instance()
{
    // A function-local static is built once, on the first call, and is never deleted, so the link
    // outlives every screen that uses it.
    static WiFiConfig *const instance = new WiFiConfig;
    return instance;
}

WiFiConfig::WiFiConfig()
{
    // Any daemon already running is ended first, so the one started below is the only one using
    // the control directory.
    runAndWait(QStringLiteral("killall"), {QStringLiteral("wpa_supplicant")});
    Command daemon;
    daemon.program = QStringLiteral("wpa_supplicant");
    daemon.arguments = QStringList {QStringLiteral("-D"),
                                    QStringLiteral("wext"),
                                    QStringLiteral("-iwlan0"),
                                    QStringLiteral("-c"),
                                    QStringLiteral("/etc/wpa_supplicant.conf"),
                                    QStringLiteral("-B")};
    m_daemon = CommandRunner::start(daemon, this);
    // The daemon needs a moment before its control socket is there.
    Clock::singleShot(5000, this, [this] { openCtrlConnection(); });
}

WiFiConfig::~WiFiConfig()
{
    Stop();
}

void WiFiConfig::Start()
{
    // Cleared before starting, so a Start() after Stop() runs the loop again; the isRunning check
    // keeps a second Start() from creating a second thread.
    m_stop = false;
    if (!isRunning())
        start(QThread::InheritPriority);
}

void WiFiConfig::Stop()
{
    m_stop = true;
    // Blocks the caller until the loop sees the flag, which can take up to a second of sleep plus
    // one receive.
    wait();
}

void WiFiConfig::TerminateProcess()
{
    runAndWait(QStringLiteral("killall"), {QStringLiteral("wpa_supplicant")});
}

void WiFiConfig::run()
{
    // Events are read at most once a second, so a signal can lag its event by up to that long.
    while (!m_stop) {
        receiveMsgs();
        Clock::sleepMs(1000);
    }
}

int WiFiConfig::openCtrlConnection()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_wpa.open(m_ctrlDir) != 0)
        return -1;
    char buf[256];
    size_t len = sizeof(buf) - 1;
    m_wpa.request("INTERFACES", buf, &len); // the reply is not used
    return 0;
}

int WiFiConfig::ctrlRequest(const char *cmd, char *reply, size_t *len)
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_wpa.request(cmd, reply, len);
}

void WiFiConfig::receiveMsgs()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_wpa.receive([this](char *text) { processMsg(text); });
}

void WiFiConfig::processMsg(const char *text)
{
    const char *pos = text;
    // Event lines may carry a "<n>" priority prefix; it is skipped only when a closing '>' exists,
    // otherwise the whole text is matched.
    if (*pos == '<') {
        const char *end = strchr(pos, '>');
        if (end)
            pos = end + 1;
    }
    // Only these three event kinds become signals; every other event is dropped.
    if (str_match(pos, "CTRL-EVENT-SCAN-RESULTS "))
        emit Signals_WiFi_scanResults();
    else if (str_match(pos, "CTRL-EVENT-DISCONNECTED "))
        emit Signals_WiFiDisConnected();
    else if (str_match(pos, "CTRL-EVENT-CONNECTED "))
        emit Signals_WiFiConnected();
}

int WiFiConfig::levelFromReport(int reported)
{
    // Worked: -60 dBm gives 2 × 40 = 80; -30 gives 140, clamped to 100; -100 or lower gives 0; a
    // reported 50 gives int(90.0) = 90; 60 gives 108, clamped to 100.
    const int level = reported < 0 ? 2 * (reported + 100) : int(reported * 1.8);
    return qBound(0, level, 100);
}

WifiMessage WiFiConfig::parseBss(const QByteArray &reply)
{
    // The shared parser fills the name, raw name bytes, frequency and flags; the bssid and the
    // 0..100 level come from this function's own pass over the lines.
    const ::WifiMessage common = ::WiFiConfig::parseBss(reply);
    WifiMessage m;
    m.ssid = common.ssid;
    m.ssidBytes = common.ssidBytes;
    m.frequency = common.frequency;
    m.flags = common.flags;
    // mid(6) skips "bssid=" and "level=", both six characters long.
    for (const QByteArray &line : reply.split('\n')) {
        if (line.startsWith("bssid="))
            m.bssid = QString::fromUtf8(line.mid(6));
        else if (line.startsWith("level="))
            m.level = QString::number(levelFromReport(line.mid(6).toInt()));
    }
    return m;
}

int WiFiConfig::paramsFromScanResults(const WifiMessage &entry)
{
    const QString &flags = entry.flags;
    m_type = ::WiFiConfig::authModeFromFlags(flags);
    // CCMP is tested first, so a mixed flag such as "WPA2-PSK-CCMP+TKIP" gives 1; with neither,
    // WEP gives 1 and anything else 0.
    if (flags.contains(QLatin1String("-CCMP")))
        m_cipher = 1;
    else if (flags.contains(QLatin1String("-TKIP")))
        m_cipher = 0;
    else
        m_cipher = flags.contains(QLatin1String("WEP")) ? 1 : 0;
    m_bssid = entry.bssid;
    m_parsed = true;
    return m_type;
}

void WiFiConfig::setpid(QString password)
{
    m_password = std::move(password);
}

WpaRequest WiFiConfig::requester()
{
    // Every WlanNetwork call made through this requester goes through the locked ctrlRequest.
    return [this](const char *cmd, char *buf, size_t *len) { return ctrlRequest(cmd, buf, len); };
}

int WiFiConfig::setNetworkParam(int id, const char *field, const char *value, bool quote)
{
    return WlanNetwork::setParam(requester(), id, field, value, quote);
}

void WiFiConfig::writeWepKey(int id, int keyIndex)
{
    WlanNetwork::writeWepKey(requester(), id, keyIndex, m_password);
}

bool WiFiConfig::addNetwork(const WifiMessage &entry)
{
    // The raw bytes are preferred as the name on the air; the UTF-8 of the shown name is used only
    // when none were parsed.
    const QByteArray ssid = entry.ssidBytes.isEmpty() ? entry.ssid.toUtf8() : entry.ssidBytes;
    // True only when the add reports Enabled; every other result gives false.
    return WlanNetwork::add(requester(), m_parsed, m_type, ssid, m_password)
            == WlanNetwork::AddResult::Enabled;
}

void WiFiConfig::removeNetwork(const QString &which)
{
    QString id;
    static const QRegularExpression numbered(QStringLiteral("^\\d+:"));
    // A string starting with "all" is sent unchanged; "3:name" sends "3"; anything else is logged
    // and no request is sent.
    if (which.startsWith(QLatin1String("all"))) {
        id = which;
    } else if (numbered.match(which).hasMatch()) {
        id = which.left(which.indexOf(QLatin1Char(':')));
    } else {
        qCWarning(lcNet, "Invalid editNetwork '%s'", qPrintable(which));
        return;
    }
    const QByteArray cmd = "REMOVE_NETWORK " + id.toUtf8();
    char buf[16];
    // The reply is not looked at.
    size_t len = sizeof(buf) - 1;
    ctrlRequest(cmd.constData(), buf, &len);
}

} // namespace Launcher
