/*
 * Sends analysis results and QC runs to a LIS and takes back its acknowledgements and worklist
 * orders, either over a raw TCP socket (net way 1) or as HTTP form posts, chosen from the device
 * settings at each write. A nested Protocol binds the shared ResultLinkProtocol to this link: its
 * writes go through writeNow, socket bytes and HTTP reply bodies are fed to its receive(), and the
 * acknowledgements it parses come back to acknowledged(). StartConnect prepares eth0 (DHCP or a
 * stored address) and then calls Connect, which adds a route to the LIS and opens the socket or
 * posts a connect request; reconnect, cable-watch and reply-watchdog timers keep retrying. An
 * upload snapshots the protocol's queues and keeps one message in flight: only a matching positive
 * answer moves to the next, a negative one resends the same bytes after a pause, and the ack timer
 * ends the upload as failed. Init must run before any connect or write does anything.
 */
#include "socketthread.h"

#include "hl7msg.h"
#include "resultlinkprotocol.h"

#include "logger.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/netinterface.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"

#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace {
// Periods in ms: the reconnect and cable-watch timers repeat at these intervals, and the watchdog
// gives a connect post this long to be answered.
constexpr int kReconnectMs = 20000;
constexpr int kCableWatchMs = 20000;
constexpr int kReplyWatchdogMs = 5000;
// How long the LIS may take to take the connection. It is a peer over a
// socket, so this wait is not on the instrument clock.
constexpr int kConnectWaitMs = 10000;
// Waits for the ip route commands, for udhcpc, and for a graceful TCP close (the last passed
// through Clock::scaled).
constexpr int kCommandWaitMs = 30000;
constexpr int kDhcpWaitMs = 50000;
constexpr int kDisconnectWaitMs = 30000;
// Form fields put before the framed bytes when the link posts instead of writing to a socket: one
// for results and QC runs, one for answers to worklist orders.
const QByteArray kResultPrefix("RequestName=UploadPanelResult&PanelResult=");
const QByteArray kAnswerPrefix("ReturnPatient=");
// Bound on m_sentIds, the history answeredBy uses to tell an id this link sent from one the LIS
// made up; the oldest ids go first.
constexpr int kSentIdsKept = 512;

// A post's body that can be read only once. The HTTP client sends a post
// again by itself when the peer closes the connection before any reply; a
// LIS that stored the first would then hold the message twice. A body that
// cannot be read a second time turns that into an error of the reply, and
// only the link's own rules send a message again.
class OnceReadBody : public QIODevice
{
public:
    // Opened at once, read-only, so the HTTP client can read it without opening it itself.
    OnceReadBody(const QByteArray &body, QObject *parent)
        : QIODevice(parent)
        , m_body(body)
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_body.size(); }
    // Before any byte has been read every position is accepted; afterwards only a seek to the
    // current offset succeeds, so a rewind for a second send fails.
    bool seek(qint64 pos) override
    {
        if (pos != m_offset && m_taken)
            return false;
        m_offset = pos;
        return QIODevice::seek(pos);
    }
    // Fails in the same way once a byte has been taken.
    bool reset() override { return !m_taken && QIODevice::reset(); }

protected:
    // Copies from the offset onward. For a 10-byte body read 4 bytes at a time: 4, 4, 2, then -1
    // for the end; 0 comes back only when maxSize is 0 or less.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, m_body.size() - m_offset);
        if (n <= 0)
            return m_offset >= m_body.size() ? -1 : 0;
        memcpy(data, m_body.constData() + m_offset, size_t(n));
        m_offset += n;
        m_taken = true;
        return n;
    }
    // The device is read-only, so every write fails.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray m_body;
    qint64 m_offset = 0;
    bool m_taken = false;
};

} // namespace

// The protocol bound to this link: no connect or patient-update words, times
// taken as they are, no pause between messages (one is in flight at a time).
class SocketThread::Protocol : public ResultLinkProtocol
{
public:
    explicit Protocol(SocketThread *link)
        : ResultLinkProtocol(options())
        , m_link(link)
    { }

    // bufferLimit is kReceiveLimit, the same bound readNetworkData puts on HTTP reply bodies.
    static Options options()
    {
        Options o;
        o.bufferLimit = SocketThread::kReceiveLimit;
        o.messagePauseMs = 0;
        o.timestampOffsetS = 0;
        o.answersConnect = false;
        o.takesPatientUpdates = false;
        return o;
    }

