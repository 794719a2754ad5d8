#ifndef BTMODULEMODEL_H
#define BTMODULEMODEL_H

#include "simmodel.h"

#include <QByteArray>

#include <mutex>

class SimSerialPort;

// The Bluetooth serial module on /dev/ttymxc5: it passes on what a paired
// peer sends (panel-code frames, HL7 orders, command words) and keeps every
// byte the instrument writes to the peer.
//
// The module's own command "AT+NAME<name>" (no line end) sets its name and is
// answered "OK+Set".
//
// Scenario "btModule": "answersAt" (true; false: AT commands go unanswered).
// Events: "send" with "hex", "text" or "frame" (a JSON object or payload
// text, optional "crc": "swapped" or "wrong"); "at-silent" / "at-answer".
// Control: "btModule received" (hex of all bytes written by the instrument),
// "btModule name" (the last name set), "btModule clear".
class BtModuleModel : public SimModel
{
    Q_OBJECT
public:
    explicit BtModuleModel(QObject *parent = nullptr);
    ~BtModuleModel() override;

    QString section() const override { return QStringLiteral("btModule"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;
    bool command(const QString &line, QString *answer) override;

    // In the model's thread.
    void send(const QByteArray &bytes);
    // Thread-safe.
    QByteArray received() const;
    QByteArray name() const;

private:
    SimSerialPort *m_port = nullptr;
    mutable std::mutex m_mutex;
    QByteArray m_received;
    QByteArray m_name;
    bool m_answersAt = true; // the model's thread
};

#endif // BTMODULEMODEL_H
