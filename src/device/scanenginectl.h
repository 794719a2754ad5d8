#ifndef SCANENGINECTL_H
#define SCANENGINECTL_H

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>

class ReaderSerialPort;

// The built-in 2D scan engine on a ttyACM port: found among the USB devices,
// triggered on request, polled every 200 ms in its own thread. Stops polling
// after one panel code or one ID.
class ScanEngineCtl : public QThread
{
    Q_OBJECT
public:
    static ScanEngineCtl *Instance();

    bool CommCanOpend();
    QString getcomm();
    bool StartComm(const QString &path);
    bool StartThread();
    void StopThread();
    bool CloseComm();
    void SetScan();
    static int checkPrefix(QByteArray &buffer);
    void ClearBarCodeInfo();
    void unpack(QByteArray &bytes);

    bool isOpen() const;
    int engineType() const { return m_type; }

signals:
    void getcode();
    void getcode_ID(QString id);
    void getwrongcode();
    void getwrongcode_ID();

protected:
    void run() override;

private:
    ScanEngineCtl() = default;
    ~ScanEngineCtl() override;

    static ScanEngineCtl *_instance;
    std::atomic<ReaderSerialPort *> m_port {nullptr};
    std::atomic<bool> m_stop {false};
    // Set by StartThread; the reader thread empties its own buffer before the next poll.
    std::atomic<bool> m_clearBuffer {false};
    QByteArray m_buffer; // the reader thread's
    std::atomic<int> m_type {0};
};

#endif // SCANENGINECTL_H
