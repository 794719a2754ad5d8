#include "passwordhash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const char kScheme[] = "pbkdf2-sha256";
constexpr int kRounds = 10000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              rounds, kKeyBytes);
}

// Constant time, so a wrong guess tells nothing by how long it took.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace

namespace PasswordHash {

QString make(const QString &password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    return QStringLiteral("%1$%2$%3$%4")
            .arg(QLatin1String(kScheme))
            .arg(kRounds)
            .arg(QString::fromLatin1(salt.toHex()),
                 QString::fromLatin1(derive(password, salt, kRounds).toHex()));
}

bool isLegacy(const QString &stored)
{
    return !stored.contains(QLatin1Char('$'));
}

bool isHash(const QString &stored)
{
    return stored.startsWith(QLatin1String(kScheme) + QLatin1Char('$'));
}

bool verify(const QString &stored, const QString &password)
{
    if (isLegacy(stored)) {
        // Earlier versions: Base64 of the UTF-8 bytes, read up to the first zero byte.
        QByteArray plain = QByteArray::fromBase64(stored.toLatin1());
        const int zero = plain.indexOf('\0');
        if (zero >= 0)
            plain.truncate(zero);
        return sameBytes(plain, password.toUtf8());
    }
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String(kScheme))
        return false;
    bool ok = false;
    const int rounds = parts.at(1).toInt(&ok);
    if (!ok || rounds <= 0)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray key = QByteArray::fromHex(parts.at(3).toLatin1());
    return sameBytes(derive(password, salt, rounds), key);
}

} // namespace PasswordHash
