// The photometer operations that need the spinning disc: the positioned
// exposure, the AD read-out, the positioning read, and the automatic
// procedure that chains them to find the flash delay of the dark window.
//
// The automatic procedure runs in the GUI thread from its button to its end.
// Each stage does one step and names the next; the loop in AutoDebug repeats
// the steps, so a long search never deepens the call stack.

#include "debugdialog.h"

#include "debugdialog_p.h"

#include "data/stddev.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/xenonflashctl.h"
#include "logger.h"
#include "platform/clock.h"
#include "widgets/mymessagebox.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

// nextMeasurement writes this hole number and the flash count below into spinBox_15 and spinBox_16
// for each delay trial.
constexpr int kSearchHole = 28;
constexpr int kSearchFlashes = 10;
// DA value for DA_CUV_T, set in SetDebug and copied into its DA box once the IR level is accepted.
constexpr int kCuvetteLevel = 80;
// adjustIr accepts a zero-point reading from 645 to 655 inclusive, and steps the IR level by one
// toward that window when a reading falls outside it.
constexpr int kZeroLow = 645;
constexpr int kZeroHigh = 655;
// Largest difference allowed, per channel, between the average flash maximum and the channel's
// dark default for a delay to count as dark.
constexpr int kDarkTolerance = 5;
// The search ends once the trial delay passes 650 while no window end has been found.
constexpr int kDelayLimit = 650;
// After three dark delays in a row the trial jumps to windowStart + 200 to look for the end of the
// window.
constexpr int kWindowJump = 200;
// More IR adjustment steps than this ends the procedure, even if the level is still within 1 to
// 255.
constexpr int kMaxIrSteps = 255;
// waitForSpeed reads the speed once a second for up to this many seconds.
constexpr int kSpeedWaitSeconds = 30;

} // namespace

// Fires the flash only when the first speed read is above 1100, a second read is at most 1299, and
// the zero-point positioning value is greater than the non-zero one. In the automatic procedure a
// refusal ends it, and a firing is followed by a 1 s wait and Read_AD, which passes on to
// searchStep.
void DebugDialog::XENONFlash_Start()
{
    // Synchronised with the rotor: only at a steady 1200 rpm and with a
    // positioning signal that tells the zero point apart.
    const int speed = m_dev.motor->ReadSpeed();
    // The second read happens only when the first is above 1100; otherwise it stays 0 and the
    // check fails on the first read.
    const int again = speed > 1100 ? int(m_dev.motor->ReadSpeed()) : 0;
    QVector<int> values;
    const bool turning = speed > 1100 && again <= 1299;
    if (turning)
        m_dev.mcu->Read_Correction(values);
    if (!turning || values.size() < 2 || values.at(0) <= values.at(1)) {
        qCInfo(lcUi) << "engineering screen: positioned exposure not fired, speed" << speed << again
                     << "positioning" << values;
        if (m_auto.running)
            endAuto(tr("定位曝光条件不满足"));
        return;
    }
    const int ch1 = ui->comboBox_1->currentIndex();
    const int ch2 = ui->comboBox_2->currentIndex();
    // Applies the gain stored for each chosen channel again, so the flash uses the values
    // currently on screen.
    setGain(ch1, getGain(ch1));
    setGain(ch2, getGain(ch2));
    // During the search spinBox_14 carries m_auto.trialDelay, set by nextMeasurement.
    m_dev.flash->XENONFlash_Delay(ushort(ui->spinBox_14->value()));
    m_dev.flash->XENONFlash_Core(uchar(ui->spinBox_15->value()), uchar(ch1), uchar(ch2),
                                 uchar(ui->spinBox_16->value()));
    m_dev.flash->XENONFlash_Start();
    if (m_auto.running) {
        Clock::sleepMs(1000);
        Read_AD();
    }
}

