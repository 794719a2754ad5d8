#ifndef SOCKETTHREAD_H
#define SOCKETTHREAD_H

#include "data/analyzeresult.h"
#include "data/globalvariable.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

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
//
// Over it runs the result-link protocol: single results and QC runs go out at
// once; a whole list goes through a send queue, one message at a time, the
// next only when the LIS has acknowledged the one in flight (matched by its
// control id) within 10 s.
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

    // One result or QC run to the LIS now, outside the send queue. Any
    // thread (queued into the link's); returns the message's control id. The
    // answer comes as receiveright() or receiveerror() naming that id; the
    // caller keeps its own time. order: the worklist order the check was made for.
    QByteArray sendMyTcp(AnalyzeResult *result, const PatientGet &order = PatientGet());
    QByteArray sendQCMyTcp(const QVector<QualityControlResult> &group);
    // A message built before, sent as it is: a resend the LIS can tell by its
    // unchanged control id. Any thread; returns that id.
    QByteArray sendMessage(const QByteArray &message);
    // Every stored result, then every QC run, through the send queue; ends in
    // sendend() or sendtimeout(), and in uploadEnded() naming the returned
    // ticket. While another upload (one the LIS asked for) is in flight, this
    // one waits until that has ended. Any thread.
    int Sendwhole();

    // The protocol's queries and worklist reader (link's thread).
    void querysearchResult(const QDate &first, const QDate &last, bool all);
    void querysearchQCResult(const QDate &first, const QDate &last, bool all);
    bool GetPatient(const QByteArray &message);

    static constexpr int kAckTimeoutMs = 10000;
    // Lists the LIS may ask for while an upload is in flight; more are refused.
    static constexpr int kMaxWaitingUploads = 4;
    static constexpr int kMaxResends = 3;
    static constexpr int kResendPauseMs = 1000;
    // What the receive buffer may hold between reads; more is dropped.
    static constexpr int kReceiveLimit = 256 * 1024;
    // Bytes held for a frame or word still arriving (link's thread).
    int pendingSize() const;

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
    void slots_sendmytcp(const AnalyzeResult &result);
    // Expiry of the acknowledgement timer: the upload ends.
    void Timeout();

signals:
    void connectsuccuss();
    void netdisconnect();
    // Bytes from the LIS: a TCP read (appended to what came before) or a
    // whole HTTP reply body that carries results or worklist patients.
    void received(const QByteArray &bytes, bool wholeReply);
    void getpatient(); // a new worklist order was stored
    // MSA-1 AA, or AE/AR, for a result or QC message. controlId is the
    // message it answers: the one its MSA-2 names while that waits for its
    // answer, or for an id this link never sent, the oldest message waiting;
    // empty when it answers none (one naming an earlier message).
    void receiveright(const QByteArray &controlId);
    void receiveerror(const QByteArray &controlId);
    void sendend(); // the queued upload is complete
    void sendtimeout(); // the message in flight was not acknowledged in time
    // The upload of Sendwhole()'s ticket ended: complete, or not.
    void uploadEnded(int ticket, bool complete);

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
    // Queues a post; timeoutMs: how long it may wait for its reply.
    void postNow(const QByteArray &body, int timeoutMs);
    void startNextPost();
    void postTimedOut();
    void restart(QTimer *timer, int ms);
    // The framed bytes to the socket (TCP) or posted after prefix (HTTP);
    // false when they did not leave. Link's thread.
    bool writeNow(const QByteArray &framed, const QByteArray &httpPrefix);
    // The send queue, in the link's thread. One upload runs at a time; the
    // others wait in order of asking.
    struct Upload
    {
        QDate first;
        QDate last;
        bool all = true;
        int ticket = 0; // Sendwhole()'s; 0 for one the LIS asked for
    };
    void requestUpload(const Upload &upload);
    void startUpload(const Upload &upload);
    void startWaitingUpload();
    void finishUpload(bool complete);
    void sendInFlight();
    void acknowledged(bool positive, const QByteArray &controlId);
    // A message just written: it waits for its answer (link's thread).
    void awaitAnswer(const QByteArray &message);
    QByteArray answeredBy(const QByteArray &named);
    void writeMessage(const QByteArray &message);
    void resendInFlight();
    void endUpload();

    class Protocol;
    friend class Protocol;
    std::unique_ptr<Protocol> m_protocol;
    QVector<AnalyzeResult> m_sendQueue;
    QMap<int, QVector<QualityControlResult>> m_qcQueue;
    QList<Upload> m_waitingUploads;
    bool m_uploadRunning = false;
    int m_runningTicket = 0;
    std::atomic_int m_lastTicket {0};
    QByteArray m_inFlightId; // MSH-10 of the queued message last sent
    QByteArray m_inFlightMessage; // that message, sent again as it was on a refusal
    struct Awaiting
    {
        QByteArray id;
        qint64 sentMs;
    };
    QList<Awaiting> m_awaiting; // sent, unanswered, within the answer window; oldest first
    QList<QByteArray> m_sentIds; // control ids of the latest messages sent
    int m_resends = 0;
    QTimer *m_ackTimer = nullptr;
    QTimer *m_resendPause = nullptr;

    QTcpSocket *m_socket = nullptr;
    QNetworkAccessManager *m_http = nullptr;
    QTimer *m_reconnect = nullptr;
    QTimer *m_cableWatch = nullptr;
    QTimer *m_replyWatchdog = nullptr;
    QString m_eth0Line;
    QByteArray m_postBody;
    struct PendingPost
    {
        QByteArray body;
        int timeoutMs;
    };
    QList<PendingPost> m_posts; // waiting for the post in flight
    QNetworkReply *m_postReply = nullptr; // the post in flight
    QByteArray m_replyBody; // what of its reply has come
    bool m_replyRefused = false; // aborted: too long or too late
    QTimer *m_postTimer = nullptr;
    bool m_eth0Running = false;
};

#endif // SOCKETTHREAD_H
