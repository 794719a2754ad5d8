#ifndef WIFICONFIG_H
#define WIFICONFIG_H

#include <QMetaType>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

#include "network/wpactrl.h"

#include <mutex>

class ProcessHandle;
class QTimer;

// One WLAN scan entry; level is 0 to 100 as decimal text. A name is bytes
// on the air, in whatever code the access point was set up with: ssid is for
// showing, ssidBytes (from a scan) is what the supplicant is given.
struct WifiMessage
{
    QString ssid;
    QString frequency;
    QString level;
    QString flags;
    QByteArray ssidBytes;

    // The name on the air; an entry made without a scan has only its text.
    QByteArray ssidOnAir() const { return ssidBytes.isEmpty() ? ssid.toUtf8() : ssidBytes; }
};
Q_DECLARE_METATYPE(WifiMessage)
Q_DECLARE_METATYPE(QVector<WifiMessage>)

int str_match(const char *a, const char *b);

// The WLAN link: starts wpa_supplicant, scans, configures one network at a
// time, runs the DHCP client after the association and asks the cloud link
// for its session; the WLAN counts as the active network only once that
// session is up. Lives in a thread of its own; calls from other threads are
// queued into it (in the order each caller made them) or read a locked copy.
class WiFiConfig : public QObject
{
    Q_OBJECT
public:
    static WiFiConfig *Instance();
    // Whether Instance() has made the object (it is not made in every start-up type).
    static bool exists();
    // The start of the link: the object in a thread of its own (the first time),
    // Init() 1 ms later and, with saved networks, an automatic run 100 ms later.
    // Repeated (the aging tile), it starts the daemon again.
    static WiFiConfig *startInOwnThread();

    // Auth mode from a BSS's flags (0 open, 1 WEP, 4/6 WPA/WPA2 PSK, 5/7 EAP).
    static int authModeFromFlags(const QString &flags);
    // One "BSS n" reply as an entry (level scaled, SSID escapes decoded).
    static WifiMessage parseBss(const QByteArray &reply);
    // The bytes a name printed with the supplicant's C escapes stands for.
    static QByteArray decodeSsid(const QByteArray &printed);
    // A name's bytes as shown: UTF-8, else GBK or Latin-1, whichever reads likelier.
    static QString ssidText(const QByteArray &bytes);
    // Merges an entry into a list: one entry per SSID, level of the last seen.
    static void mergeEntry(QVector<WifiMessage> &list, const WifiMessage &entry);

    virtual int paramsFromScanResults(WifiMessage msg);
    // kValueTooLong, and nothing sent, for a command over the supplicant's limit.
    virtual int setNetworkParam(int id, const char *field, const char *value, bool quote);
    static constexpr int kMaxCommandBytes = WlanNetwork::kMaxCommandBytes;
    static constexpr int kValueTooLong = WlanNetwork::kValueTooLong;
    static QByteArray setNetworkCommand(int id, const char *field, const QByteArray &value,
                                        bool quote);
    virtual void setpid(QString passwd);
    virtual bool addNetwork(WifiMessage msg);
    virtual int ctrlRequest(const char *cmd, char *buf, size_t *buflen);
    virtual void writeWepKey(int networkId, int keyIdx);

    void setconnect(WifiMessage target, QString passwd, bool automatic);
    void getConnectWifiInfo(WifiMessage &msg);
    void removeNetwork(const QString &sel);
    void processMsg(char *msg);
    // The WLAN list screen resets the attempt count before its scans.
    void setScanCount(int count);

    int scanCountForTest() const { return scanCount; }
    bool autoConnectForTest() const { return autoConnect; }
    QVector<WifiMessage> scanListForTest() const { return scanList; }

    // Test and second-start use: a fresh object (Instance() is the program's one).
    WiFiConfig();
    ~WiFiConfig() override;

public slots:
    void Init();
    void AutoConnectToWiFi();
    void TerminateProcess();
    void ConnectToWifi();
    int openCtrlConnection();
    void Slots_AutoConnectToNext();
    void Scan();
    // Seam: the cloud link's session-up signal (QMqttInstance::Signals_MQTT_Connected).
    void cloudSessionUp();

signals:
    void Signals_WiFi_scanResults();
    void Signals_WiFi_scanResults(QVector<WifiMessage> list);
    void Signals_WiFiConnected();
    void Signals_WiFiDisConnected();
    void Signals_WiFiTimeout();
    // A setting of the chosen network (its password or key) is too long for
    // the supplicant: the connect was refused without trying.
    void Signals_WiFiRefused();
    void Signals_WiFiDHCP();
    void Signals_UpdateState();
    void Signals_ReconnectLis();
    // Seams to the cloud link (QMqttInstance::Slots_MQTT_Connect / _Disconnect),
    // emitted after the delays the link is asked with.
    void Signals_CloudConnect();
    void Signals_CloudDisconnect();
    // Seam to the cellular link (Net3GConfigThread::ConnectTo3G / DisconnectTo3G).
    void Signals_ConnectTo3G();
    void Signals_DisconnectTo3G();

private slots:
    void receiveMsgs();
    void Slots_WiFiscanResults();
    void Slots_WiFiconnected();
    void Slots_WiFiDHCP(int exitCode);
    void Slots_WiFitimeout();
    void Slots_MQTT_Connected();
    void Time2out();
    void Time3out();

private:
    bool inOwnThread() const;
    void dropActiveNetwork();
    void endAutomaticRun();
    void queueCloudConnect(int delayMs);
    void queueCloudDisconnect();
    void queueConnectTo3G();
    void queueDisconnectTo3G();
    static bool modemFound();
    void closeConnections();
    void runCommand(const QString &program, const QStringList &args);
    WpaRequest requester();

    bool newNetwork = false;
    int authMode = 0;
    QString supplicantPassword = QStringLiteral(" ");
    QByteArray selectedInterface;
    WpaCtrlPair m_wpa;
    QByteArray ctrlIfaceDir = "/var/run/wpa_supplicant";
    QVector<WifiMessage> scanList;
    QString connectingSsid;
    QString connectPassword;
    QVector<QPair<int, QString>> candidates;
    QTimer *connectTimer = nullptr;
    QTimer *scanTimer = nullptr;
    QTimer *supervisionTimer = nullptr;
    ProcessHandle *dhcpProcess = nullptr;
    bool autoConnect = false;
    int scanCount = 0;
    int missCount = 0;
    QTimer *pollTimer = nullptr;
    WifiMessage connectTarget;
    int candidateIndex = 0;

    bool m_started = false;
    bool m_scanPending = false; // Signals_WiFi_scanResults() goes to the list reader
    bool m_awaitAssociation = false; // Signals_WiFiConnected() goes to the DHCP start
    bool m_valueRefused = false; // the last addNetwork() met a value too long
    bool m_awaitCloud = false; // the cloud's session-up ends the attempt
    QTimer *m_nextCandidate = nullptr;
    mutable std::mutex m_targetMutex; // connectTarget as read by the signal icon
};

#endif // WIFICONFIG_H
