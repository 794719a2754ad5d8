#ifndef CFGFILE_H
#define CFGFILE_H

#include <QString>
#include <QStringList>

// Text files as lists of lines, optionally scrambled line by line.
class CfgFile
{
public:
    // No list the system keeps comes near it: a longer file is refused.
    static constexpr int kMaxLines = 1000;

    // 0 no such file, 2 cannot be opened or over kMaxLines lines (the list
    // untouched), 1 read (the list replaced).
    static int Load(QStringList &lines, const QString &path, bool scrambled);
    // 2 cannot be written, 1 written. The file is replaced whole or not at all.
    static int Save(QStringList &lines, const QString &path, bool scrambled);
};

#endif // CFGFILE_H
