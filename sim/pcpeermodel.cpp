/*
 * Plays the PC at the far end of the instrument's serial cable. start() opens a SimSerialPort
 * whose received signal feeds received(). That method either echoes the bytes back in loop-back
 * mode or cuts the input buffer into bare framed messages and plain replies, stamping each message
 * with the instrument time. The lists sit behind m_mutex so tests in other threads can read them
 * through messages(), replies() and messageTimes(). send(), event() and command() only reach the
 * cable once start() has opened the port, and lineSettings() reads back the terminal settings the
 * instrument applied.
 */
#include "pcpeermodel.h"

#include "platform/clock.h"
#include "simserialport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Frame delimiters are one start byte and two end bytes; all of them are stripped from the stored
// message.
const char kStart = 0x0B;
const QByteArray kEnd("\x1c\x0d", 2);

// Maps only the listed termios speeds; any other speed gives 0.
int baudOf(speed_t s)
{
    switch (s) {
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    default:
        return 0;
    }
}

} // namespace

PcPeerModel::PcPeerModel(QObject *parent)
    : SimModel(parent)
{ }

PcPeerModel::~PcPeerModel()
{
    stop();
}

bool PcPeerModel::start(const QJsonObject &section, QString *error)
{
    // Started first so that message times count from the model's start.
    m_clock.start();
    m_port = new SimSerialPort(QStringLiteral("/dev/ttymxc0"), this);
    connect(m_port, &SimSerialPort::received, this, &PcPeerModel::received);
    // On failure the port is deleted and left null, so send() and lineSettings() do nothing.
    if (!m_port->open(error)) {
        delete m_port;
        m_port = nullptr;
        return false;
    }
    m_loopBack = section.value(QStringLiteral("loopBack")).toBool(false);
    // Scenario strings go out only after the port is open, in array order, as UTF-8.
    for (const QJsonValue &v : section.value(QStringLiteral("send")).toArray())
        send(v.toString().toUtf8());
    return true;
}

void PcPeerModel::stop()
{
    // Nulling the pointer means the destructor's call and any repeated stop() delete nothing more.
    delete m_port;
    m_port = nullptr;
}

void PcPeerModel::event(const QJsonObject &event)
{
    const QString name = event.value(QStringLiteral("event")).toString();
    if (name == QLatin1String("loop-back")) {
        // Without "on", the event turns loop-back on.
        m_loopBack = event.value(QStringLiteral("on")).toBool(true);
        return;
    }
    if (name != QLatin1String("send"))
        return;
    // When both keys are given, "hex" wins over "text".
    if (event.contains(QStringLiteral("hex")))
        send(QByteArray::fromHex(event.value(QStringLiteral("hex")).toString().toLatin1()));
    else
        send(event.value(QStringLiteral("text")).toString().toUtf8());
}

bool PcPeerModel::command(const QString &line, QString *answer)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Returning false lets other models try the line. Every line starting with "pc" is answered
    // here, and unknown ones get the usage text.
    if (words.value(0) != section())
        return false;
    const QString what = words.value(1);
    const auto json = [](const QJsonValue &v) {
        return QString::fromUtf8(
                v.isObject() ? QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact)
                             : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    };
    if (what == QLatin1String("count")) {
        *answer = QString::number(messages().size());
    } else if (what == QLatin1String("message")) {
        const QList<QByteArray> all = messages();
        bool ok = false;
        const int n = words.value(2).toInt(&ok);
        *answer = ok && n >= 0 && n < all.size()
                ? QString::fromLatin1(all.at(n).toBase64())
                : QStringLiteral("error no message %1").arg(words.value(2));
    } else if (what == QLatin1String("replies")) {
        QJsonArray a;
        for (const QByteArray &r : replies())
            a << QString::fromLatin1(r);
        *answer = json(a);
    } else if (what == QLatin1String("times")) {
        QJsonArray a;
        for (qint64 t : messageTimes())
            a << double(t);
        *answer = json(a);
    } else if (what == QLatin1String("line")) {
        *answer = json(lineSettings());
    } else if (what == QLatin1String("send")) {
        // Everything after the second space is sent, so the text may hold spaces.
        send(line.section(QLatin1Char(' '), 2).toUtf8());
        *answer = QStringLiteral("ok");
    } else if (what == QLatin1String("clear")) {
        clear();
        *answer = QStringLiteral("ok");
    } else if (what == QLatin1String("loopback")
               && (words.value(2) == QLatin1String("on") || words.value(2) == QLatin1String("off"))) {
        // Only "on" and "off" are accepted; anything else falls through to the usage answer.
        m_loopBack = words.value(2) == QLatin1String("on");
        *answer = QStringLiteral("ok");
    } else {
        *answer = QStringLiteral(
                "error pc count|message <n>|replies|times|line|send <text>|clear|loopback on|off");
    }
    return true;
}

