#ifndef SIMUSBDEVICE_H
#define SIMUSBDEVICE_H

#include "simuevent.h"

#include <QString>
#include <QStringList>

// A USB device on the simulated host port: its sysfs entries (the device and
// its first interface, with "modalias" and an optional tty directory) and the
// kernel's events for plugging and unplugging it, in the kernel's order.
class SimUsbDevice
{
public:
    // entry: the sysfs device name, e.g. "1-1"; vid and pid as four hex digits.
    SimUsbDevice(const QString &entry, const QString &vid, const QString &pid);

    void setIds(const QString &vid, const QString &pid);
    void setEntry(const QString &entry) { m_entry = entry; }
    QString modalias() const;
    QString interfaceEntry() const { return m_entry + QStringLiteral(":1.0"); }

    // Lays out the entries (the tty directory when ttyName is set) and sends
    // "add" for the device, its interface and each child path below the interface.
    void plug(const QString &ttyName, const QStringList &children);
    // Removes the entries and sends "remove" in the reverse order.
    void unplug();
    bool isPlugged() const { return m_plugged; }

private:
    void send(const QString &action, const QString &devpath, const SimUevent::Fields &fields);

    QString m_entry;
    QString m_vid;
    QString m_pid;
    QStringList m_children;
    bool m_plugged = false;
    SimUevent m_uevent;
};

#endif // SIMUSBDEVICE_H
