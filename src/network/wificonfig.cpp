/*
 * Runs the WLAN link. It starts wpa_supplicant, reads the daemon's control events once a second,
 * scans, and turns each BSS entry into a WifiMessage with a decoded name. It then connects to the
 * network the screen picked or, in an automatic run, to saved networks found by the scan, one
 * candidate every 60 s. A connection goes through association, then udhcpc, then a queued cloud
 * connect; only the cloud's session-up signal marks the WLAN as in use (gs_nettype 0). Entry
 * points called from other threads re-post themselves into the object's own thread, so its members
 * change there in order. Failed runs and the 20 s supervision ask the cellular link to dial when
 * slanguage is 1 and a modem is known.
 */
#include "wificonfig.h"

#include "Client/qmqttinstance.h"
#include "data/globalvariable.h"
#include "links/socketthread.h"
#include "logger.h"
#include "network/net3gconfigthread.h"
#include "network/wifipasswd.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"

#include <QDir>
#include <QRegularExpression>
#include <QTextCodec>
#include <QThread>
#include <QTimer>
#include <cctype>
#include <cstring>

#include <atomic>
#include <mutex>

namespace {

// The interface udhcpc is started on after an association.
const char kInterface[] = "wlan0";
// How long a scan's results may take before the scan is asked again.
constexpr int kScanWaitMs = 10000;

bool isAsciiLetter(uchar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Every byte above 0x7F is an accented Latin-1 letter, in runs of at most two
// that touch an ASCII letter: "Café", "Crème", "Informação".
bool readsAsLatinWord(const QByteArray &bytes)
{
    const int n = bytes.size();
    for (int i = 0; i < n;) {
        const uchar c = uchar(bytes.at(i));
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Each byte of a high-byte run must be 0xC0 or above and not 0xD7 or 0xF7, which are
        // Latin-1's multiplication and division signs.
        int end = i;
        while (end < n && uchar(bytes.at(end)) >= 0x80) {
            const uchar h = uchar(bytes.at(end));
            if (h < 0xC0 || h == 0xD7 || h == 0xF7)
                return false; // a sign or symbol, no letter
            ++end;
        }
        // Example: "Caf\xE9" has a one-byte run at index 3 after 'f', so it passes. A lone "\xE9"
        // has no letter beside it and fails, as does any run of three high bytes.
        const bool besideLetter = (i > 0 && isAsciiLetter(uchar(bytes.at(i - 1))))
                || (end < n && isAsciiLetter(uchar(bytes.at(end))));
        if (end - i > 2 || !besideLetter)
            return false;
        i = end;
    }
    return true;
}

// Every byte above 0x7F pairs into a character of the common GB2312 rows
// (lead 0xA1..0xF7, trail 0xA1..0xFE), as names written in GBK are.
bool readsAsCommonGbk(const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar lead = uchar(bytes.at(i));
        if (lead < 0x80)
            continue;
        // ASCII bytes are skipped. A lead outside 0xA1..0xF7, or a lead that is the last byte,
        // fails, so "Caf\xE9" is not GBK.
        if (lead < 0xA1 || lead > 0xF7 || i + 1 >= bytes.size())
            return false;
        const uchar trail = uchar(bytes.at(++i));
        if (trail < 0xA1 || trail > 0xFE)
            return false;
    }
    return true;
}

bool isLatin1Upper(uchar c)
{
    // Matches A-Z and the Latin-1 capitals 0xC0..0xDE, leaving out 0xD7.
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

// Two accented letters side by side are rare in Latin words; the ones that
// occur are "ção"/"ções", doubled letters ("créée") and an umlaut before "ß"
// ("Größe"), in the case of the word around them. "ß" has no capital in
// Latin-1 and stands in words of either case ("GRÖßE").
bool likelyLatinPair(const QByteArray &bytes, int at)
{
    const uchar a = uchar(bytes.at(at));
    const uchar b = uchar(bytes.at(at + 1));
    const bool sharpS = b == 0xDF;
    // Both bytes must share a case unless the second is 0xDF, which has no capital.
    if (!sharpS && isLatin1Upper(a) != isLatin1Upper(b))
        return false;
    // The run touches an ASCII letter (readsAsLatinWord): its case is the word's.
    const bool letterBefore = at > 0 && isAsciiLetter(uchar(bytes.at(at - 1)));
    // With no ASCII letter before the pair, the byte after it gives the word's case. If the pair
    // ends the name, it is not judged likely.
    if (!letterBefore && at + 2 >= bytes.size())
        return false;
    const uchar neighbour = uchar(bytes.at(letterBefore ? at - 1 : at + 2));
    if (isLatin1Upper(neighbour) != isLatin1Upper(a))
        return false;
    // Setting bit 0x20 maps a Latin-1 capital to its small form, for example 0xC7 to 0xE7, so both
    // cases are tested at once.
    const uchar lower = a | 0x20;
    if (sharpS)
        return lower == 0xE4 || lower == 0xF6 || lower == 0xFC; // ä, ö, ü
    // Outside the 0xDF case, a pair is likely only when it starts with 0xE7/0xC7 or doubles a
    // byte. For example, E9 E9 in "cr\xE9\xE9e" passes and E9 E8 does not.
    return lower == 0xE7 || a == b;
}

// A name that reads both ways is GBK when one of its pairs is a common
// Chinese character (GB2312's first level) but an unlikely pair of letters.
bool prefersGbk(const QByteArray &bytes)
{
    for (int i = 0; i + 1 < bytes.size(); ++i) {
        const uchar lead = uchar(bytes.at(i));
        if (lead < 0x80)
            continue;
        // Leads 0xB0..0xD7 are GB2312's first-level rows. In "A\xC4\xE3", lead C4 is an upper-case
        // Latin-1 byte and E3 a lower-case one, so the pair is unlikely as letters and GBK is
        // preferred.
        if (lead >= 0xB0 && lead <= 0xD7 && !likelyLatinPair(bytes, i))
            return true;
        ++i;
    }
    return false;
}

} // namespace

// Returns 1 when a starts with the whole of b, comparing only strlen(b) bytes; an empty b matches
// any a.
int str_match(const char *a, const char *b)
{
    return strncmp(a, b, strlen(b)) == 0 ? 1 : 0;
}

namespace {
// Set only after the instance is built, so exists() can answer without making the object.
std::atomic<bool> g_made {false};
}

WiFiConfig *WiFiConfig::Instance()
{
    // A function-local static is initialised once, even with concurrent callers; the object is
    // never deleted.
    static WiFiConfig *const instance = [] {
        auto *made = new WiFiConfig;
        g_made = true;
        return made;
    }();
    return instance;
}

bool WiFiConfig::exists()
{
    return g_made;
}

// The cloud session rides on the WLAN, and the LIS link follows its losses.
static void connectNeighbourLinks(WiFiConfig *wifi)
{
    QMqttInstance *cloud = QMqttInstance::Instance();
    QObject::connect(wifi, &WiFiConfig::Signals_CloudConnect, cloud,
                     &QMqttInstance::Slots_MQTT_Connect, Qt::QueuedConnection);
    QObject::connect(wifi, &WiFiConfig::Signals_CloudDisconnect, cloud,
                     &QMqttInstance::Slots_MQTT_Disconnect, Qt::QueuedConnection);
    QObject::connect(cloud, &QMqttInstance::Signals_MQTT_Connected, wifi,
                     &WiFiConfig::cloudSessionUp, Qt::QueuedConnection);
    // removeNetwork re-posts itself into the WLAN thread, so this lambda needs no queued
    // connection.
    QObject::connect(cloud, &QMqttInstance::Signals_MQTT_dropWlan, wifi,
                     [wifi] { wifi->removeNetwork(QStringLiteral("all")); });
    SocketThread *lis = SocketThread::Instance();
    QObject::connect(wifi, &WiFiConfig::Signals_WiFiDisConnected, lis,
                     &SocketThread::slot_wifidisconnected, Qt::QueuedConnection);
    QObject::connect(wifi, &WiFiConfig::Signals_ReconnectLis, lis, &SocketThread::slot_startConnect,
                     Qt::QueuedConnection);
}

WiFiConfig *WiFiConfig::startInOwnThread()
{
    WiFiConfig *wifi = Instance();
    static std::once_flag wired;
    // Wired once, even when the start is repeated, so no signal is delivered twice.
    std::call_once(wired, [wifi] { connectNeighbourLinks(wifi); });
    // Only while the object still lives in the calling thread does it move to a new thread named
    // wlan. A later start from another thread only schedules Init() and the automatic run again.
    if (wifi->thread() == QThread::currentThread()) {
        auto *thread = new QThread; // lives as long as the program
        thread->setObjectName(QStringLiteral("wlan"));
        wifi->moveToThread(thread);
        thread->start(QThread::InheritPriority);
    }
    // Init() is queued in the object's context, so it runs in the WLAN thread.
    Clock::singleShot(1, wifi, [wifi] { wifi->Init(); });
    // Without saved networks the cellular link's start dials instead.
    if (getWifiCount() > 0)
        Clock::singleShot(100, wifi, [wifi] { wifi->AutoConnectToWiFi(); });
    return wifi;
}

WiFiConfig::WiFiConfig()
{
    qRegisterMetaType<WifiMessage>("WifiMessage");
    qRegisterMetaType<QVector<WifiMessage>>("QVector<WifiMessage>");
    // Ends any supplicant left running before Init() starts its own, so only one daemon owns the
    // interface.
    runCommand(QStringLiteral("killall"), {QStringLiteral("wpa_supplicant")});

    connectTimer = new QTimer(this);
    // Bounds a manual connect to 60 s. On expiry it ends in Slots_WiFitimeout.
    connectTimer->setSingleShot(true);
    connect(connectTimer, &QTimer::timeout, this, &WiFiConfig::Slots_WiFitimeout);
    scanTimer = new QTimer(this);
    // Asks the scan again when its results have not arrived within the scan wait.
    scanTimer->setSingleShot(true);
    connect(scanTimer, &QTimer::timeout, this, &WiFiConfig::Scan);
    supervisionTimer = new QTimer(this);
    connect(supervisionTimer, &QTimer::timeout, this, &WiFiConfig::Time2out);
    // Every 20 s Time2out may start an automatic run or a cellular dial.
    Clock::startTimer(supervisionTimer, 20000);
    pollTimer = new QTimer(this);
    connect(pollTimer, &QTimer::timeout, this, &WiFiConfig::Time3out);
    // Every second the daemon's pending events are read and dispatched by processMsg.
    Clock::startTimer(pollTimer, 1000);
    m_nextCandidate = new QTimer(this);
    // Moves an automatic run on to its next candidate 60 s after the previous one started.
    m_nextCandidate->setSingleShot(true);
    connect(m_nextCandidate, &QTimer::timeout, this, &WiFiConfig::Slots_AutoConnectToNext);

    // The event signal leads to reading results only while a Scan() of this object waits, so scans
    // started elsewhere do not rebuild the lists.
    connect(this, QOverload<>::of(&WiFiConfig::Signals_WiFi_scanResults), this, [this] {
        if (m_scanPending)
            Slots_WiFiscanResults();
    });
    // An association event starts DHCP only after ConnectToWifi() has set m_awaitAssociation.
    connect(this, &WiFiConfig::Signals_WiFiConnected, this, [this] {
        if (m_awaitAssociation)
            Slots_WiFiconnected();
    });
}

WiFiConfig::~WiFiConfig()
{
    if (dhcpProcess) {
        // Disconnected before termination, so the ending client's finished signal cannot reach
        // Slots_WiFiDHCP.
        dhcpProcess->disconnect(this);
        dhcpProcess->terminate();
    }
    closeConnections();
}

bool WiFiConfig::inOwnThread() const
{
    return QThread::currentThread() == thread();
}

void WiFiConfig::runCommand(const QString &program, const QStringList &args)
{
    Command c;
    c.program = program;
    c.arguments = args;
    // Every command run this way is bounded at 30 s.
    c.timeoutMs = 30000;
    CommandRunner::run(c);
}

// The neighbouring links are asked through signals (delayed as they are
// asked), connected when the link is started (connectNeighbourLinks).
void WiFiConfig::queueCloudConnect(int delayMs)
{
    // Only the cloud connect takes a delay; the other requests go out after 1 ms.
    Clock::singleShot(delayMs, this, [this] { emit Signals_CloudConnect(); });
}

void WiFiConfig::queueCloudDisconnect()
{
    Clock::singleShot(1, this, [this] { emit Signals_CloudDisconnect(); });
}

// Connected to the cellular link when it starts (Net3GConfigThread::startInOwnThread).
void WiFiConfig::queueConnectTo3G()
{
    Clock::singleShot(1, this, [this] { emit Signals_ConnectTo3G(); });
}

void WiFiConfig::queueDisconnectTo3G()
{
    Clock::singleShot(1, this, [this] { emit Signals_DisconnectTo3G(); });
}

bool WiFiConfig::modemFound()
{
    // The cellular link names its modem peer; without it no modem is known.
    return Net3GConfigThread::exists() && !Net3GConfigThread::Instance()->peerName().isEmpty();
}

void WiFiConfig::Init()
{
    // Called from another thread, Init() is queued to the WLAN thread and returns at once.
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(this, &WiFiConfig::Init, Qt::QueuedConnection);
        return;
    }
    // A repeated start (the aging tile) keeps one daemon: the old one goes first.
    if (m_started)
        runCommand(QStringLiteral("killall"), {QStringLiteral("wpa_supplicant")});
    m_started = true;
    // -B detaches the daemon, so it is not a child of this process and is later ended with
    // killall.
    runCommand(QStringLiteral("wpa_supplicant"),
               {QStringLiteral("-D"), QStringLiteral("wext"), QStringLiteral("-iwlan0"),
                QStringLiteral("-c"), QStringLiteral("/etc/wpa_supplicant.conf"),
                QStringLiteral("-B")});
}

