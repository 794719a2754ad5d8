/*
 * Simulates an ID-card reader on a USB serial adapter. plug opens the simulated serial port, lists
 * the adapter in the tty driver file and adds its USB entry, and unplug undoes all three. Bytes
 * from the program collect until onBytes finds a complete frame with a matching checksum. answer
 * then builds the reply to that command from the current card and sends it framed, unless a fault
 * from the scenario or an event withholds, drops, corrupts or shortens it.
 */
#include "idcardmodel.h"

#include "platform/platformroot.h"
#include "simserialport.h"

#include <QDir>
#include <QFile>

namespace {
const QByteArray kPreamble = QByteArray::fromHex("aaaaaa9669");
// The photo part of a read answer is this many filler bytes.
constexpr int kPhotoSize = 1024;

// Fixed-width UCS-2 little-endian text, padded with blanks.
QByteArray ucs2(const QString &text, int characters)
{
    QByteArray out;
    // Longer text is cut and shorter text padded, so each character takes exactly two bytes: "A"
    // becomes 41 00.
    const QString padded = text.leftJustified(characters, QLatin1Char(' '), true);
    for (QChar c : padded)
        out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return out;
}
} // namespace

IdCardModel::IdCardModel(QObject *parent)
    : SimModel(parent)
    , m_usb(QStringLiteral("1-4"), QStringLiteral("067B"), QStringLiteral("2303"))
{ }

IdCardModel::~IdCardModel()
{
    stop();
}

bool IdCardModel::start(const QJsonObject &s, QString *error)
{
    // Port and product keep their earlier values when the section leaves them out; the product id
    // is stored in lower case.
    m_port = s.value(QLatin1String("port")).toString(m_port);
    m_product = s.value(QLatin1String("product")).toString(m_product).toLower();
    if (s.contains(QLatin1String("usb")))
        m_usb.setEntry(s.value(QLatin1String("usb")).toString());
    m_usb.setIds(QStringLiteral("067B"), m_product);
    m_card = s.value(QLatin1String("card")).toObject();
    applyFaults(s);
    // Only a present reader is plugged at start; otherwise it waits for a plug event.
    if (s.value(QLatin1String("present")).toBool())
        return plug(error);
    return true;
}

void IdCardModel::stop()
{
    unplug();
}

void IdCardModel::applyFaults(const QJsonObject &f)
{
    // Each fault keeps its value unless the object names it, so any event may carry fault fields
    // and leave the other faults unchanged.
    m_silent = f.value(QLatin1String("silent")).toBool(m_silent);
    m_badChecksum = f.value(QLatin1String("badChecksum")).toInt(m_badChecksum);
    m_dropReplies = f.value(QLatin1String("dropReplies")).toInt(m_dropReplies);
    m_shortRead = f.value(QLatin1String("shortRead")).toBool(m_shortRead);
}

bool IdCardModel::plug(QString *error)
{
    // Unplugging first makes a second plug replace the earlier port.
    unplug();
    m_serial = new SimSerialPort(QStringLiteral("/dev/") + m_port, this);
    connect(m_serial, &SimSerialPort::received, this, &IdCardModel::onBytes);
    // On a failed open nothing is listed and no USB entry appears.
    if (!m_serial->open(error)) {
        delete m_serial;
        m_serial = nullptr;
        return false;
    }
    writeUsbSerialList(true);
    m_usb.plug(QString(), {m_port, m_port + QStringLiteral("/tty/") + m_port});
    return true;
}

void IdCardModel::unplug()
{
    if (!m_serial)
        return;
    writeUsbSerialList(false);
    m_usb.unplug();
    m_serial->close();
    delete m_serial;
    m_serial = nullptr;
    // Any partial frame is dropped together with the port.
    m_in.clear();
}

