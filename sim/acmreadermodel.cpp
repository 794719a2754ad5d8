/*
 * Simulates a code reader that shows itself as a USB CDC serial port. start takes the scenario
 * section, chooses the USB ids by kind and type, and plugs the device when "present" is true. plug
 * opens a SimSerialPort at /dev/<port> and only then announces the USB device; unplug undoes both
 * in reverse order. Every byte the program writes is recorded, and for the scan engine each
 * complete trigger found in those bytes sends the current read back. Scenario events plug, unplug,
 * set the read, or scan at once.
 */
#include "acmreadermodel.h"

#include "simserialport.h"

// The defaults depend on the kind: the engine gets ttyACM0 on entry 1-1 with PID 1D06, the
// handheld ttyACM1 on 1-2 with PID 1306; start may override each of them.
AcmReaderModel::AcmReaderModel(Kind kind, QObject *parent)
    : SimModel(parent)
    , m_kind(kind)
    , m_port(kind == ScanEngine ? QStringLiteral("ttyACM0") : QStringLiteral("ttyACM1"))
    , m_usb(kind == ScanEngine ? QStringLiteral("1-1") : QStringLiteral("1-2"),
            QStringLiteral("1EAB"),
            kind == ScanEngine ? QStringLiteral("1D06") : QStringLiteral("1306"))
{ }

AcmReaderModel::~AcmReaderModel()
{
    stop();
}

QString AcmReaderModel::section() const
{
    return m_kind == ScanEngine ? QStringLiteral("scanEngine") : QStringLiteral("barcodeReader");
}

// "hex" wins when both keys are present; text goes through toLatin1, so characters outside Latin-1
// do not arrive as typed.
QByteArray AcmReaderModel::readOf(const QJsonObject &object, const QByteArray &fallback)
{
    if (object.contains(QLatin1String("hex")))
        return QByteArray::fromHex(object.value(QLatin1String("hex")).toString().toLatin1());
    if (object.contains(QLatin1String("text")))
        return object.value(QLatin1String("text")).toString().toLatin1();
    return fallback;
}

bool AcmReaderModel::start(const QJsonObject &s, QString *error)
{
    // A missing key keeps the current value, so a later start with a sparse section keeps the
    // earlier settings.
    m_type = s.value(QLatin1String("type")).toInt(m_type);
    m_port = s.value(QLatin1String("port")).toString(m_port);
    // The engine's ids follow the type alone (2 gives 152A:880F, any other value 1EAB:1D06); "vid"
    // and "pid" are read only for the handheld.
    if (m_kind == ScanEngine)
        m_usb.setIds(m_type == 2 ? QStringLiteral("152A") : QStringLiteral("1EAB"),
                     m_type == 2 ? QStringLiteral("880F") : QStringLiteral("1D06"));
    else
        m_usb.setIds(s.value(QLatin1String("vid")).toString(QStringLiteral("1EAB")),
                     s.value(QLatin1String("pid")).toString(QStringLiteral("1306")));
    if (s.contains(QLatin1String("usb")))
        m_usb.setEntry(s.value(QLatin1String("usb")).toString());
    // With neither "hex" nor "text" the previous read stays.
    m_reads = readOf(s, m_reads);
    // A failed plug makes start fail with the port's error text.
    if (s.value(QLatin1String("present")).toBool())
        return plug(error);
    return true;
}

void AcmReaderModel::stop()
{
    unplug();
}

bool AcmReaderModel::plug(QString *error)
{
    // Plugging again first unplugs, so an old port and USB entry do not linger.
    unplug();
    m_serial = new SimSerialPort(QStringLiteral("/dev/") + m_port, this);
    connect(m_serial, &SimSerialPort::received, this, &AcmReaderModel::onBytes);
    // The USB device is announced only after the port has opened, so no device is shown for a tty
    // that could not be opened.
    if (!m_serial->open(error)) {
        delete m_serial;
        m_serial = nullptr;
        return false;
    }
    m_usb.plug(m_port, {QStringLiteral("tty/") + m_port});
    return true;
}

void AcmReaderModel::unplug()
{
    // Already unplugged: nothing to do, so stop and the destructor can call this any number of
    // times.
    if (!m_serial)
        return;
    m_usb.unplug();
    m_serial->close();
    delete m_serial;
    m_serial = nullptr;
}

void AcmReaderModel::event(const QJsonObject &e)
{
    const QString name = e.value(QLatin1String("event")).toString();
    // "plug" passes no error pointer, so a failed open goes unreported; "reads" without text or
    // hex empties the read, after which triggers send nothing; "scan" without them sends the
    // current read; unknown names are ignored.
    if (name == QLatin1String("plug"))
        plug();
    else if (name == QLatin1String("unplug"))
        unplug();
    else if (name == QLatin1String("reads"))
        m_reads = readOf(e, QByteArray());
    else if (name == QLatin1String("scan"))
        scan(readOf(e, m_reads));
}

void AcmReaderModel::scan(const QByteArray &read)
{
    // Nothing is sent while unplugged or when the read is empty.
    if (!m_serial || read.isEmpty())
        return;
    // A type-2 engine puts its prefix ahead of everything it reads.
    const QByteArray prefix = m_kind == ScanEngine && m_type == 2
            ? QByteArray::fromHex("02000001003331")
            : QByteArray();
    m_serial->write(prefix + read);
}

QByteArray AcmReaderModel::trigger() const
{
    // The trigger depends only on m_type; onBytes looks for it only in the engine.
    return m_type == 2 ? QByteArray::fromHex("7e000801000201abcd") : QByteArray::fromHex("1b31");
}

void AcmReaderModel::onBytes(const QByteArray &bytes)
{
    // Every byte is recorded for received(), whatever the kind.
    m_received.append(bytes);
    if (m_kind != ScanEngine)
        return;
    // Each trigger in what has come so far reads once.
    m_pending.append(bytes);
    const QByteArray t = trigger();
    int at;
    // Bytes ahead of a trigger are dropped along with it, while a partial trigger stays for the
    // next bytes; e.g. pending "xx 1B 31 yy 1B" counts one trigger and keeps "yy 1B".
    while ((at = m_pending.indexOf(t)) >= 0) {
        m_pending.remove(0, at + t.size());
        ++m_triggers;
        scan(m_reads);
    }
}
