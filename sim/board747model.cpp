/*
 * Simulates the 747 board on a serial port. onBytes collects bytes and finds 5-byte frames that
 * begin with FC and carry the 8-bit sum of their first four bytes as the fifth; it records each
 * frame with its arrival time and passes it to handle, which changes the modelled state and echoes
 * or answers through send. Two timers drive the physics: tick ramps the motor speed and moves the
 * three heater temperatures toward their aim, and report sends speed, temperatures and drawer
 * state every reportMs. The download request switches onBytes to the boot loader's framing
 * (takeBootFrame, handleRow) until the closing row restarts it with a new version. Faults from the
 * scenario or from events change whether and how send, echo and the loader answer.
 */
#include "board747model.h"
#include "simdisc.h"

#include <QThread>

#include "platform/clock.h"
#include "simserialport.h"

#include <QJsonArray>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The firmware's and boot loader's fixed two-byte values.
constexpr quint16 kAutoAdjustGuard = 0xF333;
// D0:D1 value that an F0 frame must carry to enter the boot loader.
constexpr quint16 kDownloadGuard = 0xA55A;
// D0:D1 value that a B1 frame must carry to trigger the burn-in restart.
constexpr quint16 kBurnInGuard = 0x1BB1;
// D0:D1 value of an F1 handshake that is answered, in the firmware as well as in the loader.
constexpr quint16 kHandshakeValue = 0x55AA;
// Sent back in F1 by both the firmware and the loader.
constexpr quint16 kHandshakeAnswer = 0xAA55;
// Tick period in milliseconds, given to Clock::startTimer.
constexpr int kTickMs = 100;
// Every frame, normal or loader, begins with this byte; any other byte between frames is skipped.
constexpr int kStartCode = 0xFC;
// Largest LEN a row frame may declare; takeBootFrame does not accept larger ones.
constexpr int kRowFrameLen = 2055; // LEN of a full row frame
// Smallest LEN, that of the closing frame: 01, a 4-byte address and the 2-byte sum, with no data.
constexpr int kClosingLen = 7;
// The address whose data-less row ends the download.
constexpr quint32 kClosingWordAddress = 0x00F80000;

// Byte sum modulo 256; e.g. FC 14 0B B8 gives 467 - 256 = 211 = D3.
uchar sum8(const QByteArray &bytes)
{
    uchar s = 0;
    for (char c : bytes)
        s = uchar(s + uchar(c));
    return s;
}

} // namespace

Board747Model::Board747Model(QObject *parent)
    : SimModel(parent)
    , m_port(new SimSerialPort(QStringLiteral("/dev/ttymxc1"), this))
    , m_tickTimer(new QTimer(this))
    , m_reportTimer(new QTimer(this))
    , m_drawerTimer(new QTimer(this))
{
    // Each moveDrawer restarts this timer, so a second move before the first one ends replaces it
    // and only one drawer report follows.
    m_drawerTimer->setSingleShot(true);
    // A coarse timer may end up to 5 % early: the drawer never arrives before its time.
    m_drawerTimer->setTimerType(Qt::PreciseTimer);
    connect(m_port, &SimSerialPort::received, this, &Board747Model::onBytes);
    connect(m_tickTimer, &QTimer::timeout, this, &Board747Model::tick);
    connect(m_reportTimer, &QTimer::timeout, this, &Board747Model::report);
    // When the move ends the drawer state becomes 0 (in) or 1 (out), or 2 or 3 when drawerFails is
    // set, and it is sent at once as 45 00 state, apart from the periodic reports.
    connect(m_drawerTimer, &QTimer::timeout, this, [this] {
        if (m_drawerFails)
            m_drawer = m_drawerOut ? 3 : 2;
        else
            m_drawer = m_drawerOut ? 1 : 0;
        send(0x45, 0, m_drawer);
    });
}

Board747Model::~Board747Model()
{
    stop();
}

