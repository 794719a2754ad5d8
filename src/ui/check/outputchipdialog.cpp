/*
 * Drives the drawer-open, panel-insert and drawer-close steps of a check by polling the MCU on a
 * 200 ms QTimer, with m_phase choosing the text paintEvent draws. When the opening move arrives,
 * the dark-current and lamp-peak checks run, then the Next button appears. Pressing it may show a
 * panel help page, then commands the drawer in and swaps the timer's slot to the closing poll,
 * which accepts the dialog on arrival. A failed move in either direction stops polling and shows
 * the fault box, whose accepted answer calls MiQC::shutdown. The modal runner lets tests answer
 * the help and fault boxes.
 */
#include "outputchipdialog.h"

#include "MiQC/miqc.h"
#include "data/vorikacode.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/xenonflashctl.h"
#include "logger.h"
#include "paneltypehelpdialog.h"
#include "platform/clock.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QDebug>
#include <QPainter>

namespace {

// Largest allowed gap between an averaged dark reading and its stored reference, per channel and
// detector.
constexpr int kDarkTolerance = 7;
// Any one of the 27 peak readings above this resets all nine lamp levels to the factory values.
constexpr double kLampPeakLimit = 15000.0;
constexpr int kChannels = 9;

std::function<int(QDialog &)> g_runner;

int runModal(QDialog &dialog)
{
    return g_runner ? g_runner(dialog) : dialog.exec();
}

// Channel c, 0 to 8, picks the wavelength levels in the order 340 to 800.
quint8 factoryLamp(const FacInf &f, int c)
{
    const quint8 levels[kChannels]
            = {f.wl340, f.wl405, f.wl450, f.wl505, f.wl546, f.wl600, f.wl630, f.wl700, f.wl800};
    return levels[c];
}

quint8 *workingLamp(McuCfg &m, int c)
{
    quint8 *levels[kChannels] = {&m.wl340, &m.wl405, &m.wl450, &m.wl505, &m.wl546,
                                 &m.wl600, &m.wl630, &m.wl700, &m.wl800};
    return levels[c];
}

// The check's raw-data folder exists only once the run has started; until
// then the pre-check lines go to the day's log.
void toDeviceLog(const QStringList &lines)
{
    for (const QString &line : lines)
        qDebug().noquote() << "pre-check:" << line;
}

} // namespace

void OutputChipDialog::setModalRunner(std::function<int(QDialog &)> runner)
{
    g_runner = std::move(runner);
}

OutputChipDialog::OutputChipDialog(GlobalVariable::analyzetype kind, QWidget *parent)
    : BaseStyleDialog(parent)
{
    Q_UNUSED(kind); // nothing on this screen depends on it
    if (objectName().isEmpty()) // the base's name carries the background
        setObjectName(QStringLiteral("OutputChipDialog"));
    resize(800, 600);
    setWindowTitle(QStringLiteral("Dialog"));
    pushButton_Next = new TVXPushButton(this);
    pushButton_Next->setObjectName(QStringLiteral("pushButton_Next"));
    pushButton_Next->setPicName(QStringLiteral(":/images/bubutton"));
    pushButton_Next->move(573, 511);
    pushButton_Next->setText(tr("下一步"));
    pushButton_Next->setFont(UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(16),
                             false);
    pushButton_Next->hide();
    connect(pushButton_Next, &QPushButton::clicked, this, &OutputChipDialog::startTimer);
    connect(&m_timer, &QTimer::timeout, this, &OutputChipDialog::updatetime_ChamberOut);
    // Polling starts at construction against the Out watch set up in the header; ticks before the
    // drawer arrives change nothing.
    Clock::startTimer(&m_timer, kPollMs);
    setAttribute(Qt::WA_DeleteOnClose);
}

OutputChipDialog::~OutputChipDialog() = default;

// Phase 0 and any unknown value fall to the closing text.
QString OutputChipDialog::phaseText() const
{
    switch (m_phase) {
    case 1:
        return tr("出舱中...");
    case 2:
        return tr("请将盘片放入机器");
    default:
        return tr("进舱中...");
    }
}

