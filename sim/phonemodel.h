#ifndef PHONEMODEL_H
#define PHONEMODEL_H

#include "simmodel.h"

#include <QByteArray>

#include <atomic>
#include <mutex>

class QLocalSocket;

// A phone application on the instrument's RFCOMM server: on a host the
// server is the Unix stream socket /run/rfcomm1 under the root. The phone
// connects, sends panel-code frames, orders and command words, keeps what
// the instrument sends it, leaves and comes back. The server takes one phone
// at a time: a second one's connection waits until the first leaves.
//
// Scenario "phone": {"connect": false} (connect at start). Events:
// "connect", "leave", "send" with "hex", "text" or "frame" (a JSON object or
// payload text, optional "crc": "swapped" or "wrong"), "reading" with "on"
// (false: the phone stops taking what the instrument sends, as a stuck
// application does; optional "resumeAfterMs", real time). Control: "phone state"
// (one JSON line: connected, received as hex), "phone clear".
class PhoneModel : public SimModel
{
    Q_OBJECT
public:
    explicit PhoneModel(QObject *parent = nullptr);
    ~PhoneModel() override;

    QString section() const override { return QStringLiteral("phone"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;
    bool command(const QString &line, QString *answer) override;

    // In the model's thread.
    bool connectToInstrument();
    void leave();
    bool send(const QByteArray &bytes);
    bool isConnected() const;
    void setReading(bool on, int resumeAfterMs = -1);
    bool isReading() const { return m_reading; }
    // Thread-safe.
    QByteArray received() const;

private:
    QLocalSocket *m_socket = nullptr;
    mutable std::mutex m_mutex;
    QByteArray m_received;
    std::atomic<bool> m_reading {true};
};

#endif // PHONEMODEL_H
