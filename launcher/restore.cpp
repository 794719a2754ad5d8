/*
 * Unpacks a program archive into a staging folder inside the installation (current) directory,
 * checks it, and only then merges it over the installation. It also starts the restored program.
 * moveTree walks the staging tree recursively, merging into existing folders and replacing
 * whatever else stands at a name. unpackIntoPlace runs 7za and then the executable and digest
 * checks before moving anything, and removes the staging folder at the end. startRestoredProgram
 * relies on startAndWatch and ends the event loop with kRestoredExitCode once the copy came up.
 */
#include "restore.h"

#include "programstart.h"

#include "Update/updatepackages.h"
#include "platform/commandrunner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace Launcher {

namespace {

const char kStagingDir[] = ".restore-staging";

// Moves every entry of from into to, replacing files and merging folders.
bool moveTree(const QString &from, const QString &to)
{
    QDir source(from);
    bool ok = true;
    for (const QFileInfo &entry : source.entryInfoList(QDir::AllEntries | QDir::Hidden
                                                       | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        const QFileInfo there(target);
        // A real folder over a real folder merges. moveTree runs before "&& ok", so an earlier
        // failure does not skip the rest, and ok stays false once any entry failed.
        if (entry.isDir() && !entry.isSymLink()) {
            if (there.isDir() && !there.isSymLink()) {
                ok = moveTree(entry.filePath(), target) && ok;
                continue;
            }
            // A folder over a file or a link: the file or link goes so the folder can be renamed
            // onto its name.
            if (there.exists() || there.isSymLink())
                QFile::remove(target);
        } else if (there.isDir() && !there.isSymLink()) {
            // A file or link over a real folder: the whole folder is removed first.
            QDir(target).removeRecursively();
        } else if (there.exists() || there.isSymLink()) {
            QFile::remove(target);
        }
        if (!QFile::rename(entry.filePath(), target)) {
            qWarning() << "cannot move" << entry.filePath() << "to" << target;
            ok = false;
        }
    }
    return ok;
}

} // namespace

bool unpackIntoPlace(const QString &archive, const QString &expectedDigest)
{
    const QString staging = QDir::current().filePath(QString::fromLatin1(kStagingDir));
    // Leftovers of an earlier run are emptied first, so only this archive's files can be moved in.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging)) {
        qWarning() << "cannot make" << staging;
        return false;
    }
    Command unpack;
    unpack.program = QStringLiteral("7za");
    unpack.arguments = QStringList {QStringLiteral("x"), QStringLiteral("-y"),
                                    QStringLiteral("-o") + staging, archive};
    // 600000 ms, that is ten minutes for the unpack.
    unpack.timeoutMs = 600000;
    const CommandResult r = CommandRunner::run(unpack);
    const QFileInfo program(QDir(staging).filePath(QStringLiteral("VantorialK7")));
    // The program must be a real executable file; a link named VantorialK7 is refused.
    bool good = r.ok() && program.isFile() && !program.isSymLink() && program.isExecutable();
    if (!r.ok())
        qWarning() << "7za ended" << r.exitCode << r.error.left(200);
    else if (!good)
        qWarning() << "the archive holds no program";
    // An empty digest skips the check. The comparison ignores case, so upper- and lower-case hex
    // match.
    if (good && !expectedDigest.isEmpty()) {
        const QString digest = UpdatePackages::fileDigest(program.filePath());
        good = digest.compare(expectedDigest, Qt::CaseInsensitive) == 0;
        if (!good)
            qWarning() << "program digest" << digest << "is not the listed" << expectedDigest;
    }
    if (good)
        good = moveTree(staging, QDir::currentPath());
    // The staging folder is removed on every path once it was made, moved or not.
    QDir(staging).removeRecursively();
    return good;
}

bool startRestoredProgram()
{
    if (!startAndWatch(QDir::current().filePath(QStringLiteral("VantorialK7"))))
        return false;
    // Only asks the loop to end with 442; control returns to the caller first.
    QCoreApplication::exit(kRestoredExitCode);
    return true;
}

} // namespace Launcher
