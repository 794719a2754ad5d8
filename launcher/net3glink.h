#ifndef LAUNCHER_NET3GLINK_H
#define LAUNCHER_NET3GLINK_H

#include <QSemaphore>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>

class ProcessHandle;

namespace Launcher {

// The recovery shell's cellular link: recognises the modem, dials with pppd
// at once and reads pppd's log for the outcome. The object and its timers
// belong to the GUI thread; its own thread only runs the event loop the
// cloud link lives in.
class Net3GConfigThread : public QThread
{
    Q_OBJECT

public:
    // Link state codes.
    enum State { WriteTimedOut = 1, NoOk = 2, ApnRefused = 3, Hangup = 5, Connected = 6 };

    static Net3GConfigThread *Instance();
    // Tests: a fresh link (not started).
    Net3GConfigThread();
    ~Net3GConfigThread() override;

    // Starts the thread and returns once the cloud link lives in it.
    void Start();
    void Stop();
    void ConnectTo3G();
    void DisconnectTo3G();

    QString peerName() const { return m_peer; }
    int signalLevel() const { return m_signal; }
    int stateCode() const { return m_state; }
    bool isDialling() const;
    // The output not yet consumed (at most its last 64 KiB).
    QString outputBuffer() const { return m_buffer; }
    static constexpr int kMaxBuffer = 64 * 1024;

    // Feeds pppd's output as it arrives (tests drive it directly).
    void takeOutput(const QByteArray &chunk);

signals:
    void Signals_3gConnected();
    void Signals_3gNotConnected();
    void Signals_3gState();

protected:
    void run() override;

private slots:
    void Slots_readyReadStandardOutput();
    void Slots_MQTT_AttemptToConnect();
    void Slots_MQTT_timeout();
    void Slots_timeout();

private:
    void dial();
    void endDialProcess();
    void connectRetries();
    void dropRetries();

    ProcessHandle *m_process = nullptr;
    QString m_peer;
    QString m_buffer;
    std::atomic<int> m_signal {-3};
    std::atomic<int> m_state {0};
    QTimer m_cloudWindow;
    QTimer m_dialTimeout;
    bool m_retrying = false; // the cloud's failures come to this link
    bool m_attemptPending = false; // one retry chain at a time
    QSemaphore m_cloudMade;
};

} // namespace Launcher

#endif // LAUNCHER_NET3GLINK_H
