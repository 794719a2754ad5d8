#ifndef SIMMODELS_H
#define SIMMODELS_H

#include <QList>

class SimModel;

// Every model of the instrument, newly made; the caller owns them.
QList<SimModel *> createSimModels();

#endif // SIMMODELS_H
