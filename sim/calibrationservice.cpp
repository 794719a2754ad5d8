/*
 * Serves, on loopback, the calibration form post and update-file downloads of the scenario's
 * "calibration" section. Incoming bytes pile up per socket in m_pending until the header is
 * complete. readRequest then routes update paths to answerUpdate at once, and waits for the full
 * Content-Length body before answer replies with the configured JSON or error status. configure is
 * shared by start and the "set" event, and only touches the fields present. Every reply closes the
 * connection.
 */
#include "calibrationservice.h"

#include "platform/platformroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// Requests larger than 64 KiB are cut off by aborting the socket.
constexpr int kMaxRequest = 64 * 1024;
}

bool CalibrationService::start(const QJsonObject &section, QString *error)
{
    configure(section);
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // Drains every pending connection, since one signal can stand for several.
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Dropping the buffer here keeps m_pending from growing with closed sockets.
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
    // Port 0 lets the system pick a free port; port() then reports the one chosen.
    const quint16 wanted = quint16(section.value(QStringLiteral("port")).toInt(0));
    if (!m_server->listen(QHostAddress::LocalHost, wanted)) {
        if (error)
            *error = QStringLiteral("calibration: cannot listen: ") + m_server->errorString();
        return false;
    }
    // The chosen port is published in a file under the platform root; failing to write it does not
    // stop the service.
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
        // An explicit null removes the Last-Update header, while a string sets it.
        m_hasLastUpdate = !v.isNull();
        m_lastUpdate = v.toString().toLatin1();
    }
    if (fields.contains(QStringLiteral("status")))
        m_status = fields.value(QStringLiteral("status")).toInt(200);
    if (fields.contains(QStringLiteral("updates"))) {
        const QJsonObject u = fields.value(QStringLiteral("updates")).toObject();
        // Reset first, so keys left out of "updates" go back to their defaults rather than keeping
        // earlier values.
        m_updates = Updates();
        m_updates.dir = u.value(QStringLiteral("dir")).toString();
        // A relative folder is taken inside the platform root, e.g. "upd" becomes the root path of
        // "/upd".
        if (!m_updates.dir.isEmpty() && !QDir::isAbsolutePath(m_updates.dir))
            m_updates.dir = Platform::path(QStringLiteral("/") + m_updates.dir);
        m_updates.cutAfter = u.value(QStringLiteral("cutAfter")).toInt(-1);
        m_updates.stall = u.value(QStringLiteral("stall")).toBool();
        m_updates.ignoreRange = u.value(QStringLiteral("ignoreRange")).toBool();
        m_updates.status = u.value(QStringLiteral("status")).toInt(0);
        m_updates.noLength = u.value(QStringLiteral("noLength")).toBool();
    }
}

void CalibrationService::event(const QJsonObject &event)
{
    if (event.value(QStringLiteral("event")).toString() == QLatin1String("set"))
        configure(event);
}

bool CalibrationService::command(const QString &line, QString *answer)
{
    // Reading the update log also empties it, so each call sees only the requests since the last
    // one.
    if (line.trimmed() == QLatin1String("updates requests")) {
        *answer = m_updateRequests.join(QStringLiteral("; "));
        m_updateRequests.clear();
        return true;
    }
    if (line.trimmed() != QLatin1String("calibration last-request"))
        return false;
    *answer = QString::fromLatin1(m_lastRequest);
    return true;
}

void CalibrationService::readRequest(QTcpSocket *socket)
{
    // The buffer is kept per socket because a request can arrive over several readyRead signals.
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
    QByteArray range;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        // Header names are matched case-insensitively; a later duplicate header wins.
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            length = line.mid(colon + 1).trimmed().toInt();
        if (colon > 0 && line.left(colon).trimmed().toLower() == "range")
            range = line.mid(colon + 1).trimmed();
    }
    const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
    const QByteArray path = request.value(1);
    // Update downloads are GET requests, so they are answered without waiting for any body.
    if (path.startsWith("/updatesoft/") || path.startsWith("/updates/")) {
        buffer.clear();
        answerUpdate(socket, path, range);
        return;
    }
    // Not all of the announced body has arrived yet; wait for more data.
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

void CalibrationService::answerUpdate(QTcpSocket *socket, const QByteArray &path,
                                      const QByteArray &range)
{
    m_updateRequests << QString::fromLatin1(path + ' ' + range).trimmed();
    // Drops the first path segment: "/updatesoft/a%20b.7z" gives "a%20b.7z", then "a b.7z" after
    // decoding; "/updates/x/y.bin" gives "x/y.bin".
    const QByteArray rest = path.mid(path.indexOf('/', 1) + 1);
    const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(rest));
    QByteArray data;
    bool found = false;
    // A name with a ".." segment is never opened and so answers 404.
    if (!m_updates.dir.isEmpty() && !name.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        QFile file(QDir(m_updates.dir).filePath(name));
        found = QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly);
        if (found)
            data = file.readAll();
    }
    const auto send = [socket](const QByteArray &head, const QByteArray &body) {
        socket->write(head + "Connection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    };
    const QByteArray size = QByteArray::number(data.size());
    if (!found || m_updates.status == 404) {
        send("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n", "not found");
        return;
    }
    qint64 first = -1;
    // Only open-ended ranges are read: "bytes=100-" gives 100, while "bytes=100-199" leaves first
    // at -1 and the whole file is sent.
    if (range.startsWith("bytes=") && range.endsWith('-'))
        first = range.mid(6, range.size() - 7).toLongLong();
    // first > 0 keeps "bytes=0-" on an empty file from answering 416.
    if (m_updates.status == 416 || (!m_updates.ignoreRange && first >= data.size() && first > 0)) {
        send("HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" + size
                     + "\r\nContent-Length: 0\r\n",
             QByteArray());
        return;
    }
    QByteArray head;
    QByteArray body;
    if (first >= 0 && !m_updates.ignoreRange) {
        body = data.mid(int(first));
        head = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + QByteArray::number(first)
                + '-' + QByteArray::number(data.size() - 1) + '/' + size + "\r\n";
    } else {
        body = data;
        head = "HTTP/1.1 200 OK\r\n";
    }
    head += "Content-Type: application/octet-stream\r\n";
    if (!m_updates.noLength)
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // Stalling without cutAfter cuts at 0: only the headers go out before the connection falls
    // silent.
    const int cut = m_updates.stall && m_updates.cutAfter < 0 ? 0 : m_updates.cutAfter;
    // A cut at or beyond the body size sends the whole body normally.
    if (cut >= 0 && cut < body.size()) {
        socket->write(head + "Connection: close\r\n\r\n" + body.left(cut));
        socket->flush();
        if (!m_updates.stall)
            socket->disconnectFromHost(); // the rest never comes
        return; // stalled: the connection stays open and silent
    }
    send(head, body);
}
