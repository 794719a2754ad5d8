/*
 * Checks the test command's skip gate end to end, and the outcomes of StraceAttach::attach. For
 * the gate, each row writes a project with one ctest entry, runs cmake and ctest, and then runs
 * the skips script on ctest's log and printed output, checking its exit code and words. Entries
 * that skip do so by running this same program as a child whose only function calls QSKIP with the
 * given text. For attach, each row puts a shell script named strace in a temporary folder and
 * checks which of the three outcomes attach reports.
 */
#include "straceattach.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// One QtTest function that skips with the words it is given.
class Skipping : public QObject
{
    Q_OBJECT
public:
    explicit Skipping(const QByteArray &why)
        : m_why(why)
    { }

private slots:
    // Skips with the exact text the child was started with; the gate later looks for this text in
    // ctest's output.
    void skipped() { QSKIP(m_why.constData()); }

private:
    QByteArray m_why;
};

// Child entry point: the first argument is the skip text. qExec gets only a program name, so it
// runs every slot of Skipping, which is just skipped().
int skipWith(const QStringList &arguments)
{
    Skipping test(arguments.value(0).toLocal8Bit());
    return QTest::qExec(&test, QStringList {QStringLiteral("skipping")});
}
// Registered while statics are initialised, so the child exists under the name skipWith before any
// test runs.
const int kSkipWithRegistered = TestRegistry::addChild("skipWith", skipWith);

// A ctest entry "one" whose program skips its one function with why.
QByteArray skippingEntry(const QByteArray &why)
{
    // The skip text goes between double quotes in the CMake line, so it must not itself contain a
    // double quote.
    return "add_test(NAME one COMMAND \"" + QCoreApplication::applicationFilePath().toLocal8Bit()
            + "\" --child skipWith \"" + why + "\")\n";
}

// True only when the process finished within five minutes and was not killed or crashed; the
// caller checks its exit code.
bool run(QProcess &p, const QString &program, const QStringList &arguments, const QString &in)
{
    p.setWorkingDirectory(in);
    p.start(program, arguments);
    return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit;
}

bool writeFile(const QString &path, const QByteArray &bytes, bool executable = false)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return !executable || f.setPermissions(f.permissions() | QFile::ExeOwner);
}

} // namespace

// The test command's look at skips (scripts/skips.py) over what ctest really
// prints: a skip, or an entry ctest did not run, fails the command, but for
// the kernel's refusal of strace's attach, in the words a test that watches
// itself with strace uses for it; and how that test tells the refusal from a
// strace that is slow or broken.
class tst_SkipGate : public QObject
{
    Q_OBJECT

private slots:
    void gate_data()
    {
        QTest::addColumn<QByteArray>("entry"); // the project's one entry, "one"
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said"); // what the look prints, "" nothing
        // Built with refusedSkip itself, so the entry's words are exactly those a refused strace
        // test prints. Only this row lets the script exit 0 while still reporting the skip.
        const QByteArray refusal = StraceAttach::refusedSkip(
                "strace: attach: ptrace(PTRACE_SEIZE, 4242): Operation not permitted");
        QTest::newRow("the kernel refused the attach")
                << skippingEntry(refusal) << 0
                << "skipped: one Skipping::skipped(): " + QString::fromLatin1(refusal);
        QTest::newRow("a strace slow to attach")
                << skippingEntry("strace cannot attach here") << 1
                << "skipped (fails the command): one Skipping::skipped(): strace cannot attach "
                   "here";
        // The prefix of refusedSkip without strace's own refusal line is not enough to pass the
        // gate.
        QTest::newRow("a refusal without the kernel's words")
                << skippingEntry("the kernel refused strace's attach: strace did not attach") << 1
                << "skipped (fails the command): one Skipping::skipped(): the kernel refused";
        QTest::newRow("a tool missing")
                << skippingEntry("needs strace") << 1
                << "skipped (fails the command): one Skipping::skipped(): needs strace";
        // Exit code 77 with SKIP_RETURN_CODE marks the whole entry as skipped, not one function in
        // it.
        QTest::newRow("an entry skipped")
                << QByteArray("add_test(NAME one COMMAND sh -c \"exit 77\")\n"
                              "set_tests_properties(one PROPERTIES SKIP_RETURN_CODE 77)\n")
                << 1 << "skipped (fails the command): one the whole entry: skipped";
        QTest::newRow("an entry disabled")
                << QByteArray("add_test(NAME one COMMAND true)\n"
                              "set_tests_properties(one PROPERTIES DISABLED TRUE)\n")
                << 1 << "skipped (fails the command): one the whole entry: not run (disabled)";
        QTest::newRow("an entry's program missing")
                << QByteArray("add_test(NAME one COMMAND /nonexistent/tst_gone)\n") << 1
                << "skipped (fails the command): one the whole entry: not run,";
        // A passing entry: the script exits 0 and prints nothing.
        QTest::newRow("an entry passed")
                << QByteArray("add_test(NAME one COMMAND true)\n") << 0 << QString();
    }
    void gate()
    {
        QFETCH(QByteArray, entry);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QTemporaryDir project;
        // A project with language NONE needs no compiler, only cmake and ctest.
        QVERIFY(writeFile(project.filePath("CMakeLists.txt"),
                          "cmake_minimum_required(VERSION 3.16)\nproject(gate NONE)\n"
                          "enable_testing()\n"
                                  + entry));
        const QString build = project.filePath("build");
        QProcess cmake;
        QVERIFY2(run(cmake, "cmake", {"-S", project.path(), "-B", build}, project.path())
                         && cmake.exitCode() == 0,
                 cmake.readAllStandardError().constData());
        // As the test command runs it, its output kept for the look.
        QProcess ctest;
        // ctest's own exit code is not checked, since failing and skipped entries are what the
        // rows produce; only a normal end is required.
        QVERIFY(run(ctest, "ctest", {"--output-on-failure"}, build));
        const QByteArray printed = ctest.readAllStandardOutput();
        QVERIFY(writeFile(QDir(build).filePath("ctest-output.txt"), printed));
        QProcess look;
        // Runs in the build folder, where ctest writes Testing/Temporary/LastTest.log; the script
        // reads that log together with the saved output.
        QVERIFY(run(look, "python3",
                    {VK7_SOURCE_DIR "/scripts/skips.py", "Testing/Temporary/LastTest.log",
                     "ctest-output.txt"},
                    build));
        const QString out = QString::fromUtf8(look.readAllStandardOutput());
        // ctest's output, then a -- line, then everything the script printed; shown when a check
        // fails.
        const QByteArray seen = printed + "\n--\n" + out.toUtf8() + look.readAllStandardError();
        QVERIFY2(look.exitCode() == exitCode, seen.constData());
        // An empty expectation requires that the script print nothing at all; otherwise its output
        // only has to contain the expected text.
        QVERIFY2(said.isEmpty() ? out.isEmpty() : out.contains(said), seen.constData());
    }

