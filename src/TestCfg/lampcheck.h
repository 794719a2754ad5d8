#ifndef LAMPCHECK_H
#define LAMPCHECK_H

#include "holewaveinfo.h"

#include <QMap>
#include <QPair>
#include <QVector>

#include <atomic>
#include <functional>
#include <mutex>

struct RunState;

// The readings the lamp checks keep for the quality checks and the run record.
struct LampReadings
{
    QMap<int, QVector<int>> lampAd; // hole 29's AD maxima per wavelength index
    QVector<QPair<adgain, adgain>> ctrlres; // the eight control slots
    QMap<HoleWaveInfo, ads_hole> firstAds; // the first reading of each item channel
    QMap<uchar, QPair<adgain, adgain>> holeRef; // per hole, at lamp start
    QMap<uchar, QPair<adgain, adgain>> sampleRef; // the holes the sample check compares
    QVector<QPair<adgain, adgain>> early; // holes 5 to 28 early in mixing
};

// The xenon lamp's part of a test run: the warm-up and lamp start before the
// table is sent (the levels through the reference hole, the first readings of
// the control and item holes before the sample reaches them), the early
// readings and the stability check that the mixing script asks for, the DA
// check after the run, and the leak check when the FPGA's sample memory falls
// behind. The lamp start and the DA check run on the run thread, the script's
// checks on the run's event thread; one lock keeps the lamp to one at a time,
// and once the lamp start has begun a script check that comes late is left
// out: it would rewrite the table, count, mode and DA levels under the
// measuring.
class LampCheck
{
public:
    // askReader(first, count): the reader thread collects those slots.
    LampCheck(RunState &run, std::function<void(int, int)> askReader);

    // Warms the lamp up and runs the lamp start; 0 when the run ends as a fault.
    int warmUpAndStart();
    int XENONFlash_Start();
    // From here on the script's lamp checks are left out; waits for one under way.
    void closeScriptChecks();
    void XENONStart();
    void XENONFlash_ChkStable();
    void HoleStatusInfo(const QVector<QPair<adgain, adgain>> &res);
    int DA1test();

    // The sample memory fell behind: located leak (02141) or 0214. cycle < 0: lamp start.
    void sampleCountFault(int count, int cycle);
    QVector<int> locationReadout();

    LampReadings readings() const;
    QVector<QPair<double, double>> daTestResults() const;
    QVector<HoleWaveInfo> daTestTable() const { return m_daTestTable; }
    qint64 lampStartMs() const { return m_lampStartMs; }

    // The settled level of two lists of readings (neighbour gaps below 600).
    static bool settledLevel(QVector<double> a, QVector<double> b, int *levelA, int *levelB);

private:
    enum Measured { MeasuredOk, CounterShort, ReadFailed };
    int lampStart();
    // The caller holds m_lampMutex; true (with a log line) when check is too late.
    bool scriptCheckTooLate(const char *check) const;
    // Starts the programmed sequence and has the reader collect n slots.
    Measured measureSlots(int n, int polls, int gapMs, QVector<double> &ad1, QVector<double> &ad2);
    // Writes the flash table (perEntry slots each) and, when asked, starts it.
    void programSequence(const QVector<HoleWaveInfo> &table, int perEntry, bool start = true);
    // Polls the sample counter for target (or more than target); the last count read.
    bool waitSamples(int target, int polls, int gapMs, bool above, int *count = nullptr);
    static QPair<adgain, adgain> adPair(double ad1, int gain1, double ad2, int gain2);
    int motorSpeed() const;

    RunState &m_run;
    std::function<void(int, int)> m_askReader;
    std::atomic<qint64> m_lampStartMs {0};
    mutable std::mutex m_daMutex;
    QVector<QPair<double, double>> m_daTestRes;
    QVector<HoleWaveInfo> m_daTestTable;
    // Written by the lamp start (run thread) and by the script-triggered
    // checks (event thread); the lamp is driven by one at a time.
    mutable std::recursive_mutex m_lampMutex;
    bool m_scriptChecksClosed = false;
    QVector<HoleWaveInfo> m_flashTable;
    QMap<int, QVector<int>> m_lampAd;
    QVector<QPair<adgain, adgain>> m_ctrlres;
    QMap<HoleWaveInfo, ads_hole> m_firstAds;
    QMap<uchar, QPair<adgain, adgain>> m_holeRef;
    QMap<uchar, QPair<adgain, adgain>> m_sampleRef;
    QVector<QPair<adgain, adgain>> m_2sres;
};

#endif // LAMPCHECK_H
