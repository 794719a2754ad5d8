#include "fuzztarget.h"

#include "device/idcardctl.h"
#include "platform/clock.h"
#include "platform/platformroot.h"

#include "idcardmodel.h"
#include "simmodel.h"
#include "simserialport.h"
#include "simthread.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

// The identity-card reader's link against a module on its pseudo-terminal
// whose answers come from the input, in the order of the commands it hears.
namespace {

using FuzzTarget::fail;

// The harness's own waiting for one input, beside the reader's bounded waits.
constexpr int kBudgetMs = 300;
// Reader and module each answer within a poll of well under a millisecond;
// this long without a byte either way, the exchange has come to rest.
constexpr int kQuietUs = 300;
constexpr int kLookUs = 50;
constexpr int kSplitPauseUs = 150; // past a poll, short of the rest
// A bound only: a stopped reader ends within a poll.
constexpr int kStopWaitMs = 5000;
constexpr int kMaxSteps = 24;
// Answers the module gives of its own once the input is spent: one whole
// sequence, so that an exchange the input threw out of step still ends.
constexpr int kOwnAnswers = 4;
constexpr int kFrameSize = 10; // a command frame
constexpr int kRecordSize = 256;
constexpr int kRecordAt = 14;

const QByteArray kInit = QByteArray::fromHex("aaaaaa9669000311ffed");
const QByteArray kFind = QByteArray::fromHex("aaaaaa96690003200122");
const QByteArray kChoose = QByteArray::fromHex("aaaaaa96690003200221");
const QByteArray kRead = QByteArray::fromHex("aaaaaa96690003300132");
const QByteArray kInitOk = QByteArray::fromHex("aaaaaa9669000400009094");

// A resident's card as the module reads it: UCS-2 little-endian text, blanks after.
QByteArray cardText()
{
    QByteArray text;
    auto put = [&text](const QString &s, int characters) {
        const QString padded = s.leftJustified(characters, QLatin1Char(' '), true);
        for (QChar c : padded)
            text.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    };
    put(QStringLiteral("\u5f20\u4e09"), 15);
    put(QStringLiteral("1"), 1);
    put(QStringLiteral("01"), 2);
    put(QStringLiteral("19900615"), 8);
    put(QStringLiteral("Main Street 1"), 35);
    put(QStringLiteral("110101199006150011"), 18);
    put(QString(), kRecordSize / 2 - 79);
    return text;
}

// The module's own answer to a command, with a card lying on it.
QByteArray ownAnswer(const QByteArray &command)
{
    QByteArray body;
    if (command == kFind)
        body = QByteArray::fromHex("00009f00000000");
    else if (command == kChoose)
        body = QByteArray::fromHex("0000900000000000000000");
    else if (command == kRead)
        body = QByteArray::fromHex("00009001000400") + cardText() + QByteArray(1024, '\x5a');
    else
        body = QByteArray::fromHex("000090");
    return IdCardModel::frame(body);
}

// One thing the module does when it hears a command.
struct Step
{
    enum Kind { Raw, Own, Silence, Restart, Reopen, None } kind = Own;
    QByteArray bytes; // Raw: what goes on the line
    int splitAt = 0; // > 0: written in two parts, with a pause after this many bytes
};

// Input: a byte for the adapter list (below), then steps. A step is a length
// byte and that many bytes written as they are (the last takes what is left);
// a length of 0 is an event instead, by the next byte c, kind c % 7 and
// parameter c / 7:
//   0 no answer; 1 the module's own answer;
//   2 a well-formed frame around the next chunk (length byte + bytes);
//   3 the same with the chunk repeated to 260 + parameter % 8 bytes, around
//     a whole text block;
//   4 the next answer is split after parameter + 1 bytes;
//   5 the check driver starts the reader again;
//   6 the reader's port is closed and opened again (a re-plugged adapter).
// Events 5 and 6 take the place of an answer; the harness acts on them.
QList<Step> steps(const QByteArray &data, int at)
{
    QList<Step> out;
    int split = 0;
    auto chunk = [&data, &at]() {
        const int n = at < data.size() ? quint8(data.at(at++)) : 0;
        const QByteArray bytes = data.mid(at, n);
        at += n;
        return bytes;
    };
    while (at < data.size() && out.size() < kMaxSteps) {
        Step step;
        const int n = quint8(data.at(at++));
        if (n > 0) {
            step.kind = Step::Raw;
            step.bytes = data.mid(at, n);
            at += n;
        } else {
            const int c = at < data.size() ? quint8(data.at(at++)) : 0;
            const int parameter = c / 7;
            switch (c % 7) {
            case 0:
                step.kind = Step::Silence;
                break;
            case 1:
                step.kind = Step::Own;
                break;
            case 2:
                step.kind = Step::Raw;
                step.bytes = IdCardModel::frame(chunk());
                break;
            case 3: {
                const QByteArray part = chunk();
                QByteArray body;
                const int size = 260 + parameter % 8;
                while (body.size() < size)
                    body += part.isEmpty() ? QByteArray(size, '\0') : part;
                step.kind = Step::Raw;
                step.bytes = IdCardModel::frame(body.left(size));
                break;
            }
            case 4:
                split = parameter + 1;
                continue;
            case 5:
                step.kind = Step::Restart;
                break;
            default:
                step.kind = Step::Reopen;
                break;
            }
        }
        if (step.kind == Step::Raw || step.kind == Step::Own) {
            step.splitAt = split;
            split = 0;
        }
        out << step;
    }
    return out;
}

// The adapter list the kernel keeps, in the forms the search must read, for a
// PL2303 at ttyUSB<port>; the port the search must find, or none.
struct Listing
{
    QByteArray text; // empty: no list at all
    bool listed = false;
};

Listing listing(quint8 b, int port)
{
    const QByteArray k = QByteArray::number(port);
    const QByteArray other = QByteArray::number((port + 1) % 32);
    const QByteArray head = "usbserinfo:1.0 driver:2.0\n";
    auto line = [](const QByteArray &n, const char *ids) {
        return n + ": name:\"pl2303\" " + ids + " num_ports:1 port:1 path:usb-ci_hdrc.1-1\n";
    };
    const char *pl2303 = "vendor:067b product:2303";
    const char *ftdi = "vendor:0403 product:6001";
    switch (b & 7) {
    case 0:
        return {head + line(k, pl2303), true};
    case 1: // the other product id, blanks doubled
        return {head + k + ":  name:\"pl2303\"  vendor:067b  product:23a3 num_ports:1\n", true};
    case 2: // two adapters: the later line wins
        return {head + line(other, pl2303) + line(k, "vendor:067b product:23a3"), true};
    case 3: // no header: the first line alone is looked at
        return {line(k, pl2303), true};
    case 4:
        return {head + line(k, ftdi), false};
    case 5:
        return {QByteArray(), false};
    case 6: // a match stays the match when another adapter follows
        return {head + line(k, pl2303) + line(other, ftdi), true};
    default: // a first line with another adapter hides the later match
        return {line(other, ftdi) + line(k, pl2303), false};
    }
}

// The module on its PL2303 adapter, in a thread of its own for the whole
// run; each input plugs in a fresh one. It keeps every byte it put on the
// line, one segment per plugging, and checks that the reader writes nothing
// but whole command frames.
class Module : public SimModel
{
public:
    QString section() const override { return QStringLiteral("fuzzIdCard"); }
    bool start(const QJsonObject &, QString *) override { return true; }
    void stop() override
    {
        delete m_serial;
        m_serial = nullptr;
    }

