/*
 * Appends one UTF-8 line per call to a raw-data file, making the folder path first; both the run
 * record and the absorbance collector write through it.
 */
#include "rawdatafile.h"

#include "settings/cfgencrypt.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

bool RawDataFile::append(const QString &folder, const QString &fileName, const QString &line,
                         bool scrambled)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    QFile file(folder + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    // Each line is scrambled on its own, so a scrambled file still holds one line per call.
    out << (scrambled ? CfgEncrypt::lockLine(line) : line) << '\n';
    return true;
}

QString RawDataFile::itemFile(const QString &item)
{
    return item + QStringLiteral(".txt");
}
