/*
 * Starts outside tools: on a device every command runs through QProcess, while a host build runs
 * for real only the tools listed in runsOnHost whose paths stay in the root, and journals every
 * other command and answers it from a scripted result. run() and runToEnd() block until the tool
 * ends or times out; startCommand() returns a ProcessHandle whose output and finished signals come
 * either from a real QProcess or from a single-shot timer on the scaled clock that replays the
 * scripted answer. Scripted answers are looked up first in the in-memory table, then in a
 * per-program file under the root, and otherwise default to exit 0.
 */
#include "commandrunner.h"
#include "clock.h"
#include "platformroot.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

#include <mutex>

#include <signal.h>

namespace {

// Guards g_scripted, which setScriptedResult and clearScriptedResults change from any thread.
std::mutex g_mutex;
// Keyed by base name, so "/bin/sync" and "sync" share one answer.
QHash<QString, CommandResult> g_scripted;

QString baseName(const QString &program)
{
    return QFileInfo(program).fileName();
}

// An argument with no whitespace, quote or backslash stays bare, and an empty one is quoted so it
// still shows in the journal. A newline counts as whitespace and becomes \n, so each journal entry
// stays on one line: he said "hi" turns into "he said \"hi\"".
QString quoted(const QString &arg)
{
    if (!arg.isEmpty() && !arg.contains(QRegExp(QStringLiteral("[\\s'\"\\\\]"))))
        return arg;
    QString q = arg;
    q.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    q.replace(QLatin1Char('"'), QLatin1String("\\\""));
    q.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Masks by position in arguments. The timestamp is the instrument's wall time, offset included,
// not the host's.
QString journalLine(const Command &c, const QString &how)
{
    QStringList parts;
    parts << baseName(c.program);
    for (int i = 0; i < c.arguments.size(); ++i)
        parts << (c.secretArguments.contains(i) ? QStringLiteral("***")
                                                : quoted(c.arguments.at(i)));
    QString line = Clock::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + how
            + QLatin1Char(' ') + parts.join(QLatin1Char(' '));
    if (!c.input.isEmpty())
        line += QStringLiteral(" <<< ")
                + (c.secretInput ? QStringLiteral("***") : quoted(QString::fromUtf8(c.input)));
    return line;
}

// Opens in append mode on every call; when the file cannot be opened the line is dropped.
void writeJournal(const QString &line)
{
    const QString file = CommandRunner::journalPath();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        f.write(line.toUtf8());
        f.write("\n");
    }
}

// The table lock is released before the file is read. A result read from a file is marked finished
// except for "timeout", and its exit code is 0 when nothing is found.
CommandResult scriptedResult(const QString &program)
{
    const QString name = baseName(program);
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = g_scripted.constFind(name);
        if (it != g_scripted.constEnd())
            return it.value();
    }
    CommandResult r;
    r.exitCode = 0;
    QFile f(Platform::path(QStringLiteral("/var/lib/k7sim/answers/") + name));
    r.started = true;
    r.finished = true;
    if (f.open(QIODevice::ReadOnly)) {
        // simplified() strips the newline that readLine keeps. A file "0 2000" gives exit 0,
        // ending after 2000 instrument ms, and the lines after it become the output.
        const QList<QByteArray> head = f.readLine().simplified().split(' ');
        // "timeout": the tool does not end within its wait (a DHCP with no server).
        if (head.value(0) == "timeout") {
            r.finished = false;
            r.exitCode = -1;
            r.finishAfterMs = -1; // started without a wait: it never ends by itself
            return r;
        }
        // "<exit code> [<end after ms>|never]"
        r.exitCode = head.value(0).toInt();
        if (head.size() > 1)
            r.finishAfterMs = head.at(1) == "never" ? -1 : head.at(1).toInt();
        r.output = f.readAll();
    }
    return r;
}

// Every path argument of a tool that runs on the host must lie in the root. A
// relative one is resolved the way the tool will: against its working directory.
bool argumentsStayInRoot(const Command &c)
{
    // "-sOutputFile=out.pdf" is checked as out.pdf, "-o/tmp/x" as /tmp/x, and 7za's relative
    // "-oout" as out. Any other switch is skipped.
    const QString workDir = QDir(QDir::currentPath()).absoluteFilePath(c.workingDirectory);
    if (!Platform::isInsideRoot(workDir))
        return false;
    for (const QString &a : c.arguments) {
        QString p = a;
        if (p.startsWith(QLatin1String("-sOutputFile=")))
            p = p.mid(int(qstrlen("-sOutputFile=")));
        else if (p.startsWith(QLatin1Char('-')) && p.size() > 2 && p.at(2) == QLatin1Char('/'))
            p = p.mid(2); // 7za packs "-o<dir>" and "-w<dir>" switches with their path
        else if (baseName(c.program) == QLatin1String("7za") && p.size() > 2
                 && (p.startsWith(QLatin1String("-o")) || p.startsWith(QLatin1String("-w"))))
            p = p.mid(2);
        else if (p.startsWith(QLatin1Char('-')))
            continue;
        // An absolute path is kept as it stands; a relative one is joined to workDir.
        if (!Platform::isInsideRoot(QDir(workDir).absoluteFilePath(p)))
            return false;
    }
    return true;
}

