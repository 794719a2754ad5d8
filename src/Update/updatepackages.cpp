/*
 * Parses and checks update package names, computes file digests, finds a package in a directory
 * and compares dotted versions. analyzeFileName splits a name into five fields, and isWellFormed
 * checks its digest and version forms. findUpdateFile combines the two with optional maker and
 * language filters. Versions are compared numerically part by part, or flattened into a single
 * number.
 */
#include "updatepackages.h"

#include "common.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

namespace UpdatePackages {

QString runningSoftwareVersion()
{
    return QString::fromLatin1(kRunningSoftwareVersion);
}

QString releaseNumber()
{
    return QString::fromLatin1(kReleaseNumber);
}

bool isDigest(const QString &text)
{
    // \z, not $: a "$" would let a trailing line break through.
    static const QRegularExpression digest(QStringLiteral("\\A[0-9A-Fa-f]{32}\\z"));
    // A 32-digit hexadecimal string in either case matches. 31 or 33 digits do not.
    return digest.match(text).hasMatch();
}

bool isVersion(const QString &text)
{
    // Bounded, so that no part overflows when it is read as a number.
    static const QRegularExpression version(QStringLiteral("\\A[0-9]{1,9}(\\.[0-9]{1,9}){0,7}\\z"));
    return version.match(text).hasMatch();
}

bool isWellFormed(const UpdatesFile &file)
{
    return isDigest(file.md5) && isVersion(file.version);
}

// "A_B_EN_1.2_D.7z" gives maker A, kind B, language EN, version 1.2 and md5 D. "A_B_C.7z" has
// three parts and keeps only fileName. Empty parts count, so "A__EN_1_D" has five fields with an
// empty kind.
UpdatesFile analyzeFileName(const QString &name)
{
    UpdatesFile file;
    file.fileName = name;
    QString rest = name;
    // Only the ending is the extension: ".7z" inside a field stays in it.
    if (rest.endsWith(QLatin1String(".7z")))
        rest.chop(3);
    const QStringList parts = rest.split(QLatin1Char('_'), Qt::KeepEmptyParts);
    if (parts.size() != 5)
        return file;
    file.maker = parts.at(0);
    file.kind = parts.at(1);
    file.language = parts.at(2);
    file.version = parts.at(3);
    file.md5 = parts.at(4);
    return file;
}

QString fileDigest(const QString &path)
{
    const QFileInfo info(path);
    // A link gives an empty result even when its target is a regular file.
    if (!info.isFile() || info.isSymLink())
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&f))
        return QString();
    // Returns 32 upper-case hexadecimal characters.
    return QString::fromLatin1(hash.result().toHex()).toUpper();
}

UpdatesFile findUpdateFile(const QString &dir, const QString &kind, const QString &maker,
                           const QString &language)
{
    const QStringList names
            = QDir(dir).entryList({QStringLiteral("*.7z")}, QDir::Files, QDir::Unsorted);
    for (const QString &name : names) {
        // A quick filter only: the exact kind comparison below rejects names where kind is merely
        // a substring.
        if (!name.contains(kind))
            continue;
        const UpdatesFile file = analyzeFileName(name);
        if (file.kind != kind || !isWellFormed(file))
            continue;
        if (!maker.isEmpty() && file.maker != maker)
            continue;
        if (!language.isEmpty() && file.language != language)
            continue;
        return file;
    }
    return UpdatesFile();
}

namespace {
QVector<qlonglong> versionParts(const QString &version)
{
    QVector<qlonglong> out;
    for (const QString &part : version.trimmed().split(QLatin1Char('.')))
        out.append(part.toLongLong()); // not a number: 0
    return out;
}
} // namespace

// "1.41" becomes "141" and then 141. "v1" is not a number and gives 0.
qlonglong plainVersion(const QString &version)
{
    QString digits = version.trimmed();
    digits.remove(QLatin1Char('.'));
    return digits.toLongLong();
}

int compareVersions(const QString &a, const QString &b)
{
    const QVector<qlonglong> x = versionParts(a);
    const QVector<qlonglong> y = versionParts(b);
    for (int i = 0; i < qMax(x.size(), y.size()); ++i) {
        const qlonglong p = x.value(i, 0);
        const qlonglong q = y.value(i, 0);
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

} // namespace UpdatePackages
