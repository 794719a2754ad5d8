/*
 * Runs the cellular dial-up link. On creation it ends any leftover pppd, copies the pppd files
 * into place if they are missing, and reads the kernel's usbserial list to find the modem model,
 * its port numbers and the pppd peer name. Once the object runs in its own thread, Init reads the
 * SIM number over AT commands, and ConnectTo3G starts pppd and parses its merged output for
 * signal, cell position and a dial outcome. A connected outcome within the dial timer asks the
 * cloud client to connect, and the cloud's connected report through cloudSessionUp marks the link
 * in use. Entry points repost themselves to the object's thread, and the peer, module and SIM
 * values are read under a mutex.
 */
#include "net3gconfigthread.h"

#include "Client/qmqttinstance.h"
#include "data/globalvariable.h"
#include "logger.h"
#include "network/wificonfig.h"
#include "network/wifipasswd.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "platform/serialline.h"
#include "settings/devicesettingini.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

// The whole attempt, from pppd start to the cloud session, must finish within this time. Otherwise
// Slots_Timeout ends it, and a later connected outcome no longer asks the cloud to connect.
constexpr int kDialTimeoutMs = 40000;
// Both each external command and each wait for pppd to end are bounded by this.
constexpr int kProcessWaitMs = 30000;
// For an AT exchange this is both the pause after writing and the floor of the reply wait, so each
// port tried costs at least this long.
constexpr int kAtAnswerWaitMs = 500;
// An AT answer is a few lines; anything longer is cut here.
constexpr int kMaxAtAnswer = 1024;
// pppd's output that has not yet shown an outcome is kept up to this size.
constexpr int kMaxOutputBuffer = 64 * 1024;
// A SIM's number is at most 22 characters.
constexpr int kMaxIccid = 22;

// Atomic because exists() may be asked from threads other than the one that created the singleton.
std::atomic<bool> g_made {false};

// One known USB modem. The vendor and product tags are matched as substrings of a usbserial line,
// and the name also selects the SIM-number AT command.
struct ModuleRow
{
    const char *vendor;
    const char *product;
    const char *name;
    // Which of the sorted ports the peer is called on: 0 lowest, 1
    // second-lowest, -1 highest, -2 the fixed peer "wcdma-ttyusb2".
    int port;
};

// peerFromUsbSerial tries these rows from top to bottom for each line and stops at the first
// match.
const ModuleRow kModules[] = {
        {"vendor:12d1", "product:1c25", "huaweiMU709s", 0},
        {"vendor:1c9e", "product:9b3c", "longshangU9300C", 1},
        {"vendor:19d2", "product:0117", "ZTEMF210", -1},
        {"vendor:19d2", "product:ffeb", "ZTEAD3812", -1},
        {"vendor:19d2", "product:1476", "ZTEME3630", -1},
        {"vendor:2c7c", "product:6002", "QUECTEL-EC200S", -2},
};

// Returns null for a name not in the table. Inside peerFromUsbSerial the name always comes from a
// matched row.
const ModuleRow *rowOf(const QString &module)
{
    for (const ModuleRow &row : kModules)
        if (module == QLatin1String(row.name))
            return &row;
    return nullptr;
}

// The command's result is ignored; the call only waits up to the standard time.
void runCommand(const QString &program, const QStringList &args)
{
    Command c;
    c.program = program;
    c.arguments = args;
    c.timeoutMs = kProcessWaitMs;
    CommandRunner::run(c);
}

// The text between the first pair of double quotes, or the text itself.
// The first number of a +CSQ answer: 0..31, or 99 when the modem has none.
// Anything else is no reading and shows as unknown.
int signalQuality(const QString &field)
{
    bool ok = false;
    // For example " 21" gives 21, while "45" or "x" gives 99, the same as no reading.
    const int value = field.trimmed().toInt(&ok);
    return ok && ((value >= 0 && value <= 31) || value == 99) ? value : 99;
}

// With only an opening quote, everything after it is returned; "\"1A2B\"" gives 1A2B.
QString unquoted(const QString &part)
{
    const int first = part.indexOf(QLatin1Char('"'));
    if (first < 0)
        return part;
    const int second = part.indexOf(QLatin1Char('"'), first + 1);
    return second < 0 ? part.mid(first + 1) : part.mid(first + 1, second - first - 1);
}

} // namespace

