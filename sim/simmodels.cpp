#include "simmodels.h"

#include "board747model.h"
#include "calibrationservice.h"
#include "simmodel.h"

// The instrument's parts, one line each, in start order.
QList<SimModel *> createSimModels()
{
    QList<SimModel *> models;
    models << new Board747Model;
    models << new CalibrationService;
    return models;
}
