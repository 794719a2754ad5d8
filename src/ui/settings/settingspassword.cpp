/*
 * Checks and stores the settings password and asks for the administrator's password. Each prompt
 * family has its own function-local WrongEntryLimiter. isCurrent verifies a hashed stored value; a
 * plain stored value is compared as text and then rehashed through set. accepts also takes the
 * master password from the secret store. AdminPassword::ask consults the limiter first, then the
 * account database, and reports each right or wrong entry back to the limiter.
 */
#include "settingspassword.h"

#include "wrongentrylimiter.h"

#include "data/passwordhash.h"
#include "data/sqliteinterface.h"
#include "data/userinfo.h"
#include "settings/devicesettingini.h"
#include "settings/secretstore.h"
#include "settings/settingdefaults.h"
#include "widgets/mymessagebox.h"

#include <QLineEdit>

namespace SettingsPassword {

bool isCurrent(const QString &entry)
{
    if (entry.isEmpty())
        return false;
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    const QString stored = settings->getcalibratepassword();
    if (PasswordHash::isHash(stored))
        return PasswordHash::verify(stored, entry);
    // The built-in default or a value of an earlier version: plain until
    // its first right entry.
    if (stored != entry)
        return false;
    // A right plain entry is still accepted when hashing fails. The plain value then stays, and
    // the next right entry tries again.
    if (!set(entry))
        qWarning("settings password could not be hashed: the plain value stays");
    return true;
}

bool accepts(const QString &entry)
{
    if (entry.isEmpty())
        return false;
    if (isCurrent(entry))
        return true;
    // The master password comes from the secret store, with the built-in default as fallback. It
    // is compared as plain text and touches no limiter here.
    return entry == SecretStore::value("masterpassword", SettingDefaults::masterPassword());
}

bool set(const QString &password)
{
    if (password.isEmpty())
        return false;
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    const QString hashed = PasswordHash::make(password);
    settings->setcalibratepassword(hashed);
    // Reading the value back is the only check here that the write took effect.
    return settings->getcalibratepassword() == hashed;
}

WrongEntryLimiter &limiter()
{
    // Function-local static: one limiter for the whole prompt family, created on first use and
    // shared by every caller.
    static WrongEntryLimiter instance;
    return instance;
}

} // namespace SettingsPassword

namespace AdminPassword {

bool ask(QWidget *parent, const QString &firstLine, const QString &secondLine,
         const QString &wrongText)
{
    WrongEntryLimiter &tries = limiter();
    // While locked, the box only shows the lock text; nothing is read or counted.
    if (tries.locked()) {
        myMessageBox refused(tries.lockedText(), 1, QString(), nullptr);
        refused.exec();
        return false;
    }
    myMessageBoxtwo prompt(firstLine, 2, secondLine, QString(), parent);
    prompt.setLineEditVisible(true);
    prompt.setpassword();
    prompt.inputEdit->setEchoMode(QLineEdit::Password);
    if (prompt.exec() != 1)
        return false;
    Struct_UserInfo admin;
    // The entry passes only if the "admin" account logs in and has admin authority. A missing
    // account fails this check as well.
    if (SqliteInterface::Instance()->CheckUserPassword(QStringLiteral("admin"),
                                                       prompt.inputEdit->text(), &admin)
                == SqliteInterface::LoginOk
        && admin.authority == Authority_Admin) {
        tries.right();
        return true;
    }
    tries.wrong();
    // If this wrong entry has just reached the lock, the lock text is shown instead of wrongText.
    myMessageBox wrong(tries.locked() ? tries.lockedText() : wrongText, 1, QString(), nullptr);
    wrong.exec();
    return false;
}

WrongEntryLimiter &limiter()
{
    static WrongEntryLimiter instance;
    return instance;
}

} // namespace AdminPassword
