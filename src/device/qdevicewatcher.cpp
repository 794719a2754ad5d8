/*
 * Turns the kernel's device events into driver calls. Each event from the UeventSource is rebuilt
 * as its header line and field lines. parseLine remembers the ten characters after a
 * "MODALIAS=usb:" field as a device key. A later "add" or "remove" header spends that key: the
 * barcode reader or scan engine is opened or closed, the camera's arrival or removal is signalled
 * through QDeviceWatcher, or the card reader is handled. The remembered key is a function-level
 * static, shared by every watcher.
 */
#include "qdevicewatcher.h"

#include "barcodectl.h"
#include "platform/clock.h"
#include "idcardctl.h"
#include "qdevicewatcherprivate.h"
#include "scanenginectl.h"

#include <QDebug>

namespace {

enum class Device { None, BarCode, ScanEngine, Camera, CardAdapter };

struct Row
{
    Device device;
    QStringList patterns;
};

// Rows are tried in order, and the first pattern found anywhere in the key wins; an empty key or
// no match gives None.
Device deviceOf(const QString &key)
{
    static const QList<Row> rows
            = {{Device::BarCode,
                {"V1EABP1306", "VE851P1002", "V0202P0B94", "V6666P7777", "VAC90P3003"}},
               {Device::ScanEngine, {"V1EABP1D06", "V152AP880F"}},
               {Device::Camera, {"V1EABP3096"}},
               {Device::CardAdapter, {"V067BP2303", "V067BP23A3"}}};
    if (key.isEmpty())
        return Device::None;
    for (const Row &row : rows)
        for (const QString &pattern : row.patterns)
            if (key.contains(pattern))
                return row.device;
    return Device::None;
}

} // namespace

QDeviceWatcher::QDeviceWatcher(QObject *parent)
    : QObject(parent)
    , m_private(new QDeviceWatcherPrivate(this))
{ }

QDeviceWatcher::~QDeviceWatcher()
{
    delete m_private;
}

// A failed start still stops the source, whatever its start left behind.
bool QDeviceWatcher::start()
{
    if (m_private->start())
        return true;
    stop();
    return false;
}

void QDeviceWatcher::stop()
{
    m_private->stop();
}

void QDeviceWatcher::appendEventReceiver(QObject *receiver)
{
    m_private->m_receivers.append(receiver);
}

QDeviceWatcherPrivate::QDeviceWatcherPrivate(QDeviceWatcher *watcher)
    : m_watcher(watcher)
    , m_source(new UeventSource(this))
{
    connect(m_source, &UeventSource::uevent, this, &QDeviceWatcherPrivate::parseDeviceInfo);
}

QDeviceWatcherPrivate::~QDeviceWatcherPrivate()
{
    stop();
}

bool QDeviceWatcherPrivate::start()
{
    QString error;
    if (m_source->start(&error))
        return true;
    qWarning().noquote() << error;
    return false;
}

void QDeviceWatcherPrivate::stop()
{
    m_source->stop();
}

void QDeviceWatcherPrivate::parseDeviceInfo(const QString &action, const QString &devPath,
                                            const UeventProperties &properties)
{
    // The message's lines as the kernel sends them: the header, then its fields.
    parseLine(action + QLatin1Char('@') + devPath);
    // The header is parsed before the fields, so this event's own MODALIAS is only used by the
    // next add or remove header.
    for (auto it = properties.cbegin(); it != properties.cend(); ++it)
        parseLine(it.key() + QLatin1Char('=') + it.value());
}

void QDeviceWatcherPrivate::parseLine(const QString &line)
{
    // The key of the last USB device described; it waits for a later message's header.
    static QString deviceVIDPID;

    const int at = line.indexOf(QLatin1Char('@'));
    const QString action = at < 0 ? QString() : line.left(at).toLower();
    // With no '/' in the line, lastIndexOf gives -1 and tail is the whole line; for example
    // "MODALIAS=usb:v1EABp3096d0100" yields the key "V1EABP3096".
    const QString tail = line.mid(line.lastIndexOf(QLatin1Char('/')) + 1);
    const QLatin1String alias("MODALIAS=usb:");
    if (tail.contains(alias))
        deviceVIDPID = tail.mid(alias.size(), 10).toUpper();

    const bool add = action == QLatin1String("add");
    const bool remove = action == QLatin1String("remove");
    if (!add && !remove)
        return;
    const Device device = deviceOf(deviceVIDPID);
    if (device == Device::None)
        return;
    // The key is cleared only once it matched a device, so an unmatched key stays until another
    // MODALIAS replaces it.
    deviceVIDPID.clear();
    switch (device) {
    case Device::BarCode:
        add ? BarCodeCtl::Instance()->CommCanOpend() : BarCodeCtl::Instance()->CloseComm();
        break;
    case Device::ScanEngine:
        add ? ScanEngineCtl::Instance()->CommCanOpend() : ScanEngineCtl::Instance()->CloseComm();
        break;
    case Device::Camera:
        QMetaObject::invokeMethod(m_watcher,
                                  add ? "Signals_Added_QRmachine" : "Signals_Removed_QRmachine");
        break;
    case Device::CardAdapter:
        // Arrival opens the card reader only after kPl2303SettleMs (3000 ms); removal closes it
        // only when it is open.
        if (add)
            Clock::singleShot(kPl2303SettleMs, this, [this] { Slots_Added_Pl2303(); });
        else if (IDCardCtl::Instance()->isOpen())
            IDCardCtl::Instance()->CloseComm();
        break;
    case Device::None:
        break;
    }
}

void QDeviceWatcherPrivate::Slots_Added_Pl2303()
{
    IDCardCtl::Instance()->StartComm();
}
