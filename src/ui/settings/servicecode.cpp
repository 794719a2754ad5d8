/*
 * Computes the service code for a given minute from a recipe of power terms kept in the device
 * settings. It also runs the prompt that asks for the code, under one shared wrong-entry limiter.
 * ask reads the time once, shows it, and compares the typed text with forTime for that same time.
 */
#include "servicecode.h"

#include "wrongentrylimiter.h"

#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"

#include <QDebug>
#include <QLineEdit>

namespace ServiceCode {

QString forTime(const QDateTime &at)
{
    return forTime(at, DeviceSettingIni::Instance()->getServiceCodeRecipe());
}

QString forTime(const QDateTime &at, const QString &recipe)
{
    const QString date = at.toString(QStringLiteral("yyyyMMdd"));
    const QString time = at.toString(QStringLiteral("hhmm"));
    // Maps a recipe letter and place to one digit. Y1 to Y4 read date positions 0 to 3, M2 reads
    // position 5, D2 reads position 7, and h and m read the hhmm string. A place out of range, or
    // not a digit (digitValue then gives -1), yields -1.
    const auto digit = [&](QChar kind, QChar place) -> int {
        const int n = place.digitValue();
        switch (kind.unicode()) {
        case 'Y':
            return n >= 1 && n <= 4 ? date.at(n - 1).digitValue() : -1;
        case 'M':
            return n >= 1 && n <= 2 ? date.at(3 + n).digitValue() : -1;
        case 'D':
            return n >= 1 && n <= 2 ? date.at(5 + n).digitValue() : -1;
        case 'h':
            return n >= 1 && n <= 2 ? time.at(n - 1).digitValue() : -1;
        case 'm':
            return n >= 1 && n <= 2 ? time.at(1 + n).digitValue() : -1;
        default:
            return -1;
        }
    };
    qint64 value = date.toLongLong();
    if (!at.isValid())
        return QString();
    if (recipe.size() % 6 != 0) {
        qWarning("service code recipe cut short");
        return QString();
    }
    // Terms "+h1^D2": sign, time digit, "^", date digit.
    for (int i = 0; i + 6 <= recipe.size(); i += 6) {
        const QChar sign = recipe.at(i);
        const int base = digit(recipe.at(i + 1), recipe.at(i + 2));
        const int power = digit(recipe.at(i + 4), recipe.at(i + 5));
        if ((sign != QLatin1Char('+') && sign != QLatin1Char('-')) || recipe.at(i + 3) != '^'
            || base < 0 || power < 0) {
            qWarning() << "service code recipe unreadable at" << i;
            return QString();
        }
        // A power of 0 gives 1, even for base 0. The largest term is 9 to the 9th, 387420489, so
        // no term overflows. For example, base 3 with power 2 adds or subtracts 9.
        qint64 term = 1;
        for (int k = 0; k < power; ++k)
            term *= base;
        value += sign == QLatin1Char('+') ? term : -term;
    }
    return QString::number(value).right(8);
}

WrongEntryLimiter &limiter()
{
    // Created on first use and shared by every caller, so the counts survive from one prompt to
    // the next.
    static WrongEntryLimiter instance;
    return instance;
}

bool ask(QWidget *parent, bool dismissedIsWrong, const std::function<int(QDialog &)> &run)
{
    const auto exec = [&](QDialog &d) { return run ? run(d) : d.exec(); };
    WrongEntryLimiter &tries = limiter();
    if (tries.locked()) {
        myMessageBox refused(tries.lockedText(), 1, QString(), parent);
        exec(refused);
        return false;
    }
    // The time is read once: the prompt shows it and the code is computed for it, so typing across
    // a minute change still matches.
    const QDateTime at = Clock::currentDateTime();
    // Asked only in the Chinese interface: not translated.
    myMessageBoxtwo prompt(QString(), 1,
                           QStringLiteral("请输入动态密码，当前时间:%1")
                                   .arg(at.toString(QStringLiteral("yyyy-MM-dd hh:mm"))),
                           QStringLiteral("请联系官微《拓维泽客户服务中心》获取动态密码"), parent);
    prompt.setLineEditVisible(true);
    prompt.setpassword();
    // A dismissed prompt returns before wrong() is called, so it never counts toward the lock.
    if (exec(prompt) != QDialog::Accepted) {
        if (dismissedIsWrong) {
            myMessageBox wrong(QStringLiteral("动态密码错误"), 1, QString(), parent);
            exec(wrong);
        }
        return false;
    }
    const QString code = forTime(at); // empty when the recipe is unreadable: nothing matches
    if (!code.isEmpty() && prompt.inputEdit->text() == code) {
        tries.right();
        return true;
    }
    // After the miss is recorded, the lock state is checked again, so the try that triggers the
    // lock shows the lock message instead.
    tries.wrong();
    myMessageBox wrong(tries.locked() ? tries.lockedText() : QStringLiteral("动态密码错误"), 1,
                       QString(), parent);
    exec(wrong);
    return false;
}

} // namespace ServiceCode
