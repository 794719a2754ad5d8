#include "programstart.h"

#include "devicelinks.h"
#include "launcherglobals.h"

#include "common.h"

#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>

namespace Launcher {

namespace {

volatile std::sig_atomic_t g_endAsked = 0;

void askEnd(int)
{
    g_endAsked = 1;
}

// While a copy is watched, SIGTERM and SIGINT end the watch and the copy with
// it: a launcher told to go leaves no half-started program behind.
class EndSignals
{
public:
    EndSignals()
    {
        struct sigaction action = {};
        action.sa_handler = askEnd;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, &m_term);
        sigaction(SIGINT, &action, &m_int);
    }
    ~EndSignals()
    {
        sigaction(SIGTERM, &m_term, nullptr);
        sigaction(SIGINT, &m_int, nullptr);
    }

private:
    struct sigaction m_term = {};
    struct sigaction m_int = {};
};

// The longest start the instrument may take before it first waits for a
// person: the board's answer (60 s) and a firmware download with its restart,
// the optical adjustment (up to 63 flashes of 9 s), the drawer, lamp and
// stability checks with their three tries, and the services. A copy silent
// for longer hangs.
constexpr int kStartWindowSeconds = 30 * 60;
// A copy must still run this long after it came up: one that falls over at
// its first screen is no good copy.
constexpr int kSettleMs = 2000;
constexpr int kStopGraceMs = 5000;
constexpr int kPollMs = 100;

bool present(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

qint64 pidInFile()
{
    QFile file(pidFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 pid = file.read(32).trimmed().toLongLong(&ok);
    return ok ? pid : 0;
}

// Ends a copy this launcher started: asked first, then killed.
void stop(qint64 pid)
{
    ::kill(pid_t(pid), SIGTERM);
    Clock::ElapsedTimer since;
    since.start();
    while (CommandRunner::isProcessRunning(pid) && since.elapsed() < kStopGraceMs)
        Clock::sleepMs(kPollMs);
    if (CommandRunner::isProcessRunning(pid))
        ::kill(pid_t(pid), SIGKILL);
}

// Whether pid keeps running for ms; false too when the launcher is told to end.
bool keepsRunning(qint64 pid, int ms)
{
    Clock::ElapsedTimer since;
    since.start();
    while (since.elapsed() < ms && !g_endAsked) {
        if (!CommandRunner::isProcessRunning(pid))
            return false;
        Clock::sleepMs(kPollMs);
    }
    return !g_endAsked && CommandRunner::isProcessRunning(pid);
}

} // namespace

QString pidFilePath()
{
    return Platform::path(QStringLiteral("/var/run/VantorialK7.pid"));
}

namespace {

bool watchStart(const QString &program)
{
    // A file left from an earlier run says nothing about this start.
    QFile::remove(pidFilePath());
    // Taken from before the copy starts: an end asked the moment it started
    // must still stop it, not end the launcher and leave the copy behind.
    const EndSignals endSignals;
    if (g_endAsked)
        return false;
    Command command;
    command.program = program;
    command.arguments = QStringList {QStringLiteral("-qws")};
    command.workingDirectory = QDir::currentPath();
    qint64 pid = 0;
    // The copy leaves its predecessor to this watch (selectProgram); only
    // the copy is told so.
    qputenv(kLauncherWatchVariable, "1");
    const bool started = CommandRunner::startDetached(command, &pid);
    qunsetenv(kLauncherWatchVariable);
    if (!started) {
        qWarning() << "cannot start" << program;
        return false;
    }
    if (pid <= 0)
        return true; // recorded on a host: nothing to watch
    const qint64 windowMs = qint64(DeviceSettingIni::Instance()->getSeconds(
                                    QStringLiteral("startwindow"), kStartWindowSeconds))
            * 1000;
    Clock::ElapsedTimer since;
    since.start();
    for (;;) {
        if (g_endAsked) {
            qWarning() << "told to end: stopping" << program;
            stop(pid);
            return false;
        }
        // Read before the pid file: a copy that came up within its window
        // counts even when the launcher got the processor late to look.
        const bool windowOver = since.elapsed() >= windowMs;
        if (pidInFile() == pid) {
            if (keepsRunning(pid, kSettleMs))
                return true;
            if (g_endAsked)
                continue; // stopped above, came up or not
            qWarning() << program << "ended right after it came up";
            return false;
        }
        if (!CommandRunner::isProcessRunning(pid)) {
            qWarning() << program << "ended before it came up";
            return false;
        }
        if (windowOver) {
            qWarning() << program << "did not come up within" << windowMs / 1000 << "s: stopped";
            stop(pid);
            return false;
        }
        Clock::sleepMs(kPollMs);
    }
}

} // namespace

bool startAndWatch(const QString &program)
{
    // The copy checks the board at its start: the launcher's own board line
    // is shut first and stays shut while the copy runs.
    releaseDevices();
    if (watchStart(program))
        return true;
    devicesBack();
    return false;
}

bool endAsked()
{
    return g_endAsked != 0;
}

bool selectProgram(const QString &dir)
{
    const QString current = dir + QStringLiteral("/VantorialK7");
    const QString old = dir + QStringLiteral("/VantorialK7_old");
    if (present(current)) {
        if (startAndWatch(current)) {
            if (present(old))
                QFile::remove(old);
            return true;
        }
        if (endAsked() || !present(old))
            return false; // the last copy stays for a restore to replace
        QFile::remove(current);
    }
    if (present(old) && !endAsked())
        return startAndWatch(old);
    return false;
}

} // namespace Launcher
