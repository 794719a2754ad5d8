#ifndef DISKFULL_H
#define DISKFULL_H

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QtDebug>

// Runs this test program with `arguments` and the preload that fails every
// write below `folder` with ENOSPC, as on a full disk (an empty folder: none
// yet, until the run calls fillDisk()); answers its exit code (-1 when it did
// not finish) and, when asked, what it printed.
inline int runWithFullDiskPreload(const QStringList &arguments, const QString &folder,
                                  QByteArray *output)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VK7_DISKFULL_PRELOAD));
    env.insert(QStringLiteral("VK7_DISKFULL"), folder);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    const bool done = child.waitForFinished(300000);
    const QByteArray printed = child.readAll();
    if (output)
        *output = printed;
    const int code = done && child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    // Why the child failed, beside the comparison of its exit code.
    if (code != 0)
        qWarning().noquote() << "the run under the preload ended with" << code << ":" << printed;
    return code;
}

// Runs this test program's child `name` (TestRegistry::addChild) with every
// write below `folder` failing with ENOSPC, as on a full disk; answers its
// exit code (-1 when it did not finish) and, when asked, what it printed.
inline int runOnFullDisk(const char *name, const QString &folder,
                         const QStringList &arguments = QStringList(), QByteArray *output = nullptr)
{
    return runWithFullDiskPreload(QStringList {QStringLiteral("--child"), QLatin1String(name)}
                                          + arguments,
                                  folder, output);
}

// A screen needs the test program's own GUI application, which a child has
// not: the test function runs again in a program of its own under the
// preload, and there fills the disk itself once its fixture stands.
inline int rerunOnFullDisk(const char *testClass, const char *function,
                           QByteArray *output = nullptr)
{
    return runWithFullDiskPreload({QLatin1String(testClass), QLatin1String(function)}, QString(),
                                  output);
}

// The row of a test function now running, run again as rerunOnFullDisk() does.
inline int rerunRowOnFullDisk(const char *testClass, const char *function,
                              QByteArray *output = nullptr)
{
    const QByteArray row = QByteArray(function) + ':' + QTest::currentDataTag();
    return rerunOnFullDisk(testClass, row.constData(), output);
}

// True in a run made by runOnFullDisk() or rerunOnFullDisk().
inline bool underFullDiskPreload()
{
    return qEnvironmentVariableIsSet("VK7_DISKFULL");
}

// The ways the disk below the folder fails that leave a save's file as it
// was: "nospace" (every write refused with ENOSPC), "short" (a write takes
// half of its bytes and says so, until a last byte is refused with ENOSPC),
// "lost" (a write takes half of its bytes and reports them all), "sync"
// (fsync and fdatasync fail with EIO, a file's and a folder's), "rename" (a
// rename in or out of it fails with EIO). One more, "foldersync", fails only
// a folder's sync: the file is put in place, but whether it is on the disk
// is not known. The preload stops a run at a name it does not know, with
// exit code 121.
inline const QStringList &diskFaults()
{
    static const QStringList faults {QStringLiteral("nospace"), QStringLiteral("short"),
                                     QStringLiteral("lost"), QStringLiteral("sync"),
                                     QStringLiteral("rename")};
    return faults;
}

// From now on the disk below folder fails as `fault` says (an empty folder:
// none does).
inline void fillDisk(const QString &folder, const QString &fault = QStringLiteral("nospace"))
{
    qputenv("VK7_DISKFULL_FAULT", fault.toLatin1());
    qputenv("VK7_DISKFULL", QFile::encodeName(folder));
}

#endif // DISKFULL_H
