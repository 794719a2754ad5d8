/*
 * Builds and runs the service engineer's screen, which drives the motor, drawer, heater,
 * photometer and identity settings directly. The constructor saves the global output-message type
 * and zeroes it, fills every tab with defaults, queries the motor parameter and reads the device
 * ID and board type. wire() then connects each control to its slot. exit() and the destructor undo
 * what the constructor started. exit() halts the motor, writes the board type back, restores the
 * saved output type and closes the dialog, which then deletes itself. stopchk() and stopThread()
 * decide which of the chamber check, the mixing or sound script thread, or the temperature timers
 * a press of Stop ends.
 */
#include "debugdialog.h"

#include "debugdialog_p.h"

#include "CmdComm/boardcommands.h"
#include "CmdComm/comdata.h"
#include "data/globalvariable.h"
#include "device/barcodectl.h"
#include "device/chipctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "logger.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/waveimage.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

namespace {

// The text confirmDangerous() compares the typed input against. The prompt shows the same digits,
// so a change here must also change that prompt.
const char kConfirmCode[] = "062";

// The profile the mixing and sound tests spin a panel through.
QString mixScript()
{
    // These run in array order, so the order here is the profile. The values are passed on as they
    // stand.
    static const char *const commands[]
            = {"{SETTEMP:37}",     "{WISE:0}",     "{SPEED:5500}",
               "{START:}",         "{DELAY:200}",  "{SETTEMP:36}",
               "{STOP:}",          "{DELAY:20}",   "{WISE:1}",
               "{SPEED:5000}",     "{START:}",     "{SETTEMP:37}",
               "{DELAY:50}",       "{SPEED:3500}", "{DELAY:3}",
               "{SPEED:2500}",     "{DELAY:3}",    "{GEAR:7:1:2000:4500:4500:500}",
               "{STOP:}",          "{DELAY:6}",    "{WISE:1}",
               "{SPEED:4500}",     "{START:}",     "{DELAY:60}",
               "{UC:40:1250:800}", "{WISE:1}",     "{SPEED:5000}",
               "{DELAY:15}",       "{SPEED:1000}", "{DELAY:2}"};
    // The commands are appended with nothing between them, so each one is delimited only by its
    // own braces.
    QString script;
    for (const char *c : commands)
        script += QLatin1String(c);
    return script;
}

} // namespace

