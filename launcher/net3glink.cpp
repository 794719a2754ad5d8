/*
 * Runs the recovery shell's cellular dial. The constructor ends any running pppd, finds the
 * modem's peer from the kernel's USB serial list and dials at once. pppd's output comes back in
 * chunks to takeOutput, whose parse records the signal level and, on an outcome, the state code
 * and GlobalVariable::gs_netstate. On success the cloud link is asked to connect, and each of its
 * failures schedules another attempt until a 30-second window closes. The thread only creates the
 * cloud link and runs its event loop; Start blocks until that creation is done.
 */
#include "net3glink.h"

#include "cloudlink.h"
#include "launcherglobals.h"

#include "logger.h"
#include "network/net3gconfigthread.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"

#include <QFile>
#include <QFileInfo>

namespace Launcher {

namespace {

// Upper limit for the blocking helper commands and for waiting on a terminated pppd.
constexpr int kWaitMs = 30000;
constexpr int kCloudWindowMs = 30000;
constexpr int kDialTimeoutMs = 30000;
constexpr int kRetryMs = 3000;

void runAndWait(const QString &program, const QStringList &arguments)
{
    Command c;
    c.program = program;
    c.arguments = arguments;
    c.timeoutMs = kWaitMs;
    CommandRunner::run(c);
}

} // namespace

Net3GConfigThread *Net3GConfigThread::Instance()
{
    static Net3GConfigThread *const instance = new Net3GConfigThread;
    return instance;
}

Net3GConfigThread::Net3GConfigThread()
{
    m_cloudWindow.setSingleShot(true);
    m_dialTimeout.setSingleShot(true);
    // Ends any pppd already running before this link starts its own.
    runAndWait(QStringLiteral("killall"), {QStringLiteral("pppd")});
    // dial runs pppd from /mnt/disk, so that tree is copied there from /etc/disk when it is
    // absent.
    if (!QFileInfo::exists(Platform::path(QStringLiteral("/mnt/disk"))))
        runAndWait(QStringLiteral("cp"),
                   {QStringLiteral("-a"), QStringLiteral("/etc/disk"), QStringLiteral("/mnt/")});
    QFile list(Platform::path(QStringLiteral("/proc/tty/driver/usbserial")));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcNet) << "Cannot　open　usbserial";
        // Without the list no timers are connected and nothing is dialled; m_peer stays empty.
        return;
    }
    QString module;
    m_peer = ::Net3GConfigThread::peerFromUsbSerial(list.read(256 * 1024), &module, nullptr, false);
    qCInfo(lcNet) << "launcher cellular link: module" << module << "peer" << m_peer;
    connect(&m_cloudWindow, &QTimer::timeout, this, &Net3GConfigThread::Slots_MQTT_timeout);
    connect(&m_dialTimeout, &QTimer::timeout, this, &Net3GConfigThread::Slots_timeout);
    dial();
    if (!m_peer.isEmpty())
        Clock::startTimer(&m_dialTimeout, kDialTimeoutMs);
}

Net3GConfigThread::~Net3GConfigThread()
{
    Stop();
}

void Net3GConfigThread::Start()
{
    if (isRunning())
        return;
    start(QThread::InheritPriority);
    // Blocks until run() has created the cloud link in the new thread; an already running thread
    // returns at once.
    m_cloudMade.acquire();
}

void Net3GConfigThread::Stop()
{
    quit();
    wait();
}

void Net3GConfigThread::run()
{
    // The cloud link is made here, so it lives in this thread.
    QMqttInstance::Instance();
    m_cloudMade.release();
    exec();
}

bool Net3GConfigThread::isDialling() const
{
    return m_process && m_process->isRunning();
}

void Net3GConfigThread::endDialProcess()
{
    if (m_process && m_process->isRunning()) {
        m_process->terminate();
        m_process->waitForFinished(kWaitMs);
    }
}

void Net3GConfigThread::dial()
{
    // The old pppd is ended (waiting up to 30 s) and its signals are dropped, so its late output
    // cannot reach the buffer, which is then emptied of old log text.
    endDialProcess();
    if (m_process) {
        m_process->disconnect(this);
        m_process->deleteLater();
        m_process = nullptr;
    }
    m_buffer.clear();
    // Without a known modem there is nobody to call.
    if (m_peer.isEmpty()) {
        qCInfo(lcNet) << "no known modem: nothing dialled";
        return;
    }
    Command c;
    c.program = Platform::path(QStringLiteral("/mnt/disk/pppd"));
    c.arguments = QStringList {QStringLiteral("call"), m_peer};
    c.mergeErrors = true; // the chat script logs on standard error
    m_process = CommandRunner::start(c, this);
    connect(m_process, &ProcessHandle::output, this, &Net3GConfigThread::takeOutput);
}

