#include "fuzztarget.h"

#include "data/passwordhash.h"

#include <QRegularExpression>
#include <QStringList>

using FuzzTarget::fail;

namespace {

// Our stored hash as written, with a round count no dearer than a few of ours.
bool isHashForm(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != QLatin1String("pbkdf2-sha256"))
        return false;
    bool ok = false;
    const int rounds = parts.at(1).toInt(&ok);
    return ok && rounds > 0 && rounds <= 100000 && parts.at(2).size() == 32
            && parts.at(3).size() == 64
            && QByteArray::fromHex(parts.at(2).toLatin1()).toHex()
            == parts.at(2).toLower().toLatin1()
            && QByteArray::fromHex(parts.at(3).toLatin1()).toHex()
            == parts.at(3).toLower().toLatin1();
}

// The old plain form: Base64 of the password, read up to a zero byte.
bool isPlainFormOf(const QString &stored, const QString &entry)
{
    if (stored.isEmpty())
        return false;
    const QString body = QString(stored).remove(QRegularExpression(QStringLiteral("={1,2}$")));
    for (const QChar c : body) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('+')
            && c != QLatin1Char('/'))
            return false;
    }
    QByteArray plain = QByteArray::fromBase64(stored.toLatin1());
    const int zero = plain.indexOf('\0');
    if (zero >= 0)
        plain.truncate(zero);
    return !plain.isEmpty() && plain == entry.toUtf8();
}

} // namespace

// A stored account or settings password against an entry: "stored\nentry".
// The empty entry is never taken; a stored value takes an entry only in our
// hash form or as the old plain form of exactly that entry.
VK7_FUZZ_TARGET(storedpassword)
{
    const int cut = data.indexOf('\n');
    const QString stored = QString::fromUtf8(cut < 0 ? data : data.left(cut)).left(512);
    const QString entry = cut < 0 ? QString() : QString::fromUtf8(data.mid(cut + 1)).left(128);
    if (PasswordHash::verify(stored, QString()))
        fail("the empty password was taken");
    if (!PasswordHash::verify(stored, entry))
        return;
    if (entry.isEmpty())
        fail("the empty password was taken");
    if (!isHashForm(stored) && !isPlainFormOf(stored, entry))
        fail("a stored value neither hashed nor plain took an entry");
}
