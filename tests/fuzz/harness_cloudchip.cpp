#include "fuzztarget.h"

#include "Client/cloudcommands.h"
#include "Client/cloudenvelope.h"
#include "Client/qmqttinstance.h"
#include "CmdComm/comdata.h"
#include "data/globalvariable.h"
#include "device/chipctl.h"

// The controllers and the channel a run sends through build frames, they do
// not read outside input: the peer's bytes are read by the link above.
#include <device/cls_comcyclethread.h>
#include <device/motorctl.h>
#include <device/tempctl.h>

#include "board747model.h"
#include "simthread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/ioctl.h>

#include <atomic>
#include <memory>

// Two peers that play the other end of a live line: a broker on loopback TCP
// for the cloud session, and the 747 board model on its pseudo-terminal for a
// panel's mixing script.
namespace {

using FuzzTarget::fail;

// The waits of one input draw on one budget, each no longer than its own
// bound: an input whose peer keeps the program waiting moves on within it,
// far inside the fuzzer's limit of 10 s however slow the machine.
constexpr int kInputBudgetMs = 2500;

class Budget
{
public:
    void restart() { m_input.start(); }
    // The bound of a wait begun now: its own, or what the input has left.
    int bound(int ownMs) const
    {
        return int(qBound<qint64>(0, kInputBudgetMs - m_input.elapsed(), ownMs));
    }

private:
    QElapsedTimer m_input;
};

// ---- the broker ----

constexpr int kStepWaitMs = 2000; // a bound only: on its end the harness moves on
constexpr int kDrainWaitMs = 1500; // its own: an ended session is judged whatever the input took

// The first CONNACK on a connection, read from what the broker wrote there:
// a header byte, the remaining length in 7-bit groups, the body. Only a whole
// CONNACK whose return code byte is 0 accepts the log-in.
enum class Answer { None, Accepted, Refused };

Answer firstConnack(const QByteArray &sent)
{
    int at = 0;
    while (at < sent.size()) {
        const quint8 header = quint8(sent.at(at));
        int pos = at + 1;
        qint64 length = 0;
        qint64 multiplier = 1;
        for (;;) {
            if (pos >= sent.size())
                return Answer::None;
            const quint8 b = quint8(sent.at(pos++));
            length += (b & 0x7F) * multiplier;
            multiplier *= 128;
            if (!(b & 0x80))
                break;
            if (multiplier > (qint64(1) << 35))
                return Answer::None; // never whole within one input
        }
        if (pos + length > sent.size())
            return Answer::None;
        if ((header & 0xF0) == 0x20)
            return length >= 2 && sent.at(pos + 1) == 0 ? Answer::Accepted : Answer::Refused;
        at = int(pos + length);
    }
    return Answer::None;
}

// SUBSCRIBE packets for topic among the whole packets the client wrote.
int subscriptions(const QByteArray &heard, const QString &topic)
{
    int n = 0;
    int at = 0;
    while (at < heard.size()) {
        int pos = at + 1;
        qint64 length = 0;
        qint64 multiplier = 1;
        for (;;) {
            if (pos >= heard.size() || multiplier > (qint64(1) << 28))
                return n;
            const quint8 b = quint8(heard.at(pos++));
            length += (b & 0x7F) * multiplier;
            multiplier *= 128;
            if (!(b & 0x80))
                break;
        }
        if (pos + length > heard.size())
            return n;
        const QByteArray body = heard.mid(pos, int(length));
        if (quint8(heard.at(at)) == 0x82 && body.size() >= 4) {
            const int size = (quint8(body.at(2)) << 8) | quint8(body.at(3));
            n += body.mid(4, size) == topic.toUtf8() ? 1 : 0;
        }
        at = int(pos + length);
    }
    return n;
}

// The records the link confirms are fuzzed by cloudrecord, the remote
// commands by cloudremote; here only those that touch no file reach the link.
bool harmlessWord(const QString &word)
{
    static const QStringList words {CMD_COMMUNICATION_SUCCESS, CMD_CHKRESULT_SUCCESS,
                                    CMD_CHKERRDATA_SUCCESS,    CMD_QCRESULT_SUCCESS,
                                    CMD_COMPENSATE_SUCCESS,    CMD_PATIENTINFO,
                                    CMD_MACHINEERRDATA};
    return words.contains(word);
}

class Broker
{
public:
    Broker()
    {
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            fail("no loopback listener");
        GlobalVariable::gs_downloadserver
                = QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort());
        qunsetenv("VK7_MQTT_PORT");
        link = QMqttInstance::Instance();
        link->Init();
        if (!link->client())
            fail("the cloud link made no client");
        QObject::disconnect(link->client(), &QMQTT::Client::received, link,
                            &QMqttInstance::Slots_MQTT_Received);
        QObject::connect(link->client(), &QMQTT::Client::received, link,
                         [this](const QMQTT::Message &message) {
                             if (harmlessWord(CloudRecordReader(message.payload()).word()))
                                 link->Slots_MQTT_Received(message);
                         });
        for (QTimer *t : link->findChildren<QTimer *>()) {
            if (t->isSingleShot() && t->interval() == 10000)
                m_connackTimer = t;
        }
        if (!m_connackTimer)
            fail("no log-in answer timer");
    }