QList<QByteArray> PcPeerModel::messages() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy taken under the lock, so the caller never sees a list mid-update.
    return m_messages;
}

QList<qint64> PcPeerModel::messageTimes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_times;
}

QList<QByteArray> PcPeerModel::replies() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_replies;
}

void PcPeerModel::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The partial input in m_input stays, so a frame split across a clear() still completes.
    m_messages.clear();
    m_times.clear();
    m_replies.clear();
}

void PcPeerModel::send(const QByteArray &bytes)
{
    if (m_port)
        m_port->write(bytes);
}

QJsonObject PcPeerModel::lineSettings() const
{
    QJsonObject o;
    if (!m_port)
        return o;
    // The settings live with the terminal: read them through the device link.
    const QByteArray path = QFile::encodeName(m_port->linkPath());
    // Opened non-blocking so the open cannot wait on the line. On failure, as without a port, the
    // object stays empty.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return o;
    termios t;
    if (tcgetattr(fd, &t) == 0) {
        o.insert(QStringLiteral("baud"), baudOf(cfgetospeed(&t)));
        const tcflag_t size = t.c_cflag & CSIZE;
        o.insert(QStringLiteral("dataBits"),
                 size == CS8           ? 8
                         : size == CS7 ? 7
                         : size == CS6 ? 6
                                       : 5);
        o.insert(QStringLiteral("parity"), bool(t.c_cflag & PARENB));
        o.insert(QStringLiteral("stopBits"), t.c_cflag & CSTOPB ? 2 : 1);
        o.insert(QStringLiteral("rtscts"), bool(t.c_cflag & CRTSCTS));
        // True when either direction of software flow control is on.
        o.insert(QStringLiteral("ixon"), bool(t.c_iflag & (IXON | IXOFF)));
        // True only when canonical mode, echo, signal keys and output processing are all off.
        o.insert(QStringLiteral("raw"),
                 !(t.c_lflag & (ICANON | ECHO | ISIG)) && !(t.c_oflag & OPOST));
    }
    ::close(fd);
    return o;
}

void PcPeerModel::received(const QByteArray &data)
{
    // A plug that joins the cable's transmit and receive lines.
    if (m_loopBack) {
        // Echoed bytes are neither buffered nor recorded.
        send(data);
        return;
    }
    QList<int> arrived;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_input.append(data);
        // Converts elapsed ns to ms and divides by Clock::timeScale() to get the instrument-time
        // stamp. Every message completed in this call shares that one stamp.
        const qint64 now = qint64(double(m_clock.nsecsElapsed()) / 1e6 / Clock::timeScale());
        for (;;) {
            const int start = m_input.indexOf(kStart);
            const int plainEnd = m_input.indexOf("END");
            // Plain replies before the next frame.
            if (plainEnd >= 0 && (start < 0 || plainEnd < start)) {
                // The reply keeps its "END". With input "OKEND" 0x0B "MSH" 0x1C 0x0D, the first
                // pass stores the reply "OKEND" and the second stores the message "MSH".
                m_replies << m_input.left(plainEnd + 3);
                m_input.remove(0, plainEnd + 3);
                continue;
            }
            if (start < 0)
                break;
            // An unfinished frame stays in m_input until more bytes arrive.
            const int end = m_input.indexOf(kEnd, start);
            if (end < 0)
                break;
            m_messages << m_input.mid(start + 1, end - start - 1);
            m_times << now;
            arrived << m_messages.size() - 1;
            // This also drops any bytes before the start byte that did not end a reply.
            m_input.remove(0, end + kEnd.size());
        }
    }
    // The signals go out after the lock is released, so a slot may call messages() without
    // blocking on the non-recursive std::mutex.
    for (int i : qAsConst(arrived))
        emit messageArrived(i);
}