bool Board747Model::start(const QJsonObject &s, QString *error)
{
    // A missing key keeps the current value, which on the first start is the member's default.
    m_firmware = s.value(QStringLiteral("firmware")).toInt(m_firmware);
    m_ambient = s.value(QStringLiteral("ambient")).toDouble(m_ambient);
    m_drawer = uchar(s.value(QStringLiteral("drawer")).toInt(m_drawer));
    m_drawerMs = s.value(QStringLiteral("drawerMs")).toInt(m_drawerMs);
    m_rampRpmPerS = s.value(QStringLiteral("rampRpmPerS")).toDouble(m_rampRpmPerS);
    m_reportMs = s.value(QStringLiteral("reportMs")).toInt(m_reportMs);
    m_tempTauS = s.value(QStringLiteral("tempTauS")).toDouble(m_tempTauS);
    m_autoAdjust = qint16(s.value(QStringLiteral("autoAdjust")).toInt(m_autoAdjust));
    m_torque = quint16(s.value(QStringLiteral("torque")).toInt(m_torque));
    // The status bytes go to indices 1..5 so that the D0 of a 0x32 query indexes them directly;
    // index 0 is unused and extra entries are ignored.
    const QJsonArray status = s.value(QStringLiteral("tempStatus")).toArray();
    for (int i = 0; i < 5 && i < status.size(); ++i)
        m_tempStatus[i + 1] = uchar(status.at(i).toInt());
    // The same for the optical sensors 1..4, matching the D0 of 0x42.
    const QJsonArray optical = s.value(QStringLiteral("optical")).toArray();
    for (int i = 0; i < 4 && i < optical.size(); ++i)
        m_optical[i + 1] = uchar(optical.at(i).toInt());
    // The heaters start at ambient rather than at the members' initial values, so an ambient of 30
    // starts all three at 30.
    std::fill(std::begin(m_temp), std::end(m_temp), m_ambient);
    m_chamberHold = s.value(QStringLiteral("chamberTemp")).toDouble(m_chamberHold);
    // The fault keys are read from the section in the same way as from events.
    applyFaults(s);

    // When the open fails nothing is started and m_attached stays false, so stop does not detach
    // from SimDisc.
    if (!m_port->open(error))
        return false;
    // m_clock times frame arrivals; m_sinceTick gives the first tick its dt.
    m_clock.start();
    m_sinceTick.start();
    Clock::startTimer(m_tickTimer, kTickMs);
    Clock::startTimer(m_reportTimer, m_reportMs);
    // m_attached remembers attachBoard, so stop detaches only after a successful start, and only
    // once.
    SimDisc::attachBoard();
    m_attached = true;
    return true;
}

void Board747Model::stop()
{
    if (m_attached)
        SimDisc::detachBoard();
    m_attached = false;
    m_tickTimer->stop();
    m_reportTimer->stop();
    m_drawerTimer->stop();
    m_port->close();
}

void Board747Model::event(const QJsonObject &e)
{
    const QString name = e.value(QStringLiteral("event")).toString();
    // A count adds to what is still pending: two "drop-echo" events with count 2 queue four lost
    // echoes.
    const int count = e.value(QStringLiteral("count")).toInt(1);
    if (name == QLatin1String("drop-echo"))
        m_dropEchoes += count;
    else if (name == QLatin1String("corrupt-echo"))
        m_corruptEchoes += count;
    else if (name == QLatin1String("silent") || name == QLatin1String("speak"))
        m_silent = name == QLatin1String("silent");
    else if (name == QLatin1String("drawer-fail") || name == QLatin1String("drawer-ok"))
        m_drawerFails = name == QLatin1String("drawer-fail");
    else if (name == QLatin1String("motor-stall") || name == QLatin1String("motor-ok"))
        m_stall = name == QLatin1String("motor-stall");
    else if (name == QLatin1String("echo-delay"))
        m_echoDelayMs = e.value(QStringLiteral("ms")).toInt(0);
    else if (name == QLatin1String("boot-verify-fail"))
        m_bootVerifyFail += count;
    else if (name == QLatin1String("boot-silent") || name == QLatin1String("boot-speak"))
        m_bootSilent = name == QLatin1String("boot-silent");
    else if (name == QLatin1String("temp-hold"))
        m_chamberHold = e.value(QStringLiteral("celsius")).toDouble(m_ambient);
    else if (name == QLatin1String("temp-free"))
        m_chamberHold = -1000.0;
    // Every event also passes through the fault keys, so any event object can carry them, and a
    // key overrides what the named event set.
    applyFaults(e);
}

