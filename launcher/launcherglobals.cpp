/*
 * Reads the application's Setting.ini for the launcher, maps the application's language number to
 * the launcher's own code, installs the matching translation and hands out fonts whose faces are
 * substituted once with installed ones. applyLanguage must run before screenFont can give a Latin
 * face, since screenFont chooses by GlobalVariable::slanguage. ensureResources loads the picture
 * and translation resources once, before any of them is used.
 */
#include "launcherglobals.h"

#include "widgets/uistyle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTranslator>

// Kept outside the namespace, since Q_INIT_RESOURCE cannot be used from inside one.
static void initLauncherResources()
{
    Q_INIT_RESOURCE(launcher_images);
    Q_INIT_RESOURCE(launcher_translations);
}

namespace Launcher {

int GlobalVariable::slanguage = 0;
int GlobalVariable::gs_netstate = 0;
QString GlobalVariable::gs_loginpsd;

namespace {

const char kSettingFile[] = "./Setting.ini";

} // namespace

QVariant readSetting(const QString &key)
{
    // A missing file gives an invalid QVariant, so getLanguage yields 0 (Chinese) and getDeviceID
    // an empty string.
    if (!QFileInfo::exists(QString::fromLatin1(kSettingFile)))
        return QVariant();
    // Opened anew for each read: the application may have rewritten it.
    const QSettings settings(QString::fromLatin1(kSettingFile), QSettings::IniFormat);
    return settings.value(key);
}

DeviceSettingIni *DeviceSettingIni::Instance()
{
    static DeviceSettingIni instance;
    return &instance;
}

int DeviceSettingIni::getLanguage()
{
    return readSetting(QStringLiteral("Language/languagetype")).toInt();
}

QString DeviceSettingIni::getDeviceID()
{
    return readSetting(QStringLiteral("device/deviceID")).toString();
}

int DeviceSettingIni::getSeconds(const QString &key, int fallback)
{
    bool ok = false;
    const int value = readSetting(QStringLiteral("launcher/") + key).toInt(&ok);
    // Only a whole number above zero counts: for key "x", a value of 0, -5 or "abc" under
    // "launcher/x" gives fallback.
    return ok && value > 0 ? value : fallback;
}

// Example: application language 3 gives code 2, whose translation name is "RU"; 1 or any unknown
// number gives 0.
int languageCode(int applicationLanguage)
{
    switch (applicationLanguage) {
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

QString languageName(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("EN");
    case 2:
        return QStringLiteral("RU");
    default:
        return QStringLiteral("CH");
    }
}

void applyLanguage(int applicationLanguage)
{
    ensureResources();
    GlobalVariable::slanguage = languageCode(applicationLanguage);
    // Static, so each call first removes and deletes the translation the previous call installed;
    // a failed load therefore leaves none installed.
    static QTranslator *translator = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    auto *next = new QTranslator;
    // One that does not load leaves the Chinese source texts.
    if (next->load(QStringLiteral(":/launcher/qm/Language_")
                   + languageName(GlobalVariable::slanguage))) {
        QCoreApplication::installTranslator(next);
        translator = next;
    } else {
        delete next;
    }
}

static void substituteFonts()
{
    // The lambda runs once, on the first font request, through the static's one-time
    // initialisation.
    static const bool done = [] {
        QFont::insertSubstitutions(
                QStringLiteral("微软雅黑"),
                {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
        QFont::insertSubstitution(QStringLiteral("HelveticaNeue LT 55 Roman"),
                                  QStringLiteral("Roboto"));
        QFont::insertSubstitution(QStringLiteral("HelveticaNeue LT 45 Light"),
                                  QStringLiteral("Roboto"));
        return true;
    }();
    Q_UNUSED(done)
}

QFont chineseFont(int pointSize)
{
    substituteFonts();
    return QFont(QStringLiteral("微软雅黑"), pointSize);
}

QFont keyFont(int pointSize)
{
    substituteFonts();
    return QFont(QStringLiteral("HelveticaNeue LT 55 Roman"), pointSize);
}

QFont lightFont(int pointSize)
{
    substituteFonts();
    return QFont(QStringLiteral("HelveticaNeue LT 45 Light"), pointSize);
}

QFont screenFont(int pointSize, bool keys)
{
    if (GlobalVariable::slanguage == 0)
        return chineseFont(pointSize);
    return keys ? keyFont(pointSize) : lightFont(pointSize);
}

void ensureResources()
{
    static const bool done = [] {
        UiStyle::ensureResources();
        initLauncherResources();
        return true;
    }();
    Q_UNUSED(done)
}

} // namespace Launcher
