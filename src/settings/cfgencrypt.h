#ifndef CFGENCRYPT_H
#define CFGENCRYPT_H

#include <QString>

#include <atomic>

// The line scrambler of the data files the instrument only writes: a
// character shift by the digits of a key, then a block transposition in a
// column order taken from the same key. A scrambled line is twice as long.
class CfgEncrypt
{
public:
    CfgEncrypt() { }

    static std::atomic<bool> m_isEncrypt; // off: every operation returns its text unchanged

    static QString Aph_Lock(QString text, QString key);
    static QString Aph_Key(QString text, QString key);
    static QString getNum(QString key);
    static QString Line_Lock(QString text, QString order);
    static QString Line_Key(QString text, QString key);
    static void setEncryptState(bool on);

    // The whole scramble and its inverse with the process key.
    static QString lockLine(const QString &line);
    static QString unlockLine(const QString &line);

    // The process key: seven distinct digits. Start-up may override the
    // built-in one from the settings; anything else is refused.
    static QString key();
    static bool setKey(const QString &key);
};

#endif // CFGENCRYPT_H
