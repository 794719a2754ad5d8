/*
 * Snapshots the check in progress into a RunContext: the quality-check run info first, then the
 * project, folder and the screens' global check values.
 */
#include "runcontext.h"

#include "data/globalvariable.h"

RunContext RunContext::fromCheck(const QString &projectName, const QString &dataFolder)
{
    RunContext context;
    // Assigning through the base reference replaces only the IqcRunInfo part; the run's own fields
    // are set after it.
    static_cast<IqcRunInfo &>(context) = IqcRunInfo::fromCheck();
    context.dataFolder = dataFolder;
    context.projectName = projectName;
    context.checkTime = GlobalVariable::sanalyzeresult.getDateTime();
    context.darkCollected = GlobalVariable::gs_bDarkCollect;
    context.noMix = GlobalVariable::gs_nomix;
    context.bootDaValue = GlobalVariable::gs_bootDavalue;
    return context;
}