void WiFiConfig::closeConnections()
{
    m_wpa.close();
}

int WiFiConfig::openCtrlConnection()
{
    return m_wpa.open(ctrlIfaceDir);
}

int WiFiConfig::ctrlRequest(const char *cmd, char *buf, size_t *buflen)
{
    return m_wpa.request(cmd, buf, buflen);
}

void WiFiConfig::Time3out()
{
    receiveMsgs();
}

void WiFiConfig::receiveMsgs()
{
    m_wpa.receive([this](char *msg) { processMsg(msg); });
}

void WiFiConfig::processMsg(char *msg)
{
    const char *pos = msg;
    // Events may start with a priority tag in angle brackets; matching starts after the '>'.
    if (*pos == '<') {
        const char *end = strchr(pos, '>');
        if (end)
            pos = end + 1;
    }
    // A results event stops the re-ask timer, so the scan is not requested again.
    if (str_match(pos, "CTRL-EVENT-SCAN-RESULTS ")) {
        scanTimer->stop();
        emit Signals_WiFi_scanResults();
    } else if (str_match(pos, "CTRL-EVENT-DISCONNECTED ")) {
        // A disconnect clears the name of the network in use before others are told.
        GlobalVariable::gs_wificonnectname = QString();
        emit Signals_WiFiDisConnected();
    } else if (str_match(pos, "CTRL-EVENT-CONNECTED ")) {
        emit Signals_WiFiConnected();
    }
}