    using ResultLinkProtocol::readQcGroups;
    using ResultLinkProtocol::readResults;

protected:
    // Both writes go through writeNow; the prefix is used only on the HTTP path, where it names
    // the kind of request.
    bool writeToPeer(const QByteArray &bytes) override
    {
        return m_link->writeNow(bytes, kResultPrefix);
    }
    bool writeAnswer(const QByteArray &bytes) override
    {
        return m_link->writeNow(bytes, kAnswerPrefix);
    }
    void orderAdded() override { emit m_link->getpatient(); }
    // Passes MSA-2 on, so the link matches the answer to its own waiting messages instead of using
    // the base class's default handling.
    void acknowledgementOf(bool positive, const QByteArray &controlId) override
    {
        m_link->acknowledged(positive, controlId);
    }
    // With ticket 0 a list the LIS asks for goes through requestUpload, so it waits behind a
    // running upload (or is refused when too many wait) instead of being sent at once.
    void listRequested(const QDate &first, const QDate &last, bool all) override
    {
        m_link->requestUpload({first, last, all, 0});
    }
    // An empty receive() adds no bytes and only runs another pass over what is pending, so a start
    // byte that never got its end can be dropped.
    void passWanted(int instrumentMs) override
    {
        SocketThread *link = m_link;
        Clock::singleShot(instrumentMs, link, [link] { link->m_protocol->receive(QByteArray()); });
    }

private:
    SocketThread *m_link;
};

// Created on the first call through a function-local static (its construction is thread-safe in
// C++11), without a parent, and never deleted.
SocketThread *SocketThread::Instance()
{
    static SocketThread *const instance = new SocketThread;
    return instance;
}

// Only the timers are made here; the socket and the HTTP manager come in Init.
SocketThread::SocketThread(QObject *parent)
    : QObject(parent)
    , m_protocol(new Protocol(this))
    , m_ackTimer(new QTimer(this))
    , m_resendPause(new QTimer(this))
    , m_reconnect(new QTimer(this))
    , m_cableWatch(new QTimer(this))
    , m_replyWatchdog(new QTimer(this))
{
    // Lets QHostInfo travel through queued connections, as lookupHost results may.
    qRegisterMetaType<QHostInfo>("QHostInfo");
    connect(m_reconnect, &QTimer::timeout, this, &SocketThread::Connect);
    connect(m_cableWatch, &QTimer::timeout, this, &SocketThread::haveInputNetwork);
    connect(m_replyWatchdog, &QTimer::timeout, this, &SocketThread::replyWatchdogExpired);
    // The ack timer and resend pause fire once per message; the reconnect, cable-watch and
    // watchdog timers repeat until stopped.
    m_ackTimer->setSingleShot(true);
    connect(m_ackTimer, &QTimer::timeout, this, &SocketThread::Timeout);
    m_resendPause->setSingleShot(true);
    connect(m_resendPause, &QTimer::timeout, this, &SocketThread::resendInFlight);
}

SocketThread::~SocketThread() = default;

// Connect, writeNow and startNextPost return early while the socket or the HTTP manager is
// missing, so nothing goes out before this runs.
void SocketThread::Init()
{
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, &SocketThread::slotConnect);
    connect(m_socket, &QTcpSocket::disconnected, this, &SocketThread::slotdisConnect);
    connect(m_socket, &QTcpSocket::readyRead, this, &SocketThread::readyread);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &SocketThread::slots_socketerror);
    // Created here so that its replies arrive in the link's own thread.
    m_http = new QNetworkAccessManager(this);
    m_http->setProxy(QNetworkProxy::NoProxy); // the LIS is reached directly
    connect(m_http, &QNetworkAccessManager::finished, this, &SocketThread::readNetworkData);
    m_postTimer = new QTimer(this);
    m_postTimer->setSingleShot(true);
    connect(m_postTimer, &QTimer::timeout, this, &SocketThread::postTimedOut);
    // Starts the cable watch, which starts the connection once eth0 runs.
    SetNet();
}

// Stopping first makes a running timer begin its full period again instead of keeping its old
// deadline.
void SocketThread::restart(QTimer *timer, int ms)
{
    timer->stop();
    Clock::startTimer(timer, ms);
}

// Only a wired link (type 1) with both address and port set gets the cable watch here.
void SocketThread::SetNet()
{
    const NetLIS net = DeviceSettingIni::Instance()->getNet();
    if (!net.ip.isEmpty() && !net.port.isEmpty() && net.type == 1)
        restart(m_cableWatch, kCableWatchMs);
}