void Board747Model::applyFaults(const QJsonObject &f)
{
    // Here the counts are replaced, not added, as in event.
    m_dropEchoes = f.value(QStringLiteral("dropEchoes")).toInt(m_dropEchoes);
    m_corruptEchoes = f.value(QStringLiteral("corruptEchoes")).toInt(m_corruptEchoes);
    m_silent = f.value(QStringLiteral("silent")).toBool(m_silent);
    m_restartMs = f.value(QStringLiteral("restartMs")).toInt(m_restartMs);
    m_drawerFails = f.value(QStringLiteral("drawerFails")).toBool(m_drawerFails);
    m_stall = f.value(QStringLiteral("stall")).toBool(m_stall);
    m_echoDelayMs = f.value(QStringLiteral("echoDelayMs")).toInt(m_echoDelayMs);
    m_statusDelayMs = f.value(QStringLiteral("tempStatusDelayMs")).toInt(m_statusDelayMs);
    m_newFirmware = f.value(QStringLiteral("newFirmware")).toInt(m_newFirmware);
    m_bootVerifyFail = f.value(QStringLiteral("bootVerifyFail")).toInt(m_bootVerifyFail);
    m_bootSilent = f.value(QStringLiteral("bootSilent")).toBool(m_bootSilent);
    m_speedOffset = f.value(QStringLiteral("speedOffset")).toInt(m_speedOffset);
}

void Board747Model::onBytes(const QByteArray &bytes)
{
    // Instrument milliseconds: real elapsed time divided by Clock::timeScale(), e.g. 2000 real ms
    // at a scale of 2 are recorded as 1000.
    const double now = double(m_clock.nsecsElapsed()) / 1e6 / Clock::timeScale();
    m_in += bytes;
    int i = 0;
    while (i < m_in.size()) {
        if (uchar(m_in.at(i)) != kStartCode) {
            ++i;
            continue;
        }
        // The loader's framing differs: 0 waits for more bytes, and -1 skips only this start byte
        // and searches on.
        if (m_boot) {
            const int used = takeBootFrame(i);
            if (used == 0)
                break;
            i += used < 0 ? 1 : used;
            continue;
        }
        // An incomplete frame waits; the remove below keeps the bytes from i onward.
        if (m_in.size() - i < 5)
            break;
        const QByteArray frame = m_in.mid(i, 5);
        if (sum8(frame.left(4)) != uchar(frame.at(4))) {
            ++i; // the board drops a broken frame and looks for the next start
            continue;
        }
        // Only frames with a correct sum are recorded and handled.
        m_received.append({now, frame});
        handle(frame);
        i += 5;
    }
    // Everything before i is consumed, and a partial frame at i stays for the next call.
    m_in.remove(0, i);
}

void Board747Model::send(uchar cmd, uchar d0, uchar d1, bool corrupt)
{
    // While silent or restarting, the frame is dropped rather than queued; this covers echoes,
    // answers, reports and loader replies alike.
    if (m_silent || m_restarting)
        return;
    QByteArray frame;
    frame.append(char(kStartCode)).append(char(cmd)).append(char(d0)).append(char(d1));
    // A corrupt frame carries the sum plus one, so the receiver's check fails.
    frame.append(char(sum8(frame) + (corrupt ? 1 : 0)));
    m_port->write(frame);
}

void Board747Model::echo(const QByteArray &frame)
{
    // Dropping is checked before corrupting, so with both pending the first echo is lost and the
    // next one is corrupted.
    if (m_dropEchoes > 0) {
        --m_dropEchoes; // the command was taken, only its echo is lost
        return;
    }
    const bool corrupt = m_corruptEchoes > 0;
    if (corrupt)
        --m_corruptEchoes;
    if (m_echoDelayMs > 0) {
        // The delayed echo keeps the frame and the corrupt flag but still goes through send, so
        // silence at the moment it fires still suppresses it.
        Clock::singleShot(m_echoDelayMs, this, [this, frame, corrupt] {
            send(uchar(frame.at(1)), uchar(frame.at(2)), uchar(frame.at(3)), corrupt);
        });
        return;
    }
    send(uchar(frame.at(1)), uchar(frame.at(2)), uchar(frame.at(3)), corrupt);
}

