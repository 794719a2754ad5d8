/*
 * Reads a Qt .ts translation file into one entry per message, each tagged with the context name
 * read last before it, and pairs the seven translated language codes with their names.
 */
#include "tsfile.h"

#include <QFile>
#include <QXmlStreamReader>

const TranslatedLanguage kTranslatedLanguages[7]
        = {{2, "EN"}, {3, "RU"}, {4, "IT"}, {5, "DE"}, {6, "POR"}, {7, "SP"}, {8, "KO"}};

QList<TsEntry> readTsFile(const QString &path, bool *ok)
{
    QList<TsEntry> entries;
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok)
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    TsEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            // The entry is appended at the message's end tag, once its source and translation have
            // been read.
            if (xml.isEndElement() && xml.name() == QLatin1String("message"))
                entries.append(entry);
            continue;
        }
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entry = TsEntry();
            entry.context = context;
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // Vanished and obsolete translations count as unfinished too.
            entry.unfinished = type == QLatin1String("unfinished")
                    || type == QLatin1String("vanished") || type == QLatin1String("obsolete");
            entry.translation = xml.readElementText();
        }
    }
    *ok = !xml.hasError();
    // ok turns false on an XML error, but the entries read before the error are still returned.
    return entries;
}
