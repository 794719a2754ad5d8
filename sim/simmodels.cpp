#include "simmodels.h"

#include "board747model.h"
#include "calibrationservice.h"
#include "fpgamodel.h"
#include "simmodel.h"

// The instrument's parts, one line each, in start order.
QList<SimModel *> createSimModels()
{
    QList<SimModel *> models;
    models << new Board747Model;
    models << new CalibrationService;
    models << new FpgaModel;
    return models;
}