QString SocketThread::extractIPAddressFromURL(const QString &url)
{
    static const QRegularExpression re(QStringLiteral("\\b(?:\\d{1,3}\\.){3}\\d{1,3}\\b"));
    const QRegularExpressionMatch m = re.match(url);
    return m.hasMatch() ? m.captured(0) : QString();
}

QString SocketThread::GetIPbyInterfacename(const QString &name)
{
    return NetInterface::localIpv4(name);
}

QString SocketThread::lisNetwork(const QString &address)
{
    QHostAddress a;
    quint32 v = 0;
    if (NetInterface::isIpv4(address) && a.setAddress(address))
        v = a.toIPv4Address() & 0xFFFFFF00u;
    return QHostAddress(v).toString();
}

QString SocketThread::getGateway(const QString &iface)
{
    const CommandResult r = CommandRunner::run(
            QStringLiteral("ip"),
            {QStringLiteral("route"), QStringLiteral("show"), QStringLiteral("dev"), iface},
            kCommandWaitMs);
    const QStringList lines
            = QString::fromLocal8Bit(r.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!line.contains(QLatin1String("via")))
            continue;
        const QStringList tokens = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const int at = tokens.indexOf(QStringLiteral("via"));
        if (at >= 0 && at + 1 < tokens.size())
            return tokens.at(at + 1);
    }
    return QString();
}

