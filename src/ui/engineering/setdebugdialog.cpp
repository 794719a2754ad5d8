/*
 * Builds a four-page hardware debug dialog and links each button to a synchronous action on the
 * devices in m_dev: the motor, MCU, temperature control, xenon flash, optics settings, collector
 * and SPI/FPGA registers. setupUi creates the widgets, and InitDialog sets their captions and
 * fonts. The constructor wires the buttons and starts a one-second timer that refreshes the PT100
 * temperature and motor speed labels. Actions check interlocks before touching the hardware: the
 * motor runs only with the drawer closed and a panel present, and the drawer moves only while the
 * motor is still. Several actions sleep in the GUI thread, so the screen and its timer stall until
 * they return.
 */
#include "setdebugdialog.h"

#include "setdebugdialog_p.h"

#include "CmdComm/comdata.h"
#include "CmdComm/fpgaregisters.h"
#include "CmdComm/spidatathread.h"
#include "data/globalvariable.h"
#include "device/collectctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "device/xenonflashctl.h"
#include "input/numberinputpanelcontext.h"
#include "platform/clock.h"
#include "settings/cfgsettingini.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"
#include "widgets/uistyle.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

#include <cmath>

namespace {

// Must match the four pages setupUi adds; pagenext stops at index kPages - 1, which is 3.
constexpr int kPages = 4;
constexpr int kLocationValues = 30;
// positioningText starts its rotation at the first value strictly greater than this.
constexpr int kLocationStartAbove = 549;
// Read_Correction accepts speeds from 1150 to 1250 inclusive. The 1200 set by BLDC_Run falls
// inside this window, but the 5000 set by rotate does not.
constexpr quint16 kReadoutSpeedLow = 1150;
constexpr quint16 kReadoutSpeedHigh = 1250;
// Hole argument passed to every XENONFlash_Core call in this file.
constexpr uchar kCuvetteHole = 5;
// DA level set for each IR measurement; the caller restores the stored ir level afterwards.
constexpr ushort kIrMeasureLevel = 60;

// Creates a picture button with no text and a default font; InitDialog sets the caption and font
// later.
TVXPushButton *pictureButton(QWidget *page, const char *name, int x, int y,
                             const QString &picture = QStringLiteral(":/images/button"))
{
    return TVXPushButton::create(page, name, picture, QString(), QFont(), QPoint(x, y));
}

// Creates a bare label at an absolute position; the size defaults to 120 by 40.
QLabel *label(QWidget *page, const char *name, int x, int y, int w = 120, int h = 40)
{
    auto *l = new QLabel(page);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, w, h);
    return l;
}

const char kFieldStyle[] = "border-radius: 10px;  border: 1px solid gray;";

} // namespace

