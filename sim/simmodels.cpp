#include "simmodels.h"

#include "board747model.h"
#include "simmodel.h"

// The instrument's parts, one line each, in start order.
QList<SimModel *> createSimModels()
{
    QList<SimModel *> models;
    models << new Board747Model;
    return models;
}
