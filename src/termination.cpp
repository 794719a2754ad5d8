/*
 * Keeps one process-wide atomic flag that termination requests set and nothing clears.
 */
#include "termination.h"

#include <atomic>

namespace {
std::atomic<bool> terminating {false};
} // namespace

void requestTermination()
{
    terminating = true;
}

bool terminationRequested()
{
    return terminating;
}
