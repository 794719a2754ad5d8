#include "simmodels.h"

#include "simmodel.h"

// The instrument's parts, one line each, in start order.
QList<SimModel *> createSimModels()
{
    QList<SimModel *> models;
    return models;
}