// m_savedOutputType is read in the initializer list, before the body zeroes the global value, so
// exit() can put back the setting that was in force before the screen opened. Both timers have the
// dialog as parent and go away with it.
DebugDialog::DebugDialog(QWidget *parent, const RunDevices &devices, const DebugLinks &links)
    : QDialog(parent)
    , ui(new Ui::Debug)
    , m_dev(devices.resolved())
    , m_links(links)
    , m_savedOutputType(GlobalVariable::sOutputMsgType.load())
    , m_recordTimer(new QTimer(this))
    , m_settleTimer(new QTimer(this))
{
    // Every ui-> access below needs the widgets that setupUi builds, so this call comes first.
    ui->setupUi(this);
    // close() in exit() therefore ends with the destructor, which stops any test threads still
    // running.
    setAttribute(Qt::WA_DeleteOnClose);
    move(0, 50);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    // Debug messages stay out of the debug log while the screen is open.
    GlobalVariable::sOutputMsgType = 0;

    ui->textEdit_commreceive->setReadOnly(true);
    ui->textEdit_commsend->setPlainText(QStringLiteral(
            "Test COM2 Test COM2 Test COM2 Test COM2 Test COM2 Test COM2 Test COM2"));

    // The captions go to tabs 0 to 6 by position, so a new tab also needs a caption here and a
    // larger loop bound.
    const QString captions[] = {tr("设置"),   tr("DA设置"),   tr("图像显示"), tr("性能检测"),
                                tr("暗电流"), tr("出厂配置"), tr("硬件")};
    for (int i = 0; i < 7; ++i)
        ui->tabWidget->setTabText(i, captions[i]);

    Load_Parameter();
    // tempAdjust is held in hundredths. For example, a stored 150 shows as 1.50.
    ui->doubleSpinBox_tempadjust->setValue(m_dev.board->tempAdjust.load() / 100.0);

    // Connected before the query: the answer may come back within the write's pause.
    connect(m_dev.board, &Comdata::Signal_Get_BLDC, this, &DebugDialog::Set_value,
            Qt::QueuedConnection);
    // The reply reaches Set_value() through the Signal_Get_BLDC connection made just above.
    m_dev.board->writeCommand(BoardCommand::kMotorParameter, 0x01, 0x00);
    Get_MAC();

    // Each label pair shows the selected channel's text and the gain that getGain() returns for
    // that index.
    ui->label_8->setText(ui->comboBox_1->currentText());
    ui->label_2->setText(QString::number(getGain(ui->comboBox_1->currentIndex())));
    ui->label_3->setText(ui->comboBox_2->currentText());
    ui->label_4->setText(QString::number(getGain(ui->comboBox_2->currentIndex())));

    // These are the default selections of the five performance tests, set by index into each combo
    // box.
    for (int t = 0; t < Ui::Debug::TestCount; ++t) {
        ui->testhole[t]->setCurrentIndex(3);
        ui->conthole[t]->setCurrentIndex(28);
        ui->lambda1[t]->setCurrentIndex(0);
        ui->lambda2[t]->setCurrentIndex(8);
    }
    ui->delay_linear->setValue(10);
    ui->times_linear->setValue(5);
    ui->linearCnt->setCurrentIndex(6);
    ui->delay_stab->setValue(10);
    ui->delay_repeat->setValue(10);
    ui->listWidget_linear_absb->setSpacing(1);
    ui->listWidget_linear_relativeoffset->setSpacing(1);

    using Slot = void (DebugDialog::*)();
    // The slots are ordered as Ui::Debug::Test, so the stray-light box calls the stray-light
    // setter and so on. click() flips each box's checked state and runs its setter once, so every
    // test starts with its colorimetry setting applied.
    const Slot cuvette[]
            = {&DebugDialog::colorimetry_slight_set, &DebugDialog::colorimetry_linear_set,
               &DebugDialog::colorimetry_accr_set, &DebugDialog::colorimetry_stab_set,
               &DebugDialog::colorimetry_repeat_set};
    for (int t = 0; t < Ui::Debug::TestCount; ++t) {
        connect(ui->colorimetry[t], &QCheckBox::clicked, this, cuvette[t]);
        ui->colorimetry[t]->click();
    }

    // The barcode port opened here is closed again in closeEvent(). The machineid signal, queued,
    // writes the scanned ID through insertPlainText().
    BarCodeCtl::Instance()->CommCanOpend();
    m_machineId = m_dev.device->getDeviceID();
    ui->plainTextEdit_MachineId->setPlainText(m_machineId);
    ui->plainTextEdit_MachineId->setEnabled(false);
    connect(BarCodeCtl::Instance(), &BarCodeCtl::machineid, this, &DebugDialog::insertPlainText,
            Qt::QueuedConnection);

    // The wave view is a child of the image tab, so that tab owns it.
    m_wave = new WaveImage(140, 0, 280, 260, false, ui->tab_3, 100, 255, true);
    m_wave->setObjectName(QStringLiteral("waveImage"));

    Load_DarkCurrent();
    Load_FacInf();
    setWindowTitle(tr("调试设置"));
    m_cfg = m_dev.optics->getMcucfg();
    // This script is kept for defaultMixScript(), the profile that the mixing and sound tests run.
    m_mixScript = mixScript();

    QFont font(QStringLiteral("方正兰亭,Roboto"), 16);
    ui->label_new->setText(QStringLiteral("Lattice"));
    ui->label_old->setText(QStringLiteral("Intel"));
    ui->label_new->setFont(font);
    ui->label_old->setFont(font);
    load();
    // The connections come last, so the defaults set above do not fire ChangeMuxChannel,
    // displayWave or setDefaultWidget.
    wire();
    qCInfo(lcUi) << "engineering screen opened";
}

// The board receiver is detached first, so no reply is delivered into a dialog that is being torn
// down.
DebugDialog::~DebugDialog()
{
    m_dev.board->detachReceiver(this);
    // A test thread still running (the screen closed by its parent) ends first.
    if (m_chk) {
        // The check's signals are cut before Stop(), so its end slots cannot run during
        // destruction. wait() then blocks until the thread has returned.
        disconnect(m_chk.get(), nullptr, this, nullptr);
        m_chk->Stop();
        m_chk->wait();
    }
    // The loop walks the two members by address so it can stop and delete the threads they point
    // to. QPointer makes a thread that is already gone test as null.
    for (QPointer<ChipCtl> *t : {&m_mixThread, &m_soundThread}) {
        if (*t) {
            disconnect(t->data(), nullptr, this, nullptr);
            (*t)->Stop();
            (*t)->wait();
            delete t->data();
        }
    }
    // ui goes last because the thread shutdown above may still reach the form through slots that
    // are not yet disconnected.
    delete ui;
}