    void run(const QByteArray &data)
    {
        m_budget.restart();
        GlobalVariable::gs_nettype = 3; // no network of ours to drop on silence
        link->Slots_MQTT_Connect();
        settle();
        int at = 0;
        while (at < data.size()) {
            const int length = quint8(data.at(at++));
            if (length == 0) {
                const int control = at < data.size() ? quint8(data.at(at++)) : 0;
                act(control % 3);
            } else {
                write(data.mid(at, length));
                at += length;
            }
            settle();
        }
        drain();
    }

    QMqttInstance *link = nullptr;

private:
    QTcpSocket *programSocket() const
    {
        const QList<QTcpSocket *> sockets = link->client()->findChildren<QTcpSocket *>();
        return sockets.isEmpty() ? nullptr : sockets.first();
    }

    // Unread bytes the program's socket has not yet taken from the system.
    int unread() const
    {
        QTcpSocket *socket = programSocket();
        if (!socket || socket->socketDescriptor() < 0)
            return 0;
        int n = 0;
        return ::ioctl(int(socket->socketDescriptor()), FIONREAD, &n) == 0 ? n : 0;
    }

    // A retry is due: a failed attempt and no attempt waiting for its answer.
    bool retryDue() const
    {
        return GlobalVariable::gs_netstate == 4
                && !(link->client()->isConnected() && m_connackTimer->isActive());
    }

    void write(const QByteArray &bytes)
    {
        if (!m_peer || m_peer->state() != QAbstractSocket::ConnectedState)
            return;
        m_peer->write(bytes);
        m_sent += bytes;
        const int bound = m_budget.bound(kStepWaitMs);
        QElapsedTimer waited;
        waited.start();
        while (m_peer->bytesToWrite() > 0 && !waited.hasExpired(bound))
            m_peer->waitForBytesWritten(10);
    }

    void act(int control)
    {
        switch (control) {
        case 0: // the broker closes the connection
            if (m_peer)
                m_peer->disconnectFromHost();
            break;
        case 1: // the log-in's answer stays away past the link's wait
            if (m_connackTimer->isActive()) {
                m_connackTimer->stop();
                QMetaObject::invokeMethod(m_connackTimer, "timeout", Qt::DirectConnection);
            }
            break;
        default: // the instrument ends the session
            link->Slots_MQTT_Disconnect();
            break;
        }
    }

