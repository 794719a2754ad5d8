/*
 * Runs mllppeer.py under python as a child process and mirrors what the script reports. The script
 * writes one JSON object per line on standard output. readLines splits that output at newlines and
 * sorts each object by its key into connection counts, command confirmations, HTTP posts with
 * their times, the listening port or received messages. The constructor blocks until the port
 * arrives. command writes one line and blocks until the script confirms it, so each setting is in
 * force before the test continues.
 */
#include "mllppeer.h"

#include "hl7peer.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

MllpPeer::MllpPeer(bool http)
{
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &MllpPeer::readLines);
    QStringList args {QStringLiteral(VK7_SOURCE_DIR "/tests/lis/mllppeer.py")};
    if (http)
        args << QStringLiteral("--http");
    m_process.start(Hl7Peer::python(), args);
    // If python fails to start, m_port stays 0, so started() is false and error() holds the
    // reason.
    if (!m_process.waitForStarted(60000)) {
        m_error = QStringLiteral("python3 did not start");
        return;
    }
    QElapsedTimer waited;
    waited.start();
    // Polls in 1 s steps for up to 60 s and stops early if the process exits; with no port, the
    // script's stderr becomes the error text.
    while (m_port == 0 && m_process.state() == QProcess::Running && waited.elapsed() < 60000) {
        m_process.waitForReadyRead(1000);
        readLines();
    }
    if (m_port == 0)
        m_error = QString::fromLocal8Bit(m_process.readAllStandardError());
}

MllpPeer::~MllpPeer()
{
    m_process.closeWriteChannel(); // the peer stops when its input ends
    // Gives the script 30 s to exit on its own before killing it; the second wait reaps the killed
    // process.
    if (!m_process.waitForFinished(30000))
        m_process.kill();
    m_process.waitForFinished(30000);
}

void MllpPeer::readLines()
{
    // Output may end mid-line; the unfinished tail stays in m_pending until its newline arrives.
    m_pending += m_process.readAllStandardOutput();
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QJsonObject o = QJsonDocument::fromJson(m_pending.left(end)).object();
        m_pending.remove(0, end + 1);
        if (o.contains(QLatin1String("connected"))) {
            m_connections = o.value(QLatin1String("connected")).toInt();
            continue;
        }
        if (o.contains(QLatin1String("done"))) {
            m_done = o.value(QLatin1String("done")).toInt();
            continue;
        }
        if (o.contains(QLatin1String("post"))) {
            Post p;
            p.body = QByteArray::fromHex(o.value(QLatin1String("body")).toString().toLatin1());
            p.at = o.value(QLatin1String("at")).toDouble();
            m_posts << p;
            continue;
        }
        if (o.contains(QLatin1String("aborted"))) {
            const int n = o.value(QLatin1String("aborted")).toInt();
            // aborted, closed and replied name a post by its 1-based arrival number, so
            // "replied":2 sets m_posts[1].repliedAt; numbers outside the list are ignored.
            if (n >= 1 && n <= m_posts.size())
                m_posts[n - 1].abortedAt = o.value(QLatin1String("at")).toDouble();
            continue;
        }
        if (o.contains(QLatin1String("closed"))) {
            const int n = o.value(QLatin1String("closed")).toInt();
            if (n >= 1 && n <= m_posts.size())
                m_posts[n - 1].closedAt = o.value(QLatin1String("at")).toDouble();
            continue;
        }
        if (o.contains(QLatin1String("replied"))) {
            const int n = o.value(QLatin1String("replied")).toInt();
            if (n >= 1 && n <= m_posts.size())
                m_posts[n - 1].repliedAt = o.value(QLatin1String("at")).toDouble();
            continue;
        }
        if (o.contains(QLatin1String("port"))) {
            m_port = quint16(o.value(QLatin1String("port")).toInt());
            continue;
        }
        // Any object without one of the known keys counts as a received message; a missing msa
        // array leaves both MSA fields empty.
        Message m;
        m.type = o.value(QLatin1String("type")).toString();
        m.id = o.value(QLatin1String("id")).toString().toUtf8();
        const QJsonArray msa = o.value(QLatin1String("msa")).toArray();
        m.msa1 = msa.at(0).toString();
        m.msa2 = msa.at(1).toString().toUtf8();
        m.raw = QByteArray::fromHex(o.value(QLatin1String("raw")).toString().toLatin1());
        m_messages << m;
    }
}

QList<MllpPeer::Message> MllpPeer::ofType(const QString &type) const
{
    QList<Message> out;
    for (const Message &m : m_messages) {
        if (m.type == type)
            out << m;
    }
    return out;
}

void MllpPeer::command(const QByteArray &line)
{
    m_process.write(line + '\n');
    ++m_sent;
    // Each command in force before the test goes on.
    QElapsedTimer waited;
    waited.start();
    // m_done is the script's latest "done" count; after the third command this waits until it
    // reaches 3, the process stops, or 60 s pass.
    while (m_done < m_sent && m_process.state() == QProcess::Running && waited.elapsed() < 60000) {
        m_process.waitForReadyRead(1000);
        readLines();
    }
}

void MllpPeer::answer(const char *how)
{
    command(QByteArray("answer ") + how);
}

void MllpPeer::once(const char *how)
{
    command(QByteArray("once ") + how);
}

void MllpPeer::ackId(const char *how)
{
    command(QByteArray("ackid ") + how);
}

void MllpPeer::push(const QByteArray &bytes)
{
    // The bytes travel hex-encoded, so framing and control bytes survive the newline-based
    // protocol.
    command("push " + bytes.toHex());
}
