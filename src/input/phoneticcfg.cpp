/*
 * Reads the pinyin dictionary file into a multimap on the first Instance() call and hands out
 * copies of it through Load(). Each line adds one entry, filed under the first run of lower-case
 * letters in the line.
 */
#include "phoneticcfg.h"

#include "widgets/mymessagebox.h"

#include <QIODevice>
#include <QRegularExpression>

PhoneticCfg *PhoneticCfg::Instance()
{
    // Created on first use and never freed; the constructor has already loaded the file before any
    // Load() copy is taken.
    static PhoneticCfg *const instance = new PhoneticCfg;
    return instance;
}

PhoneticCfg::PhoneticCfg()
{
    load();
}

void PhoneticCfg::load()
{
    phoneticMap.clear();
    zikuFile.setFileName(QStringLiteral("./pinyin/ziku"));
    // If the file is missing, a modal message box is shown and the table stays empty, so every
    // lookup finds nothing.
    if (!zikuFile.open(QIODevice::ReadOnly)) {
        myMessageBox box(QStringLiteral("请确定已经安装中文字库"), 1);
        box.exec();
        return;
    }
    parse(zikuFile, phoneticMap);
    zikuFile.close();
}

void PhoneticCfg::parse(QIODevice &device, QMultiMap<QString, QString> &table)
{
    static const QRegularExpression keyPattern(QStringLiteral("([a-z]+)"));
    while (!device.atEnd()) {
        const QByteArray raw = device.readLine();
        // A NUL byte ends the line at that point.
        const int nul = raw.indexOf('\0');
        QString line = QString::fromUtf8(nul < 0 ? raw : raw.left(nul));
        // Line ends are CR LF in the file, but a lone LF or a missing end
        // must not cost the pinyin its last letters.
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QRegularExpressionMatch match = keyPattern.match(line);
        // Example: for the line "#ab12" the key is "ab", the value is "#", and "12" is dropped.
        if (match.hasMatch())
            table.insert(match.captured(1), line.left(match.capturedStart(1)));
        else
            table.insert(QString(), line);
    }
}
