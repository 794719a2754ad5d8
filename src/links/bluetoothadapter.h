#ifndef BLUETOOTHADAPTER_H
#define BLUETOOTHADAPTER_H

#include "platform/rfcommserver.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

// The RFCOMM server thread: serves one phone at a time on channel 1 and
// emits every chunk it reads. It only reads and emits; send() may come from
// any thread and never overlaps the closing of the phone's socket.
class QBluetoothThread : public QThread
{
    Q_OBJECT

public:
    explicit QBluetoothThread(QObject *parent = nullptr);
    ~QBluetoothThread() override;

    // Binds and listens in the caller's thread, so the socket lies under the
    // root the caller runs in; run() reports the outcome and ends on a failure.
    void listen();

    int send(const QByteArray &data);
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

    std::atomic<bool> m_running {false};
    std::atomic<bool> m_stop {false}; // may come before run() begins
    std::atomic<bool> m_ended {false};
    RfcommServer m_server;
    RfcommServer::ListenResult m_listen = RfcommServer::CreateFailed;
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
    int send(const QByteArray &data);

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
