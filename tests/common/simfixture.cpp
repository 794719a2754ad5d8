/*
 * Runs the program named by K7SIM on a test root and talks to it. The constructor writes any
 * scenario, starts the process and polls for its ready file. command opens a fresh local socket
 * for each line. stop asks the program to end through command, and the destructor calls stop on a
 * running process and kills it when stop fails.
 */
#include "simfixture.h"

#include "temproot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLocalSocket>

namespace {
// Real time: how long a process may take to come up or go down, not instrument time.
const int kStartMs = 10000;
// This bounds both the wait after a stop request and the wait after a kill.
const int kStopMs = 5000;
const int kAnswerMs = 5000;
} // namespace

SimFixture::SimFixture(const TempRoot &root, const QJsonObject &scenario)
    : m_root(root.root())
{
    const QString program = qEnvironmentVariable("K7SIM");
    if (program.isEmpty()) {
        m_error = QStringLiteral("K7SIM is not set");
        return;
    }
    QStringList args {QStringLiteral("--root"), m_root};
    if (!scenario.isEmpty()) {
        // Outside the instrument's own tree, where nothing on the device would see it.
        const QString file = m_root + QStringLiteral("/k7sim-scenario.json");
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(scenario).toJson()) < 0) {
            m_error = file + QStringLiteral(": ") + f.errorString();
            return;
        }
        args << QStringLiteral("--scenario") << file;
    }
    const QString readyFile = m_root + QStringLiteral("/run/k7sim.ready");
    // A ready file left from an earlier run in this root would otherwise pass as ready at once.
    QFile::remove(readyFile);
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
    m_process.start(program, args);
    if (!m_process.waitForStarted(kStartMs)) {
        m_error = m_process.errorString();
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(readyFile)) {
        if (m_process.state() == QProcess::NotRunning || waited.hasExpired(kStartMs)) {
            m_error = QStringLiteral("k7sim did not come up");
            return;
        }
        // Polls every 10 ms; waitForFinished returns early if the process exits, and the state
        // check then catches it.
        m_process.waitForFinished(10);
    }
    m_ready = true;
}

SimFixture::~SimFixture()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    if (!stop()) {
        m_process.kill();
        m_process.waitForFinished(kStopMs);
    }
}

QString SimFixture::command(const QString &line)
{
    QLocalSocket socket;
    socket.connectToServer(m_root + QStringLiteral("/run/k7sim.ctl"));
    if (!socket.waitForConnected(kAnswerMs))
        return QString();
    socket.write(line.toUtf8() + '\n');
    QElapsedTimer waited;
    waited.start();
    // Waits for a whole line, with each wait bounded and the total too; any timeout yields the
    // empty string, the same result as an empty answer.
    while (!socket.canReadLine()) {
        if (waited.hasExpired(kAnswerMs) || !socket.waitForReadyRead(kAnswerMs))
            return QString();
    }
    return QString::fromUtf8(socket.readLine()).trimmed();
}

bool SimFixture::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    // The answer to stop is ignored and only the process's exit decides the result; m_ready stays
    // set if the process does not exit in time.
    command(QStringLiteral("stop"));
    if (!m_process.waitForFinished(kStopMs))
        return false;
    m_ready = false;
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}