    // Stand-ins for strace, each a script: only the kernel's refusal is one.
    void attachOutcomes_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("boundMs"); // the wait for the attach
        QTest::addColumn<int>("outcome");
        // The real strace, which the last row's script hands over to after two seconds.
        const QByteArray strace = QStandardPaths::findExecutable("strace").toLocal8Bit();
        QTest::newRow("the kernel refuses")
                << QByteArray("echo 'strace: attach: ptrace(PTRACE_SEIZE, 1): Operation not "
                              "permitted' >&2\nexit 1\n")
                << 300000 << int(StraceAttach::Refused);
        // strace names itself as it was started, by its path.
        QTest::newRow("the kernel refuses, strace by its path")
                << QByteArray("echo \"$0: attach: ptrace(PTRACE_SEIZE, 1): Operation not "
                              "permitted\" >&2\nexit 1\n")
                << 300000 << int(StraceAttach::Refused);
        // Same shape as a refusal but for another reason: without "Operation not permitted" the
        // outcome is Failed.
        QTest::newRow("the process is not there")
                << QByteArray("echo 'strace: attach: ptrace(PTRACE_SEIZE, 1): No such process' "
                              ">&2\nexit 1\n")
                << 300000 << int(StraceAttach::Failed);
        QTest::newRow("it ends saying nothing")
                << QByteArray("exit 1\n") << 300000 << int(StraceAttach::Failed);
        // Sleeps past the one-second bound, so attach kills it and reports Failed.
        QTest::newRow("it never attaches")
                << QByteArray("exec sleep 600\n") << 1000 << int(StraceAttach::Failed);
        // Passes its arguments on to the real strace, so it attaches late but for real; on a
        // kernel that bars ptrace, this row skips instead.
        QTest::newRow("slow to come up") << "sleep 2\nexec '" + strace + "' \"$@\"\n"
                                         << 300000 << int(StraceAttach::Attached);
    }
    void attachOutcomes()
    {
        QFETCH(QByteArray, script);
        QFETCH(int, boundMs);
        QFETCH(int, outcome);
        // Every row needs the real strace on the path and fails without it rather than skipping,
        // since the gate fails a "needs strace" skip anyway.
        QVERIFY2(!QStandardPaths::findExecutable("strace").isEmpty(), "needs strace");
        QTemporaryDir dir;
        const QString standIn = dir.filePath("strace");
        QVERIFY(writeFile(standIn, "#!/bin/sh\n" + script, true));
        QProcess tracer;
        QByteArray said;
        const StraceAttach::Outcome got
                = StraceAttach::attach(tracer, standIn, {"-e", "trace=none"}, &said, boundMs);
        // Only the last row runs the real strace, which a kernel may refuse; that is the one case
        // that skips.
        if (outcome == StraceAttach::Attached && got == StraceAttach::Refused)
            QSKIP(StraceAttach::refusedSkip(said).constData()); // the real strace, here
        QVERIFY2(got == outcome, said.constData());
        // Both refusal rows, with or without a path before strace, must give the same skip text,
        // since kernelRefusal drops any leading folder.
        if (got == StraceAttach::Refused)
            QCOMPARE(StraceAttach::refusedSkip(said),
                     QByteArray("the kernel refused strace's attach: strace: attach: "
                                "ptrace(PTRACE_SEIZE, 1): Operation not permitted"));
        if (got == StraceAttach::Attached) {
            tracer.terminate(); // strace lets go of this process
            QVERIFY(tracer.waitForFinished(60000));
        }
        // Whatever the outcome, no strace may be left running after attach and this test.
        QCOMPARE(tracer.state(), QProcess::NotRunning);
    }
};

VK7_TEST(tst_SkipGate)
#include "tst_skipgate.moc"