// Returns the file's first line with any trailing CR and LF removed; a null line only tests
// whether the file can be opened.
bool SocketThread::readEth0Setting(QString *line)
{
    // The board's own file: read, never created or written.
    QFile f(Platform::path(QStringLiteral("/etc/eth0-setting")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCInfo(lcLis, "Cannot\u3000open\u3000eth0-setting");
        return false;
    }
    QString first = QString::fromLocal8Bit(f.readLine());
    while (first.endsWith(QLatin1Char('\n')) || first.endsWith(QLatin1Char('\r')))
        first.chop(1);
    if (line)
        *line = first;
    return true;
}

// StartConnect takes the address from the fourth character of this line onward.
bool SocketThread::Loadeth0()
{
    return readEth0Setting(&m_eth0Line);
}

// Anything that is not IPv4 leaves eth0 untouched.
void SocketThread::putEth0Address(const QString &address)
{
    if (!NetInterface::isIpv4(address)) {
        qCInfo(lcLis) << "no valid wired address, eth0 left as it is:" << address;
        return;
    }
    CommandRunner::run(QStringLiteral("ifconfig"),
                       {QStringLiteral("eth0"), address, QStringLiteral("up")}, -1);
}

void SocketThread::addRoute(const QString &lisAddress, int type)
{
    QString iface;
    if (type == 1) {
        int dhcp = 0, autoip = 0;
        QString ip;
        DeviceSettingIni::Instance()->getEth0Setting(dhcp, autoip, ip);
        if (!dhcp)
            return;
        iface = QStringLiteral("eth0");
    } else if (type == 2) {
        iface = QStringLiteral("wlan0");
    } else {
        return;
    }
    const QString gateway = getGateway(iface);
    if (!NetInterface::isIpv4(lisAddress) || !NetInterface::isIpv4(gateway)) {
        // Without both addresses the route would be malformed; the default
        // route stays so that the LIS is still reachable through it.
        qCInfo(lcLis) << "no route added to the LIS" << lisAddress << "via" << gateway;
        return;
    }
    CommandRunner::run(QStringLiteral("ip"),
                       {QStringLiteral("route"), QStringLiteral("add"),
                        lisNetwork(lisAddress) + QStringLiteral("/24"), QStringLiteral("via"),
                        gateway, QStringLiteral("dev"), iface},
                       kCommandWaitMs);
    // On the wired link the eth0 default route is then deleted, so eth0 keeps only the route to
    // the LIS network.
    if (type == 1)
        CommandRunner::run(QStringLiteral("route"),
                           {QStringLiteral("del"), QStringLiteral("default"), QStringLiteral("dev"),
                            QStringLiteral("eth0")},
                           -1);
}

// With DHCP, a udhcpc run that finished leads to a probe of eth0, and a failed probe ends the
// attempt before Connect; after that the stored address is put on eth0 only while autoip is 0.
// Without DHCP, or when udhcpc did not finish, the address from the settings is used, else the one
// in the eth0-setting file.
void SocketThread::StartConnect()
{
    const NetLIS net = DeviceSettingIni::Instance()->getNet();
    if (net.type == 1) {
        int dhcp = 0, autoip = 0;
        QString ip;
        DeviceSettingIni::Instance()->getEth0Setting(dhcp, autoip, ip);
        bool stored = true;
        if (dhcp) {
            const CommandResult r = CommandRunner::run(
                    QStringLiteral("udhcpc"), {QStringLiteral("-i"), QStringLiteral("eth0")},
                    kDhcpWaitMs);
            if (r.finished) {
                switch (NetInterface::probe(QStringLiteral("eth0"), nullptr, true)) {
                case NetInterface::Probe::NoSocket:
                    qCInfo(lcLis, "create socket fail");
                    return;
                case NetInterface::Probe::IoctlFailed:
                    qCInfo(lcLis, "mac ioctl error");
                    return;
                case NetInterface::Probe::Ok:
                    break;
                }
                if (autoip == 0)
                    putEth0Address(ip);
                stored = false;
            }
        }
        if (stored) {
            if (!ip.isEmpty())
                putEth0Address(ip);
            else if (Loadeth0())
                putEth0Address(m_eth0Line.mid(3));
        }
    }
    Connect();
    // A TCP connection made just now stays; the reconnect timer would only drop and remake it.
    if (!(net.way == 1 && bConnected))
        restart(m_reconnect, kReconnectMs);
}

// Blocks the link's thread for up to kConnectWaitMs. A failure is only logged: the error signal
// and the reconnect timer start the next attempt.
void SocketThread::connectSocket(const QString &host, const QString &port, int type)
{
    m_socket->connectToHost(host, quint16(port.toUInt()), QIODevice::ReadWrite);
    if (m_socket->waitForConnected(kConnectWaitMs)) {
        if (type == 1)
            NetInterface::setKeepAlive(m_socket->socketDescriptor(), 10, 5, 2);
    } else {
        qCInfo(lcLis) << "LIS connection failed:" << m_socket->errorString();
    }
}

// The TCP path aborts any old socket first so connectToHost starts from the unconnected state; a
// name instead of an IPv4 address is looked up and handled in handleHostInfo. Other ways treat the
// setting as a URL and post a connect request.
void SocketThread::Connect()
{
    if (!m_socket)
        return; // Init() has not run yet
    const NetLIS net = DeviceSettingIni::Instance()->getNet();
    if (net.way == 1) {
        m_socket->abort();
        if (NetInterface::isIpv4(net.ip)) {
            addRoute(net.ip, net.type);
            connectSocket(net.ip, net.port, net.type);
        } else {
            QHostInfo::lookupHost(net.ip, this, &SocketThread::handleHostInfo);
        }
        return;
    }
    const QUrl url(net.ip);
    if (!url.isValid())
        return;
    // An answer containing ReturnConnect reaches slotConnect and stops the watchdog; without one,
    // the watchdog's expiry counts as a disconnect.
    if (NetInterface::isIpv4(url.host())) {
        addRoute(extractIPAddressFromURL(net.ip), net.type);
        postNow(QByteArrayLiteral("RequestName=Connect"), kReplyWatchdogMs);
        restart(m_replyWatchdog, kReplyWatchdogMs);
        restart(m_reconnect, kReconnectMs);
    } else {
        QHostInfo::lookupHost(url.host(), this, &SocketThread::handleHostInfo);
    }
}

// The route goes to the first resolved address, while connectSocket gets the configured name, not
// that address. A way other than 1 or 2 gets only the route.
void SocketThread::handleHostInfo(const QHostInfo &info)
{
    if (info.error() != QHostInfo::NoError) {
        qCInfo(lcLis) << "Hostname resolution error: " << info.errorString();
        return;
    }
    if (info.addresses().isEmpty()) {
        qCInfo(lcLis) << "Hostname can not get IP " << info.errorString();
        return;
    }
    const NetLIS net = DeviceSettingIni::Instance()->getNet();
    addRoute(info.addresses().constFirst().toString(), net.type);
    if (net.way == 1) {
        connectSocket(net.ip, net.port, net.type);
    } else if (net.way == 2) {
        postNow(QByteArrayLiteral("RequestName=Connect"), kReplyWatchdogMs);
        restart(m_replyWatchdog, kReplyWatchdogMs);
        restart(m_reconnect, kReconnectMs);
    }
}

// Posts of the link go one at a time, in order: the next waits for the
// reply to the one before, or for that one's time-out.
void SocketThread::postNow(const QByteArray &body, int timeoutMs)
{
    // Posts queue in m_posts in call order.
    m_posts.append({body, timeoutMs});
    startNextPost();
}

// Nothing starts while a reply is outstanding. The URL and interface are read from the settings
// when the post leaves, so a changed setting applies from the next post on; LocalAddress carries
// this device's IPv4 on that interface.
void SocketThread::startNextPost()
{
    if (m_postReply || m_posts.isEmpty() || !m_http)
        return;
    const PendingPost next = m_posts.takeFirst();
    const NetLIS net = DeviceSettingIni::Instance()->getNet();
    const QString iface = net.type == 1 ? QStringLiteral("eth0")
            : net.type == 2             ? QStringLiteral("wlan0")
                                        : QString();
    QNetworkRequest request {QUrl(net.ip)};
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded;charset=utf-8"));
    request.setRawHeader(QByteArrayLiteral("LocalAddress"), GetIPbyInterfacename(iface).toLatin1());
    request.setHeader(QNetworkRequest::ContentLengthHeader, next.body.size());
    m_postBody = next.body;
    m_replyBody.clear();
    m_replyRefused = false;
    // Reparented to the reply, the body is deleted with it, after the reply's deleteLater in
    // readNetworkData.
    auto *body = new OnceReadBody(m_postBody, this);
    m_postReply = m_http->post(request, body);
    body->setParent(m_postReply); // read until the reply has finished
    // The reply is taken as it arrives, so that its bound holds before it is whole.
    QNetworkReply *reply = m_postReply;
    // A reply that is no longer current, or already refused, is ignored; going over kReceiveLimit
    // aborts it, and the abort ends in readNetworkData with the refusal set.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply != m_postReply || m_replyRefused)
            return;
        m_replyBody += reply->readAll();
        if (m_replyBody.size() > kReceiveLimit) {
            qCWarning(lcLis) << "LIS reply over" << kReceiveLimit << "bytes: aborted";
            m_replyRefused = true;
            m_replyBody.clear();
            reply->abort();
        }
    });
    restart(m_postTimer, next.timeoutMs);
}