void WiFiConfig::setScanCount(int count)
{
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(
                this, [this, count] { setScanCount(count); }, Qt::QueuedConnection);
        return;
    }
    // Set only in the WLAN thread, where Scan() reads and counts it.
    scanCount = count;
}

void WiFiConfig::dropActiveNetwork()
{
    // Gives up the WLAN: all supplicant networks, the default route and the cloud session.
    removeNetwork(QStringLiteral("all"));
    runCommand(QStringLiteral("route"), {QStringLiteral("del"), QStringLiteral("default")});
    queueCloudDisconnect();
}

void WiFiConfig::Scan()
{
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(this, &WiFiConfig::Scan, Qt::QueuedConnection);
        return;
    }
    // gs_netstate is 0 while a scan runs, so Time2out does not start another run.
    GlobalVariable::gs_netstate = 0;
    // scanCount counts SCAN requests still waiting for results. The timer re-asks after each wait,
    // so the fifth call, after four unanswered requests, gives up.
    if (scanCount >= 4) {
        qCInfo(lcNet) << "WLAN scan gives up after" << scanCount << "unanswered requests";
        if (GlobalVariable::gs_nettype == 0)
            dropActiveNetwork();
        scanTimer->stop();
        m_scanPending = false;
        // 5 is the value Time2out waits for before starting a new run.
        GlobalVariable::gs_netstate = 5;
        if (GlobalVariable::sOutputMsgType == 1)
            emit Signals_WiFiTimeout();
        if (autoConnect) {
            autoConnect = false;
            if (GlobalVariable::gs_nettype != 1 && GlobalVariable::slanguage == 1 && modemFound())
                queueConnectTo3G();
        }
        return;
    }
    openCtrlConnection();
    m_scanPending = true;
    char buf[16];
    size_t len = sizeof(buf) - 1;
    ctrlRequest("SCAN", buf, &len);
    // The daemon's answer: on a sped-up clock it still has its real-time floor.
    scanTimer->start(Clock::replyTimeoutReal(kScanWaitMs));
    // Reset by AutoConnectToWiFi and by scans that found nothing or no saved network.
    ++scanCount;
}

