#ifndef MLLPPEER_H
#define MLLPPEER_H

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>

// The python3-hl7 LIS of mllppeer.py, on a free loopback port, driven from
// the test's thread: what it parsed, how it answers, what it pushes.
class MllpPeer : public QObject
{
public:
    // http: the HTTP form binding of the same LIS instead of MLLP.
    explicit MllpPeer(bool http = false);
    ~MllpPeer() override;

    bool started() const { return m_port != 0; }
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }

    // Each message it received: type, id (MSH-10), msa [MSA-1, MSA-2], raw (bare bytes).
    struct Message
    {
        QString type;
        QByteArray id;
        QString msa1;
        QByteArray msa2;
        QByteArray raw;
    };
    // Connections open when the latest was taken.
    int connections() const { return m_connections; }
    QList<Message> messages() const { return m_messages; }
    QList<Message> ofType(const QString &type) const;

    void answer(const char *how); // "AA", "AE" or "none", from now on
    void once(const char *how); // the next result only
    void ackId(const char *how); // "echo" MSH-10 in MSA-2, or "fixed": always "1"
    void push(const QByteArray &bytes);

    // HTTP binding: each post as it arrived, and when it was answered (peer's seconds).
    struct Post
    {
        QByteArray body;
        double at = 0;
        double repliedAt = -1; // -1: not answered (yet)
        double abortedAt = -1; // the instrument closed it unanswered
        double closedAt = -1; // the peer took it and closed without a reply
    };
    QList<Post> posts() const { return m_posts; }
    void command(const QByteArray &line);

private:
    void readLines();

    QProcess m_process;
    QByteArray m_pending;
    QList<Message> m_messages;
    QList<Post> m_posts;
    quint16 m_port = 0;
    int m_connections = 0;
    int m_sent = 0; // commands written
    int m_done = 0; // commands confirmed
    QString m_error;
};

#endif // MLLPPEER_H
