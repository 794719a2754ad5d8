#ifndef PROJECTTHREAD_H
#define PROJECTTHREAD_H

#include "data/projectinfo.h"
#include "data/testres.h"
#include "holewaveinfo.h"
#include "lampcheck.h"
#include "platform/clock.h"
#include "rundevices.h"
#include "runrecord.h"
#include "runstate.h"

#include <QDateTime>
#include <QMap>
#include <QPair>
#include <QSharedPointer>
#include <QThread>
#include <QVariant>
#include <QVector>

#include <memory>
#include <mutex>

class MeasuringCycles;
class ChipCtl;
class MotorMonitor;
class TempMonitor;
class TestAbsb;

// Runs one loaded panel through a whole measurement: mixing, lamp start,
// the hole/wavelength table, the measuring cycles, the after-run checks and
// the run record. The owner gives the run its raw-data folder, polls the step
// and the fault bits and at the end takes resMap(); Start() takes the rest of
// the check from the screens once. run() and its phases run in the run
// thread; the object's slots and timers run in its own event thread until the
// run ends, when the object goes back to the thread that built it and the
// event thread stops. This class keeps the order of the phases; the lamp, the
// measuring cycles and the record are pieces of their own.
class ProjectThread : public QThread
{
    Q_OBJECT
public:
    enum Step {
        StepInitial = 0,
        StepStart = 1,
        StepPaused = 2, // the HDL-C phase follows
        StepReady = 3,
        StepMixing = 4,
        StepTesting = 5,
        StepHdlcMixing = 6,
        StepHdlcTesting = 7,
        StepFault = 8,
        StepDone = 9,
        StepStopped = 10,
    };
    enum ErrType { ErrIqc = 0, ErrMotor = 1, ErrTemperature = 2, ErrGeneral = 3 };

    // dataFolder: the run's raw-data folder (raw data, deviceinfo.txt, the archive).
    explicit ProjectThread(ProjectInfo *project, const RunDevices &devices = RunDevices(),
                           const QString &dataFolder = QString());
    ~ProjectThread() override;

    void setLot(int lot);
    void Start();
    void Stop();
    void closeallthread();

    QMap<QString, TestRes> resMap() const;
    int GetProjectStep() const { return m_run.step; }
    int GetProjectErrType() const { return m_run.errType; }
    bool isMixing() const { return m_run.step == StepMixing; }
    bool isTesting() const { return m_run.step == StepTesting; }
    bool isHDL_CMixing() const { return m_run.step == StepHdlcMixing; }
    bool isHDL_CTesting() const { return m_run.step == StepHdlcTesting; }
    quint32 GetiQCErrType() const { return m_run.qc.errType(); }
    int GetiQCGrade() const { return m_run.qc.grade(); }
    void AddiQCSummary(QString key, QVariant value);
    void AddiQCSummary1(QString key, QVariant value);
    QMap<QString, QVariant> iQCSummary() const;
    QMap<QString, QVariant> iQCSummary1() const;
    int GetIntendTime() const;
    QString StepString() const { return stepText(m_run.step, m_run.errType); }
    static QString stepText(int step, int errType);
    bool chkProject();
    int CheckPanel();
    void autoCalibrateIR() { }
    bool twoPhasePending() const { return m_run.twoPhase; }
    // The settings store reports health-check mode for every check; a caller
    // that wants the second HDL-C phase (mode 0) selects it here.
    void setTestMode(int mode) { m_run.selectedTestMode = mode; }
    int testMode() const { return m_run.testMode(); }
    // How long the lamp start took (instrument ms), for the run's timing.
    qint64 lampStartMs() const { return m_lamp.lampStartMs(); }
    // When each phase of the last run began.
    QVector<RunTimeline::Mark> timeline() const { return m_run.timeline.marks(); }
    // "./TmpData/7z/<NN><T>.7z" of a panel number and a check time.
    static QString archiveName(int panel, const QDateTime &checkTime);
    // The settled level of two lists of readings (neighbour gaps below 600).
    static bool settledLevel(QVector<double> a, QVector<double> b, int *levelA, int *levelB);

    bool savetoTmpData(QString item, QString line);
    void SaveDevice();
    int DA1test();
    // The lamp start (measuring preparation calls it after the warm-up).
    int XENONFlash_Start();
    QVector<QPair<double, double>> daTestResults() const;
    QVector<HoleWaveInfo> daTestTable() const { return m_lamp.daTestTable(); }
    // The readings the lamp checks kept (the run record writes them).
    LampReadings lampReadings() const { return m_lamp.readings(); }

signals:
    void absbchked(QString name);
    void stopmotorRecord();
    void Signal_start(int first, int count);

public slots:
    void GetStart();
    void StabChk();
    void XENONStart();
    void XENONFlash_ChkStable();
    void HoleStatusInfo(QVector<QPair<adgain, adgain>> res, int i_340Ad, int i_800Ad);
    void Slots_threadFinished();

private slots:
    void motorerror(ushort speed);
    void temperror(double temp);
    void temperror02135(double temp);
    void temperror02135B(double temp, double temp_last, int iIndex);
    void unnormalR2(QString name, double R2);
    void unnormalend(QString name);

protected:
    void run() override;

private:
    bool mix();
    bool anaInit();
    bool HDL_C_mix();
    bool HDL_C_anaInit();
    bool motormonitor();
    bool tempmonitor37();
    // Runs a mix script to its end; false when stopped (or, for the first
    // phase, when a command failed).
    bool runScript(const QString &script, bool firstPhase);
    void checkIrCorrection();
    void handBack();

    std::unique_ptr<ProjectInfo> m_projectCopy; // two-phase runs
    TestInfo m_hdlcItem;
    RunState m_run;
    QSharedPointer<MotorMonitor> m_motorMonitor;
    QSharedPointer<TempMonitor> m_tempMonitor;
    QSharedPointer<TestAbsb> m_collector;
    LampCheck m_lamp;
    RunRecord m_record;
    std::unique_ptr<MeasuringCycles> m_cycles;
    QThread *m_eventThread;
    QThread *m_ownerThread;
    std::mutex m_scriptMutex;
    QSharedPointer<ChipCtl> m_script; // the mix script running (under m_scriptMutex)
    Clock::StopFlag m_wake; // Stop() ends the table's hold at once
};

#endif // PROJECTTHREAD_H
