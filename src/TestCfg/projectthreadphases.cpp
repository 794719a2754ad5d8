// The phases of a run between its start and its after-run checks: mixing,
// measuring preparation and the measuring cycles.
#include "projectthread.h"

#include "device/chipctl.h"
#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "platform/clock.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/xenonflashctl.h"
#include "data/globalvariable.h"
#include "projectinfctl.h"
#include "settings/devicesettingini.h"
#include "testabsb.h"

#include <QDebug>

#include <algorithm>

namespace {
constexpr int kPollMs = 100;
constexpr int kCycleMs = 4000;
constexpr int kSettleMs = 4000;
constexpr qint64 kPhaseLimitMs = 300000;
constexpr int kPreTestCycle = 4;
constexpr int kMeasureSpeed = 1200;
constexpr int kWarmUpSeconds = 24;
constexpr int kTableWaitSeconds = 2;
constexpr int kHdlcTableWaitSeconds = 25;
constexpr int kHdlcCycles = 10;
constexpr qint64 kHdlcLimitMs = 100000;
const QString kPause = QStringLiteral("PAUSE");
} // namespace

bool ProjectThread::runScript(const QString &script, bool firstPhase)
{
    QSharedPointer<ChipCtl> chip(
            new ChipCtl(script, ChipDevices {m_dev.channel, m_dev.motor, m_dev.temp}));
    if (firstPhase) {
        connect(chip.data(), &ChipCtl::getstart, this, &ProjectThread::GetStart);
        connect(chip.data(), &ChipCtl::getstart1, this, &ProjectThread::StabChk);
    }
    chip->Start();
    while (chip->isRunning()) {
        if (m_stop) {
            chip->Stop();
            while (chip->isRunning())
                Clock::sleepMs(kPollMs);
            return false;
        }
        Clock::sleepMs(kPollMs);
    }
    if (chip->success())
        return true;
    // A second-phase script that failed did not mix the panel either.
    addMask(IqcBit::PanelMix0207);
    const QString info = GlobalVariable::gs_mixErrInfo;
    if (info.contains(QLatin1String("speed")))
        AddiQCSummary(QStringLiteral("0207B"), QStringLiteral("speed err"));
    else if (info.contains(QLatin1String("reply")))
        AddiQCSummary(QStringLiteral("0207A"), QStringLiteral("commounication err"));
    return false;
}

bool ProjectThread::mix()
{
    m_step = StepMixing;
    QString script = m_project->mix;
    const int pos = script.indexOf(kPause);
    if (pos >= 0) {
        if (pos + 7 < script.size())
            m_twoPhase = true;
        script = script.left(qMax(0, pos - 1));
    }
    return runScript(script, true);
}

bool ProjectThread::HDL_C_mix()
{
    m_step = StepHdlcMixing;
    qDebug() << "HDL-C mixing";
    QString script = m_project->mix;
    const int pos = script.indexOf(kPause);
    if (pos >= 0)
        script = script.mid(pos + 6);
    return runScript(script, false);
}

bool ProjectThread::sendTable(const QVector<HoleWaveInfo> &table, int waitSeconds)
{
    ProjectInfCtl sender(table, m_dev.spi);
    sender.Start();
    for (int i = 0; i < waitSeconds; ++i)
        Clock::sleepMs(1000);
    if (sender.IsSendSucess())
        return true;
    sender.Stop();
    return false;
}

bool ProjectThread::anaInit()
{
    m_step = StepTesting;
    qDebug() << "project testing";
    m_dev.motor->BLDC_Rotate_Clockwise();
    m_dev.motor->BLDC_SetSpeed(kMeasureSpeed, true);
    m_dev.motor->BLDC_Run(true);
    {
        // A stability check the script started late keeps the lamp until it ends.
        std::lock_guard<std::recursive_mutex> lamp(m_lampMutex);
        m_dev.flash->XENONFlash_Core(5, 0, 0, 1);
        for (int i = 0; i < 10; ++i) {
            m_dev.flash->XENONFlash_Force();
            Clock::sleepMs(10);
        }
        for (int i = 0; i < kWarmUpSeconds; ++i)
            Clock::sleepMs(1000);
        m_dev.flash->Reset();
        if (!XENONFlash_Start())
            return false;
    }
    if (sendTable(ProjectInfCtl::getPackHoleWaveInf(), kTableWaitSeconds))
        return true;
    qDebug() << "send holewave infomation fail";
    return false;
}

