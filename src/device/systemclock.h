#ifndef SYSTEMCLOCK_H
#define SYSTEMCLOCK_H

#include <QDateTime>

// Sets the instrument's system and hardware clocks ("date -s", then
// "hwclock -w"); the program's own clock follows only when both succeeded.
namespace SystemClock {

bool set(const QDateTime &local);

} // namespace SystemClock

#endif // SYSTEMCLOCK_H
