/*
 * Defines the wavelength key tables and the SPI lock, and provides languageFile, which registers
 * the built-in translation resources on first use and maps a language code to its resource path.
 */
#include "common.h"

const QString WaveLen_[10]
        = {QStringLiteral("I_340"), QStringLiteral("I_405"), QStringLiteral("I_450"),
           QStringLiteral("I_505"), QStringLiteral("I_546"), QStringLiteral("I_600"),
           QStringLiteral("I_630"), QStringLiteral("I_700"), QStringLiteral("I_800"),
           QStringLiteral("WHT")};

const QString WaveLen0_[10]
        = {QStringLiteral("I0_340"), QStringLiteral("I0_405"), QStringLiteral("I0_450"),
           QStringLiteral("I0_505"), QStringLiteral("I0_546"), QStringLiteral("I0_600"),
           QStringLiteral("I0_630"), QStringLiteral("I0_700"), QStringLiteral("I0_800"),
           QStringLiteral("WHT")};

std::mutex *spimutex = new std::mutex;

static void initTranslations()
{
    Q_INIT_RESOURCE(translations);
}

QString languageFile(int language)
{
    // A function-local static runs the registration exactly once, even with concurrent first
    // calls, before any path is built.
    static const bool registered = [] {
        initTranslations();
        return true;
    }();
    Q_UNUSED(registered)
    static const char *const names[] = {"CH", "CH", "EN", "RU", "IT", "DE", "POR", "SP", "KO"};
    // Code 0, code 1 and anything outside 2..8 all get the CH file. For example, 5 gives
    // ":/qm/Language_DE".
    const char *name = language >= 2 && language <= 8 ? names[language] : names[1];
    return QStringLiteral(":/qm/Language_") + QLatin1String(name);
}
