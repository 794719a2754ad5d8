/*
 * Runs a photometer check as one loop. The motor spins at 1200 for ten seconds, then m_count
 * repetitions are taken m_interval seconds apart, each measured into m_current and judged by
 * accept against the repetitions already accepted. An accepted repetition is appended to m_results
 * and copied to m_accepted under m_resultsMutex, which GetResult also takes, and chkdata is
 * emitted. When the loop ends, including after Stop, the motor is halted and chkend is emitted;
 * Stop also cuts short any wait made through m_wake.
 */
#include "absbchk.h"

#include "logger.h"
#include "motorctl.h"
#include "platform/clock.h"

#include <QtMath>

#include <cmath>

namespace {

constexpr int kSpinUpMs = 10000;
constexpr int kTries = 3;
constexpr unsigned char kAttempts = 3;
constexpr double kCvLimit = 0.025;
constexpr double kStabRange = 0.01;
constexpr double kRepeatCv = 0.015;

} // namespace

AbsbChk::AbsbChk(ADCInf &inf, unsigned char count, unsigned char interval, E_CHKTYPE type,
                 MotorCtl *motor, QObject *parent)
    : QThread(parent)
    , m_count(count)
    , m_interval(interval)
    , m_type(type)
    , m_collect(std::make_unique<ADCollect>(inf, kAttempts, kCvLimit))
    , m_motor(motor ? motor : MotorCtl::Instance())
{ }

AbsbChk::~AbsbChk() = default;

void AbsbChk::Start()
{
    run();
}

void AbsbChk::Stop()
{
    m_stop = true;
    m_wake.set();
}

bool AbsbChk::GetResult(ChkResult &out) const
{
    std::lock_guard<std::mutex> lock(m_resultsMutex);
    out = m_accepted;
    return true;
}

bool AbsbChk::GetResult(QVector<ChkResult> &out) const
{
    std::lock_guard<std::mutex> lock(m_resultsMutex);
    out += m_results;
    return true;
}

bool AbsbChk::measure(ChkResult &out)
{
    if (m_measure)
        return m_measure(out);
    return m_collect->getAbsb(out.A1, out.A2, out.absb);
}

// Up to three tries against the accepted results; each rejection measures
// again (the reading after the third is left untested). A single repetition of a spread test has
// nothing to be judged by.
bool AbsbChk::accept(int repetition)
{
    double judged = m_current.deltaA();
    if (m_count > 1) {
        QVector<ChkResult> results;
        {
            std::lock_guard<std::mutex> lock(m_resultsMutex);
            // Copied, so the lock is not held while measuring again.
            results = m_results;
        }
        for (int t = 0; t < kTries; ++t) {
            judged = m_current.deltaA();
            if (isAinrange(judged, m_type, results))
                return true;
            measure(m_current);
        }
    } else if (m_type == CHK_SLIGHT || m_type == CHK_LINEAR || m_type == CHK_ACCR) {
        return true;
    }
    // Counts only judged rejections; a repetition whose measurement failed is not counted.
    ++m_rejected;
    qCWarning(lcFpga, "absorbance check: repetition %d not accepted, delta-A %.4f", repetition + 1,
              judged);
    return false;
}

void AbsbChk::run()
{
    m_motor->BLDC_Rotate_Clockwise();
    m_motor->BLDC_SetSpeed(1200, true);
    m_motor->BLDC_Run(true);
    m_wake.sleepMs(kSpinUpMs);
    for (int i = 0; i < m_count && !m_stop; ++i) {
        if (!measure(m_current)) {
            qCWarning(lcFpga, "absorbance check: repetition %d not measured", i + 1);
        } else if (accept(i)) {
            {
                std::lock_guard<std::mutex> lock(m_resultsMutex);
                m_results.append(m_current);
                m_accepted = m_current;
            }
            emit chkdata();
        }
        // No wait follows the last repetition, and waits are one-second slices, so Stop takes
        // effect within a second.
        if (i == m_count - 1)
            break;
        for (int s = 0; s < m_interval && !m_stop; ++s)
            m_wake.sleepMs(1000);
    }
    m_motor->BLDC_Halt();
    emit chkend();
}

bool isAinrange(double deltaA, AbsbChk::E_CHKTYPE &type, QVector<AbsbChk::ChkResult> &results)
{
    switch (type) {
    case AbsbChk::CHK_SLIGHT:
    case AbsbChk::CHK_LINEAR:
    case AbsbChk::CHK_ACCR:
        return true;
    case AbsbChk::CHK_STAB: {
        // With fewer than two accepted repetitions, any value fits.
        if (results.size() < 2)
            return true;
        // The bounds start at ±5 so the first delta-A sets both. Example: accepted 0.500 and 0.505
        // with a new 0.509 span 0.009, which is below 0.01, so it passes.
        double lo = 5.0;
        double hi = -5.0;
        for (const auto &r : results) {
            lo = qMin(lo, r.deltaA());
            hi = qMax(hi, r.deltaA());
        }
        lo = qMin(lo, deltaA);
        hi = qMax(hi, deltaA);
        return hi - lo < kStabRange;
    }
    case AbsbChk::CHK_REPEAT: {
        if (results.size() < 2)
            return true;
        QVector<double> series;
        for (const auto &r : results)
            series << r.deltaA();
        series << deltaA;
        // A negative mean must not turn a wide spread into a pass.
        return std::fabs(StdDev::GetStdDev(series).cv) < kRepeatCv;
    }
    }
    return false;
}
