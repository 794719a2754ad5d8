#ifndef COMMANDRUNNER_H
#define COMMANDRUNNER_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The one way the program starts an outside tool: a program and its
// arguments, never a shell line built from data. On a host build only tools
// whose work stays inside the root run for real; every other command is
// written to $VK7_ROOT/var/log/commands.log (secrets masked) and answered
// from a script, so a test sees "reboot requested" instead of a reboot.
struct Command
{
    QString program;            // as the device spells it: "reboot", "/bin/sync", "7za"
    QStringList arguments;
    QByteArray input;           // written to the tool's standard input
    QList<int> secretArguments; // indexes of arguments masked in the journal
    bool secretInput = false;   // mask the standard input in the journal
    int timeoutMs = 60000;      // instrument milliseconds; <0 waits without limit
    QString workingDirectory;   // mapped path; empty = current directory
};

struct CommandResult
{
    bool started = false;  // the tool ran (or its scripted answer stood in)
    bool finished = false; // it ended by itself within the time-out
    int exitCode = -1;
    QByteArray output; // standard output
    QByteArray error;  // standard error
    bool recorded = false; // journaled and answered from the script instead of run

    bool ok() const { return started && finished && exitCode == 0; }
};

namespace CommandRunner {

CommandResult run(const Command &command);
CommandResult run(const QString &program, const QStringList &arguments = QStringList(),
                  int timeoutMs = 60000);

// Starts a program that outlives us (the launcher starting the application).
bool startDetached(const Command &command);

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
