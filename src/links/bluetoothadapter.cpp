/*
 * Serves a phone over RFCOMM. QBluetoothThread listens on one channel, waits for one client at a
 * time and, while a client is connected, alternates between writing the queued data and reading
 * with a short timeout. send() from another thread only queues the bytes and bumps an eventfd,
 * which makes the server thread's read return at once. QBluetooth owns at most one such thread,
 * runs the adapter's open and close scripts around it, and forwards its signals.
 */
#include "bluetoothadapter.h"

#include "logger.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"

#include <QRegularExpression>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// RFCOMM channel the server listens on.
constexpr int kChannel = 1;
constexpr int kReadSize = 2048;
// Waits on the sockets end this often to look at the running flag.
constexpr int kWaitMs = 500;
// A failed wait is followed by this pause before the next try, so a lasting error does not spin.
constexpr int kErrorPauseMs = 100;
// A failing accept is tried again this much later (real time: it is the
// kernel, not the instrument).
constexpr int kAcceptBackoffMs = 1000;
// Longest adapter name setName accepts.
constexpr int kMaxNameLength = 79;

const char kOpenScript[] = "/usr/local/bluez-4.95/shell/bt_open.sh";
const char kCloseScript[] = "/usr/local/bluez-4.95/shell/bt_close.sh";

} // namespace

QBluetoothThread::QBluetoothThread(QObject *parent)
    : QThread(parent)
    , m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{ }

QBluetoothThread::~QBluetoothThread()
{
    // The thread sees the flags within one wait period and then ends.
    stop();
    wait();
    if (m_wake >= 0)
        ::close(m_wake);
}

void QBluetoothThread::listen()
{
    // Called before start(); run() only reports the stored result.
    m_listen = m_server.listen(kChannel);
}

int QBluetoothThread::send(const QByteArray &data)
{
    // With no phone connected nothing is queued, so data sent before a connection is lost.
    if (!m_server.hasClient())
        return -1;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    // A message that would pass the limit is dropped whole; nothing is queued in part.
    if (m_queuedBytes + data.size() > kMaxQueuedBytes) {
        qCWarning(lcLis) << "phone link: send queue full," << data.size() << "bytes dropped";
        return -1;
    }
    m_queue.append(data);
    m_queuedBytes += data.size();
    // Adds one to the eventfd counter; several sends before the thread wakes add up, and a single
    // read clears them all.
    const quint64 one = 1;
    if (m_wake >= 0 && ::write(m_wake, &one, sizeof(one)) < 0)
        qCWarning(lcLis) << "phone link: could not wake the server thread";
    // The count returned is what was queued, not what reached the phone.
    return data.size();
}

// Writes what is queued; false when the phone took too little in time and
// was dropped.
bool QBluetoothThread::writeQueued()
{
    quint64 woken = 0;
    // The counter is drained before the queue is emptied, so a send that arrives after this leaves
    // it set and the next read returns at once.
    if (m_wake >= 0 && ::read(m_wake, &woken, sizeof(woken)) < 0)
        woken = 0; // nothing was pending
    for (;;) {
        QByteArray data;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (m_queue.isEmpty())
                return true;
            // Each message is taken under the lock and written outside it, so send() never waits
            // on a slow phone.
            data = m_queue.takeFirst();
            m_queuedBytes -= data.size();
        }
        // A short write drops the whole connection and discards everything still queued.
        if (m_server.write(data, kSendTimeoutMs) == data.size())
            continue;
        qCWarning(lcLis) << "phone link: the phone took no data for" << kSendTimeoutMs
                         << "ms: connection dropped";
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            m_queue.clear();
            m_queuedBytes = 0;
        }
        m_server.closeClient();
        emit message(QStringLiteral("cli_sockfd closed"));
        emit disconnected();
        return false;
    }
}

void QBluetoothThread::setAcceptFailing(bool failing)
{
    // Only changes of state are logged, so a lasting failure logs once.
    if (failing == m_acceptFailing)
        return;
    m_acceptFailing = failing;
    if (failing) {
        qCWarning(lcLis) << "phone link: accepting a phone fails; trying again every"
                         << kAcceptBackoffMs << "ms";
        emit message(QStringLiteral("srv_sockfd accept failed"));
    } else {
        qCInfo(lcLis) << "phone link: accepting works again";
    }
}

void QBluetoothThread::stop()
{
    m_stop = true;
    m_running = false;
}