void IdCardModel::writeUsbSerialList(bool listed)
{
    QByteArray text = "usbserinfo:1.0 driver:2.0\n";
    if (listed) {
        // ttyUSB0 gives port number 0; the path takes the interface entry up to its first colon.
        const QString number = QString(m_port).remove(QStringLiteral("ttyUSB"));
        text += QStringLiteral("%1: name:\"pl2303\" vendor:067b product:%2 num_ports:1 port:1 "
                               "path:usb-ci_hdrc.1-%3\n")
                        .arg(number, m_product, m_usb.interfaceEntry().section(':', 0, 0))
                        .toLatin1();
    }
    // The file is rewritten in full, holding only its header line while the reader is unplugged.
    QDir().mkpath(Platform::path(QStringLiteral("/proc/tty/driver")));
    QFile f(Platform::path(QStringLiteral("/proc/tty/driver/usbserial")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text);
}

void IdCardModel::event(const QJsonObject &e)
{
    const QString name = e.value(QLatin1String("event")).toString();
    if (name == QLatin1String("plug"))
        plug();
    else if (name == QLatin1String("unplug"))
        unplug();
    else if (name == QLatin1String("card"))
        m_card = e.value(QLatin1String("card")).toObject();
    // Fault fields apply on every event, plug and card events included.
    applyFaults(e);
}

QByteArray IdCardModel::frame(const QByteArray &body, bool corrupt)
{
    // The length counts the body plus the checksum. A 3-byte body 00 00 90 is sent with length 00
    // 04 and checksum 04 ^ 90 = 0x94, or 0xCE when corrupted.
    const int length = body.size() + 1;
    QByteArray out = kPreamble;
    out.append(char(length >> 8)).append(char(length)).append(body);
    uchar sum = uchar(length >> 8) ^ uchar(length);
    for (char c : body)
        sum ^= uchar(c);
    out.append(char(corrupt ? sum ^ 0x5A : sum));
    return out;
}

QByteArray IdCardModel::record(const QJsonObject &card)
{
    // The record is 128 characters in fixed fields, 256 bytes: name 15, sex 1, a fixed 01, birth
    // date 8, 35 blanks, id 18 and 49 blanks.
    QByteArray r = ucs2(card.value(QLatin1String("name")).toString(), 15);
    r += ucs2(card.value(QLatin1String("sex")).toString(), 1);
    r += ucs2(QStringLiteral("01"), 2);
    r += ucs2(card.value(QLatin1String("birth")).toString(), 8);
    r += ucs2(QString(), 35);
    r += ucs2(card.value(QLatin1String("id")).toString(), 18);
    r += ucs2(QString(), 15 + 8 + 8 + 18);
    return r;
}

void IdCardModel::onBytes(const QByteArray &bytes)
{
    // m_raw keeps every byte received, while m_in keeps only what is not yet consumed.
    m_raw.append(bytes);
    m_in.append(bytes);
    for (;;) {
        const int at = m_in.indexOf(kPreamble);
        if (at < 0) {
            // Without a preamble only the last four bytes are kept, since a preamble may be split
            // across reads.
            m_in = m_in.right(kPreamble.size() - 1);
            return;
        }
        // The five preamble bytes and the two length bytes must all be in before the length can be
        // read.
        if (m_in.size() < at + 7)
            return;
        const int length = (uchar(m_in.at(at + 5)) << 8) | uchar(m_in.at(at + 6));
        if (length < 3) { // a command byte, its parameter and the checksum at least
            ++m_rejected;
            // A bad frame is skipped only one byte past its preamble, so a preamble inside it can
            // still be found.
            m_in.remove(0, at + 1);
            continue;
        }
        if (m_in.size() < at + 7 + length)
            return;
        const QByteArray body = m_in.mid(at + 7, length - 1);
        // The checksum is the frame's last byte: with length 4 the body sits at offsets 7..9 from
        // the preamble and the checksum at 10.
        const uchar sum = uchar(m_in.at(at + 6 + length));
        uchar expected = uchar(length >> 8) ^ uchar(length);
        for (char c : body)
            expected ^= uchar(c);
        if (sum != expected) {
            // The module ignores a frame that does not add up.
            ++m_rejected;
            m_in.remove(0, at + 1);
            continue;
        }
        const QByteArray command = body.left(2);
        m_in.remove(0, at + 7 + length);
        // Only the first two body bytes name the command; any bytes after them are ignored.
        m_commands << QString::fromLatin1(command.toHex());
        answer(command);
    }
}

void IdCardModel::answer(const QByteArray &command)
{
    // A silent reader answers nothing and uses up none of its dropped replies or bad checksums.
    if (m_silent)
        return;
    const QByteArray ok = QByteArray::fromHex("000090");
    QByteArray body;
    if (command == QByteArray::fromHex("11ff")) {
        body = ok;
    } else if (command == QByteArray::fromHex("2001")) {
        body = m_card.isEmpty() ? QByteArray::fromHex("000080")
                                : QByteArray::fromHex("00009f00000000");
    } else if (command == QByteArray::fromHex("2002")) {
        body = m_card.isEmpty() ? QByteArray::fromHex("000081")
                                : ok + QByteArray::fromHex("0000000000000000");
    } else if (command == QByteArray::fromHex("3001")) {
        if (m_card.isEmpty()) {
            body = QByteArray::fromHex("000041");
        } else {
            // With a card, the read answer is the status, a 4-byte header, the 256-byte record and
            // 1024 filler bytes of photo.
            body = ok + QByteArray::fromHex("01000400") + record(m_card)
                    + QByteArray(kPhotoSize, '\x5a');
            // A short read keeps 107 bytes: the status, the header and the first 100 record bytes.
            if (m_shortRead)
                body.truncate(3 + 4 + 100);
        }
    } else {
        body = QByteArray::fromHex("000021"); // unknown command
    }
    // A drop is used up before any corruption, so with one drop and one bad checksum the first
    // reply is lost and the second arrives corrupted.
    if (m_dropReplies > 0) {
        --m_dropReplies;
        return;
    }
    const bool corrupt = m_badChecksum > 0;
    if (corrupt)
        --m_badChecksum;
    m_serial->write(frame(body, corrupt));
}
