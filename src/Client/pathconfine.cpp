#include "pathconfine.h"

#include "platform/platformroot.h"

#include <QDir>
#include <QFileInfo>

#include <initializer_list>

namespace PathConfine {

bool insideInstallDir(const QString &requested, QString *resolved, bool allowMissing)
{
    if (requested.isEmpty() || requested.contains(QChar(0)))
        return false;
    const QString base = QFileInfo(Platform::appDir()).canonicalFilePath();
    if (base.isEmpty())
        return false;
    const QString mapped = QDir::isAbsolutePath(requested) ? Platform::path(requested)
                                                           : QDir(base).absoluteFilePath(requested);
    const QFileInfo info(QDir::cleanPath(mapped));
    QString real = info.canonicalFilePath(); // follows every link
    if (real.isEmpty()) {
        if (!allowMissing || info.fileName().isEmpty() || info.isSymLink())
            return false;
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (folder.isEmpty())
            return false;
        real = folder + QLatin1Char('/') + info.fileName();
    }
    if (real != base && !real.startsWith(base + QLatin1Char('/')))
        return false;
    if (resolved)
        *resolved = real;
    return true;
}

namespace {
bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *n : names) {
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

QString refusal(const QString &resolved, Access access, const QByteArray &contents)
{
    const QFileInfo info(resolved);
    const QString name = info.fileName();
    if (isOneOf(name, {"secrets.ini"}))
        return QStringLiteral("the secret store");
    if (access == Access::Read)
        return QString();
    const QString base = QFileInfo(Platform::appDir()).canonicalFilePath();
    const QString inside = resolved.startsWith(base + QLatin1Char('/'))
            ? resolved.mid(base.size() + 1)
            : resolved;
    for (const QString &part : inside.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (isOneOf(part, {".update-staging"}))
            return QStringLiteral("an update's staging folder");
    }
    if (isOneOf(name, {"VantorialK7", "VantorialK7_old", "Tollwick"}))
        return QStringLiteral("a program");
    if (name.endsWith(QLatin1String(".sh"), Qt::CaseInsensitive))
        return QStringLiteral("a script");
    if (info.isFile()
        && (info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)))
        return QStringLiteral("an executable file");
    if (access == Access::Write && (contents.startsWith("#!") || contents.startsWith("\177ELF")))
        return QStringLiteral("a program or script by its contents");
    if (info.absolutePath() == base
        && isOneOf(
                name,
                {"database.db3", "database.db3-journal", "database.db3-wal", "database.db3-shm"}))
        return QStringLiteral("the open database");
    return QString();
}

} // namespace PathConfine
