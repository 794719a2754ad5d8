#include "fuzztarget.h"

#include "network/net3gconfigthread.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// The cellular link's AT port against a modem whose answers come from the
// input: the ICCID read at start and the signal polls, over pseudo-terminals
// at /dev/ttyUSB<n>.
namespace {

using FuzzTarget::fail;

// Ports 0 to 3 may be the modem's; 4 is another adapter's (the card reader).
constexpr int kPorts = 5;
constexpr int kOtherAdapterPort = 4;
constexpr int kMaxOps = 6;
// What the peer writes for one command, well within what a pty holds.
constexpr int kMaxAnswer = 4000;
// The link reads this much of one answer.
constexpr int kLinkReads = 1024;
// The harness's own pauses (a split answer, an answer being taken) share this
// per input; past it the peer writes and moves on at once.
constexpr int kBudgetMs = 300;
// A bound only: the peer has read everything the link wrote by then.
constexpr int kSettleMs = 2000;
// The reply wait's real-time floor during a run: a silent line costs this
// much instead of the program's half second. An op that ends within
// kUnhurriedMs let no reply wait run out.
constexpr qint64 kReplyFloorMs = 25;
constexpr int kUnhurriedMs = 20;
constexpr char kSettleMark[] = "\x7fsettle";

// The modules as the kernel lists them and the ICCID command each takes.
struct Module
{
    const char *vendor;
    const char *product;
    const char *command; // after "AT"
    const char *prefix; // of the answer line, before ": "
};

const Module kModules[] = {
        {"12d1", "1c25", "^ICCID?", "^ICCID"},        {"1c9e", "9b3c", "+CCID", "+CCID"},
        {"19d2", "0117", "+ZGETICCID", "+ZGETICCID"}, {"19d2", "ffeb", "+ZGETICCID", "+ZGETICCID"},
        {"19d2", "1476", "+ZGETICCID", "+ZGETICCID"}, {"2c7c", "6002", "+QCCID", "+QCCID"},
        {"1234", "5678", "+CCID", "+CCID"}, // a modem no dialler knows
};
constexpr int kKnownModules = 6;

// The input, read in turns by the harness (its operations) and
// the peer (its answers); the two take turns.
class Script
{
public:
    void reset(const QByteArray &data)
    {
        m_data = data;
        m_at = 0;
    }
    bool atEnd() const { return m_at >= m_data.size(); }
    uchar byte() { return atEnd() ? 0 : uchar(m_data.at(m_at++)); }
    QByteArray take(int n)
    {
        const QByteArray s = m_data.mid(m_at, n);
        m_at += s.size();
        return s;
    }

private:
    QByteArray m_data;
    int m_at = 0;
};

// One command the modem heard and all it wrote on the line until the next.
struct Exchange
{
    int port = -1;
    QByteArray command;
    QByteArray sent;
    bool cut = false; // no final result code: the line stayed silent past the reply wait
};

struct Answer
{
    QList<QByteArray> writes; // a pause between them
    bool ended = true;
};

// The link polls its port in short sleeps; with the usual timer slack each
// lasts some fifty microseconds more than asked, which the exchanges add up.
void quickWakeUps()
{
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

int inQueue(int fd)
{
    int n = 0;
    return ::ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

// The modem: one pty per port, the slave side linked at the port's device
// path. For every command line it heard it answers with the input's next
// answer, its own when the input has run out. A line that stays silent past
// the reply wait is not waited for in real time: the clock runs fast until
// the link has moved on.
class ModemPeer
{
public:
    ModemPeer()
    {
        if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
            fail("no wake-up pipe for the modem");
        for (int n = 0; n < kPorts; ++n)
            openPort(n);
        m_thread = std::thread([this] {
            quickWakeUps();
            serve();
        });
    }

    ~ModemPeer()
    {
        m_stop = true;
        wake();
        m_thread.join();
        for (int n = 0; n < kPorts; ++n) {
            QFile::remove(linkPath(n));
            ::close(m_master[n]);
            ::close(m_slave[n]);
        }
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }

    ModemPeer(const ModemPeer &) = delete;
    ModemPeer &operator=(const ModemPeer &) = delete;

    // The peer is idle: the input before settled it at its end.
    void begin(const QByteArray &data, int module)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_script.reset(data);
        m_module = module;
        m_exchanges.clear();
        m_answered = 17;
        m_budget.start();
        // The marks have ended every line the peer was reading.
        for (int n = 0; n < kPorts; ++n)
            ::tcflush(m_slave[n], TCIOFLUSH);
    }

    // The harness's turn at the input.
    uchar byte()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_script.byte();
    }
    bool atEnd()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_script.atEnd();
    }
    QByteArray segment()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_script.take(m_script.byte());
    }

    // A port whose device is there or gone.
    void setPresent(int n, bool present)
    {
        if (m_present[n] == int(present))
            return;
        m_present[n] = present;
        QFile::remove(linkPath(n));
        if (present && !QFile::link(QString::fromLocal8Bit(m_slaveName[n]), linkPath(n)))
            fail("cannot link a modem port");
    }

    // Bytes the modem sends while no command waits (before the link opens the
    // port): they are in the port's queue when this returns.
    void burst(int n, const QByteArray &bytes)
    {
        const int before = inQueue(m_slave[n]);
        writeAll(n, bytes);
        QElapsedTimer waited;
        waited.start();
        while (inQueue(m_slave[n]) < before + bytes.size() && !waited.hasExpired(50))
            QThread::usleep(20);
    }

    // Returns once the peer has answered every command the link wrote: a
    // mark sent behind them on every port has come through.
    void settle()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (int n = 0; n < kPorts; ++n)
                m_marked[n] = false;
        }
        const QByteArray mark = QByteArray(kSettleMark) + '\r';
        for (int n = 0; n < kPorts; ++n)
            markPort(n, mark);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_settled.wait_for(lock, std::chrono::milliseconds(kSettleMs), [this] {
            for (bool marked : m_marked) {
                if (!marked)
                    return false;
            }
            return true;
        });
    }

    // The write gives way (EAGAIN) while another write holds the port.
    void markPort(int n, const QByteArray &mark)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const ssize_t w = ::write(m_slave[n], mark.constData(), size_t(mark.size()));
            if (w == mark.size())
                return;
            if (w > 0 || (errno != EAGAIN && errno != EINTR) || waited.hasExpired(kSettleMs)) {
                std::fprintf(stderr, "modem peer: mark on ttyUSB%d: %zd, %s\n", n, w,
                             std::strerror(errno));
                fail("cannot mark a modem port");
            }
            pollfd p = {m_slave[n], POLLOUT, 0};
            ::poll(&p, 1, 1);
        }
    }

    // Around each of the link's operations: a silence past the reply wait
    // ends with the operation at the latest.
    void opBegins() { m_opDone = false; }
    void opEnds()
    {
        m_opDone = true;
        wake();
    }

    QList<Exchange> takeExchanges()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QList<Exchange> out;
        out.swap(m_exchanges);
        return out;
    }

