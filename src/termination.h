#ifndef TERMINATION_H
#define TERMINATION_H

// True once a termination (SIGTERM, SIGINT) was asked for; a dialog it closed
// is no answer.
bool terminationRequested();
void requestTermination();

#endif // TERMINATION_H