// Pages are added as page_2, page_3, page, page_4, so the stack indexes 0 to 3 follow that order
// and not the object names. All geometry is absolute inside the 800 by 600 dialog.
void Ui::SetDebugDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("SetDebugDialog"));
    dialog->resize(800, 600);
    stackedWidget = new QStackedWidget(dialog);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(87, 139, 622, 310);
    page_2 = new QWidget;
    page_3 = new QWidget;
    page = new QWidget;
    page_4 = new QWidget;
    page_2->setObjectName(QStringLiteral("page_2"));
    page_3->setObjectName(QStringLiteral("page_3"));
    page->setObjectName(QStringLiteral("page"));
    page_4->setObjectName(QStringLiteral("page_4"));
    for (QWidget *p : {page_2, page_3, page, page_4})
        stackedWidget->addWidget(p);

    label_range = label(page_2, "label_range", 0, 5, 210);
    label_temp = label(page_2, "label_temp", 220, 5);
    label_PT100 = label(page_2, "label_PT100", 347, 5, 90);
    label_speed = label(page_2, "label_speed", 440, 5);
    label_BLDCspeed = label(page_2, "label_BLDCspeed", 567, 5, 55);
    doubleSpinBox_tempadjust = new QDoubleSpinBox(page_2);
    doubleSpinBox_tempadjust->setObjectName(QStringLiteral("doubleSpinBox_tempadjust"));
    doubleSpinBox_tempadjust->setGeometry(5, 50, 200, 60);
    // This range matches the label_range caption. Through offsetHundredths it sends -900 to 900 to
    // the board.
    doubleSpinBox_tempadjust->setRange(-9.0, 9.0);
    doubleSpinBox_tempadjust->setDecimals(2);
    doubleSpinBox_tempadjust->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pushButton_run = pictureButton(page_2, "pushButton_run", 220, 45);
    pushButton_chamerout = pictureButton(page_2, "pushButton_chamerout", 440, 45);
    pushButton_Tempadjust_hand = pictureButton(page_2, "pushButton_Tempadjust_hand", 0, 135);
    pushButton_halt = pictureButton(page_2, "pushButton_halt", 220, 135);
    pushButton_chamerin = pictureButton(page_2, "pushButton_chamerin", 440, 135);
    lineEdit = new QLineEdit(page_2);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setGeometry(0, 230, 200, 60);
    // Output only: TempAdjust_hand writes its result here.
    lineEdit->setEnabled(false);

    spinBox_ir = new QSpinBox(page_3);
    spinBox_ir->setObjectName(QStringLiteral("spinBox_ir"));
    spinBox_ir->setGeometry(115, 50, 180, 60);
    // The IR level sent to the DA is limited to 1 to 255 by this box.
    spinBox_ir->setRange(1, 255);
    spinBox_ir->setButtonSymbols(QAbstractSpinBox::NoButtons);
    pushButton_correction = pictureButton(page_3, "pushButton_correction", 330, 45);
    pushButton_ir = pictureButton(page_3, "pushButton_ir", 110, 135);
    pushButton_save = pictureButton(page_3, "pushButton_save", 330, 135);
    textEdit = new QTextEdit(page_3);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setGeometry(0, 210, 612, 100);
    // Output only: Read_Correction writes the positioning readout here.
    textEdit->setEnabled(false);

    pushButton_chamerout_2 = pictureButton(page, "pushButton_chamerout_2", 0, 45);
    pushButton_clock = pictureButton(page, "pushButton_clock", 220, 45);
    pushButton_LED = pictureButton(page, "pushButton_LED", 440, 45);
    label_cur = label(page, "label_cur", 445, 106, 170);
    label_currect = label(page, "label_currect", 445, 146, 170);
    pushButton_chamerin_2 = pictureButton(page, "pushButton_chamerin_2", 0, 135);
    pushButton_unclock = pictureButton(page, "pushButton_unclock", 220, 135);
    label_fac = label(page, "label_fac", 445, 202, 170);
    label_facinf = label(page, "label_facinf", 445, 242, 170);
    pushButton_stop = pictureButton(page, "pushButton_stop", 220, 225);
    for (QLabel *l : {label_cur, label_currect, label_fac, label_facinf})
        l->setAlignment(Qt::AlignCenter);

    label_test = label(page_4, "label_test", 0, 0, 616, 56);
    label_test->setAlignment(Qt::AlignCenter);
    pushButton_chamerout_3 = pictureButton(page_4, "pushButton_chamerout_3", 110, 105);
    pushButton_chamerin_3 = pictureButton(page_4, "pushButton_chamerin_3", 330, 105);
    pushButton_force = pictureButton(page_4, "pushButton_force", 110, 195);

    // Back and the two arrows belong to the dialog, not to a page, so they stay visible on every
    // page.
    pushButton_Back = pictureButton(dialog, "pushButton_Back", 89, 511,
                                    QStringLiteral(":/images/bubutton"));
    pushButton_left = pictureButton(dialog, "pushButton_left", 40, 272,
                                    QStringLiteral(":/images/leftbutton"));
    pushButton_right = pictureButton(dialog, "pushButton_right", 716, 272,
                                     QStringLiteral(":/images/rightbutton"));
    stackedWidget->setCurrentIndex(0);
}

