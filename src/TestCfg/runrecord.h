#ifndef RUNRECORD_H
#define RUNRECORD_H

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <mutex>

class LampCheck;
struct RunState;

// What a test run leaves in its raw-data folder: the result line of each
// item, and at its end the instrument's state in deviceinfo.txt, then the
// folder packed into ./TmpData/7z/ for the cloud link. Written on the run
// thread; the folder, the check time and the patient are the run's context.
class RunRecord
{
public:
    RunRecord(RunState &run, LampCheck &lamp);

    // Appends a line to the item's raw-data file; false when it cannot be written.
    bool savetoTmpData(const QString &item, const QString &line);
    // The end-of-run lines of deviceinfo.txt, then the archive (none in project-test mode).
    void SaveDevice();
    // "./TmpData/7z/<NN><T>.7z" of a panel number and a check time.
    static QString archiveName(int panel, const QDateTime &checkTime);

    // What the run hands over for its record.
    void setTemperatures(double highest, double lowest, const QVector<double> &readings);
    void setMotorDuty(int duty) { m_motorDuty = duty; }
    // The text of the mixing script's failed command (run thread).
    void setMixFault(const QString &text) { m_mixFault = text; }

private:
    QStringList deviceLines();
    void archiveRun();

    RunState &m_run;
    LampCheck &m_lamp;
    mutable std::mutex m_tempMutex;
    double m_tempMax = 0;
    double m_tempMin = 0;
    QVector<double> m_temps;
    std::atomic<int> m_motorDuty {0};
    QString m_mixFault;
};

#endif // RUNRECORD_H