bool ProjectThread::HDL_C_anaInit()
{
    m_step = StepHdlcTesting;
    qDebug() << "HDL-C testing";
    m_dev.motor->BLDC_Rotate_Clockwise();
    m_dev.motor->BLDC_SetSpeed(kMeasureSpeed, true);
    m_dev.motor->BLDC_Run(true);
    if (sendTable(ProjectInfCtl::getPackHoleWaveInf(), kHdlcTableWaitSeconds))
        return true;
    qDebug() << "send holewave infomation fail";
    return false;
}

// A measuring phase ends at its time limit (as a cancelled check) or on a stop;
// either way the flash sequence is reset.
bool ProjectThread::measuringMayGoOn(const Clock::ElapsedTimer &phase, qint64 limitMs,
                                     const char *overLimit)
{
    if (phase.elapsed() > limitMs) {
        qDebug() << overLimit;
        m_stop = true;
        GlobalVariable::scancel = true;
        m_dev.flash->Reset();
        return false;
    }
    if (m_stop) {
        m_dev.flash->Reset();
        return false;
    }
    return true;
}

bool ProjectThread::test()
{
    Clock::ElapsedTimer phase;
    phase.start();
    m_dev.flash->Startcheck();
    Clock::sleepMs(kSettleMs);
    const int size = ProjectInfCtl::getHoleWaveInfSize();
    int done = 0;
    for (;;) {
        Clock::ElapsedTimer pass;
        pass.start();
        if (!measuringMayGoOn(phase, kPhaseLimitMs, "test exceed 300 seconds"))
            return false;
        const int expected = size * (done + 1);
        const int count = m_dev.collect->ReadRAM_CurrCount(expected);
        if (count < expected) {
            sampleCountFault(count, done + 1);
            return false;
        }
        m_collector->Start(size * done);
        ++done;
        if (done == kPreTestCycle && !preTestChecks())
            return false;
        if (done == TestAbsb::kCycles)
            return finishMeasuring();
        const qint64 used = pass.elapsed();
        Clock::sleepMs(used <= kCycleMs ? kCycleMs - used : kCycleMs);
    }
}

bool ProjectThread::preTestChecks()
{
    QVector<QPair<adgain, adgain>> controls;
    QMap<uchar, QPair<adgain, adgain>> sampleRef;
    QMap<int, QVector<int>> lampAd;
    QMap<HoleWaveInfo, ads_hole> firstAds;
    {
        std::lock_guard<std::recursive_mutex> lamp(m_lampMutex);
        controls = m_ctrlres;
        sampleRef = m_sampleRef;
        lampAd = m_lampAd;
        firstAds = m_firstAds;
    }
    QMap<QString, double> early;
    {
        std::lock_guard<std::mutex> lock(m_resultsMutex);
        early = m_earlyValues;
    }
    if (m_qc.PreTestChk(controls, early, sampleRef) && m_qc.PreTestChk(lampAd, firstAds))
        return true;
    DA1test();
    m_errType = ErrIqc;
    m_step = StepFault;
    return false;
}

bool ProjectThread::finishMeasuring()
{
    Clock::sleepMs(1000);
    m_dev.flash->Reset();
    deriveItems();
    closeallthread();
    const QMap<QString, TestRes> results = resMap();
    for (const TestInfo &item : qAsConst(m_activeProject->tests)) {
        const QString name = item.Name();
        const QString line = results.value(name).resultText;
        if (name == QLatin1String("ALB1") || name == QLatin1String("ALB2"))
            AddiQCSummary1(name, line);
        if (!item.isFactorItem() && !savetoTmpData(name, line))
            qDebug() << "save absb error!";
    }
    QVector<QPair<adgain, adgain>> controls;
    {
        std::lock_guard<std::recursive_mutex> lamp(m_lampMutex);
        controls = m_ctrlres;
    }
    if (!m_qc.AfterTestChk(results, controls)) {
        DA1test();
        m_errType = ErrIqc;
        m_step = StepFault;
        return false;
    }
    if (testMode() == 0 && m_hasHdlc && m_twoPhase) {
        m_step = StepPaused;
        return true;
    }
    m_step = StepDone;
    if (m_dev.device->getVolume().volume == 1)
        beep(100);
    return true;
}