SetDebugDialog::SetDebugDialog(QWidget *parent, const RunDevices &devices)
    : BaseStyleDialog(parent)
    , ui(new Ui::SetDebugDialog)
    , m_dev(devices.resolved())
    , m_refresh(new QTimer(this))
{
    ui->setupUi(this);
    InitDialog();
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this,
            &SetDebugDialog::updatePaging);
    // Called once by hand, because currentChanged does not fire for the index already set in
    // setupUi.
    updatePaging();
    // Some slots serve several buttons. Chamber_Out and Chamber_In each sit on three pages, and
    // BLDC_Halt on two.
    const std::pair<TVXPushButton *, void (SetDebugDialog::*)()> actions[] = {
            {ui->pushButton_run, &SetDebugDialog::BLDC_Run},
            {ui->pushButton_chamerout, &SetDebugDialog::Chamber_Out},
            {ui->pushButton_Tempadjust_hand, &SetDebugDialog::TempAdjust_hand},
            {ui->pushButton_halt, &SetDebugDialog::BLDC_Halt},
            {ui->pushButton_chamerin, &SetDebugDialog::Chamber_In},
            {ui->pushButton_correction, &SetDebugDialog::Read_Correction},
            {ui->pushButton_ir, &SetDebugDialog::DA_IR_SetValue},
            {ui->pushButton_save, &SetDebugDialog::Save_Parameter},
            {ui->pushButton_chamerout_2, &SetDebugDialog::Chamber_Out},
            {ui->pushButton_clock, &SetDebugDialog::BLDC_Rotate_Clockwise},
            {ui->pushButton_LED, &SetDebugDialog::LEDChk},
            {ui->pushButton_chamerin_2, &SetDebugDialog::Chamber_In},
            {ui->pushButton_unclock, &SetDebugDialog::BLDC_Rotate_Unclockwise},
            {ui->pushButton_stop, &SetDebugDialog::BLDC_Halt},
            {ui->pushButton_chamerout_3, &SetDebugDialog::Chamber_Out},
            {ui->pushButton_chamerin_3, &SetDebugDialog::Chamber_In},
            {ui->pushButton_force, &SetDebugDialog::XENONFlash_Force},
            {ui->pushButton_Back, &SetDebugDialog::exit},
            {ui->pushButton_left, &SetDebugDialog::pageup},
            {ui->pushButton_right, &SetDebugDialog::pagenext},
    };
    for (const auto &a : actions)
        connect(a.first, &TVXPushButton::clicked, this, a.second);

    // The stored MCU config is cached; the IR spin box starts at the stored ir level.
    m_cfg = m_dev.optics->getMcucfg();
    ui->spinBox_ir->setValue(m_cfg.ir);
    connect(m_refresh, &QTimer::timeout, this, &SetDebugDialog::updateTime);
    // Every 1000 ms updateTime reads the temperatures and motor speed; no tick runs while an
    // action blocks the GUI thread.
    Clock::startTimer(m_refresh, 1000);
    // tempAdjust is held in hundredths: 150 shows as 1.50.
    ui->doubleSpinBox_tempadjust->setValue(m_dev.board->tempAdjust.load() / 100.0);
    // Without the number input context, panelshow and panelhide are never connected and Back stays
    // enabled.
    if (g_ic) {
        connect(g_ic, &NumberInputPanelContext::panelshow, this, &SetDebugDialog::panelshow);
        connect(g_ic, &NumberInputPanelContext::panelhide, this, &SetDebugDialog::panelhide);
    }
}

SetDebugDialog::~SetDebugDialog()
{
    delete ui;
}