bool Board747Model::command(const QString &line, QString *answer)
{
    // e.g. "board  values 0x14" splits into board, values, 0x14 and asks for code 20; any other
    // shape returns false and leaves answer untouched.
    const QStringList words = line.simplified().split(QLatin1Char(' '));
    if (words.size() != 3 || words.at(0) != QLatin1String("board")
        || words.at(1) != QLatin1String("values"))
        return false;
    bool ok = false;
    // Base 0 takes decimal, a 0x prefix as hex and a leading 0 as octal.
    const uint cmd = words.at(2).toUInt(&ok, 0);
    if (!ok || cmd > 0xFF) {
        *answer = QStringLiteral("error command code");
        return true;
    }
    QList<int> values;
    const auto take = [&] { values = receivedValues(uchar(cmd)); };
    // m_received belongs to the model's thread; from another thread the read runs there, and this
    // thread blocks until it is done.
    if (QThread::currentThread() == thread())
        take();
    else
        QMetaObject::invokeMethod(this, take, Qt::BlockingQueuedConnection);
    QStringList out;
    for (int v : values)
        out << QString::number(qint16(v));
    *answer = out.join(QLatin1Char(' '));
    return true;
}

QList<int> Board747Model::receivedValues(uchar cmd) const
{
    QList<int> values;
    for (const Received &r : m_received) {
        // value = D0 << 8 | D1, e.g. 0B B8 gives 3000.
        if (r.frame.size() >= 4 && uchar(r.frame.at(1)) == cmd)
            values << (uchar(r.frame.at(2)) << 8 | uchar(r.frame.at(3)));
    }
    return values;
}

void Board747Model::handle(const QByteArray &frame)
{
    const uchar cmd = uchar(frame.at(1));
    const uchar d0 = uchar(frame.at(2));
    const uchar d1 = uchar(frame.at(3));
    const int value = d0 << 8 | d1;
    switch (cmd) {
    // Stops the motor; tick then ramps the speed down to 0.
    case 0x10:
        m_running = false;
        echo(frame);
        break;
    // Starts the motor without an echo; SimDisc::started is called only on the change from stopped
    // to running.
    case 0x11:
        if (!m_running)
            SimDisc::started();
        m_running = true;
        break;
    case 0x12:
    case 0x13:
        // 0x12 sets direction 1, 0x13 direction 0.
        m_direction = cmd == 0x12 ? 1 : 0;
        echo(frame);
        break;
    case 0x14:
        m_target = value;
        echo(frame);
        break;
    case 0x15:
        // 0x15 and 0x16 both lower the target, clamped at 0; only 0x15 echoes. 0x17 has no upper
        // limit.
        m_target = std::max(0, m_target - value);
        echo(frame);
        break;
    case 0x16:
        m_target = std::max(0, m_target - value);
        break;
    case 0x17:
        m_target += value;
        echo(frame);
        break;
    case 0x1D:
        // Direct start: D0 is the direction and D1 the speed in steps of 25, so D1 = 120 sets a
        // target of 3000.
        if (m_firmware < 140)
            break; // older firmware does not know the direct start
        m_direction = d0;
        m_target = d1 * 25;
        if (!m_running)
            SimDisc::started();
        m_running = true;
        echo(frame);
        break;
    case 0x20:
        // Only D1 is kept; 0x21 answers it as 22 00 offset.
        m_angleOffset = d1;
        break;
    case 0x21:
        send(0x22, 0, m_angleOffset);
        break;
    case 0x30:
        m_heating = false;
        break;
    case 0x31:
        // Hundredths of a degree: 0E 74 = 3700 gives 37.00.
        m_setPoint = value / 100.0;
        m_heating = true;
        echo(frame);
        break;
    case 0x32:
        // Only indices 1..5 are answered; any other D0 is ignored.
        if (d0 < 1 || d0 > 5)
            break;
        // This delay runs on QTimer in real time, unlike the Clock timings; the status byte is
        // read when the timer fires, not when the query arrives.
        if (m_statusDelayMs > 0)
            QTimer::singleShot(m_statusDelayMs, this,
                               [this, d0] { send(0x33, d0, m_tempStatus[d0]); });
        else
            send(0x33, d0, m_tempStatus[d0]);
        break;
    case 0x3B:
        m_fan = d1 != 0;
        break;
    case 0x3C:
        // The signed adjustment is sent as two bytes: -2 goes out as FF FE.
        send(0x3E, uchar(quint16(m_adjust) >> 8), uchar(m_adjust & 0xFF));
        break;
    case 0x3D: // no answer: the value is read back with 0x3C
        m_adjust = qint16(value);
        break;
    case 0x3F:
        // Without the guard nothing happens; with it the adjustment jumps to the configured
        // autoAdjust, without an answer.
        if (value == kAutoAdjustGuard)
            m_adjust = m_autoAdjust;
        break;
    case 0x40:
        // 0x40 moves the drawer in and 0x41 out; the reported state changes only when the drawer
        // timer ends.
        moveDrawer(false);
        break;
    case 0x41:
        moveDrawer(true);
        break;
    case 0x42:
        if (d0 >= 1 && d0 <= 4)
            send(0x43, d0, m_optical[d0]);
        break;
    case 0x46: // a slight turn of the disc: nothing to report
        break;
    case 0xA0:
        // The version as two bytes: 140 goes out as 01 28 (1, 40).
        send(0xA1, uchar(m_firmware / 100), uchar(m_firmware % 100));
        break;
    case 0xE2: {
        // The duty follows the speed: 3000 rpm gives 200 + 750 = 950, sent as 03 B6; a stopped
        // disc gives 0.
        const int duty = m_speed > 0 ? 200 + int(m_speed) / 4 : 0;
        send(0xE3, uchar(duty >> 8), uchar(duty & 0xFF));
        break;
    }
    case 0xF0:
        // From here on onBytes parses the following bytes as loader frames; the request itself is
        // recorded as the first boot frame.
        if (value == kDownloadGuard) {
            m_boot = true; // the firmware hands the line to its boot loader
            m_bootFrames.append(frame);
            bootHand();
        }
        break;
    case 0xF1:
        // In the firmware this answer goes out even when bootSilent is set, since it bypasses
        // bootHand.
        if (value == kHandshakeValue)
            send(0xF1, uchar(kHandshakeAnswer >> 8), uchar(kHandshakeAnswer & 0xFF));
        break;
    case 0x1B: // motor parameter: the query (D0 1) is answered with the torque
        if (d0 == 1)
            send(0x1B, uchar(m_torque >> 8), uchar(m_torque & 0xFF));
        break;
    case 0xB1:
        // The burn-in restart: the board is silent while it restarts, then
        // reports its version.
        if (value == kBurnInGuard && !m_restarting) {
            m_restarting = true;
            Clock::singleShot(m_restartMs, this, [this] {
                m_restarting = false;
                send(0xA1, uchar(m_firmware / 100), uchar(m_firmware % 100));
            });
        }
        break;
    default: // other engineering commands are taken without an answer
        break;
    }
}

