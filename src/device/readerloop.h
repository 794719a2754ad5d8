#ifndef READERLOOP_H
#define READERLOOP_H

#include <mutex>

class QThread;

// The stop flag of a reader's polling thread, made so that a start is never
// lost to a loop that is just ending: the loop decides to end under the same
// lock that a start takes, and a start after that decision waits for the old
// run to return and starts a new one.
class ReaderLoop
{
public:
    explicit ReaderLoop(QThread *thread)
        : m_thread(thread)
    { }

    // Any thread: the loop runs on, or a new run starts.
    void start();
    // Any thread: the loop ends at its next check.
    void stop();
    // In the loop: false when it must end; the run is then over for start().
    bool keepGoing();

private:
    QThread *m_thread;
    std::mutex m_mutex;
    bool m_stop = false; // under m_mutex
    bool m_looping = false; // under m_mutex
};

#endif // READERLOOP_H