Net3GConfigThread *Net3GConfigThread::Instance()
{
    // The lambda runs once, so the constructor's commands and the usbserial read happen on the
    // thread of the first call. g_made turns true only after construction has finished.
    static Net3GConfigThread *instance = [] {
        auto *made = new Net3GConfigThread;
        g_made = true;
        return made;
    }();
    return instance;
}

bool Net3GConfigThread::exists()
{
    return g_made;
}

// The cloud session rides on the dial-up; the WLAN link hands over to it.
static void connectNeighbourLinks(Net3GConfigThread *link)
{
    // The WLAN signals are wired only if that object already exists. The wiring runs once, so a
    // WLAN object made later is not wired from here.
    if (WiFiConfig::exists()) {
        WiFiConfig *wifi = WiFiConfig::Instance();
        QObject::connect(wifi, &WiFiConfig::Signals_ConnectTo3G, link,
                         &Net3GConfigThread::ConnectTo3G, Qt::QueuedConnection);
        QObject::connect(wifi, &WiFiConfig::Signals_DisconnectTo3G, link,
                         &Net3GConfigThread::DisconnectTo3G, Qt::QueuedConnection);
    }
    QMqttInstance *cloud = QMqttInstance::Instance();
    QObject::connect(link, &Net3GConfigThread::Signals_CloudConnect, cloud,
                     &QMqttInstance::Slots_MQTT_Connect, Qt::QueuedConnection);
    QObject::connect(link, &Net3GConfigThread::Signals_CloudDisconnect, cloud,
                     &QMqttInstance::Slots_MQTT_Disconnect, Qt::QueuedConnection);
    // The cloud's connected report goes through cloudSessionUp, so a session raised over another
    // link does not mark the cellular link as in use.
    QObject::connect(cloud, &QMqttInstance::Signals_MQTT_Connected, link,
                     &Net3GConfigThread::cloudSessionUp, Qt::QueuedConnection);
    QObject::connect(cloud, &QMqttInstance::Signals_MQTT_dropCellular, link,
                     &Net3GConfigThread::DisconnectTo3G, Qt::QueuedConnection);
}

Net3GConfigThread *Net3GConfigThread::startInOwnThread()
{
    // This may be called more than once. The wiring happens once, and a new thread is made only
    // while the object still lives in the calling thread; Init runs again on every call.
    Net3GConfigThread *link = Instance();
    static std::once_flag wired;
    std::call_once(wired, [link] { connectNeighbourLinks(link); });
    if (link->thread() == QThread::currentThread()) {
        auto *thread = new QThread; // lives as long as the program
        thread->setObjectName(QStringLiteral("cellular"));
        link->moveToThread(thread);
        thread->start(QThread::InheritPriority);
    }
    // The timer takes the link as its context, so Init runs in the link's thread once that event
    // loop runs.
    Clock::singleShot(1, link, [link] { link->Init(); });
    // The WLAN's start takes saved networks; without any, the Chinese
    // interface dials when a modem is known.
    if (GlobalVariable::slanguage == 1 && getWifiCount() == 0 && !link->peerName().isEmpty())
        Clock::singleShot(100, link, [link] { link->ConnectTo3G(); });
    return link;
}

QString Net3GConfigThread::peerFromUsbSerial(const QByteArray &list, QString *module,
                                             QVector<int> *ports, bool withEc200s)
{
    QVector<int> numbers;
    QString name;
    for (const QByteArray &line : list.split('\n')) {
        for (const ModuleRow &row : kModules) {
            if (!withEc200s && row.port == -2)
                continue;
            if (!line.contains(row.vendor) || !line.contains(row.product))
                continue;
            bool ok = false;
            const int n = line.left(line.indexOf(':')).trimmed().toInt(&ok, 10);
            if (ok && n >= 0)
                numbers.append(n);
            // The name is overwritten for each matching line. With two models present, the last
            // matched line names the peer, while the ports of both are collected.
            name = QLatin1String(row.name);
            break;
        }
    }
    std::sort(numbers.begin(), numbers.end());
    QString peer;
    if (!numbers.isEmpty()) {
        const ModuleRow *row = rowOf(name);
        if (row->port == -2)
            peer = QStringLiteral("wcdma-ttyusb2");
        else if (row->port == -1)
            peer = QStringLiteral("wcdma-ttyusb%1").arg(numbers.last());
        else // a second-row module with a single port is called on that port
            peer = QStringLiteral("wcdma-ttyusb%1")
                           .arg(numbers.at(std::min<int>(row->port, numbers.size() - 1)));
    }
    // The module stays empty when no port number could be read.
    if (module)
        *module = numbers.isEmpty() ? QString() : name;
    if (ports)
        *ports = numbers;
    return peer;
}

