#ifndef USBSYSFS_H
#define USBSYSFS_H

#include <QString>
#include <QStringList>

// The USB device list the readers search for their ports.
namespace UsbSysfs {

// Entry names of /sys/bus/usb/devices/, in name order.
QStringList entries();
// The entry's "modalias" text; empty when the file is missing or unreadable.
QString modalias(const QString &entry);
// "/dev/" + the first name in the entry's tty/ directory that contains
// "ttyACM" and exists under /dev/; empty when none does.
QString ttyAcmPort(const QString &entry);

} // namespace UsbSysfs

#endif // USBSYSFS_H
