// The engineer's direct controls of the 747 board: disc motor, drawer,
// heater and its adjustment, and the temperature test.

#include "debugdialog.h"

#include "debugdialog_p.h"

#include "CmdComm/boardcommands.h"
#include "CmdComm/comdata.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "logger.h"
#include "platform/clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

// Number of readings updatetemp takes before it stops the timer and judges them.
constexpr int kReadings = 10;
// How long queryAdjust may wait for the board's reply.
constexpr int kAdjustReplyMs = 2000;

} // namespace

void DebugDialog::BLDC_SetSpeed()
{
    // The slider value is sent as the speed, cast to ushort.
    m_dev.motor->BLDC_SetSpeed(ushort(ui->verticalSlider->value()), true);
}

void DebugDialog::setSpeedPreset(int rpm)
{
    // QSlider::setValue clamps to the slider's range, so the speed sent is the clamped value, not
    // necessarily rpm.
    ui->verticalSlider->setValue(rpm);
    BLDC_SetSpeed();
}

void DebugDialog::BLDC_SetSpeed1K2()
{
    setSpeedPreset(1200);
}

void DebugDialog::BLDC_SetSpeed5K()
{
    setSpeedPreset(5000);
}

void DebugDialog::BLDC_SetSpeed5K5()
{
    setSpeedPreset(5500);
}

void DebugDialog::BLDC_SetSpeed6K()
{
    setSpeedPreset(6000);
}

// Besides the drawer and panel check, the slider speed is sent before the motor starts, so it runs
// at what the slider shows.
void DebugDialog::BLDC_Run()
{
    // Only with the drawer in and a panel on the disc.
    if (m_dev.mcu->GetChamberState() != 0 || !m_dev.mcu->HasPanel()) {
        qCInfo(lcUi) << "engineering screen: run refused, drawer" << m_dev.mcu->GetChamberState();
        return;
    }
    BLDC_SetSpeed();
    m_dev.motor->BLDC_Run(true);
}

void DebugDialog::BLDC_Halt()
{
    m_dev.motor->BLDC_Halt();
}

void DebugDialog::BLDC_Rotate_Clockwise()
{
    m_dev.motor->BLDC_Rotate_Clockwise();
}

void DebugDialog::BLDC_Rotate_Unclockwise()
{
    m_dev.motor->BLDC_Rotate_Unclockwise();
}

void DebugDialog::Set_BLDC()
{
    // Only a confirmation answer of 1 sends the command.
    if (confirmDangerous() != 1)
        return;
    qCInfo(lcUi) << "engineering screen: torque setting";
    m_dev.board->writeCommand(BoardCommand::kMotorParameter, 0x00, 0x00);
}

// Shows the torque value the board reported.
void DebugDialog::Set_value(int moment)
{
    ui->lineEdit_getbldc->setText(QString::number(moment));
}

// Refused while the disc turns. The heater is halted, and after 300 ms the drawer goes out.
void DebugDialog::Chamber_Out()
{
    if (m_dev.motor->IsRotating())
        return;
    m_dev.temp->Halt();
    Clock::sleepMs(300);
    m_dev.mcu->Chamber_Out();
}

// Refused while the disc turns. A slight run is started before the drawer comes in.
void DebugDialog::Chamber_In()
{
    if (m_dev.motor->IsRotating())
        return;
    m_dev.motor->BLDC_Slight_Run();
    m_dev.mcu->Chamber_In();
}

void DebugDialog::Chamber_Change()
{
    if (confirmDangerous() != 1)
        return;
    // Swapping the carriage under a turning disc would tear it.
    if (m_dev.motor->IsRotating()) {
        qCInfo(lcUi) << "engineering screen: carriage change refused while the disc turns";
        return;
    }
    qCInfo(lcUi) << "engineering screen: drawer carriage change";
    m_dev.board->writeCommand(BoardCommand::kDrawerOut, 0x01, 0x00);
}

