#ifndef LAUNCHER_CLOUDLINK_H
#define LAUNCHER_CLOUDLINK_H

#include "Client/qmqtt_client.h"

#include <QAbstractSocket>
#include <QObject>
#include <QStringList>

#include <atomic>

class QDataStream;

namespace Launcher {

// The recovery shell's small cloud link: it announces the device on every
// connect and answers file management, ping and clock commands. It keeps no
// timers and never retries by itself: the screens and the cellular link do.
class QMqttInstance : public QObject
{
    Q_OBJECT

public:
    // The process-wide link, made on the first call in the calling thread.
    static QMqttInstance *Instance();
    // Tests: a fresh link.
    QMqttInstance();

    QMQTT::Client *client() const { return m_client; }
    QString clientId() const { return m_clientId; }
    // The client's connected flag; read from any thread.
    bool isConnected() const { return m_connected; }
    // Whether the broker accepted the log-in of the present connection.
    bool isLoggedIn() const { return m_loggedIn; }

    int Publish(QMQTT::Message &message);
    void Subscribe(const QString &topic);
    void Unsubscribe(const QString &topic);

    // "orbexa_mqtt_VantorialK7_" and the last six characters of the device
    // ID, or "unset_" and the cloud seconds of nowMs without one.
    static QString clientIdFor(const QString &deviceId, qint64 nowMs);
    // The broker: the update server's host, the port of the setting
    // "launcher/brokerport" (1883 by default).
    static QString brokerHost();
    static quint32 brokerPort();

public slots:
    void Slots_MQTT_Connect();
    void Slots_MQTT_Disconnect();
    bool Slots_MQTT_logSendToServer(QString filepath);

signals:
    void Signals_MQTT_Connected();
    void Signals_MQTT_error(QAbstractSocket::SocketError error);
    void Signals_MQTT_Received(QMQTT::Message message);
    void Signals_MQTT_Disconnected();
    void Signals_MQTT_connectFailed();
    void Signals_MQTT_logSendCompleted(QString name);

private slots:
    void Slots_MQTT_Connected();
    void Slots_MQTT_Connacked(quint8 ack);
    void Slots_MQTT_Received(const QMQTT::Message &message);
    void Slots_MQTT_Disconnected();

private:
    void send(const QString &word, const std::function<void(QDataStream &)> &fields);
    void ParseTimeCalibration(QDataStream &in);

    QMQTT::Client *m_client = nullptr;
    QMQTT::Message m_message;
    QStringList m_topics;
    QString m_clientId;
    std::atomic<bool> m_connected {false};
    std::atomic<bool> m_loggedIn {false};
};

} // namespace Launcher

#endif // LAUNCHER_CLOUDLINK_H
