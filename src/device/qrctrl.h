#ifndef QRCTRL_H
#define QRCTRL_H

#include "platform/hiduart.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QThread>
#include <QVector>

#include <atomic>

class QRCtrl;
using SerialQRCtrl = QRCtrl *;

// The built-in camera module behind a HID-to-UART bridge. At most one object
// lives at a time; once connected it sits in GQRCtrlMap under key 1, and a
// non-empty map means a camera is attached. Polls every 200 ms in its own
// thread once started, and stops after one panel code or one ID.
class QRCtrl : public QThread
{
    Q_OBJECT
public:
    ~QRCtrl() override;

    static int InitQRCtrl();
    static int GetAllDevices();
    static QRCtrl *Instance();

    bool Connect();
    bool Connect(unsigned baud, unsigned char dataBits, unsigned char parity,
                 unsigned char stopBits, unsigned char flowControl);
    bool Disconnect();
    void clear();
    void Start();
    void Stop();
    void QRCtrlSetCamara();
    void write(QByteArray bytes);
    void RecieveData();
    static QString GetHidUartStatusStr(int status);

    static int numObjects;
    static int m_nType;
    static QVector<HidUartDevice> GConnectedQRCtrl;
    static QMap<int, SerialQRCtrl> GQRCtrlMap;
    static const QMap<int, SerialQRCtrl> qrmap;
    static const QVector<HidUartDevice> qrdevicevec;

signals:
    void DecodeSuccess();
    void getwrongcode();
    void getwrongcode_ID();
    void getcode_QRCtrl_ID(QString id);

protected:
    void run() override;

private:
    QRCtrl();
    QByteArray readModule();

    std::atomic<bool> m_stop {false};
    QByteArray m_buffer;
    HidUartDevice m_device = nullptr;
    unsigned char m_partNumber = 0;
    unsigned char m_partVersion = 0;
};

#endif // QRCTRL_H