    // A new module with this script at ttyUSB<port>, nothing of the last one kept.
    bool arm(const QString &port, const QList<Step> &script)
    {
        stop();
        m_port = port;
        m_script = script;
        m_steps = script.size();
        m_next = 0;
        m_own = 0;
        m_heard.fill(0);
        m_sent.clear();
        m_action = Step::None;
        return plug();
    }

    // Unplugged and plugged again: a fresh line, whose first command is the open's.
    bool plug(QString *error = nullptr)
    {
        stop();
        m_serial = new SimSerialPort(QStringLiteral("/dev/") + m_port, this);
        QObject::connect(m_serial, &SimSerialPort::received, this,
                         [this](const QByteArray &bytes) { onBytes(bytes); });
        m_in.clear();
        m_opening = true;
        m_sent << QByteArray();
        touch();
        return m_serial->open(error);
    }

    QList<QByteArray> sent() const { return m_sent; }
    // Commands heard so far, by kind: initialise, find, select, read.
    QVector<int> heard() const { return m_heard; }

    // For the harness's thread.
    Step::Kind takeAction() { return Step::Kind(m_action.exchange(Step::None)); }
    bool scriptLeft() const { return m_next.load() < m_steps.load(); }
    qint64 quietUs() const { return (clock().nsecsElapsed() - m_active.load()) / 1000; }
    void touch() { m_active = clock().nsecsElapsed(); }

private:
    static const QElapsedTimer &clock()
    {
        static const QElapsedTimer started = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return started;
    }

