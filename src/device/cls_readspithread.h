#ifndef CLS_READSPITHREAD_H
#define CLS_READSPITHREAD_H

#include <QObject>
#include <QVector>

#include <atomic>
#include <mutex>

class CollectCtl;

// Collects slot maxima in a thread of its own while the test run keeps the
// lamp flashing (the lamp stability check). The caller arms a collection with
// SetTotalCount, clears over, queues one slots_startReadAd per finished
// chunk, polls over and then takes the maxima with GetAd.
class CLS_ReadSpiThread : public QObject
{
    Q_OBJECT
public:
    static CLS_ReadSpiThread *Instance();
    explicit CLS_ReadSpiThread(CollectCtl *collector, QObject *parent = nullptr);

    std::atomic<bool> over {true};
    // Slots read since start: a caller waiting for over judges a stall by
    // it, since the reading takes machine time, not instrument time.
    int progress() const { return m_progress; }

    void SetTotalCount(int total);
    // False when a slot of this collection could not be read (its maxima are 0).
    bool GetAd(QVector<double> &ad1, QVector<double> &ad2);

public slots:
    void slots_startReadAd(int iStart, int iCount);

private:
    CollectCtl *m_collector;
    std::mutex m_runMutex; // one slot request at a time
    std::mutex m_dataMutex; // the counts and lists, read by the caller's thread
    int m_total = -1;
    int m_collected = -1;
    bool m_readFailed = false;
    std::atomic<int> m_progress {0};
    QVector<double> m_ad1;
    QVector<double> m_ad2;
};

#endif // CLS_READSPITHREAD_H
