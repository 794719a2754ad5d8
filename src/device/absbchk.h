#ifndef ABSBCHK_H
#define ABSBCHK_H

#include "adcollect.h"
#include "platform/clock.h"

#include <QThread>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class MotorCtl;

// One photometer performance check in the chamber: spins the disc, measures a
// test hole against a contrast hole a given number of times a given number of
// seconds apart, announces every accepted repetition and the end. Start()
// runs it in the calling thread, so the signals reach their slots directly;
// start() runs it in a thread of its own, and Stop() wakes its waits.
class AbsbChk : public QThread
{
    Q_OBJECT

public:
    enum E_CHKTYPE { CHK_SLIGHT, CHK_LINEAR, CHK_ACCR, CHK_STAB, CHK_REPEAT };

    struct ChkResult
    {
        Absb absb;
        double A1 = 0.0;
        double A2 = 0.0;
        double deltaA() const { return A1 - A2; }
    };

    // One measurement into the result; false when the acquisition failed.
    using Measure = std::function<bool(ChkResult &)>;

    // motor: null is the process-wide one.
    AbsbChk(ADCInf &inf, unsigned char count, unsigned char interval, E_CHKTYPE type,
            MotorCtl *motor = nullptr, QObject *parent = nullptr);
    ~AbsbChk() override;

    void Start();
    void Stop();
    // The last accepted repetition.
    bool GetResult(ChkResult &out) const;
    bool GetResult(QVector<ChkResult> &out) const;

    // Repetitions measured but not accepted.
    int rejected() const { return m_rejected; }
    // Replaces the photometer acquisition (a test's series of readings).
    void setMeasure(const Measure &measure) { m_measure = measure; }

signals:
    void chkdata();
    void chkend();
    void chkerr();

protected:
    void run() override;

private:
    bool measure(ChkResult &out);
    bool accept(int repetition);

    unsigned char m_count;
    unsigned char m_interval;
    std::atomic<bool> m_stop {false};
    Clock::StopFlag m_wake;
    E_CHKTYPE m_type;
    mutable std::mutex m_resultsMutex; // the results, read by the screen meanwhile
    QVector<ChkResult> m_results;
    ChkResult m_accepted;
    ChkResult m_current; // the check's own
    std::unique_ptr<ADCollect> m_collect;
    MotorCtl *m_motor;
    Measure m_measure;
    int m_rejected = 0;
};

// Whether a new repetition with this delta-A fits the accepted ones.
bool isAinrange(double deltaA, AbsbChk::E_CHKTYPE &type, QVector<AbsbChk::ChkResult> &results);

#endif // ABSBCHK_H
