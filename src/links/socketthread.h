#ifndef SOCKETTHREAD_H
#define SOCKETTHREAD_H

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>

class QHostInfo;
class QNetworkAccessManager;
class QNetworkReply;
class QTcpSocket;
class QTimer;

// The network link to the laboratory information system: a TCP connection
// carrying framed messages, or HTTP form posts to a URL, over eth0 or wlan0.
// Start-up moves the one instance into a thread of its own and queues
// Init(); from then on the socket, the timers and the HTTP client live and
// work in that thread. Other threads reach it only through queued calls
// (its slots, send()) and read bConnected.
class SocketThread : public QObject
{
    Q_OBJECT

public:
    static SocketThread *Instance();
    // Tests make their own; the program uses Instance().
    explicit SocketThread(QObject *parent = nullptr);
    ~SocketThread() override;

    // The link counts as up; read from any thread, written only by the link.
    std::atomic_bool bConnected {false};

    // Gateway of an interface, from "ip route show dev <iface>"; "" when none.
    static QString getGateway(const QString &iface);
    // The first dotted quad in a text; a null string when there is none.
    static QString extractIPAddressFromURL(const QString &url);
    // Local IPv4 address of an interface that is up ("" when none).
    static QString GetIPbyInterfacename(const QString &name);
    // The /24 network of an IPv4 address ("a.b.c.0"); "0.0.0.0" for anything else.
    static QString lisNetwork(const QString &address);
    // Reads the first line of the board's wired-address file (read-only).
    static bool readEth0Setting(QString *line);

    // Where outgoing messages leave: the framed bytes are written to the
    // socket (TCP), or posted as prefix + framed bytes (HTTP). Any thread.
    void send(const QByteArray &framed, const QByteArray &httpPrefix);
    // Posts a raw form body to the LIS URL (HTTP mode). Any thread.
    void post(const QByteArray &body);

    // The wired-setting line read by the last Loadeth0().
    QString eth0SettingLine() const { return m_eth0Line; }
    bool Loadeth0();

public slots:
    void Init();
    void Connect();
    void slot_wifidisconnected();
    void slot_startConnect();
    // The operator's disconnect; way is the link kind in force when it was asked.
    void DisconnectLis(int way);

signals:
    void connectsuccuss();
    void netdisconnect();
    // Bytes from the LIS: a TCP read (appended to what came before) or a
    // whole HTTP reply body that carries results or worklist patients.
    void received(const QByteArray &bytes, bool wholeReply);

private slots:
    void slotConnect();
    void slotdisConnect();
    void slots_socketerror();
    void haveInputNetwork();
    void handleHostInfo(const QHostInfo &info);
    void readyread();
    void readNetworkData(QNetworkReply *reply);
    void replyWatchdogExpired();

private:
    void SetNet();
    void StartConnect();
    void connectSocket(const QString &host, const QString &port, int type);
    void addRoute(const QString &lisAddress, int type);
    void putEth0Address(const QString &address);
    void postNow(const QByteArray &body);
    void restart(QTimer *timer, int ms);

    QTcpSocket *m_socket = nullptr;
    QNetworkAccessManager *m_http = nullptr;
    QTimer *m_reconnect = nullptr;
    QTimer *m_cableWatch = nullptr;
    QTimer *m_replyWatchdog = nullptr;
    QString m_eth0Line;
    QByteArray m_postBody;
    bool m_eth0Running = false;
};

#endif // SOCKETTHREAD_H
