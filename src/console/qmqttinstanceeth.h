#ifndef QMQTTINSTANCEETH_H
#define QMQTTINSTANCEETH_H

#include "Client/qmqtt_client.h"

#include <QAbstractSocket>
#include <QObject>
#include <QStringList>

// The engineering console's own MQTT connection to a broker on the service
// LAN, apart from the cloud link. It lives in the thread that first asks for
// it (the GUI thread); reply() may be called from any thread: the envelope
// is built and published in the link's thread, one reply at a time.
class QMqttInstanceeth : public QObject
{
    Q_OBJECT
public:
    static constexpr quint32 kDefaultPort = 1883;

    static QMqttInstanceeth *Instance();

    // A connected link is only disconnected; otherwise the settings are applied.
    void InitMqtt(const QString &id, const QString &host, quint32 port = kDefaultPort);
    void Connect();
    void Disconnect();
    bool isConnected() const;
    QString clientId() const;
    int Publish(QMQTT::Message &message);
    void Subscribe(const QString &topic);
    void Unsubscribe(const QString &topic);

    // Sends a reply record in its envelope; more strings follow the client id.
    void reply(const QByteArray &record, const QStringList &more = QStringList());
    // "CMD_DISCONNECT" and the client id, as plain bytes, before a disconnect.
    void sendDisconnectNotice();

    // The client id for a device id at a moment (ms since the epoch).
    static QString makeClientId(const QString &id, qint64 msSinceEpoch);

signals:
    void Signals_MQTT_Connected();
    void Signals_MQTT_error(QAbstractSocket::SocketError error);
    void Signals_MQTT_Received(const QMQTT::Message &message);
    void Signals_MQTT_Disconnected();

private:
    QMqttInstanceeth();
    void onReceived(const QMQTT::Message &message);
    void publishPayload(const QByteArray &payload);

    QMQTT::Client *m_client;
    QMQTT::Message m_message;
    QMQTT::Will *m_will = nullptr;
    QStringList m_topics;
};

#endif // QMQTTINSTANCEETH_H
