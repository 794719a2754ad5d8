/*
 * Two screens for production aging: a menu that opens one run screen per aging kind, and the run
 * screen that drives a DebugAgingProjectThread. The menu stores the chosen kind globally, destroys
 * any earlier run screen and then publishes the new one in gs_dlg_debugaging. Each run screen
 * clears that pointer only while it still names itself. A run screen loads the aging panel project
 * and starts the thread, and a one-second tick returns it to idle after the thread ends. Exit and
 * destruction both stop and wait for the thread; Exit then also halts heating and the motor.
 */
#include "debugagingdialog.h"

#include "TestCfg/debugagingprojectthread.h"
#include "data/globalvariable.h"
#include "data/vorikacode.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "platform/clock.h"
#include "widgets/tvxpushbutton.h"

#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QTimer>

// Null while no run screen is published; being atomic lets a screen clear it with compare-exchange
// only when it still holds that screen.
std::atomic<DAgingDialog *> gs_dlg_debugaging {nullptr};

namespace {
const QString kAgePanel = QStringLiteral(":/VORIKA_Project/agepanel.pob");
const QString kFamily = QStringLiteral("方正兰亭,Roboto");
} // namespace

// The predicate given to AgingScreen is true only while gs_dlg_debugaging holds this very screen.
DAgingDialog::DAgingDialog(QWidget *parent)
    : AgingScreen(parent, 0, [this] { return gs_dlg_debugaging.load() == this; })
    , m_finish(new QLabel(this))
{
    setObjectName(QStringLiteral("DAgingDialog"));
    // 50 pixels short of the screen: the menu's Back key and the main window's
    // tiles lie exposed below it, and no tap may reach them while it is open.
    setWindowModality(Qt::ApplicationModal);
    // The warning, error info, buttons and tick timer come from AgingScreen; this constructor only
    // repositions them and adds the finish label.
    m_warning->setGeometry(255, 140, 271, 31);
    m_errInfo->resize(91, m_errInfo->height());
    m_finish->setObjectName(QStringLiteral("label_finsh"));
    m_finish->setGeometry(630, 40, 171, 31);
    m_finish->setAlignment(Qt::AlignCenter);
    connect(m_start, &QPushButton::clicked, this, &DAgingDialog::startAging);
    connect(m_exit, &QPushButton::clicked, this, &DAgingDialog::Exit);
    connect(m_tick, &QTimer::timeout, this, &DAgingDialog::updatetime);
    // The tick runs for the screen's life until Exit stops it.
    Clock::startTimer(m_tick, 1000);
}

DAgingDialog::~DAgingDialog()
{
    // compare_exchange_strong needs its expected value as a variable. The global is cleared only
    // if it still names this screen, so a newer screen published by openKind keeps its entry.
    DAgingDialog *self = this;
    gs_dlg_debugaging.compare_exchange_strong(self, nullptr);
    leaveAgingLog();
    // The thread was given a pointer to m_project, so it has to end before the members are
    // destroyed.
    if (m_thread && m_thread->isRunning()) {
        m_thread->Stop();
        m_thread->wait();
    }
}

void DAgingDialog::startAging()
{
    // The first press starts a run. A later press only stops the thread; m_running and the lamp
    // are reset by updatetime on the next tick.
    if (!m_running) {
        m_running = true;
        setLamp("background-color: green;");
        startNewProject();
        return;
    }
    // Stop followed by wait blocks the interface until the thread has ended.
    if (m_thread && m_thread->isRunning()) {
        m_thread->Stop();
        m_thread->wait();
    }
}

void DAgingDialog::startNewProject()
{
    m_finish->clear();
    VorikaCode::Instance()->clearInfo();
    QString path = kAgePanel;
    // When the panel file fails to load, no thread is created here.
    if (!m_project.loadFile(path))
        return;
    // Resetting the shared pointer releases any previous thread, which has already finished by the
    // time m_running was cleared.
    m_thread.reset(new DebugAgingProjectThread(&m_project));
    // The thread's finish text goes straight into the finish label.
    connect(m_thread.data(), &DebugAgingProjectThread::daagingfinsh, m_finish, &QLabel::setText);
    m_thread->Start();
    setRunningLook(true);
}

void DAgingDialog::updatetime()
{
    // Example: a run is started at 0 s and its thread ends at 12.4 s; the tick at 13 s sees it
    // finished and turns the lamp red.
    if (m_thread && m_thread->isFinished() && m_running) {
        m_running = false;
        setLamp("background-color: red;");
        setRunningLook(false);
    }
}

