/*
 * Scrambles and unscrambles single text lines with a seven-digit key held for the whole process.
 * lockLine first shifts each character by the key digit at its position (Aph_Lock), folding codes
 * above 126 back by 95 and appending one 0 or 1 flag per character. It then reorders the result in
 * blocks of the key's length (Line_Lock with the order from getNum). unlockLine undoes the two
 * stages in reverse, and clearing m_isEncrypt turns every stage into a pass-through.
 */
#include "cfgencrypt.h"

#include "settingdefaults.h"

#include <QSet>
#include <QtDebug>
#include <mutex>

#include <algorithm>

std::atomic<bool> CfgEncrypt::m_isEncrypt {true};

namespace {
std::mutex keyMutex;
QString skey = SettingDefaults::scramblerKey();

// The 8-bit code the scrambler works on: ASCII as is, anything else the first
// byte of its UTF-8 form. Control characters become blanks, since a shifted
// one could turn into a line break inside a scrambled line.
int charCode(QChar c)
{
    const ushort u = c.unicode();
    if (u < 32)
        return ' ';
    if (u < 128)
        return u;
    const QByteArray utf8 = QString(c).toUtf8();
    return utf8.isEmpty() ? '?' : quint8(utf8.at(0));
}

int digitAt(const QString &key, int i)
{
    return key.isEmpty() ? 0 : key.at(i % key.size()).unicode() - '0';
}
} // namespace

QString CfgEncrypt::Aph_Lock(QString text, QString key)
{
    if (!m_isEncrypt)
        return text;
    QString shifted;
    QString flags;
    shifted.reserve(text.size());
    flags.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        int v = charCode(text.at(i)) + digitAt(key, i);
        // Example: '~' (126) with digit 5 gives 131, which is stored as 36 with flag 1; Aph_Key
        // turns it back as 36 - 5 + 95 = 126.
        if (v > 126) {
            v -= 95;
            flags += QLatin1Char('1');
        } else {
            flags += QLatin1Char('0');
        }
        shifted += QChar(v);
    }
    return shifted + flags;
}

QString CfgEncrypt::Aph_Key(QString text, QString key)
{
    if (!m_isEncrypt)
        return text;
    // The first half holds the shifted characters, the second half their flags.
    const int n = text.size() / 2;
    QString plain;
    plain.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int c = text.at(i).unicode() - digitAt(key, i);
        plain += QChar(text.at(n + i) == QLatin1Char('1') ? c + 95 : c);
    }
    return plain;
}

QString CfgEncrypt::getNum(QString key)
{
    if (!m_isEncrypt)
        return key;
    QString sorted = key;
    // For each character in ascending order this gives its 1-based position in the key; applied to
    // such an order, it gives the inverse order, which is how Line_Key undoes Line_Lock.
    std::sort(sorted.begin(), sorted.end());
    QString order;
    for (QChar c : sorted)
        order += QString::number(key.indexOf(c) + 1);
    return order;
}

QString CfgEncrypt::Line_Lock(QString text, QString order)
{
    if (!m_isEncrypt)
        return text;
    const int l = order.size();
    if (l == 0)
        return text;
    QString out;
    out.reserve(text.size());
    int start = 0;
    // In each full block, output j takes input order[j]-1: with order 312, abcdefg becomes cabfde,
    // and the short tail g is appended unchanged.
    for (; start + l <= text.size(); start += l) {
        for (int j = 0; j < l; ++j) {
            const int from = order.at(j).unicode() - '0' - 1;
            out += (from >= 0 && from < l) ? text.at(start + from) : QChar(0);
        }
    }
    return out + text.mid(start);
}

QString CfgEncrypt::Line_Key(QString text, QString key)
{
    if (!m_isEncrypt)
        return text;
    return Line_Lock(text, getNum(key));
}

void CfgEncrypt::setEncryptState(bool on)
{
    m_isEncrypt = on;
}

QString CfgEncrypt::lockLine(const QString &line)
{
    // The key is read once, so both stages use the same key even if setKey runs meanwhile.
    const QString k = key();
    return Line_Lock(Aph_Lock(line, k), getNum(k));
}

QString CfgEncrypt::unlockLine(const QString &line)
{
    const QString k = key();
    return Aph_Key(Line_Key(line, getNum(k)), k);
}

QString CfgEncrypt::key()
{
    std::lock_guard<std::mutex> locker(keyMutex);
    return skey;
}

bool CfgEncrypt::setKey(const QString &key)
{
    // The key must be exactly seven distinct ASCII digits; isDigit alone would also accept the
    // digits of other scripts.
    bool valid = key.size() == 7;
    QSet<QChar> seen;
    for (QChar c : key) {
        valid = valid && c.isDigit() && c.unicode() < 128 && !seen.contains(c);
        seen.insert(c);
    }
    if (!valid) {
        qWarning() << "scrambler: key refused, keeping the built-in one";
        return false;
    }
    std::lock_guard<std::mutex> locker(keyMutex);
    skey = key;
    return true;
}
