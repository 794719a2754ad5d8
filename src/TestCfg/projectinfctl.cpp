/*
 * Keeps the run's hole/wavelength table and sends a table to the FPGA. PackHoleWaveInf and
 * PackHoleWaveInf_HDL_C build the static table, and the getters copy it under s_tableMutex.
 * sendTable builds a local sender thread, which writes the count, the mode and one word per entry
 * once, then marks itself sent and stops. The caller waits out a fixed hold of whole seconds, then
 * polls until the sender is done or the reply deadline passes. The sender's destructor waits for
 * its thread, so a write already in progress finishes before sendTable returns.
 */
#include "projectinfctl.h"

#include "CmdComm/fpgaregisters.h"
#include "CmdComm/spidatathread.h"
#include "device/xenonflashctl.h"
#include "platform/clock.h"
#include "data/testinfo.h"

std::mutex ProjectInfCtl::s_tableMutex;
QVector<HoleWaveInfo> ProjectInfCtl::ms_ProjectInfvec;

namespace {
// Polling interval for a paused sender loop and for sendTable's wait after the hold.
constexpr int kPausePollMs = 10;

HoleWaveInfo measuring(const TestInfo &item)
{
    return HoleWaveInfo {item.hole(), item.wl1(), item.wl2()};
}

HoleWaveInfo contrast(const TestInfo &item)
{
    return HoleWaveInfo {item.conthole(), item.wl1(), item.wl2()};
}
} // namespace

ProjectInfCtl::ProjectInfCtl(QVector<HoleWaveInfo> table, SPIdataThread *spi)
    : m_table(std::move(table))
    , m_spi(spi ? spi : SPIdataThread::Instance())
{ }

// The engine never waits for a sender it drops; one still writing is let finish.
ProjectInfCtl::~ProjectInfCtl()
{
    m_stop = true;
    m_pause = false;
    wait();
}

// Contrast entries come first and are deduplicated, then one measuring entry per non-factor item.
// For example, A(hole 3, contrast 1, 340/405) and B(hole 4, contrast 1, 340/405) give {1}, {3},
// {4}. The table is built unlocked, so the lock covers only the assignment.
void ProjectInfCtl::PackHoleWaveInf(QVector<TestInfo> items)
{
    QVector<HoleWaveInfo> table;
    for (const TestInfo &item : qAsConst(items)) {
        if (!item.isFactorItem() && !table.contains(contrast(item)))
            table.append(contrast(item));
    }
    for (const TestInfo &item : qAsConst(items)) {
        if (!item.isFactorItem())
            table.append(measuring(item));
    }
    std::lock_guard<std::mutex> lock(s_tableMutex);
    ms_ProjectInfvec = table;
}

void ProjectInfCtl::PackHoleWaveInf_HDL_C(TestInfo item)
{
    std::lock_guard<std::mutex> lock(s_tableMutex);
    // The order here is the item's measuring entry, then its contrast entry, which is the reverse
    // of the full panel's order.
    ms_ProjectInfvec = {measuring(item), contrast(item)};
}

QVector<HoleWaveInfo> ProjectInfCtl::getPackHoleWaveInf()
{
    std::lock_guard<std::mutex> lock(s_tableMutex);
    return ms_ProjectInfvec;
}

uchar ProjectInfCtl::getHoleWaveInfSize()
{
    std::lock_guard<std::mutex> lock(s_tableMutex);
    return uchar(ms_ProjectInfvec.size() & 0xFF);
}

QVector<quint32> ProjectInfCtl::tableWords(const QVector<HoleWaveInfo> &table)
{
    // The count is taken modulo 256: a 300-entry table sends a count of 44 and only its first 44
    // entries; a 256-entry table sends none.
    const uchar n = uchar(table.size() & 0xFF);
    QVector<quint32> words {SPIdataThread::writeWord(Fpga::kFlashCountReg, n),
                            SPIdataThread::writeWord(Fpga::kFlashModeReg, Fpga::kMeasuringMode)};
    for (uchar i = 0; i < n; ++i) {
        const HoleWaveInfo &e = table.at(i);
        words.append(XenonFlashCtl::tableWord(i, e.hole, e.wl1, e.wl2));
    }
    return words;
}

bool ProjectInfCtl::sendTable(const QVector<HoleWaveInfo> &table, int waitSeconds,
                              SPIdataThread *spi, Clock::StopFlag *stop)
{
    // Sleeps to a point of the schedule; true when the stop came first.
    const auto hold = [stop](qint64 until) {
        if (stop)
            return stop->sleepMs(until - Clock::monotonicMs());
        Clock::sleepUntil(until);
        return false;
    };
    // `sender` is local: its destructor sets the stop and waits for its thread before sendTable
    // returns, on every path.
    ProjectInfCtl sender(table, spi);
    sender.Start();
    // On a schedule from the next whole millisecond: the wake-ups' delays do
    // not add up, and no second is shorter.
    const qint64 start = Clock::monotonicMs() + 1;
    bool stopped = false;
    for (int i = 0; i < waitSeconds && !stopped; ++i)
        stopped = hold(start + (i + 1) * 1000);
    // The hold is the run's; a sender the machine held back is given the rest
    // of the answer wait on a sped-up clock.
    const qint64 end = start + Clock::replyTimeout(qint64(waitSeconds) * 1000);
    while (!stopped && !sender.IsSendSucess() && Clock::monotonicMs() < end)
        stopped = hold(Clock::monotonicMs() + kPausePollMs);
    if (!stopped && sender.IsSendSucess())
        return true;
    // This only ends the loop at its next check; a senddata pass already writing runs to its end.
    sender.Stop();
    return false;
}

void ProjectInfCtl::Start()
{
    // The flags are reset on every call, but the thread is started only on the first: `exchange`
    // returns false just once.
    m_stop = false;
    m_pause = false;
    m_sent = false;
    if (!m_started.exchange(true))
        start(QThread::InheritPriority);
}

void ProjectInfCtl::Stop()
{
    m_stop = true;
}

void ProjectInfCtl::Pause()
{
    m_pause = true;
}

// Each word goes out as 4 bytes. Setting pause, sent and stop afterwards makes run() leave after
// exactly one pass.
void ProjectInfCtl::senddata()
{
    for (quint32 word : tableWords(m_table)) {
        unsigned char bytes[4];
        SPIdataThread::ulong2array(word, bytes);
        m_spi->writeMySPI(bytes);
    }
    m_pause = true;
    m_sent = true;
    m_stop = true;
}

void ProjectInfCtl::run()
{
    while (!m_stop) {
        while (m_pause && !m_stop)
            Clock::sleepMs(kPausePollMs);
        // Checked again after the pause wait, so a stop that arrives while paused sends nothing.
        if (m_stop)
            break;
        senddata();
    }
}