void Net3GConfigThread::connectRetries()
{
    m_retrying = true;
    // UniqueConnection keeps repeated calls from connecting twice, so each failure starts at most
    // one retry.
    connect(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_connectFailed, this,
            &Net3GConfigThread::Slots_MQTT_AttemptToConnect, Qt::UniqueConnection);
}

void Net3GConfigThread::dropRetries()
{
    m_retrying = false;
    disconnect(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_connectFailed, this,
               &Net3GConfigThread::Slots_MQTT_AttemptToConnect);
}

void Net3GConfigThread::ConnectTo3G()
{
    connectRetries();
    dial();
    if (m_peer.isEmpty()) {
        // Said at once instead of after the screen's time-out.
        Clock::singleShot(0, this, [this] {
            GlobalVariable::gs_netstate = 0;
            emit Signals_3gNotConnected();
            emit Signals_3gState();
        });
    }
}

void Net3GConfigThread::DisconnectTo3G()
{
    QMqttInstance *cloud = QMqttInstance::Instance();
    // Queued because the cloud object lives in this link's thread, not the caller's.
    QMetaObject::invokeMethod(cloud, &QMqttInstance::Slots_MQTT_Disconnect, Qt::QueuedConnection);
    dropRetries();
    m_cloudWindow.stop();
    endDialProcess();
}

void Net3GConfigThread::takeOutput(const QByteArray &chunk)
{
    // Text stops at the first NUL: a chunk "ab\0cd" adds "ab".
    const int nul = chunk.indexOf('\0');
    m_buffer += QString::fromLocal8Bit(nul < 0 ? chunk : chunk.left(nul));
    // An outcome text is far shorter than this: only the tail can hold one.
    if (m_buffer.size() > kMaxBuffer)
        m_buffer = m_buffer.right(kMaxBuffer);
    Slots_readyReadStandardOutput();
}

void Net3GConfigThread::Slots_readyReadStandardOutput()
{
    const QString csq = QStringLiteral("+CSQ: ");
    const int at = m_buffer.indexOf(csq);
    if (at >= 0) {
        const QString rest = m_buffer.mid(at + csq.size());
        // "^M" here is the two characters caret and M, not a carriage return.
        const int cr = rest.indexOf(QLatin1String("^M"));
        if (cr >= 0) {
            const QStringList parts = rest.left(cr).split(QLatin1Char(','));
            if (parts.size() == 2) {
                // Example: "+CSQ: 17,99^M" sets m_signal to 17; the buffer then starts after
                // "+CSQ: ", so the same report is not parsed again.
                m_signal = parts.at(0).trimmed().toInt();
                m_buffer = rest;
            }
        }
    }
    const int code = ::Net3GConfigThread::resultFromOutput(m_buffer);
    // 0 means no outcome yet, and the buffer is kept for the next chunk.
    if (code == 0)
        return;
    m_state = code;
    m_buffer.clear();
    m_dialTimeout.stop();
    if (code != Connected) {
        qCInfo(lcNet) << "launcher cellular dial failed, state" << code;
        GlobalVariable::gs_netstate = 0;
        emit Signals_3gNotConnected();
        emit Signals_3gState();
        endDialProcess();
        return;
    }
    qCInfo(lcNet) << "launcher cellular link up";
    GlobalVariable::gs_netstate = 2;
    // Retries are connected before the first attempt, which fires 3 s later; the window cuts them
    // off after 30 s.
    connectRetries();
    Slots_MQTT_AttemptToConnect();
    Clock::startTimer(&m_cloudWindow, kCloudWindowMs);
    emit Signals_3gConnected();
    emit Signals_3gState();
}

void Net3GConfigThread::Slots_MQTT_AttemptToConnect()
{
    // At most one scheduled attempt; m_retrying is checked again when it fires, since the window
    // may have closed meanwhile.
    if (m_attemptPending || !m_retrying)
        return;
    m_attemptPending = true;
    Clock::singleShot(kRetryMs, this, [this] {
        m_attemptPending = false;
        if (!m_retrying)
            return;
        QMetaObject::invokeMethod(QMqttInstance::Instance(), &QMqttInstance::Slots_MQTT_Connect,
                                  Qt::QueuedConnection);
    });
}

void Net3GConfigThread::Slots_MQTT_timeout()
{
    dropRetries();
}

void Net3GConfigThread::Slots_timeout()
{
    // Records no network and announces the state, but emits no Signals_3gNotConnected.
    GlobalVariable::gs_netstate = 0;
    m_dialTimeout.stop();
    emit Signals_3gState();
}

} // namespace Launcher