void DebugDialog::wire()
{
    connect(ui->pushButton_12, &QPushButton::clicked, this, &DebugDialog::exit);
    connect(ui->pushButton, &QPushButton::clicked, this, &DebugDialog::Chamber_In);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &DebugDialog::Chamber_Out);
    connect(ui->pushButton_3, &QPushButton::clicked, this, &DebugDialog::Chamber_Change);
    connect(ui->pushButton_stop, &QPushButton::clicked, this, &DebugDialog::stopchk);
    connect(ui->pushButton_22, &QPushButton::clicked, this, &DebugDialog::Save_Parameter);
    connect(ui->verticalSlider, &QSlider::valueChanged, ui->lcdNumber_2,
            QOverload<int>::of(&QLCDNumber::display));
    connect(ui->pushButton_1200, &QPushButton::clicked, this, &DebugDialog::BLDC_SetSpeed1K2);
    connect(ui->pushButton_5000, &QPushButton::clicked, this, &DebugDialog::BLDC_SetSpeed5K);
    connect(ui->pushButton_5500, &QPushButton::clicked, this, &DebugDialog::BLDC_SetSpeed5K5);
    connect(ui->pushButton_6000, &QPushButton::clicked, this, &DebugDialog::BLDC_SetSpeed6K);
    connect(ui->pushButton_adjust, &QPushButton::clicked, this, &DebugDialog::BLDC_SetSpeed);
    connect(ui->pushButton_Run, &QPushButton::clicked, this, &DebugDialog::BLDC_Run);
    connect(ui->pushButton_Stop, &QPushButton::clicked, this, &DebugDialog::BLDC_Halt);
    connect(ui->pushButton_Clockwise, &QPushButton::clicked, this,
            &DebugDialog::BLDC_Rotate_Clockwise);
    connect(ui->pushButton_Unclockwise, &QPushButton::clicked, this,
            &DebugDialog::BLDC_Rotate_Unclockwise);
    connect(ui->pushButton_setbldc, &QPushButton::clicked, this, &DebugDialog::Set_BLDC);
    connect(ui->pushButton_38, &QPushButton::clicked, this, &DebugDialog::SetTemp);
    connect(ui->pushButton_43, &QPushButton::clicked, this, &DebugDialog::SetTempPowerOff);
    connect(ui->pushButton_Tempadjust_hand, &QPushButton::clicked, this,
            &DebugDialog::TempAdjust_hand);
    connect(ui->pushButton_Tempadjust_auto, &QPushButton::clicked, this,
            &DebugDialog::TempAdjust_auto);

    using Slot = void (DebugDialog::*)();
    // The order matches ui->daBox and ui->daSet, from 340 nm to AGND, so button i sends channel i.
    const Slot da[15] = {&DebugDialog::DA_340_SetValue,  &DebugDialog::DA_405_SetValue,
                         &DebugDialog::DA_450_SetValue,  &DebugDialog::DA_505_SetValue,
                         &DebugDialog::DA_546_SetValue,  &DebugDialog::DA_600_SetValue,
                         &DebugDialog::DA_630_SetValue,  &DebugDialog::DA_700_SetValue,
                         &DebugDialog::DA_800_SetValue,  &DebugDialog::DA_WHT_SetValue,
                         &DebugDialog::DA_IR_SetValue,   &DebugDialog::DA_CUV_T_SetValue,
                         &DebugDialog::DA_P12V_SetValue, &DebugDialog::DA_N12V_SetValue,
                         &DebugDialog::DA_AGND_SetValue};
    for (int i = 0; i < 15; ++i)
        connect(ui->daSet[i], &QPushButton::clicked, this, da[i]);
    connect(ui->pushButton_11, &QPushButton::clicked, this, &DebugDialog::Read_Correction);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &DebugDialog::setDefaultWidget);
    connect(ui->comboBox_1, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DebugDialog::ChangeMuxChannel1);
    connect(ui->comboBox_2, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DebugDialog::ChangeMuxChannel2);
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DebugDialog::displayWave);
    connect(ui->pushButton_44, &QPushButton::clicked, this, &DebugDialog::ForceCollect);
    connect(ui->pushButton_40, &QPushButton::clicked, this, &DebugDialog::Read_AD);
    connect(ui->pushButton_18, &QPushButton::clicked, this, &DebugDialog::XENONFlash_Start);
    connect(ui->pushButton_19, &QPushButton::clicked, this, &DebugDialog::XENONFlash_Force);
    // The row chosen in the list selects the page with the same index.
    connect(ui->listWidget_7, &QListWidget::currentRowChanged, ui->stackedWidget,
            &QStackedWidget::setCurrentIndex);

    const Slot tests[] = {&DebugDialog::StrayLightTest, &DebugDialog::LinearTest,
                          &DebugDialog::AccrTest, &DebugDialog::StabTest, &DebugDialog::RepeatTest};
    // The tests are ordered as Ui::Debug::Test, like the cuvette setters in the constructor.
    for (int t = 0; t < Ui::Debug::TestCount; ++t)
        connect(ui->startTest[t], &QPushButton::clicked, this, tests[t]);
    connect(ui->linearCnt_Sure, &QPushButton::clicked, this, &DebugDialog::linearCnt_Sure);
    connect(ui->pushButton_35, &QPushButton::clicked, this, &DebugDialog::calc_accrA);
    connect(ui->start_stab_whole, &QPushButton::clicked, this, &DebugDialog::Stabwhole_Test);
    connect(ui->start_stab_only, &QPushButton::clicked, this, &DebugDialog::Stabonly_Test);
    connect(ui->start_recordtemp, &QPushButton::clicked, this, &DebugDialog::recordtemp);
    connect(ui->start_recordtemp_2, &QPushButton::clicked, this, &DebugDialog::SoundTest);
    connect(ui->comm_test, &QPushButton::clicked, this, &DebugDialog::comm_test);
    connect(ui->net_test, &QPushButton::clicked, this, &DebugDialog::net_test);
    connect(ui->MAC_set, &QPushButton::clicked, this, &DebugDialog::Set_MAC);
    connect(ui->net_test_2, &QPushButton::clicked, this, &DebugDialog::setMachineID);
    connect(ui->net_test_3, &QPushButton::clicked, this, &DebugDialog::SetBluename);
    connect(ui->pushButton_4, &QPushButton::clicked, this, &DebugDialog::AutoDebug);
    connect(ui->setcurrent, &QPushButton::clicked, this, &DebugDialog::setdark);
    connect(ui->pushButton_IR_12V_2, &QPushButton::clicked, this, &DebugDialog::IR_12V_FacSet);
    connect(ui->pushButton_56, &QPushButton::clicked, this, &DebugDialog::Save_FacInf);
    connect(ui->pushButton_57, &QPushButton::clicked, this, &DebugDialog::CopyToFACDA);
    connect(ui->pushButton_new, &QPushButton::clicked, this, &DebugDialog::Set_NewNOB);
    connect(ui->pushButton_old, &QPushButton::clicked, this, &DebugDialog::Set_OldNOB);
}