// The boot loader's frames at m_in[i]: 5-byte request and handshake frames, or
// row frames "FC LEN(2) ..." of LEN more bytes. Returns the bytes taken, 0 when
// the frame is not complete yet, -1 when the start byte opens no frame.
int Board747Model::takeBootFrame(int i)
{
    // Three bytes tell the kind of frame: F0 or F1 at byte 1 means a 5-byte frame, otherwise bytes
    // 1 and 2 are LEN.
    const int avail = m_in.size() - i;
    if (avail < 3)
        return 0;
    const uchar b1 = uchar(m_in.at(i + 1));
    if (b1 == 0xF0 || b1 == 0xF1) {
        if (avail < 5)
            return 0;
        const QByteArray frame = m_in.mid(i, 5);
        // A bad sum returns -1, so onBytes resumes after the start byte.
        if (sum8(frame.left(4)) != uchar(frame.at(4)))
            return -1;
        m_bootFrames.append(frame);
        const int value = uchar(frame.at(2)) << 8 | uchar(frame.at(3));
        // Only the guard value is answered; other F0 and F1 frames are still recorded.
        if (value == (b1 == 0xF0 ? kDownloadGuard : kHandshakeValue))
            bootHand();
        return 5;
    }
    // LEN is big-endian: 08 07 is 2055, a full row.
    const int len = b1 << 8 | uchar(m_in.at(i + 2));
    // A LEN out of range means this FC opened no frame.
    if (len < kClosingLen || len > kRowFrameLen)
        return -1;
    if (avail < 3 + len)
        return 0;
    handleRow(m_in.mid(i, 3 + len));
    return 3 + len;
}

