/*
 * Checks a local time against the clock's year range, sets the system clock with "date -s", has
 * the program's Clock follow it, then writes the battery clock with "hwclock -w". A failure at
 * that last step still counts as set. fromCloudMs turns cloud milliseconds into local time eight
 * hours on and refuses values that are far off, out of range or read as a lost clock.
 */
#include "systemclock.h"

#include "logger.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"

namespace SystemClock {

namespace {
// Eight hours in milliseconds: 8 × 3600 × 1000.
constexpr qint64 kUtc8Ms = 28800000;

bool withinYears(const QDateTime &local)
{
    return local.isValid() && local.date().year() >= kFirstYear && local.date().year() <= kLastYear;
}
} // namespace

Outcome set(const QDateTime &local)
{
    if (!withinYears(local)) {
        qWarning() << "clock: time refused, outside" << kFirstYear << "to" << kLastYear << ":"
                   << local;
        return Outcome::NotSet;
    }
    const QString text = local.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const CommandResult date
            = CommandRunner::run(QStringLiteral("date"), {QStringLiteral("-s"), text});
    if (!date.ok()) {
        qWarning() << "date -s" << text << "failed:" << date.exitCode << date.error.left(200);
        return Outcome::NotSet;
    }
    Clock::setCurrentDateTime(local);
    const CommandResult hw = CommandRunner::run(QStringLiteral("hwclock"), {QStringLiteral("-w")});
    if (!hw.ok()) {
        qWarning() << "hwclock -w failed:" << hw.exitCode << hw.error.left(200)
                   << ": the time is set, the battery clock was not written";
        // "date" already changed the time, so isSet() still reports this outcome as set.
        return Outcome::SetWithoutBattery;
    }
    return Outcome::Set;
}

QDateTime fromCloudMs(qint64 ms)
{
    // Far beyond the years either way: refused before any arithmetic can overflow.
    constexpr qint64 kFarMs = qint64(400) * 366 * 24 * 3600 * 1000;
    if (ms > kFarMs || ms < -kFarMs) {
        qWarning() << "clock: cloud time" << ms << "does not convert";
        return QDateTime();
    }
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms + kUtc8Ms, Qt::LocalTime);
    if (!withinYears(local)) {
        qWarning() << "clock: cloud time" << ms << "lies outside" << kFirstYear << "to"
                   << kLastYear;
        return QDateTime();
    }
    // A cloud value of 0 gives 1970-01-01 08:00, which passes the year check but is refused here.
    if (looksUnset(local.date())) {
        qWarning() << "clock: cloud time" << ms << "reads as a lost clock:" << local;
        return QDateTime();
    }
    return local;
}

bool looksUnset(const QDate &date)
{
    // Only the year is tested, so a real time anywhere in 1970 or 2000 also reads as unset.
    return date.year() == 1970 || date.year() == 2000;
}

} // namespace SystemClock
