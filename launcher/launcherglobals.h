#ifndef LAUNCHER_LAUNCHERGLOBALS_H
#define LAUNCHER_LAUNCHERGLOBALS_H

#include <QFont>
#include <QString>
#include <QVariant>

namespace Launcher {

// The launcher's process-wide state. Its language coding is its own:
// 0 Chinese, 1 English, 2 Russian.
struct GlobalVariable
{
    static int slanguage;
    static int gs_netstate; // 0 no network, 1 WLAN up, 2 cellular up
    static QString gs_loginpsd;
};

// Reads only the language and the device identity from the application's
// "./Setting.ini" (the current directory is the installation directory);
// every read opens the file anew and nothing is ever written.
class DeviceSettingIni
{
public:
    static DeviceSettingIni *Instance();

    int getLanguage();
    QString getDeviceID();
    // A launcher time in seconds from the section "launcher", or fallback.
    int getSeconds(const QString &key, int fallback);

private:
    DeviceSettingIni() = default;
};

// A key of "./Setting.ini", read only; invalid when the file or key is missing.
QVariant readSetting(const QString &key);

// "Language/languagetype" of the application to the launcher's code and the
// name of its translation ("CH", "EN", "RU").
int languageCode(int applicationLanguage);
QString languageName(int code);

// Sets slanguage and installs the translation of that language.
void applyLanguage(int applicationLanguage);

// The launcher's fonts, mapped to the application's installed faces.
QFont chineseFont(int pointSize); // "微软雅黑"
QFont keyFont(int pointSize); // "HelveticaNeue LT 55 Roman"
QFont lightFont(int pointSize); // "HelveticaNeue LT 45 Light"
// Chinese font in the Chinese interface, else the given Latin one.
QFont screenFont(int pointSize, bool keys);

// The pictures of the application and the launcher's own.
void ensureResources();

} // namespace Launcher

#endif // LAUNCHER_LAUNCHERGLOBALS_H
