#ifndef AGINGPROJECTTHREAD_H
#define AGINGPROJECTTHREAD_H

#include "agingrun.h"

#include <memory>

// One burn-in pass of the built-in aging panel: a drawer cycle with the
// optical module adjustment, the panel check, the first mixing, the lamp
// start and check, forty measuring cycles, the HDL-C phase, a second drawer
// cycle and a two-minute rest. Results go only into the aging data files;
// faults are logged (debug and warning) and signalled to the burn-in screen.
class AgingProjectThread : public AgingRun
{
    Q_OBJECT
public:
    explicit AgingProjectThread(ProjectInfo *project, QObject *parent = nullptr,
                                const RunDevices &devices = RunDevices());
    ~AgingProjectThread() override;

    // A thread without a project name runs nothing and reports its end at once.
    void Start();

    // The two lamp-start flash sequences (hole, wl1, wl2).
    static QVector<HoleWaveInfo> lampTable1();
    static QVector<HoleWaveInfo> lampTable2();

signals:
    void finshed();
    void Signal_err();
    void ChamberInOutError(QString code);

protected:
    void run() override;
    // The packed table of the measurement, and of the HDL-C phase: false,
    // logged, when it did not go out within its wait or a stop came.
    bool sendMainTable();
    bool sendHdlcTable();

private:
    bool ChamberInOut();
    bool mix();
    bool anaInit();
    bool XENONFlash_Start();
    bool test();
    bool HDL_C_mix();
    bool HDL_C_anaInit();
    bool HDL_C_test();
    // Programs a lamp table with perEntry flashes per entry and starts it.
    void flashTable(const QVector<HoleWaveInfo> &table, int perEntry);
    bool waitSamples(int target, int *count);
    // Waits ms; false when a stop came or the board fell silent meanwhile.
    bool hold(qint64 ms);
    // True once the board has stopped reporting: its 0303 is logged and
    // signalled once, and the pass ends.
    bool boardSilent();
    // The lamp start's second sequence fell short: leak or shortfall.
    void lampShortfall(int count);

    bool m_named;
    bool m_silentSaid = false;
    TestInfo m_hdlcItem;
    std::unique_ptr<ProjectInfo> m_reduced;
    QMap<int, QVector<int>> m_lampMax;
};

#endif // AGINGPROJECTTHREAD_H
