#ifndef MOTORSPEEDRECORD_H
#define MOTORSPEEDRECORD_H

#include <QString>
#include <QThread>

#include <atomic>
#include <mutex>

class MotorCtl;
class TempCtl;

// Traces the disc speed and the chamber temperature of a run every 50 ms into
// speed.txt and temp.txt of the run's raw-data folder, scrambled line by line
// unless the plain-text marker is set.
class MotorSpeedRecord : public QThread
{
    Q_OBJECT
public:
    MotorSpeedRecord();
    MotorSpeedRecord(MotorCtl *motor, TempCtl *temp);
    ~MotorSpeedRecord() override;

    // Records into the raw-data folder of the run in progress; its owner knows it.
    void Start(const QString &folder);
    void Stop();

    void savespeedData(QString line);
    void savetempData(QString line);

protected:
    void run() override;

private:
    void append(const QString &fileName, const QString &line);

    std::atomic<bool> m_stop {false};
    MotorCtl *m_motor;
    TempCtl *m_temp;
    mutable std::mutex m_folderMutex;
    QString m_folder; // taken once at Start, under m_folderMutex
};

#endif // MOTORSPEEDRECORD_H
