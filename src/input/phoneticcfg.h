#ifndef PHONETICCFG_H
#define PHONETICCFG_H

#include <QFile>
#include <QMultiMap>
#include <QString>

class QIODevice;

// The pinyin dictionary ./pinyin/ziku, read once per run: pinyin to the
// character texts filed under it, one entry per line.
class PhoneticCfg
{
public:
    static PhoneticCfg *Instance();

    // Re-reads the file; the table holds exactly what the file holds.
    void load();
    void Load(QMultiMap<QString, QString> &out) const { out = phoneticMap; }

    // One dictionary line: the character text, then its pinyin in lower-case
    // letters; whatever follows the letters is ignored.
    static void parse(QIODevice &device, QMultiMap<QString, QString> &table);

private:
    PhoneticCfg();

    QFile zikuFile;
    QMultiMap<QString, QString> phoneticMap;
};

#endif // PHONETICCFG_H