// The abort makes the reply finish; readNetworkData then drops its body and starts the next post.
void SocketThread::postTimedOut()
{
    if (!m_postReply)
        return;
    qCWarning(lcLis) << "LIS did not answer the post in time: aborted";
    m_replyRefused = true;
    m_postReply->abort();
}

// Callable from any thread: the lambda runs in the link's thread, which owns the HTTP manager.
void SocketThread::post(const QByteArray &body)
{
    QMetaObject::invokeMethod(
            this,
            [this, body] {
                if (m_http)
                    postNow(body, kAckTimeoutMs);
            },
            Qt::AutoConnection);
}

// The result of writeNow is dropped: a caller of send does not learn whether the bytes left.
void SocketThread::send(const QByteArray &framed, const QByteArray &httpPrefix)
{
    QMetaObject::invokeMethod(
            this, [this, framed, httpPrefix] { writeNow(framed, httpPrefix); }, Qt::AutoConnection);
}

// On TCP, true only when the socket took every byte. On HTTP, true as soon as the post is queued,
// since its reply arrives later.
bool SocketThread::writeNow(const QByteArray &framed, const QByteArray &httpPrefix)
{
    if (!m_socket) {
        qCInfo(lcLis) << "LIS link not started: message not sent";
        return false;
    }
    if (DeviceSettingIni::Instance()->getNet().way == 1) {
        const qint64 n = m_socket->write(framed);
        m_socket->flush();
        return n == framed.size();
    }
    // The form body stays raw: LIS peers of this link read the framed bytes
    // as they are, and percent-encoding them would break those peers.
    postNow(httpPrefix + framed, kAckTimeoutMs);
    return true;
}

// Serves both the socket's connected signal and an HTTP ReturnConnect reply. Only TCP stops the
// reconnect timer, so the HTTP path posts a connect again at each reconnect period; connectsuccuss
// is emitted only on the change from disconnected.
void SocketThread::slotConnect()
{
    const NetLIS net = DeviceSettingIni::Instance()->getNet();
    if (net.way == 1)
        m_reconnect->stop();
    m_replyWatchdog->stop();
    if (!bConnected.exchange(true))
        emit connectsuccuss();
    if (net.type == 1) {
        m_eth0Running = true;
        restart(m_cableWatch, kCableWatchMs);
    }
}

// netdisconnect is emitted only on the change from connected, but the reconnect timer restarts on
// every call.
void SocketThread::slotdisConnect()
{
    if (bConnected.exchange(false))
        emit netdisconnect();
    restart(m_reconnect, kReconnectMs);
}

// Only the TCP path reacts here; HTTP failures are noticed through the reply watchdog.
void SocketThread::slots_socketerror()
{
    if (DeviceSettingIni::Instance()->getNet().way == 1)
        slotdisConnect();
}

