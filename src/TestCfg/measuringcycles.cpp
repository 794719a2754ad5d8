// The measuring cycles of a run and the items derived from them.
#include "measuringcycles.h"

#include "CmdComm/fpgaregisters.h"
#include "CmdComm/spidatathread.h"
#include "data/globalvariable.h"
#include "data/projectinfo.h"
#include "device/collectctl.h"
#include "device/xenonflashctl.h"
#include "lampcheck.h"
#include "projectinfctl.h"
#include "projectthread.h"
#include "runconstants_p.h"
#include "runrecord.h"
#include "runstate.h"
#include "settings/devicesettingini.h"
#include "testabsb.h"

#include <QDebug>

namespace {
// The period of one measuring pass.
constexpr int kCycleMs = 4000;
// The wait after Startcheck before the first pass.
constexpr int kSettleMs = 4000;
// Past 300 s, the main measuring phase stops as a cancelled check.
constexpr qint64 kPhaseLimitMs = 300000;
// The pass after which the pre-test quality checks run.
constexpr int kPreTestCycle = 4;
// The second (HDL-C) phase has ten passes of two samples each and a 100 s limit.
constexpr int kHdlcCycles = 10;
constexpr qint64 kHdlcLimitMs = 100000;

// Where a pass that began at passAt ends: the cycle period after its start,
// or a whole period from now when the pass took longer. Passes begin on this
// schedule rather than when the sleep before them happened to end, so the
// wake-ups' delays do not add up over the cycles.
qint64 periodEnd(qint64 passAt)
{
    const qint64 now = Clock::monotonicMs();
    // Example: passAt = 10000 and now = 13500 give 14000, so the next pass stays on schedule. now
    // = 15000 gives 19000.
    return now - passAt <= kCycleMs ? passAt + kCycleMs : now + kCycleMs;
}
} // namespace

MeasuringCycles::MeasuringCycles(RunState &run, LampCheck &lamp, RunRecord &record,
                                 TestAbsb *collector, std::function<void()> endMonitors,
                                 std::function<void(const QString &)> measured)
    : m_run(run)
    , m_lamp(lamp)
    , m_record(record)
    , m_collector(collector)
    , m_endMonitors(std::move(endMonitors))
    , m_measured(std::move(measured))
{ }

// A measuring phase ends at its time limit (as a cancelled check) or on a stop;
// either way the flash sequence is reset.
bool MeasuringCycles::measuringMayGoOn(const Clock::ElapsedTimer &phase, qint64 limitMs,
                                       const char *overLimit)
{
    // Exceeding the limit also sets the global cancel flag. A plain stop only resets the flash
    // sequence.
    if (phase.elapsed() > limitMs) {
        qDebug() << overLimit;
        m_run.stop = true;
        GlobalVariable::scancel = true;
        m_run.dev.flash->Reset();
        return false;
    }
    if (m_run.stop) {
        m_run.dev.flash->Reset();
        return false;
    }
    return true;
}

bool MeasuringCycles::test()
{
    m_run.timeline.mark(RunTimeline::Settle);
    Clock::ElapsedTimer phase;
    phase.start();
    m_run.dev.flash->Startcheck();
    // The first pass begins one settle period plus 1 ms after Startcheck.
    qint64 passAt = Clock::monotonicMs() + 1 + kSettleMs;
    Clock::sleepUntil(passAt);
    m_run.timeline.mark(RunTimeline::Cycles);
    const int size = ProjectInfCtl::getHoleWaveInfSize();
    int done = 0;
    for (;;) {
        if (!measuringMayGoOn(phase, kPhaseLimitMs, "test exceed 300 seconds"))
            return false;
        // After pass p (1-based) the counter must hold size*p samples. Example: size 12 on the
        // third pass needs 36. A shortfall goes to sampleCountFault with that pass number and ends
        // the run.
        const int expected = size * (done + 1);
        const int count = m_run.dev.collect->ReadRAM_CurrCount(expected);
        if (count < expected) {
            m_lamp.sampleCountFault(count, done + 1);
            return false;
        }
        // The collector starts at this pass's first sample, which is size samples per earlier
        // pass.
        m_collector->Start(size * done);
        ++done;
        // The checks run right after the fourth pass is handed to the collector, before the wait
        // for the fifth pass.
        if (done == kPreTestCycle && !preTestChecks())
            return false;
        if (done == TestAbsb::kCycles)
            return finishMeasuring();
        passAt = periodEnd(passAt);
        Clock::sleepUntil(passAt);
    }
}

