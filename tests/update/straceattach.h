#ifndef STRACEATTACH_H
#define STRACEATTACH_H

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

// strace watching this process, for a test that checks its own system calls.
// A kernel that refuses the attach (ptrace barred: "Operation not permitted")
// is the one reason such a test does not run; its skip says so in
// refusedSkip()'s words, the only skip the test command allows
// (scripts/skips.py). A strace slow to come up is waited for; one that ends
// for any other reason, or never attaches, fails the test.
namespace StraceAttach {

enum Outcome { Attached, Refused, Failed };

// The line in which strace says the kernel refused its attach, without the
// folder strace was started from; empty when none.
inline QByteArray kernelRefusal(const QByteArray &said)
{
    static const QRegularExpression refused(
            QStringLiteral("^(?:\\S*/)?(strace: attach: ptrace\\(PTRACE_(SEIZE|ATTACH), \\d+\\): "
                           "Operation not permitted)$"),
            QRegularExpression::MultilineOption);
    return refused.match(QString::fromLocal8Bit(said)).captured(1).toLocal8Bit();
}

// The skip's words for a refused attach: strace's own line quoted.
inline QByteArray refusedSkip(const QByteArray &said)
{
    return "the kernel refused strace's attach: " + kernelRefusal(said);
}

// Starts tracer as strace with arguments on this process and waits until it
// has attached or has ended, at most boundMs (then it is ended); *said gets
// what it printed.
inline Outcome attach(QProcess &tracer, const QString &strace, const QStringList &arguments,
                      QByteArray *said, int boundMs = 300000)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C")); // the words looked for
    tracer.setProcessEnvironment(environment);
    tracer.start(strace,
                 QStringList(arguments) << QStringLiteral("-p")
                                        << QString::number(QCoreApplication::applicationPid()));
    const auto attached = [said] { return said->contains(" attached"); };
    const bool settled = QTest::qWaitFor(
            [&] {
                *said += tracer.readAllStandardError();
                return attached() || tracer.state() == QProcess::NotRunning;
            },
            boundMs);
    *said += tracer.readAllStandardError();
    if (attached())
        return Attached;
    if (settled) // it ended
        return kernelRefusal(*said).isEmpty() ? Failed : Refused;
    tracer.kill(); // not attached within the bound
    tracer.waitForFinished(10000);
    *said += tracer.readAllStandardError();
    return Failed;
}

} // namespace StraceAttach

#endif // STRACEATTACH_H