QByteArray WiFiConfig::decodeSsid(const QByteArray &in)
{
    // The supplicant prints a name with C escapes; the name is the bytes they
    // stand for, so every escape is decoded, not only \x.
    QByteArray out;
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        // A backslash as the last byte is kept as it stands.
        if (c != '\\' || i + 1 >= in.size()) {
            out.append(c);
            continue;
        }
        const char e = in.at(++i);
        switch (e) {
        case '\\':
        case '"':
            out.append(e);
            break;
        case 'e':
            out.append('\033');
            break;
        case 'n':
            out.append('\n');
            break;
        case 'r':
            out.append('\r');
            break;
        case 't':
            out.append('\t');
            break;
        case 'x': {
            bool ok = false;
            // Both bytes must also be hex digits. "\x41" gives one byte and skips both digits,
            // while "\x4g" keeps the backslash and x, and 4g is read as plain bytes.
            const int value = i + 2 < in.size() ? in.mid(i + 1, 2).toInt(&ok, 16) : 0;
            if (ok && std::isxdigit(uchar(in.at(i + 1))) && std::isxdigit(uchar(in.at(i + 2)))) {
                out.append(char(value));
                i += 2;
            } else {
                out.append('\\').append(e);
            }
            break;
        }
        default:
            // An unknown escape is kept whole, backslash included.
            out.append('\\').append(e);
            break;
        }
    }
    return out;
}

