// Preloaded into a test run (LD_PRELOAD) to show the tests that read a
// thread's first state from a look after starting it: the starting thread
// sleeps after every QThread::start, as a starter descheduled on a loaded
// machine does, so the new thread is well under way before the next look.
// VK7_SLOWSTART_MS sets the sleep (20 ms unless set).
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

class QThread
{
public:
    enum Priority : int;
    void start(Priority priority);
};

namespace {

long delayMs()
{
    const char *text = getenv("VK7_SLOWSTART_MS");
    if (!text || !*text)
        return 20;
    return strtol(text, nullptr, 10);
}

} // namespace

void QThread::start(Priority priority)
{
    using Start = void (*)(QThread *, Priority);
    static const Start real
            = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "_ZN7QThread5startENS_8PriorityE"));
    real(this, priority);
    const long ms = delayMs();
    if (ms <= 0)
        return;
    timespec pause {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) { }
}
