/*
 * Runs a once-a-second temperature watch on its own thread. run reads the controller's first
 * channel and hands each value to takeReading, which records it, signals jumps of more than 0.1
 * degree and readings outside the band, and decides whether the watch ends. In a test run an
 * overheat above 50 degrees switches to a stuck-sensor check over the next five readings instead
 * of ending at once; an aging watch only signals.
 */
#include "tempmonitor.h"

#include "platform/clock.h"
#include "device/tempctl.h"

#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kPeriodMs = 1000;
constexpr double kStepLimit = 0.1;
constexpr double kOverheat = 50.0;
constexpr int kStuckReadings = 5;
} // namespace

TempMonitor::TempMonitor(unsigned char target, double tolerance, MonitorType type, TempCtl *temp)
    : m_target(target)
    , m_tolerance(tolerance)
    , m_type(type)
    , m_temp(temp ? temp : TempCtl::Instance())
{ }

void TempMonitor::Start()
{
    if (isRunning())
        return;
    // Clears the stop flag and the stuck check; the count and the history carry over into the new
    // watch.
    m_stop.clear();
    m_stuckCheck = false;
    start(QThread::InheritPriority);
}

void TempMonitor::Stop()
{
    m_stop.set();
}

void TempMonitor::run()
{
    while (!m_stop.isSet()) {
        // A false from takeReading ends the thread without waiting for Stop.
        if (!takeReading(m_temp->GetTemp().temp1))
            return;
        // The pause waits on the stop flag, so Stop cuts it short.
        m_stop.sleepMs(kPeriodMs);
    }
}

double TempMonitor::highest() const
{
    std::lock_guard<std::mutex> lock(m_historyMutex);
    return m_highest;
}

double TempMonitor::lowest() const
{
    std::lock_guard<std::mutex> lock(m_historyMutex);
    return m_lowest;
}

QVector<double> TempMonitor::history() const
{
    std::lock_guard<std::mutex> lock(m_historyMutex);
    return m_history;
}

bool TempMonitor::takeReading(double t)
{
    {
        std::lock_guard<std::mutex> lock(m_historyMutex);
        // The first reading sets both extremes, replacing the 0.0 defaults.
        m_highest = m_history.isEmpty() ? t : qMax(m_highest, t);
        m_lowest = m_history.isEmpty() ? t : qMin(m_lowest, t);
        m_history.append(t);
    }
    ++m_count;
    // The first reading of the object never raises a jump signal, since m_previous is still 0.0.
    if (m_previous != 0.0 && std::abs(t - m_previous) > kStepLimit)
        emit temp02135B(t, m_previous, m_count);
    m_previous = t;

    // While the stuck check runs, the band test below is skipped.
    if (m_stuckCheck) {
        m_stuck << t;
        // At the fifth reading the test-run watch ends, stuck or not; stuck is signalled only when
        // all five are equal.
        if (m_stuck.size() == kStuckReadings) {
            const bool same = std::all_of(m_stuck.cbegin(), m_stuck.cend(),
                                          [&](double v) { return v == m_stuck.first(); });
            if (same)
                emit temp02135(m_stuck.first());
            if (m_type == TestRun)
                return false;
        }
        return true;
    }

    // Example with target 37 and tolerance 1: 38.0 is in band, 38.5 is high, 35.9 is low.
    const bool high = t > m_target + m_tolerance;
    if (!high && t >= m_target - m_tolerance)
        return true;
    qDebug("temp float: %f", t);
    qWarning("temp float: %f", t);
    emit tempabnormal(t);
    // An aging watch signals and goes on, whatever the reading.
    if (m_type == Aging)
        return true;
    if (high && t > kOverheat) {
        // An overheat may be a sensor stuck high: five more readings tell.
        m_stuck.clear();
        m_stuckCheck = true;
        return true;
    }
    // Any other out-of-band reading in a test run ends the watch.
    return false;
}