    // The program has read all the broker wrote, and a due retry has connected.
    void settle()
    {
        const int bound = m_budget.bound(kStepWaitMs);
        QElapsedTimer waited;
        waited.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            if (m_peer)
                m_heard += m_peer->readAll();
        } while ((unread() > 0 || retryDue()) && !waited.hasExpired(bound));
        takeConnections();
        check();
    }

    // The newest connection is the program's; earlier ones it has left.
    void takeConnections()
    {
        while (m_server.hasPendingConnections()) {
            delete m_peer;
            m_peer = m_server.nextPendingConnection();
            m_peer->setParent(nullptr);
            m_sent.clear();
            m_heard.clear();
            readConnect();
        }
    }

    // Every connection begins with the client's CONNECT of protocol "MQIsdp" 3.
    void readConnect()
    {
        const int bound = m_budget.bound(kStepWaitMs);
        QElapsedTimer waited;
        waited.start();
        while (m_peer->bytesAvailable() < 14 && m_peer->state() == QAbstractSocket::ConnectedState
               && !waited.hasExpired(bound))
            m_peer->waitForReadyRead(10);
        const QByteArray head = m_peer->peek(14);
        if (head.size() < 14)
            return; // the program left the connection first, or the input's time ran out
        if (quint8(head.at(0)) != 0x12)
            fail("a connection did not begin with CONNECT");
        int body = 1;
        while (body < 5 && (quint8(head.at(body)) & 0x80))
            ++body;
        if (head.mid(body + 1, 9) != QByteArray("\x00\x06MQIsdp\x03", 9))
            fail("CONNECT without protocol MQIsdp 3");
    }

    // A refused log-in, or an answer that is none, never brings the session
    // up; a session that is up has subscribed its client id once.
    void check()
    {
        if (!link->isSessionUp())
            return;
        if (firstConnack(m_sent) != Answer::Accepted)
            fail("the session is up without an accepting CONNACK on its connection");
        // Written before the session counted as up: already on its way here.
        const int bound = m_budget.bound(kStepWaitMs);
        QElapsedTimer waited;
        waited.start();
        while (m_peer && subscriptions(m_heard, link->clientId()) == 0
               && !waited.hasExpired(bound)) {
            m_peer->waitForReadyRead(10);
            m_heard += m_peer->readAll();
        }
        const int subscribed = subscriptions(m_heard, link->clientId());
        if (subscribed == 0 && bound < kStepWaitMs)
            return; // the input's time ran out before the subscription came
        if (link->isSessionUp() && subscribed != 1)
            fail("a session that is up has not subscribed its client id once");
    }

    // The session ends and no attempt is left to come.
    void drain()
    {
        if (m_peer)
            m_peer->disconnectFromHost();
        QElapsedTimer waited;
        waited.start();
        bool done = false;
        while (!done && !waited.hasExpired(kDrainWaitMs)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            while (m_server.hasPendingConnections()) {
                QTcpSocket *left = m_server.nextPendingConnection();
                left->abort();
                delete left;
            }
            done = !link->client()->isConnected() && GlobalVariable::gs_netstate == 5
                    && !m_server.hasPendingConnections() && unread() == 0;
        }
        link->Slots_MQTT_Disconnect();
        delete m_peer;
        m_peer = nullptr;
        m_sent.clear();
        m_heard.clear();
        if (!done)
            return; // a loaded machine: the next input starts from what is left
        QList<QTimer *> timers = link->findChildren<QTimer *>();
        timers += link->client()->findChildren<QTimer *>();
        for (QTimer *t : qAsConst(timers)) {
            if (t->isActive())
                fail("a timer of the cloud link runs after the session ended");
        }
        if (link->isSessionUp())
            fail("the session is up after its connection closed");
    }

    QTcpServer m_server;
    QTcpSocket *m_peer = nullptr;
    QByteArray m_sent; // on the current connection
    QByteArray m_heard; // from the program on it
    QTimer *m_connackTimer = nullptr;
    Budget m_budget;
};

// ---- the 747 board ----

// Commands a script may send (0xA0 is the controller's version query at its creation).
bool scriptCommand(uchar cmd)
{
    switch (cmd) {
    case 0x10:
    case 0x11:
    case 0x12:
    case 0x13:
    case 0x14:
    case 0x15:
    case 0x16:
    case 0x17:
    case 0x1D:
    case 0x31:
        return true;
    default:
        return false;
    }
}