void SetDebugDialog::InitDialog()
{
    UiStyle::ensureResources();
    setWindowTitle(tr("Dialog"));
    setFont(QFont(QStringLiteral("宋体"), 11));
    const bool chinese = UiStyle::isChinese();
    const bool german = GlobalVariable::slanguage == GlobalVariable::German;
    const QFont buttonFont = chinese ? UiStyle::font(16) : UiStyle::robotoFont(14);
    const QFont roboto14 = UiStyle::robotoFont(14);
    // German text uses 12-point fonts instead of 14 so the longer labels fit.
    const QFont small = UiStyle::font(german ? 12 : 14);
    const QFont robotoSmall = UiStyle::robotoFont(german ? 12 : 14);

    const std::pair<TVXPushButton *, QString> captions[] = {
            {ui->pushButton_run, tr("电机启动")},
            {ui->pushButton_chamerout, tr("出  舱")},
            {ui->pushButton_Tempadjust_hand, tr("温度校正")},
            {ui->pushButton_halt, tr("电机停止")},
            {ui->pushButton_chamerin, tr("进  舱")},
            {ui->pushButton_correction, tr("读取定位")},
            {ui->pushButton_ir, tr("IR设置")},
            {ui->pushButton_save, tr("保存配置")},
            {ui->pushButton_chamerout_2, tr("出  舱")},
            {ui->pushButton_clock, tr("正向启动")},
            {ui->pushButton_LED, tr("LED测试")},
            {ui->pushButton_chamerin_2, tr("进  舱")},
            {ui->pushButton_unclock, tr("反向启动")},
            {ui->pushButton_stop, tr("电机停止")},
            {ui->pushButton_chamerout_3, tr("出  舱")},
            {ui->pushButton_chamerin_3, tr("进  舱")},
            {ui->pushButton_force, tr("强制曝光")},
            {ui->pushButton_Back, tr("返    回")},
    };
    // Each caption's button also gets the language-dependent button font.
    for (const auto &c : captions) {
        c.first->setText(c.second);
        c.first->setFont(buttonFont, false);
    }
    ui->label_range->setText(tr("范围:-9.00至9.00"));
    ui->label_temp->setText(tr("温度"));
    ui->label_speed->setText(tr("电机速度"));
    ui->label_cur->setText(tr("检测值"));
    ui->label_fac->setText(tr("出厂值"));
    ui->label_test->setText(tr("氙灯测试"));
    ui->lineEdit->setFont(buttonFont);
    ui->label_speed->setFont(small);
    ui->label_temp->setFont(small);
    for (QLabel *l : {ui->label_cur, ui->label_fac, ui->label_test})
        l->setFont(UiStyle::font(14));
    for (QWidget *w :
         std::initializer_list<QWidget *> {ui->doubleSpinBox_tempadjust, ui->spinBox_ir,
                                           ui->label_currect, ui->label_facinf, ui->textEdit})
        w->setFont(roboto14);
    for (QLabel *l : {ui->label_BLDCspeed, ui->label_PT100, ui->label_range})
        l->setFont(robotoSmall);
    for (QWidget *w : std::initializer_list<QWidget *> {ui->lineEdit, ui->spinBox_ir,
                                                        ui->doubleSpinBox_tempadjust})
        w->setStyleSheet(QLatin1String(kFieldStyle));
}

void SetDebugDialog::tell(const QString &text)
{
    myMessageBox box(text, 1, QString(), this);
    box.exec();
}

// All three temperatures are read, but only the first is shown, as the PT100 value.
void SetDebugDialog::updateTime()
{
    const TempValues t = m_dev.temp->GetTemp();
    m_temps[0] = t.temp1;
    m_temps[1] = t.temp2;
    m_temps[2] = t.temp3;
    ui->label_PT100->setText(TempCtl::displayText(m_temps[0]));
    ui->label_BLDCspeed->setText(QString::number(m_dev.motor->ReadSpeed()));
}

void SetDebugDialog::pageup()
{
    // On the first page this does nothing; the arrow state comes from updatePaging.
    const int page = ui->stackedWidget->currentIndex();
    if (page > 0)
        ui->stackedWidget->setCurrentIndex(page - 1);
}

void SetDebugDialog::pagenext()
{
    const int page = ui->stackedWidget->currentIndex();
    if (page < kPages - 1)
        ui->stackedWidget->setCurrentIndex(page + 1);
}

void SetDebugDialog::updatePaging()
{
    const int page = ui->stackedWidget->currentIndex();
    // Passes first-page and last-page flags: index 0 and index 3 respectively.
    setPageArrows(ui->pushButton_left, ui->pushButton_right, page == 0, page == kPages - 1);
}

