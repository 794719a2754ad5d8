#ifndef LISRIG_H
#define LISRIG_H

#include "links/socketthread.h"
#include "networkmodel.h"
#include "simfixture.h"
#include "simthread.h"
#include "temproot.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <memory>

// A fresh root with k7sim's network model, the settings reloaded and a LIS
// link of its own in its own thread (Init() already run there).
class LisRig
{
public:
    // realSim: the network comes from the k7sim program itself, not a model in this process.
    explicit LisRig(const QJsonObject &network = QJsonObject(), bool init = true,
                    bool realSim = false);
    ~LisRig();

    bool ok() const { return m_ok; }
    SocketThread *link() const { return m_link; }
    void networkEvent(const QString &name, const QJsonObject &extra = QJsonObject());
    // Recorded commands, without their time stamps ("recorded ip route ...").
    QStringList commands() const;
    // Runs f in the link's thread and waits for it.
    void inLink(const std::function<void()> &f);

    TempRoot root;

private:
    SimThread m_sim;
    std::unique_ptr<SimFixture> m_fixture;
    NetworkModel *m_network = nullptr;
    QThread m_thread;
    SocketThread *m_link = nullptr;
    bool m_ok = false;
};

// Counts a signal of the link in the test's thread (the link emits in its own).
class SignalCount : public QObject
{
public:
    template<typename Signal>
    SignalCount(SocketThread *link, Signal signal)
    {
        connect(
                link, signal, this, [this] { ++m_count; }, Qt::QueuedConnection);
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

// A LIS on loopback for the TCP link: counts connections, can drop them.
class TcpPeer : public QObject
{
    Q_OBJECT
public:
    TcpPeer();
    quint16 port() const { return m_server.serverPort(); }
    int accepted() const { return m_accepted; }
    int open() const;
    void dropAll();

private:
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_clients;
    int m_accepted = 0;
};

// An HTTP form server on loopback: records each post's body and LocalAddress
// header and answers with reply (no answer at all while reply is empty).
class FormServer : public QObject
{
    Q_OBJECT
public:
    FormServer();
    quint16 port() const { return m_server.serverPort(); }
    QByteArray reply = "ReturnConnect";
    // When set, the reply to each post's body (empty: no answer).
    std::function<QByteArray(const QByteArray &body)> answer;
    struct Post
    {
        QByteArray body;
        QByteArray localAddress;
        qint64 atMs = 0; // instrument time
    };
    QList<Post> posts;

private:
    void serve(QTcpSocket *socket);
    QTcpServer m_server;
};

#endif // LISRIG_H
