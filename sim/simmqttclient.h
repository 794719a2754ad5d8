#ifndef SIMMQTTCLIENT_H
#define SIMMQTTCLIENT_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpSocket;
class QTimer;

// A small MQTT 3.1.1 client over a plain TCP socket, for k7sim's peers on the
// broker: one session with a clean start, subscriptions and publications at
// QoS 0, a PINGREQ every keep-alive period and a new connection a second
// after the broker is lost or refuses. Waits on the broker run in real time.
class SimMqttClient : public QObject
{
    Q_OBJECT
public:
    explicit SimMqttClient(QObject *parent = nullptr);
    ~SimMqttClient() override;

    // Connects to host:port as clientId and keeps the session; topics are
    // subscribed at every session start.
    void start(const QString &host, quint16 port, const QString &clientId,
               const QStringList &topics);
    void stop();
    // A log-in for brokers that want one; given before start().
    void setCredentials(const QString &user, const QString &password)
    {
        m_user = user;
        m_password = password;
    }
    bool isConnected() const { return m_session; }

    void publish(const QString &topic, const QByteArray &payload);

signals:
    void sessionStarted();
    void received(const QString &topic, const QByteArray &payload);

private:
    void connectNow();
    void onConnected();
    void onReadyRead();
    void onLost();
    void handle(quint8 header, const QByteArray &body);
    void send(quint8 header, const QByteArray &body);

    QTcpSocket *m_socket;
    QTimer *m_retry;
    QTimer *m_ping;
    QString m_host;
    quint16 m_port = 0;
    QString m_clientId;
    QString m_user;
    QString m_password;
    QStringList m_topics;
    QByteArray m_in;
    quint16 m_nextId = 1;
    bool m_session = false;
    bool m_running = false;
};

#endif // SIMMQTTCLIENT_H
