/*
 * Keeps the program's one cellular link in an atomic pointer; replacing it deletes the previous
 * link.
 */
#include "cellularlink.h"

#include <atomic>
#include <memory>

namespace {
std::atomic<CellularLink *> g_program {nullptr};
}

CellularLink *CellularLink::program()
{
    return g_program.load();
}

void CellularLink::setProgram(CellularLink *link)
{
    delete g_program.exchange(link);
}