void DebugDialog::SetTemp()
{
    // The cast truncates toward zero, so 37.9 is sent as 37.
    const ushort celsius = ushort(ui->doubleSpinBox->value());
    qCInfo(lcUi) << "engineering screen: target temperature" << celsius;
    m_dev.temp->SetTemp(celsius);
}

void DebugDialog::SetTempPowerOff()
{
    m_dev.temp->Halt();
}

void DebugDialog::TempAdjust_auto()
{
    if (confirmDangerous() != 1)
        return;
    qCInfo(lcUi) << "engineering screen: automatic temperature adjustment";
    m_dev.temp->TempAutoAdjust();
}

// Three outcomes of the confirmation: negative cancels, 0 only queries the current adjustment,
// anything else writes the spin box value.
void DebugDialog::TempAdjust_hand()
{
    const int confirmed = confirmDangerous();
    if (confirmed < 0)
        return;
    if (confirmed == 0) {
        m_dev.temp->TempQueryAdjust();
        return;
    }
    // Rounded to the hundredth shown: 0.29 * 100 is 28.999... in a double.
    const int value = qRound(ui->doubleSpinBox_tempadjust->value() * 100);
    qCInfo(lcUi) << "engineering screen: manual temperature adjustment" << value;
    m_dev.temp->TempManualAdjust(value);
    // A short pause between the write and the query that checks it.
    Clock::sleepMs(100);
    // Judged on the board's answer to a query sent now: it must carry the value.
    qint16 reported = 0;
    // A pass needs a reply within kAdjustReplyMs that equals the value written. A spin box value
    // of 0.29 writes 29, and the board must report 29.
    const bool ok = m_dev.temp->queryAdjust(&reported, kAdjustReplyMs) && reported == value;
    ui->lineEdit->setText(ok ? tr("校正成功") : tr("校正失败"));
}

// Resets the readings and labels, then starts mixing. Readings begin only when FinshMix's settle
// timer starts m_recordTimer. UniqueConnection keeps repeated starts from calling updatetemp twice
// per tick.
void DebugDialog::recordtemp()
{
    qCInfo(lcUi) << "engineering screen: temperature test";
    m_readingCount = 0;
    m_temps.clear();
    ui->listWidget_temp->clear();
    for (QLabel *l : {ui->label_maxtemp, ui->label_mintemp}) {
        l->clear();
        l->setStyleSheet(QStringLiteral("background-color: black"));
    }
    setChecking(false);
    QCoreApplication::processEvents();
    startMix();
    connect(m_recordTimer, &QTimer::timeout, this, &DebugDialog::updatetemp, Qt::UniqueConnection);
}

// Each tick appends temp1. At the tenth reading the timer stops, and max-37 and 37-min are shown:
// blue within 0.2 either way, red otherwise. For readings from 36.90 to 37.15 this shows 0.15 and
// 0.10, both blue.
void DebugDialog::updatetemp()
{
    ++m_readingCount;
    // The value passes through float first, so the list shows what a float holds.
    const double value = double(float(m_dev.temp->GetTemp().temp1));
    m_temps.append(value);
    ui->listWidget_temp->addItem(TempCtl::displayText(value));
    if (m_readingCount < kReadings)
        return;
    m_recordTimer->stop();
    disconnect(m_recordTimer, &QTimer::timeout, this, &DebugDialog::updatetemp);
    // m_temps holds at least kReadings values here, so first() has an element.
    double max = m_temps.first();
    double min = m_temps.first();
    for (double t : m_temps) {
        if (t > max)
            max = t;
        if (t < min)
            min = t;
    }
    const auto show = [](QLabel *l, double x) {
        l->setText(QString::number(x, 'f', 2));
        l->setStyleSheet(qAbs(x) <= 0.2 ? QStringLiteral("background-color: blue;")
                                        : QStringLiteral("background-color: red;"));
    };
    show(ui->label_maxtemp, max - 37);
    show(ui->label_mintemp, 37 - min);
    qCInfo(lcUi) << "engineering screen: temperature test readings" << m_temps;
    m_dev.temp->Halt();
    m_dev.motor->BLDC_Halt();
    setChecking(true);
}
