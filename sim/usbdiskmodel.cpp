/*
 * Simulates a USB stick by writing files under the platform root. plug() creates the partition
 * node and reports a block device and its partition through SimUsbDevice. setMounted() creates or
 * removes the /media folder with the scenario's files. writeMounts() rewrites /proc/mounts to
 * match m_mounted. Repeated plug, unplug or mount calls are ignored, unplug unmounts first, and
 * the destructor calls stop() so a plugged disk is removed.
 */
#include "usbdiskmodel.h"

#include "platform/platformroot.h"

#include <QDir>
#include <QFile>

namespace {
void writeFile(const QString &mappedPath, const QByteArray &data)
{
    QFile f(mappedPath);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}
} // namespace

UsbDiskModel::UsbDiskModel(QObject *parent)
    : SimModel(parent)
    , m_usb(QStringLiteral("1-5"), QStringLiteral("0781"), QStringLiteral("5567"))
{ }

UsbDiskModel::~UsbDiskModel()
{
    stop();
}

bool UsbDiskModel::start(const QJsonObject &s, QString *error)
{
    Q_UNUSED(error)
    m_name = s.value(QLatin1String("name")).toString(m_name);
    m_mountOnPlug = s.value(QLatin1String("mounted")).toBool(m_mountOnPlug);
    m_files = s.value(QLatin1String("files")).toObject();
    // Written at start even when unplugged, so /proc/mounts exists, empty.
    writeMounts();
    if (s.value(QLatin1String("present")).toBool())
        plug();
    return true;
}

void UsbDiskModel::stop()
{
    unplug();
}

void UsbDiskModel::event(const QJsonObject &e)
{
    const QString name = e.value(QLatin1String("event")).toString();
    if (name == QLatin1String("plug"))
        plug();
    else if (name == QLatin1String("unplug"))
        unplug();
    else if (name == QLatin1String("mount"))
        setMounted(true);
    else if (name == QLatin1String("unmount"))
        setMounted(false);
}

void UsbDiskModel::plug()
{
    if (m_plugged)
        return;
    m_plugged = true;
    writeFile(Platform::path(QStringLiteral("/dev/") + m_name), QByteArray());
    // The first three characters name the disk: "sda1" gives block/sda and block/sda/sda1.
    const QString disk = m_name.left(3);
    m_usb.plug(QString(),
               {QStringLiteral("host0/target0:0:0/0:0:0:0/block/") + disk,
                QStringLiteral("host0/target0:0:0/0:0:0:0/block/") + disk + QLatin1Char('/')
                        + m_name});
    if (m_mountOnPlug)
        setMounted(true);
}

void UsbDiskModel::unplug()
{
    if (!m_plugged)
        return;
    // Unmounting comes first, so the folder and the mounts line are gone before the node is
    // removed.
    setMounted(false);
    m_plugged = false;
    QFile::remove(Platform::path(QStringLiteral("/dev/") + m_name));
    m_usb.unplug();
}

void UsbDiskModel::setMounted(bool mounted)
{
    // Mounting while unplugged is ignored; if m_mountOnPlug is set, the next plug() mounts.
    if (mounted == m_mounted || (mounted && !m_plugged))
        return;
    m_mounted = mounted;
    const QString media = Platform::path(QStringLiteral("/media/") + m_name);
    if (mounted) {
        QDir().mkpath(media);
        // Each key becomes a file name and its value the UTF-8 contents; a non-string value gives
        // an empty file.
        for (auto it = m_files.constBegin(); it != m_files.constEnd(); ++it)
            writeFile(media + QLatin1Char('/') + it.key(), it.value().toString().toUtf8());
    } else {
        QDir(media).removeRecursively();
    }
    writeMounts();
}

void UsbDiskModel::writeMounts()
{
    // The simulated root mounts nothing else.
    QByteArray text;
    if (m_mounted)
        text += QStringLiteral("/dev/%1 /media/%1 vfat rw,relatime,codepage=437 0 0\n")
                        .arg(m_name)
                        .toLatin1();
    QDir().mkpath(Platform::path(QStringLiteral("/proc")));
    // The whole file is replaced; when unmounted it becomes empty.
    writeFile(Platform::path(QStringLiteral("/proc/mounts")), text);
}
