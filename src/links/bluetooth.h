#ifndef BLUETOOTH_H
#define BLUETOOTH_H

#include "data/analyzeresult.h"
#include "data/globalvariable.h"
#include "platform/serialline.h"

#include <QByteArray>
#include <QThread>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class ResultLinkProtocol;

// The link to the Bluetooth serial module on /dev/ttymxc5 (115200 baud): a
// thread that reads the port every 2000 ms and runs one protocol pass (HL7
// orders and acknowledgements, command words, then the peer's panel-code
// frames). The screens send results from their own thread.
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

    // One read without waiting, kept for the next pass.
    void readMyCom();
    // Where the protocol's bytes leave: one whole write under the port
    // mutex, dropped while the port is closed. False when they did not all leave.
    bool writeMyCom(const QByteArray &bytes);
    // One framed check or QC run, without the PC link's pause after it.
    // order: the worklist order the check was made for, if any.
    bool sendMyCom(AnalyzeResult *result, const PatientGet &order = PatientGet());
    bool sendQCMyCom(const QVector<QualityControlResult> &group);

    ResultLinkProtocol &protocol();

    static QVector<unsigned char> GetCRC16(const QVector<unsigned char> &bytes, int count);

signals:
    void getcode();
    void getpatient();

protected:
    void run() override;

private:
    class Protocol;
    friend class Protocol;

    void pass();

    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_pause {false};
    QByteArray m_read; // the link's thread only: bytes not yet passed
    std::unique_ptr<Protocol> m_protocol;
    SerialLine m_port;
    std::mutex m_portMutex; // every read, write, open and close of the port
    std::mutex m_wakeMutex;
    std::condition_variable m_wake; // Stop() ends the 2000 ms sleep early
};

#endif // BLUETOOTH_H
