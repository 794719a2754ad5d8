#ifndef NET3GCONFIGTHREAD_H
#define NET3GCONFIGTHREAD_H

#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <mutex>

class ProcessHandle;
class SerialLine;
class QTimer;

// The cellular link: recognises the USB modem from the kernel's serial list,
// reads the SIM's ICCID and the signal quality over the modem's AT port,
// dials with pppd and, once pppd reports both IP addresses, asks the cloud
// link for its session; the cellular network counts as in use only when that
// session is up. Lives in a thread of its own. Other threads read the peer
// name, signal value and dial outcome through the accessors (atomics or a
// locked copy).
class Net3GConfigThread : public QObject
{
    Q_OBJECT
public:
    // Dial outcomes (there is no 4).
    enum Result {
        NoResult = 0,
        NoCommands = 1,
        NoAnswer = 2,
        ApnRefused = 3,
        Hangup = 5,
        Connected = 6,
    };

    static Net3GConfigThread *Instance();
    // Whether Instance() has made the object.
    static bool exists();
    // The start of the link, after the cloud and WLAN links': the object in a
    // thread of its own (the first time, also connecting the WLAN link's
    // hand-over and the cloud seams), Init() 1 ms later and, in the Chinese
    // interface without saved WLANs and with a modem, ConnectTo3G() 100 ms
    // later. Repeated (the aging tile), Init() ends a running pppd first.
    static Net3GConfigThread *startInOwnThread();

    // The peer name a list of USB serial lines gives (empty: no known modem),
    // with the module's name and its sorted port numbers.
    // Without the newest module (withEc200s false) its lines are not known,
    // as for the recovery launcher.
    static QString peerFromUsbSerial(const QByteArray &list, QString *module = nullptr,
                                     QVector<int> *ports = nullptr, bool withEc200s = true);
    // The outcome pppd's accumulated output shows, 0 while none.
    static int resultFromOutput(const QString &output);
    // The ICCID in the modem's answer to its ICCID command: the text between
    // "<prefix>: " and the next CR LF. False when there is none, or what
    // stands there is no SIM number.
    static bool iccidFromAnswer(const QByteArray &answer, const QString &prefix, QString *iccid);
    // The signal quality of an AT+CSQ answer (up to a NUL byte): the first of
    // the two numbers after "+CSQ: " on a line ended by CR LF, 99 when it lies
    // outside 0 to 31. False when the answer holds no such line.
    static bool signalFromAnswer(QByteArray answer, int *quality);

    // Read from any thread.
    QString peerName() const;
    int signalValue() const { return m_signalValue.load(); }
    int resultCode() const { return m_resultCode.load(); }
    QString moduleName() const;
    QString iccidValue() const;
    bool isDialling() const { return dialling.load(); }

    bool GetAtCmdByModuleName(QString module, QString &command, QString &answerPrefix);
    // A chunk of pppd's output as it arrives (link's thread).
    void pppdOutput(const QByteArray &chunk);

    // Test and second-start use: a fresh object (Instance() is the program's one).
    Net3GConfigThread();
    ~Net3GConfigThread() override;

public slots:
    void Init();
    void ConnectTo3G();
    void DisconnectTo3G();
    bool StartComm(QString port);
    bool CloseComm();
    void StartRead4GSignal();
    QString GetICCID();

signals:
    void Signals_3gConnected();
    void Signals_3gNotConnected();
    void Signals_3gTimeout();
    void Signals_currentSignal(int value);
    // Seams to the cloud link (QMqttInstance::Slots_MQTT_Connect / _Disconnect),
    // emitted after the delays the link is asked with; connected by startInOwnThread().
    void Signals_CloudConnect();
    void Signals_CloudDisconnect();

public slots:
    // The cloud link's session-up signal (QMqttInstance::Signals_MQTT_Connected),
    // taken only while a dial waits for it.
    void cloudSessionUp();

private slots:
    void Slots_readyReadStandardOutput();
    void Slots_MQTT_Connected();
    void Slots_Timeout();

private:
    bool inOwnThread() const;
    void stopPppd();
    // Writes one AT command on the open port and reads its answer, bounded.
    QByteArray exchange(const QByteArray &command);

    ProcessHandle *pppProcess = nullptr;
    QString m_peerName;
    QString outputBuffer;
    std::atomic<int> m_signalValue {-3};
    std::atomic<int> m_resultCode {0};
    std::atomic<bool> dialling {false};
    QTimer *dialTimer = nullptr;
    QVector<int> ttyPorts;
    SerialLine *atPort = nullptr; // the AT command port in use
    QString m_moduleName;
    QString iccid;
    bool m_awaitCloud = false; // a dial waits for the cloud session
    bool m_started = false; // Init() has run
    mutable std::mutex m_mutex; // peer name, module name and ICCID as read by other threads
};

#endif // NET3GCONFIGTHREAD_H