// Outside the automatic procedure, reads n flashes for each channel: the waveforms go into m_wave1
// and m_wave2 and each flash's FPGA maximum goes into the lists, followed by the average and the
// CV of those maxima.
void DebugDialog::Read_AD()
{
    if (m_auto.running) {
        searchStep();
        return;
    }
    const int ch1 = ui->comboBox_1->currentIndex();
    const int ch2 = ui->comboBox_2->currentIndex();
    ui->label_8->setText(ui->comboBox_1->currentText());
    ui->label_3->setText(ui->comboBox_2->currentText());
    ui->label_2->setText(QString::number(getGain(ch1)));
    ui->label_4->setText(QString::number(getGain(ch2)));
    m_wave1.clear();
    m_wave2.clear();
    ui->listWidget->clear();
    ui->listWidget_2->clear();

    const int n = ui->spinBox_16->value();
    // If the samples do not arrive, returns with the labels updated and the lists and waveforms
    // already cleared.
    if (!waitForSamples(n, 100, 5))
        return;
    QVector<double> maxima[2];
    qint64 sum[2] = {0, 0};
    for (int k = 0; k < n; ++k) {
        QVector<ushort> samples;
        m_dev.collect->Read_CHANNEL1_AD(uchar(k), samples);
        m_wave1.insert(k, samples);
        const int max1 = m_dev.collect->ReadADMax_FPGA(0);
        m_dev.collect->Read_CHANNEL2_AD(uchar(k), samples);
        m_wave2.insert(k, samples);
        const int max2 = m_dev.collect->ReadADMax_FPGA(1);
        ui->listWidget->addItem(QString::number(max1));
        ui->listWidget_2->addItem(QString::number(max2));
        maxima[0] << max1;
        maxima[1] << max2;
        sum[0] += max1;
        sum[1] += max2;
    }
    QListWidget *lists[2] = {ui->listWidget, ui->listWidget_2};
    for (int c = 0; c < 2; ++c) {
        // The average over the flashes actually read.
        lists[c]->addItem(QStringLiteral("A：") + QString::number(sum[c] / n));
        const StdDevResult spread = StdDev::GetStdDev(maxima[c]);
        lists[c]->addItem(QStringLiteral("CV：") + QString::number(spread.cv, 'g', 6));
    }
    displayWave();
}

// Forces one collection at the hole in spinBox_15 with DA_IR and DA_CUV_T as channels, waits 10
// ms, and shows the zero and non-zero readings with their ratio. In the automatic procedure the
// readings go on to adjustIr.
void DebugDialog::Read_Correction()
{
    m_dev.flash->XENONFlash_Core(uchar(ui->spinBox_15->value()), McuCtl::DA_IR, McuCtl::DA_CUV_T,
                                 1);
    m_dev.mcu->ForceCollect();
    Clock::sleepMs(10);
    QVector<int> values;
    m_dev.mcu->Read_Correction(values);
    if (values.size() < 2) {
        if (m_auto.running)
            endAuto(tr("没有定位数据"));
        else
            showMessage(tr("没有定位数据"));
        return;
    }
    ui->label_zero->setText(QString::number(values.at(0)));
    ui->label_nonzero->setText(QString::number(values.at(1)));
    const double ratio = double(values.at(0)) / double(values.at(1));
    ui->label_correction->setText(QString::number(ratio, 'g', 6));
    if (m_auto.running)
        adjustIr(values);
}

// Disables the tab widget and the listed buttons while the procedure runs, because the loop keeps
// the GUI thread busy and a click would reach them between steps.
void DebugDialog::lockForAuto(bool locked)
{
    for (QWidget *w : std::initializer_list<QWidget *> {
                 ui->tabWidget, ui->pushButton, ui->pushButton_2, ui->pushButton_stop,
                 ui->pushButton_22, ui->pushButton_3, ui->pushButton_12})
        w->setEnabled(!locked);
}

// The one way out of a running procedure that did not reach its save.
void DebugDialog::endAuto(const QString &message)
{
    m_dev.motor->BLDC_Halt();
    m_auto.running = false;
    m_auto.stage = AutoStage::Idle;
    lockForAuto(false);
    qCInfo(lcUi) << "engineering screen: automatic adjustment ended:" << message;
    if (!message.isEmpty())
        showMessage(message);
}

