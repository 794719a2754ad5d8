#ifndef RUNSTATE_H
#define RUNSTATE_H

#include "MiQC/qualitycheck.h"
#include "data/testres.h"
#include "holewaveinfo.h"
#include "runcontext.h"
#include "rundevices.h"
#include "runtimeline.h"
#include "settings/cfgsettingini.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <atomic>
#include <mutex>

class ProjectInfo;

// What the pieces of one test run share: the instrument, the check, the stop
// request, the step and error kind the owner polls, the quality record and
// the result records. The run thread, the run's event thread and the owner's
// poll all reach it: each member is atomic, locked, or written before the run
// thread starts (the lamp settings once more by the run record at the end).
struct RunState
{
    RunState(ProjectInfo *project, const RunDevices &devices, const QString &dataFolder);

    // The mode selected for this run, else the settings store's.
    int testMode() const;
    // A copy of the result records, taken under their lock.
    QMap<QString, TestRes> resultsCopy() const;

    const RunDevices dev;
    ProjectInfo *const project; // the owner's, alive for the run
    ProjectInfo *activeProject; // the project, or a copy of it for a two-phase run
    RunContext context; // the project and folder from construction, the rest from Start()
    std::atomic<bool> stop {true};
    std::atomic<int> step {0};
    std::atomic<int> errType {0};
    QualityCheck qc; // fault bits, summaries, grade and the device record
    std::atomic<int> lot {0};
    std::atomic<int> selectedTestMode {-1}; // -1: the settings store decides
    std::atomic<bool> twoPhase {false};
    bool hasHdlc = false;
    McuCfg mcucfg; // the lamp settings, re-read for the run record
    QVector<int> wavelengths; // the distinct wavelength indexes of the panel's items
    mutable std::mutex resultsMutex; // the records, written by the run, copied by the screens
    QMap<QString, TestRes> results;
    QMap<QString, double> earlyValues;
    QMap<HoleWaveInfo, QVector<ads_hole>> earlySamples;
    RunTimeline timeline; // when each phase began
};

#endif // RUNSTATE_H
