#ifndef FAULTTEXTS_H
#define FAULTTEXTS_H

#include <QString>

struct ResultPrintContext;

// The one fault text of a failed check, from the run's fault bits in the
// printouts' priority order; empty when no listed bit is set.
QString Geterrcontent(const ResultPrintContext &ctx);

#endif // FAULTTEXTS_H
