#ifndef BLUETOOTHADAPTER_H
#define BLUETOOTHADAPTER_H

#include "platform/rfcommserver.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

// The RFCOMM server thread: serves one phone at a time on channel 1, emits
// every chunk it reads and writes what send() hands it. send() may come from
// any thread and only queues: a phone that stops reading never holds up the
// caller (the screen); the thread gives it a while, then drops it.
class QBluetoothThread : public QThread
{
    Q_OBJECT

public:
    explicit QBluetoothThread(QObject *parent = nullptr);
    ~QBluetoothThread() override;

    // Binds and listens in the caller's thread, so the socket lies under the
    // root the caller runs in; run() reports the outcome and ends on a failure.
    void listen();

    // Queues the bytes for the phone: their size, or -1 when no phone is
    // connected or the queue is full.
    int send(const QByteArray &data);
    // How long the phone may take no bytes before it is dropped (instrument
    // time), and how much may wait for it.
    static constexpr int kSendTimeoutMs = 5000;
    static constexpr int kMaxQueuedBytes = 4 * 1024 * 1024;
    bool isRunning() const { return m_running.load(); }
    void stop();
    // run() has ended: the server is closed for good.
    bool hasEnded() const { return m_ended.load(); }

signals:
    void message(QString data);
    void recv(QByteArray data);
    void connected();
    void disconnected();

protected:
    void run() override;

private:
    void serveClient();
    bool writeQueued();
    void setAcceptFailing(bool failing);

    std::atomic<bool> m_running {false};
    std::atomic<bool> m_stop {false}; // may come before run() begins
    std::atomic<bool> m_ended {false};
    RfcommServer m_server;
    RfcommServer::ListenResult m_listen = RfcommServer::CreateFailed;
    std::mutex m_queueMutex; // guards the queue
    QList<QByteArray> m_queue;
    qint64 m_queuedBytes = 0;
    bool m_acceptFailing = false; // server thread only
    int m_wake = -1; // eventfd: send() wakes the thread waiting on the phone
};

// The board's Bluetooth adapter: brought up and down by the system's scripts,
// named after the device identity, and the RFCOMM server thread whose
// signals it relays. Created once and never freed.
class QBluetooth : public QObject
{
    Q_OBJECT

public:
    static QBluetooth *getInstance();

    explicit QBluetooth(QObject *parent = nullptr);
    ~QBluetooth() override;

    void open();
    void close();
    // False, and nothing run, for a name hciconfig could misread.
    bool setName(const QString &name);
    // The bytes written to the phone; 0 when there is no server thread (never
    // started, or ended), -1 when no phone is connected.
    // Queues the bytes for the phone: their size, or -1 when no phone is
    // connected or the queue is full.
    int send(const QByteArray &data);
    // How long the phone may take no bytes before it is dropped (instrument
    // time), and how much may wait for it.
    static constexpr int kSendTimeoutMs = 5000;
    static constexpr int kMaxQueuedBytes = 4 * 1024 * 1024;

    static bool isValidName(const QString &name);

signals:
    void message(QString data);
    void recv(QByteArray data);
    void connected();
    void disconnected();

private:
    int m_closed = 1;
    std::mutex m_threadMutex; // send() from any thread against close()
    std::unique_ptr<QBluetoothThread> m_thread;
};

#endif // BLUETOOTHADAPTER_H
