/*
 * Emulates one or more camera bridges as local stream servers. plug() creates m_count servers
 * named after the product id, registers the device through m_usb and tracks each client. Bytes
 * from a client go to onBytes(), which finds the trigger sequence for the current kind and answers
 * each trigger with m_reads. scan() pushes bytes to every client unasked, and unplug() tears down
 * the clients, servers and USB entry. The kind set in start() decides both the product id and the
 * trigger, so it takes effect at the next plug().
 */
#include "qrcameramodel.h"

#include "acmreadermodel.h"
#include "platform/platformroot.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {
const QString kBridgeDir = QStringLiteral("/run/hiduart/");
}

QrCameraModel::QrCameraModel(QObject *parent)
    : SimModel(parent)
    , m_usb(QStringLiteral("1-3"), QStringLiteral("1EAB"), QStringLiteral("3096"))
{ }

QrCameraModel::~QrCameraModel()
{
    stop();
}

bool QrCameraModel::start(const QJsonObject &s, QString *error)
{
    // Absent keys keep the current values, so a restart without them reuses the earlier settings.
    m_kind = s.value(QLatin1String("kind")).toInt(m_kind);
    m_count = s.value(QLatin1String("count")).toInt(m_count);
    if (s.contains(QLatin1String("usb")))
        m_usb.setEntry(s.value(QLatin1String("usb")).toString());
    m_usb.setIds(QStringLiteral("1EAB"),
                 m_kind == 1 ? QStringLiteral("0023") : QStringLiteral("3096"));
    m_reads = AcmReaderModel::readOf(s, m_reads);
    if (s.value(QLatin1String("present")).toBool())
        return plug(error);
    return true;
}

void QrCameraModel::stop()
{
    unplug();
}

bool QrCameraModel::plug(QString *error)
{
    // Starting from nothing makes a repeated plug rebuild every bridge.
    unplug();
    QDir().mkpath(Platform::path(kBridgeDir));
    const QString pid = m_kind == 1 ? QStringLiteral("0023") : QStringLiteral("3096");
    for (int i = 0; i < m_count; ++i) {
        auto *server = new QLocalServer(this);
        const QString path
                = Platform::path(kBridgeDir + QStringLiteral("1eab-%1-%2").arg(pid).arg(i));
        // Removes a socket file left by an earlier run so that listen() can bind.
        QLocalServer::removeServer(path);
        if (!server->listen(path)) {
            if (error)
                *error = path + QStringLiteral(": ") + server->errorString();
            delete server;
            // Tears down the bridges already made, so a failed plug leaves none behind.
            unplug();
            return false;
        }
        connect(server, &QLocalServer::newConnection, this, [this, server] {
            // Takes every pending connection, not just one per signal.
            while (QLocalSocket *client = server->nextPendingConnection()) {
                m_clients << client;
                connect(client, &QLocalSocket::readyRead, this,
                        [this, client] { onBytes(client); });
                connect(client, &QLocalSocket::disconnected, this, [this, client] {
                    m_clients.removeAll(client);
                    client->deleteLater();
                });
            }
        });
        m_servers << server;
    }
    m_usb.plug(QString(), {QStringLiteral("0003:1EAB:%1.0001/hidraw/hidraw0").arg(pid)});
    return true;
}

void QrCameraModel::unplug()
{
    // With nothing plugged, m_usb is left alone.
    if (m_servers.isEmpty())
        return;
    m_usb.unplug();
    for (QLocalSocket *client : qAsConst(m_clients)) {
        // Cutting the connections first stops the disconnected handler from editing m_clients
        // during this loop.
        client->disconnect(this);
        client->abort();
        // Uses deleteLater because this may run inside one of the client's own signals.
        client->deleteLater();
    }
    m_clients.clear();
    for (QLocalServer *server : qAsConst(m_servers)) {
        server->close();
        delete server;
    }
    m_servers.clear();
}

void QrCameraModel::event(const QJsonObject &e)
{
    const QString name = e.value(QLatin1String("event")).toString();
    if (name == QLatin1String("plug"))
        plug();
    else if (name == QLatin1String("unplug"))
        unplug();
    else if (name == QLatin1String("reads"))
        m_reads = AcmReaderModel::readOf(e, QByteArray());
    else if (name == QLatin1String("scan"))
        scan(AcmReaderModel::readOf(e, m_reads));
}

void QrCameraModel::scan(const QByteArray &read)
{
    // The program opens the bridge with the highest index: all of them read alike.
    for (QLocalSocket *client : qAsConst(m_clients))
        client->write(read);
}

QByteArray QrCameraModel::trigger() const
{
    return m_kind == 1 ? QByteArray::fromHex("04e40400ff14") : QByteArray::fromHex("1b31");
}

void QrCameraModel::onBytes(QLocalSocket *socket)
{
    m_pending.append(socket->readAll());
    const QByteArray t = trigger();
    int at;
    while ((at = m_pending.indexOf(t)) >= 0) {
        // Drops everything up to and including the trigger. A trigger split across reads stays in
        // m_pending until it is complete, and two triggers in one read give two answers.
        m_pending.remove(0, at + t.size());
        ++m_triggers;
        // The answer goes only to the client whose bytes completed the trigger.
        if (!m_reads.isEmpty())
            socket->write(m_reads);
    }
}