private:
    static QString linkPath(int n)
    {
        return Platform::path(QStringLiteral("/dev/ttyUSB%1").arg(n));
    }

    void openPort(int n)
    {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        char name[128];
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0
            || ::ptsname_r(master, name, sizeof name) != 0)
            fail("no pty for the modem");
        // Held open: the master never sees a hang-up when the link closes,
        // and the queue towards the link can be looked at.
        const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (slave < 0)
            fail("cannot open the modem pty's slave");
        termios t;
        if (::tcgetattr(slave, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(slave, TCSANOW, &t);
        }
        m_master[n] = master;
        m_slave[n] = slave;
        m_slaveName[n] = name;
        QDir().mkpath(QFileInfo(linkPath(n)).absolutePath());
    }

    void wake()
    {
        const char b = 0;
        if (::write(m_wake[1], &b, 1) < 0)
            std::fprintf(stderr, "modem peer: no wake-up\n");
    }

    void drainWake()
    {
        char b[64];
        while (::read(m_wake[0], b, sizeof b) > 0) { }
    }

    void serve()
    {
        while (!m_stop) {
            pollfd fds[kPorts + 1];
            for (int n = 0; n < kPorts; ++n)
                fds[n] = {m_master[n], POLLIN, 0};
            fds[kPorts] = {m_wake[0], POLLIN, 0};
            if (::poll(fds, kPorts + 1, 100) <= 0)
                continue;
            if (fds[kPorts].revents & POLLIN)
                drainWake();
            for (int n = 0; n < kPorts; ++n) {
                if (fds[n].revents & POLLIN)
                    readPort(n);
            }
        }
    }

    void readPort(int n)
    {
        char buf[512];
        for (;;) {
            const ssize_t got = ::read(m_master[n], buf, sizeof buf);
            if (got <= 0)
                break;
            m_in[n].append(buf, int(got));
        }
        if (m_in[n].size() > 4096)
            m_in[n].clear(); // a line that never ends
        for (;;) {
            const int end = m_in[n].indexOf('\r');
            if (end < 0)
                return;
            QByteArray line = m_in[n].left(end);
            m_in[n].remove(0, end + 1);
            while (line.startsWith('\n'))
                line.remove(0, 1);
            if (line == kSettleMark) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_marked[n] = true;
                m_settled.notify_all();
            } else if (!line.isEmpty()) {
                answer(n, line);
            }
        }
    }

    void answer(int n, const QByteArray &line)
    {
        Exchange ex;
        ex.port = n;
        ex.command = line;
        Answer a;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            a = next(line, 0);
        }
        for (int i = 0; i < a.writes.size(); ++i) {
            if (i > 0)
                waitTaken(n);
            const QByteArray part = a.writes.at(i).left(kMaxAnswer - ex.sent.size());
            writeAll(n, part);
            ex.sent += part;
        }
        if (!a.ended) {
            ex.cut = true;
            waitTaken(n);
            passReplyWait();
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_exchanges.append(ex);
    }

    // The line stays silent until the link's reply wait has run out and it
    // moves on to its next command, or its operation returns.
    void passReplyWait()
    {
        QElapsedTimer waited;
        waited.start();
        while (!waited.hasExpired(kSettleMs)) {
            pollfd fds[kPorts + 1];
            for (int p = 0; p < kPorts; ++p)
                fds[p] = {m_master[p], POLLIN, 0};
            fds[kPorts] = {m_wake[0], POLLIN, 0};
            ::poll(fds, kPorts + 1, 5);
            if (fds[kPorts].revents & POLLIN)
                drainWake();
            if (m_opDone)
                return;
            for (int p = 0; p < kPorts; ++p) {
                if (fds[p].revents & POLLIN)
                    return;
            }
        }
    }

    // An answer is a length byte and that many bytes of text, then a byte
    // choosing its final result code (OK, ERROR, +CME ERROR, none). A length
    // of 0 is an event instead, by the next byte mod 4: silence, the modem's
    // own answer, a split answer (a segment, a pause, then the next answer)
    // or the next answer written 2 to 9 times over.
    Answer next(const QByteArray &line, int depth)
    {
        if (m_script.atEnd())
            return own(line, ++m_answered);
        const int length = m_script.byte();
        if (length > 0) {
            Answer a;
            QByteArray text = m_script.take(length);
            const uchar e = m_script.byte();
            switch (e % 4) {
            case 0:
                text += "\r\nOK\r\n";
                break;
            case 1:
                text += "\r\nERROR\r\n";
                break;
            case 2:
                text += "\r\n+CME ERROR: " + QByteArray::number(e >> 2) + "\r\n";
                break;
            default:
                a.ended = false;
                break;
            }
            a.writes << text;
            return a;
        }
        const uchar v = m_script.byte();
        if (v % 4 == 0 || depth >= 3) {
            Answer silence;
            silence.ended = false;
            return silence;
        }
        if (v % 4 == 1)
            return own(line, v >> 2);
        if (v % 4 == 2) {
            const QByteArray first = m_script.take(m_script.byte());
            Answer rest = next(line, depth + 1);
            rest.writes.prepend(first);
            return rest;
        }
        Answer once = next(line, depth + 1);
        if (once.writes.isEmpty())
            return once;
        const QByteArray last = once.writes.takeLast();
        once.writes << last.repeated(2 + (v >> 2) % 8);
        return once;
    }

    // What the module answers by itself: its ICCID, the signal quality, or
    // ERROR for a command it does not know.
    Answer own(const QByteArray &line, int v)
    {
        const Module &m = kModules[m_module];
        Answer a;
        if (line == QByteArray("AT") + m.command)
            a.writes << "\r\n" + QByteArray(m.prefix) + ": 8986011785101"
                            + QByteArray::number(4783481 + v) + "\r\n\r\nOK\r\n";
        else if (line == "AT+CSQ")
            a.writes << "\r\n+CSQ: " + QByteArray::number(v % 32) + ",99\r\n\r\nOK\r\n";
        else
            a.writes << "\r\nERROR\r\n";
        return a;
    }

    void writeAll(int n, const QByteArray &bytes)
    {
        int at = 0;
        QElapsedTimer waited;
        waited.start();
        while (at < bytes.size() && !waited.hasExpired(kSettleMs)) {
            const ssize_t w
                    = ::write(m_master[n], bytes.constData() + at, size_t(bytes.size() - at));
            if (w > 0) {
                at += int(w);
                continue;
            }
            pollfd p = {m_master[n], POLLOUT, 0};
            ::poll(&p, 1, 1);
        }
    }

    // Best effort within the budget: the link has read what the port holds.
    void waitTaken(int n)
    {
        QElapsedTimer waited;
        waited.start();
        int quiet = 0;
        while (quiet < 2 && !waited.hasExpired(2)) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_budget.hasExpired(kBudgetMs))
                    return;
            }
            QThread::usleep(30);
            quiet = inQueue(m_slave[n]) == 0 ? quiet + 1 : 0;
        }
    }

    int m_master[kPorts] = {};
    int m_slave[kPorts] = {};
    QByteArray m_slaveName[kPorts];
    int m_present[kPorts] = {-1, -1, -1, -1, -1}; // the harness's only
    QByteArray m_in[kPorts]; // the peer thread's only
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_opDone {false};
    std::thread m_thread;

    std::mutex m_mutex;
    std::condition_variable m_settled;
    bool m_marked[kPorts] = {};
    Script m_script;
    int m_module = 0;
    int m_answered = 0; // varies the modem's own answers
    QElapsedTimer m_budget;
    QList<Exchange> m_exchanges;
};

