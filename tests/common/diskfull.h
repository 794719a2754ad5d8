#ifndef DISKFULL_H
#define DISKFULL_H

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

// Runs this test program's child `name` (TestRegistry::addChild) with every
// write below `folder` failing with ENOSPC, as on a full disk; answers its
// exit code (-1 when it did not finish) and, when asked, what it printed.
inline int runOnFullDisk(const char *name, const QString &folder,
                         const QStringList &arguments = QStringList(), QByteArray *output = nullptr)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VK7_DISKFULL_PRELOAD));
    env.insert(QStringLiteral("VK7_DISKFULL"), folder);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                QStringList {QStringLiteral("--child"), QLatin1String(name)} + arguments);
    const bool done = child.waitForFinished(300000);
    if (output)
        *output = child.readAll();
    return done && child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

#endif // DISKFULL_H