void OutputChipDialog::updatetime_ChamberOut()
{
    const DrawerWatch::Verdict verdict = MiQC::devices().mcu->lookAtDrawer(m_drawer);
    if (verdict == DrawerWatch::Arrived) {
        m_timer.stop();
        m_phase = 2;
        // The flag is set when the dark check returns 0, which covers both out-of-range readings
        // and a check that could not run.
        if (DarkCurrent() == 0)
            GlobalVariable::gs_bDarkCollect = true;
        XENONFlash_Force();
        update(); // the new phase's text
    } else if (verdict == DrawerWatch::Failed) {
        drawerFault();
    }
}

void OutputChipDialog::updatetime_ChamberIn()
{
    const DrawerWatch::Verdict verdict = MiQC::devices().mcu->lookAtDrawer(m_drawer);
    if (verdict == DrawerWatch::Arrived) {
        m_timer.stop();
        accept();
        return;
    }
    if (verdict == DrawerWatch::Failed)
        drawerFault();
}

int OutputChipDialog::DarkCurrent()
{
    const MiQC::Devices dev = MiQC::devices();
    CfgSettingIni *cfg = CfgSettingIni::Instance();
    const FacInf factory = cfg->getFacInf();
    const McuCfg working = cfg->getMcucfg();
    // The factory references are used only when both lists hold all nine channels; otherwise both
    // come from the working config.
    const bool factoryFull = factory.wl1id.size() >= kChannels && factory.wl2id.size() >= kChannels;
    const QList<quint8> ref1 = factoryFull ? factory.wl1id : working.wl1id;
    const QList<quint8> ref2 = factoryFull ? factory.wl2id : working.wl2id;
    if (ref1.size() < kChannels || ref2.size() < kChannels) {
        qDebug() << "original dark size is not enough:" << ref1.size() << ref2.size();
        return 0;
    }
    QStringList errors;
    for (int c = 0; c < kChannels; ++c) {
        dev.flash->XENONFlash_Core(5, c, c, 1);
        int sum1 = 0;
        int sum2 = 0;
        for (int i = 0; i < 3; ++i) {
            // A failed collection ends the check at once with 0, and the errors gathered so far
            // are not logged.
            if (!dev.mcu->ForceCollect()) {
                qDebug() << "ForceCollect failed";
                return 0;
            }
            sum1 += dev.collect->ReadAD1Max_FPGA(0);
            sum2 += dev.collect->ReadAD2Max_FPGA(0);
        }
        // Integer division truncates: readings 28, 28 and 29 sum to 85 and average 28; against a
        // reference of 20 the gap of 8 exceeds 7 and is logged.
        const int average1 = sum1 / 3;
        const int average2 = sum2 / 3;
        qDebug() << "iIndex:" << c << " channel1:" << average1 << " channel2:" << average2;
        // Both detectors use the same line, so two errors for one channel differ only in their
        // values.
        const QString line = QStringLiteral("[Err]DarkCurrent %1:%2,original dark:%3");
        if (qAbs(average1 - int(ref1.at(c))) > kDarkTolerance)
            errors << line.arg(c).arg(average1).arg(ref1.at(c));
        if (qAbs(average2 - int(ref2.at(c))) > kDarkTolerance)
            errors << line.arg(c).arg(average2).arg(ref2.at(c));
    }
    if (errors.isEmpty())
        return 1;
    toDeviceLog(errors);
    return 0;
}