    void onBytes(const QByteArray &bytes)
    {
        touch();
        m_in += bytes;
        while (m_in.size() >= kFrameSize) {
            const QByteArray command = m_in.left(kFrameSize);
            m_in.remove(0, kFrameSize);
            if (command != kInit && command != kFind && command != kChoose && command != kRead)
                fail("the reader wrote bytes that are no whole command frame");
            answer(command);
        }
        if (!m_in.isEmpty() && !kInit.startsWith(m_in) && !kFind.startsWith(m_in)
            && !kChoose.startsWith(m_in) && !kRead.startsWith(m_in))
            fail("the reader wrote bytes that are no whole command frame");
    }

    void answer(const QByteArray &command)
    {
        ++m_heard[command == kInit ? 0 : command == kFind ? 1 : command == kChoose ? 2 : 3];
        if (m_opening) {
            m_opening = false;
            if (command != kInit)
                fail("the reader's first command on its port was not initialise");
            openAnswer();
            return;
        }
        if (m_next >= m_script.size()) {
            if (m_own++ < kOwnAnswers)
                write(ownAnswer(command), 0);
            return;
        }
        const Step step = m_script.at(m_next++);
        switch (step.kind) {
        case Step::Raw:
            write(step.bytes, step.splitAt);
            break;
        case Step::Own:
            write(ownAnswer(command), step.splitAt);
            break;
        case Step::Silence:
            break;
        default:
            m_action = step.kind;
            break;
        }
    }

    // The open must see the module answer, or the reader counts it absent after
    // a wait far beyond the budget: the input's answer, then the success frame
    // when the input's bytes do not hold one.
    void openAnswer()
    {
        QByteArray bytes = kInitOk;
        int split = 0;
        if (m_next < m_script.size()) {
            const Step &step = m_script.at(m_next);
            if (step.kind == Step::Raw || step.kind == Step::Own) {
                ++m_next;
                split = step.splitAt;
                if (step.kind == Step::Raw && !step.bytes.contains(kInitOk))
                    bytes = step.bytes + kInitOk;
                else if (step.kind == Step::Raw)
                    bytes = step.bytes;
            }
        }
        write(bytes, split);
    }

    void write(const QByteArray &bytes, int splitAt)
    {
        if (splitAt > 0 && splitAt < bytes.size()) {
            put(bytes.left(splitAt));
            QThread::usleep(kSplitPauseUs);
            put(bytes.mid(splitAt));
        } else {
            put(bytes);
        }
    }

    void put(const QByteArray &bytes)
    {
        if (m_serial->write(bytes) == bytes.size())
            m_sent.last() += bytes;
        touch();
    }

