#ifndef USBCTL_H
#define USBCTL_H

#include <QObject>
#include <QString>

// Where the USB disk is mounted, for every screen that reads or writes on it.
class USBCtl : public QObject
{
    Q_OBJECT
public:
    static USBCtl *Instance();

    // The mount directory of the first mounted sd?N partition, as the device
    // spells it and ending in "/"; "" when no partition is mounted.
    QString USBname();

private:
    USBCtl() = default;
};

#endif // USBCTL_H
