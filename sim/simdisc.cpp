/*
 * Keeps process-wide atomic counts of attached board models and disc starts, so models in any
 * thread can record starts and ask about them.
 */
#include "simdisc.h"

#include <atomic>

namespace {
std::atomic<int> g_boards {0};
std::atomic<quint64> g_turns {0};
} // namespace

namespace SimDisc {

void attachBoard()
{
    ++g_boards;
}

void detachBoard()
{
    --g_boards;
}

void started()
{
    ++g_turns;
}

quint64 turns()
{
    return g_turns.load();
}

bool turnedSince(quint64 before)
{
    return g_boards.load() <= 0 || g_turns.load() > before;
}

} // namespace SimDisc
