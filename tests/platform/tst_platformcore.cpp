#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace {
std::atomic<int> g_refused {0};
void countRefused(const QString &)
{
    ++g_refused;
}
} // namespace

class tst_PlatformCore : public QObject
{
    Q_OBJECT

private slots:
    void pathsMapUnderRoot_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("suffix"); // expected, after the root
        QTest::newRow("serial") << "/dev/ttymxc1"
                                << "/dev/ttymxc1";
        QTest::newRow("etc") << "/etc/pointercal"
                             << "/etc/pointercal";
        QTest::newRow("dotdot stays inside") << "/media/../../../etc/passwd"
                                             << "/etc/passwd";
        QTest::newRow("relative unchanged") << "./Setting.ini"
                                            << "";
    }
    void pathsMapUnderRoot()
    {
        QFETCH(QString, device);
        QFETCH(QString, suffix);
        TempRoot root;
        QVERIFY(root.isValid());
        const QString mapped = Platform::path(device);
        if (suffix.isEmpty()) {
            QCOMPARE(mapped, device);
            return;
        }
        QCOMPARE(mapped, root.root() + suffix);
        QVERIFY(Platform::isInsideRoot(mapped));
        QCOMPARE(Platform::devicePath(mapped), suffix);
        QCOMPARE(Platform::path(mapped), mapped); // mapping twice changes nothing
    }

    void hostBuildRefusesToStartWithoutRoot()
    {
        const QByteArray old = qgetenv("VK7_ROOT");
        qunsetenv("VK7_ROOT");
        QString error;
        QVERIFY(!Platform::initRoot(&error));
        QVERIFY(error.contains("VK7_ROOT"));
        qputenv("VK7_ROOT", "/");
        QVERIFY(!Platform::initRoot(&error));
        if (!old.isEmpty())
            qputenv("VK7_ROOT", old);
        else
            qunsetenv("VK7_ROOT");
    }

    void hostChangingCommandsAreRecordedNotRun()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        CommandResult r = CommandRunner::run(QStringLiteral("reboot"));
        QVERIFY(r.ok());
        QVERIFY(r.recorded);

        Command passwd;
        passwd.program = QStringLiteral("chpasswd");
        passwd.input = "root:s3cret\n";
        passwd.secretInput = true;
        QVERIFY(CommandRunner::run(passwd).recorded);

        Command date;
        date.program = QStringLiteral("date");
        date.arguments = QStringList {QStringLiteral("-s"), QStringLiteral("2026-01-02 03:04:05")};
        QVERIFY(CommandRunner::run(date).recorded);

        const QStringList journal = CommandRunner::journal();
        QCOMPARE(journal.size(), 3);
        QVERIFY(journal.at(0).endsWith(QLatin1String("recorded reboot")));
        QVERIFY(journal.at(1).contains(QLatin1String("recorded chpasswd <<< ***")));
        QVERIFY(!journal.join('\n').contains(QLatin1String("s3cret")));
        QVERIFY(journal.at(2).endsWith(QLatin1String("date -s \"2026-01-02 03:04:05\"")));
    }

    void scriptedAnswers()
    {
        TempRoot root;
        CommandResult scripted;
        scripted.exitCode = 3;
        scripted.output = "no carrier";
        CommandRunner::setScriptedResult(QStringLiteral("pppd"), scripted);
        CommandResult r = CommandRunner::run(QStringLiteral("/usr/sbin/pppd"), {"call", "wcdma"});
        QCOMPARE(r.exitCode, 3);
        QCOMPARE(r.output, QByteArray("no carrier"));

        // another process scripts an answer through a file under the root
        QVERIFY(root.writeFile("/var/lib/k7sim/answers/hciconfig", "1\nhci0: down\n"));
        r = CommandRunner::run(QStringLiteral("hciconfig"), {"hci0", "up"});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.output, QByteArray("hci0: down\n"));
    }

    void toolsInsideRootRunForReal()
    {
        TempRoot root;
        // find stays inside the root: it runs and sees the root's files
        QVERIFY(root.writeFile("/media/sda1/a.txt", "x"));
        CommandResult r = CommandRunner::run(QStringLiteral("find"),
                                             {Platform::path("/media"), "-name", "a.txt"});
        QVERIFY(r.ok());
        QVERIFY(!r.recorded);
        QVERIFY(r.output.contains("sda1/a.txt"));
        // a path outside the root is never handed to a real tool
        r = CommandRunner::run(QStringLiteral("find"), {"/etc", "-maxdepth", "0"});
        QVERIFY(r.recorded);
    }

    // With no root set a host build hands out no host path: the journal and
    // every other device file are refused, and no tool runs for real.
    void noRootReachesNothingOnTheHost()
    {
        QVERIFY(Platform::rootDir().isEmpty());
        const Platform::NoRootHandler previous = Platform::setNoRootHandler(countRefused);
        g_refused = 0;
        const QFileInfo hostJournal(QStringLiteral("/var/log/commands.log"));
        const bool existed = hostJournal.exists();
        const qint64 size = hostJournal.size();

        const QString journal = CommandRunner::journalPath();
        const QString refused = QLatin1String(Platform::kRefusedPath);
        const bool journalRefused = journal.startsWith(refused + QLatin1Char('/'));
        const bool cannotCreate = !QDir().mkpath(QFileInfo(journal).absolutePath());
        QFile f(journal);
        const bool cannotOpen = !f.open(QIODevice::WriteOnly | QIODevice::Append);
        const CommandResult sync = CommandRunner::run(QStringLiteral("sync"));
        const QStringList lines = CommandRunner::journal();
        const bool nothingInside = !Platform::isInsideRoot(QStringLiteral("/var/log"))
                && !Platform::isInsideRoot(QStringLiteral("relative"));
        const QString mappedTwice = Platform::path(Platform::path(QStringLiteral("/etc/x")));
        Platform::setNoRootHandler(previous);

        QVERIFY2(journalRefused, qPrintable(journal));
        QVERIFY(cannotCreate);
        QVERIFY(cannotOpen);
        QVERIFY(sync.recorded);
        QVERIFY(lines.isEmpty());
        QVERIFY(nothingInside);
        QCOMPARE(mappedTwice, refused + QStringLiteral("/etc/x"));
        QVERIFY(g_refused >= 3);
        const QFileInfo after(QStringLiteral("/var/log/commands.log"));
        QCOMPARE(after.exists(), existed);
        QCOMPARE(after.size(), size);
    }

    // A relative path is resolved against the tool's working directory before
    // the root check, so neither ".." nor a working directory can leave it.
    void relativeToolPathsStayInRoot_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("workingDirectory"); // device path; empty = current
        QTest::addColumn<bool>("runs");
        QTest::newRow("inside") << QStringList {".", "-maxdepth", "0"} << "" << true;
        QTest::newRow("climbs out")
                << QStringList {"../../../../../../../..", "-maxdepth", "0"} << "" << false;
        QTest::newRow("host working directory")
                << QStringList {".", "-maxdepth", "0"} << "host" << false;
        QTest::newRow("working directory in root")
                << QStringList {".", "-maxdepth", "0"} << "/media" << true;
    }
    void relativeToolPathsStayInRoot()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, workingDirectory);
        QFETCH(bool, runs);
        TempRoot root;
        QVERIFY(root.isValid());
        Command find;
        find.program = QStringLiteral("find");
        find.arguments = arguments;
        if (workingDirectory == QLatin1String("host"))
            find.workingDirectory = QDir::tempPath();
        else if (!workingDirectory.isEmpty())
            find.workingDirectory = Platform::path(workingDirectory);
        const CommandResult r = CommandRunner::run(find);
        QCOMPARE(!r.recorded, runs);
    }

    // A tool that runs for real works on the machine's time: a fast
    // instrument clock never cuts its wait below the one its caller named
    // (7za reading release notes on a busy machine), and the wait still ends.
    void realToolGetsTheTimeItsCallerNamed()
    {
        TempRoot root;
        QVERIFY(root.isValid());
        // A stand-in for sync, found first on the path, as the host's tool is.
        const QString bin = root.path(QStringLiteral("/tmp/toolbin"));
        QVERIFY(root.writeFile(
                QStringLiteral("/tmp/toolbin/sync"),
                "#!/bin/sh\n[ -n \"$1\" ] && exec sleep \"$1\"\nsleep 0.4\necho done\n"));
        QVERIFY(QFile::setPermissions(bin + QStringLiteral("/sync"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.toUtf8() + ':' + path);
        const double old = Clock::timeScale();
        Clock::setTimeScale(0.01);
        // 3 s of the caller's: 30 ms at this scale, shorter than the tool's 0.4 s.
        const CommandResult slow = CommandRunner::run(QStringLiteral("sync"), {}, 3000);
        QElapsedTimer t;
        t.start();
        const CommandResult hung
                = CommandRunner::run(QStringLiteral("sync"), {QStringLiteral("60")}, 500);
        const qint64 hungMs = t.elapsed();
        Clock::setTimeScale(old);
        qputenv("PATH", path);
        QVERIFY(!slow.recorded);
        QVERIFY2(slow.ok(), slow.error.constData());
        QCOMPARE(slow.output, QByteArray("done\n"));
        QVERIFY(!hung.finished);
        QVERIFY2(hungMs >= 500 && hungMs < 30000, qPrintable(QString::number(hungMs)));
    }

    void scaledSleepTakesScaledTime()
    {
        const double old = Clock::timeScale();
        Clock::setTimeScale(0.05);
        QElapsedTimer t;
        t.start();
        Clock::ElapsedTimer instrument;
        instrument.start();
        Clock::sleepMs(2000); // 100 ms real
        const qint64 real = t.elapsed();
        QVERIFY2(real >= 95 && real < 1000, qPrintable(QString::number(real)));
        QVERIFY(instrument.elapsed() >= 1900);
        QCOMPARE(Clock::scaled(1), 1); // a wait never vanishes
        QCOMPARE(Clock::scaled(0), 0);
        // Pauses shorter than a real millisecond still move the instrument on by all of them.
        Clock::setTimeScale(0.01);
        instrument.start();
        for (int i = 0; i < 20; ++i) {
            Clock::sleepMs(1);
            Clock::sleepUs(500);
        }
        QVERIFY(instrument.elapsed() >= 30);
        Clock::setTimeScale(old);
    }

    // A wait for an answer keeps a real-time floor on a sped-up clock, while
    // periods still scale; on the instrument's own clock nothing changes.
    void replyTimeoutKeepsItsFloorOnAFastClock_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("instrumentMs");
        QTest::addColumn<qint64>("realWaitMs"); // of the reply wait
        QTest::addColumn<int>("realPeriodMs"); // of a period of the same length
        QTest::newRow("fast, long wait") << 0.01 << 1000 << qint64(500) << 10;
        QTest::newRow("fast, wait beyond the floor") << 0.01 << 100000 << qint64(1000) << 1000;
        QTest::newRow("fast, wait below the floor") << 0.01 << 100 << qint64(100) << 1;
        QTest::newRow("instrument time") << 1.0 << 1000 << qint64(1000) << 1000;
        QTest::newRow("slow") << 2.0 << 1000 << qint64(2000) << 2000;
    }

    void replyTimeoutKeepsItsFloorOnAFastClock()
    {
        QFETCH(double, scale);
        QFETCH(int, instrumentMs);
        QFETCH(qint64, realWaitMs);
        QFETCH(int, realPeriodMs);
        const double old = Clock::timeScale();
        Clock::setTimeScale(scale);
        const qint64 wait = Clock::replyTimeout(instrumentMs);
        const qint64 waitReal = Clock::scaled64(wait);
        const int waitRealDirect = Clock::replyTimeoutReal(instrumentMs);
        const int period = Clock::scaled(instrumentMs);
        Clock::setTimeScale(old);
        QVERIFY2(qAbs(waitReal - realWaitMs) <= 1, qPrintable(QString::number(waitReal)));
        QCOMPARE(qint64(waitRealDirect), realWaitMs);
        QCOMPARE(period, realPeriodMs);
        if (scale >= 1.0)
            QCOMPARE(wait, qint64(instrumentMs));
    }

    // A wait for an answer looks until the answer, its bound or a stop, which
    // wakes its pause. Looks are counted: a loaded machine only makes fewer.
    void replyWaitEndsAtAnswerBoundOrStop_data()
    {
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<int>("answerAt"); // the look that finds the answer; 0: none
        QTest::addColumn<int>("stopAt"); // the look that sets the stop; 0: none
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("mostLooks");
        QTest::newRow("answer at the third look") << 600000 << 3 << 0 << true << 3;
        QTest::newRow("no answer: no look past the bound") << 1000 << 0 << 0 << false << 11;
        QTest::newRow("a stop wakes the pause") << 600000 << 0 << 2 << false << 2;
    }
    void replyWaitEndsAtAnswerBoundOrStop()
    {
        QFETCH(int, waitMs);
        QFETCH(int, answerAt);
        QFETCH(int, stopAt);
        QFETCH(bool, answered);
        QFETCH(int, mostLooks);
        const NoReplyFloor ownTime;
        Clock::StopFlag stop;
        int looks = 0;
        Clock::ElapsedTimer asked;
        asked.start();
        const bool result = Clock::waitForReply(
                asked, waitMs,
                [&] {
                    ++looks;
                    if (looks == stopAt)
                        stop.set();
                    return looks == answerAt;
                },
                100, &stop);
        QCOMPARE(result, answered);
        QVERIFY2(looks <= mostLooks, qPrintable(QStringLiteral("%1 looks").arg(looks)));
        if (answerAt || stopAt)
            QCOMPARE(looks, mostLooks);
        else
            QVERIFY(asked.elapsed() >= waitMs);
    }

    // The simulated instrument's clock goes on in its root from where it was
    // kept, on the scale, instead of starting again from the host's time.
    void wallClockGoesOnFromItsRoot()
    {
        const double scale = Clock::timeScale();
        Clock::setTimeScale(0.01);
        const QDateTime kept(QDate(2031, 3, 4), QTime(5, 6, 7));
        const auto keep = [](const TempRoot &root, qint64 wallMs, qint64 hostMs) {
            return root.writeFile(QStringLiteral("/var/lib/vk7/clock_rtc"),
                                  QByteArray::number(wallMs) + ' ' + QByteArray::number(hostMs));
        };
        const auto startIn = [] {
            TempRoot elsewhere;
            Clock::currentDateTime();
        };
        TempRoot root;
        QElapsedTimer real;
        real.start();
        // Kept one real second ago: 100 instrument seconds at this scale.
        QVERIFY(keep(root, kept.toMSecsSinceEpoch(), QDateTime::currentMSecsSinceEpoch() - 1000));
        startIn(); // the root again afterwards: a new start in it
        const qint64 ahead = kept.msecsTo(Clock::currentDateTime());
        QVERIFY2(ahead >= 100000 && ahead <= 100000 + Clock::unscaled(real.elapsed()) + 1000,
                 qPrintable(QString::number(ahead)));

        Clock::saveRealTimeClock();
        const QList<QByteArray> saved
                = root.readFile("/var/lib/vk7/clock_rtc").simplified().split(' ');
        QCOMPARE(saved.size(), 2);
        QVERIFY(qAbs(saved.at(0).toLongLong() - Clock::currentDateTime().toMSecsSinceEpoch())
                <= Clock::unscaled(real.elapsed()) + 1000);

        // Back to the host's time for the tests after this one.
        QVERIFY(keep(root, QDateTime::currentMSecsSinceEpoch(),
                     QDateTime::currentMSecsSinceEpoch()));
        startIn();
        Clock::currentDateTime();
        Clock::setTimeScale(scale);
    }

    void wallClockOffsetStaysInRoot()
    {
        TempRoot root;
        const double scale = Clock::timeScale();
        Clock::setTimeScale(1.0); // the instrument's clock must not run far between two reads
        const QDateTime target(QDate(2030, 5, 6), QTime(7, 8, 9));
        Clock::setCurrentDateTime(target);
        QVERIFY(qAbs(Clock::currentDateTime().secsTo(target)) <= 1);
        QVERIFY(QFile::exists(root.path("/var/lib/vk7/clock_offset")));
        QVERIFY(qAbs(QDateTime::currentDateTime().secsTo(QDateTime(QDate(2030, 5, 6), QTime())))
                > 3600); // the host's clock did not move
        Clock::setCurrentDateTime(QDateTime::currentDateTime());
        Clock::setTimeScale(scale);
    }
};

VK7_TEST(tst_PlatformCore)
#include "tst_platformcore.moc"
