/*
 * Simulates a USB device on the host port by laying out its sysfs directories and attribute files
 * under the platform root and announcing them through SimUevent. plug() creates the device
 * directory and its ":1.0" interface directory. It then sends "add" for the device, then the
 * interface, then each child. unplug() deletes the directories and sends "remove" for the children
 * in reverse, then for the interface and finally for the device. The plugged flag and the
 * remembered children let unplug() mirror the last plug().
 */
#include "simusbdevice.h"

#include "platform/platformroot.h"

#include <QDir>
#include <QFile>

namespace {
const QString kSysDevices = QStringLiteral("/sys/bus/usb/devices/");
const QString kBusPath = QStringLiteral("/devices/platform/soc/ci_hdrc.1/usb1/");

// Failures are ignored: the attribute is then simply missing.
void writeFile(const QString &devicePath, const QByteArray &text)
{
    QFile f(Platform::path(devicePath));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
}
} // namespace

SimUsbDevice::SimUsbDevice(const QString &entry, const QString &vid, const QString &pid)
    : m_entry(entry)
{
    setIds(vid, pid);
}

void SimUsbDevice::setIds(const QString &vid, const QString &pid)
{
    // The IDs are kept upper-case as the modalias needs them; the sysfs files and PRODUCT
    // lower-case them. For example, vid "0a5c" is stored as "0A5C", and idVendor is written as
    // "0a5c\n".
    m_vid = vid.toUpper();
    m_pid = pid.toUpper();
}

QString SimUsbDevice::modalias() const
{
    // Only the vendor and product vary; the rest of the alias is fixed text.
    return QStringLiteral("usb:v%1p%2d0100dc00dsc00dp00ic02isc02ip01in00").arg(m_vid, m_pid);
}

void SimUsbDevice::plug(const QString &ttyName, const QStringList &children)
{
    // Plugging twice first unplugs fully, so the old children get their "remove" before anything
    // new is added.
    if (m_plugged)
        unplug();
    const QString device = kSysDevices + m_entry;
    const QString interface = kSysDevices + interfaceEntry();
    QDir().mkpath(Platform::path(device));
    QDir().mkpath(Platform::path(interface));
    writeFile(device + QStringLiteral("/idVendor"), m_vid.toLower().toLatin1() + '\n');
    writeFile(device + QStringLiteral("/idProduct"), m_pid.toLower().toLatin1() + '\n');
    writeFile(interface + QStringLiteral("/modalias"), modalias().toLatin1() + '\n');
    if (!ttyName.isEmpty())
        QDir().mkpath(Platform::path(interface + QStringLiteral("/tty/") + ttyName));
    m_children = children;
    m_plugged = true;

    // PRODUCT is lower-case vid/pid plus a fixed "100", e.g. vid "ABCD" and pid "1234" give
    // "abcd/1234/100".
    const QString product = QStringLiteral("%1/%2/100").arg(m_vid.toLower(), m_pid.toLower());
    send(QStringLiteral("add"), kBusPath + m_entry,
         {{QStringLiteral("SUBSYSTEM"), QStringLiteral("usb")},
          {QStringLiteral("DEVTYPE"), QStringLiteral("usb_device")},
          {QStringLiteral("PRODUCT"), product}});
    const QString interfacePath = kBusPath + m_entry + QLatin1Char('/') + interfaceEntry();
    send(QStringLiteral("add"), interfacePath,
         {{QStringLiteral("SUBSYSTEM"), QStringLiteral("usb")},
          {QStringLiteral("DEVTYPE"), QStringLiteral("usb_interface")},
          {QStringLiteral("PRODUCT"), product},
          {QStringLiteral("MODALIAS"), modalias()}});
    // Each child's DEVNAME is the last part of its path, e.g. "tty/ttyACM0" gives "ttyACM0".
    for (const QString &child : children)
        send(QStringLiteral("add"), interfacePath + QLatin1Char('/') + child,
             {{QStringLiteral("DEVNAME"), child.section(QLatin1Char('/'), -1)}});
}

void SimUsbDevice::unplug()
{
    if (!m_plugged)
        return;
    // Clearing the flag first makes a repeated unplug() a no-op.
    m_plugged = false;
    QDir(Platform::path(kSysDevices + interfaceEntry())).removeRecursively();
    QDir(Platform::path(kSysDevices + m_entry)).removeRecursively();

    const QString product = QStringLiteral("%1/%2/100").arg(m_vid.toLower(), m_pid.toLower());
    const QString interfacePath = kBusPath + m_entry + QLatin1Char('/') + interfaceEntry();
    // Walks the children backwards so the last one added is the first one removed.
    for (int i = m_children.size() - 1; i >= 0; --i)
        send(QStringLiteral("remove"), interfacePath + QLatin1Char('/') + m_children.at(i),
             {{QStringLiteral("DEVNAME"), m_children.at(i).section(QLatin1Char('/'), -1)}});
    send(QStringLiteral("remove"), interfacePath,
         {{QStringLiteral("SUBSYSTEM"), QStringLiteral("usb")},
          {QStringLiteral("DEVTYPE"), QStringLiteral("usb_interface")},
          {QStringLiteral("PRODUCT"), product},
          {QStringLiteral("MODALIAS"), modalias()}});
    send(QStringLiteral("remove"), kBusPath + m_entry,
         {{QStringLiteral("SUBSYSTEM"), QStringLiteral("usb")},
          {QStringLiteral("DEVTYPE"), QStringLiteral("usb_device")},
          {QStringLiteral("PRODUCT"), product}});
    // Cleared so the next plug() replaces the list rather than adding to it.
    m_children.clear();
}

void SimUsbDevice::send(const QString &action, const QString &devpath,
                        const SimUevent::Fields &fields)
{
    // The result is dropped: with no listener there is nothing to retry.
    m_uevent.send(action, devpath, fields);
}
