/*
 * Reads and writes text files as lists of lines, unscrambling each line on load and scrambling it
 * on save when asked. Load replaces the caller's list only after the whole file has been read;
 * Save builds the full contents first and hands them to DurableFile::replace.
 */
#include "cfgfile.h"

#include "cfgencrypt.h"
#include "durablefile.h"

#include <QFile>
#include <QTextStream>
#include <QtDebug>

int CfgFile::Load(QStringList &lines, const QString &path, bool scrambled)
{
    QFile file(path);
    if (!file.exists())
        return 0;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 2;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QStringList read;
    while (!in.atEnd()) {
        // The check comes before each read, so exactly kMaxLines lines are accepted and one more
        // is refused.
        if (read.size() == kMaxLines) {
            qWarning() << path << "holds more than" << kMaxLines << "lines: refused";
            return 2;
        }
        const QString line = in.readLine();
        read.append(scrambled ? CfgEncrypt::unlockLine(line) : line);
    }
    lines = read;
    return 1;
}

int CfgFile::Save(QStringList &lines, const QString &path, bool scrambled)
{
    QByteArray bytes;
    for (const QString &line : qAsConst(lines)) {
        bytes += (scrambled ? CfgEncrypt::lockLine(line) : line).toUtf8();
        bytes += '\n';
    }
    QString why;
    if (DurableFile::replace(path, bytes, DurableFile::Reader(), &why))
        return 1;
    qWarning() << "cannot write" << path << ":" << why << "; the file stays as it was";
    return 2;
}
