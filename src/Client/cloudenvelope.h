#ifndef CLOUDENVELOPE_H
#define CLOUDENVELOPE_H

#include <QByteArray>
#include <QDataStream>
#include <QString>

// The cloud's record: a data stream in the Qt 4.8 layout. Upward records
// carry the word and the client id, downward ones only the word, then fields.
class CloudRecordWriter
{
public:
    CloudRecordWriter(const QString &word, const QString &clientId);
    QDataStream &stream() { return m_stream; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QDataStream m_stream;
};

class CloudRecordReader
{
public:
    explicit CloudRecordReader(const QByteArray &payload);
    QString word() const { return m_word; }
    // Positioned after the word; fields that are missing read as 0 or empty.
    QDataStream &stream() { return m_stream; }

private:
    QByteArray m_bytes;
    QDataStream m_stream;
    QString m_word;
};

// The stream layout of every cloud record.
constexpr int kCloudStreamVersion = QDataStream::Qt_4_8;

#endif // CLOUDENVELOPE_H
