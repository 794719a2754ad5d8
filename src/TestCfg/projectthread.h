#ifndef PROJECTTHREAD_H
#define PROJECTTHREAD_H

#include "MiQC/qualitycheck.h"
#include "data/projectinfo.h"
#include "data/testres.h"
#include "holewaveinfo.h"
#include "rundevices.h"
#include "settings/cfgsettingini.h"

#include <QMap>
#include <QPair>
#include <QSharedPointer>
#include <QThread>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <memory>
#include <mutex>

class MotorMonitor;
class TempMonitor;
class TestAbsb;

// Runs one loaded panel through a whole measurement: mixing, lamp start,
// the hole/wavelength table, the measuring cycles, the after-run checks and
// the run record. The owner polls the step and the fault bits and at the end
// takes resMap(). run() and its phases run in the run thread; the object's
// slots and timers run in its own event thread until the run ends, when the
// object goes back to the thread that built it and the event thread stops.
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

    explicit ProjectThread(ProjectInfo *project, const RunDevices &devices = RunDevices());
    ~ProjectThread() override;

    void setLot(int lot);
    void Start();
    void Stop();
    void closeallthread();

    QMap<QString, TestRes> resMap() const;
    int GetProjectStep() const { return m_step; }
    int GetProjectErrType() const { return m_errType; }
    bool isMixing() const { return m_step == StepMixing; }
    bool isTesting() const { return m_step == StepTesting; }
    bool isHDL_CMixing() const { return m_step == StepHdlcMixing; }
    bool isHDL_CTesting() const { return m_step == StepHdlcTesting; }
    quint32 GetiQCErrType() const { return m_qc.errType(); }
    int GetiQCGrade() const { return m_qc.grade(); }
    void AddiQCSummary(QString key, QVariant value);
    void AddiQCSummary1(QString key, QVariant value);
    QMap<QString, QVariant> iQCSummary() const;
    QMap<QString, QVariant> iQCSummary1() const;
    int GetIntendTime() const;
    QString StepString() const { return stepText(m_step, m_errType); }
    static QString stepText(int step, int errType);
    bool chkProject();
    int CheckPanel();
    void autoCalibrateIR() { }
    bool twoPhasePending() const { return m_twoPhase; }

    bool savetoTmpData(QString item, QString line);
    void SaveDevice();
    int DA1test();
    QVector<QPair<double, double>> daTestResults() const;
    QVector<HoleWaveInfo> daTestTable() const { return m_daTestTable; }

signals:
    void absbchked(QString name);
    void stopmotorRecord();
    void Signal_start(int first, int count);

public slots:
    void GetStart();
    void StabChk();
    void XENONStart();
    void XENONFlash_ChkStable();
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
    bool test();
    bool HDL_C_mix();
    bool HDL_C_anaInit();
    bool HDL_C_test();
    bool motormonitor();
    bool tempmonitor37();
    int XENONFlash_Start();
    // Sends a table with a sender of its own; true when it went out within the wait.
    bool sendTable(const QVector<HoleWaveInfo> &table, int waitSeconds);
    // Runs a mix script to its end; false when stopped (or, for the first
    // phase, when a command failed).
    bool runScript(const QString &script, bool firstPhase);
    bool preTestChecks();
    bool finishMeasuring();
    void stall(int count, int cycle);
    void checkIrCorrection();
    void beep(int ms);
    void addMask(quint32 bits) { m_qc.AddiQCErrType(bits); }
    void saveDevData(const QStringList &lines);
    void handBack();

    ProjectInfo *m_project; // the owner's, alive for the run
    ProjectInfo *m_activeProject;
    std::unique_ptr<ProjectInfo> m_projectCopy; // two-phase runs
    TestInfo m_hdlcItem;
    RunDevices m_dev;
    std::atomic<bool> m_stop {true};
    std::atomic<int> m_step {StepReady};
    std::atomic<int> m_errType {ErrGeneral};
    QualityCheck m_qc; // fault bits, summaries, grade and the device record
    std::atomic<int> m_lot {0};
    std::atomic<bool> m_twoPhase {false};
    bool m_hasHdlc = false;
    McuCfg m_mcucfg;
    mutable std::mutex m_resultsMutex; // the records, written by the run, copied by the screens
    QMap<QString, TestRes> m_results;
    QMap<QString, double> m_earlyValues;
    QSharedPointer<MotorMonitor> m_motorMonitor;
    QSharedPointer<TempMonitor> m_tempMonitor;
    QSharedPointer<TestAbsb> m_collector;
    mutable std::mutex m_tempMutex;
    double m_tempMax = 0;
    double m_tempMin = 0;
    QVector<double> m_temps;
    std::atomic<int> m_motorDuty {0};
    mutable std::mutex m_daMutex;
    QVector<QPair<double, double>> m_daTestRes;
    QVector<HoleWaveInfo> m_daTestTable;
    QVector<int> m_wavelengths;
    QMap<HoleWaveInfo, QVector<ads_hole>> m_earlySamples;
    QThread *m_eventThread;
    QThread *m_ownerThread;
};

#endif // PROJECTTHREAD_H
