/*
 * Helpers for the launcher tests. They write shell scripts that behave like the application into a
 * TempRoot, and every script logs its role to ran.log under VK7_ROOT. runTollwick runs the real
 * launcher as a child process against that root and gathers its merged output. packStandIn packs
 * such a script with a data file into a 7z archive using 7za, and updateList builds the version
 * list the server serves. Scripts and the launcher find the root only through VK7_ROOT, which
 * runTollwick sets, and modalWaits parents every timer that whenModal starts so one cleanup call
 * ends them all.
 */
#include "launcherrig.h"

#include "temproot.h"

#include "platform/clock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

namespace {
// A stand-in that comes up stays while its root exists (a minute at most),
// as a program waiting for its operator does.
const QByteArray kStays = "n=0\nwhile [ -d \"$VK7_ROOT\" ] && [ $n -lt 600 ]; do sleep 0.1; "
                          "n=$((n+1)); done\n";
// Writes the script's own process id, $$, into var/run/VantorialK7.pid, creating the directory
// first.
const QByteArray kComesUp = "mkdir -p \"$VK7_ROOT/var/run\"\necho $$ > "
                            "\"$VK7_ROOT/var/run/VantorialK7.pid\"\n";

// ExitsAtOnce, NotExecutable and None all fall to exit 1; NotExecutable is left without the
// execute bit, and writeStandIn writes nothing at all for None.
QByteArray standInBody(StandIn kind)
{
    switch (kind) {
    case StandIn::Good:
        return kComesUp + kStays;
    case StandIn::UpThenCrashes:
        return kComesUp + "kill -SEGV $$\n";
    case StandIn::Hangs:
        return "echo $$ > \"$VK7_ROOT/hung.pid\"\n" + kStays;
    case StandIn::SlowButGood:
        return "sleep 4\n" + kComesUp + kStays;
    case StandIn::CrashesAtOnce:
        return "kill -SEGV $$\n";
    default:
        return "exit 1\n";
    }
}
} // namespace

QByteArray standInScript(const QByteArray &role, StandIn kind)
{
    // The role is appended to ran.log before the body runs, so even a script that crashes at once
    // is recorded.
    return "#!/bin/sh\necho " + role + " >> \"$VK7_ROOT/ran.log\"\n" + standInBody(kind);
}

void writeStandIn(const TempRoot &root, const QString &name, StandIn kind)
{
    if (kind == StandIn::None)
        return;
    // A name ending in _old is logged as old; any other name is logged as current.
    const QByteArray role = name.endsWith(QLatin1String("_old")) ? "old" : "current";
    const QByteArray script = standInScript(role, kind);
    const QString path = root.appDir() + QLatin1Char('/') + name;
    root.writeFile(name, script);
    QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner;
    // NotExecutable keeps the file readable and writable by its owner, but without the owner
    // execute bit.
    if (kind != StandIn::NotExecutable)
        mode |= QFile::ExeOwner;
    QFile::setPermissions(path, mode);
}

bool startWindowOfAMinute(const TempRoot &root)
{
    // Integer division drops any fraction, so one second is added: if unscaled gives 60000 ms, the
    // window written is 61 seconds.
    const qint64 seconds = Clock::unscaled(60000) / 1000 + 1;
    return root.writeFile(QStringLiteral("Setting.ini"),
                          "[launcher]\nstartwindow=" + QByteArray::number(seconds) + "\n");
}

QString standInsRan(const TempRoot &root)
{
    QFile log(root.root() + QStringLiteral("/ran.log"));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    // Lines are joined with single spaces and empty ones are skipped, so a log holding current
    // then old reads current old; a missing log reads as empty.
    return QString::fromUtf8(log.readAll())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .join(QLatin1Char(' '));
}

bool present(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is missing counts as present only through
    // isSymLink.
    return info.exists() || info.isSymLink();
}