void SocketThread::replyWatchdogExpired()
{
    // One expiry per missed reply: the reconnect timer then posts again 20 s
    // later instead of being pushed back every 5 s for ever.
    m_replyWatchdog->stop();
    slotdisConnect();
}

// Acts only for a Wi-Fi link that is connected.
void SocketThread::slot_wifidisconnected()
{
    if (bConnected && DeviceSettingIni::Instance()->getNet().type == 2)
        slotdisConnect();
}

void SocketThread::slot_startConnect()
{
    if (!bConnected)
        StartConnect();
}

// Runs each cable-watch period on a wired link. eth0 running after it was not starts one connect;
// eth0 down stops every retry, and only the cable watch keeps running, so plugging the cable back
// in is noticed.
void SocketThread::haveInputNetwork()
{
    if (DeviceSettingIni::Instance()->getNet().type != 1)
        return;
    if (NetInterface::state(QStringLiteral("eth0")).running) {
        if (!m_eth0Running) {
            m_eth0Running = true;
            StartConnect();
        }
        return;
    }
    m_eth0Running = false;
    // No attempt while the cable is out: a socket left open would report its
    // error later and start the retries again.
    if (m_socket)
        m_socket->abort();
    if (bConnected.exchange(false))
        emit netdisconnect();
    m_reconnect->stop();
    m_replyWatchdog->stop();
}

// TCP gets a graceful close and waits for it; the socket is aborted in every case. The cable watch
// stops too, until SetNet or a new connection restarts it.
void SocketThread::DisconnectLis(int way)
{
    if (m_socket) {
        if (way == 1 && m_socket->state() == QAbstractSocket::ConnectedState) {
            m_socket->disconnectFromHost();
            if (m_socket->state() != QAbstractSocket::UnconnectedState)
                m_socket->waitForDisconnected(Clock::scaled(kDisconnectWaitMs));
        }
        m_socket->abort();
    }
    if (bConnected.exchange(false))
        emit netdisconnect();
    // The operator ended the link: no attempt until it is connected again.
    m_reconnect->stop();
    m_replyWatchdog->stop();
    m_cableWatch->stop();
}

// received() gets the raw bytes first; its second argument tells socket bytes (false) from HTTP
// reply bodies (true).
void SocketThread::readyread()
{
    const QByteArray bytes = m_socket->readAll();
    if (bytes.isEmpty())
        return;
    emit received(bytes, false);
    m_protocol->receive(bytes);
}

// Every reply of the HTTP manager arrives here; deleteLater comes first, so each path frees it,
// including replies that are not the current post.
void SocketThread::readNetworkData(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_postReply)
        return; // not this link's post in flight
    m_postReply = nullptr;
    m_postTimer->stop();
    const bool refused = m_replyRefused;
    // The body is what the readyRead handler collected plus whatever was still unread.
    const QByteArray body = refused ? QByteArray() : m_replyBody + reply->readAll();
    m_replyBody.clear();
    // The next post leaves once this reply has been dispatched.
    QMetaObject::invokeMethod(this, &SocketThread::startNextPost, Qt::QueuedConnection);
    if (refused || body.size() > kReceiveLimit) {
        if (!refused)
            qCWarning(lcLis) << "LIS reply over" << kReceiveLimit << "bytes: dropped";
        return;
    }
    // ReturnConnect wins over the other markers; a body with none of the three markers is ignored.
    if (body.contains("ReturnConnect")) {
        slotConnect(); // a connect reply carries nothing else
        return;
    }
    if (body.contains("ReturnResult") || body.contains("PatientInformation")) {
        emit received(body, true);
        // Each reply stands alone.
        m_protocol->clearPending();
        m_protocol->receive(body);
    }
}

// A null result sends nothing and gives an empty id.
QByteArray SocketThread::sendMyTcp(AnalyzeResult *result, const PatientGet &order)
{
    if (!result)
        return QByteArray();
    return sendMessage(HL7msg::Instance()->packmessage(*result, order));
}

// The control id is returned at once, before the write has run. A message sent this way is
// registered in awaitAnswer but is not in the upload queue, so its answer only emits receiveright
// or receiveerror.
QByteArray SocketThread::sendMessage(const QByteArray &message)
{
    QMetaObject::invokeMethod(
            this, [this, message] { writeMessage(message); }, Qt::AutoConnection);
    return ResultLinkProtocol::controlIdOf(message);
}

// The copy is made because sendMyTcp takes a pointer to a non-const result.
void SocketThread::slots_sendmytcp(const AnalyzeResult &result)
{
    AnalyzeResult copy = result;
    sendMyTcp(&copy);
}