void Board747Model::handleRow(const QByteArray &frame)
{
    m_bootFrames.append(frame);
    // LEN covers the body and the 2-byte big-endian sum, so the body is LEN - 2 bytes and at least
    // 5 long, which the address read below needs; the sum is the 16-bit wrapping sum of the body's
    // bytes.
    const QByteArray body = frame.mid(3, frame.size() - 5); // 01, address, data
    const quint16 sum
            = quint16(uchar(frame.at(frame.size() - 2)) << 8 | uchar(frame.at(frame.size() - 1)));
    quint16 own = 0;
    for (char c : body)
        own = quint16(own + uchar(c));
    const quint32 address = quint32(uchar(body.at(1))) << 24 | quint32(uchar(body.at(2))) << 16
            | quint32(uchar(body.at(3))) << 8 | quint32(uchar(body.at(4)));
    const bool good = uchar(body.at(0)) == 0x01 && own == sum;
    // The closing row answers F2 00 05 while the loader is still active, then leaves it; motion,
    // heating and fan are reset, while temperatures, drawer and the current speed are kept, and
    // tick ramps that speed down.
    if (good && address == kClosingWordAddress && body.size() == 5) {
        bootReply(5);
        m_boot = false; // restart into the new image
        // With newFirmware at -1, 140 becomes 141.
        m_firmware = m_newFirmware >= 0 ? m_newFirmware : m_firmware + 1;
        m_running = false;
        m_target = 0;
        m_heating = false;
        m_fan = false;
        return;
    }
    // A verify fault counts down only on rows that are otherwise good; a bad row is answered with
    // 4 without using up a count, and no failed row is stored.
    if (!good || m_bootVerifyFail > 0) {
        if (good)
            --m_bootVerifyFail;
        bootReply(4);
        return;
    }
    // Stored by address: a row resent to the same address replaces its data, i.e. the body after
    // 01 and the address.
    m_bootImage.insert(address, body.mid(5));
    bootReply(1);
}

void Board747Model::bootHand()
{
    // Both the download request and the handshakes are answered with the handshake answer;
    // bootSilent suppresses every loader reply.
    if (!m_bootSilent)
        send(0xF1, uchar(kHandshakeAnswer >> 8), uchar(kHandshakeAnswer & 0xFF));
}

void Board747Model::bootReply(uchar n)
{
    if (!m_bootSilent)
        send(0xF2, 0, n);
}

void Board747Model::moveDrawer(bool out)
{
    // The direction is kept for the timer's lambda; the drawer state changes only when the timer
    // fires.
    m_drawerOut = out;
    Clock::startTimer(m_drawerTimer, m_drawerMs);
}

void Board747Model::tick()
{
    // dt is in seconds of instrument time; the first tick measures from start.
    const double dt = double(m_sinceTick.nsecsElapsed()) / 1e9 / Clock::timeScale();
    m_sinceTick.start();
    // The goal is the target plus speedOffset, clamped at 0, while running and not stalled,
    // otherwise 0, so a stall lets the disc coast down along the ramp.
    const double goal = (m_running && !m_stall) ? qMax(0, m_target + m_speedOffset) : 0.0;
    const double step = m_rampRpmPerS * dt;
    // With 2000 rpm/s and dt = 0.1 the step is 200, so going from 0 to 3000 takes 15 ticks; the
    // last step lands exactly on the goal.
    if (std::abs(goal - m_speed) <= step)
        m_speed = goal;
    else
        m_speed += goal > m_speed ? step : -step;

    const double aim = m_heating ? m_setPoint : m_ambient;
    for (int i = 0; i < 3; ++i) {
        // With tau = 20 the time constants are 20, 25 and 30 s; at dt = 0.1 heater 0 closes about
        // 0.5 % of the gap per tick, so from 25 toward 95 it rises about 0.35 degrees.
        const double tau = m_tempTauS * (1.0 + 0.25 * i); // the three heaters differ a little
        m_temp[i] += (aim - m_temp[i]) * (1.0 - std::exp(-dt / tau));
    }
    // The hold overrides only heater 0, after its update; any value at or below -273 means not
    // held.
    if (m_chamberHold > -273.0)
        m_temp[0] = m_chamberHold;
}

void Board747Model::report()
{
    if (m_boot)
        return; // the loader reports nothing
    // The rounded rpm goes out as 0x1A, the temperatures times 100 as 0x34..0x36 (37.004 gives
    // 3700, i.e. 0E 74), then the drawer state as 0x45.
    const int rpm = int(std::lround(m_speed));
    send(0x1A, uchar(rpm >> 8), uchar(rpm & 0xFF));
    for (int i = 0; i < 3; ++i) {
        const int t = int(std::lround(m_temp[i] * 100));
        send(uchar(0x34 + i), uchar(t >> 8), uchar(t & 0xFF));
    }
    send(0x45, 0, m_drawer);
}
