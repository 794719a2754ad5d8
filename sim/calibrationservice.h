#ifndef CALIBRATIONSERVICE_H
#define CALIBRATIONSERVICE_H

#include "simmodel.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>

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