// The value runs from "prefix: " to the next CRLF, so an answer cut before its CRLF gives false.
// On false, *iccid is left as it was.
bool Net3GConfigThread::iccidFromAnswer(const QByteArray &answer, const QString &prefix,
                                        QString *iccid)
{
    const QString text = QString::fromLatin1(answer);
    const QString key = QStringLiteral("%1: ").arg(prefix);
    const int at = text.indexOf(key);
    const int end = at < 0 ? -1 : text.indexOf(QLatin1String("\r\n"), at + key.size());
    if (end < 0)
        return false;
    const QString value = text.mid(at + key.size(), end - at - key.size()).trimmed();
    // Hex digits: some modules pad the number with F. Anything else is line
    // noise, which would otherwise go to the settings and the cloud.
    if (value.isEmpty() || value.size() > kMaxIccid)
        return false;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f')))
            return false;
    }
    *iccid = value;
    return true;
}

// Example: "+CSQ: 18,99\r\n" gives 18. An out-of-range first field still returns true, with
// quality 99.
bool Net3GConfigThread::signalFromAnswer(QByteArray answer, int *quality)
{
    const int nul = answer.indexOf('\0');
    if (nul >= 0)
        answer.truncate(nul);
    const QString text = QString::fromLatin1(answer);
    const QString key = QStringLiteral("+CSQ: ");
    const int at = text.indexOf(key);
    if (at < 0)
        return false;
    const QString rest = text.mid(at + key.size());
    const int end = rest.indexOf(QLatin1String("\r\n"));
    const QStringList parts = end < 0 ? QStringList() : rest.left(end).split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    *quality = signalQuality(parts.at(0));
    return true;
}

// Failure texts are checked first and in order, so a transcript holding both a failure and IP
// lines counts as that failure. Connected needs both IP lines, with the two spaces after "local"
// as written.
int Net3GConfigThread::resultFromOutput(const QString &output)
{
    static const struct
    {
        int code;
        const char *text;
    } failures[] = {
            {1, "send (^MAT^M)\n -- write timed out\nFailed\nConnect script failed"},
            {2, "send (^MAT^M)\nexpect (OK)\nalarm\nFailed\nConnect script failed"},
            {3,
             "AT+CGDCONT=1,\"IP\",\"3gnet\",,0,0^M^M\nERROR\n -- failed\nFailed (ERROR)\n"
             "Connect script failed"},
            {5, "Modem hangup\nConnection terminated"},
    };
    for (const auto &f : failures)
        if (output.contains(QLatin1String(f.text)))
            return f.code;
    if (output.contains(QLatin1String("local  IP address"))
        && output.contains(QLatin1String("remote IP address")))
        return Connected;
    return NoResult;
}

// This runs on the creating thread, before the object moves to its own thread.
Net3GConfigThread::Net3GConfigThread()
{
    dialTimer = new QTimer(this);
    dialTimer->setSingleShot(true);
    connect(dialTimer, &QTimer::timeout, this, &Net3GConfigThread::Slots_Timeout);

    // Ending any earlier pppd means the first dial does not meet a pppd that is already running.
    runCommand(QStringLiteral("killall"), {QStringLiteral("pppd")});
    // pppd and its peer files are expected where the dial command runs them.
    if (!QFileInfo::exists(Platform::path(QStringLiteral("/mnt/disk"))))
        runCommand(QStringLiteral("cp"),
                   {QStringLiteral("-a"), Platform::path(QStringLiteral("/etc/disk")),
                    Platform::path(QStringLiteral("/mnt/"))});

    QFile list(Platform::path(QStringLiteral("/proc/tty/driver/usbserial")));
    if (list.open(QIODevice::ReadOnly)) {
        // The kernel's list is small; a bounded read keeps a wrong file harmless.
        const QString peer = peerFromUsbSerial(list.read(256 * 1024), &m_moduleName, &ttyPorts);
        // Only the peer is set under the lock here, because peerName() is read from other threads.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_peerName = peer;
    } else {
        qCInfo(lcNet).noquote() << QStringLiteral("Cannot\u3000open\u3000usbserial");
    }
    // Starting from null lets StartComm's delete and CloseComm's check work on the first use.
    atPort = nullptr;
}

