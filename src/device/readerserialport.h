#ifndef READERSERIALPORT_H
#define READERSERIALPORT_H

#include "platform/serialline.h"

#include <QByteArray>
#include <QString>

#include <mutex>

// The serial port of a code or card reader, polled the way the readers do it:
// the reader's thread takes whatever the port holds, while triggers are
// written from the GUI thread, so every use of the line is under one lock.
class ReaderSerialPort
{
public:
    explicit ReaderSerialPort(const QString &devicePath);
    ~ReaderSerialPort();

    // 8 data bits, no parity, one stop bit, no flow control; DTR and RTS on when asked.
    bool open(qint32 baudRate, bool dtrRts = false);
    bool isOpen() const;
    void close();
    QString devicePath() const { return m_line.devicePath(); }

    // At most this many bytes are taken in one read.
    static constexpr int kMaxRead = 64 * 1024;

    // What the port holds now, up to kMaxRead bytes (possibly nothing); never waits.
    QByteArray readAll();
    // Writes all bytes (waiting a little for a full line); the bytes written.
    qint64 write(const QByteArray &data);

private:
    mutable std::mutex m_mutex;
    SerialLine m_line;
};

#endif // READERSERIALPORT_H
