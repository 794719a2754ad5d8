/*
 * Test rigs for the LIS link: LisRig builds a fresh root, a network source (the k7sim program or
 * an in-process model) and a SocketThread living in its own QThread. TcpPeer and FormServer play
 * the far end over loopback TCP and HTTP. LisRig::ok() is true only when every setup step
 * succeeded, and the link is reached through inLink() because it lives in another thread.
 */
#include "lisrig.h"

#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"

#include <QJsonDocument>
#include <QRegularExpression>

LisRig::LisRig(const QJsonObject &network, bool init, bool realSim)
{
    // Any early return leaves m_ok false and m_link null, so the destructor only stops a thread
    // that was never started.
    if (!root.isValid())
        return;
    DeviceSettingIni::Instance()->reloadIni();
    if (realSim) {
        m_fixture = std::make_unique<SimFixture>(root, QJsonObject {{"network", network}});
        if (!m_fixture->isReady())
            return;
    } else {
        m_network = new NetworkModel;
        if (!m_sim.add(m_network, network))
            return;
    }
    m_link = new SocketThread;
    m_link->moveToThread(&m_thread);
    m_thread.start();
    // Blocks until Init() has run in the link's thread, so a test starts with the link
    // initialised.
    if (init)
        QMetaObject::invokeMethod(m_link, &SocketThread::Init, Qt::BlockingQueuedConnection);
    m_ok = true;
}

LisRig::~LisRig()
{
    // The link is deleted in its own thread, before quit(), because the blocking call needs that
    // thread's event loop still running.
    if (m_link) {
        SocketThread *link = m_link;
        QMetaObject::invokeMethod(
                link, [link] { delete link; }, Qt::BlockingQueuedConnection);
    }
    m_thread.quit();
    m_thread.wait();
}

void LisRig::networkEvent(const QString &name, const QJsonObject &extra)
{
    QJsonObject e = extra;
    e.insert(QStringLiteral("model"), QStringLiteral("network"));
    e.insert(QStringLiteral("event"), name);
    if (m_fixture)
        m_fixture->command(QStringLiteral("event network ")
                           + QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact)));
    else
        SimThread::event(m_network, e);
}

QStringList LisRig::commands() const
{
    QStringList out;
    for (const QString &line : CommandRunner::journal())
        out << line.section(QLatin1Char(' '), 1);
    return out;
}

void LisRig::inLink(const std::function<void()> &f)
{
    // A blocking queued call deadlocks if made from the link's own thread, so callers use another
    // thread.
    QMetaObject::invokeMethod(m_link, f, Qt::BlockingQueuedConnection);
}

TcpPeer::TcpPeer()
{
    // Port 0 lets the system pick a free port, which port() reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            ++m_accepted;
            m_clients << s;
        }
    });
}

int TcpPeer::open() const
{
    int n = 0;
    for (const auto &c : m_clients)
        if (c && c->state() == QAbstractSocket::ConnectedState)
            ++n;
    return n;
}

void TcpPeer::dropAll()
{
    for (const auto &c : m_clients)
        if (c)
            c->close();
}

FormServer::FormServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

void FormServer::serve(QTcpSocket *s)
{
    // A request may arrive in pieces, so the bytes gathered so far stay in the socket's data
    // property until the head and the Content-Length body are complete; a missing length reads as
    // 0.
    QByteArray data = s->property("data").toByteArray() + s->readAll();
    s->setProperty("data", data);
    const int end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QByteArray head = data.left(end);
    const QRegularExpression lengthRe(QStringLiteral("(?i)content-length:\\s*(\\d+)"));
    const int length = lengthRe.match(QString::fromLatin1(head)).captured(1).toInt();
    if (data.size() < end + 4 + length)
        return;
    Post p;
    p.body = data.mid(end + 4, length);
    p.atMs = Clock::monotonicMs();
    for (const QByteArray &line : head.split('\n'))
        if (line.toLower().startsWith("localaddress:"))
            p.localAddress = line.mid(13).trimmed();
    posts << p;
    // Bytes after this body are kept for the next request.
    s->setProperty("data", data.mid(end + 4 + length));
    const QByteArray body = answer ? answer(p.body) : reply;
    if (body.isEmpty())
        return; // a server that never answers
    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
             + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    s->disconnectFromHost();
}
