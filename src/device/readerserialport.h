#ifndef READERSERIALPORT_H
#define READERSERIALPORT_H

#include <QByteArray>
#include <QString>
#include <QThread>

#include <mutex>

class QSerialPort;

// The serial port of a code or card reader, polled the way the readers do it:
// the reader's thread takes whatever the port holds, while triggers are
// written from the GUI thread. QSerialPort opens and sets up the line; the
// polling goes straight to its descriptor under one lock, because QSerialPort
// is not made for two threads and its notifier would otherwise take the bytes
// away in the GUI thread.
class ReaderSerialPort
{
public:
    explicit ReaderSerialPort(const QString &devicePath);
    ~ReaderSerialPort();

    // 8 data bits, no parity, one stop bit, no flow control; DTR and RTS on when asked.
    bool open(qint32 baudRate, bool dtrRts = false);
    bool isOpen() const;
    void close();
    QString devicePath() const { return m_devicePath; }

    // Everything the port holds now (possibly nothing); never waits.
    QByteArray readAll();
    // Writes all bytes (waiting a little for a full line); the bytes written.
    qint64 write(const QByteArray &data);

private:
    const QString m_devicePath;
    QSerialPort *m_port = nullptr;
    QThread m_park; // never started: the port's notifiers live here and never fire
    mutable std::mutex m_mutex;
    int m_fd = -1;
};

#endif // READERSERIALPORT_H
