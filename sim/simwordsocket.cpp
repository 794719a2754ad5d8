#include "simwordsocket.h"

#include "platform/platformroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

SimWordSocket::SimWordSocket(const QString &devicePath, QSysInfo::Endian byteOrder, QObject *parent)
    : QObject(parent)
    , m_devicePath(devicePath)
    , m_byteOrder(byteOrder)
{ }

SimWordSocket::~SimWordSocket()
{
    close();
}

QString SimWordSocket::linkPath() const
{
    return Platform::path(m_devicePath);
}

bool SimWordSocket::isOpen() const
{
    return m_server && m_server->isListening();
}

bool SimWordSocket::open(QString *error)
{
    if (isOpen())
        return true;
    const QString path = linkPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLocalServer::removeServer(path); // a stale socket from a run that died
    m_server = new QLocalServer(this);
    if (!m_server->listen(path)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, m_server->errorString());
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SimWordSocket::accept);
    return true;
}

void SimWordSocket::close()
{
    if (!m_server)
        return;
    for (auto it = m_pending.keyBegin(); it != m_pending.keyEnd(); ++it)
        (*it)->disconnect(this);
    m_pending.clear();
    m_server->close(); // also removes the socket file
    delete m_server;
    m_server = nullptr;
    QFile::remove(linkPath());
}

void SimWordSocket::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        m_pending.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readWords(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void SimWordSocket::readWords(QLocalSocket *socket)
{
    if (!m_pending.contains(socket))
        return;
    // Work on a copy: a handler may close the device under us.
    QByteArray buf = m_pending.value(socket) + socket->readAll();
    int at = 0;
    for (; buf.size() - at >= 4; at += 4) {
        const uchar *p = reinterpret_cast<const uchar *>(buf.constData() + at);
        const quint32 word = m_byteOrder == QSysInfo::BigEndian ? qFromBigEndian<quint32>(p)
                                                                : qFromLittleEndian<quint32>(p);
        const std::optional<quint32> answer = m_handler ? m_handler(word) : std::nullopt;
        if (!m_pending.contains(socket))
            return;
        if (!answer)
            continue;
        uchar out[4];
        if (m_byteOrder == QSysInfo::BigEndian)
            qToBigEndian(*answer, out);
        else
            qToLittleEndian(*answer, out);
        socket->write(reinterpret_cast<const char *>(out), 4);
    }
    m_pending.insert(socket, buf.mid(at));
    socket->flush();
}