bool ProjectThread::HDL_C_test()
{
    const QString name = QStringLiteral("HDL-C");
    {
        std::lock_guard<std::mutex> lock(m_resultsMutex);
        TestRes &res = m_results[name];
        res.finalCycle = 0;
        res.secondPhase = 1;
    }
    Clock::ElapsedTimer phase;
    phase.start();
    m_dev.flash->Startcheck();
    Clock::sleepMs(kSettleMs);
    const quint8 scale = m_mcucfg.wl340;
    int consumed = 0;
    for (int cycles = 0; cycles < kHdlcCycles;) {
        Clock::ElapsedTimer pass;
        pass.start();
        if (!measuringMayGoOn(phase, kHdlcLimitMs, "HDL-C test exceed 100 seconds"))
            return false;
        if (m_dev.collect->ReadRAM_CurrCount(consumed + 2) < consumed + 2) {
            // Short of samples: the phase ends here and the record computes what it has.
            Clock::sleepMs(1000);
            m_dev.flash->Reset();
            break;
        }
        ads_hole measuring {0, 0, scale, scale};
        ads_hole contrast {0, 0, scale, scale};
        TestAbsb::readSample(m_dev.spi, quint16(consumed + 1), &measuring.ad1, &measuring.ad2);
        TestAbsb::readSample(m_dev.spi, quint16(consumed + 2), &contrast.ad1, &contrast.ad2);
        QString line;
        {
            std::lock_guard<std::mutex> lock(m_resultsMutex);
            TestRes &res = m_results[name];
            if (cycles == kHdlcCycles - 1)
                res.finalCycle = 1;
            res.saveMhole(measuring);
            res.saveChole(contrast);
            res.calc();
            line = res.debugText;
        }
        if (!savetoTmpData(name, line))
            qDebug() << "save absb error!";
        emit absbchked(name);
        consumed += 2;
        ++cycles;
        if (cycles == kHdlcCycles) {
            Clock::sleepMs(1000);
            m_dev.flash->Reset();
            break;
        }
        const qint64 used = pass.elapsed();
        Clock::sleepMs(used <= kCycleMs ? kCycleMs - used : kCycleMs);
    }
    closeallthread();
    if (!savetoTmpData(name, resMap().value(name).resultText))
        qDebug() << "save absb error!";
    m_step = StepDone;
    if (m_dev.device->getVolume().volume == 1)
        beep(300);
    return true;
}

// The combined items after the last cycle. A series too short ends the
// derivations, as the ones after it depend on the same cycles.
void ProjectThread::deriveItems()
{
    std::lock_guard<std::mutex> lock(m_resultsMutex);
    const auto setResult = [](TestRes &res, double a, double k, double b) {
        res.reportA = a;
        res.C = a * k + b;
        res.resultText = QStringLiteral("C:%1").arg(QString::number(res.C, 'g', 6));
    };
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
    if (m_results.contains(cre) && m_results.contains(cm)) {
        TestRes &c = m_results[cre];
        const QVector<double> m = m_results.value(cm).absSeries;
        if (c.absSeries.size() < 3 || m.size() < 3)
            return;
        setResult(c, last3(c.absSeries, m, -1), c.k, c.b);
    }
    for (const QString &kind : {QStringLiteral("TBIL"), QStringLiteral("DBIL")}) {
        if (!m_results.contains(kind))
            continue;
        TestRes &r = m_results[kind];
        const bool direct = kind == QLatin1String("DBIL");
        const QVector<double> t = direct ? r.dbilSeries : r.tbilSeries;
        if (r.absSeries.size() < 3 || t.size() < 3)
            return;
        const double a = last3(r.absSeries, t, 1) - (t.at(0) + t.at(1) + t.at(2)) / 3;
        const QString low = kind + QLatin1Char('1');
        const QString high = kind + QLatin1Char('2');
        const bool factors = m_results.contains(low) && m_results.contains(high)
                && m_results.value(low).k != 0 && m_results.value(high).k != 0;
        if (factors && a < m_results.value(high).k / 100) {
            setResult(r, a, m_results.value(low).k, m_results.value(low).b);
            continue;
        }
        setResult(r, a, r.k, r.b);
        if (factors && direct && a > -0.014 && r.C >= 6.0) {
            r.C /= 2;
            r.resultText = QStringLiteral("C:%1").arg(QString::number(r.C, 'g', 6));
        }
    }
    const QString ca = QStringLiteral("Ca2+");
    const QString ca2 = QStringLiteral("Ca2+(2)");
    const QString ca3 = QStringLiteral("Ca2+(3)");
    if (m_results.contains(ca) && m_results.contains(ca2) && m_results.contains(ca3)) {
        TestRes &r = m_results[ca];
        const double a = m_results.value(ca2).reportA
                - (150 * r.reportA + 45 * m_results.value(ca3).reportA) / 195;
        setResult(r, a, r.k, r.b);
    }
}
