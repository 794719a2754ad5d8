#ifndef QMQTT_CLIENT_H
#define QMQTT_CLIENT_H

#include "qmqtt_message.h"

#include <QAbstractSocket>
#include <QObject>
#include <QScopedPointer>

namespace QMQTT {

class Frame;
class ClientPrivate;

// MQTT 3.1 client. It lives in the thread that made it and is driven by that
// thread's event loop; the session counts as up once TCP is up, the code of
// a connection's first whole CONNACK is only passed on by connacked().
class Client : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 port READ port WRITE setPort)
    Q_PROPERTY(QString host READ host WRITE setHost)
    Q_PROPERTY(QString clientId READ clientId WRITE setClientId)
    Q_PROPERTY(QString username READ username WRITE setUsername)
    Q_PROPERTY(QString password READ password WRITE setPassword)
    Q_PROPERTY(int keepalive READ keepalive WRITE setKeepAlive)
    Q_PROPERTY(bool autoReconnect READ autoReconnect WRITE setAutoReconnect)
public:
    Client(const QString &host = QStringLiteral("localhost"), quint32 port = 1883,
           QObject *parent = nullptr);
    ~Client() override;

    QString host() const;
    void setHost(const QString &host);
    quint32 port() const;
    void setPort(quint32 port);
    QString clientId() const;
    void setClientId(const QString &id);
    QString username() const;
    void setUsername(const QString &name);
    QString password() const;
    void setPassword(const QString &password);
    int keepalive() const;
    void setKeepAlive(int seconds);
    bool cleansess() const;
    void setCleansess(bool on);
    Will *will() const;
    void setWill(Will *will);
    bool autoReconnect() const;
    void setAutoReconnect(bool on);
    void setAutoReconnectInterval(int ms);

    bool isConnected() const;

    // The CONNECT packet as it would be sent now (fills in a missing client id).
    Frame *connectFrame();

public slots:
    void Connect();
    void Disconnect();
    // Drops the connection at once (a broker that does not answer).
    void abortConnection();
    int publish(QMQTT::Message &message);
    void puback(quint8 type, quint16 msgid);
    int subscribe(const QString &topic, quint8 qos);
    void unsubscribe(const QString &topic);
    void ping();

signals:
    void connected();
    void error(QAbstractSocket::SocketError error);
    void connacked(quint8 ack);
    void published(QMQTT::Message message);
    void pubacked(quint8 type, quint16 msgid);
    void received(QMQTT::Message message);
    void subscribed(QString topic);
    void subacked(quint16 mid, quint8 qos);
    void unsubscribed(QString topic);
    void unsubacked(quint16 mid);
    void pong();
    void disconnected();
    void Signals_MQTT_connectFailed();

private slots:
    void onConnected();
    void onDisconnected();
    void onReceived(QMQTT::Frame &frame);
    void handlePublish(QMQTT::Message &message);
    void handleConnack(quint8 ack);
    void handlePuback(quint8 type, quint16 msgid);

private:
    QScopedPointer<ClientPrivate> d;
};

} // namespace QMQTT

#endif // QMQTT_CLIENT_H