TollwickRun runTollwick(const TempRoot &root, const QProcessEnvironment &extra,
                        const QStringList &wrapper, const QString &workingDir)
{
    QProcess tollwick;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VK7_ROOT"), root.root());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Entries from extra are inserted last and so override those set above, VK7_ROOT included.
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    tollwick.setProcessEnvironment(env);
    // Merged channels put stderr into the same log that is searched for the recovery shell marker.
    tollwick.setProcessChannelMode(QProcess::MergedChannels);
    if (!workingDir.isEmpty())
        tollwick.setWorkingDirectory(workingDir);
    if (wrapper.isEmpty())
        tollwick.start(QStringLiteral(VK7_TOLLWICK), QStringList());
    else
        tollwick.start(wrapper.first(), wrapper.mid(1) << QStringLiteral(VK7_TOLLWICK));
    TollwickRun run;
    // If the launcher never starts, the defaults are returned: outcome Hung, exit code -1 and an
    // empty log.
    if (!tollwick.waitForStarted(60000))
        return run;
    const QDeadlineTimer deadline(120000);
    while (!deadline.hasExpired()) {
        // Polls in 50 ms steps for up to two minutes, reading output on each step so the marker is
        // seen soon after it appears.
        if (tollwick.waitForFinished(50)) {
            run.log += tollwick.readAll();
            run.outcome = TollwickRun::Exited;
            // A crash reports -1 in place of an exit code.
            run.exitCode = tollwick.exitStatus() == QProcess::NormalExit ? tollwick.exitCode() : -1;
            return run;
        }
        run.log += tollwick.readAll();
        if (run.log.contains("recovery shell:")) {
            run.outcome = TollwickRun::RecoveryShell;
            break;
        }
    }
    // Reached on the recovery shell marker or at the deadline, so the outcome stays RecoveryShell
    // or Hung; output read while the process dies is still kept.
    tollwick.kill();
    tollwick.waitForFinished(30000);
    run.log += tollwick.readAll();
    return run;
}

bool packStandIn(const QString &archive, const QByteArray &dataFile, StandIn kind,
                 const QByteArray &role)
{
    QTemporaryDir work;
    const QString program = work.filePath(QStringLiteral("VantorialK7"));
    QFile script(program);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write(standInScript(role, kind));
    script.close();
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(work.path()).mkpath(QStringLiteral("pinyin"));
    QFile data(work.filePath(QStringLiteral("pinyin/ziku")));
    if (!data.open(QIODevice::WriteOnly))
        return false;
    data.write(dataFile);
    data.close();
    QDir().mkpath(QFileInfo(archive).absolutePath());
    // 7za's a command adds to an existing archive, so any old archive is removed first.
    QFile::remove(archive);
    QProcess sevenZip;
    // Running from the work directory makes the archive store VantorialK7 and pinyin/ziku under
    // relative names.
    sevenZip.setWorkingDirectory(work.path());
    sevenZip.start(QStringLiteral("7za"),
                   {QStringLiteral("a"), archive, QStringLiteral("VantorialK7"),
                    QStringLiteral("pinyin")});
    return sevenZip.waitForFinished(120000) && sevenZip.exitCode() == 0;
}

QObject *modalWaits()
{
    // Owns every pending whenModal timer, so deleting its children cancels them all.
    static QObject holder;
    return &holder;
}

void cancelModalWaits()
{
    qDeleteAll(modalWaits()->children());
}

QByteArray updateList(const QString &zh, const QString &en)
{
    // %1 takes the md5_zh value and %2 the md5_en value.
    return QStringLiteral("<?xml version=\"1.0\"?>\n<Vantorial2>\n<K7soft>\n"
                          "<Vantorial2 key=\"version\" value=\"2.0.0\"/>\n"
                          "<Vantorial2 key=\"md5_zh\" value=\"%1\"/>\n"
                          "<Vantorial2 key=\"md5_en\" value=\"%2\"/>\n"
                          "</K7soft>\n</Vantorial2>\n")
            .arg(zh, en)
            .toUtf8();
}
