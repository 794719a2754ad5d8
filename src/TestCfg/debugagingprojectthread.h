#ifndef DEBUGAGINGPROJECTTHREAD_H
#define DEBUGAGINGPROJECTTHREAD_H

#include "agingrun.h"

#include <QPair>

#include <memory>

// The production aging kinds, chosen by GlobalVariable::gs_debugagingtype
// when the run begins: 0 motor, 1 drawer, 2 exposure, 3 MCU board restart,
// 4 SPI, 5 all in turn; any other value runs nothing. A kind that completes
// as the chosen one emits its finish text; progress and faults are logged.
class DebugAgingProjectThread : public AgingRun
{
    Q_OBJECT
public:
    enum Kind { Motor = 0, Drawer = 1, Exposure = 2, McuRestart = 3, Spi = 4, Whole = 5 };
    // Cycle-to-cycle jumps of a raw AD value beyond this are logged.
    static constexpr int kJumpLimit = 600;

    explicit DebugAgingProjectThread(ProjectInfo *project, QObject *parent = nullptr,
                                     const RunDevices &devices = RunDevices());
    ~DebugAgingProjectThread() override;

    // The counts the hour-long kinds go through (tests shorten them).
    struct Counts
    {
        int motorSlowChecks = 3600;
        int motorFastChecks = 1800;
        int drawerCycles = 100;
        int exposureMeasurements = 50;
        int restartPasses = 30;
        int spiAttempts = 12;
        int spiFlashSeconds = 160;
    };
    void setCounts(const Counts &counts) { m_counts = counts; }

    // The motor speed band in which an SPI aging attempt flashes.
    static bool spiSpeedOk(int speed) { return speed >= 1101 && speed <= 1299; }
    // A drawer aging speed check: off 1200 by more than 50.
    static bool drawerSpeedOff(int speed) { return qAbs(speed - 1200) > 50; }
    static bool jumped(int last, int now) { return qAbs(now - last) > kJumpLimit; }

    // The bitstream load of the restart aging (the current image, restored
    // from the previous one when missing), through the update's loader.
    bool FPGA_Load();

signals:
    void daagingfinsh(QString text);

protected:
    void run() override;
    // The exposure measurement's packed table: false, logged, when it did
    // not go out within its wait or a stop came.
    bool sendExposureTable();

private:
    int kind() const;
    bool BLDC_test();
    bool Chamer_test();
    bool Aging_test();
    bool Hardware_test();
    bool SPI_test();
    bool Init747();
    bool FPGA_test();
    bool ChamberOutiQC();
    bool ChamberIniQC();
    bool test();
    bool motorChecks(int count, bool withSpiTest);
    bool holdStopped(int seconds);
    // One restart pass; false when it ended on a fault.
    bool restartPass(bool *stopped);

    int m_kind = 6;
    Counts m_counts;
    std::unique_ptr<ProjectInfo> m_reduced;
    QVector<QPair<int, int>> m_current;
    QVector<QPair<int, int>> m_previous;
};

#endif // DEBUGAGINGPROJECTTHREAD_H