void DebugDialog::load()
{
    // Only values 0 to 2 update the pictures. Anything else leaves them as they are, but
    // m_boardType keeps the value, and exit() writes it back unchanged.
    m_boardType = m_dev.device->getFPGA();
    if (m_boardType < 0 || m_boardType > 2)
        return;
    // A value of 2 marks the Lattice button as chosen. A value of 0 or 1 marks the Intel button.
    const bool lattice = m_boardType == 2;
    ui->pushButton_new->setPicName(lattice ? QStringLiteral(":/images/pushbuttonoption_ok")
                                           : QStringLiteral(":/images/pushbuttonoption"));
    ui->pushButton_old->setPicName(lattice ? QStringLiteral(":/images/pushbuttonoption")
                                           : QStringLiteral(":/images/pushbuttonoption_ok"));
}

// idle true enables the drawer buttons, Exit, groupBox_2 and the tabs and disables Stop. false
// does the reverse for the length of a check.
void DebugDialog::setChecking(bool idle)
{
    for (QWidget *w :
         std::initializer_list<QWidget *> {ui->pushButton, ui->pushButton_2, ui->pushButton_12,
                                           ui->groupBox_2, ui->tabWidget})
        w->setEnabled(idle);
    ui->pushButton_stop->setEnabled(!idle);
}

// Returns exec()'s result, which confirmDangerous() treats as accepted only when it equals 1.
int DebugDialog::ask(QDialog &box)
{
    return box.exec();
}

