#include "calibrationservice.h"

#include "platform/platformroot.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
constexpr int kMaxRequest = 64 * 1024;
}

bool CalibrationService::start(const QJsonObject &section, QString *error)
{
    configure(section);
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
    const quint16 wanted = quint16(section.value(QStringLiteral("port")).toInt(0));
    if (!m_server->listen(QHostAddress::LocalHost, wanted)) {
        if (error)
            *error = QStringLiteral("calibration: cannot listen: ") + m_server->errorString();
        return false;
    }
    QFile portFile(Platform::path(QStringLiteral("/run/calibration.port")));
    if (portFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        portFile.write(QByteArray::number(port()) + '\n');
    return true;
}

void CalibrationService::stop()
{
    if (m_server)
        m_server->close();
    QFile::remove(Platform::path(QStringLiteral("/run/calibration.port")));
}

quint16 CalibrationService::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

void CalibrationService::configure(const QJsonObject &fields)
{
    if (fields.contains(QStringLiteral("data")))
        m_data = fields.value(QStringLiteral("data")).toObject();
    if (fields.contains(QStringLiteral("lastUpdate"))) {
        const QJsonValue v = fields.value(QStringLiteral("lastUpdate"));
        m_hasLastUpdate = !v.isNull();
        m_lastUpdate = v.toString().toLatin1();
    }
    if (fields.contains(QStringLiteral("status")))
        m_status = fields.value(QStringLiteral("status")).toInt(200);
}

void CalibrationService::event(const QJsonObject &event)
{
    if (event.value(QStringLiteral("event")).toString() == QLatin1String("set"))
        configure(event);
}

bool CalibrationService::command(const QString &line, QString *answer)
{
    if (line.trimmed() != QLatin1String("calibration last-request"))
        return false;
    *answer = QString::fromLatin1(m_lastRequest);
    return true;
}

void CalibrationService::readRequest(QTcpSocket *socket)
{
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    if (buffer.size() > kMaxRequest) {
        socket->abort();
        return;
    }
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    int length = 0;
    for (const QByteArray &line : buffer.left(headerEnd).split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            length = line.mid(colon + 1).trimmed().toInt();
    }
    if (buffer.size() < headerEnd + 4 + length)
        return;
    m_lastRequest = buffer.mid(headerEnd + 4, length);
    ++m_requests;
    answer(socket);
}

void CalibrationService::answer(QTcpSocket *socket)
{
    QByteArray body;
    QByteArray head;
    if (m_status == 200) {
        body = QJsonDocument(m_data).toJson(QJsonDocument::Compact);
        head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        if (m_hasLastUpdate)
            head += "Last-Update: " + m_lastUpdate + "\r\n";
    } else {
        body = "error";
        head = "HTTP/1.1 " + QByteArray::number(m_status)
                + " Error\r\nContent-Type: text/plain\r\n";
    }
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head + body);
    socket->disconnectFromHost();
}