    QString m_port;
    QList<Step> m_script;
    std::atomic<int> m_steps {0};
    SimSerialPort *m_serial = nullptr;
    QByteArray m_in;
    bool m_opening = true;
    int m_own = 0;
    QVector<int> m_heard = QVector<int>(4, 0);
    QList<QByteArray> m_sent;
    std::atomic<int> m_next {0};
    std::atomic<int> m_action {Step::None};
    std::atomic<qint64> m_active {0};
};

// The frames on the line that are whole by their length and add up, by
// their place, one segment after the other: all the reader may act on.
struct Frame
{
    QByteArray status;
    QByteArray bytes;
};

QList<Frame> frames(const QList<QByteArray> &segments)
{
    static const QByteArray preamble = QByteArray::fromHex("aaaaaa9669");
    QList<Frame> out;
    for (const QByteArray &line : segments) {
        for (int at = line.indexOf(preamble); at >= 0; at = line.indexOf(preamble, at + 1)) {
            if (line.size() < at + 7)
                break;
            const int length = (quint8(line.at(at + 5)) << 8) | quint8(line.at(at + 6));
            if (length < 4 || line.size() < at + 7 + length)
                continue;
            quint8 sum = quint8(line.at(at + 5)) ^ quint8(line.at(at + 6));
            for (int i = at + 7; i < at + 6 + length; ++i)
                sum ^= quint8(line.at(i));
            if (sum == quint8(line.at(at + 6 + length)))
                out << Frame {line.mid(at + 7, 3), line.mid(at, 7 + length)};
        }
    }
    return out;
}

// What the reader hands on, from its thread.
struct Records
{
    QMutex mutex;
    QList<QByteArray> list;
};
Records records;

class Session
{
public:
    Session(const QByteArray &data)
    {
        const quint8 head = data.isEmpty() ? 0 : quint8(data.at(0));
        const QString port = QStringLiteral("ttyUSB%1").arg(head >> 3);
        m_listing = listing(head, head >> 3);
        const QString list = Platform::path(QStringLiteral("/proc/tty/driver/usbserial"));
        QFile::remove(list);
        if (!m_listing.text.isEmpty()) {
            QDir().mkpath(Platform::path(QStringLiteral("/proc/tty/driver")));
            QFile f(list);
            if (!f.open(QIODevice::WriteOnly) || f.write(m_listing.text) != m_listing.text.size())
                fail("cannot write the adapter list");
        }
        static SimThread *thread = new SimThread; // kept: its start and end cost more than a run
        static Module *module = [] {
            auto *m = new Module;
            if (!thread->add(m))
                fail("no module");
            return m;
        }();
        m_module = module;
        const QList<Step> script = steps(data, 1);
        if (!SimThread::onModel(m_module, [&] { return m_module->arm(port, script); }))
            fail("no module on its pseudo-terminal");
        reader = IDCardCtl::Instance();
    }

    bool open()
    {
        const bool opened = reader->StartComm();
        if (opened != m_listing.listed)
            fail(opened ? "the reader opened a port the adapter list does not name"
                        : "the reader did not open the adapter the list names");
        if (opened != reader->isOpen())
            fail("the open's result is not the port's state");
        m_driverInits += opened ? 1 : 0;
        return opened;
    }

    // The check driver starts the reader (again).
    void start()
    {
        if (!m_running.isValid())
            m_running.start();
        m_driverInits += reader->isOpen() ? 1 : 0;
        reader->Start();
    }

    void stop()
    {
        reader->Stop();
        if (!reader->wait(kStopWaitMs))
            fail("a stop request did not end the reader's thread");
    }

    // The reader has run long enough to ask again for an answer it missed.
    bool mayHaveTimedOut() const
    {
        return m_running.isValid()
                && m_running.hasExpired(Clock::replyTimeoutReal(IDCardCtl::kReplyTimeoutMs));
    }

    // Runs the exchange until it rests with the input spent, or the budget is gone.
    void run()
    {
        QElapsedTimer budget;
        budget.start();
        start();
        while (!budget.hasExpired(kBudgetMs)) {
            QThread::usleep(kLookUs);
            const Step::Kind action = m_module->takeAction();
            if (action == Step::Restart) {
                start();
            } else if (action == Step::Reopen) {
                stop();
                reader->CloseComm();
                SimThread::onModel(m_module, [this] { return m_module->plug(); });
                if (!open())
                    return;
                start();
            } else if (m_module->quietUs() > kQuietUs) {
                if (!m_module->scriptLeft())
                    return;
                // The reader waits for an answer that does not come: the
                // check driver starts it again.
                m_module->touch();
                start();
            }
        }
    }

