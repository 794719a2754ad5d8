#include "passwordhash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextCodec>

#include <algorithm>

namespace {

const char kScheme[] = "pbkdf2-sha256";
constexpr int kRounds = 10000;
// A stored hash may not make one try cost much more than ours does, nor much less.
constexpr int kMinRounds = 1000;
constexpr int kMaxRounds = 2 * kRounds;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              rounds, kKeyBytes);
}

// Exactly `digits` hexadecimal digits.
bool isHex(const QString &text, int digits)
{
    if (text.size() != digits)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    });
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

QString legacyPassword(const QString &stored)
{
    if (!isLegacy(stored))
        return QString();
    // Earlier versions: Base64 of the UTF-8 bytes, read up to the first zero byte.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
            stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QString();
    QByteArray plain = decoded.decoded;
    const int zero = plain.indexOf('\0');
    if (zero >= 0)
        plain.truncate(zero);
    // Bytes that are not UTF-8 spell no password: read as text they would
    // become replacement characters that an entry could type. A leading
    // byte-order mark is a character of the password like any other.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text
            = QTextCodec::codecForName("UTF-8")->toUnicode(plain.constData(), plain.size(), &state);
    return text.toUtf8() == plain ? text : QString();
}

bool verify(const QString &stored, const QString &password)
{
    // No stored form stands for the empty password.
    if (password.isEmpty())
        return false;
    if (isLegacy(stored)) {
        const QString plain = legacyPassword(stored);
        return !plain.isEmpty() && sameBytes(plain.toUtf8(), password.toUtf8());
    }
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String(kScheme))
        return false;
    const QString &roundsText = parts.at(1);
    bool ok = roundsText.size() <= 6
            && std::all_of(roundsText.cbegin(), roundsText.cend(),
                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    const int rounds = ok ? roundsText.toInt(&ok) : 0;
    if (!ok || rounds < kMinRounds || rounds > kMaxRounds)
        return false;
    if (!isHex(parts.at(2), 2 * kSaltBytes) || !isHex(parts.at(3), 2 * kKeyBytes))
        return false;
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray key = QByteArray::fromHex(parts.at(3).toLatin1());
    return sameBytes(derive(password, salt, rounds), key);
}

} // namespace PasswordHash
