#ifndef SYSTEMCLOCK_H
#define SYSTEMCLOCK_H

#include <QDateTime>

// Sets the instrument's system and battery clocks ("date -s", then
// "hwclock -w"). The system clock is the one everything reads: once "date"
// took the time, the program's clock follows it even when the battery
// clock could not be written.
namespace SystemClock {

// The years the instrument's clocks hold (a 32-bit system time ends in 2038).
constexpr int kFirstYear = 1970;
constexpr int kLastYear = 2037;

enum class Outcome {
    NotSet, // refused or "date" failed: nothing changed
    Set,
    SetWithoutBattery, // the time is set; the battery clock keeps the old one
};

Outcome set(const QDateTime &local);
inline bool isSet(Outcome outcome)
{
    return outcome != Outcome::NotSet;
}

// A date the clock shows after it lost its time (the system's epoch, or the
// battery clock's): the start then asks for the date.
bool looksUnset(const QDate &date);

// The cloud's time (ms since the epoch) as the local time it means (eight
// hours on); invalid when it does not convert, lies outside the years or
// would read as a lost clock.
QDateTime fromCloudMs(qint64 ms);

} // namespace SystemClock

#endif // SYSTEMCLOCK_H
