#ifndef QMQTT_NETWORK_H
#define QMQTT_NETWORK_H

#include <QAbstractSocket>
#include <QBuffer>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

namespace QMQTT {

class Frame;

// The TCP transport: writes frames and joins received bytes into frames.
class Network : public QObject
{
    Q_OBJECT
public:
    // The largest packet body taken; a longer one is read past and dropped,
    // never held, and the session goes on.
    static constexpr int kMaxPacketBytes = 1024 * 1024;
    explicit Network(QObject *parent = nullptr);
    ~Network() override;

    bool isConnected() const { return m_connected; }
    QAbstractSocket::SocketState state() const;
    bool autoReconnect() const { return m_autoReconnect; }
    void setAutoReconnect(bool on) { m_autoReconnect = on; }
    int autoReconnectInterval() const { return m_autoReconnectInterval; }
    void setAutoReconnectInterval(int ms) { m_autoReconnectInterval = ms; }

public slots:
    void connectTo(const QString &host, quint32 port);
    void sendFrame(QMQTT::Frame &frame);
    void Disconnect();
    // Drops the connection at once, without DISCONNECT.
    void abort();

signals:
    void connected();
    void disconnected();
    void error(QAbstractSocket::SocketError error);
    void received(QMQTT::Frame &frame);
    void Signals_MQTT_connectFailed();

private slots:
    void sockConnected();
    void sockDisconnected();
    void sockReadReady();

private:
    bool startFrame();

    QPointer<QTcpSocket> m_socket;
    QPointer<QBuffer> m_buffer;
    QString m_host;
    quint32 m_port = 0;
    quint8 m_header = 0;
    int m_remaining = 0;
    qint64 m_discard = 0; // bytes of an oversized packet still to read past
    bool m_inFrame = false;
    bool m_connected = false;
    bool m_autoReconnect = false;
    int m_autoReconnectInterval = 5000;
};

} // namespace QMQTT

#endif // QMQTT_NETWORK_H
