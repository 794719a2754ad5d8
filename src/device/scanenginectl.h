#ifndef SCANENGINECTL_H
#define SCANENGINECTL_H

#include "polledreader.h"

#include <atomic>

// The built-in 2D scan engine on a ttyACM port: found among the USB devices,
// triggered on request, polled every 200 ms in its own thread. Stops polling
// after one panel code or one ID.
class ScanEngineCtl : public PolledReader
{
    Q_OBJECT
public:
    static ScanEngineCtl *Instance();

    bool CommCanOpend();
    QString getcomm();
    void SetScan();
    static int checkPrefix(QByteArray &buffer);
    void ClearBarCodeInfo();
    void unpack(QByteArray &bytes) override;

    int engineType() const { return m_type; }

signals:
    void getcode();
    void getcode_ID(QString id);
    void getwrongcode();
    void getwrongcode_ID();

protected:
    void restart() override { m_buffer.clear(); }

private:
    ScanEngineCtl() = default;

    QByteArray m_buffer; // the reader thread's
    std::atomic<int> m_type {0};
};

#endif // SCANENGINECTL_H
