#ifndef SETTINGSPASSWORD_H
#define SETTINGSPASSWORD_H

#include <QString>

class QWidget;
class WrongEntryLimiter;

// The instrument-wide password in front of the guarded settings tiles. It is
// kept in the secret store as a salted hash; the built-in default (and a
// value of an earlier version) is plain there until its first right entry
// hashes it.
namespace SettingsPassword {

// True when entry is the stored settings password.
bool isCurrent(const QString &entry);
// True when entry is the stored settings password or the master password.
bool accepts(const QString &entry);
// Stores a new settings password (hashed); false when empty or not written.
bool set(const QString &password);

// The one limiter of the settings password prompts.
WrongEntryLimiter &limiter();

} // namespace SettingsPassword

// The administrator's password, asked in a box with a masked entry line
// before an account is changed. False when the box is declined, or (after
// telling wrongText) the entry is wrong or no administrator account exists;
// while the prompt is held after wrong entries it refuses without asking.
namespace AdminPassword {

bool ask(QWidget *parent, const QString &firstLine, const QString &secondLine,
         const QString &wrongText);

// The one limiter of the administrator password prompts.
WrongEntryLimiter &limiter();

} // namespace AdminPassword

#endif // SETTINGSPASSWORD_H