// The real milliseconds a tool that runs for real is given: its work takes
// the machine's time whatever the instrument's scale, so a fast clock never
// shortens the wait below the one the caller named (a slow one lengthens it).
int toolWaitMs(int instrumentMs)
{
    // At scale 0.1 a 60000 wait stays 60000 real ms, and at scale 2 it becomes 120000. A negative
    // wait stays -1, which QProcess takes as no limit.
    return instrumentMs < 0 ? -1 : qMax(instrumentMs, Clock::scaled(instrumentMs));
}

} // namespace

namespace CommandRunner {

bool runsOnHost(const QString &program)
{
    // cp and rm copy and delete files as the file manager asks; they run only
    // when every path they are given lies in the root.
    static const QStringList tools
            = {QStringLiteral("7za"),  QStringLiteral("gs"), QStringLiteral("sync"),
               QStringLiteral("find"), QStringLiteral("cp"), QStringLiteral("rm")};
    // Matches by base name, so any directory in front of these names qualifies.
    return tools.contains(baseName(program));
}

QString journalPath()
{
    return Platform::path(QStringLiteral("/var/log/commands.log"));
}

QStringList journal()
{
    QFile f(journalPath());
    if (!f.open(QIODevice::ReadOnly))
        return QStringList();
    // SkipEmptyParts drops the empty piece after the final newline.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void setScriptedResult(const QString &program, const CommandResult &result)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Forced to started and finished so that ok() depends only on the exit code.
    CommandResult r = result;
    r.started = true;
    r.finished = true;
    g_scripted.insert(baseName(program), r);
}

void clearScriptedResults()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_scripted.clear();
}

// The handle has no parent and is deleted here; its destructor kills a process still alive.
int runToEnd(const QString &program, const QStringList &arguments, int waitMs)
{
    Command c;
    c.program = program;
    c.arguments = arguments;
    ProcessHandle *h = start(c);
    int code = -1;
    // Connected before waiting so that a finished emitted inside waitForFinished sets code.
    QObject::connect(h, &ProcessHandle::finished, [&code](int exitCode) { code = exitCode; });
    // A scripted command that never ends runs out the wait, and terminate() then ends it with -1.
    if (!h->waitForFinished(waitMs)) {
        h->terminate();
        code = -1;
    }
    delete h;
    return code;
}

CommandResult run(const QString &program, const QStringList &arguments, int timeoutMs)
{
    Command c;
    c.program = program;
    c.arguments = arguments;
    c.timeoutMs = timeoutMs;
    return run(c);
}

CommandResult run(const Command &command)
{
    // On a device everything runs; on a host only listed tools whose paths all stay in the root
    // do.
    const bool real
            = Platform::isDevice() || (runsOnHost(command.program) && argumentsStayInRoot(command));
    if (!real) {
        writeJournal(journalLine(command, QStringLiteral("recorded")));
        CommandResult r = scriptedResult(command.program);
        r.recorded = true;
        return r;
    }

    if (!Platform::isDevice())
        writeJournal(journalLine(command, QStringLiteral("ran")));
    CommandResult r;
    QProcess p;
    if (!command.workingDirectory.isEmpty())
        p.setWorkingDirectory(command.workingDirectory);
    // On the host a tool is found on the host's PATH, never under /bin of the root.
    const QString program = Platform::isDevice() ? command.program : baseName(command.program);
    p.start(program, command.arguments);
    // This start wait is in real milliseconds and is not scaled.
    if (!p.waitForStarted(10000)) {
        r.error = p.errorString().toUtf8();
        return r;
    }
    r.started = true;
    if (!command.input.isEmpty())
        p.write(command.input);
    // Closing standard input lets a tool that reads it see its end.
    p.closeWriteChannel();
    // On timeout the tool is killed and finished stays false with exitCode -1, but whatever it has
    // written so far is returned.
    if (!p.waitForFinished(toolWaitMs(command.timeoutMs))) {
        p.kill();
        p.waitForFinished(1000);
        r.output = p.readAllStandardOutput();
        r.error = p.readAllStandardError();
        return r;
    }
    // A crash leaves finished false even though the exit code is read.
    r.finished = p.exitStatus() == QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.output = p.readAllStandardOutput();
    r.error = p.readAllStandardError();
    return r;
}

