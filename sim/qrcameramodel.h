#ifndef QRCAMERAMODEL_H
#define QRCAMERAMODEL_H

#include "simmodel.h"
#include "simusbdevice.h"

#include <QByteArray>
#include <QList>

class QLocalServer;
class QLocalSocket;

// The built-in camera module behind its HID-to-UART bridge: each bridge is a
// stream socket at /run/hiduart/<vid>-<pid>-<n> under the root carrying the
// UART's bytes. It answers its trigger with what it reads.
//
// Scenario section "qrCamera" (every key optional):
//   present   plugged in at start (false)
//   kind      0 (1EAB:3096, trigger 1B 31) or 1 (1EAB:0023, trigger 04 E4 04 00 FF 14) (0)
//   count     bridges of that kind attached (1)
//   usb       sysfs device entry ("1-3")
//   text/hex  what it reads
// Events: "plug", "unplug", "reads" (text/hex), "scan" (text/hex optional: send now).
class QrCameraModel : public SimModel
{
    Q_OBJECT
public:
    explicit QrCameraModel(QObject *parent = nullptr);
    ~QrCameraModel() override;

    QString section() const override { return QStringLiteral("qrCamera"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;

    bool plug(QString *error = nullptr);
    void unplug();
    void scan(const QByteArray &read);
    int triggers() const { return m_triggers; }

private:
    void onBytes(QLocalSocket *socket);
    QByteArray trigger() const;

    int m_kind = 0;
    int m_count = 1;
    SimUsbDevice m_usb;
    QList<QLocalServer *> m_servers;
    QList<QLocalSocket *> m_clients;
    QByteArray m_reads;
    QByteArray m_pending;
    int m_triggers = 0;
};

#endif // QRCAMERAMODEL_H
