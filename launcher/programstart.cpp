#include "programstart.h"

#include "launcherglobals.h"

#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Launcher {

namespace {

constexpr int kStartWindowSeconds = 30;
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

} // namespace

QString pidFilePath()
{
    return Platform::path(QStringLiteral("/var/run/VantorialK7.pid"));
}

bool startAndWatch(const QString &program)
{
    // A file left from an earlier run says nothing about this start.
    QFile::remove(pidFilePath());
    Command command;
    command.program = program;
    command.arguments = QStringList {QStringLiteral("-qws")};
    command.workingDirectory = QDir::currentPath();
    qint64 pid = 0;
    if (!CommandRunner::startDetached(command, &pid)) {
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
        if (pidInFile() == pid)
            return true;
        if (!CommandRunner::isProcessRunning(pid)) {
            const bool started = pidInFile() == pid;
            if (!started)
                qWarning() << program << "ended before it came up";
            return started;
        }
        if (since.elapsed() >= windowMs)
            return true;
        Clock::sleepMs(kPollMs);
    }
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
        if (!present(old))
            return false; // the last copy stays for a restore to replace
        QFile::remove(current);
    }
    if (present(old))
        return startAndWatch(old);
    return false;
}

} // namespace Launcher