bool startDetached(const Command &command, qint64 *pid)
{
    if (pid)
        *pid = 0;
    const QFileInfo info(command.program);
    // Only an absolute path lying directly in appDir counts; cleanPath makes "a/./b" and "a/b"
    // compare equal.
    const bool ownProgram = Platform::isInsideRoot(command.program) && info.isAbsolute()
            && QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(Platform::appDir());
    if (!Platform::isDevice() && !ownProgram) {
        writeJournal(journalLine(command, QStringLiteral("recorded-detached")));
        // pid stays 0, and success is the scripted exit code.
        return scriptedResult(command.program).exitCode == 0;
    }
    if (!Platform::isDevice())
        writeJournal(journalLine(command, QStringLiteral("detached")));
    return QProcess::startDetached(command.program, command.arguments, command.workingDirectory,
                                   pid);
}

bool isProcessRunning(qint64 pid)
{
    // Signal 0 only tests delivery; it also fails for a process the caller may not signal.
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    // Whoever reaps it may not have yet: a zombie has ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state letter follows the last ')', since the command name may contain one; without a ')'
    // the process counts as running.
    const int close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

} // namespace CommandRunner

ProcessHandle::ProcessHandle(QObject *parent)
    : QObject(parent)
{ }

ProcessHandle::~ProcessHandle()
{
    // Disconnected first, so the kill does not reach end() and emit finished during destruction.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

void ProcessHandle::end(int exitCode)
{
    // Makes finished fire at most once, whether from the process, the timer or terminate().
    if (!m_running)
        return;
    m_running = false;
    // Keeps a pending scripted replay from firing after terminate().
    if (m_timer)
        m_timer->stop();
    emit finished(exitCode);
}

void ProcessHandle::terminate()
{
    if (!m_running)
        return;
    // A real process reports its end later through the QProcess finished connection; a scripted
    // one ends at once.
    if (m_process) {
        m_process->terminate();
        return;
    }
    end(-1);
}

bool ProcessHandle::waitForFinished(int instrumentMs)
{
    if (!m_running)
        return true;
    if (m_process) {
        // QProcess::waitForFinished delivers finished in this thread, which runs end() and clears
        // m_running.
        m_process->waitForFinished(toolWaitMs(instrumentMs));
        return !m_running;
    }
    QEventLoop loop;
    connect(this, &ProcessHandle::finished, &loop, &QEventLoop::quit);
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A negative wait starts no guard, so the loop runs until finished.
    if (instrumentMs >= 0)
        Clock::startTimer(&guard, instrumentMs);
    if (m_running)
        loop.exec();
    return !m_running;
}

ProcessHandle *startCommand(const Command &command, QObject *parent)
{
    auto *h = new ProcessHandle(parent);
    h->m_running = true;
    if (!Platform::isDevice()) {
        writeJournal(journalLine(command, QStringLiteral("recorded-started")));
        const CommandResult r = scriptedResult(command.program);
        h->m_scriptedOutput = r.output;
        h->m_scriptedExit = r.exitCode;
        // With finishAfterMs below 0 no timer is made, and the handle runs until terminate().
        if (r.finishAfterMs >= 0) {
            h->m_timer = new QTimer(h);
            h->m_timer->setSingleShot(true);
            QObject::connect(h->m_timer, &QTimer::timeout, h, [h] {
                if (!h->m_scriptedOutput.isEmpty())
                    emit h->output(h->m_scriptedOutput);
                h->end(h->m_scriptedExit);
            });
            Clock::startTimer(h->m_timer, r.finishAfterMs);
        }
        return h;
    }
    // A child of h, so it is deleted along with the handle.
    h->m_process = new QProcess(h);
    QProcess *p = h->m_process;
    if (!command.workingDirectory.isEmpty())
        p->setWorkingDirectory(command.workingDirectory);
    if (command.mergeErrors)
        p->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(p, &QProcess::readyReadStandardOutput, h,
                     [h, p] { emit h->output(p->readAllStandardOutput()); });
    QObject::connect(p, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), h,
                     [h](int code, QProcess::ExitStatus status) {
                         h->end(status == QProcess::NormalExit ? code : -1);
                     });
    // Only a failed start ends the handle here; a crash arrives through finished with -1.
    QObject::connect(p, &QProcess::errorOccurred, h, [h](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            h->end(-1);
    });
    p->start(command.program, command.arguments);
    if (!command.input.isEmpty())
        p->write(command.input);
    p->closeWriteChannel();
    return h;
}