Net3GConfigThread::~Net3GConfigThread()
{
    if (pppProcess && pppProcess->isRunning()) {
        pppProcess->terminate();
        pppProcess->waitForFinished(kProcessWaitMs);
    }
    delete atPort;
}

bool Net3GConfigThread::inOwnThread() const
{
    return QThread::currentThread() == thread();
}

QString Net3GConfigThread::peerName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_peerName;
}

QString Net3GConfigThread::moduleName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_moduleName;
}

QString Net3GConfigThread::iccidValue() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return iccid;
}

// This always returns true. An unknown or empty model falls back to +CCID. The command carries no
// "AT", which GetICCID adds.
bool Net3GConfigThread::GetAtCmdByModuleName(QString module, QString &command,
                                             QString &answerPrefix)
{
    if (module == QLatin1String("huaweiMU709s")) {
        command = QStringLiteral("^ICCID?");
        answerPrefix = QStringLiteral("^ICCID");
    } else if (module == QLatin1String("ZTEMF210") || module == QLatin1String("ZTEAD3812")
               || module == QLatin1String("ZTEME3630")) {
        command = answerPrefix = QStringLiteral("+ZGETICCID");
    } else if (module == QLatin1String("QUECTEL-EC200S")) {
        command = answerPrefix = QStringLiteral("+QCCID");
    } else {
        command = answerPrefix = QStringLiteral("+CCID");
    }
    qCInfo(lcNet).noquote() << QStringLiteral("moduleName = %1 strAtCmd = %2 strAtRet = %3")
                                       .arg(module, command, answerPrefix);
    return true;
}

void Net3GConfigThread::Init()
{
    // Reposting makes the blocking AT exchanges below run on the cellular thread, never on the
    // caller's.
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(this, &Net3GConfigThread::Init, Qt::QueuedConnection);
        return;
    }
    const QString read = GetICCID();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        iccid = read;
    }
    // A repeated start (the aging tile) keeps the one pppd process object's
    // place: a running pppd is ended, the next dial starts a fresh one.
    if (pppProcess && pppProcess->isRunning()) {
        pppProcess->terminate();
        pppProcess->waitForFinished(kProcessWaitMs);
    }
    // Until this is set, ConnectTo3G arms the timer and sets state 3 but starts no pppd, so such
    // an attempt ends only by time-out.
    m_started = true;
}

bool Net3GConfigThread::StartComm(QString port)
{
    // Any earlier port object is closed and replaced. Discarding input keeps a stale answer from
    // being read as the reply to the next command.
    CloseComm();
    delete atPort;
    atPort = new SerialLine(port);
    if (!atPort->open(115200))
        return false;
    atPort->discardInput();
    return true;
}

bool Net3GConfigThread::CloseComm()
{
    if (atPort && atPort->isOpen())
        atPort->close();
    return true;
}

// Needs an open atPort. Reading goes in chunks of up to 256 bytes; the reader reports done once OK
// or ERROR is seen or 1024 bytes are held. An answer cut short by the wait is returned as it
// stands.
QByteArray Net3GConfigThread::exchange(const QByteArray &command)
{
    Clock::ElapsedTimer sent;
    sent.start();
    atPort->write(command.constData(), command.size(), kAtAnswerWaitMs);
    Clock::sleepMs(kAtAnswerWaitMs);
    QByteArray answer;
    char buf[256];
    // A sped-up clock gives an answer not yet ended the reply wait's floor.
    Clock::waitForReply(sent, kAtAnswerWaitMs, [&] {
        while (answer.size() < kMaxAtAnswer) {
            const qint64 n = atPort->read(
                    buf, std::min<qint64>(sizeof(buf), kMaxAtAnswer - answer.size()));
            if (n <= 0)
                return answer.contains("OK\r\n") || answer.contains("ERROR");
            answer.append(buf, int(n));
        }
        return true;
    });
    return answer;
}

