#ifndef MEASURINGCYCLES_H
#define MEASURINGCYCLES_H

#include "platform/clock.h"

#include <QMap>
#include <QString>

#include <functional>

class LampCheck;
class RunRecord;
class TestAbsb;
class TestRes;
struct RunState;

// The measuring phases of a test run, on the run thread: forty four-second
// cycles of the panel's table through the collector, with the pre-test checks
// after cycle 4, the derived items and the after-test check after the last;
// and the ten cycles of the second (HDL-C) phase. Each returns false when the
// phase failed or was stopped, having set the step of a fault itself.
class MeasuringCycles
{
public:
    // endMonitors: stops the monitors and keeps the temperatures for the record;
    // measured(name): an item has a new reading.
    MeasuringCycles(RunState &run, LampCheck &lamp, RunRecord &record, TestAbsb *collector,
                    std::function<void()> endMonitors,
                    std::function<void(const QString &)> measured);

    bool test();
    bool HDL_C_test();

    // What the run reports of a bilirubin (kind "TBIL" or "DBIL") of
    // absorbance a with the factors of the run's items: its own line, its low
    // item's (kind + "1") below the threshold k(kind + "2") / 100, a direct
    // one halved from 6 up.
    static double bilirubin(const QString &kind, double a, const QMap<QString, TestRes> &results);

private:
    bool measuringMayGoOn(const Clock::ElapsedTimer &phase, qint64 limitMs, const char *overLimit);
    bool preTestChecks();
    bool finishMeasuring();
    void deriveItems();
    void beep(int ms);

    RunState &m_run;
    LampCheck &m_lamp;
    RunRecord &m_record;
    TestAbsb *m_collector;
    std::function<void()> m_endMonitors;
    std::function<void(const QString &)> m_measured;
};

#endif // MEASURINGCYCLES_H
