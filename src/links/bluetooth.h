#ifndef BLUETOOTH_H
#define BLUETOOTH_H

#include "platform/serialline.h"

#include <QByteArray>
#include <QThread>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <mutex>

// The link to the Bluetooth serial module on /dev/ttymxc5 (115200 baud): a
// thread that reads the port every 2000 ms, hands the receive buffer to the
// command protocol and reads the peer's panel-code frames from what is left.
// Created once at start-up (Instance(), then Start()); tests make their own.
class BlueTooth : public QThread
{
    Q_OBJECT

public:
    static BlueTooth *Instance();

    explicit BlueTooth(QObject *parent = nullptr);
    ~BlueTooth() override;

    bool startCom();
    void stopCom();
    // Starts the thread; after Stop() it first waits for the old one to end.
    void Start();
    void Stop();
    void Pause();

    void readMyCom();
    // Where the protocol's bytes leave: one write under the port mutex,
    // dropped while the port is closed.
    void writeMyCom(const QByteArray &bytes);

    static QVector<unsigned char> GetCRC16(const QVector<unsigned char> &bytes, int count);

signals:
    void getcode();
    void getpatient();

protected:
    void run() override;

private:
    // Where received text goes to the command protocol, before the frames
    // are read; the protocol takes what it handles out of the buffer.
    void runProtocol(QByteArray *buffer);
    void pass();

    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_pause {false};
    QByteArray m_buffer; // the link's thread only
    SerialLine m_port;
    std::mutex m_portMutex; // every read, write, open and close of the port
    std::mutex m_wakeMutex;
    std::condition_variable m_wake; // Stop() ends the 2000 ms sleep early
};

#endif // BLUETOOTH_H
