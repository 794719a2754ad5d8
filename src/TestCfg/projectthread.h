#ifndef PROJECTTHREAD_H
#define PROJECTTHREAD_H

#include "MiQC/qualitycheck.h"
#include "platform/clock.h"
#include "data/projectinfo.h"
#include "data/testres.h"
#include "holewaveinfo.h"
#include "rundevices.h"
#include "settings/cfgsettingini.h"

#include <QDateTime>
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
    // The settings store reports health-check mode for every check; a caller
    // that wants the second HDL-C phase (mode 0) selects it here.
    void setTestMode(int mode) { m_testMode = mode; }
    int testMode() const;
    // How long the lamp start took (instrument ms), for the run's timing.
    qint64 lampStartMs() const { return m_lampStartMs; }
    // "./TmpData/7z/<NN><T>.7z" of a panel number and a check time.
    static QString archiveName(int panel, const QDateTime &checkTime);
    // The settled level of two lists of readings (neighbour gaps below 600).
    static bool settledLevel(QVector<double> a, QVector<double> b, int *levelA, int *levelB);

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
    bool test();
    bool measuringMayGoOn(const Clock::ElapsedTimer &phase, qint64 limitMs, const char *overLimit);
    bool HDL_C_mix();
    bool HDL_C_anaInit();
    bool HDL_C_test();
    bool motormonitor();
    bool tempmonitor37();
    int XENONFlash_Start();
    int lampStart();
    enum Measured { MeasuredOk, CounterShort, ReadFailed };
    // Starts the programmed sequence and has the reader collect n slots.
    Measured measureSlots(int n, int polls, int gapMs, QVector<double> &ad1, QVector<double> &ad2);
    // Writes the flash table (perEntry slots each) and, when asked, starts it.
    void programSequence(const QVector<HoleWaveInfo> &table, int perEntry, bool start = true);
    // Polls the sample counter for target (or more than target); the last count read.
    bool waitSamples(int target, int polls, int gapMs, bool above, int *count = nullptr);
    static QPair<adgain, adgain> adPair(double ad1, int gain1, double ad2, int gain2);
    int motorSpeed() const;
    QVector<int> locationReadout();
    // The sample memory fell behind: located leak (02141) or 0214. cycle < 0: lamp start.
    void sampleCountFault(int count, int cycle);
    void deriveItems();
    QStringList deviceLines();
    void archiveRun();
    // Sends a table with a sender of its own; true when it went out within the wait.
    bool sendTable(const QVector<HoleWaveInfo> &table, int waitSeconds);
    // Runs a mix script to its end; false when stopped (or, for the first
    // phase, when a command failed).
    bool runScript(const QString &script, bool firstPhase);
    bool preTestChecks();
    bool finishMeasuring();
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
    std::atomic<int> m_testMode {-1}; // -1: the settings store decides
    std::atomic<qint64> m_lampStartMs {0};
    // The lamp readings, written by the lamp start (run thread) and by the
    // script-triggered checks (event thread); the lamp is driven by one at a time.
    mutable std::recursive_mutex m_lampMutex;
    QVector<HoleWaveInfo> m_flashTable;
    QMap<int, QVector<int>> m_lampAd;
    QVector<QPair<adgain, adgain>> m_ctrlres;
    QMap<HoleWaveInfo, ads_hole> m_firstAds;
    QMap<uchar, QPair<adgain, adgain>> m_holeRef;
    QMap<uchar, QPair<adgain, adgain>> m_sampleRef;
    QVector<QPair<adgain, adgain>> m_2sres;
    QThread *m_eventThread;
    QThread *m_ownerThread;
};

#endif // PROJECTTHREAD_H
