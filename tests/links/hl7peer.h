#ifndef HL7PEER_H
#define HL7PEER_H

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QString>

// The messages as an independent reader (python3-hl7, hl7peer.py) sees them:
// per message its segments, per segment its unescaped fields by number.
namespace Hl7Peer {

// Debian's interpreter, where python3-hl7 lives.
inline QString python()
{
    return QStringLiteral("/usr/bin/python3");
}

inline QJsonArray parse(const QList<QByteArray> &bareMessages, QString *error)
{
    QByteArray input;
    for (const QByteArray &m : bareMessages)
        input += '\x0b' + m + "\x1c\x0d";
    QProcess p;
    p.start(python(), {QStringLiteral(VK7_SOURCE_DIR "/tests/links/hl7peer.py")});
    if (!p.waitForStarted(60000)) {
        *error = QStringLiteral("python3 did not start");
        return QJsonArray();
    }
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    if (p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAllStandardError());
        return QJsonArray();
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// Field n of the k-th segment named id (empty when there is none).
inline QString field(const QJsonArray &message, const QString &id, int n, int k = 0)
{
    for (const QJsonValue &s : message) {
        const QJsonArray fields = s.toArray();
        if (fields.at(0).toString() == id && k-- == 0)
            return fields.at(n).toString();
    }
    return QString();
}

inline QStringList segmentIds(const QJsonArray &message)
{
    QStringList ids;
    for (const QJsonValue &s : message)
        ids << s.toArray().at(0).toString();
    return ids;
}

} // namespace Hl7Peer

#endif // HL7PEER_H