QString WiFiConfig::ssidText(const QByteArray &bytes)
{
    // Access points send UTF-8, GBK or Latin-1 names unmarked. Valid UTF-8
    // is UTF-8. Most other byte runs are valid GBK and always valid Latin-1,
    // so the likelier reading wins: GBK when every high byte pairs into a
    // common Chinese character, unless they all read as likely accented
    // letters of a Latin word; Latin-1 for everything else.
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    const QString text = utf8->toUnicode(bytes);
    // The round trip tests validity: invalid UTF-8 decodes to replacement characters that do not
    // encode back to the same bytes.
    if (utf8->fromUnicode(text) == bytes)
        return text;
    // "A\xC4\xE3" reads as common GBK and as a Latin word, but prefersGbk holds, so GB18030
    // decodes it. "Caf\xE9" fails the GBK test and becomes Latin-1.
    if (readsAsCommonGbk(bytes) && (!readsAsLatinWord(bytes) || prefersGbk(bytes)))
        return QTextCodec::codecForName("GB18030")->toUnicode(bytes);
    return QString::fromLatin1(bytes);
}

WifiMessage WiFiConfig::parseBss(const QByteArray &reply)
{
    WifiMessage m;
    for (const QByteArray &raw : reply.split('\n')) {
        const int eq = raw.indexOf('=');
        if (eq < 0)
            continue;
        const QString value = QString::fromUtf8(raw.mid(eq + 1));
        if (raw.startsWith("freq=")) {
            m.frequency = value;
        } else if (raw.startsWith("level=")) {
            // The level is scaled by 1.8 and clamped to 0..100: 40 gives 72, 60 gives 108 and so
            // 100, and any negative value gives 0.
            const int level = qBound(0, int(value.toInt() * 1.8), 100);
            m.level = QString::number(level);
        } else if (raw.startsWith("flags=")) {
            m.flags = value;
        } else if (raw.startsWith("ssid=")) {
            // The name is decoded from the raw bytes, not from the UTF-8 value above, so non-UTF-8
            // names keep their bytes.
            m.ssidBytes = decodeSsid(raw.mid(eq + 1));
            m.ssid = ssidText(m.ssidBytes);
        }
    }
    return m;
}

void WiFiConfig::mergeEntry(QVector<WifiMessage> &list, const WifiMessage &entry)
{
    // Entries with the same on-air name merge into the first one found. It takes the later entry's
    // level but keeps its own frequency and flags.
    for (WifiMessage &m : list) {
        if (m.ssidOnAir() == entry.ssidOnAir()) {
            m.level = entry.level;
            return;
        }
    }
    list.append(entry);
}

void WiFiConfig::Slots_WiFiscanResults()
{
    m_scanPending = false;
    scanList.clear();
    candidates.clear();
    // Asks BSS 0, 1, 2 and so on until a request error, an empty reply or FAIL, reading at most
    // 1000 entries.
    for (int n = 0; n < 1000; ++n) {
        char buf[2048];
        size_t len = sizeof(buf) - 1;
        const QByteArray cmd = "BSS " + QByteArray::number(n);
        if (ctrlRequest(cmd.constData(), buf, &len) < 0 || len == 0)
            break;
        const QByteArray reply(buf, int(len));
        if (reply.startsWith("FAIL"))
            break;
        mergeEntry(scanList, parseBss(reply));
    }

    if (scanList.isEmpty()) {
        // No network in range: a miss like a scan without a saved network, and
        // the next scan waits for the supervision period instead of running at once.
        scanCount = 0;
        if (!autoConnect) {
            // During a manual connect, which sets gs_netstate to 2, an empty list is not shown.
            if (GlobalVariable::gs_netstate != 2) {
                GlobalVariable::gs_netstate = 5;
                emit Signals_WiFi_scanResults(scanList);
            }
            return;
        }
        // missCount counts the scans of an automatic run that found no saved network; the fourth
        // such scan ends the run.
        if (++missCount >= 4) {
            endAutomaticRun();
            return;
        }
        // Scans again after 20 s only if the run has not ended meanwhile.
        Clock::singleShot(20000, this, [this] {
            if (autoConnect)
                Scan();
        });
        return;
    }
    // A manual connect in progress keeps the new list from the screen and from candidate
    // selection.
    if (GlobalVariable::gs_netstate == 2)
        return;
    if (!autoConnect)
        GlobalVariable::gs_netstate = 5;
    emit Signals_WiFi_scanResults(scanList);
    if (!autoConnect)
        return;

    QVector<WiFiConnectedInfo> saved;
    getAllConnectedWiFiInfo(saved);
    // Candidates keep the order of the saved networks and pair a scan index with the saved
    // password. Names are matched in decoded form.
    for (const WiFiConnectedInfo &s : saved) {
        if (s.ssid.isEmpty())
            continue;
        for (int i = 0; i < scanList.size(); ++i) {
            if (scanList.at(i).ssid == s.ssid)
                candidates.append(qMakePair(i, s.passwd));
        }
    }
    if (!candidates.isEmpty()) {
        candidateIndex = 0;
        if (GlobalVariable::gs_nettype != 1)
            Slots_AutoConnectToNext();
        else
            qCInfo(lcNet) << "WLAN automatic run waits: the cellular link is in use";
        return;
    }
    if (++missCount >= 4) {
        endAutomaticRun();
        return;
    }
    // Networks are in range but none is saved: the count restarts and a new scan goes out at once.
    scanCount = 0;
    Scan();
}

