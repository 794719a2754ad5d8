#ifndef SIMDISC_H
#define SIMDISC_H

#include <QtGlobal>

// The disc's motor as the models that do not drive it see it: the board
// model counts each start, the sample model asks whether the disc has turned
// since the panel went in. Without a board model in the process every
// question is answered yes.
namespace SimDisc {
void attachBoard();
void detachBoard();
void started();
// The count of starts so far.
quint64 turns();
// True when the disc started after `before` starts, or no board is attached.
bool turnedSince(quint64 before);
} // namespace SimDisc

#endif // SIMDISC_H
