/*
 * Runs a password-protected mosquitto broker on a loopback port in a temporary directory, plus a
 * mosquitto_sub process on the server topic. start() writes the password file, picks a port,
 * launches the broker and waits for its log to report it running, then starts the subscriber and
 * returns only once a published probe comes back through it. Messages are read by buffering the
 * subscriber's "topic hexpayload" lines into decoded payloads. The command-line tools do
 * publishing and password changes, so every call blocks until its tool finishes.
 */
#include "mosquittobroker.h"

#include <QDebug>
#include <QFile>
#include <QTcpServer>
#include <QTest>

#include <csignal>

const char *const MosquittoBroker::kUser = "orbexa";
const char *const MosquittoBroker::kPassword = "hlaf@imxansp.prs";

namespace {
const char kTester[] = "tester";
const char kTesterPassword[] = "tester-pw";
const char kServerTopic[] = "orbexa_mqtt_server";

// True only when the tool exits normally with code 0 within 20 s; a program that cannot start also
// fails the wait.
bool runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

MosquittoBroker::~MosquittoBroker()
{
    // The subscriber is stopped before the broker; each gets a terminate, then a kill if it has
    // not finished within 5 s.
    for (QProcess *p : {&m_sub, &m_broker}) {
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
    }
}

bool MosquittoBroker::writePasswords(const QString &instrumentPassword)
{
    const QString file = m_dir.filePath(QStringLiteral("passwd"));
    // Removed so that the -c run below creates the file afresh rather than adding to an old one.
    QFile::remove(file);
    // mosquitto reads its files after dropping root for its own user: it may
    // pass through the folder and read the hashes, nothing more.
    QFile::setPermissions(m_dir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup
                                  | QFile::ExeOther);
    // The first run creates the file with the instrument's user; the second adds the tester's
    // account. The second runs only if the first succeeded.
    const bool written = runTool(QStringLiteral("mosquitto_passwd"),
                                 {QStringLiteral("-b"), QStringLiteral("-c"), file,
                                  QString::fromLatin1(kUser), instrumentPassword})
            && runTool(QStringLiteral("mosquitto_passwd"),
                       {QStringLiteral("-b"), file, QString::fromLatin1(kTester),
                        QString::fromLatin1(kTesterPassword)});
    // Made readable by group and others only after both users are written, so the broker can read
    // it under its own user.
    return written
            && QFile::setPermissions(file,
                                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                             | QFile::ReadOther);
}

QStringList MosquittoBroker::clientArgs() const
{
    // Arguments every client tool shares: the broker's address and port, logged in as the tester.
    return {QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
            QStringLiteral("-p"), QString::number(m_port),
            QStringLiteral("-u"), QString::fromLatin1(kTester),
            QStringLiteral("-P"), QString::fromLatin1(kTesterPassword)};
}

bool MosquittoBroker::start()
{
    if (!m_dir.isValid() || !writePasswords(QString::fromLatin1(kPassword)))
        return false;
    // The free port is looked up, then taken by mosquitto: another test may
    // take it in between, so a port found in use is looked up again.
    for (int attempt = 0;; ++attempt) {
        {
            // Listening on port 0 lets the system pick a free port; the probe closes at the end of
            // this block so mosquitto can bind it.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return false;
            m_port = probe.serverPort();
        }
        QFile conf(m_dir.filePath(QStringLiteral("mosquitto.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            return false;
        conf.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous false\npassword_file %2\n"
                                  "log_dest stdout\nlog_type all\npersistence false\n")
                           .arg(m_port)
                           .arg(m_dir.filePath(QStringLiteral("passwd")))
                           .toUtf8());
        conf.close();
        // Line-buffered, so the log can be read while the broker runs.
        m_log.clear();
        m_broker.setProcessChannelMode(QProcess::MergedChannels);
        m_broker.start(QStringLiteral("stdbuf"),
                       {QStringLiteral("-oL"), QStringLiteral("mosquitto"), QStringLiteral("-c"),
                        conf.fileName()});
        if (!m_broker.waitForStarted(10000))
            return false;
        // Waits up to 20 s for either line; the loop is left only when the broker reports running
        // and the port was not taken.
        if (QTest::qWaitFor([this] {
                return log().contains(QLatin1String(" running"))
                        || log().contains(QLatin1String("Address already in use"));
            }, 20000)
            && !log().contains(QLatin1String("Address already in use")))
            break;
        const bool taken = log().contains(QLatin1String("Address already in use"));
        m_broker.kill();
        m_broker.waitForFinished(10000);
        // Retries only when the port was taken, at most five attempts in all (attempt 0 to 4); any
        // other failure gives up at once.
        if (!taken || attempt == 4) {
            qWarning().noquote() << "mosquitto did not come up:" << log();
            return false;
        }
    }

    // The -F format prints each message as its topic, a blank and the payload in hex, one per
    // line.
    m_sub.start(QStringLiteral("mosquitto_sub"),
                clientArgs()
                        + QStringList {QStringLiteral("-t"), QString::fromLatin1(kServerTopic),
                                       QStringLiteral("-F"), QStringLiteral("%t %x")});
    if (!m_sub.waitForStarted(10000))
        return false;
    // Subscribed once a probe comes back.
    const QByteArray probe("probe");
    // Up to 50 probes, each waited for 500 ms, so about 25 s before giving up; non-matching
    // messages seen meanwhile are dropped.
    for (int i = 0; i < 50; ++i) {
        publish(QString::fromLatin1(kServerTopic), probe);
        if (waitForServerMessage([&](const QByteArray &m) { return m == probe; }, nullptr, 500))
            return true;
    }
    return false;
}

QString MosquittoBroker::log()
{
    // Appends whatever the broker wrote since the last call, so the returned log keeps growing.
    m_log += QString::fromUtf8(m_broker.readAll());
    return m_log;
}

QList<QByteArray> MosquittoBroker::takeServerMessages()
{
    m_subOut += m_sub.readAllStandardOutput();
    int nl;
    // Only complete lines are handled; a partial last line stays in m_subOut until its newline
    // arrives.
    while ((nl = m_subOut.indexOf('\n')) >= 0) {
        const QByteArray line = m_subOut.left(nl);
        m_subOut.remove(0, nl + 1);
        const int blank = line.indexOf(' ');
        // Lines of other topics are skipped; the text after the first blank is decoded from hex.
        if (blank > 0 && line.left(blank) == kServerTopic)
            m_pending.append(QByteArray::fromHex(line.mid(blank + 1)));
    }
    QList<QByteArray> out = m_pending;
    m_pending.clear();
    return out;
}

bool MosquittoBroker::waitForServerMessage(const std::function<bool(const QByteArray &)> &match,
                                           QList<QByteArray> *before, int timeoutMs)
{
    // Messages that come after the match are put back in m_pending for the next take; on timeout
    // every message read is consumed and lands in *before.
    bool found = false;
    QList<QByteArray> seen;
    // found says what came; the wait's own answer adds nothing to it.
    static_cast<void>(QTest::qWaitFor(
            [&] {
                QList<QByteArray> now = takeServerMessages();
                while (!now.isEmpty()) {
                    const QByteArray m = now.takeFirst();
                    if (match(m)) {
                        found = true;
                        m_pending = now;
                        return true;
                    }
                    seen.append(m);
                }
                return false;
            },
            timeoutMs));
    if (before)
        *before = seen;
    return found;
}

bool MosquittoBroker::publish(const QString &topic, const QByteArray &payload)
{
    // The payload goes through a file so that any bytes reach the broker unchanged via -f.
    const QString file = m_dir.filePath(QStringLiteral("payload"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(payload) != payload.size())
        return false;
    f.close();
    return runTool(QStringLiteral("mosquitto_pub"),
                   clientArgs()
                           + QStringList {QStringLiteral("-t"), topic, QStringLiteral("-f"), file});
}

bool MosquittoBroker::setInstrumentPassword(const QString &password)
{
    if (!writePasswords(password))
        return false;
    // The broker re-reads its password file on a hang-up signal, in its own
    // time: it has once the instrument's user gets in with the new password.
    if (::kill(pid_t(m_broker.processId()), SIGHUP) != 0)
        return false;
    // An empty (-n) message published as the instrument's user with the new password; qWaitFor
    // retries it until accepted or 30 s pass.
    const QStringList probe = {QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                               QStringLiteral("-p"), QString::number(m_port),
                               QStringLiteral("-u"), QString::fromLatin1(kUser),
                               QStringLiteral("-P"), password,
                               QStringLiteral("-t"), QStringLiteral("probe/password"),
                               QStringLiteral("-n")};
    return QTest::qWaitFor([&] { return runTool(QStringLiteral("mosquitto_pub"), probe); }, 30000);
}
