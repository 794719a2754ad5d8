// The phases of a run before it measures: mixing and measuring preparation.
#include "projectthread.h"

#include "device/chipctl.h"
#include "device/motorctl.h"
#include "platform/clock.h"
#include "projectinfctl.h"
#include "runconstants_p.h"

#include <QDebug>

namespace {
// Speed set for measuring in both phases; the run's speed band, 1150 to 1250, sits around it.
constexpr int kMeasureSpeed = 1200;
constexpr int kTableWaitSeconds = 2;
// Table wait for the second (HDL-C) phase, against kTableWaitSeconds in the first.
constexpr int kHdlcTableWaitSeconds = 25;
} // namespace

// Runs one mixing script on the run thread and reports whether it finished: the script is
// published in m_script for Stop(), started, waited for, then withdrawn. A stopped run gives false
// with no fault; a failed script sets the panel-mix bit, the record's mix-fault line and, by
// keyword, a summary.
bool ProjectThread::runScript(const QString &script, bool firstPhase)
{
    const RunDevices &dev = m_run.dev;
    QSharedPointer<ChipCtl> chip(new ChipCtl(script, ChipDevices {dev.channel, dev.motor, dev.temp},
                                             m_run.context.mixSelector));
    if (firstPhase) {
        // Only the first phase wires these: GetStart schedules the lamp start 5 s later and
        // StabChk the stability check 10 s later.
        connect(chip.data(), &ChipCtl::getstart, this, &ProjectThread::GetStart);
        connect(chip.data(), &ChipCtl::getstart1, this, &ProjectThread::StabChk);
    }
    // Stop() stops the script it finds here; one asked for before that is seen
    // once the script runs.
    {
        std::lock_guard<std::mutex> lock(m_scriptMutex);
        m_script = chip;
    }
    chip->Start();
    if (m_run.stop)
        chip->Stop();
    // Blocks the run thread until the script ends, finished or stopped.
    chip->wait();
    {
        std::lock_guard<std::mutex> lock(m_scriptMutex);
        m_script.reset();
    }
    if (m_run.stop)
        return false;
    if (chip->success())
        return true;
    // A second-phase script that failed did not mix the panel either.
    m_run.qc.AddiQCErrType(IqcBit::PanelMix0207);
    const QString info = chip->failure();
    m_record.setMixFault(info);
    // "speed" is tested first, so a text with both words gets 0207B; a text with neither gets only
    // the fault bit.
    if (info.contains(QLatin1String("speed")))
        AddiQCSummary(QStringLiteral("0207B"), QStringLiteral("speed err"));
    else if (info.contains(QLatin1String("reply")))
        AddiQCSummary(QStringLiteral("0207A"), QStringLiteral("commounication err"));
    return false;
}

bool ProjectThread::mix()
{
    m_run.step = StepMixing;
    QString script = m_run.project->mix;
    // Keeps the part before the pause mark and drops the one character in front of it:
    // "A;B;PAUSE;HDL" has the mark at 4 and runs "A;B"; since 4 + 7 = 11 is below its length 13,
    // the run becomes two-phase.
    const int pos = script.indexOf(kPause);
    if (pos >= 0) {
        if (pos + 7 < script.size())
            m_run.twoPhase = true;
        script = script.left(qMax(0, pos - 1));
    }
    return runScript(script, true);
}

bool ProjectThread::HDL_C_mix()
{
    m_run.step = StepHdlcMixing;
    qDebug() << "HDL-C mixing";
    QString script = m_run.project->mix;
    const int pos = script.indexOf(kPause);
    // Skips the mark and the one character after it, so "A;B;PAUSE;HDL" runs "HDL"; without a mark
    // the whole script runs again.
    if (pos >= 0)
        script = script.mid(pos + 6);
    return runScript(script, false);
}

bool ProjectThread::anaInit()
{
    m_run.step = StepTesting;
    qDebug() << "project testing";
    m_run.timeline.mark(RunTimeline::MotorStart);
    m_run.dev.motor->BLDC_Rotate_Clockwise();
    m_run.dev.motor->BLDC_SetSpeed(kMeasureSpeed, true);
    m_run.dev.motor->BLDC_Run(true);
    // A lamp that fails to warm up or start ends the phase before the Table mark and before any
    // table is sent.
    if (!m_lamp.warmUpAndStart())
        return false;
    m_run.timeline.mark(RunTimeline::Table);
    if (ProjectInfCtl::sendTable(ProjectInfCtl::getPackHoleWaveInf(), kTableWaitSeconds,
                                 m_run.dev.spi, &m_wake))
        return true;
    qDebug() << "send holewave infomation fail";
    return false;
}

// Second-phase start: the same disc start and table as anaInit, but with no lamp warm-up, no
// timeline marks and the longer kHdlcTableWaitSeconds.
bool ProjectThread::HDL_C_anaInit()
{
    m_run.step = StepHdlcTesting;
    qDebug() << "HDL-C testing";
    m_run.dev.motor->BLDC_Rotate_Clockwise();
    m_run.dev.motor->BLDC_SetSpeed(kMeasureSpeed, true);
    m_run.dev.motor->BLDC_Run(true);
    if (ProjectInfCtl::sendTable(ProjectInfCtl::getPackHoleWaveInf(), kHdlcTableWaitSeconds,
                                 m_run.dev.spi, &m_wake))
        return true;
    qDebug() << "send holewave infomation fail";
    return false;
}