// ---- the oracles' own reading of the answers ----

bool blank(char c)
{
    const uchar u = uchar(c);
    return u == ' ' || (u >= '\t' && u <= '\r') || u == 0x85 || u == 0xA0;
}

QByteArray stripped(const QByteArray &text)
{
    int from = 0;
    int to = text.size();
    while (from < to && blank(text.at(from)))
        ++from;
    while (to > from && blank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

bool allHex(const QByteArray &text)
{
    for (const char c : text) {
        if (!std::isxdigit(uchar(c)))
            return false;
    }
    return true;
}

bool allDigits(const QByteArray &text)
{
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return !text.isEmpty();
}

// Where the first final result code begins: the link stops reading at one.
int firstEnding(const QByteArray &sent)
{
    const int ok = sent.indexOf("OK\r\n");
    const int error = sent.indexOf("ERROR");
    if (ok < 0)
        return error;
    return error < 0 ? ok : qMin(ok, error);
}

// The text after the first "<key>" up to the first CR LF after it; -1 when
// there is none, else where that CR LF ends.
int field(const QByteArray &sent, const QByteArray &key, QByteArray *text)
{
    const int at = sent.indexOf(key);
    if (at < 0)
        return -1;
    const int end = sent.indexOf("\r\n", at + key.size());
    if (end < 0)
        return -1;
    *text = sent.mid(at + key.size(), end - at - key.size());
    return end + 2;
}

// An answer the link cannot miss: nothing before its line stops the reading,
// the line lies within what is read, and it is written plainly.
bool plainLine(const QByteArray &sent, int lineEnd)
{
    const int ending = firstEnding(sent);
    const int nul = sent.indexOf('\0');
    return lineEnd <= kLinkReads && (ending < 0 || ending >= lineEnd)
            && (nul < 0 || nul >= lineEnd);
}

QByteArray iccidKey(int module)
{
    return QByteArray(kModules[module].prefix) + ": ";
}

bool plainIccid(const Exchange &ex, int module)
{
    QByteArray text;
    const int end = field(ex.sent, iccidKey(module), &text);
    return !ex.cut && end >= 0 && plainLine(ex.sent, end) && !text.isEmpty() && text.size() <= 22
            && allHex(text);
}

bool plainSignal(const Exchange &ex)
{
    QByteArray text;
    const int end = field(ex.sent, "+CSQ: ", &text);
    if (ex.cut || end < 0 || !plainLine(ex.sent, end))
        return false;
    const QList<QByteArray> parts = text.split(',');
    return parts.size() == 2 && allDigits(parts.at(0)) && parts.at(0).size() <= 2
            && parts.at(0).toInt() <= 31 && allDigits(parts.at(1)) && parts.at(1).size() <= 2;
}

// The signal quality a +CSQ line carries: its first number, 99 (none known)
// when that lies outside 0 to 31; false when the answer has no such line.
bool signalOnLine(QByteArray sent, int *quality)
{
    const int nul = sent.indexOf('\0');
    if (nul >= 0)
        sent.truncate(nul);
    QByteArray text;
    if (field(sent, "+CSQ: ", &text) < 0)
        return false;
    const QList<QByteArray> parts = text.split(',');
    if (parts.size() != 2)
        return false;
    QByteArray number = stripped(parts.at(0));
    if (number.startsWith('+') || number.startsWith('-'))
        number.remove(0, 1);
    while (number.size() > 1 && number.startsWith('0'))
        number.remove(0, 1);
    bool known = allDigits(number) && number.size() <= 9;
    const int value = known ? number.toInt() : 99;
    known = known && value <= 31 && !(parts.at(0).contains('-') && value != 0);
    *quality = known ? value : 99;
    return true;
}

// ---- the link's operations ----

struct Setup
{
    int module = 0;
    QList<int> ports; // listed, ascending
    QList<int> present; // of those, with a device
};

// The ports the link must try, in order, and what it must send on each.
void checkPorts(const QList<Exchange> &exchanges, const Setup &s, const QByteArray &command,
                bool taken)
{
    const bool known = s.module < kKnownModules;
    const QList<int> tried = known ? s.present : QList<int>();
    if (exchanges.size() > tried.size())
        fail("the link sent more commands than it has ports");
    for (int i = 0; i < exchanges.size(); ++i) {
        if (exchanges.at(i).port != tried.at(i))
            fail("a command went to a port that is not the next of the modem's");
        if (exchanges.at(i).command != command)
            fail("the link sent another command than the module takes");
    }
    if (!taken && exchanges.size() != tried.size())
        fail("the link gave up before trying every port");
}

bool unhurried(const QList<Exchange> &exchanges, const QElapsedTimer &took)
{
    for (const Exchange &ex : exchanges) {
        if (ex.cut)
            return false;
    }
    return !took.hasExpired(kUnhurriedMs);
}

void readIccid(Net3GConfigThread &link, ModemPeer &peer, const Setup &s, bool init)
{
    QElapsedTimer took;
    took.start();
    QString iccid;
    peer.opBegins();
    if (init) {
        link.Init();
        iccid = link.iccidValue();
    } else {
        iccid = link.GetICCID();
    }
    peer.opEnds();
    peer.settle();
    const QList<Exchange> exchanges = peer.takeExchanges();
    const QByteArray command = QByteArray("AT") + kModules[s.module].command;
    checkPorts(exchanges, s, command, !iccid.isEmpty());
    if (!iccid.isEmpty()) {
        const QByteArray value = iccid.toLatin1();
        if (QString::fromLatin1(value) != iccid || value.size() > 22 || !allHex(value))
            fail("an ICCID other than 1 to 22 hex digits taken");
        QByteArray text;
        if (exchanges.isEmpty() || field(exchanges.last().sent, iccidKey(s.module), &text) < 0)
            fail("an ICCID taken from no answer the modem wrote");
        if (stripped(text) != value)
            fail("an ICCID other than the modem's answer carried");
    }
    if (unhurried(exchanges, took)) {
        for (int i = 0; i < exchanges.size(); ++i) {
            if (plainIccid(exchanges.at(i), s.module)
                && (iccid.isEmpty() || i + 1 < exchanges.size()))
                fail("a plain ICCID answer was not taken");
        }
    }
}

void readSignal(Net3GConfigThread &link, ModemPeer &peer, const Setup &s)
{
    QElapsedTimer took;
    took.start();
    const int before = link.signalValue();
    QList<int> emitted;
    const QMetaObject::Connection c = QObject::connect(
            &link, &Net3GConfigThread::Signals_currentSignal, [&emitted](int v) { emitted << v; });
    peer.opBegins();
    link.StartRead4GSignal();
    peer.opEnds();
    QObject::disconnect(c);
    peer.settle();
    const QList<Exchange> exchanges = peer.takeExchanges();
    checkPorts(exchanges, s, "AT+CSQ", !emitted.isEmpty());
    if (emitted.size() > 1)
        fail("one signal poll reported more than one value");
    if (emitted.isEmpty()) {
        if (link.signalValue() != before)
            fail("the signal value changed without a value reported");
    } else {
        const int v = emitted.first();
        if (link.signalValue() != v)
            fail("the signal value kept is not the one reported");
        if (v != 99 && (v < 0 || v > 31))
            fail("a signal value outside 0..31 and 99 reported");
        int carried = 0;
        if (exchanges.isEmpty() || !signalOnLine(exchanges.last().sent, &carried))
            fail("a signal value taken from no answer the modem wrote");
        if (carried != v)
            fail("a signal value other than the modem's answer carried");
    }
    if (unhurried(exchanges, took)) {
        for (int i = 0; i < exchanges.size(); ++i) {
            if (plainSignal(exchanges.at(i)) && (emitted.isEmpty() || i + 1 < exchanges.size()))
                fail("a plain signal answer was not taken");
        }
    }
}

void writeUsbSerial(const Setup &s, bool reversed)
{
    const Module &m = kModules[s.module];
    QList<QByteArray> lines;
    for (int n : s.ports)
        lines << QStringLiteral("%1: module:option name:\"GSM modem (1-port)\" vendor:%2 "
                                "product:%3 num_ports:1 port:0 path:usb-ci_hdrc.1-1.%4")
                         .arg(n)
                         .arg(QLatin1String(m.vendor), QLatin1String(m.product))
                         .arg(n + 1)
                         .toLatin1();
    if (reversed)
        std::reverse(lines.begin(), lines.end());
    lines << QByteArray::number(kOtherAdapterPort)
                    + ": module:pl2303 name:\"pl2303\" vendor:067b product:2303 num_ports:1 port:0 "
                      "path:usb-ci_hdrc.1-1.5";
    const QByteArray list = "usbserinfo:1.0 driver:2.0\n" + lines.join('\n') + '\n';
    static QByteArray written;
    if (list == written)
        return;
    const QString path = Platform::path(QStringLiteral("/proc/tty/driver/usbserial"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(list) != list.size())
        fail("cannot write the USB serial list");
    written = list;
}

// Only the recorded killall of the link's start: no dial, and nothing run on the host.
void checkJournal()
{
    for (const QString &line : CommandRunner::journal()) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.value(1) != QLatin1String("recorded")
            || words.value(2) != QLatin1String("killall"))
            fail("the link started a command other than its recorded killall");
    }
    QFile::remove(CommandRunner::journalPath());
}

} // namespace

