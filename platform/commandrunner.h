#ifndef COMMANDRUNNER_H
#define COMMANDRUNNER_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The one way the program starts an outside tool: a program and its
// arguments, never a shell line built from data. On a host build only tools
// whose work stays inside the root run for real; every other command is
// written to $VK7_ROOT/var/log/commands.log (secrets masked) and answered
// from a script, so a test sees "reboot requested" instead of a reboot.
struct Command
{
    QString program; // as the device spells it: "reboot", "/bin/sync", "7za"
    QStringList arguments;
    QByteArray input; // written to the tool's standard input
    QList<int> secretArguments; // indexes of arguments masked in the journal
    bool secretInput = false; // mask the standard input in the journal
    // Instrument milliseconds; <0 waits without limit. A tool that runs for
    // real gets at least as many real milliseconds: its own work is not
    // faster on a fast instrument clock.
    int timeoutMs = 60000;
    QString workingDirectory; // mapped path; empty = current directory
    bool mergeErrors = false; // start(): standard error comes with the output
};

struct CommandResult
{
    bool started = false; // the tool ran (or its scripted answer stood in)
    bool finished = false; // it ended by itself within the time-out
    int exitCode = -1;
    QByteArray output; // standard output
    QByteArray error; // standard error
    bool recorded = false; // journaled and answered from the script instead of run
    // start() on a host: instrument milliseconds before the scripted process
    // ends; <0 = it never ends by itself. A script file gives it after the
    // exit code on the first line ("0 2000", "0 never").
    int finishAfterMs = 0;

    bool ok() const { return started && finished && exitCode == 0; }
};

class QProcess;
class QTimer;

// A tool started without waiting (a DHCP client, a dial-up daemon), owned by
// the thread that started it. On a host its output, exit code and timing
// come from the scripted answer, on the scaled clock.
class ProcessHandle : public QObject
{
    Q_OBJECT
public:
    ~ProcessHandle() override;

    bool isRunning() const { return m_running; }
    bool isRecorded() const { return m_process == nullptr; }
    // Asks it to end (SIGTERM); finished(-1) follows unless it already ended.
    void terminate();
    // Waits up to instrumentMs for the end; true once it has ended.
    bool waitForFinished(int instrumentMs);

signals:
    void output(const QByteArray &data);
    // exitCode is -1 when it did not end by itself (signal, crash).
    void finished(int exitCode);

private:
    friend ProcessHandle *startCommand(const Command &command, QObject *parent);
    explicit ProcessHandle(QObject *parent);
    void end(int exitCode);

    QProcess *m_process = nullptr;
    QTimer *m_timer = nullptr;
    QByteArray m_scriptedOutput;
    int m_scriptedExit = 0;
    bool m_running = false;
};

ProcessHandle *startCommand(const Command &command, QObject *parent);

namespace CommandRunner {

// Starts a tool without waiting; never null. The handle is a child of parent.
inline ProcessHandle *start(const Command &command, QObject *parent = nullptr)
{
    return startCommand(command, parent);
}

CommandResult run(const Command &command);
// Starts a tool and waits up to waitMs (instrument time; <0 without limit)
// for its end: its exit code, or -1 when it did not end by itself in time.
int runToEnd(const QString &program, const QStringList &arguments, int waitMs);
CommandResult run(const QString &program, const QStringList &arguments = QStringList(),
                  int timeoutMs = 60000);

// Starts a program that outlives us (the launcher starting the application).
// pid, when given, receives its process id (0 when it was only recorded).
// On a host only programs lying directly in the root's installation
// directory run; every other one is recorded.
bool startDetached(const Command &command, qint64 *pid = nullptr);

// True while the process pid exists and has not ended (a process that ended
// but was not yet reaped counts as ended).
bool isProcessRunning(qint64 pid);

// The tools that may really run on a host build (their paths are mapped).
bool runsOnHost(const QString &program);

// Host builds: the answer a recorded program gives (default: exit 0, no output).
// A file $VK7_ROOT/var/lib/k7sim/answers/<program> overrides it for other
// processes: first line the exit code, the rest standard output; a first
// line "timeout" answers as a tool that did not end within its wait.
void setScriptedResult(const QString &program, const CommandResult &result);
void clearScriptedResults();

// The journal of recorded commands, one line each.
QString journalPath();
QStringList journal();

} // namespace CommandRunner

#endif // COMMANDRUNNER_H