void SetDebugDialog::panelshow()
{
    // Back is disabled while the number panel is open and shows its crossed picture.
    ui->pushButton_Back->setEnabled(false);
    ui->pushButton_Back->setPicName(QStringLiteral(":/images/bubutton_x"));
}

void SetDebugDialog::panelhide()
{
    ui->pushButton_Back->setEnabled(true);
    ui->pushButton_Back->setPicName(QStringLiteral(":/images/bubutton"));
}

// The disc turns only with the drawer in and a panel on it.
bool SetDebugDialog::motorMayRun()
{
    // Any nonzero drawer state counts as not closed.
    if (m_dev.mcu->GetChamberState() != 0) {
        tell(tr("请关闭舱门!"));
        return false;
    }
    if (!m_dev.mcu->HasPanel()) {
        tell(tr("请放入盘片!"));
        return false;
    }
    return true;
}

// Turns at 1200, which lies inside the window Read_Correction accepts.
void SetDebugDialog::BLDC_Run()
{
    if (!motorMayRun())
        return;
    m_dev.motor->BLDC_SetSpeed(1200, true);
    m_dev.motor->BLDC_Rotate_Clockwise();
    m_dev.motor->BLDC_Run(true);
}

// Turns at 5000 in either direction. A Read_Correction at this speed is refused as abnormal.
void SetDebugDialog::rotate(bool clockwise)
{
    if (!motorMayRun())
        return;
    m_dev.motor->BLDC_SetSpeed(5000, true);
    if (clockwise)
        m_dev.motor->BLDC_Rotate_Clockwise();
    else
        m_dev.motor->BLDC_Rotate_Unclockwise();
    m_dev.motor->BLDC_Run(true);
}

void SetDebugDialog::BLDC_Rotate_Clockwise()
{
    rotate(true);
}

void SetDebugDialog::BLDC_Rotate_Unclockwise()
{
    rotate(false);
}

void SetDebugDialog::BLDC_Halt()
{
    m_dev.motor->BLDC_Halt();
}

// Refused while the disc turns. Otherwise temperature control is halted and a 300 ms pause passes
// before the drawer moves out.
void SetDebugDialog::Chamber_Out()
{
    if (m_dev.motor->IsRotating()) {
        tell(tr("请停止电机转动!"));
        return;
    }
    m_dev.temp->Halt();
    Clock::sleepMs(300);
    m_dev.mcu->Chamber_Out();
}

void SetDebugDialog::Chamber_In()
{
    if (m_dev.motor->IsRotating()) {
        tell(tr("请停止电机转动!"));
        return;
    }
    // The motor gets a slight run just before the drawer is drawn in.
    m_dev.motor->BLDC_Slight_Run();
    m_dev.mcu->Chamber_In();
}

// Applies the spin box level to the DA at once without storing it; only Save_Parameter stores ir.
void SetDebugDialog::DA_IR_SetValue()
{
    m_dev.mcu->DA_SetValue(McuCtl::DA_IR, ushort(ui->spinBox_ir->value()));
    tell(tr("设置成功!"));
}

// lround rounds half away from zero: -1.505 gives -151 (allowing for binary error), and 0.29 gives
// 29.
int SetDebugDialog::offsetHundredths(double degrees)
{
    // Rounded: 0.29 is 28.999... in binary and must still send 29.
    return int(std::lround(degrees * 100));
}

void SetDebugDialog::TempAdjust_hand()
{
    // Cleared first, so an old result never stands after a cancelled question.
    ui->lineEdit->clear();
    myMessageBox ask(tr("是否进行温度校正?"), 2, QString(), this);
    // Only answer 1 from the two-button box goes on.
    if (ask.exec() != 1)
        return;
    m_dev.temp->TempManualAdjust(offsetHundredths(ui->doubleSpinBox_tempadjust->value()));
    Clock::sleepMs(100);
    // After a 100 ms pause the result depends only on whether the board's tempAdjust reads -1;
    // TempQueryAdjust then queries the value again.
    ui->lineEdit->setText(m_dev.board->tempAdjust.load() == -1 ? tr("校正成功") : tr("校正失败"));
    m_dev.temp->TempQueryAdjust();
}

