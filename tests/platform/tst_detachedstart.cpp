/*
 * Starts a short shell script from several places under a temporary root through
 * CommandRunner::startDetached and checks, per data row, whether a positive process id comes back
 * and whether the journal's last line reads detached or recorded-detached. A script that was
 * started is then watched until it exits. A separate test checks isProcessRunning for zero, a
 * negative id and the test's own process id.
 */
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "temproot.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// A program that outlives us: on a host only one lying directly in the
// root's installation directory runs, and its process id comes back.
class tst_DetachedStart : public QObject
{
    Q_OBJECT

    static QString writeScript(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        // Half a second keeps the script alive for the first isProcessRunning check, then lets it
        // exit so that the wait below ends.
        f.write("#!/bin/sh\nsleep 0.5\n");
        f.close();
        // Owner execute permission lets the shebang line start the script.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

private slots:
    void onlyProgramsOfTheInstallationDirectoryRun_data()
    {
        QTest::addColumn<QString>("place"); // relative to the root
        QTest::addColumn<bool>("runs");
        QTest::newRow("installation directory") << "usr/local/VantorialK7/prog" << true;
        QTest::newRow("a sub-folder of it") << "usr/local/VantorialK7/sub/prog" << false;
        // The installation directory has to match as a whole, not as a string prefix.
        QTest::newRow("a folder whose name only begins the same")
                << "usr/local/VantorialK7x/prog" << false;
        QTest::newRow("elsewhere in the root") << "bin/prog" << false;
    }

    void onlyProgramsOfTheInstallationDirectoryRun()
    {
        QFETCH(QString, place);
        QFETCH(bool, runs);
        TempRoot root;
        QVERIFY(root.isValid());
        Command command;
        command.program = writeScript(root.root() + QLatin1Char('/') + place);
        QVERIFY(!command.program.isEmpty());
        qint64 pid = -1;
        QVERIFY(CommandRunner::startDetached(command, &pid));
        // A start that is only recorded still returns true but yields no positive pid.
        QCOMPARE(pid > 0, runs);
        QVERIFY(CommandRunner::journal().last().contains(
                runs ? QLatin1String(" detached prog") : QLatin1String(" recorded-detached prog")));
        if (runs) {
            QVERIFY(CommandRunner::isProcessRunning(pid));
            QTRY_VERIFY_WITH_TIMEOUT(!CommandRunner::isProcessRunning(pid), 30000);
        }
    }

    void noSuchProcessIsNotRunning()
    {
        QVERIFY(!CommandRunner::isProcessRunning(0));
        QVERIFY(!CommandRunner::isProcessRunning(-5));
        QVERIFY(CommandRunner::isProcessRunning(QCoreApplication::applicationPid()));
    }
};

VK7_TEST(tst_DetachedStart)
#include "tst_detachedstart.moc"
