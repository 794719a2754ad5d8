/*
 * Looks up one value in version.xml in the current directory. For each element named tag, it takes
 * the first child named section and, among that child's elements, the first whose "key" attribute
 * equals key, returning its "value" attribute. The file is size-checked before being read, and a
 * missing, oversized or unparsable file gives an empty string.
 */
#include "updatesoftconfiguration.h"

#include "logger.h"

#include <QDomDocument>
#include <QFile>

namespace {
// A list is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxListBytes = 1024 * 1024;
} // namespace

QString UpdateSoftConfiguration::getValue(const QString &key, const QString &tag,
                                          const QString &section)
{
    QFile file(QStringLiteral("version.xml"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcUpdate) << "open version.xml fail";
        return QString();
    }
    if (file.size() > kMaxListBytes) {
        qCWarning(lcUpdate) << "version.xml too large:" << file.size();
        return QString();
    }
    return valueFromText(file.readAll(), key, tag, section);
}

QString UpdateSoftConfiguration::valueFromText(const QByteArray &xml, const QString &key,
                                               const QString &tag, const QString &section)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return QString();
    QString result;
    const QDomNodeList tags = doc.elementsByTagName(tag);
    // result is overwritten for each tag that holds a match, so the last such tag wins. A tag
    // without a match keeps the earlier result.
    for (int i = 0; i < tags.size(); ++i) {
        // Only the first child of that section name counts.
        QDomNode sec = tags.at(i).firstChild();
        while (!sec.isNull() && sec.nodeName() != section)
            sec = sec.nextSibling();
        if (sec.isNull())
            continue;
        for (QDomNode n = sec.firstChild(); !n.isNull(); n = n.nextSibling()) {
            const QDomElement e = n.toElement();
            if (!e.isNull() && e.attribute(QStringLiteral("key")) == key) {
                result = e.attribute(QStringLiteral("value"));
                break;
            }
        }
    }
    return result;
}