void SetDebugDialog::XENONFlash_Force()
{
    // Sets the flash parameters for the cuvette hole, then forces one flash.
    m_dev.flash->XENONFlash_Core(kCuvetteHole, 0, 8, 10);
    m_dev.flash->XENONFlash_Force();
}

bool SetDebugDialog::collectIr()
{
    m_dev.flash->XENONFlash_Core(kCuvetteHole, 10, 10, 1);
    m_dev.mcu->DA_SetValue(McuCtl::DA_IR, kIrMeasureLevel);
    // Leaves the DA at kIrMeasureLevel; each caller restores the level.
    return m_dev.mcu->ForceCollect() != 0;
}

void SetDebugDialog::LEDChk()
{
    ui->label_currect->clear();
    ui->label_facinf->clear();
    // The config is read first, so the IR level can be restored after the measurement whatever it
    // finds.
    const McuCfg cfg = m_dev.optics->getMcucfg();
    const FacInf fac = m_dev.optics->getFacInf();
    // Bounded: a silent board's last speed must not hold the screen for ever.
    switch (m_dev.motor->haltAndWait(3000, MotorCtl::kHaltLimitMs)) {
    case MotorCtl::HaltWait::Still:
    case MotorCtl::HaltWait::Stopped:
        break;
    case MotorCtl::HaltWait::Silent:
        tell(tr("故障码：%1!").arg(QStringLiteral("0303")));
        return;
    case MotorCtl::HaltWait::Turning:
        tell(tr("故障码：%1!").arg(QStringLiteral("0206")));
        return;
    }
    // The drawer must be reported out before measuring; a time-out logs the fault line and shows
    // its code.
    m_dev.mcu->Chamber_Out();
    if (m_dev.mcu->waitChamberState(DrawerWatch::Out) != McuCtl::DrawerWait::Reached) {
        qDebug().noquote() << DrawerWatch::faultLine(DrawerWatch::Out);
        tell(tr("故障码：%1!").arg(DrawerWatch::faultCode(DrawerWatch::Out)));
        return;
    }
    m_dev.mcu->DA_SetValue(McuCtl::DA_IR, kIrMeasureLevel);
    m_dev.flash->XENONFlash_Core(kCuvetteHole, 10, 10, 1);
    // The measured AD1 maximum is shown beside the stored factory IR threshold for comparison.
    const bool collected = m_dev.mcu->ForceCollect() != 0;
    if (collected) {
        ui->label_currect->setText(QString::number(m_dev.collect->ReadAD1Max_FPGA(0)));
        ui->label_facinf->setText(QString::number(fac.IR_threshold));
    }
    // The stored level is restored and the drawer drawn in whether or not collection succeeded.
    // Earlier returns leave the drawer where it stands.
    m_dev.mcu->DA_SetValue(McuCtl::DA_IR, cfg.ir);
    m_dev.mcu->Chamber_In();
    if (!collected)
        tell(tr("故障码：0214!"));
}

