/*
 * Builds and opens cloud records at kCloudStreamVersion. The writer puts the word and client id
 * first, and the reader consumes the word so stream() starts at the fields.
 */
#include "cloudenvelope.h"

CloudRecordWriter::CloudRecordWriter(const QString &word, const QString &clientId)
    : m_stream(&m_bytes, QIODevice::WriteOnly)
{
    m_stream.setVersion(kCloudStreamVersion);
    m_stream << word << clientId;
}

CloudRecordReader::CloudRecordReader(const QByteArray &payload)
    : m_bytes(payload)
    , m_stream(&m_bytes, QIODevice::ReadOnly)
{
    m_stream.setVersion(kCloudStreamVersion);
    m_stream >> m_word;
}