QByteArray SocketThread::sendQCMyTcp(const QVector<QualityControlResult> &group)
{
    return sendMessage(HL7msg::Instance()->packqcmessage(group));
}

// The answer is expected before the bytes leave.
void SocketThread::writeMessage(const QByteArray &message)
{
    awaitAnswer(message);
    writeNow(ResultLinkProtocol::framed(message), kResultPrefix);
}

// Two lists: m_sentIds remembers up to kSentIdsKept ids for recognising answers, and m_awaiting
// holds the messages still waiting with their send times. A resend adds its id again to both.
void SocketThread::awaitAnswer(const QByteArray &message)
{
    const QByteArray id = ResultLinkProtocol::controlIdOf(message);
    m_sentIds.append(id);
    while (m_sentIds.size() > kSentIdsKept)
        m_sentIds.removeFirst();
    m_awaiting.append({id, Clock::monotonicMs()});
}

// Example: A sent at 0 ms and B at 100 ms; once now minus 0 exceeds kAckTimeoutMs A is dropped. An
// answer naming "1", which was never sent, then takes B; one naming A again finds nothing, since A
// is in m_sentIds but no longer waits, and gives an empty id.
QByteArray SocketThread::answeredBy(const QByteArray &named)
{
    // A message not answered within the window waits no more.
    const qint64 now = Clock::monotonicMs();
    while (!m_awaiting.isEmpty() && now - m_awaiting.constFirst().sentMs > kAckTimeoutMs)
        m_awaiting.removeFirst();
    int at = -1;
    for (int i = 0; i < m_awaiting.size() && at < 0; ++i) {
        if (m_awaiting.at(i).id == named)
            at = i;
    }
    // A LIS may answer every message with one id of its own (such as "1"):
    // an id this link never sent answers the oldest message waiting.
    if (at < 0 && !m_awaiting.isEmpty() && !m_sentIds.contains(named))
        at = 0;
    if (at < 0) {
        qCInfo(lcLis) << "LIS acknowledgement for" << named << "answers no message waiting";
        return QByteArray();
    }
    // Taking the entry out lets each sent copy be answered only once.
    return m_awaiting.takeAt(at).id;
}

// Tickets count up from 1, so 0 marks a list the LIS asked for. The call returns at once;
// uploadEnded(ticket, complete) reports the outcome. all is set, which the protocol's query takes
// as every day.
int SocketThread::Sendwhole()
{
    const int ticket = ++m_lastTicket;
    QMetaObject::invokeMethod(
            this,
            [this, ticket] {
                const QDate today = Clock::currentDateTime().date();
                requestUpload({today, today, true, ticket});
            },
            Qt::AutoConnection);
    return ticket;
}

void SocketThread::querysearchResult(const QDate &first, const QDate &last, bool all)
{
    m_protocol->querysearchResult(first, last, all);
}

void SocketThread::querysearchQCResult(const QDate &first, const QDate &last, bool all)
{
    m_protocol->querysearchQCResult(first, last, all);
}

// The size of a copy of the protocol's pending bytes.
int SocketThread::pendingSize() const
{
    return m_protocol->pendingBytes().size();
}

bool SocketThread::GetPatient(const QByteArray &message)
{
    return m_protocol->GetPatient(message);
}

// Screen uploads always wait; LIS lists are refused once kMaxWaitingUploads uploads are waiting.
void SocketThread::requestUpload(const Upload &upload)
{
    // Two lists merged into one queue would send a message twice under two
    // ids and lose the rest: the second list waits for the first to end.
    if (!m_uploadRunning) {
        startUpload(upload);
        return;
    }
    const char *asker = upload.ticket ? "upload from the screen" : "list the LIS asked for";
    if (!upload.ticket && m_waitingUploads.size() >= kMaxWaitingUploads) {
        qCWarning(lcLis) << "LIS upload:" << asker << "refused," << m_waitingUploads.size()
                         << "already wait behind the upload in flight";
        return;
    }
    qCInfo(lcLis) << "LIS upload:" << asker << "waits until the upload in flight has ended";
    m_waitingUploads.append(upload);
}

