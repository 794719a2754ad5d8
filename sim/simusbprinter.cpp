/*
 * Simulates a USB page printer that appears and disappears. Plugging writes a modalias file under
 * the mapped sysfs entry 2-1, creates an empty file at the mapped /dev/lp0 and sends an "add"
 * uevent; unplugging deletes both and sends "remove". printed() reads back whatever the program
 * wrote to that file. start() plugs only for a known family, so an empty, "none" or unknown family
 * starts with no printer.
 */
#include "simusbprinter.h"

#include "platform/platformroot.h"

#include <QDir>
#include <QFile>

namespace {

const char kDevPath[] = "/devices/platform/soc/usb2/2-1";

// Returns the alias with a trailing newline, as sysfs holds it, or an empty string for any other
// name, which callers read as "no such printer".
QString modalias(const QString &family)
{
    // As the kernel writes it: upper-case hex after lower-case v and p.
    if (family == QLatin1String("zjs"))
        return QStringLiteral("usb:v03F0p002Ad0100dc00dsc00dp00ic07isc01ip02in00\n");
    if (family == QLatin1String("hpijs"))
        return QStringLiteral("usb:v03F0pDF11d0100dc00dsc00dp00ic07isc01ip02in00\n");
    if (family == QLatin1String("other"))
        return QStringLiteral("usb:v04B8pDF11d0100dc00dsc00dp00ic07isc01ip02in00\n");
    return QString();
}

bool writeFile(const QString &path, const QByteArray &data, QString *error)
{
    // The parent directory is created first so the write works on a fresh root; a failed mkpath
    // shows up only as a failed open.
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile f(path);
    // A short write also counts as a failure, with the file's error text.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size())
        return true;
    if (error)
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
    return false;
}

QString lp0()
{
    return Platform::path(QStringLiteral("/dev/lp0"));
}

} // namespace

SimUsbPrinter::SimUsbPrinter(QObject *parent)
    : SimModel(parent)
{ }

SimUsbPrinter::~SimUsbPrinter()
{
    stop();
}

QString SimUsbPrinter::entryPath()
{
    return Platform::path(QStringLiteral("/sys/bus/usb/devices/2-1"));
}

bool SimUsbPrinter::start(const QJsonObject &section, QString *error)
{
    const QString family = section.value(QStringLiteral("family")).toString();
    // Any family without an alias succeeds with nothing plugged; only a known family whose files
    // cannot be written returns false.
    return modalias(family).isEmpty() || plug(family, error);
}

void SimUsbPrinter::stop()
{
    unplug();
}

void SimUsbPrinter::event(const QJsonObject &event)
{
    const QString name = event.value(QStringLiteral("event")).toString();
    if (name == QLatin1String("plug"))
        plug(event.value(QStringLiteral("family")).toString());
    else if (name == QLatin1String("unplug"))
        unplug();
}

bool SimUsbPrinter::plug(const QString &family, QString *error)
{
    // The family is checked before unplug(), so a "plug" event with an unknown family leaves the
    // current printer in place.
    const QString alias = modalias(family);
    if (alias.isEmpty()) {
        if (error)
            *error = QStringLiteral("unknown printer family \"%1\"").arg(family);
        return false;
    }
    // Replugging first deletes the old entry and sends its "remove".
    unplug();
    if (!writeFile(entryPath() + QStringLiteral("/modalias"), alias.toLatin1(), error)
        || !writeFile(lp0(), QByteArray(), error))
        return false;
    // The flag is set only after both files exist.
    m_plugged = true;
    m_uevent.send(QStringLiteral("add"), QLatin1String(kDevPath),
                  {{QStringLiteral("SUBSYSTEM"), QStringLiteral("usb")},
                   {QStringLiteral("MODALIAS"), alias.trimmed()}});
    return true;
}

void SimUsbPrinter::unplug()
{
    if (!m_plugged)
        return;
    m_plugged = false;
    QDir(entryPath()).removeRecursively();
    // Deleting the file discards what was printed, so printed() must be read before unplugging.
    QFile::remove(lp0());
    m_uevent.send(QStringLiteral("remove"), QLatin1String(kDevPath),
                  {{QStringLiteral("SUBSYSTEM"), QStringLiteral("usb")}});
}

QByteArray SimUsbPrinter::printed() const
{
    QFile f(lp0());
    // Returns empty when no printer is plugged or the file cannot be read.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
