/*
 * Checks the service tasks. A task's two codes match only as exact whole texts, and the secret
 * store can replace them. A script name is accepted only for a file, or a link to one, that stays
 * inside the disk folder. Scripts go through the command runner, which on a host build records
 * them instead of running them. Each test works in its own TempRoot, so stored values and files do
 * not leak between tests.
 */
#include "temproot.h"
#include "testmain.h"

#include "Update/servicetasks.h"
#include "platform/commandrunner.h"
#include "settings/secretstore.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class tst_ServiceTasks : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a task with the first and second code typed; only that task's own two codes,
    // in order and without added blanks, match.
    void codesCompareWholeTexts_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("match");
        QTest::newRow("delete") << int(ServiceTasks::Delete) << "7364" << "4529" << true;
        QTest::newRow("switch") << int(ServiceTasks::Switch) << "6183" << "5937" << true;
        QTest::newRow("swapped") << int(ServiceTasks::Delete) << "4529" << "7364" << false;
        // Switch given the Delete codes must fail, so codes are looked up per task.
        QTest::newRow("other task's") << int(ServiceTasks::Switch) << "7364" << "4529" << false;
        QTest::newRow("trailing blank") << int(ServiceTasks::Delete) << "7364 " << "4529" << false;
        QTest::newRow("leading blank") << int(ServiceTasks::Switch) << "6183" << " 5937" << false;
        QTest::newRow("empty") << int(ServiceTasks::Delete) << "" << "" << false;
    }
    void codesCompareWholeTexts()
    {
        QFETCH(int, task);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, match);
        // A fresh root for every row, so no code stored by another test replaces the expected
        // ones.
        TempRoot root;
        QVERIFY(root.isValid());
        QCOMPARE(ServiceTasks::codesMatch(ServiceTasks::Codes(task), first, second), match);
    }

    void secretStoreReplacesTheCodes()
    {
        TempRoot root;
        // Storing delete1 replaces only the first Delete code: 7364 is refused and 1111 accepted,
        // while the second code and the Switch codes keep their values.
        QVERIFY(SecretStore::setValue("servicecode/delete1", QStringLiteral("1111")));
        QVERIFY(!ServiceTasks::codesMatch(ServiceTasks::Delete, "7364", "4529"));
        QVERIFY(ServiceTasks::codesMatch(ServiceTasks::Delete, "1111", "4529"));
        QVERIFY(ServiceTasks::codesMatch(ServiceTasks::Switch, "6183", "5937"));
    }

    void onlyAFileOfTheDiskIsAScript()
    {
        TempRoot root;
        const QString disk = root.path(QStringLiteral("/media/sda1")) + QLatin1Char('/');
        QVERIFY(QDir().mkpath(disk + "VantorialR3"));
        QVERIFY(root.writeFile("/media/sda1/clean.sh", "#!/bin/sh\n"));
        QVERIFY(root.writeFile("/var/outside.sh", "#!/bin/sh\n"));
        // inside-link points at clean.sh on the disk and is accepted; outside-link points into
        // /var and is refused.
        QVERIFY(QFile::link(disk + "clean.sh", disk + "inside-link.sh"));
        QVERIFY(QFile::link(root.path("/var/outside.sh"), disk + "outside-link.sh"));
        QVERIFY(ServiceTasks::hasScript(disk, "clean.sh"));
        QVERIFY(ServiceTasks::hasScript(disk, "inside-link.sh"));
        // ../../var/outside.sh climbs from media/sda1 to the root's var/outside.sh, a file that
        // exists, so it is refused for leaving the disk rather than for being missing; VantorialR3
        // is refused as a folder.
        for (const char *name : {"outside-link.sh", "missing.sh", "VantorialR3", "../../var/outside.sh", ""})
            QVERIFY2(!ServiceTasks::hasScript(disk, name), name);
        QVERIFY(!ServiceTasks::hasScript(QString(), "clean.sh"));
        QVERIFY(ServiceTasks::hasEntry(disk, "VantorialR3"));
        QVERIFY(!ServiceTasks::hasEntry(disk, "TollwickR3"));
    }

    void scriptRunsThroughTheRunner()
    {
        TempRoot root;
        const QString disk = root.path(QStringLiteral("/media/sda1")) + QLatin1Char('/');
        // Executable on the disk: a host build must still only record it.
        QVERIFY(root.writeFile("/media/sda1/clean.sh", "#!/bin/sh\ntouch ran\n"));
        QFile::setPermissions(disk + "clean.sh", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The answer for fail.sh starts with 1, the exit code checked below, so the runner reports
        // a failed run without executing the script.
        QVERIFY(root.writeFile("/var/lib/k7sim/answers/fail.sh", "1\nno such folder\n"));
        QVERIFY(root.writeFile("/media/sda1/fail.sh", "#!/bin/sh\nexit 1\n"));

        CommandResult ok = ServiceTasks::runScript(disk, "clean.sh");
        QVERIFY(ok.ok());
        QVERIFY(ok.recorded);
        CommandResult failed = ServiceTasks::runScript(disk, "fail.sh");
        QVERIFY(failed.started);
        QCOMPARE(failed.exitCode, 1);
        CommandResult refused = ServiceTasks::runScript(disk, "missing.sh");
        // A script that hasScript refuses is never started and never reaches the journal.
        QVERIFY(!refused.started);

        const QString journal = CommandRunner::journal().join('\n');
        QVERIFY2(journal.contains("clean.sh") && journal.contains("fail.sh"), qPrintable(journal));
        QVERIFY(!journal.contains("missing.sh"));
        // clean.sh would create ran if it were executed, so its absence in both places shows the
        // script was only recorded.
        QVERIFY(!QFile::exists(root.appDir() + "/ran"));
        QVERIFY(!QFile::exists(disk + "ran"));
    }
};

VK7_TEST(tst_ServiceTasks)
#include "tst_servicetasks.moc"
