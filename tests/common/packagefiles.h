/*
 * Helpers for the update tests: MD5 in upper-case hex, whole-file read and write, and building 7z
 * packages. makePackage writes each member into a temporary directory and runs 7za there, so the
 * archive stores the members under their given relative names.
 */
#ifndef PACKAGEFILES_H
#define PACKAGEFILES_H

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Files and update packages for the update tests; packages are made by the real 7za.
namespace PackageFiles {

// Upper-case hex of the MD5 digest.
inline QString md5Upper(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex())
            .toUpper();
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    // Yields an empty array when the file cannot be opened, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &path, const QByteArray &data)
{
    // Parent folders are created first so nested member names can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

inline bool makePackage(const QString &archive, const QMap<QString, QByteArray> &members)
{
    QTemporaryDir src;
    QStringList names;
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (!writeAll(src.filePath(it.key()), it.value()))
            return false;
        names << it.key();
    }
    // 7za "a" adds to an archive that already exists, so any old one is removed first.
    QFile::remove(archive);
    QProcess p;
    p.setWorkingDirectory(src.path());
    p.start(QStringLiteral("7za"), QStringList {"a", "-t7z", archive} + names);
    // Fails when 7za does not finish within 60 s or exits non-zero.
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

} // namespace PackageFiles

#endif // PACKAGEFILES_H
