// The mixing and sound tests: a panel is checked for, then spun through the
// default mixing profile in a script thread.

#include "debugdialog.h"

#include "debugdialog_p.h"

#include "device/chipctl.h"
#include "device/chipstep.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "logger.h"
#include "platform/clock.h"
#include "widgets/mymessagebox.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// Delay from the end of mixing until the temperature recording timer starts.
constexpr int kSettleMs = 90000;
// Period of m_recordTimer, which drives updatetemp once recordtemp has connected it.
constexpr int kRecordPeriodMs = 30000;

} // namespace

// Clears the panel state and starts the motor counterclockwise at 5000, then asks the MCU for a
// panel. The motor keeps running when a panel is found and is halted when none is.
bool DebugDialog::CheckPanel()
{
    m_dev.motor->BLDC_Rotate_Unclockwise();
    m_dev.mcu->ClearPanel();
    m_dev.motor->BLDC_SetSpeed(5000, true);
    m_dev.motor->BLDC_Run(true);
    const bool present = m_dev.mcu->ChkPanel();
    if (!present)
        m_dev.motor->BLDC_Halt();
    qCInfo(lcUi) << "engineering screen: panel" << (present ? "present" : "missing");
    return present;
}

// True means the caller goes on. With no panel, a message box is shown: only the answer 1 restores
// checking and ends the test, and any other answer continues without a panel.
bool DebugDialog::panelOrEnd()
{
    if (CheckPanel())
        return true;
    myMessageBox box(tr("无盘片!"), 1, QString(), this);
    if (ask(box) != 1)
        return true;
    setChecking(true);
    return false;
}

// A new ChipCtl running m_mixScript on the channel, motor and temperature devices. The caller
// keeps it in a QPointer and frees it with releaseThread.
ChipCtl *DebugDialog::scriptThread() const
{
    ChipDevices devices;
    devices.channel = m_dev.channel;
    devices.motor = m_dev.motor;
    devices.temp = m_dev.temp;
    return new ChipCtl(m_mixScript, devices);
}

void DebugDialog::startMix()
{
    if (!panelOrEnd())
        return;
    m_mixThread = scriptThread();
    // FinshMix runs when the script thread has finished.
    connect(m_mixThread.data(), &QThread::finished, this, &DebugDialog::FinshMix);
    m_mixThread->Start();
}

// deleteLater defers the deletion to the event loop, since callers run from that thread's own
// finished signal. The pointer is cleared either way.
void DebugDialog::releaseThread(QPointer<ChipCtl> &thread)
{
    if (thread)
        thread->deleteLater();
    thread.clear();
}

// After mixing, the motor turns clockwise at 1200. After kSettleMs the recording timer starts,
// with period kRecordPeriodMs.
void DebugDialog::FinshMix()
{
    releaseThread(m_mixThread);
    m_dev.motor->BLDC_Rotate_Clockwise();
    m_dev.motor->BLDC_SetSpeed(1200, true);
    m_dev.motor->BLDC_Run(true);
    // The settle is a timer, not a sleep: the screen answers and "中止检测" ends it.
    m_settleTimer->setSingleShot(true);
    // Earlier timeout handlers are removed, so each run starts the recording timer only once.
    disconnect(m_settleTimer, nullptr, this, nullptr);
    connect(m_settleTimer, &QTimer::timeout, this,
            [this] { Clock::startTimer(m_recordTimer, kRecordPeriodMs); });
    Clock::startTimer(m_settleTimer, kSettleMs);
}

// Same path as startMix, but on the sound thread, with Finshsound halting the motor at the end.
void DebugDialog::SoundTest()
{
    qCInfo(lcUi) << "engineering screen: sound test";
    setChecking(false);
    QCoreApplication::processEvents();
    if (!panelOrEnd())
        return;
    m_soundThread = scriptThread();
    connect(m_soundThread.data(), &QThread::finished, this, &DebugDialog::Finshsound);
    m_soundThread->Start();
}

void DebugDialog::Finshsound()
{
    releaseThread(m_soundThread);
    m_dev.motor->BLDC_Halt();
    setChecking(true);
}
