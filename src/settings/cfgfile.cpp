#include "cfgfile.h"

#include "cfgencrypt.h"

#include <QFile>
#include <QSaveFile>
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return 2;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    for (const QString &line : qAsConst(lines))
        out << (scrambled ? CfgEncrypt::lockLine(line) : line) << '\n';
    out.flush();
    return file.commit() ? 1 : 2;
}