bool MeasuringCycles::preTestChecks()
{
    // Copies of the lamp readings and the early values, taken so that the quality checks run
    // without holding either lock.
    const LampReadings lamp = m_lamp.readings();
    QMap<QString, double> early;
    {
        std::lock_guard<std::mutex> lock(m_run.resultsMutex);
        early = m_run.earlyValues;
    }
    // Both checks must pass. On failure the DA check still runs, to record the lamp's state,
    // before the run becomes an iQC fault.
    if (m_run.qc.PreTestChk(lamp.ctrlres, early, lamp.sampleRef)
        && m_run.qc.PreTestChk(lamp.lampAd, lamp.firstAds))
        return true;
    m_lamp.DA1test();
    m_run.errType = ProjectThread::ErrIqc;
    m_run.step = ProjectThread::StepFault;
    return false;
}

bool MeasuringCycles::finishMeasuring()
{
    m_run.timeline.mark(RunTimeline::LastCycle);
    // A one-second pause comes before the flash reset, then the derived items are computed before
    // the monitors end.
    Clock::sleepMs(1000);
    m_run.dev.flash->Reset();
    deriveItems();
    m_run.timeline.mark(RunTimeline::MonitorsStop);
    m_endMonitors();
    m_run.timeline.mark(RunTimeline::Results);
    const QMap<QString, TestRes> results = m_run.resultsCopy();
    for (const TestInfo &item : qAsConst(m_run.activeProject->tests)) {
        const QString name = item.Name();
        const QString line = results.value(name).resultText;
        if (name == QLatin1String("ALB1") || name == QLatin1String("ALB2"))
            m_run.qc.AddiQCSummary1(name, line);
        // Factor items are not written to the temporary record. ALB1 and ALB2 also go to the
        // summary.
        if (!item.isFactorItem() && !m_record.savetoTmpData(name, line))
            qDebug() << "save absb error!";
    }
    if (!m_run.qc.AfterTestChk(results, m_lamp.readings().ctrlres)) {
        m_lamp.DA1test();
        m_run.errType = ProjectThread::ErrIqc;
        m_run.step = ProjectThread::StepFault;
        return false;
    }
    // In test mode 0, a project with HDL-C and two phases stops here as paused, without the beep.
    if (m_run.testMode() == 0 && m_run.hasHdlc && m_run.twoPhase) {
        m_run.step = ProjectThread::StepPaused;
        return true;
    }
    m_run.step = ProjectThread::StepDone;
    m_run.timeline.mark(RunTimeline::Beep);
    if (m_run.dev.device->getVolume().volume == 1)
        beep(100);
    return true;
}

bool MeasuringCycles::HDL_C_test()
{
    const QString &name = kHdlc;
    {
        std::lock_guard<std::mutex> lock(m_run.resultsMutex);
        TestRes &res = m_run.results[name];
        // Reset under the lock before any cycle, so calc treats cycles as the second phase until
        // the tenth sets finalCycle.
        res.finalCycle = 0;
        res.secondPhase = 1;
    }
    Clock::ElapsedTimer phase;
    phase.start();
    m_run.dev.flash->Startcheck();
    qint64 passAt = Clock::monotonicMs() + 1 + kSettleMs;
    Clock::sleepUntil(passAt);
    const quint8 scale = m_run.mcucfg.wl340;
    int consumed = 0;
    for (int cycles = 0; cycles < kHdlcCycles;) {
        if (!measuringMayGoOn(phase, kHdlcLimitMs, "HDL-C test exceed 100 seconds"))
            return false;
        if (m_run.dev.collect->ReadRAM_CurrCount(consumed + 2) < consumed + 2) {
            // Short of samples: a pause and a lamp reset of its own, then the
            // phase ends as at its tenth cycle; the record computes what it has.
            Clock::sleepMs(1000);
            m_run.dev.flash->Reset();
            break;
        }
        // Both channels of both holes use the wl340 gain.
        ads_hole measuring {0, 0, scale, scale};
        ads_hole contrast {0, 0, scale, scale};
        // Cycle c (0-based) reads samples 2c+1 and 2c+2. Example: the third cycle reads samples 5
        // and 6 and needs a count of at least 6.
        m_run.dev.collect->readSample(quint16(consumed + 1), &measuring.ad1, &measuring.ad2);
        m_run.dev.collect->readSample(quint16(consumed + 2), &contrast.ad1, &contrast.ad2);
        QString line;
        {
            std::lock_guard<std::mutex> lock(m_run.resultsMutex);
            TestRes &res = m_run.results[name];
            if (cycles == kHdlcCycles - 1)
                res.finalCycle = 1;
            res.saveMhole(measuring);
            res.saveChole(contrast);
            res.calc();
            line = res.debugText;
        }
        if (!m_record.savetoTmpData(name, line))
            qDebug() << "save absb error!";
        m_measured(name);
        consumed += 2;
        ++cycles;
        // After the tenth cycle the loop ends without waiting out another period.
        if (cycles == kHdlcCycles)
            break;
        passAt = periodEnd(passAt);
        Clock::sleepUntil(passAt);
    }
    Clock::sleepMs(1000);
    m_run.dev.flash->Reset();
    m_endMonitors();
    if (!m_record.savetoTmpData(name, m_run.resultsCopy().value(name).resultText))
        qDebug() << "save absb error!";
    m_run.step = ProjectThread::StepDone;
    if (m_run.dev.device->getVolume().volume == 1)
        beep(300);
    return true;
}

