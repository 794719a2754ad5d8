// The phases of a run between its start and its after-run checks: mixing,
// measuring preparation and the measuring cycles.
#include "projectthread.h"

#include "CmdComm/chipctl.h"
#include "CmdComm/comdata.h"
#include "CmdComm/spidatathread.h"
#include "clock.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/xenonflashctl.h"
#include "globalvariable.h"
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
    if (!firstPhase || chip->success())
        return true;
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

int ProjectThread::XENONFlash_Start()
{
    qDebug() << "run: lamp start checks not fitted yet, going on";
    return 1;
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
        if (phase.elapsed() > kPhaseLimitMs) {
            qDebug() << "test exceed 300 seconds";
            m_stop = true;
            GlobalVariable::scancel = true;
            m_dev.flash->Reset();
            return false;
        }
        if (m_stop) {
            m_dev.flash->Reset();
            return false;
        }
        const int expected = size * (done + 1);
        const int count = m_dev.collect->ReadRAM_CurrCount(expected);
        if (count < expected) {
            stall(count, done + 1);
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

void ProjectThread::stall(int count, int cycle)
{
    QList<int> speeds = m_dev.board->speedWindow;
    while (speeds.size() < 3)
        speeds.prepend(0);
    speeds = speeds.mid(speeds.size() - 3);
    std::sort(speeds.begin(), speeds.end());
    const int speed = speeds.at(1);
    qDebug() << "run: leak location readout not fitted yet";
    QVector<int> correction;
    m_dev.mcu->Read_Correction(correction);
    const int zero = correction.value(0);
    const int nonzero = correction.value(1);
    qDebug("ram_write_count:%d read_count:%d motorspeed:%d zero:%d nonzero:%d", count, cycle, speed,
           zero, nonzero);
    addMask(IqcBit::Leak0214);
    AddiQCSummary(QStringLiteral("0214"),
                  QStringLiteral("ram_value:%1 read_count:%2 motorspeed:%3 zero:%4 nonzero:%5 0214")
                          .arg(quint16(count))
                          .arg(cycle)
                          .arg(quint16(speed))
                          .arg(zero)
                          .arg(nonzero));
    m_step = StepFault;
}

bool ProjectThread::preTestChecks()
{
    qDebug() << "run: pre-test quality checks not fitted yet";
    return true;
}

bool ProjectThread::finishMeasuring()
{
    Clock::sleepMs(1000);
    m_dev.flash->Reset();
    qDebug() << "run: combined items (CRE with CM, TBIL, DBIL, Ca2+) not derived yet";
    closeallthread();
    QMap<QString, TestRes> results = resMap();
    for (const TestInfo &item : qAsConst(m_activeProject->tests)) {
        const QString name = item.Name();
        const QString line = results.value(name).resultText;
        if (name == QLatin1String("ALB1") || name == QLatin1String("ALB2"))
            AddiQCSummary1(name, line);
        if (!ProjectInfCtl::isFactorItem(item) && !savetoTmpData(name, line))
            qDebug() << "save absb error!";
    }
    qDebug() << "run: after-test quality check not fitted yet";
    if (m_dev.device->getTestmode() == 0 && m_hasHdlc && m_twoPhase) {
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
    qDebug() << "run: HDL-C measuring cycles not fitted yet";
    return false;
}
