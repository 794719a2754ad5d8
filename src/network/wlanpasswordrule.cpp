/*
 * Checks a WLAN password before it reaches the supplicant: its length, and for some lengths its
 * hexadecimal form, against the key kind, and whether it holds any character below space or DEL.
 */
#include "wlanpasswordrule.h"

namespace {
bool allHex(const QString &text)
{
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9'))
              || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}
} // namespace

bool wlanPasswordFits(int keyMode, const QString &password)
{
    const int n = password.size();
    if (keyMode == 0)
        return true;
    // WEP: 5 or 13 characters pass as text; 10, 26 or 32 pass only as hexadecimal digits. Every
    // mode but 0 and 1 falls to the WPA rule below.
    if (keyMode == 1)
        return n == 5 || n == 13 || ((n == 10 || n == 26 || n == 32) && allHex(password));
    return (n >= 8 && n <= 63) || (n == 64 && allHex(password));
}

bool hasControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}
