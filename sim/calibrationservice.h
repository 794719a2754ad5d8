#ifndef CALIBRATIONSERVICE_H
#define CALIBRATIONSERVICE_H

#include "simmodel.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// The maker's calibration web service on loopback: answers the form post to
// /Calibrate/calibrate.php with the lot factors of its scenario section
// "calibration" and their Last-Update stamp, or with an HTTP error.
//
// Section: "port" (0 = any free port; the port is written to ROOT/run/calibration.port),
// "data" (the JSON object returned), "lastUpdate" (header value; absent = no header),
// "status" (HTTP status, default 200). An event {"event": "set", ...} changes the
// same fields while running. Command "calibration last-request" answers the last
// form body.
//
// The same service hands out update files under /updatesoft/<name> and
// /updates/<path>, from the folder of the section's "updates" object:
// {"dir": folder (absolute, or inside the root), "cutAfter": bytes of the body
// sent before the connection is closed, "stall": hold the connection after
// cutAfter bytes, "ignoreRange": answer a range request with the whole file
// (200), "status": a forced answer (404, 416), "noLength": no Content-Length}.
// Without a folder every update path is 404: nothing newer is offered.
// Command "updates requests" answers the update paths asked for since the
// last such command, each with its Range header, joined by "; ".
class CalibrationService : public SimModel
{
    Q_OBJECT
public:
    using SimModel::SimModel;

    QString section() const override { return QStringLiteral("calibration"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;
    bool command(const QString &line, QString *answer) override;

    quint16 port() const;
    QByteArray lastRequest() const { return m_lastRequest; }
    int requestCount() const { return m_requests; }

private:
    void configure(const QJsonObject &fields);
    void readRequest(QTcpSocket *socket);
    void answer(QTcpSocket *socket);
    void answerUpdate(QTcpSocket *socket, const QByteArray &path, const QByteArray &range);

    struct Updates
    {
        QString dir;
        int cutAfter = -1;
        bool stall = false;
        bool ignoreRange = false;
        int status = 0;
        bool noLength = false;
    };
    Updates m_updates;
    QStringList m_updateRequests;

    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QJsonObject m_data;
    QByteArray m_lastUpdate;
    bool m_hasLastUpdate = false;
    int m_status = 200;
    QByteArray m_lastRequest;
    int m_requests = 0;
};

#endif // CALIBRATIONSERVICE_H