void OutputChipDialog::XENONFlash_Force()
{
    const MiQC::Devices dev = MiQC::devices();
    QVector<double> peaks;
    auto flash = [&](int a, int b, bool second) {
        dev.flash->XENONFlash_Core(5, a, b, 3);
        dev.flash->XENONFlash_Force();
        Clock::sleepMs(100);
        for (int slot = 0; slot < 3; ++slot)
            peaks << dev.collect->ReadAD1Max_FPGA(slot);
        if (second)
            for (int slot = 0; slot < 3; ++slot)
                peaks << dev.collect->ReadAD2Max_FPGA(slot);
    };
    // Pairs (0,1), (2,3), (4,5) and (6,7) each add three AD1 and three AD2 peaks, and channel 8
    // alone adds three AD1 peaks: 27 values in all.
    for (int a = 0; a < 8; a += 2)
        flash(a, a + 1, true);
    flash(8, 8, false);

    QStringList lines;
    bool tooBright = false;
    for (int k = 0; k < kChannels; ++k) {
        // Line k prints values 3k to 3k+2, the batches of three slot reads in the order taken, so
        // a line need not match wavelength k.
        lines << QStringLiteral("%1:%2 %3 %4")
                         .arg(k)
                         .arg(peaks.at(3 * k), 0, 'g')
                         .arg(peaks.at(3 * k + 1), 0, 'g')
                         .arg(peaks.at(3 * k + 2), 0, 'g');
    }
    for (double p : qAsConst(peaks))
        tooBright = tooBright || p > kLampPeakLimit;
    toDeviceLog(lines);

    if (tooBright) {
        CfgSettingIni *cfg = CfgSettingIni::Instance();
        const FacInf factory = cfg->getFacInf();
        // A fresh McuCfg is filled only in its nine wavelength levels, and setMcucfg gets the
        // matching nine working keys alongside it.
        McuCfg working;
        QStringList levels;
        for (int c = 0; c < kChannels; ++c) {
            dev.mcu->DA_SetValue(uchar(c), factoryLamp(factory, c));
            *workingLamp(working, c) = factoryLamp(factory, c);
            levels << CfgSettingIni::workingKey(CfgSettingIni::wavelengthField(c));
        }
        cfg->setMcucfg(working, levels);
    }
    // The button appears whatever the pre-check results were.
    pushButton_Next->show();
    pushButton_Next->setText(tr("关闭舱门"));
}

void OutputChipDialog::startTimer()
{
    if (DeviceSettingIni::Instance()->getBluefilmPrompt() != 1) {
        // Panels with the blue film ask whether it is off; the film-free design
        // shows its loading note in Chinese unless the check showed the help pages.
        const PanelCodeFields code = VorikaCode::Instance()->snapshot();
        int kind = -1;
        if (code.helpVariant == 0)
            kind = 0;
        else if (code.diluentFlag == 0 && UiStyle::isChinese())
            kind = 3;
        if (kind >= 0) {
            PanelTypeHelpDialog help(kind, this);
            // "否": the film is still on; the drawer stays out and the next
            // close asks again.
            if (runModal(help) != QDialog::Accepted && kind == 0)
                return;
        }
    }
    // Any other help answer, and no help page at all, go on to close the drawer.
    m_phase = 0;
    MiQC::devices().mcu->Chamber_In();
    m_drawer = DrawerWatch(DrawerWatch::In, kPollMs);
    pushButton_Next->hide();
    // Without this disconnect the opening slot would also run on every closing tick.
    disconnect(&m_timer, &QTimer::timeout, this, &OutputChipDialog::updatetime_ChamberOut);
    connect(&m_timer, &QTimer::timeout, this, &OutputChipDialog::updatetime_ChamberIn);
    Clock::startTimer(&m_timer, kPollMs);
    update();
}

void OutputChipDialog::drawerFault()
{
    m_timer.stop();
    // The log line and the fault code are derived from the move under way, Out or In.
    qDebug().noquote() << DrawerWatch::faultLine(m_drawer.move());
    MiQC::devices().mcu->Get_optical();
    myMessageBoxtwo box(QString(), 1, QString(), QString());
    box.settext(UiStyle::isChinese() ? QStringLiteral("请联系官微《拓维泽客户服务中心》")
                                     : tr("Please contact your local distributor or the "
                                          "manufacturer's service."));
    box.settextinfo1(tr("故障码：%1").arg(DrawerWatch::faultCode(m_drawer.move())));
    // Only an accepted box powers off; otherwise the dialog stays open with polling stopped.
    if (runModal(box) == QDialog::Accepted)
        shutdown();
}

void OutputChipDialog::shutdown()
{
    MiQC::shutdown();
}

void OutputChipDialog::paintEvent(QPaintEvent *event)
{
    BaseStyleDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(16));
    // The update() calls in the slots repaint this text after each phase change.
    painter.drawText(QRect(0, 269, 800, 30), Qt::AlignCenter, phaseText());
}