// The protocol's query fills its own lists, and the link works on copies of them. An empty
// snapshot reports success to the screen at once and moves on to the next waiting upload, so
// several empty ones may run in a row in one call.
void SocketThread::startUpload(const Upload &upload)
{
    m_protocol->querysearchResult(upload.first, upload.last, upload.all);
    m_protocol->querysearchQCResult(upload.first, upload.last, upload.all);
    m_sendQueue = m_protocol->resultQueue();
    m_qcQueue = m_protocol->qcGroups();
    m_resends = 0;
    m_resendPause->stop();
    if (m_sendQueue.isEmpty() && m_qcQueue.isEmpty()) {
        m_ackTimer->stop();
        m_inFlightId.clear();
        // Nothing listed: the screen hears at once, the LIS hears nothing.
        if (upload.ticket) {
            emit sendend();
            emit uploadEnded(upload.ticket, true);
        }
        startWaitingUpload();
        return;
    }
    m_uploadRunning = true;
    m_runningTicket = upload.ticket;
    sendInFlight();
}

void SocketThread::startWaitingUpload()
{
    if (!m_uploadRunning && !m_waitingUploads.isEmpty())
        startUpload(m_waitingUploads.takeFirst());
}

void SocketThread::finishUpload(bool complete)
{
    const int ticket = m_runningTicket;
    endUpload();
    if (complete)
        emit sendend();
    else
        emit sendtimeout();
    if (ticket)
        emit uploadEnded(ticket, complete);
    startWaitingUpload();
}

// Results go first, then QC groups in ascending key order. The packed bytes are kept, so a resend
// repeats them exactly; the ack timer runs again for every message.
void SocketThread::sendInFlight()
{
    m_inFlightMessage = !m_sendQueue.isEmpty()
            ? HL7msg::Instance()->packmessage(m_sendQueue.constFirst())
            : HL7msg::Instance()->packqcmessage(m_qcQueue.constBegin().value());
    m_inFlightId = ResultLinkProtocol::controlIdOf(m_inFlightMessage);
    writeMessage(m_inFlightMessage);
    restart(m_ackTimer, kAckTimeoutMs);
}

// receiveright or receiveerror is emitted for every answer, with an empty id when none matched.
// With kMaxResends N, a message refused every time leaves N + 1 times in all before the upload
// ends as failed.
void SocketThread::acknowledged(bool positive, const QByteArray &named)
{
    const QByteArray controlId = answeredBy(named);
    if (positive)
        emit receiveright(controlId);
    else
        emit receiveerror(controlId);
    // Only the answer to the queued message in flight moves the queue; a
    // direct send's answer, or one that comes too late, moves nothing.
    if (m_inFlightId.isEmpty() || controlId != m_inFlightId)
        return;
    if (!positive) {
        m_ackTimer->stop();
        if (m_resends >= kMaxResends) {
            qCInfo(lcLis) << "LIS refused the message" << m_resends + 1 << "times: upload ended";
            Timeout();
            return;
        }
        ++m_resends;
        m_inFlightId.clear(); // nothing answers for it during the pause
        restart(m_resendPause, kResendPauseMs);
        return;
    }
    // The head is removed from the same list sendInFlight chose it from: results while any remain,
    // otherwise the first QC group.
    m_resends = 0;
    if (!m_sendQueue.isEmpty())
        m_sendQueue.removeFirst();
    else if (!m_qcQueue.isEmpty())
        m_qcQueue.erase(m_qcQueue.begin());
    if (m_sendQueue.isEmpty() && m_qcQueue.isEmpty()) {
        finishUpload(true);
        return;
    }
    sendInFlight();
}

// Nothing is resent once the upload has ended or its queues are empty.
void SocketThread::resendInFlight()
{
    if (m_inFlightMessage.isEmpty() || (m_sendQueue.isEmpty() && m_qcQueue.isEmpty()))
        return;
    // The same message, control id included: the LIS can tell it is a resend.
    m_inFlightId = ResultLinkProtocol::controlIdOf(m_inFlightMessage);
    writeMessage(m_inFlightMessage);
    restart(m_ackTimer, kAckTimeoutMs);
}

// Removes the waiting entry for the message in flight: a later answer naming it is still in
// m_sentIds, so it matches nothing instead of being taken for the oldest other message.
void SocketThread::endUpload()
{
    for (int i = 0; i < m_awaiting.size(); ++i) {
        if (m_awaiting.at(i).id == m_inFlightId) {
            m_awaiting.removeAt(i);
            break;
        }
    }
    m_ackTimer->stop();
    m_resendPause->stop();
    m_sendQueue.clear();
    m_qcQueue.clear();
    m_inFlightId.clear();
    m_inFlightMessage.clear();
    m_resends = 0;
    m_uploadRunning = false;
    m_runningTicket = 0;
}

// Both the ack timer's expiry and the resend limit end here: sendtimeout, uploadEnded with false
// for a screen upload, then the next waiting upload starts.
void SocketThread::Timeout()
{
    finishUpload(false);
}
