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
