/*
 * Serves the cloud's file requests: listing roots and folders as JSON, fetching, storing and
 * deleting. Each path is first resolved by PathConfine into the install directory, then checked
 * with PathConfine::refusal for the kind of access before anything is read, written or removed.
 * Refusals and failures are only logged under lcCloud; fetch() returns false for them and the
 * others return nothing. Deleting /etc/pointercal bypasses that confinement and reboots the
 * instrument.
 */
#include "cloudfiles.h"

#include "pathconfine.h"

#include "logger.h"
#include "platform/commandrunner.h"
#include "platform/platformroot.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace CloudFiles {

namespace {
const char kPointercal[] = "/etc/pointercal";
}

QString rootPaths()
{
    QStringList roots;
    // On Unix QDir::drives() gives only the root, so the answer is usually "/".
    for (const QFileInfo &drive : QDir::drives())
        roots << drive.path();
    return roots.join(QLatin1Char('#'));
}

QString listing(const QString &path)
{
    // An empty path answers an empty string, not "[]".
    if (path.isEmpty())
        return QString();
    QJsonArray list;
    QString dir;
    // A path outside the install directory, or one that is not a folder, answers "[]".
    if (PathConfine::insideInstallDir(path, &dir) && QFileInfo(dir).isDir()) {
        const QFileInfoList entries = QDir(dir).entryInfoList(
                QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot,
                QDir::Name | QDir::IgnoreCase);
        // Each entry is [name, is-file, size, "yyyy-MM-dd hh:mm:ss"], sorted by name ignoring
        // case, with folders and files mixed; the size is a double because JSON has only doubles.
        for (const QFileInfo &e : entries)
            list.append(
                    QJsonArray {e.fileName(), !e.isDir(), double(e.size()),
                                e.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
    } else {
        qCWarning(lcCloud) << "listing refused or no folder:" << path;
    }
    QString out = QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
    // The text is cut at the first NUL character, so the answer never carries one.
    const int nul = out.indexOf(QChar(0));
    if (nul >= 0)
        out.truncate(nul);
    return out;
}

bool fetch(const QString &path, QString *name, QByteArray *contents)
{
    QString real;
    if (!PathConfine::insideInstallDir(path, &real)) {
        qCWarning(lcCloud) << "file fetch refused:" << path;
        return false;
    }
    QString why = PathConfine::refusal(real, PathConfine::Access::Read);
    if (!why.isEmpty()) {
        qCWarning(lcCloud) << "file fetch refused," << why << ":" << path;
        return false;
    }
    if (!PathConfine::readBounded(real, contents, &why)) {
        qCWarning(lcCloud) << "file fetch refused," << why << ":" << path;
        return false;
    }
    *name = QFileInfo(path).fileName();
    return true;
}

void put(const QString &path, const QByteArray &contents)
{
    QString real;
    // A target that resolves to an existing folder is refused.
    if (!PathConfine::insideInstallDir(path, &real, true) || QFileInfo(real).isDir()) {
        qCWarning(lcCloud) << "file put refused:" << path;
        return;
    }
    const QString why = PathConfine::refusal(real, PathConfine::Access::Write, contents);
    if (!why.isEmpty()) {
        qCWarning(lcCloud) << "file put refused," << why << ":" << path;
        return;
    }
    QString failed;
    if (!PathConfine::store(real, contents, DeviceSettingIni::Instance(), CfgSettingIni::Instance(),
                            &failed))
        qCWarning(lcCloud) << "file put refused," << failed << ":" << path;
}

void remove(const QString &path)
{
    // The touch calibration may be dropped from afar; a new one is made at the next start.
    if (QDir::cleanPath(path) == QLatin1String(kPointercal)) {
        // Matched on the cleaned path, so "/etc//pointercal" counts too. The file is located by
        // Platform::path, not PathConfine.
        const QString real = Platform::path(QString::fromLatin1(kPointercal));
        // The reboot happens only if the file existed and was removed; otherwise the request ends
        // quietly.
        if (QFileInfo(real).isFile() && QFile::remove(real)) {
            qCInfo(lcCloud) << "touch calibration deleted: rebooting";
            CommandRunner::run(QStringLiteral("reboot"));
        }
        return;
    }
    QString real;
    if (!PathConfine::insideInstallDir(path, &real)) {
        qCWarning(lcCloud) << "file delete refused:" << path;
        return;
    }
    const QString why = PathConfine::refusal(real, PathConfine::Access::Delete);
    if (!why.isEmpty()) {
        qCWarning(lcCloud) << "file delete refused," << why << ":" << path;
        return;
    }
    // A missing file or a folder is left alone without a log line; only a failed removal is
    // logged.
    if (QFileInfo(real).isFile() && !QFile::remove(real))
        qCWarning(lcCloud) << "file delete failed:" << path;
}

} // namespace CloudFiles
