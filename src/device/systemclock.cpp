#include "systemclock.h"

#include "logger.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"

namespace SystemClock {

bool set(const QDateTime &local)
{
    if (!local.isValid())
        return false;
    const QString text = local.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const CommandResult date
            = CommandRunner::run(QStringLiteral("date"), {QStringLiteral("-s"), text});
    if (!date.ok()) {
        qWarning() << "date -s" << text << "failed:" << date.exitCode << date.error.left(200);
        return false;
    }
    const CommandResult hw = CommandRunner::run(QStringLiteral("hwclock"), {QStringLiteral("-w")});
    if (!hw.ok()) {
        qWarning() << "hwclock -w failed:" << hw.exitCode << hw.error.left(200);
        return false;
    }
    Clock::setCurrentDateTime(local);
    return true;
}

} // namespace SystemClock
