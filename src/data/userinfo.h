#ifndef USERINFO_H
#define USERINFO_H

// A user account. Its fields come with the database work.
struct Struct_UserInfo
{
};

#endif // USERINFO_H
