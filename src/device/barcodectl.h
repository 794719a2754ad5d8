#ifndef BARCODECTL_H
#define BARCODECTL_H

#include "polledreader.h"

// An external handheld code reader on a ttyACM port. Polls every 200 ms in its
// own thread and judges each poll on its own; never triggered, never stops by
// itself, never rejects. Its port opening is the test of its presence.
class BarCodeCtl : public PolledReader
{
    Q_OBJECT
public:
    static BarCodeCtl *Instance();

    bool CommCanOpend();
    QString getcomm();
    QString Getport(QString entry);
    void ClearBarCodeInfo();
    void unpack(QByteArray &bytes) override;

signals:
    void getcode();
    void getcode_ID(QString id);
    void machineid(QString id);

private:
    BarCodeCtl() = default;
};

#endif // BARCODECTL_H
