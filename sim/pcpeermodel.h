#ifndef PCPEERMODEL_H
#define PCPEERMODEL_H

#include "simmodel.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>

#include <mutex>

class SimSerialPort;

// The PC on the instrument's serial cable (/dev/ttymxc0). It keeps what the
// instrument writes, split into framed HL7 messages (0x0B ... 0x1C 0x0D, kept
// bare) and plain replies (each ends with "END"), with the instrument time
// each one was complete; it sends what a test or the scenario gives it; and
// it reports the line settings the instrument set on the port.
//
// Scenario "pc": {"send": ["MSG_CONNECT", ...]} is sent once the port is up.
// Events: "send" with "text" (sent as UTF-8) or "hex". Control: "pc count"
// (messages), "pc message <n>" (base64 of the bare message), "pc replies" (a
// JSON array), "pc times" (arrival times of the messages, instrument ms, a
// JSON array), "pc line" (one JSON object: baud, dataBits, parity, stopBits,
// rtscts, ixon, raw), "pc send <text>", "pc clear".
// Loop-back ("loopBack": true, the event "loop-back" with "on", or "pc loopback
// on|off"): the PC end stands for a plug that echoes every byte the instrument
// writes, as the serial port test expects; nothing is recorded meanwhile.
class PcPeerModel : public SimModel
{
    Q_OBJECT
public:
    explicit PcPeerModel(QObject *parent = nullptr);
    ~PcPeerModel() override;

    QString section() const override { return QStringLiteral("pc"); }
    bool start(const QJsonObject &section, QString *error) override;
    void stop() override;
    void event(const QJsonObject &event) override;
    bool command(const QString &line, QString *answer) override;

    // Thread-safe: tests read them while the model runs in its own thread.
    QList<QByteArray> messages() const;
    QList<qint64> messageTimes() const;
    QList<QByteArray> replies() const;
    void clear();
    // Queued for the instrument; call in the model's thread (or through event()).
    void send(const QByteArray &bytes);
    QJsonObject lineSettings() const;

signals:
    void messageArrived(int index);

private:
    void received(const QByteArray &data);

    SimSerialPort *m_port = nullptr;
    QElapsedTimer m_clock;
    mutable std::mutex m_mutex;
    QByteArray m_input;
    QList<QByteArray> m_messages;
    QList<qint64> m_times;
    QList<QByteArray> m_replies;
    bool m_loopBack = false; // the model's thread
};

#endif // PCPEERMODEL_H
