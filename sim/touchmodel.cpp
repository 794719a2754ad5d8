/*
 * Simulates the touch controller on a SimSerialPort. start() writes the tslib config and opens the
 * port. press() sends a touched packet and starts a 10 ms timer. On each tick, tick() does one of
 * three things: plays the next point of a queued samples script, repeats the current point, or
 * releases once the hold time has passed. release() stops the timer and sends one untouched packet
 * at the last position. Scenario events and control lines both lead into press() and release(),
 * and m_sent counts every packet, even when no port was opened.
 */
#include "touchmodel.h"

#include "platform/platformroot.h"
#include "simserialport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
// Each timer tick sends one packet, so a samples line of N points plays out in about N times 10
// ms.
constexpr int kSampleMs = 10;
}

TouchModel::TouchModel(QObject *parent)
    : SimModel(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &TouchModel::tick);
}

TouchModel::~TouchModel() = default;

bool TouchModel::start(const QJsonObject &section, QString *error)
{
    // Written before the present check, so the config exists even when the panel is absent; only a
    // failed write makes start() fail.
    const QString conf = Platform::path(QStringLiteral("/etc/ts.conf"));
    QDir().mkpath(QFileInfo(conf).absolutePath());
    QFile file(conf);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = QStringLiteral("cannot write %1").arg(conf);
        return false;
    }
    file.write("module_raw touchkit\n");
    file.close();
    // present defaults to true; when false m_port stays null and send() only counts packets.
    if (!section.value(QStringLiteral("present")).toBool(true))
        return true;
    m_port = new SimSerialPort(QStringLiteral("/dev/input/event0"), this);
    return m_port->open(error);
}

void TouchModel::stop()
{
    m_timer->stop();
    if (m_port)
        m_port->close();
}

QByteArray TouchModel::packet(int x, int y, bool touched)
{
    QByteArray p(5, 0);
    // Coordinates are sent as 14 bits, high half first, and higher bits are masked off. Example
    // packet(300, 5, true) gives 0x81, 300>>7 = 2, 300&0x7f = 44, 0, 5.
    p[0] = char(0x80 | (touched ? 1 : 0));
    p[1] = char((x >> 7) & 0x7f);
    p[2] = char(x & 0x7f);
    p[3] = char((y >> 7) & 0x7f);
    p[4] = char(y & 0x7f);
    return p;
}

void TouchModel::send(int x, int y, bool touched)
{
    if (m_port)
        m_port->write(packet(x, y, touched));
    // Counted even with no port, so "touch sent" also works for an absent panel.
    ++m_sent;
}

void TouchModel::press(int x, int y, int ms)
{
    // A new press discards any queued samples; the samples branch of command() refills m_script
    // only after calling press().
    m_script.clear();
    m_down = true;
    m_at = QPoint(x, y);
    // A negative ms holds until release(); 0 releases on the first tick.
    m_holdMs = ms;
    m_held.start();
    send(x, y, true);
    Clock::startTimer(m_timer, kSampleMs);
}

void TouchModel::release()
{
    m_timer->stop();
    m_script.clear();
    // When no finger is down nothing is sent, but the timer and script are still cleared.
    if (!m_down)
        return;
    m_down = false;
    send(m_at.x(), m_at.y(), false);
}

void TouchModel::tick()
{
    // While script points remain, each tick sends the next one and the hold time is not checked.
    if (!m_script.isEmpty()) {
        m_at = m_script.takeFirst();
        send(m_at.x(), m_at.y(), true);
        if (m_script.isEmpty())
            m_holdMs = 0; // the release follows on the next tick
        return;
    }
    if (!m_down) {
        m_timer->stop();
        return;
    }
    // m_holdMs of -1 never expires. Example: press with ms 25 sends at 0, 10 and 20 ms, and the
    // tick near 30 ms releases.
    if (m_holdMs >= 0 && m_held.elapsed() >= m_holdMs) {
        release();
        return;
    }
    // Repeating the position each tick is what makes a "touch move" take effect on the next tick.
    send(m_at.x(), m_at.y(), true);
}

void TouchModel::event(const QJsonObject &event)
{
    const QString what = event.value(QStringLiteral("event")).toString();
    if (what == QLatin1String("press"))
        press(event.value(QStringLiteral("x")).toInt(), event.value(QStringLiteral("y")).toInt(),
              event.value(QStringLiteral("ms")).toInt(-1));
    else if (what == QLatin1String("release"))
        release();
}

bool TouchModel::command(const QString &line, QString *answer)
{
    // Lines not starting with "touch" return false so another model can take them; repeated spaces
    // are skipped.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2 || words[0] != QLatin1String("touch"))
        return false;
    const QString verb = words[1];
    bool ok = true;
    // A missing or non-numeric word yields 0 and clears ok, so the action is skipped and the
    // answer is an error.
    auto number = [&](int i) {
        bool good = false;
        const int v = i < words.size() ? words[i].toInt(&good) : 0;
        ok = ok && good;
        return v;
    };
    if (verb == QLatin1String("press") && (words.size() == 4 || words.size() == 5)) {
        const int x = number(2), y = number(3), ms = words.size() == 5 ? number(4) : -1;
        if (ok)
            press(x, y, ms);
    } else if (verb == QLatin1String("move") && words.size() == 4) {
        const int x = number(2), y = number(3);
        // Only moves the stored point; nothing is sent until the next tick, and nothing at all if
        // the finger is up.
        if (ok)
            m_at = QPoint(x, y);
    } else if (verb == QLatin1String("release") && words.size() == 2) {
        release();
    } else if (verb == QLatin1String("samples") && words.size() > 2) {
        QList<QPoint> script;
        // Every word must be "X,Y" with two integers; parsing stops at the first bad pair.
        for (int i = 2; i < words.size() && ok; ++i) {
            const QStringList xy = words[i].split(QLatin1Char(','));
            bool gx = false, gy = false;
            if (xy.size() == 2)
                script << QPoint(xy[0].toInt(&gx), xy[1].toInt(&gy));
            ok = gx && gy;
        }
        if (ok) {
            // Example "touch samples 1,2 3,4": (1,2) is pressed at once, the next tick sends (3,4)
            // and zeroes the hold, and the tick after that releases.
            const QPoint first = script.takeFirst();
            press(first.x(), first.y(), -1);
            m_script = script;
            if (m_script.isEmpty())
                m_holdMs = 0;
        }
    } else if (verb == QLatin1String("sent") && words.size() == 2) {
        *answer = QStringLiteral("ok %1").arg(m_sent);
        return true;
    } else {
        // An unknown verb or wrong word count still returns true, since the line was a touch line,
        // but answers an error.
        ok = false;
    }
    *answer = ok ? QStringLiteral("ok") : QStringLiteral("error touch: bad line");
    return true;
}