// processEvents lets the disabled widgets and cleared labels repaint before the loop blocks the
// thread. The state is reset to defaults, and a turning disc is halted and given 2 s before
// Preparation begins.
void DebugDialog::AutoDebug()
{
    for (QLabel *l : {ui->label_ir, ui->label_zero_auto, ui->label_nonzero_auto,
                      ui->label_delay_start, ui->label_delay_end, ui->label_delay,
                      ui->label_p12v_threshold, ui->label_n12v_threshold, ui->label_ir_threshold})
        l->clear();
    lockForAuto(true);
    QCoreApplication::processEvents();
    m_auto = AutoState();
    m_auto.running = true;
    qCInfo(lcUi) << "engineering screen: automatic adjustment started";
    if (m_dev.motor->IsRotating()) {
        m_dev.motor->BLDC_Halt();
        Clock::sleepMs(2000);
    }
    m_auto.stage = AutoStage::Preparation;
    // Each stage method either moves m_auto.stage on, leaves it as it is so the same step runs
    // again, or calls endAuto.
    while (m_auto.running) {
        switch (m_auto.stage) {
        case AutoStage::Preparation:
            SetDebug();
            break;
        case AutoStage::IrAdjustment:
            Read_Correction();
            break;
        case AutoStage::DelaySearch:
            nextMeasurement();
            XENONFlash_Start();
            break;
        case AutoStage::Finishing:
            finishSearch();
            break;
        // Reached only if a step left the stage at Idle while running is still true; this ends the
        // procedure quietly.
        case AutoStage::Idle:
            endAuto(QString());
            break;
        }
    }
}

// Ejects the tray and waits 8 s, then asks for a disc; any answer other than 1 ends the procedure
// quietly. It then loads the disc, checks for a panel, spins the disc clockwise at 1200 rpm, and
// sets both DA levels before handing over to IR adjustment.
void DebugDialog::SetDebug()
{
    Chamber_Out();
    Clock::sleepMs(8000);
    {
        myMessageBox box(tr("放入盘片，并关闭舱门"), 1, QString(), this);
        if (ask(box) != 1) {
            endAuto(QString());
            return;
        }
    }
    Chamber_In();
    Clock::sleepMs(8000);
    if (!m_dev.mcu->ChkPanel()) {
        endAuto(tr("无盘片"));
        return;
    }
    BLDC_SetSpeed1K2();
    m_dev.motor->BLDC_Rotate_Clockwise();
    BLDC_Run();
    if (!waitForSpeed()) {
        endAuto(tr("转速未稳定在1200"));
        return;
    }
    m_dev.mcu->DA_SetValue(McuCtl::DA_CUV_T, kCuvetteLevel);
    m_dev.mcu->DA_SetValue(McuCtl::DA_IR, ushort(m_auto.irLevel));
    m_auto.stage = AutoStage::IrAdjustment;
}

// A read above 1149 followed by one at most 1250: the disc has settled.
bool DebugDialog::waitForSpeed()
{
    // Holds only the previous read's result. For example, reads of 1300 and then 1240 succeed,
    // because 1300 > 1149 and 1240 ≤ 1250.
    bool above = false;
    for (int second = 0; second < kSpeedWaitSeconds; ++second) {
        Clock::sleepMs(1000);
        const int speed = m_dev.motor->ReadSpeed();
        if (above && speed <= 1250)
            return true;
        above = speed > 1149;
    }
    qCInfo(lcUi) << "engineering screen: disc speed not settled, last" << m_dev.motor->ReadSpeed();
    return false;
}

// The zero point must fall within 645 to 655 on three calls in a row; any reading outside resets
// the count. The first two in-window readings only raise zeroCount to 1 and then 2, and the third
// is shown and accepted, which starts the delay search.
void DebugDialog::adjustIr(const QVector<int> &values)
{
    const int zero = values.at(0);
    if (zero < kZeroLow || zero > kZeroHigh) {
        const int next = m_auto.irLevel + (zero < kZeroLow ? 1 : -1);
        m_auto.zeroCount = 0;
        if (next < 1 || next > 255 || ++m_auto.irSteps > kMaxIrSteps) {
            endAuto(tr("IR电流调节超限"));
            return;
        }
        m_auto.irLevel = next;
        m_dev.mcu->DA_SetValue(McuCtl::DA_IR, ushort(m_auto.irLevel));
        return;
    }
    // An in-window zero point that is not greater than the non-zero reading ends the procedure
    // instead of adjusting further.
    if (double(zero) / double(values.at(1)) <= 1.0) {
        endAuto(tr("零点，非零点不能满足条件"));
        return;
    }
    if (m_auto.zeroCount < 2) {
        ++m_auto.zeroCount;
        return;
    }
    ui->label_ir->setText(QString::number(m_auto.irLevel));
    ui->label_zero_auto->setText(QString::number(zero));
    ui->label_nonzero_auto->setText(QString::number(values.at(1)));
    ui->daBox[McuCtl::DA_IR]->setValue(m_auto.irLevel);
    ui->daBox[McuCtl::DA_CUV_T]->setValue(kCuvetteLevel);
    QCoreApplication::processEvents();
    m_auto.stage = AutoStage::DelaySearch;
}

