#ifndef CHILDCUT_H
#define CHILDCUT_H

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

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

#ifdef VK7_SYNC_RECORDER
// Runs this test program's child `name` with `arguments` to its end under the
// sync recorder, which the child points at its files (VK7_SYNC_RECORD,
// VK7_SYNC_IMAGE). Its exit code, -1 when it did not end; its output to *out.
inline int runChildRecorded(const char *name, const QStringList &arguments,
                            QByteArray *out = nullptr)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VK7_SYNC_RECORDER));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList {QStringLiteral("--child"), QLatin1String(name)} + arguments);
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit)
        return -1;
    if (out)
        *out = child.readAllStandardOutput();
    return child.exitCode();
}
#endif

#endif // CHILDCUT_H
