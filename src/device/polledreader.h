#ifndef POLLEDREADER_H
#define POLLEDREADER_H

#include "readerloop.h"
#include <QByteArray>
#include <QString>

#include <QThread>

#include <atomic>

class ReaderSerialPort;

// A code reader on a ttyACM port, polled every 200 ms in its own thread: what
// the scan engine and the handheld reader share. Each judges its polls in unpack.
class PolledReader : public QThread
{
    Q_OBJECT
public:
    bool StartComm(const QString &path);
    bool StartThread();
    void StopThread();
    bool CloseComm();
    bool isOpen() const;
    // Drops what the port holds unread: what was read for an earlier trigger.
    void dropInput();

    virtual void unpack(QByteArray &bytes) = 0;

protected:
    PolledReader() = default;
    ~PolledReader() override;
    void run() override;
    // Called in the reader thread before the first poll after StartThread.
    virtual void restart() { }
    qint64 write(const QByteArray &bytes);

private:
    std::atomic<ReaderSerialPort *> m_port {nullptr};
    ReaderLoop m_loop {this};
    std::atomic<bool> m_restart {false};
};

#endif // POLLEDREADER_H