    // The reader takes only frames that are whole and add up, and moves on by
    // their status: it selects only after a found card (00 00 9F), reads only
    // after a success (00 00 90), and sends one command at most for each
    // frame, beside the initialise of each open and start. Every record it
    // hands on is the text block (bytes 14 to 269) of such a frame with
    // status 00 00 90, in the order of the line, each at most once.
    void check(const QList<QByteArray> &handed, bool timedOut)
    {
        QList<QByteArray> segments;
        QVector<int> heard;
        auto look = [&] {
            SimThread::onModel(m_module, [&] {
                segments = m_module->sent();
                heard = m_module->heard();
                return true;
            });
        };
        look();
        const QList<Frame> found = frames(segments);
        const QByteArray ok = QByteArray::fromHex("000090");
        const QByteArray card = QByteArray::fromHex("00009f");
        int next = 0;
        for (const QByteArray &record : handed) {
            if (record.size() != kRecordSize)
                fail("a record handed on is not 256 bytes");
            while (next < found.size()
                   && (found.at(next).status != ok
                       || found.at(next).bytes.size() < kRecordAt + kRecordSize
                       || found.at(next).bytes.mid(kRecordAt, kRecordSize) != record))
                ++next;
            if (next == found.size())
                fail("a record handed on is no text block of a well-formed answer on the line");
            ++next;
        }
        // The module may not have taken the last commands from its line yet:
        // what it heard is a lower bound of what was written.
        QElapsedTimer waited;
        waited.start();
        while (!handed.isEmpty() && heard.at(3) == 0) {
            if (waited.hasExpired(kStopWaitMs))
                fail("a record was handed on without a read card command");
            QThread::usleep(kLookUs);
            look();
        }
        int successes = 0, cards = 0;
        for (const Frame &f : found) {
            successes += f.status == ok ? 1 : 0;
            cards += f.status == card ? 1 : 0;
        }
        if (heard.at(2) > cards)
            fail("the reader selected a card no answer on the line had found");
        if (heard.at(3) > successes)
            fail("the reader read a card no answer on the line had selected");
        // A reply the reader waited for too long is asked for again.
        const int total = heard.at(0) + heard.at(1) + heard.at(2) + heard.at(3);
        if (!timedOut && total > m_driverInits + found.size())
            fail("the reader sent more commands than there were answers to act on");
    }

    IDCardCtl *reader = nullptr;

private:
    Listing m_listing;
    Module *m_module = nullptr;
    int m_driverInits = 0; // initialise commands the driver's calls send
    QElapsedTimer m_running;
};

} // namespace

// The identity-card reader opened on its adapter and run through its
// command sequence against a module that answers from the input. The reader
// opens exactly the adapter the list names, writes only whole command
// frames, hands on only the text block of a well-formed answer that was on
// the line, and a stop ends its thread.
VK7_FUZZ_TARGET(idcardline)
{
    static const bool connected = [] {
        QObject::connect(IDCardCtl::Instance(), &IDCardCtl::GetPatient, [](QByteArray r) {
            QMutexLocker lock(&records.mutex);
            records.list << r;
        });
        return true;
    }();
    Q_UNUSED(connected);
    IDCardCtl::Instance()->CloseComm(); // as any earlier user left it
    {
        QMutexLocker lock(&records.mutex);
        records.list.clear();
    }
    {
        Session session(data);
        if (session.open()) {
            session.run();
        } else {
            // A reader without a port polls nothing and sends nothing.
            session.start();
        }
        session.stop();
        session.reader->CloseComm();
        if (session.reader->isOpen())
            fail("the port is open after it was closed");
        QList<QByteArray> handed;
        {
            QMutexLocker lock(&records.mutex);
            handed = records.list;
        }
        session.check(handed, session.mayHaveTimedOut());
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