void WiFiConfig::endAutomaticRun()
{
    qCInfo(lcNet) << "automatic WLAN run ends: no saved network after" << missCount << "scans";
    autoConnect = false;
    GlobalVariable::gs_netstate = 5;
    if (GlobalVariable::gs_nettype == 0)
        dropActiveNetwork();
    if (GlobalVariable::sOutputMsgType == 1)
        emit Signals_WiFiTimeout();
    // The same fallback as after a connect time-out: a dial when the cellular link is not in use,
    // slanguage is 1 and a modem is named.
    if (GlobalVariable::gs_nettype != 1 && GlobalVariable::slanguage == 1 && modemFound())
        queueConnectTo3G();
}

int WiFiConfig::authModeFromFlags(const QString &flags)
{
    int mode = 0;
    // WPA2 is tested before WPA, so flags holding both, such as [WPA-PSK-CCMP][WPA2-PSK-CCMP],
    // give 6.
    if (flags.contains(QLatin1String("[WPA2-EAP")))
        mode = 7;
    else if (flags.contains(QLatin1String("[WPA-EAP")))
        mode = 5;
    else if (flags.contains(QLatin1String("[WPA2-PSK")))
        mode = 6;
    else if (flags.contains(QLatin1String("[WPA-PSK")))
        mode = 4;
    // A WEP value is given only when no WPA mode matched and neither CCMP nor TKIP appears. Flags
    // without any of these give 0.
    if (!flags.contains(QLatin1String("-CCMP")) && !flags.contains(QLatin1String("-TKIP"))
        && flags.contains(QLatin1String("WEP")) && mode == 0)
        mode = 1;
    return mode;
}

int WiFiConfig::paramsFromScanResults(WifiMessage msg)
{
    const int mode = authModeFromFlags(msg.flags);
    if (!inOwnThread()) {
        // The screen learns the mode now; the members change in the WLAN thread, in order.
        QMetaObject::invokeMethod(
                this, [this, msg] { paramsFromScanResults(msg); }, Qt::QueuedConnection);
        return mode;
    }
    newNetwork = true;
    authMode = mode;
    return authMode;
}

void WiFiConfig::setpid(QString passwd)
{
    supplicantPassword = passwd;
}

QByteArray WiFiConfig::setNetworkCommand(int id, const char *field, const QByteArray &value,
                                         bool quote)
{
    return WlanNetwork::setNetworkCommand(id, field, value, quote);
}

int WiFiConfig::setNetworkParam(int id, const char *field, const char *value, bool quote)
{
    return WlanNetwork::setParam(requester(), id, field, value, quote);
}

void WiFiConfig::writeWepKey(int networkId, int keyIdx)
{
    WlanNetwork::writeWepKey(requester(), networkId, keyIdx, supplicantPassword);
}

WpaRequest WiFiConfig::requester()
{
    return [this](const char *cmd, char *buf, size_t *len) { return ctrlRequest(cmd, buf, len); };
}

bool WiFiConfig::addNetwork(WifiMessage msg)
{
    const WlanNetwork::AddResult r = WlanNetwork::add(requester(), newNetwork, authMode,
                                                      msg.ssidOnAir(), supplicantPassword);
    // Records the one failure that ConnectToWifi reports at once instead of after the time-out.
    m_valueRefused = r == WlanNetwork::AddResult::ValueTooLong;
    return r == WlanNetwork::AddResult::Enabled;
}