void QBluetoothThread::run()
{
    emit message(QStringLiteral("bluetooth thread start"));
    // A stop that arrives before the thread runs keeps the loop from being entered.
    m_running = !m_stop;
    // Reported as a sequence of steps: for example BindFailed gives "create success", then "bind
    // failed", and no listen message.
    const RfcommServer::ListenResult listened = m_listen;
    emit message(listened == RfcommServer::CreateFailed
                         ? QStringLiteral("srv_sockfd create failed")
                         : QStringLiteral("srv_sockfd create success"));
    if (listened != RfcommServer::CreateFailed)
        emit message(listened == RfcommServer::BindFailed
                             ? QStringLiteral("srv_sockfd bind failed")
                             : QStringLiteral("srv_sockfd bind success"));
    if (listened == RfcommServer::Listening)
        emit message(QStringLiteral("srv_sockfd listen..."));
    else if (listened == RfcommServer::ListenFailed)
        emit message(QStringLiteral("srv_sockfd listen failed"));
    // Anything short of Listening ends the thread once the messages are out.
    if (listened != RfcommServer::Listening)
        m_running = false;

    while (m_running && !m_stop) {
        switch (m_server.waitForClient(kWaitMs)) {
        case RfcommServer::Timeout:
            break;
        case RfcommServer::WaitFailed:
            emit message(QStringLiteral("srv_sockfd select failed"));
            Clock::sleepMs(kErrorPauseMs);
            break;
        case RfcommServer::Failed:
            // Once per change of state, and a pause: a lasting failure must
            // neither spin nor fill the log.
            setAcceptFailing(true);
            // 1000 ms slept in 50 ms slices, 20 at most, so a stop is noticed within 50 ms.
            // QThread::msleep keeps this in real time.
            for (int slept = 0; slept < kAcceptBackoffMs && m_running && !m_stop; slept += 50)
                QThread::msleep(50);
            break;
        case RfcommServer::Ready:
            setAcceptFailing(false);
            emit message(QStringLiteral("accepted connection from %1").arg(m_server.peerAddress()));
            emit connected();
            // Blocks until the phone leaves or the thread is stopped, then goes back to waiting
            // for the next phone.
            serveClient();
            break;
        }
    }
    // Taken before close(), so a phone cut off by the stop still gets its disconnected signal
    // exactly once.
    const bool hadClient = m_server.hasClient();
    m_server.close();
    m_running = false;
    // Set only after the server is closed; from then on QBluetooth::send no longer reaches this
    // thread.
    m_ended = true;
    // A phone cut off by the stop has left as well.
    if (hadClient)
        emit disconnected();
    emit message(QStringLiteral("bluetooth thread stop"));
}

void QBluetoothThread::serveClient()
{
    QByteArray chunk;
    while (m_running && !m_stop) {
        if (!writeQueued())
            return;
        // Passing m_wake makes a new send end the wait early, so queued data goes out without
        // waiting for a timeout.
        switch (m_server.read(&chunk, kReadSize, kWaitMs, m_wake)) {
        case RfcommServer::Timeout:
            break;
        case RfcommServer::WaitFailed:
            emit message(QStringLiteral("cli_sockfd select failed"));
            Clock::sleepMs(kErrorPauseMs);
            break;
        // The phone is gone; control returns to the accept loop.
        case RfcommServer::Failed:
            emit message(QStringLiteral("cli_sockfd closed"));
            emit disconnected();
            return;
        case RfcommServer::Ready:
            emit recv(chunk);
            break;
        }
    }
}

QBluetooth *QBluetooth::getInstance()
{
    static QBluetooth *const pInstance = new QBluetooth;
    return pInstance;
}

QBluetooth::QBluetooth(QObject *parent)
    : QObject(parent)
{ }

QBluetooth::~QBluetooth()
{
    close();
}

void QBluetooth::open()
{
    if (!m_closed) {
        emit message(QStringLiteral("bluetooth already opened"));
        return;
    }
    m_closed = 0;
    emit message(QStringLiteral("bluetooth opening..."));
    // The open script runs before the thread listens.
    CommandRunner::run(QString::fromLatin1(kOpenScript));
    auto thread = std::make_unique<QBluetoothThread>();
    connect(thread.get(), &QBluetoothThread::message, this, &QBluetooth::message);
    connect(thread.get(), &QBluetoothThread::recv, this, &QBluetooth::recv);
    connect(thread.get(), &QBluetoothThread::connected, this, &QBluetooth::connected);
    connect(thread.get(), &QBluetoothThread::disconnected, this, &QBluetooth::disconnected);
    // Listening happens on the caller's thread, before the thread starts.
    thread->listen();
    {
        // The thread is stored and started under the lock, so send() sees either no thread or a
        // started one.
        std::lock_guard<std::mutex> lock(m_threadMutex);
        m_thread = std::move(thread);
        m_thread->start();
    }
    emit message(QStringLiteral("bluetooth opened success"));
}

void QBluetooth::close()
{
    if (m_closed) {
        emit message(QStringLiteral("bluetooth already closed"));
        return;
    }
    m_closed = 1;
    emit message(QStringLiteral("bluetooth closing..."));
    std::unique_ptr<QBluetoothThread> thread;
    {
        std::lock_guard<std::mutex> lock(m_threadMutex);
        // Moved out under the lock but destroyed outside it: destruction waits for the thread, and
        // holding the lock during that wait would block send().
        thread = std::move(m_thread);
    }
    thread.reset(); // stops it and waits for it
    // The close script runs only after the thread has ended.
    CommandRunner::run(QString::fromLatin1(kCloseScript));
    emit message(QStringLiteral("bluetooth closed success"));
}

bool QBluetooth::isValidName(const QString &name)
{
    // One to 79 letters, digits, underscores or hyphens: "Lab-2" passes and "Lab 2" fails on the
    // space.
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return name.size() <= kMaxNameLength && allowed.match(name).hasMatch();
}

bool QBluetooth::setName(const QString &name)
{
    if (!isValidName(name)) {
        qCWarning(lcLis) << "Bluetooth adapter name refused:" << name;
        return false;
    }
    const QStringList arguments {QStringLiteral("hci0"), QStringLiteral("name"), name};
    // Run as the argument list hci0, name, and the name.
    CommandRunner::run(QStringLiteral("hciconfig"), arguments);
    emit message(QStringLiteral("hciconfig ") + arguments.join(QLatin1Char(' ')));
    return true;
}

int QBluetooth::send(const QByteArray &data)
{
    std::lock_guard<std::mutex> lock(m_threadMutex);
    // An ended thread is never reached again: no adapter, or it was stopped.
    if (!m_thread || m_thread->hasEnded())
        return 0;
    return m_thread->send(data);
}
