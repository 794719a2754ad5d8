#include "pathconfine.h"

#include "platform/platformroot.h"

#include <QDir>
#include <QFile>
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

bool endsWithOneOf(const QString &name, std::initializer_list<const char *> endings)
{
    for (const char *e : endings) {
        if (name.endsWith(QLatin1String(e), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Files of the working directory whose presence or contents the next start,
// an update or the launcher acts on: written by the program itself only.
// The update roads find packages by "*.7z" in any letter case.
QString actedOnAtStart(const QString &name)
{
    if (endsWithOneOf(name, {".7z"}))
        return QStringLiteral("an update package");
    if (isOneOf(name, {"version.xml", "changelog.json", "crechangelog.json"}))
        return QStringLiteral("the update list or its release notes");
    if (endsWithOneOf(name, {".mark"}))
        return QStringLiteral("a mark the start reads");
    if (endsWithOneOf(name, {".user"}))
        return QStringLiteral("a service marker");
    if (isOneOf(name, {"Setting.ini.bak"}))
        return QStringLiteral("the settings' last-good copy");
    if (isOneOf(name, {"machineid.json"}))
        return QStringLiteral("the instrument's kept identity");
    if (endsWithOneOf(name, {".ttf"}))
        return QStringLiteral("a font the start installs");
    return QString();
}
} // namespace

bool isInstallFile(const QString &resolved, const QString &name)
{
    return resolved == QFileInfo(Platform::appDir()).canonicalFilePath() + QLatin1Char('/') + name;
}

QString refusal(const QString &resolved, Access access, const QByteArray &contents)
{
    const QFileInfo info(resolved);
    const QString name = info.fileName();
    if (isOneOf(name, {"secrets.ini"}))
        return QStringLiteral("the secret store");
    if (isOneOf(name, {"wifipasswd.ini"}))
        return QStringLiteral("the saved networks' passwords");
    if (access == Access::Read)
        return QString();
    const QString base = QFileInfo(Platform::appDir()).canonicalFilePath();
    const QString inside = resolved.startsWith(base + QLatin1Char('/'))
            ? resolved.mid(base.size() + 1)
            : resolved;
    for (const QString &part : inside.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part.startsWith(QLatin1String(".update-staging"), Qt::CaseInsensitive)
            || part.startsWith(QLatin1String(".restore-staging"), Qt::CaseInsensitive))
            return QStringLiteral("an update's staging folder");
    }
    if (isOneOf(inside.section(QLatin1Char('/'), 0, 0), {"plugins"}) && inside.contains('/'))
        return QStringLiteral("a plug-in the program loads");
    if (isOneOf(name, {"VantorialK7", "VantorialK7_old", "Tollwick"}))
        return QStringLiteral("a program");
    if (name.endsWith(QLatin1String(".sh"), Qt::CaseInsensitive))
        return QStringLiteral("a script");
    if (info.isFile()
        && (info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)))
        return QStringLiteral("an executable file");
    if (access == Access::Write && (contents.startsWith("#!") || contents.startsWith("\177ELF")))
        return QStringLiteral("a program or script by its contents");
    if (info.absolutePath() != base)
        return QString();
    if (isOneOf(name,
                {"database.db3", "database.db3-journal", "database.db3-wal", "database.db3-shm"}))
        return QStringLiteral("the open database");
    return actedOnAtStart(name);
}

bool readBounded(const QString &resolved, QByteArray *contents, QString *why)
{
    QFile file(resolved);
    if (!QFileInfo(resolved).isFile() || !file.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("no readable file");
        return false;
    }
    const qint64 size = file.size();
    if (size > kMaxReadBytes) {
        *why = QStringLiteral("%1 bytes, more than %2").arg(size).arg(kMaxReadBytes);
        return false;
    }
    QByteArray bytes = file.read(size); // what it held when asked; never more than the bound
    *contents = std::move(bytes);
    return true;
}

} // namespace PathConfine
