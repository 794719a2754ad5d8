#include "buzzer.h"

#include "clock.h"
#include "spibus.h"

#include <QSettings>

namespace Buzzer {

void beep(int durationMs)
{
    SpiBus *bus = SpiBus::instance();
    if (!bus)
        return;
    quint32 rx = 0;
    // Write failures are logged by the bus; a missed beep is harmless.
    bus->transfer(kOnWord, &rx);
    Clock::sleepMs(durationMs);
    bus->transfer(kOffWord, &rx);
}

int keyBeepSetting()
{
    QSettings settings(QStringLiteral("./Setting.ini"), QSettings::IniFormat);
    return settings.value(QStringLiteral("sound/button"), 0).toInt();
}

} // namespace Buzzer