// For example, an accepted box with "62" typed returns 0, and a cancelled box returns -1 whatever
// was typed.
int DebugDialog::confirmDangerous()
{
    myMessageBoxtwo box(QString(), 2, tr("请输入“062”"), tr("警告！该命令很危险"), this);
    box.setLineEditVisible(true);
    box.setpassword();
    // The code stands in the prompt itself: a confirmation, not a secret.
    box.inputEdit->setEchoMode(QLineEdit::Normal);
    // The echo mode is set after setpassword(), so the typed digits stay visible.
    if (ask(box) != 1)
        return -1;
    return box.inputEdit->text() == QLatin1String(kConfirmCode) ? 1 : 0;
}

// The exit signal goes out before the motor is halted. The motor is halted only if it is turning.
// The board type chosen on the hardware tab is written back to the device.
void DebugDialog::exit()
{
    qCInfo(lcUi) << "engineering screen: exit, board type" << m_boardType;
    emit exitdebugdialog();
    if (m_dev.motor->IsRotating())
        m_dev.motor->BLDC_Halt();
    m_dev.device->setFPGA(m_boardType);
    // The output setting in force before the screen opened comes back.
    GlobalVariable::sOutputMsgType = m_savedOutputType;
    close();
}

// This closes the barcode port that the constructor opened.
void DebugDialog::closeEvent(QCloseEvent *event)
{
    BarCodeCtl::Instance()->CloseComm();
    QDialog::closeEvent(event);
}

// QPointer goes null once a thread object is deleted, so each pointer is tested before
// isRunning().
bool DebugDialog::testThreadRunning() const
{
    return (m_mixThread && m_mixThread->isRunning())
            || (m_soundThread && m_soundThread->isRunning());
}

// Precondition: thread is non-null. finished is disconnected first, so the test's end slot does
// not also run for a thread stopped here. The timer's updatetemp link is cut too. After wait()
// returns, the heater and motor are halted, the controls are re-enabled and the thread object is
// deleted and cleared.
void DebugDialog::stopThread(QPointer<ChipCtl> &thread)
{
    disconnect(thread.data(), &QThread::finished, this, nullptr);
    disconnect(m_recordTimer, &QTimer::timeout, this, &DebugDialog::updatetemp);
    thread->Stop();
    thread->wait();
    m_dev.temp->Halt();
    m_dev.motor->BLDC_Halt();
    setChecking(true);
    delete thread.data();
    thread.clear();
}

// The checks run in a fixed priority order: a running chamber check, then a script thread, then
// the temperature timers. With none of these, only the flag is set and the controls are unlocked.
void DebugDialog::stopchk()
{
    qCInfo(lcUi) << "engineering screen: stop";
    // A running pair series always sees the stop, whatever ran before it.
    if (m_seriesRunning)
        m_stopRequested = true;
    // Only a check that runs now: one that ended long ago stops nothing.
    if (m_chk && m_chk->isRunning()) {
        m_dev.temp->Halt();
        m_dev.motor->BLDC_Halt();
        m_chk->Stop();
        if (m_seriesRunning)
            setChecking(true);
        return;
    }
    if (m_mixThread || m_soundThread) {
        // The mixing thread is stopped ahead of the sound thread when both exist.
        QPointer<ChipCtl> &thread = m_mixThread ? m_mixThread : m_soundThread;
        // A thread that has ended already hands over to its end slot.
        if (thread->isRunning())
            stopThread(thread);
        return;
    }
    if (m_recordTimer->isActive() || m_settleTimer->isActive()) {
        // The settle timer stops first, so it cannot start the recording after the recording timer
        // has been stopped.
        m_settleTimer->stop();
        m_recordTimer->stop();
        disconnect(m_recordTimer, &QTimer::timeout, this, &DebugDialog::updatetemp);
        m_dev.temp->Halt();
        m_dev.motor->BLDC_Halt();
        setChecking(true);
        return;
    }
    // Nothing else is running, but the flag is still raised and the controls re-enabled, so the
    // screen never stays locked.
    m_stopRequested = true;
    setChecking(true);
}

// Indices 0 to 8 read the first nine DA boxes, 340 nm to 800 nm. For example, 2 returns the 450 nm
// box value as text. Any other index returns the fixed "15".
QString DebugDialog::wl2DA(int wavelength) const
{
    if (wavelength < 0 || wavelength > 8)
        return QStringLiteral("15");
    return QString::number(ui->daBox[wavelength]->value());
}