QString Net3GConfigThread::GetICCID()
{
    // Ports are tried in ascending order, and the first valid SIM number wins. Each port is closed
    // whether or not it answered.
    if (ttyPorts.isEmpty()) {
        qCInfo(lcNet) << "4g port not find";
        return QString();
    }
    for (int n : qAsConst(ttyPorts)) {
        const QString port = QStringLiteral("/dev/ttyUSB%1").arg(n);
        const bool started = StartComm(port);
        qCInfo(lcNet).noquote()
                << QStringLiteral("strPort = %1 bStart = %2").arg(port).arg(started ? 1 : 0);
        if (!started)
            continue;
        QString command;
        QString prefix;
        GetAtCmdByModuleName(m_moduleName, command, prefix);
        const QByteArray answer = exchange(QStringLiteral("AT%1\r\n").arg(command).toLatin1());
        qCInfo(lcNet).noquote() << QStringLiteral("strTemp:%1").arg(QString::fromLatin1(answer));
        QString value;
        if (iccidFromAnswer(answer, prefix, &value)) {
            qCInfo(lcNet).noquote() << QStringLiteral("ICCID:%1").arg(value);
            CloseComm();
            return value;
        }
        CloseComm();
    }
    return QString();
}

void Net3GConfigThread::StartRead4GSignal()
{
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(this, &Net3GConfigThread::StartRead4GSignal,
                                  Qt::QueuedConnection);
        return;
    }
    // No signal is emitted when no port gives a parsable +CSQ answer.
    if (ttyPorts.isEmpty()) {
        qCInfo(lcNet) << "4g port not find";
        return;
    }
    for (int n : qAsConst(ttyPorts)) {
        if (!StartComm(QStringLiteral("/dev/ttyUSB%1").arg(n)))
            continue;
        int quality = 0;
        if (signalFromAnswer(exchange("AT+CSQ\r\n"), &quality)) {
            m_signalValue = quality;
            emit Signals_currentSignal(m_signalValue);
            CloseComm();
            return;
        }
        CloseComm();
    }
}

void Net3GConfigThread::ConnectTo3G()
{
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(this, &Net3GConfigThread::ConnectTo3G, Qt::QueuedConnection);
        return;
    }
    // A second request during a dial is dropped until success, failure or time-out clears
    // dialling.
    if (dialling)
        return;
    outputBuffer.clear();
    // On network type 0 the default route is removed and the cloud session is dropped before
    // dialling.
    if (GlobalVariable::gs_nettype == 0) {
        runCommand(QStringLiteral("route"), {QStringLiteral("del"), QStringLiteral("default")});
        Clock::singleShot(1, this, [this] { emit Signals_CloudDisconnect(); });
    }
    Clock::startTimer(dialTimer, kDialTimeoutMs);
    dialling = true;
    m_awaitCloud = false;
    GlobalVariable::gs_netstate = 3;
    if (!m_started) {
        qCInfo(lcNet) << "process is not defined";
        return;
    }
    if (pppProcess) {
        if (pppProcess->isRunning()) {
            pppProcess->terminate();
            pppProcess->waitForFinished(kProcessWaitMs);
        }
        // Disconnecting the old process before deleteLater keeps its late output out of the new
        // buffer.
        pppProcess->disconnect(this);
        pppProcess->deleteLater();
    }
    Command c;
    c.program = Platform::path(QStringLiteral("/mnt/disk/pppd"));
    c.arguments = QStringList {QStringLiteral("call"), peerName()};
    // Merging is needed because the outcome and AT texts that resultFromOutput and the parser look
    // for are written there.
    c.mergeErrors = true; // the chat script logs on standard error
    pppProcess = CommandRunner::start(c, this);
    connect(pppProcess, &ProcessHandle::output, this, &Net3GConfigThread::pppdOutput);
}

void Net3GConfigThread::pppdOutput(const QByteArray &chunk)
{
    // Text after the first NUL in a chunk is dropped.
    const int nul = chunk.indexOf('\0');
    outputBuffer += QString::fromLocal8Bit(nul < 0 ? chunk : chunk.left(nul));
    Slots_readyReadStandardOutput();
}