void SetDebugDialog::Save_Parameter()
{
    // This save stores ir alone; over optical data that does not read whole
    // it would write zeros for every other level. The engineering screen
    // saves the whole set.
    if (!m_dev.optics->unreadableOpticalKeys().isEmpty()) {
        tell(tr("保存失败!") + QLatin1Char('\n')
             + QCoreApplication::translate("SelfChk", "请在工程界面重新保存光学参数"));
        return;
    }
    // Taken before measuring, so the value saved is the one on screen when Save was pressed.
    const quint16 ir = quint16(ui->spinBox_ir->value());
    // Measured first: a time-out must leave both stored records as they were.
    const bool collected = collectIr();
    Clock::sleepMs(100);
    // Read after a 100 ms pause; stays 0 when collection failed and the value is never saved.
    const quint16 measured = collected ? m_dev.collect->ReadAD1Max_FPGA(0) : 0;
    // Read afresh: what another screen stored meanwhile is kept, only ir changes.
    McuCfg cfg = m_dev.optics->getMcucfg();
    if (!collected) {
        // On a failed collection the DA goes back to the stored level and nothing is written.
        m_dev.mcu->DA_SetValue(McuCtl::DA_IR, cfg.ir);
        tell(tr("故障码：0214!"));
        return;
    }
    FacInf fac = m_dev.optics->getFacInf();
    // Kept so a failed write can put the DA back to what is still stored.
    const quint16 storedIr = cfg.ir;
    cfg.ir = ir;
    // The new level is applied before the write; on failure, storedIr is restored.
    m_dev.mcu->DA_SetValue(McuCtl::DA_IR, ir);
    fac.IR_threshold = measured;
    // One write: ir is never stored without its threshold.
    if (!m_dev.optics->setMcucfgAndFacInf(
                cfg, fac,
                {CfgSettingIni::workingKey("ir"), CfgSettingIni::factoryKey("IR_threshold")},
                CfgSettingIni::ReplaceDamaged)) {
        m_dev.mcu->DA_SetValue(McuCtl::DA_IR, storedIr);
        tell(tr("保存失败!"));
        return;
    }
    // The cache changes only after a successful write.
    m_cfg = cfg;
    // The device's IR error value is reset to 0 only after a successful save.
    m_dev.device->setCheckirerr(0);
    tell(tr("保存成功!"));
}

// Rotates the list without reordering it. For [100, 600, 200], start is 1 and the text is
// "600,200,100". With no value above 549 the order is kept, and an empty list gives an empty
// string because the modulo loop never runs.
QString SetDebugDialog::positioningText(const QVector<int> &values)
{
    int start = 0;
    for (int i = 0; i < values.size(); ++i) {
        if (values[i] > kLocationStartAbove) {
            start = i;
            break;
        }
    }
    QStringList parts;
    for (int i = 0; i < values.size(); ++i)
        parts << QString::number(values[(start + i) % values.size()]);
    return parts.join(QLatin1Char(','));
}

void SetDebugDialog::Read_Correction()
{
    ui->textEdit->clear();
    const quint16 speed = m_dev.motor->ReadSpeed();
    // A speed of 0 means the motor is not turning.
    if (speed == 0) {
        tell(tr("请启动电机!"));
        return;
    }
    if (speed < kReadoutSpeedLow || speed > kReadoutSpeedHigh) {
        tell(tr("电机异常!"));
        return;
    }
    // A flash and a forced collection come first; then register kLocationStrobeReg is pulsed 0, 1,
    // 0 with 1 ms pauses, and 10 ms pass before the positioning registers are read.
    m_dev.flash->XENONFlash_Core(kCuvetteHole, 10, 11, 1);
    m_dev.mcu->ForceCollect();
    Clock::sleepMs(10);
    m_dev.spi->writeRegister(Fpga::kLocationStrobeReg, 0);
    Clock::sleepMs(1);
    m_dev.spi->writeRegister(Fpga::kLocationStrobeReg, 1);
    Clock::sleepMs(1);
    m_dev.spi->writeRegister(Fpga::kLocationStrobeReg, 0);
    Clock::sleepMs(10);
    // Each raw register value is converted by McuCtl::correctionValue using the FPGA type and
    // version.
    const int type = m_dev.device->getFPGA();
    const int version = m_dev.mcu->fpgaVersion.value().toInt();
    QVector<int> values;
    for (int i = 0; i < kLocationValues; ++i) {
        quint16 raw = 0;
        // Reads the 30 consecutive registers from kLocationFirstReg; raw starts at 0 for each.
        m_dev.spi->readRegister(uchar(Fpga::kLocationFirstReg + i), &raw);
        values << McuCtl::correctionValue(raw, type, version);
    }
    ui->textEdit->setPlainText(positioningText(values));
}

void SetDebugDialog::exit()
{
    // A turning disc is halted before leaving, so the motor does not keep running after the screen
    // closes.
    if (m_dev.motor->IsRotating())
        m_dev.motor->BLDC_Halt();
    emit finsh();
    close();
}
