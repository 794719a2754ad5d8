/*
 * Reads the FPGA's AD1 and AD2 maxima slot by slot through CollectCtl on a worker thread and
 * appends each batch to shared buffers. SetTotalCount sets how many slots a collection has and
 * clears the buffers. Once the batches from slots_startReadAd reach that total, over is set and
 * later batches are refused. GetAd copies out what has been read and reports whether every read
 * succeeded.
 */
#include "cls_readspithread.h"

#include "collectctl.h"

#include <QDebug>
#include <QThread>

CLS_ReadSpiThread *CLS_ReadSpiThread::Instance()
{
    // Created once, on the first call, and moved to a thread that starts at the calling thread's
    // priority.
    static CLS_ReadSpiThread *const reader = [] {
        auto *object = new CLS_ReadSpiThread(CollectCtl::Instance());
        auto *thread = new QThread; // runs for the rest of the process
        object->moveToThread(thread);
        thread->start(QThread::currentThread()->priority());
        return object;
    }();
    return reader;
}

CLS_ReadSpiThread::CLS_ReadSpiThread(CollectCtl *collector, QObject *parent)
    : QObject(parent)
    , m_collector(collector)
{ }

void CLS_ReadSpiThread::SetTotalCount(int total)
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    m_total = total;
    m_collected = 0;
    m_readFailed = false;
    m_ad1.clear();
    m_ad2.clear();
}

bool CLS_ReadSpiThread::GetAd(QVector<double> &ad1, QVector<double> &ad2)
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    ad1 = m_ad1;
    ad2 = m_ad2;
    return !m_readFailed;
}

void CLS_ReadSpiThread::slots_startReadAd(int iStart, int iCount)
{
    // Batches run one at a time, so their values are appended in the order the batches ran.
    std::lock_guard<std::mutex> run(m_runMutex);
    if (over) {
        qDebug() << "collect ad already over" << iStart << iCount;
        return;
    }
    int total = 0;
    {
        std::lock_guard<std::mutex> lock(m_dataMutex);
        total = m_total;
    }
    if (total < 0) {
        qDebug() << "not set total count:" << total;
        return;
    }
    QVector<double> ad1;
    QVector<double> ad2;
    bool failed = false;
    for (int k = 0; k < iCount; ++k) {
        // The slot number wraps at 256: a batch from 250 with 10 slots reads 250–255 and then 0–3.
        const uchar slot = uchar(iStart + k);
        bool ok1 = false;
        bool ok2 = false;
        ad1.append(m_collector->ReadAD1Max_FPGA(slot, &ok1));
        ad2.append(m_collector->ReadAD2Max_FPGA(slot, &ok2));
        failed = failed || !ok1 || !ok2;
        ++m_progress;
    }
    // The data lock is taken only to merge the results, so GetAd is not held up by the slow reads
    // and only ever sees whole batches.
    std::lock_guard<std::mutex> lock(m_dataMutex);
    m_ad1 += ad1;
    m_ad2 += ad2;
    // A failed read stays flagged until the next SetTotalCount.
    m_readFailed = m_readFailed || failed;
    m_collected += iCount;
    if (m_collected == m_total && m_total > 0) {
        m_collected = -1;
        m_total = -1;
        over = true;
    }
}
