#ifndef CHILDCUT_H
#define CHILDCUT_H

#include <QCoreApplication>
#include <QProcess>
#include <QString>

// Runs this test program's child `name` with `argument` until it reports
// "cut" (it stopped for good at the seam under test), then kills it with
// SIGKILL, as a power cut would. False when it never reached the seam.
inline bool killChildAtCut(const char *name, const QString &argument)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QLatin1String(name), argument});
    if (!child.waitForStarted(60000))
        return false;
    QByteArray out;
    while (!out.contains('\n') && child.state() == QProcess::Running) {
        child.waitForReadyRead(1000);
        out += child.readAllStandardOutput();
    }
    child.kill();
    child.waitForFinished(60000);
    return out == "cut\n";
}

#endif // CHILDCUT_H
