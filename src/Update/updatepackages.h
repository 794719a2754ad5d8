#ifndef UPDATEPACKAGES_H
#define UPDATEPACKAGES_H

#include <QString>

// A package file name parsed: five fields joined by "_" before ".7z"
// (maker, kind, language, version, check text). A name without exactly five
// fields keeps only fileName; the five fields stay empty.
struct UpdatesFile
{
    QString fileName;
    QString maker;
    QString kind;
    QString language;
    QString version;
    QString md5;

    bool isEmpty() const { return md5.isEmpty(); }
};

namespace UpdatePackages {

// The shown version of this program, which the cloud's package names count in.
QString runningSoftwareVersion();
// The release number of this program, which the update list and the
// fixed-name packages count in.
QString releaseNumber();

// A digest as the update server writes it: 32 hexadecimal digits.
bool isDigest(const QString &text);
// A version of dotted numbers ("5.0.8.0", "141"); nothing else is compared.
bool isVersion(const QString &text);
// A cloud name whose digest and version are of those forms.
bool isWellFormed(const UpdatesFile &file);

UpdatesFile analyzeFileName(const QString &name);

// Upper-case MD5 of a regular file; empty (matching no digest) when it is
// missing, a link or unreadable.
QString fileDigest(const QString &path);

// The first "*.7z" of dir (directory order) whose kind equals kind, whose
// name is well formed and whose maker and language equal the filters
// when these are not empty; a record with every text empty when none does.
UpdatesFile findUpdateFile(const QString &dir, const QString &kind, const QString &maker,
                           const QString &language);

// Dotted versions compared part by part as numbers, missing parts counting
// 0 ("1.2" equals "1.2.0.0", "1.10" is newer than "1.9"): -1, 0 or 1.
// A part that is not a number counts 0.
int compareVersions(const QString &a, const QString &b);
// A firmware or FPGA version as one number: its dots dropped ("1.41" and
// "0141" are both 141); text that is not a number counts 0.
qlonglong plainVersion(const QString &version);

inline bool isNewerVersion(const QString &candidate, const QString &running)
{
    return compareVersions(candidate, running) > 0;
}

} // namespace UpdatePackages

#endif // UPDATEPACKAGES_H
