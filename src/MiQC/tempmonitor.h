#ifndef TEMPMONITOR_H
#define TEMPMONITOR_H

#include "platform/clock.h"

#include <QThread>
#include <QVector>

#include <atomic>
#include <mutex>

class TempCtl;

// Watches the chamber temperature once a second while a panel is measured:
// out of its band, jumping between readings, or stuck after an overheat.
// Reports reach the run engine's thread as queued signals; the readings'
// history is the monitor thread's own.
class TempMonitor : public QThread
{
    Q_OBJECT
public:
    enum MonitorType { TestRun = 0, Aging = 1 };

    // temp: the process-wide controller when null.
    TempMonitor(unsigned char target, double tolerance, MonitorType type, TempCtl *temp = nullptr);

    // Starts the watch unless it runs already; the previous reading is kept.
    void Start();
    void Stop();

    // One reading of the watch, as run() takes it once a period; false when
    // the watch ends with it.
    bool takeReading(double t);

    // What the run record keeps of the watch: the highest and lowest reading
    // (0 before the first) and every reading in order. Safe from any thread.
    double highest() const;
    double lowest() const;
    QVector<double> history() const;

signals:
    void tempabnormal(double temperature);
    void temp02135(double temperature);
    void temp02135B(double temperature, double previous, int count);

protected:
    void run() override;

private:
    const unsigned char m_target;
    const double m_tolerance;
    const MonitorType m_type;
    TempCtl *const m_temp;
    Clock::StopFlag m_stop; // Stop() wakes the pause between two readings
    double m_previous = 0.0; // 0.0: none yet
    int m_count = 0;
    bool m_stuckCheck = false;
    QVector<double> m_stuck;
    mutable std::mutex m_historyMutex; // the run thread reads what the watch writes
    QVector<double> m_history;
    double m_highest = 0.0;
    double m_lowest = 0.0;
};

#endif // TEMPMONITOR_H
