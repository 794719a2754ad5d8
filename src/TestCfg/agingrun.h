#ifndef AGINGRUN_H
#define AGINGRUN_H

#include "data/projectinfo.h"
#include "device/drawerwatch.h"
#include "platform/clock.h"
#include "runstate.h"

#include <QSharedPointer>
#include <QString>
#include <QThread>

#include <functional>
#include <mutex>

class MotorMonitor;
class TempMonitor;
class TestAbsb;

// What the burn-in, the engineering aging and the remote console's run
// threads share: the instrument
// and stop request of a run, the drawer cycle, the panel check, the mixing
// script, the table sender, the monitors and the aging data files under
// "./AgingTmpData/". The object lives in the thread that built it, so its
// slots run there; run() and the steps below run in the thread.
class AgingRun : public QThread
{
    Q_OBJECT
public:
    enum Step {
        StepMainDone = 2,
        StepReady = 3,
        StepMixing = 4,
        StepTesting = 5,
        StepHdlcMixing = 6,
        StepHdlcTesting = 7,
        StepFault = 8,
        StepDone = 9,
        StepStopped = 10,
    };

    // devices: the process-wide controllers where a field is null.
    // testRunMonitors: the monitors watch as in a check, not as in aging.
    AgingRun(ProjectInfo *project, const RunDevices &devices, QObject *parent,
             bool testRunMonitors = false);
    ~AgingRun() override;

    void Start();
    // Lamp reset, stop request, monitors stopped, heaters and disc motor off.
    void Stop();
    int step() const { return m_run.step; }
    bool stopRequested() const { return m_run.stop; }

    // "./AgingTmpData/<project>#yyyyMMdd/" of today.
    static QString dataFolder(const QString &projectName);
    // The folder a pass writes to: that of the day it began measuring, so a
    // pass that runs past midnight stays whole in one folder.
    QString passFolder() const;
    // Debug message, then the same text as a warning.
    static void logBoth(const QString &line);
    // The time of a data file line, "HHmmss".
    static QString lineTime();
    // The lines that open, close and cut short an item's data file.
    static inline const QString kStarted =
            QStringLiteral("************Test started at %1************");
    static inline const QString kFinished =
            QStringLiteral("============Test finished at %1============");
    static inline const QString kStopped =
            QStringLiteral("============Test stopped at %1============");
    // The middle of the last three speed readings, zeros padding a short list.
    static int middleSpeed(QList<int> speeds);

protected:
    bool chkProject();
    bool chkPanel();
    // The script up to "{PAUSE}" (first part) or after "PAUSE}" (second part).
    static QString scriptPart(const QString &mix, bool firstPart);
    // True when the script ended by itself (*succeeded: and every command
    // of it went through); false on a stop request.
    bool runScript(const QString &script, bool watchMotor, bool *succeeded = nullptr);
    // Halts a turning disc and waits pauseMs after each halt until it is
    // still; false on a stop request, or with the fault logged (and its code
    // in *fault) when the board went silent or the disc would not stop.
    bool discStill(int pauseMs, QString *fault = nullptr);
    // discStill with 100 ms pauses, then 2 s.
    bool haltDisc(QString *fault = nullptr);
    // Sleeps ms, or until Stop(); true when the stop came.
    bool pause(qint64 ms);
    // Waits for the drawer move just commanded (McuCtl::waitChamberState):
    // false when it failed or a stop request ended the wait (*stopped set).
    bool waitDrawer(DrawerWatch::Move move, bool *stopped = nullptr);
    // The drawer cycle: out, whileOut (when given) with the drawer out, outMs,
    // in. False with a failed move logged (its code in *fault), when whileOut
    // failed (the drawer stays out), or on a stop request, which sends a
    // drawer that went out back in at once (after whileOut, when under way).
    bool drawerCycle(qint64 outMs, QString *fault = nullptr,
                     const std::function<bool()> &whileOut = std::function<bool()>());
    // haltDisc, then the drawer cycle with 5 s out.
    bool plainDrawerCycle();
    // The disc clockwise at measuring speed.
    void measuringSpeed();
    // The packed table sent, waitSeconds given; false when it did not go out
    // or a stop request cut the wait short.
    bool sendTable(int waitSeconds, const char *failure = "Aging send holewave infomation fail");
    void motormonitor(bool reportTemperature);
    void closeallthread();
    // Fixes passFolder() to today's folder as a pass begins measuring.
    void beginPassFolder();
    bool savetoTmpData(const QString &item, const QString &line);
    // The project's items without "HDL-C".
    QVector<TestInfo> mainItems() const;
    void writeToItems(const QString &line);
    // The two zero-point correction values, 0 when none.
    void corrections(int *zero, int *nonzero);
    int motorSpeed() const;
    void sleepSeconds(int seconds);

    ProjectInfo *const m_project;
    RunState m_run;
    Clock::StopFlag m_wake; // Stop() wakes the run's pauses
    QSharedPointer<MotorMonitor> m_motorMonitor;
    QSharedPointer<TempMonitor> m_tempMonitor;
    QSharedPointer<TestAbsb> m_collector;

protected slots:
    void ChkMotorIsStarted();
    virtual void motorerror(ushort speed);
    virtual void temperror(double temperature);

private:
    bool m_motorConnected = false;
    bool m_tempConnected = false;
    mutable std::mutex m_passFolderMutex;
    QString m_passFolder;
};

#endif // AGINGRUN_H
