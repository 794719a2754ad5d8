#ifndef WRONGENTRYLIMITER_H
#define WRONGENTRYLIMITER_H

#include <QString>
#include <QtGlobal>

// Holds a code or password prompt shut for a while after a run of wrong
// entries, so that codes cannot be tried one after another. Times are
// instrument time (the scaled clock).
class WrongEntryLimiter
{
public:
    explicit WrongEntryLimiter(int maxWrong = 5, qint64 lockMs = 60000);

    // True while the prompt must refuse; the lock ends by itself.
    bool locked() const;
    // Whole seconds until the lock ends (0 when not locked).
    int secondsLeft() const;
    // A wrong entry; the one that completes the run starts the lock.
    void wrong();
    // A right entry ends the run.
    void right();
    // The message a refused prompt shows.
    QString lockedText() const;

private:
    int m_maxWrong;
    qint64 m_lockMs;
    int m_wrongInRow = 0;
    qint64 m_lockedUntil = -1;
};

#endif // WRONGENTRYLIMITER_H
