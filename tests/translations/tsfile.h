#ifndef TSFILE_H
#define TSFILE_H

#include <QList>
#include <QString>
#include <QStringList>

// One entry of a translation file.
struct TsEntry
{
    QString context;
    QString source;
    QString translation;
    bool unfinished = false;
};

// The entries of a .ts file; ok false when it cannot be read.
QList<TsEntry> readTsFile(const QString &path, bool *ok);

// The seven translated interface languages, as codes and file names.
struct TranslatedLanguage
{
    int code;
    const char *name;
};
extern const TranslatedLanguage kTranslatedLanguages[7];

#endif // TSFILE_H
