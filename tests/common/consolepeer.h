#ifndef CONSOLEPEER_H
#define CONSOLEPEER_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpSocket>

#include <functional>

// The service PC of the engineering console: a small MQTT 3.1.1 client of
// its own on a loopback broker, apart from the instrument's client. It
// publishes raw requests and reads the instrument's reply envelopes.
class ConsolePeer : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kServerTopic = "orbexa_mqtt_server";
    // Incoming packets larger than this end the session: the buffer is bounded.
    static constexpr int kMaxPacketBytes = 4 * 1024 * 1024;

    struct Message
    {
        QString topic;
        QByteArray payload;
    };

    // One reply: the record, then the strings that follow it in the stream
    // (a null string where FF FF FF FF stood).
    struct Envelope
    {
        QByteArray record;
        QStringList strings;
        QList<bool> nullStrings;
    };

    explicit ConsolePeer(QObject *parent = nullptr);
    ~ConsolePeer() override;

    bool connectTo(quint16 port, const QString &clientId, const QString &user,
                   const QString &password, int timeoutMs = 10000);
    bool subscribe(const QString &topic, int timeoutMs = 10000);
    bool publish(const QString &topic, const QByteArray &payload);
    void disconnectFromBroker();
    bool isConnected() const { return m_socket.state() == QTcpSocket::ConnectedState; }
    QString failure() const { return m_failure; }

    // Messages received so far (oldest first) and a wait for one that matches;
    // the matching one is returned in *found.
    QList<Message> messages() const { return m_messages; }
    bool waitFor(const std::function<bool(const Message &)> &match, Message *found = nullptr,
                 int timeoutMs = 20000);
    void clear() { m_messages.clear(); }

    // The instrument's greeting: learns its client id (the reply topic's sender).
    bool waitForGreeting(Envelope *greeting = nullptr, int timeoutMs = 20000);
    QString instrumentId() const { return m_instrumentId; }
    // Sends a request on the instrument's topic.
    bool request(const QByteArray &payload) { return publish(m_instrumentId, payload); }
    // Replies (envelopes on the server topic) whose record starts with code.
    QList<Envelope> replies(quint8 code) const;
    // Waits until count replies with this code have arrived.
    bool waitForReplies(quint8 code, int count, int timeoutMs = 20000);

    // Decodes one envelope; false (with a reason) when a length runs past the packet.
    static bool decodeEnvelope(const QByteArray &payload, Envelope *out, QString *error = nullptr);

private:
    void onReadyRead();
    bool takePacket();
    void fail(const QString &why);
    bool send(quint8 header, const QByteArray &body);
    bool waitUntil(const std::function<bool()> &done, int timeoutMs);

    QTcpSocket m_socket;
    QByteArray m_buffer;
    QList<Message> m_messages;
    QString m_instrumentId;
    QString m_failure;
    quint16 m_nextId = 1;
    int m_connack = -1;
    QList<quint16> m_subacks;
};

#endif // CONSOLEPEER_H
