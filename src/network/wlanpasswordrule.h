#ifndef WLANPASSWORDRULE_H
#define WLANPASSWORDRULE_H

#include <QString>

// Whether a password can be used for a network of the given key-management
// kind (WiFiConfig::paramsFromScanResults: 0 open, 1 WEP, others WPA):
// WEP takes 5 or 13 characters or 10, 26 or 32 hexadecimal digits, WPA 8 to
// 63 characters or 64 hexadecimal digits; an open network takes none.
bool wlanPasswordFits(int keyMode, const QString &password);

// A quote or line end inside a value would change what wpa_supplicant is
// told: such a password is refused.
bool hasControlCharacter(const QString &text);

#endif // WLANPASSWORDRULE_H
