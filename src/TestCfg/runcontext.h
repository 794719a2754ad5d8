#ifndef RUNCONTEXT_H
#define RUNCONTEXT_H

#include "MiQC/qualitycheck.h"

#include <QDateTime>
#include <QString>

// What a run knows of its check, taken once on the owner's thread when the
// run starts. The screens go on filling GlobalVariable for the next check
// while this one measures; the run's threads read only this copy.
struct RunContext : IqcRunInfo
{
    QString projectName; // calibrations are looked up and stored under it
    QDateTime checkTime; // names the raw-data archive
    bool darkCollected = false; // the loading screen's dark check did not confirm the levels
    bool noMix = false; // service mode: the panel script is not run
    QString bootDaValue; // the DA levels the start-up found, for the device record

    // The check in progress as the screens left it, with the run's project
    // and raw-data folder, which the owner gave the run.
    static RunContext fromCheck(const QString &projectName, const QString &dataFolder);
};

#endif // RUNCONTEXT_H
