/*
 * Runs the console's flash series on a worker thread. Each subclass's run() calls either
 * scanGroups or repeatPair, and both repeat flashPass. flashPass sets the flash table, fires,
 * waits for the sample count and passes one reply record to the photometer's reply function.
 * Stop() only sets an atomic flag, and the loops check it between passes, so the current pass
 * always finishes first.
 */
#include "stabilitythreads.h"

#include "consolewire.h"

#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/xenonflashctl.h"
#include "platform/clock.h"

namespace {
constexpr uchar kCuvette = 5;
constexpr uchar kScanFlashes = 10;
constexpr int kPauseMs = 500;
} // namespace

bool ConsolePhotometer::flashPass(uchar a, uchar b, uchar n, uchar code) const
{
    flash->XENONFlash_Core(kCuvette, a, b, n);
    flash->XENONFlash_Force();
    // When the wait fails, the pass ends here with no sample record, and the caller ends its whole
    // series.
    if (!collect->Read_count(n, code))
        return false;
    // The record is the code byte, then two words per slot, AD1 before AD2. With n = 10 that is 1
    // byte plus 20 words.
    QByteArray record(1, char(code));
    for (uchar slot = 0; slot < n; ++slot) {
        ConsoleWire::appendWord(record, collect->ReadAD1Max_FPGA(slot));
        ConsoleWire::appendWord(record, collect->ReadAD2Max_FPGA(slot));
    }
    reply(record);
    return true;
}

ConsoleSeriesThread::ConsoleSeriesThread(const QByteArray &request,
                                         const ConsolePhotometer &photometer, QObject *parent)
    : QThread(parent)
    , m_request(request)
    , m_photometer(photometer)
{ }

void ConsoleSeriesThread::Start()
{
    // The flag is cleared before start(), so a thread that was stopped once can run again.
    m_stop = false;
    start(QThread::InheritPriority);
}

void ConsoleSeriesThread::scanGroups(int passes)
{
    const uchar code = ConsoleWire::byteAt(m_request, 0);
    for (const ConsoleWire::ScanGroup &group : ConsoleWire::scanGroups(m_request)) {
        m_photometer.mcu->DA_SetValue(group.channelA, group.levelA);
        m_photometer.mcu->DA_SetValue(group.channelB, group.levelB);
        for (int pass = 0; pass < passes; ++pass) {
            // A failed pass ends the scan at once, and later groups are not flashed.
            if (!m_photometer.flashPass(group.channelA, group.channelB, kScanFlashes, code))
                return;
            // The flag is checked before the pause, so a Stop skips the pause after the pass in
            // progress.
            if (stopped())
                return;
            Clock::sleepMs(kPauseMs);
        }
    }
}

void ConsoleSeriesThread::repeatPair(bool pause)
{
    const uchar code = ConsoleWire::byteAt(m_request, 0);
    const ConsoleWire::FlashSeries s = ConsoleWire::flashSeries(m_request);
    m_photometer.mcu->DA_SetValue(s.channelA, s.levelA);
    m_photometer.mcu->DA_SetValue(s.channelB, s.levelB);
    // Code 57 leaves these series alone; only the console's closing stops them.
    for (int pass = 0; pass < s.passes && !stopped(); ++pass) {
        if (!m_photometer.flashPass(s.channelA, s.channelB, s.flashes, code))
            return;
        if (pause)
            Clock::sleepMs(kPauseMs);
    }
}