// The modem's AT port: the ICCID read at start and on request, and the signal
// polls, against a modem that answers from the input. The first byte picks
// the module (the seventh is one no dialler knows), the second the ports
// listed (bits 0-3 for ttyUSB0-3), listed in reverse (bit 4) and whether the
// highest one has no device (bit 5); the card reader's adapter is listed on
// ttyUSB4. Then each byte is an operation mod 4: Init, GetICCID, a signal
// poll, or bytes the modem sends while the port is closed (a port byte and a
// length-prefixed segment). The modem's answers, in the order of the
// commands, follow each operation (see ModemPeer::next). Each operation tries
// the modem's ports in order with the module's command, stops only at a value
// taken, takes only what a well-formed line of the current answer carried,
// and never misses a plain one; no old value stands in for a missing one.
VK7_FUZZ_TARGET(modemline)
{
    static ModemPeer *peer = new ModemPeer;
    static const bool quick = (quickWakeUps(), true);
    Q_UNUSED(quick);
    // pppd's files in place: the link's start copies nothing.
    static const bool pppdFiles = QDir().mkpath(Platform::path(QStringLiteral("/mnt/disk")));
    Q_UNUSED(pppdFiles);
    // The floor is the whole process's: the replay runs other harnesses after.
    struct Floor
    {
        const qint64 kept = Clock::replyFloorRealMs();
        Floor() { Clock::setReplyFloorRealMs(kReplyFloorMs); }
        ~Floor() { Clock::setReplyFloorRealMs(kept); }
    } floor;
    QFile::remove(CommandRunner::journalPath());

    const uchar kind = data.isEmpty() ? 0 : uchar(data.at(0));
    const uchar ports = data.size() < 2 ? 0x0f : uchar(data.at(1));
    Setup s;
    s.module = kind % 7;
    peer->begin(data.mid(2), s.module);
    for (int n = 0; n < 4; ++n) {
        if (ports & (1 << n))
            s.ports << n;
    }
    s.present = s.ports;
    if ((ports & 0x20) && !s.present.isEmpty())
        s.present.removeLast();
    for (int n = 0; n < kPorts; ++n)
        peer->setPresent(n, n == kOtherAdapterPort || s.present.contains(n));
    writeUsbSerial(s, ports & 0x10);

    {
        Net3GConfigThread link;
        if (link.peerName().isEmpty() != (s.ports.isEmpty() || s.module >= kKnownModules))
            fail("the modem was recognised from a list that does not show it, or not at all");
        for (int op = 0; op < kMaxOps && !peer->atEnd(); ++op) {
            switch (peer->byte() % 4) {
            case 0:
                readIccid(link, *peer, s, true);
                break;
            case 1:
                readIccid(link, *peer, s, false);
                break;
            case 2:
                readSignal(link, *peer, s);
                break;
            default: {
                const int n = peer->byte() % kPorts;
                peer->burst(n, peer->segment());
                break;
            }
            }
        }
    }
    peer->settle();
    if (!peer->takeExchanges().isEmpty())
        fail("a command reached the modem outside an operation");
    QCoreApplication::processEvents();
    checkJournal();
}
