/*
 * Declares Message, a copyable value holding a publish's id, topic, payload, QoS and retain and
 * dup flags, and Will, a QObject holding the topic, text, QoS and retain of a last will. Message
 * is declared as a Qt meta type, and registerMessageType registers it by name, so it can cross
 * threads in queued signals. Will cannot be copied and is owned through its QObject parent.
 */
#ifndef QMQTT_MESSAGE_H
#define QMQTT_MESSAGE_H

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

namespace QMQTT {

// One application message; a value type so it can travel in queued signals.
class Message
{
public:
    // A default Message has id 0, QoS 0, both flags false, and an empty topic and payload.
    Message() = default;
    // Only id, topic and payload are required. QoS, retain and dup fall back to 0, false and
    // false.
    Message(quint16 id, const QString &topic, const QByteArray &payload, quint8 qos = 0,
            bool retain = false, bool dup = false)
        : m_id(id)
        , m_topic(topic)
        , m_payload(payload)
        , m_qos(qos)
        , m_retain(retain)
        , m_dup(dup)
    { }

    quint16 id() const { return m_id; }
    void setId(quint16 id) { m_id = id; }
    QString topic() const { return m_topic; }
    void setTopic(const QString &topic) { m_topic = topic; }
    QByteArray payload() const { return m_payload; }
    void setPayload(const QByteArray &payload) { m_payload = payload; }
    quint8 qos() const { return m_qos; }
    void setQos(quint8 qos) { m_qos = qos; }
    bool retain() const { return m_retain; }
    void setRetain(bool retain) { m_retain = retain; }
    bool dup() const { return m_dup; }
    void setDup(bool dup) { m_dup = dup; }

private:
    // The member initialisers are what give the defaulted constructor its zero and false values.
    quint16 m_id = 0;
    QString m_topic;
    QByteArray m_payload;
    quint8 m_qos = 0;
    bool m_retain = false;
    bool m_dup = false;
};

// Registers Message under its name and the alias used in older connections.
void registerMessageType();

// Will has no default constructor, so its QoS and retain, which have no member initialisers, are
// always set by the constructor.
class Will : public QObject
{
    Q_OBJECT
public:
    // The will's text is a QString here. It is not raw bytes like Message's payload.
    Will(const QString &topic, const QString &message, quint8 qos = 0, bool retain = false,
         QObject *parent = nullptr)
        : QObject(parent)
        , m_topic(topic)
        , m_message(message)
        , m_qos(qos)
        , m_retain(retain)
    { }

    QString topic() const { return m_topic; }
    void setTopic(const QString &topic) { m_topic = topic; }
    QString message() const { return m_message; }
    void setMessage(const QString &message) { m_message = message; }
    quint8 qos() const { return m_qos; }
    void setQos(quint8 qos) { m_qos = qos; }
    bool retain() const { return m_retain; }
    void setRetain(bool retain) { m_retain = retain; }

private:
    QString m_topic;
    QString m_message;
    quint8 m_qos;
    bool m_retain;
};

} // namespace QMQTT

// Q_DECLARE_METATYPE must stand at global scope with the fully qualified name. It lets Message be
// held in a QVariant and queued.
Q_DECLARE_METATYPE(QMQTT::Message)

#endif // QMQTT_MESSAGE_H
