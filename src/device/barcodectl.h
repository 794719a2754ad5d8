#ifndef BARCODECTL_H
#define BARCODECTL_H

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>

class ReaderSerialPort;

// An external handheld code reader on a ttyACM port. Polls every 200 ms in its
// own thread and judges each poll on its own; never triggered, never stops by
// itself, never rejects. Its port opening is the test of its presence.
class BarCodeCtl : public QThread
{
    Q_OBJECT
public:
    static BarCodeCtl *Instance();

    bool CommCanOpend();
    QString getcomm();
    QString Getport(QString entry);
    bool StartComm(const QString &path);
    bool StartThread();
    void StopThread();
    bool CloseComm();
    void ClearBarCodeInfo();
    void unpack(QByteArray &bytes);

    bool isOpen() const;

signals:
    void getcode();
    void getcode_ID(QString id);
    void machineid(QString id);

protected:
    void run() override;

private:
    BarCodeCtl() = default;
    ~BarCodeCtl() override;

    static BarCodeCtl *_instance;
    std::atomic<ReaderSerialPort *> m_port {nullptr};
    std::atomic<bool> m_stop {false};
};

#endif // BARCODECTL_H