void DAgingDialog::Exit()
{
    // The tick is stopped first, so updatetime cannot act while the screen is shutting down.
    m_tick->stop();
    if (m_thread && m_thread->isRunning()) {
        m_thread->Stop();
        m_thread->wait();
    }
    // Heating and the motor are halted only after the thread has ended, whichever kind was
    // running.
    TempCtl::Instance()->Halt();
    MotorCtl::Instance()->BLDC_Halt();
    DAgingDialog *self = this;
    gs_dlg_debugaging.compare_exchange_strong(self, nullptr);
    leaveAgingLog();
    close();
}

DebugAgingDialog::DebugAgingDialog(QWidget *parent)
    : BaseStyleDialog(parent)
    , m_background(QStringLiteral(":images/background.png"))
{
    setObjectName(QStringLiteral("DebugAgingDialog"));
    // The style sheet is emptied; the background comes from the pixmap that paintEvent draws.
    setStyleSheet(QString());
    move(0, 0);
    InitDialog();
}

DebugAgingDialog::~DebugAgingDialog() = default;

DAgingDialog *DebugAgingDialog::runScreen() const
{
    return qobject_cast<DAgingDialog *>(m_run.data());
}

void DebugAgingDialog::InitDialog()
{
    // One row per button: object name, position, caption and the slot its click calls.
    struct Kind
    {
        const char *name;
        int x, y;
        QString caption;
        void (DebugAgingDialog::*slot)();
    };
    const Kind kinds[] = {
            {"pushButton_bldc", 89, 189, tr("电机老化"), &DebugAgingDialog::BLDC_Aging},
            {"pushButton_chamer", 309, 189, tr("进出舱老化"), &DebugAgingDialog::Chamer_Aging},
            {"pushButton_test", 529, 189, tr("曝光老化"), &DebugAgingDialog::Test_Aging},
            {"pushButton_hardware", 89, 279, tr("下位机重启"), &DebugAgingDialog::Hardware_Aging},
            {"pushButton_spi", 309, 279, tr("SPI老化"), &DebugAgingDialog::SPI_Aging},
            {"pushButton_whole", 529, 279, tr("整体老化"), &DebugAgingDialog::Whole_Aging},
            {"pushButton_Back", 89, 511, tr("返    回"), &DebugAgingDialog::Exit},
    };
    for (const Kind &k : kinds) {
        auto *button = new TVXPushButton(this);
        button->setObjectName(QLatin1String(k.name));
        // The back button is told apart by its slot and gets the other picture.
        const bool back = k.slot == &DebugAgingDialog::Exit;
        button->setPicName(back ? QStringLiteral(":/images/bubutton")
                                : QStringLiteral(":/images/button"));
        button->move(k.x, k.y);
        button->setFont(QFont(kFamily, 16), false);
        button->setText(k.caption);
        connect(button, &QPushButton::clicked, this, k.slot);
    }
}

void DebugAgingDialog::openKind(int kind, const char *debugText)
{
    // The kind is stored before the new screen exists.
    GlobalVariable::gs_debugagingtype = kind;
    // The previous run screen goes first: its thread ends and its routes close.
    m_run.reset();
    auto *run = new DAgingDialog(this);
    m_run.reset(run);
    // The new screen is published only after the old one is gone, whose destructor cleared the
    // global only if it still named itself.
    gs_dlg_debugaging = run;
    qDebug() << debugText;
    run->show();
}

void DebugAgingDialog::BLDC_Aging()
{
    openKind(DebugAgingProjectThread::Motor, "BLDC Aging");
}

void DebugAgingDialog::Chamer_Aging()
{
    openKind(DebugAgingProjectThread::Drawer, "Chamer Aging");
}

void DebugAgingDialog::Test_Aging()
{
    openKind(DebugAgingProjectThread::Exposure, "Test Aging");
}

void DebugAgingDialog::Hardware_Aging()
{
    openKind(DebugAgingProjectThread::McuRestart, "Hardware Aging");
}

void DebugAgingDialog::SPI_Aging()
{
    openKind(DebugAgingProjectThread::Spi, "SPI Aging");
}

void DebugAgingDialog::Whole_Aging()
{
    openKind(DebugAgingProjectThread::Whole, "Whole Aging");
}

void DebugAgingDialog::Exit()
{
    // The signal goes out before close().
    emit exitdebugagingdialog();
    close();
}

void DebugAgingDialog::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The background is drawn first, and the base painting lies over it.
    painter.drawPixmap(rect(), m_background);
    BaseStyleDialog::paintEvent(event);
}