// Puts the trial settings into the same manual widgets that XENONFlash_Start reads.
void DebugDialog::nextMeasurement()
{
    ui->spinBox_14->setValue(m_auto.trialDelay);
    ui->spinBox_15->setValue(kSearchHole);
    ui->spinBox_16->setValue(kSearchFlashes);
    ui->comboBox_1->setCurrentIndex(0);
    ui->comboBox_2->setCurrentIndex(0);
}

// Compares the average flash maximum of each channel with its dark default. For example, dark
// results at 300 and 305 advance the trial by 5 each, and a third dark result at 310 jumps to 500.
// Dark results from there on advance by 5 again. The first lit result, say at 520, records
// confirmDelay, and the search reaches Finishing on the fourth lit read at 520, once confirmCount
// has reached 2.
void DebugDialog::searchStep()
{
    const int n = ui->spinBox_16->value();
    if (!waitForSamples(n, 100, 5)) {
        endAuto(tr("未采集到数据"));
        return;
    }
    int sum1 = 0;
    int sum2 = 0;
    for (int k = 0; k < n; ++k) {
        sum1 += m_dev.collect->ReadAD1Max_FPGA(uchar(k));
        sum2 += m_dev.collect->ReadAD2Max_FPGA(uchar(k));
    }
    // Integer averages: sums of 5005 over 10 flashes give 500.
    const bool match = std::abs(sum1 / n - ui->darkDefault[0][0]->value()) <= kDarkTolerance
            && std::abs(sum2 / n - ui->darkDefault[1][0]->value()) <= kDarkTolerance;
    AutoState &s = m_auto;
    const int delay = s.trialDelay;
    qCInfo(lcUi) << "engineering screen: delay" << delay << (match ? "dark" : "lit") << sum1 / n
                 << sum2 / n;
    if (match) {
        if (!s.windowFound) {
            s.windowFound = true;
            s.windowStart = delay;
        }
        s.windowEnd = delay;
        // Three matches in a row: the window is real, look for its end further on.
        s.trialDelay = delay == s.windowStart + 10 ? s.windowStart + kWindowJump : delay + 5;
        // A window still open at the delay box's end has no end to find.
        if (s.trialDelay > ui->spinBox_14->maximum())
            endAuto(tr("延时超限"));
        return;
    }
    // Dark at 300 and then lit at 305: the window is dropped and the trial moves on to 310.
    if (delay == s.windowStart + 5) { // a single match was noise
        s.windowFound = false;
        s.windowStart = 0;
        s.windowEnd = 0;
    }
    // Dark at 300 and 305, then lit at 310: windowStart becomes 305, and the step at the end sets
    // the next trial to 310.
    if (delay == s.windowStart + 10) { // two matches: start again from the second
        s.windowStart = delay - 5;
        s.trialDelay = delay - 5;
        s.windowEnd = 0;
    }
    // A lit result at windowStart + 200, reached by the jump, ends the procedure.
    if (s.trialDelay == s.windowStart + kWindowJump) {
        endAuto(tr("延时初始值加200后不满足条件"));
        return;
    }
    if (s.windowEnd != 0) {
        // The window's end: confirmed by the same mismatch three more times.
        if (s.confirmDelay != s.trialDelay)
            s.confirmDelay = s.trialDelay;
        else if (s.confirmCount == 2)
            s.stage = AutoStage::Finishing;
        else
            ++s.confirmCount;
        return;
    }
    if (s.trialDelay > kDelayLimit) {
        endAuto(tr("延时超限"));
        return;
    }
    s.trialDelay += 5;
}

// Takes the integer midpoint of the dark window, for example (300 + 515) / 2 = 407, writes it into
// the delay box, and halts the motor before the threshold measurement.
void DebugDialog::finishSearch()
{
    const int delay = (m_auto.windowStart + m_auto.windowEnd) / 2;
    ui->label_delay_start->setText(QString::number(m_auto.windowStart));
    ui->label_delay_end->setText(QString::number(m_auto.windowEnd));
    ui->label_delay->setText(QString::number(delay));
    ui->spinBox_14->setValue(delay);
    QCoreApplication::processEvents();
    m_dev.motor->BLDC_Halt();
    IR_12V_FacSet();
    if (m_auto.running) // not ended by the threshold measurement
        endAuto(QString());
}