// What a script can keep the board busy for, in instrument time, read as the
// runner acts: DELAY seconds, GEAR and UC cycles, the SLOWDOWN wait. A step
// is GEAR or UC alone, which a stop request does not cut short.
struct Cost
{
    qint64 ms = 0;
    qint64 syncs = 0;
};

Cost stepCost(const QStringList &f)
{
    Cost c;
    const QString &key = f.first();
    auto arg = [&f](int i) { return f.value(i).toInt(nullptr, 10); };
    if (key == QLatin1String("GEAR") && f.size() >= 7) {
        const qint64 cycles = quint8(arg(1));
        c.ms = cycles * (quint16(arg(5)) + quint16(arg(6)));
        c.syncs = 2 + 2 * cycles;
    } else if (key == QLatin1String("UC") && f.size() >= 4) {
        const qint64 cycles = quint8(arg(1));
        const quint16 t = quint16(arg(3));
        c.ms = cycles * 2 * (t > 3000 ? 500 : t);
        c.syncs = 3 + 2 * cycles;
    }
    return c;
}

Cost scriptCost(const QVector<QString> &commands, Cost *longestStep)
{
    Cost total;
    for (const QString &command : commands) {
        const QStringList f = command.split(QLatin1Char(':'));
        const QString &key = f.first();
        const Cost step = stepCost(f);
        total.ms += step.ms;
        total.syncs += step.syncs;
        longestStep->ms = qMax(longestStep->ms, step.ms);
        longestStep->syncs = qMax(longestStep->syncs, step.syncs);
        if (key == QLatin1String("DELAY"))
            total.ms += qint64(quint16(f.value(1).toInt(nullptr, 10))) * 1000;
        else if (key == QLatin1String("SLOWDOWN"))
            total.ms += 15000;
        else if (key == QLatin1String("START") || key == QLatin1String("STOP")
                 || key == QLatin1String("SPEED") || key == QLatin1String("WISE")
                 || key == QLatin1String("SETTEMP"))
            total.syncs += 1;
    }
    return total;
}

// A run within these goes to its end; a longer one is stopped once the board
// has heard from it; one with a longer step is not run.
constexpr qint64 kRunMs = 120000;
constexpr qint64 kRunSyncs = 48;
constexpr int kRunWaitMs = 10000; // a bound only, except after a stop: see below
constexpr int kStopWaitMs = 10000;
// A long run is stopped once it has sent its first frame, or after this while
// (a script that opens with a long DELAY sends none before it).
constexpr int kStopAfterMs = 50;

// A board model on its own pseudo-terminal, and the link, controllers and
// channel the run talks to it through; a fresh board for every input.
class Board
{
public:
    Board()
    {
        m_started = m_thread.add(m_model, QJsonObject(), &m_error);
        if (!m_started)
            return;
        link = std::make_unique<Comdata>();
        m_written = QObject::connect(link.get(), &Comdata::frameWritten,
                                     [this](const QByteArray &, qint64) { ++m_frames; });
        motor = std::make_unique<MotorCtl>(link.get());
        temp = std::make_unique<TempCtl>(link.get());
        channel = std::make_unique<CLS_ComCycleThread>(link.get(), motor.get());
    }
    ~Board()
    {
        QObject::disconnect(m_written);
        channel.reset();
        temp.reset();
        motor.reset();
        link.reset(); // before the model goes
    }

    bool ok() const { return m_started && link && link->isOpen(); }
    ChipDevices devices() const { return {channel.get(), motor.get(), temp.get()}; }