void WiFiConfig::setconnect(WifiMessage target, QString passwd, bool automatic)
{
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(
                this, [this, target, passwd, automatic] { setconnect(target, passwd, automatic); },
                Qt::QueuedConnection);
        return;
    }
    {
        // connectTarget is locked because getConnectWifiInfo may read it from any thread. The
        // password and flag are written only here, in the WLAN thread.
        std::lock_guard<std::mutex> lock(m_targetMutex);
        connectTarget = target;
    }
    connectPassword = passwd;
    autoConnect = automatic;
}

void WiFiConfig::getConnectWifiInfo(WifiMessage &msg)
{
    std::lock_guard<std::mutex> lock(m_targetMutex);
    msg = connectTarget;
}

void WiFiConfig::removeNetwork(const QString &sel)
{
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(
                this, [this, sel] { removeNetwork(sel); }, Qt::QueuedConnection);
        return;
    }
    QString id = sel;
    // Accepts "<id>:<rest>", sending only the id ("3:Home" sends REMOVE_NETWORK 3), or a selection
    // starting with "all", which is sent whole. Anything else is logged and ignored.
    static const QRegularExpression numbered(QStringLiteral("^\\d+:"));
    if (numbered.match(sel).hasMatch()) {
        id = sel.left(sel.indexOf(QLatin1Char(':')));
    } else if (!sel.startsWith(QLatin1String("all"))) {
        qCWarning(lcNet) << "Invalid editNetwork" << sel;
        return;
    }
    const QByteArray cmd = "REMOVE_NETWORK " + id.toUtf8();
    char buf[16];
    size_t len = sizeof(buf) - 1;
    ctrlRequest(cmd.constData(), buf, &len);
    GlobalVariable::gs_wificonnectname = QString();
}

void WiFiConfig::ConnectToWifi()
{
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(this, &WiFiConfig::ConnectToWifi, Qt::QueuedConnection);
        return;
    }
    // Each connect starts from an empty network list in the daemon.
    removeNetwork(QStringLiteral("all"));
    if (GlobalVariable::gs_nettype == 0) {
        runCommand(QStringLiteral("route"), {QStringLiteral("del"), QStringLiteral("default")});
        queueCloudDisconnect();
    }
    WifiMessage target;
    getConnectWifiInfo(target);
    // Only a secured network, with a mode other than 0, takes the password into
    // supplicantPassword.
    if (paramsFromScanResults(target) != 0)
        setpid(connectPassword);
    // The 2 of a manual connect is what Slots_WiFiscanResults tests before showing or choosing.
    GlobalVariable::gs_netstate = autoConnect ? 1 : 2;
    connectingSsid = target.ssid;
    m_awaitAssociation = true;
    qCInfo(lcNet) << "WLAN connect to" << connectingSsid << (autoConnect ? "(automatic)" : "");
    if (!addNetwork(target) && m_valueRefused) {
        // Nothing would come of it: said now instead of after the time-out.
        m_awaitAssociation = false;
        GlobalVariable::gs_netstate = 5;
        emit Signals_WiFiRefused();
        return;
    }
    // An automatic run is bounded by the candidate timers in Slots_AutoConnectToNext instead.
    if (!autoConnect)
        Clock::startTimer(connectTimer, 60000);
}

void WiFiConfig::Slots_WiFiconnected()
{
    m_awaitAssociation = false;
    // Once the WLAN associates, a cellular link in use is asked to hang up.
    if (GlobalVariable::gs_nettype == 1)
        queueDisconnectTo3G();
    if (dhcpProcess) {
        // The client of an earlier association neither counts nor fails this one.
        dhcpProcess->disconnect(this);
        dhcpProcess->terminate();
        // Waits up to 30 s for the old client to end before starting the new one.
        dhcpProcess->waitForFinished(30000);
        dhcpProcess->deleteLater();
        dhcpProcess = nullptr;
    }
    Command c;
    c.program = QStringLiteral("udhcpc");
    c.arguments = QStringList {QStringLiteral("-i"), QString::fromLatin1(kInterface)};
    dhcpProcess = CommandRunner::start(c, this);
    connect(dhcpProcess, &ProcessHandle::finished, this, &WiFiConfig::Slots_WiFiDHCP);
}

void WiFiConfig::Slots_WiFiDHCP(int exitCode)
{
    // The client is done; none of its later signals reach this object.
    if (dhcpProcess)
        dhcpProcess->disconnect(this);
    if (exitCode != 0) {
        // No address: the attempt fails; nothing is saved and Ethernet stays up.
        qCWarning(lcNet) << "DHCP on" << connectingSsid << "ended with exit code" << exitCode;
        // While the next candidate's timer runs, the failure is left to it and the run continues.
        if (autoConnect && m_nextCandidate->isActive())
            return; // the next candidate follows
        Slots_WiFitimeout();
        return;
    }
    // Ethernet is taken down only after an address was obtained.
    runCommand(QStringLiteral("ifconfig"), {QStringLiteral("eth0"), QStringLiteral("down")});
    m_awaitCloud = true;
    GlobalVariable::gs_wificonnectname = connectingSsid;
    // The password is saved only after DHCP succeeds, under the name being connected.
    saveWifiPasswd(connectingSsid, connectPassword);
    queueCloudConnect(100);
    emit Signals_WiFiDHCP();
    // With the net setting's type 2, the LIS link is asked to connect again over the new network.
    if (DeviceSettingIni::Instance()->getNet().type == 2)
        emit Signals_ReconnectLis();
}

