#include "simmodels.h"

#include "calibrationservice.h"
#include "simmodel.h"

// The instrument's parts, one line each, in start order.
QList<SimModel *> createSimModels()
{
    QList<SimModel *> models;
    models << new CalibrationService;
    return models;
}