// The chat script shows a carriage return as "^M", so fields end there. Example: "+CSQ: 20,99^M"
// sets 20. The buffer then keeps only what follows the tag, so the same reading is not parsed
// again.
void Net3GConfigThread::Slots_readyReadStandardOutput()
{
    const QString csq = QStringLiteral("+CSQ: ");
    int at = outputBuffer.indexOf(csq);
    if (at >= 0) {
        const QString rest = outputBuffer.mid(at + csq.size());
        const int cr = rest.indexOf(QLatin1String("^M"));
        if (cr >= 0) {
            const QStringList parts = rest.left(cr).split(QLatin1Char(','));
            if (parts.size() == 2) {
                m_signalValue = signalQuality(parts.at(0));
                outputBuffer = rest;
            }
        }
    }

    const QString creg = QStringLiteral("+CREG: ");
    at = outputBuffer.indexOf(creg);
    if (at >= 0) {
        const QString rest = outputBuffer.mid(at + creg.size());
        const int cr = rest.indexOf(QLatin1String("^M"));
        if (cr >= 0) {
            const QStringList parts = rest.left(cr).split(QLatin1Char(','));
            // Example: "+CREG: 2,1,\"1A2B\",\"00C3\",7^M" has five fields and gives lac 0x1A2B =
            // 6699 and ci 0xC3 = 195.
            if (parts.size() == 5) {
                Position position;
                bool lacOk = false;
                bool ciOk = false;
                position.lac = unquoted(parts.at(2)).trimmed().toUInt(&lacOk, 16);
                position.ci = unquoted(parts.at(3)).trimmed().toUInt(&ciOk, 16);
                // The time is epoch milliseconds less 8 hours (28 800 000 ms), in seconds.
                position.time = uint((QDateTime::currentMSecsSinceEpoch() - 28800000) / 1000);
                position.iccid = iccidValue();
                // A cell that cannot be read is no position: the cloud would get 0/0.
                if (lacOk && ciOk)
                    DeviceSettingIni::Instance()->setPosition(position);
                else
                    qCInfo(lcNet) << "cell location not readable:" << rest.left(cr);
                outputBuffer = rest;
            }
        }
    }

    // The whole buffer is checked on every chunk, so an outcome text split across chunks is still
    // found.
    const int code = resultFromOutput(outputBuffer);
    if (code == NoResult) {
        // Keep the tail only: an outcome text is far shorter than this.
        if (outputBuffer.size() > kMaxOutputBuffer)
            outputBuffer = outputBuffer.right(kMaxOutputBuffer / 2);
        return;
    }
    m_resultCode = code;
    outputBuffer.clear();
    // Stopping the timer, ending pppd and clearing dialling let a new ConnectTo3G start right
    // away. m_resultCode keeps the failure code.
    if (code != Connected) {
        dialTimer->stop();
        GlobalVariable::gs_netstate = 5;
        emit Signals_3gNotConnected();
        if (pppProcess && pppProcess->isRunning()) {
            pppProcess->terminate();
            pppProcess->waitForFinished(kProcessWaitMs);
        }
        dialling = false;
        return;
    }
    if (!dialTimer->isActive()) // the time-out has passed: no cloud connect
        return;
    m_awaitCloud = true;
    // The link counts as used only after the cloud reports its session, through cloudSessionUp.
    Clock::singleShot(100, this, [this] { emit Signals_CloudConnect(); });
}

void Net3GConfigThread::cloudSessionUp()
{
    if (m_awaitCloud)
        Slots_MQTT_Connected();
}

// State 5 is also set on failure; success is told apart by nettype 1 and Signals_3gConnected.
void Net3GConfigThread::Slots_MQTT_Connected()
{
    qCInfo(lcNet) << "cellular link in use by the cloud";
    dialTimer->stop();
    dialling = false;
    m_awaitCloud = false;
    GlobalVariable::gs_netstate = 5;
    GlobalVariable::gs_nettype = 1;
    emit Signals_3gConnected();
}

// State 4 is left as it is; any other state becomes 5. A running pppd is not ended here;
// DisconnectTo3G or the next ConnectTo3G ends it.
void Net3GConfigThread::Slots_Timeout()
{
    dialling = false;
    m_awaitCloud = false;
    if (GlobalVariable::gs_netstate != 4)
        GlobalVariable::gs_netstate = 5;
    dialTimer->stop();
    emit Signals_3gTimeout();
}

void Net3GConfigThread::DisconnectTo3G()
{
    if (!inOwnThread()) {
        QMetaObject::invokeMethod(this, &Net3GConfigThread::DisconnectTo3G, Qt::QueuedConnection);
        return;
    }
    // The cloud session is dropped before pppd ends. The dial timer and dialling flag are left
    // alone, so a dial in progress still ends by time-out.
    emit Signals_CloudDisconnect();
    if (pppProcess && pppProcess->isRunning()) {
        pppProcess->terminate();
        pppProcess->waitForFinished(kProcessWaitMs);
    }
}