    // The frames the board took, once it has taken all the program wrote
    // (or the wait ran out).
    QList<QByteArray> received(int boundMs)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const QList<QByteArray> frames = SimThread::onModel(m_model, [this] {
                QList<QByteArray> list;
                for (const Board747Model::Received &r : m_model->received())
                    list << r.frame;
                return list;
            });
            if (frames.size() >= m_frames || waited.hasExpired(boundMs))
                return frames;
            QThread::usleep(200);
        }
    }
    int written() const { return m_frames; }

    std::unique_ptr<Comdata> link;
    std::unique_ptr<MotorCtl> motor;
    std::unique_ptr<TempCtl> temp;
    std::unique_ptr<CLS_ComCycleThread> channel;

private:
    Board747Model *m_model = new Board747Model;
    bool m_started = false;
    QString m_error;
    std::atomic<int> m_frames {0};
    QMetaObject::Connection m_written;
    SimThread m_thread; // last: stops and deletes the model first
};

quint16 value(const QByteArray &frame)
{
    return quint16((quint8(frame.at(2)) << 8) | quint8(frame.at(3)));
}

} // namespace

// The cloud session through a broker on loopback: the program's client
// connects, the broker reads its CONNECT and answers with the input. Each
// write is a length byte and that many bytes (the last takes what is left);
// a length of 0 is an event instead, by the next byte mod 3: the broker
// closes the connection, the log-in's answer stays away past the link's
// wait, or the instrument ends the session. A retried connection takes the
// writes that follow. The session is never up unless the first CONNACK on
// its connection accepted the log-in, and it ends with no timer left.
VK7_FUZZ_TARGET(cloudsession)
{
    static Broker *broker = new Broker;
    broker->run(data);
}

// A panel's mixing script run against the 747 board model. A script the
// range check refuses sends the board nothing; one that runs sends only
// speeds the run command's byte of rpm / 25 carries and heater targets below
// the overheat limit of 50 degrees, and a stop request ends it once the step
// in progress is done.
VK7_FUZZ_TARGET(panelrun)
{
    const QString script = QString::fromUtf8(data);
    const QVector<QString> commands = ChipCtl::anaCMDs(script);
    Cost longest;
    const Cost total = scriptCost(commands, &longest);
    const bool refused = !ChipCtl::refusedCommand(script).isEmpty();
    const bool whole = total.ms <= kRunMs && total.syncs <= kRunSyncs;
    if (!refused && !whole && (longest.ms > kRunMs || longest.syncs > kRunSyncs))
        return; // a step too long to wait for; the parse is panelscript's

    Budget budget;
    budget.restart();
    Board board;
    if (!board.ok())
        fail("no board model on its pseudo-terminal");
    // The controllers' own queries.
    const int before = board.received(budget.bound(kStepWaitMs)).size();
    ChipCtl ctl(script, board.devices(), 1);
    ctl.Start();
    if (!refused && !whole) {
        QElapsedTimer waited;
        waited.start();
        while (board.written() <= before && ctl.isRunning() && !waited.hasExpired(kStopAfterMs))
            QThread::usleep(100);
        ctl.Stop();
        if (!ctl.wait(kStopWaitMs))
            fail("a stop request did not end the run");
    } else if (!ctl.wait(budget.bound(kRunWaitMs))) {
        ctl.Stop();
        if (!ctl.wait(kStopWaitMs))
            fail("a stop request did not end the run");
    }

    const QList<QByteArray> frames = board.received(budget.bound(kStepWaitMs));
    for (int i = 0; i < frames.size(); ++i) {
        const QByteArray &f = frames.at(i);
        const uchar cmd = uchar(f.at(1));
        if (i < before || cmd == 0xA0)
            continue;
        if (refused)
            fail("a script the range check refuses sent the board a frame");
        if (!scriptCommand(cmd))
            fail("a script sent the board a command no keyword sends");
        if ((cmd == 0x14 || cmd == 0x15 || cmd == 0x17) && value(f) > 255 * 25)
            fail("a script sent a speed the run command cannot carry");
        if (cmd == 0x31 && value(f) >= 5000)
            fail("a script sent a heater target at or above the overheat limit");
    }
    GlobalVariable::gs_mixErrInfo = QString();
}
