/*
 * Lists and reads the USB device entries under /sys/bus/usb/devices through Platform::path, so a
 * host can point them at another root. entries gives the names. modalias and ttyAcmPort each look
 * inside one entry.
 */
#include "usbsysfs.h"

#include "platform/platformroot.h"

#include <QDir>
#include <QFile>

namespace {
const QString kDevices = QStringLiteral("/sys/bus/usb/devices/");

QStringList names(const QString &devicePath)
{
    return QDir(Platform::path(devicePath))
            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

QStringList UsbSysfs::entries()
{
    return names(kDevices);
}

QString UsbSysfs::modalias(const QString &entry)
{
    QFile file(Platform::path(kDevices + entry + QStringLiteral("/modalias")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

QString UsbSysfs::ttyAcmPort(const QString &entry)
{
    for (const QString &name : names(kDevices + entry + QStringLiteral("/tty/"))) {
        const QString port = QStringLiteral("/dev/") + name;
        // Existence is checked under Platform::path, but the returned port is the plain "/dev/"
        // name.
        if (name.contains(QLatin1String("ttyACM")) && QFile::exists(Platform::path(port)))
            return port;
    }
    return QString();
}
