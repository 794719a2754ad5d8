#ifndef READERSCLOSED_H
#define READERSCLOSED_H

#include "device/barcodectl.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"

// The code readers are process-wide. A test that needs none starts with none
// open, and one that opens them closes them when it ends, failed half-way
// included: a port or camera left behind makes later screens of the same
// program read from a device that is gone. Declare it after the simulated
// devices, so that it closes the readers before they go.
struct ReadersClosed
{
    ReadersClosed() { closeAll(); }
    ~ReadersClosed() { closeAll(); }
    ReadersClosed(const ReadersClosed &) = delete;
    ReadersClosed &operator=(const ReadersClosed &) = delete;

    static void closeAll()
    {
        ScanEngineCtl::Instance()->CloseComm();
        BarCodeCtl::Instance()->CloseComm();
        qDeleteAll(QRCtrl::GQRCtrlMap);
        QRCtrl::GQRCtrlMap.clear();
    }
};

#endif // READERSCLOSED_H
