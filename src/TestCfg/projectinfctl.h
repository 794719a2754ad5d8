#ifndef PROJECTINFCTL_H
#define PROJECTINFCTL_H

#include "holewaveinfo.h"

#include <QThread>
#include <QVector>

#include <atomic>
#include <mutex>

class SPIdataThread;
class TestInfo;
namespace Clock {
class StopFlag;
}

// The hole/wavelength table of a run and its sender. The static table is
// packed from the panel's items before measuring; a sender object writes one
// copy of a table to the FPGA from a short-lived thread of its own.
class ProjectInfCtl : public QThread
{
    Q_OBJECT
public:
    // spi: the process-wide link when null.
    explicit ProjectInfCtl(QVector<HoleWaveInfo> table, SPIdataThread *spi = nullptr);
    ~ProjectInfCtl() override;

    static void PackHoleWaveInf(QVector<TestInfo> items);
    static void PackHoleWaveInf_HDL_C(TestInfo item);
    static QVector<HoleWaveInfo> getPackHoleWaveInf();
    static uchar getHoleWaveInfSize();

    // The words that send a table: count, measuring mode, then one per entry.
    static QVector<quint32> tableWords(const QVector<HoleWaveInfo> &table);
    // Sends a table with a sender of its own; true when it went out within the
    // wait. A stop (when given) set before or during the wait ends it unsent.
    static bool sendTable(const QVector<HoleWaveInfo> &table, int waitSeconds, SPIdataThread *spi,
                          Clock::StopFlag *stop = nullptr);

    void Start();
    void Stop();
    void Pause();
    bool IsSendSucess() const { return m_sent; }

    void senddata();

protected:
    void run() override;

private:
    static std::mutex s_tableMutex; // the run's table, packed and read by different threads
    static QVector<HoleWaveInfo> ms_ProjectInfvec;

    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_pause {false};
    std::atomic<bool> m_started {false};
    std::atomic<bool> m_sent {false};
    const QVector<HoleWaveInfo> m_table;
    SPIdataThread *m_spi;
};

#endif // PROJECTINFCTL_H
