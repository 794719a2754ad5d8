#ifndef LAUNCHER_WIFILINK_H
#define LAUNCHER_WIFILINK_H

#include "network/wpactrl.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <mutex>

class ProcessHandle;

namespace Launcher {

// One WLAN scan entry.
struct WifiMessage
{
    QString ssid;
    QString bssid;
    QString frequency;
    QString level; // 0 to 100
    QString flags;
    QByteArray ssidBytes; // the name on the air; ssid is how it is shown
};

// The recovery shell's WLAN link: starts wpa_supplicant, turns its events
// into signals from a poll thread and adds the network the operator picked.
// The screen's requests and the poll share the daemon's connections under
// one lock, so a reopen never pulls them from under a running poll.
class WiFiConfig : public QThread
{
    Q_OBJECT

public:
    static WiFiConfig *Instance();
    // Tests: a fresh link.
    WiFiConfig();
    ~WiFiConfig() override;

    void Start();
    void Stop();
    void TerminateProcess();

    // One "BSS n" reply as an entry: SSID escapes decoded; a negative level
    // is dBm (2 x (dBm + 100)), a positive one a quality (x 1.8), 0..100.
    static WifiMessage parseBss(const QByteArray &reply);
    static int levelFromReport(int reported);

    virtual int paramsFromScanResults(const WifiMessage &entry);
    virtual int setNetworkParam(int id, const char *field, const char *value, bool quote);
    virtual void setpid(QString password);
    virtual bool addNetwork(const WifiMessage &entry);
    virtual int ctrlRequest(const char *cmd, char *reply, size_t *len);
    virtual void writeWepKey(int id, int keyIndex);
    void removeNetwork(const QString &which);

    int authType() const { return m_type; }
    int cipherFlag() const { return m_cipher; }
    QString chosenBssid() const { return m_bssid; }

public slots:
    int openCtrlConnection();

signals:
    void Signals_WiFi_scanResults();
    void Signals_WiFiConnected();
    void Signals_WiFiDisConnected();

protected:
    void run() override;

private slots:
    void receiveMsgs();

private:
    void processMsg(const char *text);
    WpaRequest requester();

    std::mutex m_lock; // the daemon's connections
    WpaCtrlPair m_wpa;
    const QByteArray m_ctrlDir = "/var/run/wpa_supplicant";
    ProcessHandle *m_daemon = nullptr;
    bool m_parsed = false;
    int m_type = 0;
    int m_cipher = 0;
    QString m_bssid;
    QString m_password = QStringLiteral(" ");
    std::atomic<bool> m_stop {false};
};

} // namespace Launcher

#endif // LAUNCHER_WIFILINK_H