// The combined items after the last cycle. A series too short ends the
// derivations, as the ones after it depend on the same cycles.
void MeasuringCycles::deriveItems()
{
    // The whole derivation holds resultsMutex, so readers never see a half-derived item.
    std::lock_guard<std::mutex> lock(m_run.resultsMutex);
    const auto setResult = [](TestRes &res, double a, double k, double b) {
        res.reportA = a;
        res.C = a * k + b;
        res.resultText = QStringLiteral("C:%1").arg(QString::number(res.C, 'g', 6));
    };
    // Mean of the last three values of x plus sign times y, each counted from its own end. Example
    // for CRE: CRE's last three are 0.5, 0.6 and 0.7, CM's are all 0.1, and the result is 0.5.
    const auto last3 = [](const QVector<double> &x, const QVector<double> &y, double sign) {
        const int n = x.size();
        const int p = y.size();
        double sum = 0;
        for (int i = 1; i <= 3; ++i)
            sum += x.at(n - i) + sign * y.at(p - i);
        return sum / 3;
    };
    const QString cre = QStringLiteral("CRE");
    const QString cm = QStringLiteral("CM");
    if (m_run.results.contains(cre) && m_run.results.contains(cm)) {
        TestRes &c = m_run.results[cre];
        const QVector<double> m = m_run.results.value(cm).absSeries;
        if (c.absSeries.size() < 3 || m.size() < 3)
            return;
        setResult(c, last3(c.absSeries, m, -1), c.k, c.b);
    }
    for (const QString &kind : {QStringLiteral("TBIL"), QStringLiteral("DBIL")}) {
        if (!m_run.results.contains(kind))
            continue;
        TestRes &r = m_run.results[kind];
        const bool direct = kind == QLatin1String("DBIL");
        const QVector<double> t = direct ? r.dbilSeries : r.tbilSeries;
        if (r.absSeries.size() < 3 || t.size() < 3)
            return;
        // The TBIL/DBIL series' first three values are subtracted as a baseline. Example: last
        // three sums of 1.0, a first-three mean of 0.2, and the result is a = 0.8.
        const double a = last3(r.absSeries, t, 1) - (t.at(0) + t.at(1) + t.at(2)) / 3;
        r.reportA = a;
        r.C = bilirubin(kind, a, m_run.results);
        r.resultText = QStringLiteral("C:%1").arg(QString::number(r.C, 'g', 6));
    }
    const QString ca = QStringLiteral("Ca2+");
    const QString ca2 = QStringLiteral("Ca2+(2)");
    const QString ca3 = QStringLiteral("Ca2+(3)");
    if (m_run.results.contains(ca) && m_run.results.contains(ca2) && m_run.results.contains(ca3)) {
        TestRes &r = m_run.results[ca];
        // Ca2+(2)'s reportA minus a 150:45 weighted mean of Ca2+'s own reportA and Ca2+(3)'s.
        // Ca2+'s reportA is read here before setResult overwrites it.
        const double a = m_run.results.value(ca2).reportA
                - (150 * r.reportA + 45 * m_run.results.value(ca3).reportA) / 195;
        setResult(r, a, r.k, r.b);
    }
}

double MeasuringCycles::bilirubin(const QString &kind, double a,
                                  const QMap<QString, TestRes> &results)
{
    const auto factors = [&results](const QString &name) {
        const auto it = results.constFind(name);
        // An item absent from results contributes a default-constructed kb.
        return it == results.constEnd() ? kb() : kb {it->k, it->b};
    };
    const kb own = factors(kind);
    const kb low = factors(kind + QLatin1Char('1'));
    const kb high = factors(kind + QLatin1Char('2'));
    // The range rule applies only when both kind1 and kind2 have a nonzero k. Below high.k/100,
    // kind1's factors are used. Example: high.k = 5 sends any a below 0.05 to low.
    const bool ranged = low.k != 0 && high.k != 0;
    if (ranged && a < high.k / 100)
        return a * low.k + low.b;
    const double c = a * own.k + own.b;
    // A ranged DBIL with a > -0.014 and c ≥ 6 reports half of c. Example: c = 8 reports 4.
    if (ranged && kind == QLatin1String("DBIL") && a > -0.014 && c >= 6.0)
        return c / 2;
    return c;
}

void MeasuringCycles::beep(int ms)
{
    // The calling thread blocks for ms while the buzzer register is held at 1.
    m_run.dev.spi->writeRegister(Fpga::kBuzzerReg, 1);
    Clock::sleepMs(ms);
    m_run.dev.spi->writeRegister(Fpga::kBuzzerReg, 0);
}
