/*
 * Builds the shared state of one run, resolving its devices and seeding the quality record with
 * the context, and answers the test mode and a locked copy of the results.
 */
#include "runstate.h"

#include "data/globalvariable.h"
#include "data/projectinfo.h"
#include "settings/devicesettingini.h"

RunState::RunState(ProjectInfo *project, const RunDevices &devices, const QString &dataFolder)
    : dev(devices.resolved())
    , project(project)
    , activeProject(project)
    , qc(IqcRunInfo())
{
    context.projectName = project->name;
    context.dataFolder = dataFolder;
    // Building writes the record's first line, already in the program's mode.
    context.plainText = GlobalVariable::gs_projecttest;
    // At this point the context holds only the project, the folder and the plain-text mode.
    qc.setRunInfo(context);
}

int RunState::testMode() const
{
    const int mode = selectedTestMode;
    // A negative selection defers to the settings store: -1 asks getTestmode(), 2 gives 2.
    return mode >= 0 ? mode : dev.device->getTestmode();
}

QMap<QString, TestRes> RunState::resultsCopy() const
{
    std::lock_guard<std::mutex> lock(resultsMutex);
    return results;
}
