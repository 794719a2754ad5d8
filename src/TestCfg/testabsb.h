#ifndef TESTABSB_H
#define TESTABSB_H

#include "data/testres.h"
#include "holewaveinfo.h"

#include <QMap>
#include <QThread>
#include <QVector>

#include <atomic>
#include <mutex>

class CfgSettingIni;
class CollectCtl;
class ProjectInfo;

// Turns one measuring cycle's samples into readings on the run's result
// records: the contrast channels first, then one measuring channel per item,
// in the order of the hole/wavelength table. A thread class by heritage:
// Start() processes the cycle in the caller's thread.
class TestAbsb : public QThread
{
    Q_OBJECT
public:
    static constexpr int kCycles = 40;

    // resultsLock guards the records against the screens' copies (may be null);
    // collector and optics: the process-wide ones when null.
    TestAbsb(int tableSize, ProjectInfo *project, QMap<QString, TestRes> &results,
             QMap<QString, double> &earlyValues,
             QMap<HoleWaveInfo, QVector<ads_hole>> &earlySamples, std::mutex *resultsLock = nullptr,
             CollectCtl *collector = nullptr, CfgSettingIni *optics = nullptr);

    void Start(int first);
    void Stop();
    void Pause();
    void Restart(int first);

    // The run's raw-data folder, where the cycle lines go; set before the first cycle.
    void setDataFolder(const QString &folder) { m_dataFolder = folder; }
    bool savetoTmpData(QString item, QString line);

    // The end-slope limit of an end-point item; 0 when the item is not checked.
    static double endSlopeLimit(const QString &item);
    // The end-point curve test on the last three values of a series.
    static bool endPointSettled(const QVector<double> &series, double limit);

    int cycle() const { return m_cycle; }

signals:
    void absbchked(QString name);
    void unnormalend(QString name);
    void unnormalR2(QString name, double R2);

protected:
    void run() override;

private:
    ads_hole readNext(int &s);
    void checkCurves();

    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_pause {false};
    int m_first = 0;
    quint8 m_scale = 0; // the 340 nm DA level
    int m_cycle = 0;
    int m_tableSize = 0;
    ProjectInfo *m_project;
    QMap<QString, TestRes> &m_results;
    QMap<QString, double> &m_earlyValues;
    QMap<HoleWaveInfo, ads_hole> m_contrast;
    QMap<HoleWaveInfo, ads_hole> m_firstContrast;
    CollectCtl *m_collector;
    QMap<HoleWaveInfo, QVector<ads_hole>> &m_earlySamples;
    std::mutex *m_lock;
    std::mutex m_ownLock; // when the owner gives none
    QString m_dataFolder;
    const bool m_plainText; // raw-data lines unscrambled
};

#endif // TESTABSB_H
