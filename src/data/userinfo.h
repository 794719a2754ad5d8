#ifndef USERINFO_H
#define USERINFO_H

#include <QDateTime>
#include <QString>

enum Enum_Authority { Authority_Admin = 0, Authority_User = 1 };

// A user account.
struct Struct_UserInfo
{
    int id = 0;
    QString name;
    // Plain text, only when a caller sets a new password: the database keeps a
    // salted hash and never gives the password back.
    QString password;
    Enum_Authority authority = Authority_User;
    QDateTime createTime;
    QDateTime modifyTime;
    // The stored form as read; written back unchanged when password is empty.
    QString passwordHash;
};

#endif // USERINFO_H