void WiFiConfig::cloudSessionUp()
{
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(this, &WiFiConfig::cloudSessionUp, Qt::QueuedConnection);
        return;
    }
    // The cloud's session-up signal is also connected to the cellular link; it counts here only
    // while a WLAN connect waits for it.
    if (m_awaitCloud)
        Slots_MQTT_Connected();
}

void WiFiConfig::Slots_MQTT_Connected()
{
    m_awaitCloud = false;
    connectTimer->stop();
    autoConnect = false;
    // Marks the WLAN as the network in use, which scans and connects test before dropping routes.
    GlobalVariable::gs_nettype = 0;
    GlobalVariable::gs_netstate = 5;
    qCInfo(lcNet) << "WLAN" << connectingSsid << "in use";
    emit Signals_UpdateState();
}

void WiFiConfig::Slots_WiFitimeout()
{
    connectTimer->stop();
    GlobalVariable::gs_netstate = 5;
    runCommand(QStringLiteral("route"), {QStringLiteral("del"), QStringLiteral("default")});
    // Ends any attempt, manual or automatic, and clears both wait flags, so late events start
    // nothing.
    autoConnect = false;
    m_awaitAssociation = false;
    m_awaitCloud = false;
    if (dhcpProcess)
        dhcpProcess->disconnect(this);
    qCInfo(lcNet) << "WLAN connect to" << connectingSsid << "timed out";
    emit Signals_WiFiTimeout();
    if (GlobalVariable::gs_nettype != 1 && GlobalVariable::slanguage == 1 && modemFound())
        queueConnectTo3G();
}

void WiFiConfig::AutoConnectToWiFi()
{
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(this, &WiFiConfig::AutoConnectToWiFi, Qt::QueuedConnection);
        return;
    }
    // A fresh run resets both counters that bound it.
    scanCount = 0;
    autoConnect = true;
    missCount = 0;
    Scan();
}

void WiFiConfig::Slots_AutoConnectToNext()
{
    // When the WLAN is in use and its network is one of the candidates, the run ends there without
    // reconnecting. Otherwise the current network is dropped first.
    if (GlobalVariable::gs_nettype == 0) {
        const QString current = GlobalVariable::gs_wificonnectname;
        for (const auto &c : qAsConst(candidates)) {
            if (scanList.value(c.first).ssid == current) {
                autoConnect = false;
                GlobalVariable::gs_netstate = 5;
                if (GlobalVariable::sOutputMsgType == 1)
                    emit Signals_WiFiDHCP();
                return;
            }
        }
        dropActiveNetwork();
    }
    if (candidateIndex >= candidates.size())
        return;
    const auto candidate = candidates.at(candidateIndex);
    setconnect(scanList.value(candidate.first), candidate.second, autoConnect);
    ConnectToWifi();
    // The last candidate gets the 60 s connect bound, which ends in Slots_WiFitimeout. With three
    // candidates, they start at 0, 60 and 120 s, and the time-out comes at 180 s.
    if (candidateIndex == candidates.size() - 1) {
        Clock::startTimer(connectTimer, 60000);
    } else {
        ++candidateIndex;
        Clock::startTimer(m_nextCandidate, 60000);
    }
}

void WiFiConfig::Time2out()
{
    // Scan() and ConnectToWifi() set other values while they work, so supervision starts nothing
    // during a scan or a connect.
    if (GlobalVariable::gs_netstate != 5)
        return;
    if (getWifiCount() > 0)
        AutoConnectToWiFi();
    else if (GlobalVariable::gs_nettype != 1 && GlobalVariable::slanguage == 1 && modemFound())
        queueConnectTo3G();
}

void WiFiConfig::TerminateProcess()
{
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(this, &WiFiConfig::TerminateProcess, Qt::QueuedConnection);
        return;
    }
    // Emitted at once rather than through queueCloudDisconnect, before the daemon is ended.
    emit Signals_CloudDisconnect();
    // Stops an automatic run from moving on to another candidate.
    m_nextCandidate->stop();
    // The daemon detached itself at start; it is ended by name.
    runCommand(QStringLiteral("killall"), {QStringLiteral("wpa_supplicant")});
    closeConnections();
}
