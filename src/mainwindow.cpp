/*
 * Builds and runs a device's full-screen main menu: a fixed 800×600 grid of fourteen tile buttons,
 * a status strip (clock, account, temperatures, three lamps, network and LIS icons), and the flows
 * the tiles start. The constructor wires device, network and update signals, then timers drive the
 * clock, a night-time reboot prompt and calibration requests every ten minutes. Check and
 * quality-control flows chain dialogs through CheckStart helpers and a LinkedList walk, while
 * CheckFlow counts live flows so the reboot prompt waits. At start-up, startupUpdateOffer decides
 * on a waiting package; confirmUpdate and Slots_Uptate hand it to autoUpdateInstance, and its
 * success or failure signal ends in updateEnded.
 */
#include "mainwindow.h"
#include "network/net3gconfigthread.h"
#include "network/wificonfig.h"
#include "widgets/signalwidgets.h"

#include "Client/qmqttinstance.h"
#include "CmdComm/comdata.h"
#include "MiQC/miqc.h"
#include "TestCfg/projectthread.h"
#include "Update/autoupdateinstance.h"
#include "Update/updateinterface.h"
#include "Update/updatepackages.h"
#include "Update/updatesoftconfiguration.h"
#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "device/idcardctl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/motorspeedrecord.h"
#include "device/qdevicewatcher.h"
#include "device/qrctrl.h"
#include "device/systemclock.h"
#include "device/tempctl.h"
#include "links/bluetooth.h"
#include "links/bluetoothconnect.h"
#include "links/pcconnect.h"
#include "links/socketthread.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "ui/aging/agingdialog.h"
#include "ui/aging/chamberinoutagingdialog.h"
#include "ui/aging/debugagingdialog.h"
#include "ui/check/checkdialog.h"
#include "ui/check/checkstart.h"
#include "ui/check/choicedialogs.h"
#include "ui/check/errinfodialog.h"
#include "ui/check/hl7checkdialog.h"
#include "ui/check/inputlotnodialog.h"
#include "ui/check/linkedlist.h"
#include "ui/check/outputchipdialog.h"
#include "ui/check/panelscandialogs.h"
#include "ui/check/patientinformationdialog.h"
#include "ui/check/selectswatchtypedialog.h"
#include "ui/console/netsetdialog.h"
#include "ui/editor/projectdialog.h"
#include "ui/engineering/debugdialog.h"
#include "ui/engineering/touchscreentestdialog.h"
#include "ui/records/resultdialog.h"
#include "ui/records/uploadselectdialog.h"
#include "ui/result/tipdialog.h"
#include "ui/settings/datetimesetdialog.h"
#include "ui/settings/servicecode.h"
#include "ui/settings/systemsettingdialog.h"
#include "ui/settings/userverificationdialog.h"
#include "ui/update/deviceinfodialog.h"
#include "ui/update/dialogreboottip.h"
#include "ui/update/filemanagementdialog.h"
#include "ui/update/updateinfodialog.h"
#include "widgets/helpdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

// Starts as nullptr; nothing in this file assigns it.
MainWindow *g_mainwindow = nullptr;

namespace {
// Lamp colours: red is the start and "off" state, green "on", and blue only chamber state 1.
const char bkcolor_red[] = "background-color: rgb(255, 0, 0);";
const char bkcolor_green[] = "background-color: rgb(0, 255, 0);";
const char bkcolor_blue[] = "background-color: rgb(0, 0, 255);";

// cloudSeconds subtracts this before turning milliseconds into seconds, so start time, reboot
// record and "now" all share one base.
constexpr int kCloudOffsetMs = 28800000;
// rebootDue integer-divides second gaps by this, so a gap of 86 399 s still counts as zero days.
constexpr int kDaySeconds = 86400;
// Outside the engineering start only the clock refreshes, twice a minute.
constexpr int kNormalTickMs = 30000;
// In the engineering start each one-second tick also refreshes the temperatures and overlay.
constexpr int kEngineeringTickMs = 1000;
// 600 000 ms: calibration data is requested again every ten minutes after the one request made at
// construction.
constexpr int kCalibrateMs = 600000;
// A press on the Aging tile held longer than this, measured at release, opens the chamber in/out
// aging screen instead.
constexpr int kLongPressMs = 1000;
// Delay between showing the wait widget and starting extraction in Slots_Uptate.
constexpr int kUpdateDelayMs = 3000;
// Exit code handed to QCoreApplication::exit after a successful update.
constexpr int kUpdateRebootCode = 651;
// Clock position with no engineering overlay; setstatehide moves the clock back here.
const QPoint kClockPos(622, 13);
// Left of the temperatures of the status overlay, the account text beside it.
const QPoint kClockPosOverlay(276, 13);
// Account label position; showtemp switches to kUserPosOverlay while the temperature labels are
// visible.
const QPoint kUserPos(420, 13);
// Used while the temperatures occupy the right of the strip.
const QPoint kUserPosOverlay(110, 13);
// The engineering tiles, a pixel narrower than the main tiles' picture would
// make them, keep clear of the bottom edge; Help, Exit and Switch step a few
// pixels outwards in the engineering grid, so that no tile touches them.
const QSize kEngineeringTileSize(228, 65);

// One tile's form data: object name, geometry for the normal start, and only a top-left corner for
// the engineering grid, where the size comes from the tile itself or kEngineeringTileSize.
struct TileSpec
{
    // Becomes the tile's objectName in setupUi.
    const char *name;
    // Full geometry applied in setupUi for every start type.
    QRect normal;
    // Target of move() in MWinit for start type 1 only.
    QPoint engineering;
};

// Form geometry of the normal start and the engineering grid.
const TileSpec kTiles[] = {
        {"pushButton_NewCheck", {125, 210, 239, 75}, {131, 175}},
        {"pushButton_Quality", {435, 210, 239, 75}, {440, 175}},
        {"pushButton_Report", {125, 360, 239, 75}, {131, 270}},
        {"pushButton_Set", {435, 360, 239, 75}, {440, 270}},
        {"pushButton_Help", {668, 68, 68, 35}, {672, 68}},
        {"pushButton_Exit", {668, 500, 79, 35}, {672, 500}},
        {"pushButton_SwitchUser", {53, 500, 79, 35}, {48, 500}},
        {"pushButton_Debug", {130, 40, 229, 65}, {131, 80}},
        {"pushButton_Project", {440, 40, 229, 65}, {440, 80}},
        {"pushButton_debugAging", {130, 115, 229, 65}, {131, 365}},
        {"pushButton_Aging", {440, 115, 229, 65}, {440, 365}},
        {"pushButton_FM", {130, 450, 229, 65}, {132, 460}},
        {"pushButton_Net", {440, 450, 229, 65}, {440, 460}},
        {"pushButton_ErrInfo", {130, 530, 229, 65}, {132, 530}},
};

// Indexed with slanguage - 1 once it lies between Chinese and Korean, so the eight entries stay in
// range only if Chinese is 1 and Korean at most 8; value 2 gives "_english", so the Exit picture
// becomes ":/images/exit_english".
const char *const kLanguageSuffix[] = {"",         "_english",   "_russian", "_italiano",
                                       "_deutsch", "_portugues", "_spanish", "_korean"};
} // namespace

namespace Ui {
// Hand-built form: every widget is created with centralWidget as parent, so Qt's parent ownership
// frees them, while MainWindow deletes this object itself in its destructor.
class Main
{
public:
    QWidget *centralWidget = nullptr;
    QLabel *label = nullptr;
    QLabel *label_user = nullptr;
    TVXPushButton *pushButton_NewCheck = nullptr;
    TVXPushButton *pushButton_Quality = nullptr;
    TVXPushButton *pushButton_Report = nullptr;
    TVXPushButton *pushButton_Set = nullptr;
    TVXPushButton *pushButton_Help = nullptr;
    TVXPushButton *pushButton_Exit = nullptr;
    TVXPushButton *pushButton_SwitchUser = nullptr;
    TVXPushButton *pushButton_Debug = nullptr;
    TVXPushButton *pushButton_Project = nullptr;
    TVXPushButton *pushButton_debugAging = nullptr;
    TVXPushButton *pushButton_Aging = nullptr;
    TVXPushButton *pushButton_FM = nullptr;
    TVXPushButton *pushButton_Net = nullptr;
    TVXPushButton *pushButton_ErrInfo = nullptr;

    // Addresses of the named members, so setupUi can fill them in a loop and later code reach them
    // by index in kTiles order.
    TVXPushButton **tiles[14] = {&pushButton_NewCheck,   &pushButton_Quality, &pushButton_Report,
                                 &pushButton_Set,        &pushButton_Help,    &pushButton_Exit,
                                 &pushButton_SwitchUser, &pushButton_Debug,   &pushButton_Project,
                                 &pushButton_debugAging, &pushButton_Aging,   &pushButton_FM,
                                 &pushButton_Net,        &pushButton_ErrInfo};
    // The tiles that carry a caption on the main button picture.
    QList<TVXPushButton *> textTiles() const
    {
        // Help, Exit and SwitchUser are left out: translateLanguage gives them language-specific
        // pictures instead of a caption.
        return {pushButton_NewCheck, pushButton_Quality, pushButton_Report,     pushButton_Set,
                pushButton_Debug,    pushButton_Project, pushButton_debugAging, pushButton_Aging,
                pushButton_FM,       pushButton_Net,     pushButton_ErrInfo};
    }
    // The seven tiles shown only in start type 1; InitDialog fixes their size in every start type,
    // hidden or not.
    QList<TVXPushButton *> engineeringTiles() const
    {
        return {pushButton_Debug,      pushButton_Project, pushButton_Aging,  pushButton_FM,
                pushButton_debugAging, pushButton_Net,     pushButton_ErrInfo};
    }

    // Creates the two strip labels and all tiles at their normal geometry; which tiles show, and
    // where in the engineering grid, is settled later by MWinit.
    void setupUi(QMainWindow *main)
    {
        main->setObjectName(QStringLiteral("Main"));
        main->resize(800, 600);
        QFont font;
        font.setPointSize(14);
        font.setBold(true);
        main->setFont(font);
        // An empty style sheet, so only the child widgets' own sheets and the palette set in the
        // constructor apply.
        main->setStyleSheet(QString());
        centralWidget = new QWidget(main);
        centralWidget->setObjectName(QStringLiteral("centralWidget"));
        QFont small;
        small.setPointSize(9);
        label = new QLabel(centralWidget);
        label->setObjectName(QStringLiteral("label"));
        // Both labels are 161×21; InitDialog later replaces this 9-point font with Roboto 10 and
        // white text.
        label->setGeometry(QRect(kClockPos, QSize(161, 21)));
        label_user = new QLabel(centralWidget);
        label_user->setObjectName(QStringLiteral("label_user"));
        label_user->setGeometry(QRect(kUserPos, QSize(161, 21)));
        for (QLabel *l : {label, label_user}) {
            l->setFont(small);
            l->setStyleSheet(QStringLiteral("border-color: rgb(194, 193, 193);"));
            l->setAlignment(Qt::AlignCenter);
        }
        // Each new tile is written through tiles[i] into its named member, so the loop needs
        // kTiles and tiles in the same order.
        for (int i = 0; i < 14; ++i) {
            auto *tile = new TVXPushButton(centralWidget);
            tile->setObjectName(QLatin1String(kTiles[i].name));
            tile->setGeometry(kTiles[i].normal);
            *tiles[i] = tile;
        }
        main->setCentralWidget(centralWidget);
        main->setWindowTitle(QCoreApplication::translate("Main", "MainWindow"));
    }
};
} // namespace Ui

// Order matters here: setupUi must run before the handler table reads the tile pointers, and
// InitDialog must create the icons, temperature labels and lamps before paintEvent, showtemp or
// the lamp slots can run.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::Main)
    , m_clockTimer(new QTimer(this))
    , m_calibrateTimer(new QTimer(this))
{
    UiStyle::ensureResources();
    // Start type 1 is the engineering start; automatic download offers are accepted only outside
    // it.
    m_engineering = GlobalVariable::gs_starupType == 1;
    m_downloadOffers = !m_engineering;
    ui->setupUi(this);
    // Each tile's clicked signal maps to one MW slot; the Aging tile also gets a long-press path
    // through the event filter below.
    const std::pair<TVXPushButton *, void (MainWindow::*)()> handlers[] = {
            {ui->pushButton_NewCheck, &MainWindow::MWNewCheck},
            {ui->pushButton_Quality, &MainWindow::MWQCChk},
            {ui->pushButton_Report, &MainWindow::MWReport},
            {ui->pushButton_Set, &MainWindow::MWSet},
            {ui->pushButton_Help, &MainWindow::MWHelp},
            {ui->pushButton_Exit, &MainWindow::MWExit},
            {ui->pushButton_SwitchUser, &MainWindow::MWSwitchUser},
            {ui->pushButton_Debug, &MainWindow::MWDebug},
            {ui->pushButton_Project, &MainWindow::MWProject},
            {ui->pushButton_debugAging, &MainWindow::MWDebugAging},
            {ui->pushButton_Aging, &MainWindow::MWAging},
            {ui->pushButton_FM, &MainWindow::MWFM},
            {ui->pushButton_Net, &MainWindow::MWNet},
            {ui->pushButton_ErrInfo, &MainWindow::MWErrInfo},
    };
    // Structured binding over the table keeps tile and handler pairs side by side.
    for (const auto &[tile, slot] : handlers)
        connect(tile, &QPushButton::clicked, this, slot);
    InitDialog();

    // Shown only after InitDialog, whose setWindowFlags call would otherwise hide the window
    // again.
    showFullScreen();
    setFocusPolicy(Qt::NoFocus);
    // Lets eventFilter time presses on the Aging tile.
    ui->pushButton_Aging->installEventFilter(this);
    connect(this, &MainWindow::Signal_AgingButtonLongPressed, this,
            &MainWindow::MWChamberInOutAging);

    // The background is a pixmap brush on the window palette; autoFillBackground makes Qt paint it
    // before paintEvent draws the icons.
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, QPixmap(QStringLiteral(":images/mainwindow_background.png")));
    setPalette(pal);
    setAutoFillBackground(true);

    // Recorded in cloud seconds; since rebootDue also needs a full day since this value, no reboot
    // is offered on the first day after start-up.
    m_startTime = cloudSeconds(Clock::currentDateTime());
    qDebug() << "start time:" << m_startTime;
    // Fills the clock at once instead of after the first tick; the reboot check inside cannot fire
    // here because the gap to m_startTime is zero days.
    showtime();

    // The engineering lamps start from values read directly, then follow device signals; the
    // queued connections run the lamp updates from this window's event loop.
    if (m_engineering) {
        showtemp();
        showmotorsta(MotorCtl::Instance()->IsRotating());
        showchambersta(McuCtl::Instance()->GetChamberState());
        showhaspansta(McuCtl::Instance()->HasPanel());
        connect(Comdata::Instance(), &Comdata::Signal_ChamberChanged, this,
                &MainWindow::showchambersta, Qt::QueuedConnection);
        connect(McuCtl::Instance(), &McuCtl::Signal_HasPanel, this, &MainWindow::showhaspansta);
        connect(Comdata::Instance(), &Comdata::Signal_MotorRotate, this, &MainWindow::showmotorsta,
                Qt::QueuedConnection);
        connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::showtime);
        connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::showtemp);
        Clock::startTimer(m_clockTimer, kEngineeringTickMs);
    } else {
        // Outside engineering the temperatures are never polled, so the overlay labels stay
        // hidden.
        connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::showtime);
        Clock::startTimer(m_clockTimer, kNormalTickMs);
    }

    // May queue the sponge reminder, which opens once the event loop runs.
    remindSponge();
    DeviceSettingIni::Instance()->setVersion(2);

    // Created without a parent and kept in GlobalVariable::gs_watcher; reader plug and unplug
    // reach the two slots below.
    GlobalVariable::gs_watcher = new QDeviceWatcher;
    GlobalVariable::gs_watcher->appendEventReceiver(this);
    GlobalVariable::gs_watcher->start();
    connect(GlobalVariable::gs_watcher, &QDeviceWatcher::Signals_Added_QRmachine, this,
            &MainWindow::Slots_Added_QRmachine);
    connect(GlobalVariable::gs_watcher, &QDeviceWatcher::Signals_Removed_QRmachine, this,
            &MainWindow::Slots_Removed_QRmachine);
    // The LIS icon follows the link; its signals come from the link's thread.
    connect(SocketThread::Instance(), &SocketThread::connectsuccuss, this,
            QOverload<>::of(&MainWindow::update), Qt::QueuedConnection);
    // On disconnect as well, so paintEvent switches the LIS icon back.
    connect(SocketThread::Instance(), &SocketThread::netdisconnect, this,
            QOverload<>::of(&MainWindow::update), Qt::QueuedConnection);
    // Gives the WLAN icon a way to read the current link; when no WiFiConfig exists the output
    // strings are left unchanged.
    WifiSignalWidget::setConnectionSource([](QString *ssid, QString *signalText) {
        if (!WiFiConfig::exists())
            return;
        WifiMessage record;
        WiFiConfig::Instance()->getConnectWifiInfo(record);
        *ssid = record.ssid;
        *signalText = record.level;
    });
    // The cellular icon asks every 4000 ms; the link answers from its own thread.
    InternetOfThingsSignalWidget::setModemConnector([](InternetOfThingsSignalWidget *icon) {
        // Without the cellular link object the icon's requests are never answered.
        if (!Net3GConfigThread::exists())
            return;
        Net3GConfigThread *link = Net3GConfigThread::Instance();
        QObject::connect(icon, &InternetOfThingsSignalWidget::signal_getSignal, link,
                         &Net3GConfigThread::StartRead4GSignal, Qt::QueuedConnection);
        QObject::connect(link, &Net3GConfigThread::Signals_currentSignal, icon,
                         &InternetOfThingsSignalWidget::slots_currentSignal, Qt::QueuedConnection);
    });
    // UniqueConnection combined with the queued type keeps one connection even if this wiring runs
    // twice; each link change only repaints the icons.
    if (!m_engineering && Net3GConfigThread::exists())
        connect(Net3GConfigThread::Instance(), &Net3GConfigThread::Signals_3gConnected, this,
                &MainWindow::Slots_MQTT_state,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    if (!m_engineering && WiFiConfig::exists())
        connect(WiFiConfig::Instance(), &WiFiConfig::Signals_WiFiDHCP, this,
                &MainWindow::Slots_MQTT_state,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    // Only the normal start talks to MQTT and the update driver; an engineering start wires these
    // only indirectly, when MWAging starts the links in their own threads.
    if (!m_engineering) {
        QMqttInstance *link = QMqttInstance::Instance();
        connect(link, &QMqttInstance::Signals_MQTT_wifiDisconnected, this,
                &MainWindow::Slots_MQTT_state, Qt::UniqueConnection);
        connect(link, &QMqttInstance::Signals_MQTT_3gDisconnected, this,
                &MainWindow::Slots_MQTT_state, Qt::UniqueConnection);
        // The local-server start carries the session itself, without a WLAN or cellular link.
        connect(link, &QMqttInstance::Signals_MQTT_Connected, this, &MainWindow::Slots_MQTT_state,
                Qt::UniqueConnection);
        // Runs the start-up update check synchronously, so its prompts appear while the window is
        // still being built.
        Update();
        // A finished download is offered once the slot that announced it has returned.
        autoUpdateInstance *driver = autoUpdateInstance::Instance();
        connect(driver, &autoUpdateInstance::Signals_findNewVersion, this,
                &MainWindow::Slots_findNewVersion,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        // A version found over MQTT starts a download; the driver announces the finished download
        // through Signals_findNewVersion, which reaches Slots_findNewVersion.
        connect(link, qOverload<QString>(&QMqttInstance::Signals_findNewVersion), driver,
                qOverload<const QString &>(&autoUpdateInstance::startDownload),
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }

    // Created once and deleted in the destructor; the check flows start and stop it through
    // CheckStart.
    if (!m_speedRecord)
        m_speedRecord = new MotorSpeedRecord;

    // Opens a modal clock dialog during construction when the date looks unset.
    if (SystemClock::looksUnset(Clock::currentDateTime().date()))
        setDateTime();

    // The fan is stopped at start-up; the check flows start it again just before the panel check.
    TempCtl::Instance()->Fan_stop();
    // One request now, then one each kCalibrateMs through Slots_requestCalibrateData.
    CalibrateInfo::Instance()->requestCalibrateData();
    connect(m_calibrateTimer, &QTimer::timeout, this, &MainWindow::Slots_requestCalibrateData);
    Clock::startTimer(m_calibrateTimer, kCalibrateMs);
}

// Stops the speed recorder before deleting it, then releases the current tile screen and the six
// icon pixmaps, which have no parent.
MainWindow::~MainWindow()
{
    Stopspeedrecord();
    delete m_speedRecord;
    m_tileScreen.reset();
    for (QPixmap *icon : m_icons)
        delete icon;
    delete ui;
}

// Builds what the status strip needs: six icons, whose order paintEvent relies on, the tile
// pictures and sizes, three temperature labels and three lamps, all hidden until the engineering
// overlay is on.
void MainWindow::InitDialog()
{
    // Indices used by paintEvent: 0 WLAN on, 1 cellular on, 2 WLAN off, 3 cellular off, 4 LIS
    // connected, 5 LIS unconnected.
    static const char *const icons[]
            = {":/images/wifi.png",          ":/images/3g.png",
               ":/images/wifidis.png",       ":/images/3gdis.png",
               ":/images/LIS-connected.png", ":/images/LIS-unconnected.png"};
    for (int i = 0; i < 6; ++i)
        m_icons[i] = new QPixmap(QLatin1String(icons[i]));
    for (TVXPushButton *tile : ui->textTiles())
        tile->setPicName(QStringLiteral(":/images/mainbutton"));
    // The 228×65 size replaces the 229×65 form width in every start type.
    for (TVXPushButton *tile : ui->engineeringTiles())
        tile->setFixedSize(kEngineeringTileSize);
    MWinit();
    // setWindowFlags hides a widget, so this must come before showFullScreen in the constructor.
    setWindowFlags(Qt::Dialog);
    setGeometry(0, 0, 800, 600);

    // Lamp index 0 shows the motor, 1 the chamber and 2 the panel, matching showmotorsta,
    // showchambersta and showhaspansta; captions are fixed literals, not passed through tr.
    const int tempX[] = {440, 560, 680};
    const int lampX[] = {650, 700, 750};
    const char *const lampCaptions[] = {"电机转", "进出舱", "有无盘"};
    QFont tempFont(QStringLiteral("Roboto"), 14);
    tempFont.setBold(true);
    QFont lampFont(QStringLiteral("方正兰亭,Roboto"), 9);
    lampFont.setBold(true);
    for (int i = 0; i < 3; ++i) {
        m_tempLabels[i] = new QLabel(ui->centralWidget);
        m_tempLabels[i]->setGeometry(tempX[i], 0, 120, 30);
        m_tempLabels[i]->setFont(tempFont);
        m_tempLabels[i]->hide();
        m_lamps[i] = new QPushButton(QString::fromUtf8(lampCaptions[i]), ui->centralWidget);
        m_lamps[i]->setGeometry(lampX[i], 30, 50, 22);
        m_lamps[i]->setFont(lampFont);
        m_lamps[i]->setFocusPolicy(Qt::NoFocus);
        // Every lamp starts red until its first status call.
        m_lamps[i]->setStyleSheet(QLatin1String(bkcolor_red));
        m_lamps[i]->hide();
    }
    QPalette white;
    white.setColor(QPalette::WindowText, Qt::white);
    // White text over the background picture; this font replaces the 9-point one from setupUi.
    for (QLabel *l : {ui->label, ui->label_user}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(QFont(QStringLiteral("Roboto"), 10));
        l->setPalette(white);
    }
}

// Settles which tiles show for the current start type: 0 hides the engineering tiles, 1 shows them
// and moves all fourteen tiles to the engineering grid, and 3 disables new check and quality
// control and hides the engineering tiles; any other value leaves the tiles as setupUi made them.
void MainWindow::MWinit()
{
    for (TVXPushButton *tile : {ui->pushButton_NewCheck, ui->pushButton_Set, ui->pushButton_Report,
                                ui->pushButton_Exit, ui->pushButton_Quality, ui->pushButton_Help})
        tile->setVisible(true);
    // Account switching and the account label appear only when GetIsOpenInfo reports true.
    const bool login = SqliteInterface::Instance()->GetIsOpenInfo();
    ui->pushButton_SwitchUser->setVisible(login);
    ui->label_user->setVisible(login);
    switch (GlobalVariable::gs_starupType) {
    case 0:
        for (TVXPushButton *tile : ui->engineeringTiles())
            tile->setVisible(false);
        break;
    case 1:
        for (TVXPushButton *tile : ui->engineeringTiles())
            tile->setVisible(true);
        // Moves only the top-left corner; sizes stay as setupUi and InitDialog left them.
        for (int i = 0; i < 14; ++i)
            (*ui->tiles[i])->move(kTiles[i].engineering);
        break;
    case 3:
        for (TVXPushButton *tile : {ui->pushButton_NewCheck, ui->pushButton_Quality}) {
            tile->setEnabled(false);
            // The disabled tiles take the "_x" picture set, so their state can be seen.
            tile->setPicName(QStringLiteral(":/images/mainbutton_x"));
        }
        for (TVXPushButton *tile : ui->engineeringTiles())
            tile->setVisible(false);
        break;
    default:
        break;
    }
}

void MainWindow::setTranslator(QTranslator *translator)
{
    // Kept only to hand to SystemSettingDialog in MWSet.
    m_translator = translator;
}

void MainWindow::setLanguage(int language)
{
    // Values outside Chinese..Korean are ignored; no text is retranslated here, since that happens
    // on the LanguageChange event.
    if (language >= GlobalVariable::Chinese && language <= GlobalVariable::Korean)
        GlobalVariable::slanguage = language;
}

// Sets every caption and picture for the current slanguage; the engineering captions are fixed
// literals without tr, so they stay the same in every language.
void MainWindow::translateLanguage()
{
    ui->pushButton_Debug->setText(QStringLiteral("调  试"));
    ui->pushButton_Project->setText(QStringLiteral("工  程"));
    ui->pushButton_debugAging->setText(QStringLiteral("生产老化"));
    ui->pushButton_Aging->setText(QStringLiteral("老  化"));
    ui->pushButton_FM->setText(QStringLiteral("文件管理"));
    ui->pushButton_Net->setText(QStringLiteral("网络设置"));
    ui->pushButton_ErrInfo->setText(QStringLiteral("错误提示"));
    ui->pushButton_NewCheck->setText(tr("生化检测"));
    ui->pushButton_Quality->setText(tr("质控检测"));
    ui->pushButton_Report->setText(tr("结果查询"));
    ui->pushButton_Set->setText(tr("系统设置"));
    // Rebuilds the account label, which also goes through tr.
    Slots_SwitchUser();

    const int language = GlobalVariable::slanguage;
    if (language >= GlobalVariable::Chinese && language <= GlobalVariable::Korean) {
        // Same index rule as kLanguageSuffix: the first, empty suffix serves value 1.
        const QString suffix = QLatin1String(kLanguageSuffix[language - 1]);
        ui->pushButton_Exit->setPicName(QStringLiteral(":/images/exit") + suffix);
        ui->pushButton_Help->setPicName(QStringLiteral(":/images/help") + suffix);
        ui->pushButton_SwitchUser->setPicName(QStringLiteral(":/images/switchUser") + suffix);
    }
    // Chinese gets a 16-point font family list and the other languages Roboto 14, applied to the
    // captioned tiles only.
    const QFont font = language == GlobalVariable::Chinese
            ? QFont(QStringLiteral("方正兰亭,Roboto"), 16)
            : QFont(QStringLiteral("Roboto"), 14);
    for (TVXPushButton *tile : ui->textTiles())
        tile->setFont(font, false);
}

void MainWindow::changeEvent(QEvent *event)
{
    // Installing a translator posts LanguageChange, which retranslates the window; no other change
    // event is handled.
    if (event->type() == QEvent::LanguageChange)
        translateLanguage();
}

// Subtracts kCloudOffsetMs from the epoch milliseconds, then drops the remainder: 1 000 028 800
// 000 ms gives (1 000 028 800 000 − 28 800 000) / 1000 = 1 000 000 000 s.
qint64 MainWindow::cloudSeconds(const QDateTime &local)
{
    return (local.toMSecsSinceEpoch() - kCloudOffsetMs) / 1000;
}

// True only from 02:00 to 05:59, never while checking is true, and only when both the last
// recorded reboot and the program start lie at least one whole day back. Example at 03:10 with
// seconds 240 000, lastReboot 100 000 and startTime 150 000: 140 000 / 86 400 = 1 and 90 000 / 86
// 400 = 1, so the reboot is due.
bool MainWindow::rebootDue(const QDateTime &now, int lastReboot, qint64 startTime, bool checking)
{
    const int hour = now.time().hour();
    if (hour < 2 || hour > 5 || checking)
        return false;
    const qint64 seconds = cloudSeconds(now);
    return qAbs(seconds - lastReboot) / kDaySeconds >= 1
            && qAbs(seconds - startTime) / kDaySeconds >= 1;
}

// Decides the monthly sponge reminder and updates the record in place: an all-zero record takes
// the current month without a reminder, an earlier year or an earlier month in the same year takes
// the current month and reminds, and the same month or a later stored month is left alone.
// Example: stored year Y−1 month 11 and today year Y month 2 gives year Y month 2 and true.
bool MainWindow::spongeReminderDue(Sponge &stored, const QDate &today)
{
    if (stored.year == 0 && stored.month == 0) {
        stored = {today.year(), today.month()};
        return false;
    }
    if (stored.year < today.year()) {
        stored = {today.year(), today.month()};
        return true;
    }
    if (stored.year == today.year() && stored.month < today.month()) {
        stored.month = today.month();
        return true;
    }
    return false;
}

// Busy when the biocheck flag is set, any CheckFlow is alive, or a result, upload-select or
// device-info window is visible at top level; showtime then holds back the reboot prompt.
bool MainWindow::checkRunning() const
{
    if (GlobalVariable::biocheck || m_checkFlows > 0)
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](QWidget *w) {
        return w->isVisible()
                && (qobject_cast<ResultDialog *>(w) || qobject_cast<UploadSelectDialog *>(w)
                    || qobject_cast<DeviceInfoDialog *>(w));
    });
}

// Refreshes the clock in a language-dependent format, then offers the night-time reboot when
// rebootDue allows it.
void MainWindow::showtime()
{
    const QDateTime now = Clock::currentDateTime();
    ui->label->setText(now.toString(GlobalVariable::slanguage == GlobalVariable::Chinese
                                            ? QStringLiteral("yyyy-MM-dd HH:mm")
                                            : QStringLiteral("dd/MM/yyyy HH:mm")));
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    if (!rebootDue(now, settings->getReboottime(), m_startTime, checkRunning()))
        return;
    // Stored first: a declined warning comes back a day later at the earliest.
    settings->setReboottime(int(cloudSeconds(now)));
    // Never a reboot the operator was not warned of; a cancel waits for the next day.
    auto *tip = new DialogRebootTip(this);
    // A result of 1 is QDialog::Accepted; anything else leaves the device running until the next
    // day.
    const int answer = tip->exec();
    tip->deleteLater();
    if (answer != 1)
        return;
    // sync flushes pending disk writes before the reboot.
    CommandRunner::run(QStringLiteral("sync"));
    CommandRunner::run(QStringLiteral("reboot"));
}

// Scope guard on the check flows: while any instance lives, m_checkFlows stays above zero and
// checkRunning reports busy.
MainWindow::CheckFlow::CheckFlow(MainWindow *window)
    : m_window(window)
{
    ++m_window->m_checkFlows;
}

MainWindow::CheckFlow::~CheckFlow()
{
    // A reboot held back by the check is looked at again once idle.
    if (--m_window->m_checkFlows == 0)
        QTimer::singleShot(0, m_window, &MainWindow::showtime);
}

// Only the engineering start polls this. It caches the three readings; with m_overlay set it shows
// the labels, and the lamps the first time a label is found hidden, and updates the text; without
// the overlay it hides them. The account label then moves beside whatever space the temperatures
// leave.
void MainWindow::showtemp()
{
    const TempValues t = TempCtl::Instance()->GetTemp();
    m_lastTemps[0] = t.temp1;
    m_lastTemps[1] = t.temp2;
    m_lastTemps[2] = t.temp3;
    for (int i = 0; i < 3; ++i) {
        if (m_overlay) {
            if (m_tempLabels[i]->isHidden()) {
                m_tempLabels[i]->show();
                for (QPushButton *lamp : m_lamps)
                    lamp->show();
            }
            m_tempLabels[i]->setText(TempCtl::displayText(m_lastTemps[i]));
        } else if (m_tempLabels[i]->isVisible()) {
            m_tempLabels[i]->hide();
            for (QPushButton *lamp : m_lamps)
                lamp->hide();
        }
    }
    // Reads the first label's state after the loop, so the move follows the state set on this
    // tick.
    ui->label_user->move(m_tempLabels[0]->isHidden() ? kUserPos : kUserPosOverlay);
}

// A running motor also refreshes the panel lamp, since a rotating panel reports its presence at
// the same moment.
void MainWindow::showmotorsta(bool running)
{
    m_lamps[0]->setStyleSheet(QLatin1String(running ? bkcolor_green : bkcolor_red));
    if (running)
        showhaspansta(McuCtl::Instance()->HasPanel());
}

void MainWindow::showchambersta(uchar state)
{
    // State 1 is blue, 0 green, and any other value red.
    m_lamps[1]->setStyleSheet(QLatin1String(state == 1           ? bkcolor_blue
                                                    : state == 0 ? bkcolor_green
                                                                 : bkcolor_red));
}

void MainWindow::showhaspansta(bool present)
{
    m_lamps[2]->setStyleSheet(QLatin1String(present ? bkcolor_green : bkcolor_red));
}

// Writes the record back only when spongeReminderDue changed it, so an unchanged month causes no
// settings write.
void MainWindow::remindSponge()
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    Sponge sponge = settings->getSpongetips();
    const Sponge before = sponge;
    const bool due = spongeReminderDue(sponge, Clock::currentDateTime().date());
    if (sponge.year != before.year || sponge.month != before.month)
        settings->setSpongetips(sponge);
    if (!due)
        return;
    // Opened from the window's event loop, once the window is up behind it.
    QTimer::singleShot(0, this, [] {
        // Stack dialog without a parent, run modally from the deferred call.
        TipDialog tip(QStringLiteral("Sponge"), 0, nullptr);
        tip.exec();
    });
}

void MainWindow::setDateTime()
{
    // Inside the window's construction: the window is complete only once the
    // clock has been set.
    auto *dialog = new DateTimeSetDialog(1, this);
    // Modal; deleteLater frees the dialog once control is back in an event loop.
    dialog->exec();
    dialog->deleteLater();
}

// Draws the network icons over the background after the base painting. Net type 0 shows WLAN on
// and, only in Chinese, cellular off; type 1 shows WLAN off and cellular on; any other value shows
// WLAN off and, only in Chinese, cellular off. The LIS icon follows SocketThread's bConnected.
void MainWindow::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    QPainter painter(this);
    const bool chinese = GlobalVariable::slanguage == GlobalVariable::Chinese;
    switch (GlobalVariable::gs_nettype.load()) {
    case 0:
        painter.drawPixmap(70, 78, *m_icons[0]);
        if (chinese)
            painter.drawPixmap(104, 78, *m_icons[3]);
        break;
    case 1:
        painter.drawPixmap(70, 78, *m_icons[2]);
        painter.drawPixmap(104, 78, *m_icons[1]);
        break;
    default:
        painter.drawPixmap(70, 78, *m_icons[2]);
        if (chinese)
            painter.drawPixmap(104, 78, *m_icons[3]);
        break;
    }
    painter.drawPixmap(36, 78, *m_icons[SocketThread::Instance()->bConnected ? 4 : 5]);
}

// A press on the Aging tile starts the press timer; a release more than kLongPressMs later emits
// the long-press signal and is swallowed, so the button never sees that release and its clicked
// signal, which opens MWAging, does not fire. Shorter presses pass through unchanged.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->pushButton_Aging) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressTimer.start();
        } else if (event->type() == QEvent::MouseButtonRelease && m_pressTimer.isValid()
                   && m_pressTimer.elapsed() > kLongPressMs) {
            // Invalidated so that a further release without a new press is not taken as another
            // long press.
            m_pressTimer.invalidate();
            emit Signal_AgingButtonLongPressed();
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Slots_Added_QRmachine()
{
    // Readers are set up only when the map is empty, so a second plug-in event does not create
    // them again.
    if (QRCtrl::GQRCtrlMap.isEmpty())
        QRCtrl::InitQRCtrl();
    update();
}

void MainWindow::Slots_Removed_QRmachine()
{
    // Only a map of exactly one reader is emptied; with several entries nothing is removed.
    if (QRCtrl::GQRCtrlMap.size() == 1) {
        delete QRCtrl::GQRCtrlMap.first();
        QRCtrl::GQRCtrlMap.clear();
    }
    update();
}

// Keeps one tile screen at a time: reset releases the previous one held here before the new one is
// shown.
void MainWindow::showTile(QDialog *dialog)
{
    m_tileScreen.reset(dialog);
    dialog->setVisible(true);
}

namespace {
// Common runner handed to the CheckStart helpers, so every dialog in a flow is run through the
// same call.
int execDialog(QDialog &dialog)
{
    return dialog.exec();
}
} // namespace

void MainWindow::setTilesEnabled(bool enabled)
{
    // All fourteen tiles, hidden or not.
    for (TVXPushButton **tile : ui->tiles)
        (*tile)->setEnabled(enabled);
}

// Tiles are disabled while the code prompt is up, so no other flow can start behind it; acceptance
// also clears the stored check-error flag.
bool MainWindow::serviceCodeAccepted()
{
    setTilesEnabled(false);
    // A prompt closed without its button refuses as a wrong code does.
    const bool accepted = ServiceCode::ask(this, true);
    if (accepted)
        DeviceSettingIni::Instance()->setCheckerror(0);
    setTilesEnabled(true);
    return accepted;
}

bool MainWindow::ChkCameraExist()
{
    return CheckStart::readersUsable();
}

void MainWindow::InsertLinkedList(QDialog *dialog)
{
    LinkedList::append(m_head, dialog);
}

// Converts the panel check to 1 or 0; the speed recorder and the run folder from the current flow
// go with it.
int MainWindow::CheckPanel()
{
    return CheckStart::checkPanel(m_speedRecord, m_runFolder) ? 1 : 0;
}

// Starts recording into the current run folder only if the recorder exists and is not already
// running.
void MainWindow::Startspeedrecord()
{
    if (m_speedRecord && !m_speedRecord->isRunning())
        m_speedRecord->Start(m_runFolder);
}

// New patient check. The CheckFlow guard holds the reboot prompt back for the whole method,
// including the worklist dialog. Firmware, stores and, in Chinese with the check-error flag at 1,
// the service code must pass first. With no worklist patients the interactive patientCheck runs;
// otherwise the HL7 worklist receives orders from all four links.
void MainWindow::MWNewCheck()
{
    const CheckFlow flow(this);
    stopDownloadOffers();
    if (!CheckStart::firmwareAccepted(this, execDialog))
        return;
    if (!CheckStart::storesUsable(this, execDialog))
        return;
    if (GlobalVariable::slanguage == GlobalVariable::Chinese
        && DeviceSettingIni::Instance()->getCheckerror() == 1 && !serviceCodeAccepted())
        return;
    CalibrateInfo::Instance()->requestCalibrateData();
    if (GlobalVariable::patientvec.isEmpty()) {
        patientCheck();
        return;
    }
    const CheckStart::RetestAside aside;
    HL7CheckDialog worklist(this);
    for (QObject *link :
         std::initializer_list<QObject *> {pcconnect::Instance(), SocketThread::Instance(),
                                           BlueTooth::Instance(), BluetoothConnect::Instance()})
        worklist.connectOrders(link);
    worklist.exec();
}

void MainWindow::patientCheck()
{
    // A retest is a pass started while critical items remain; it skips the sample-type and sex
    // screens.
    const bool retest = !GlobalVariable::g_mapCriticalItems.isEmpty();
    qDebug() << QStringLiteral("patientCheck bRetest = %1").arg(int(retest));
    // Each pass builds its own list in m_head; end() restores the caller's list on every exit
    // path.
    LinkedList *const outerHead = m_head; // a retest runs inside the first check's walk
    m_head = nullptr;

    CheckStart::paperCheck(this, execDialog);

    ProjectInfo project;
    QVector<CorrectInfo> corrections;
    int first = 0;
    int lot = 0;
    CheckStart::resetState(retest);

    const auto end = [&] { m_head = outerHead; };
    if (!retest) {
        SampleTypeSelect offer = DeviceSettingIni::Instance()->getSampleTypeSelect();
        // When only whole blood is offered it is set directly, with sample type 2, and no
        // selection screen is shown.
        if (offer.WholeBlood == 1 && offer.Serum == 0 && offer.Plasma == 0) {
            GlobalVariable::spatient.setSwatchType(tr("全血"));
            GlobalVariable::ssampletype = 2;
        } else {
            if (CheckStart::runOnce(new SelectSwatchTypeDialog(offer, this), execDialog)
                != QDialog::Accepted)
                return end();
        }
    }

    // A missing reader stops the flow before the scan dialog is built.
    if (!ChkCameraExist()) {
        CheckStart::readerFault(this, execDialog);
        return end();
    }
    {
        PanelScanDialog *scan = CheckStart::scanDialog(first, lot, project, corrections, this);
        // A null scan dialog is reported as the same reader fault.
        if (!scan) {
            CheckStart::readerFault(this, execDialog);
            return end();
        }
        if (CheckStart::runOnce(scan, execDialog) != QDialog::Accepted)
            return end();
    }
    CheckStart::loadingHelp(this, execDialog);

    if (!retest) {
        if (CheckStart::runOnce(new SelectSexDialog(0, this), execDialog) != 1)
            return end();
    }

    GlobalVariable::sanalyzeresult.setDateTime(Clock::currentDateTime());
    // The run folder is taken from the scanned project, before the chamber opens.
    m_runFolder = CheckStart::dataFolder(project);

    const MiQC::Devices dev = MiQC::devices();
    // The chamber goes out before the chip-output screen and the fan starts only once that screen
    // is accepted.
    dev.mcu->Chamber_Out();
    if (CheckStart::runOnce(new OutputChipDialog(GlobalVariable::PatientSample, this), execDialog)
        != QDialog::Accepted)
        return end();
    dev.temp->Fan_start();
    // A failed panel check ends the pass with the speed recorder stopped.
    if (!CheckPanel()) {
        Stopspeedrecord();
        return end();
    }

    // Set before the check screen exists, so checkRunning reports busy from here.
    GlobalVariable::biocheck = true;
    QSharedPointer<CheckDialog> check(new CheckDialog(lot, corrections, project,
                                                      GlobalVariable::PatientSample, this,
                                                      CheckStart::runDevices()));
    // The recorder stops when the check's worker reports its end.
    connect(check.data(), &CheckDialog::trdfinished, this, &MainWindow::Stopspeedrecord);
    if (UiStyle::isChinese() && IDCardCtl::Instance()->isOpen())
        IDCardCtl::Instance()->Start();
    // QPointer, because the check's finished signal deletes the patient screen with deleteLater
    // and the pointer must then read null.
    QPointer<PatientInformationDialog> patient
            = new PatientInformationDialog(*check->run(), project, this);
    connect(check.data(), &CheckDialog::finished, patient.data(), &QObject::deleteLater);
    check->setEntryScreen(patient);

    // The walk runs the patient screen first, then the check screen, and reports whether the run
    // completed; the list is released right after.
    InsertLinkedList(patient);
    InsertLinkedList(check.data());
    LinkedList *const head = m_head;
    bool finished = LinkedList::walk(head, execDialog);
    LinkedList::release(head);
    m_head = nullptr;
    if (!finished && !check->hasEnded()) {
        // The patient screen was left another way than Next (Escape): the run
        // goes on to its result and record all the same.
        execDialog(*check);
        finished = GlobalVariable::sfinish;
    }
    // Critical items left by this run start another pass, as a retest.
    if (finished) {
        const bool again = !GlobalVariable::g_mapCriticalItems.isEmpty();
        qDebug() << QStringLiteral("%1::%2 bNeedRetest = %3")
                            .arg(QLatin1String("patientCheck"))
                            .arg(__LINE__)
                            .arg(int(again));
        if (again)
            patientCheck();
    }
    delete patient.data(); // null once the check screen has finished
    end();
}

// Quality-control check: same guards and scan sequence as the patient flow, after a confirmation
// box, with a control-type screen instead of sample type and sex, and a lot-number screen in place
// of the patient screen.
void MainWindow::MWQCChk()
{
    const CheckFlow flow(this);
    stopDownloadOffers();
    if (!CheckStart::firmwareAccepted(this, execDialog))
        return;
    if (!CheckStart::storesUsable(this, execDialog))
        return;
    const CheckStart::RetestAside aside;
    {
        myMessageBoxtwo ask(tr("确认进行质控检测？"), 2, tr("如做生化检测请返回主界面"), QString(),
                            this);
        ask.setcolor();
        if (ask.exec() != QDialog::Accepted)
            return;
    }
    CalibrateInfo::Instance()->requestCalibrateData();

    ProjectInfo project;
    QVector<CorrectInfo> corrections;
    int first = 0;
    int lot = 0;
    // false: a quality-control run is never treated as a retest.
    CheckStart::resetState(false);
    if (CheckStart::runOnce(new SelectControlTypeDialog(this), execDialog) != QDialog::Accepted)
        return;
    if (!ChkCameraExist()) {
        CheckStart::readerFault(this, execDialog);
        return;
    }
    {
        PanelScanDialog *scan = CheckStart::scanDialog(first, lot, project, corrections, this);
        if (!scan) {
            CheckStart::readerFault(this, execDialog);
            return;
        }
        if (CheckStart::runOnce(scan, execDialog) != QDialog::Accepted)
            return;
    }
    CheckStart::loadingHelp(this, execDialog);

    // Here the chamber goes out before the date and run folder are set, unlike the patient flow.
    const MiQC::Devices dev = MiQC::devices();
    dev.mcu->Chamber_Out();
    GlobalVariable::sanalyzeresult.setDateTime(Clock::currentDateTime());
    m_runFolder = CheckStart::dataFolder(project);
    if (CheckStart::runOnce(new OutputChipDialog(GlobalVariable::QualityControl, this), execDialog)
        != QDialog::Accepted)
        return;
    dev.temp->Fan_start();
    if (!CheckPanel()) {
        Stopspeedrecord();
        return;
    }

    GlobalVariable::biocheck = true;
    QSharedPointer<CheckDialog> check(new CheckDialog(lot, corrections, project,
                                                      GlobalVariable::QualityControl, this,
                                                      CheckStart::runDevices()));
    connect(check.data(), &CheckDialog::trdfinished, this, &MainWindow::Stopspeedrecord);
    // The check's finished signal closes the lot screen, which ends its exec below.
    QSharedPointer<InputLOTNODialog> lotScreen(new InputLOTNODialog(*check->run(), this));
    connect(check.data(), &CheckDialog::finished, lotScreen.data(), &QWidget::close);
    check->setEntryScreen(lotScreen.data());
    lotScreen->exec();
    // However the lot screen was left, a run that goes on ends in its record.
    if (!check->hasEnded())
        check->exec();
}

void MainWindow::MWHelp()
{
    // Help replaces whichever tile screen is held.
    showTile(new HelpDialog(this));
}

void MainWindow::MWNet()
{
    // The console is an engineering screen: only the engineering start offers it.
    if (DeviceSettingIni::Instance()->getdebug() == 1) {
        if (m_engineering)
            openConsole();
        return;
    }
    // Deletes itself when it closes.
    (new TouchScreenTestDialog(this))->show();
}

void MainWindow::openConsole()
{
    // Clock to the overlay position; the next showtemp tick shows temperatures and lamps.
    ui->label->move(kClockPosOverlay);
    m_overlay = true;
    auto *console = new netsetDialog(this);
    // The console's exit signal turns the overlay off again.
    connect(console, &netsetDialog::exitnetdialog, this, &MainWindow::setstatehide);
    showTile(console);
}

// Turns the overlay on and opens the debug screen without making it the held tile screen;
// debugScreen returns the pointer kept here.
void MainWindow::MWDebug()
{
    ui->label->move(kClockPosOverlay);
    m_overlay = true;
    // The screen deletes itself on exit; the main window only looks at it.
    m_debugDialog = new DebugDialog(this);
    connect(m_debugDialog.data(), &DebugDialog::exitdebugdialog, this, &MainWindow::setstatehide);
    m_debugDialog->show();
}

DebugDialog *MainWindow::debugScreen() const
{
    return m_debugDialog;
}

// Turns the overlay on and opens the project editor as the held tile screen.
void MainWindow::MWProject()
{
    ui->label->move(kClockPosOverlay);
    m_overlay = true;
    // The previous editor, closed, goes when the new one takes its place.
    auto *editor = new ProjectDialog(this);
    connect(editor, &ProjectDialog::exitprojectdialog, this, &MainWindow::setstatehide);
    showTile(editor);
}

// Same overlay and tile-screen path for the production aging menu.
void MainWindow::MWDebugAging()
{
    ui->label->move(kClockPosOverlay);
    m_overlay = true;
    auto *menu = new DebugAgingDialog(this);
    connect(menu, &DebugAgingDialog::exitdebugagingdialog, this, &MainWindow::setstatehide);
    showTile(menu);
}

// Starts the MQTT, WLAN and cellular links in their own threads first, since an engineering start
// does not wire them in the constructor; the aging screen is also published in gs_dlg_aging.
void MainWindow::MWAging()
{
    QMqttInstance::startInOwnThread();
    WiFiConfig::startInOwnThread();
    Net3GConfigThread::startInOwnThread();
    ui->label->move(kClockPosOverlay);
    m_overlay = true;
    auto *aging = new AgingDialog(this);
    gs_dlg_aging = aging;
    connect(aging, &AgingDialog::exitagingdialog, this, &MainWindow::setstatehide);
    showTile(aging);
}

// Reached only by the long press; no exit signal is connected here, so the overlay stays on until
// another screen calls setstatehide.
void MainWindow::MWChamberInOutAging()
{
    ui->label->move(kClockPosOverlay);
    m_overlay = true;
    showTile(new ChamberInOutAgingDialog(this));
}

// Clock back to its place; the next showtemp tick hides temperatures and lamps and moves the
// account label back.
void MainWindow::setstatehide()
{
    ui->label->move(kClockPos);
    m_overlay = false;
}

void MainWindow::MWReport()
{
    // Deletes itself on close; while visible, checkRunning holds the reboot prompt back.
    auto *records = new ResultDialog(this);
    records->setAttribute(Qt::WA_DeleteOnClose);
    records->show();
}

void MainWindow::MWSet()
{
    // The stored translator lets the settings screen switch languages.
    showTile(new SystemSettingDialog(m_translator, this));
}

void MainWindow::MWFM()
{
    // Held apart from the tile screen; a new one replaces the previous file manager.
    m_fileManager.reset(new FileManagementDialog(this));
    m_fileManager->show();
}

void MainWindow::MWSwitchUser()
{
    // Covers the whole screen without a way back: it goes by a log-in.
    auto *dialog = new UserVerificationDialog(this);
    // A completed log-in refreshes the account label through Slots_SwitchUser.
    connect(dialog, &UserVerificationDialog::switchUser, this, &MainWindow::Slots_SwitchUser);
    // The deleteLater deleter frees a replaced dialog from the event loop instead of at once.
    m_switchUser.reset(dialog, &QObject::deleteLater);
    dialog->show();
}

void MainWindow::MWErrInfo()
{
    // Modal, then freed through deleteLater.
    auto *dialog = new ErrInfoDialog(this);
    dialog->exec();
    dialog->deleteLater();
}

void MainWindow::Slots_SwitchUser()
{
    // Account text from the globally stored log-in user.
    ui->label_user->setText(tr("账户") + tr("：") + GlobalVariable::g_LoginUser.name);
}

void MainWindow::MWExit()
{
    // Only an accepted confirmation goes on to shutdown.
    myMessageBox box(tr("是否退出程序并关机？"), 2, QString(), this);
    if (box.exec() != QDialog::Accepted)
        return;
    // The strip labels are hidden before the shutdown starts.
    ui->label->hide();
    ui->label_user->hide();
    shutdown();
}

void MainWindow::shutdown()
{
    MiQC::shutdown();
}

void MainWindow::Stopspeedrecord()
{
    // Stops the speed recorder through CheckStart; reached from a failed panel check, the check's
    // worker end and the destructor.
    CheckStart::stopRecorder(m_speedRecord);
}

void MainWindow::Slots_MQTT_state()
{
    // repaint, unlike update, redraws at once, so the new icon shows even while other work
    // follows.
    repaint();
}

void MainWindow::Slots_requestCalibrateData()
{
    CalibrateInfo::Instance()->requestCalibrateData();
}

// Decides the start-up offer from state alone, with no dialogs or writes. A recorded software
// version takes priority over a 747 firmware record, which takes priority over an FPGA record. The
// result names the type, the package file and its expected digest, or asks to clear packages, or
// reports the software as already installed.
MainWindow::UpdateOffer MainWindow::startupUpdateOffer(const UpdateState &state)
{
    using namespace UpdatePackages;
    UpdateOffer offer;
    const auto exists = [&state](const QString &file) {
        return QFileInfo(QDir(state.dir).filePath(file)).isFile();
    };
    // Software: a package found in the directory and newer than the running version is offered
    // with its digest; otherwise the default package is offered when the recorded version beats
    // the release number and the file exists; otherwise there is nothing to offer and the packages
    // are cleared.
    if (!state.soft.isEmpty()) {
        const bool chinese = state.language == 1;
        const UpdatesFile found
                = findUpdateFile(state.dir, QStringLiteral("VK7"), QStringLiteral("ORBEXA"),
                                 chinese ? QStringLiteral("ZH") : QStringLiteral("EN"));
        const QString file = chinese ? QStringLiteral("VantorialK7_arm_zh.7z")
                                     : QStringLiteral("VantorialK7_arm_en.7z");
        if (!found.isEmpty() && isNewerVersion(found.version, runningSoftwareVersion())) {
            offer = {1, found.fileName, found.md5, false, false};
        } else if (isNewerVersion(state.soft, releaseNumber()) && exists(file)) {
            offer = {1, file, QString(), false, false};
        } else {
            offer.clearPackages = true;
            return offer;
        }
        // The version alone does not tell a package the install already put
        // in place (a cut before it removed the package): the digest does.
        const QString digest = offer.check.isEmpty() ? state.listedDigest : offer.check;
        if (!digest.isEmpty()
            && digest.compare(fileDigest(state.runningProgram), Qt::CaseInsensitive) == 0)
            offer = {0, QString(), QString(), true, true};
        return offer;
    }
    int type = 0;
    QString kind, file, recorded, running;
    // The 747 record is looked at before the FPGA record; FPGA type 2 selects the LA package name
    // and kind.
    if (!state.h747.isEmpty()) {
        type = 2;
        kind = QStringLiteral("VMCU");
        file = QStringLiteral("Vantorial_747.7z");
        recorded = state.h747;
        running = state.running747;
    } else if (!state.fpga.isEmpty()) {
        const bool la = state.fpgaType == 2;
        type = 3;
        kind = la ? QStringLiteral("VFPGALA") : QStringLiteral("VFPGA");
        file = la ? QStringLiteral("Vantorial_FPGA_LA.7z") : QStringLiteral("Vantorial_FPGA.7z");
        recorded = state.fpga;
        running = state.runningFpga;
    } else {
        offer.clearPackages = true;
        return offer;
    }
    // A recorded hardware download whose file is gone is no offer, and
    // nothing is deleted for it.
    const UpdatesFile found = findUpdateFile(state.dir, kind, QString(), QString());
    QString check;
    // A found package replaces the default file name and supplies the digest to check.
    if (!found.isEmpty()) {
        file = found.fileName;
        check = found.md5;
    }
    // Firmware and FPGA versions compare as numbers without their dots.
    const bool due = (!found.isEmpty() && plainVersion(found.version) > plainVersion(running))
            || (plainVersion(recorded) > plainVersion(running) && exists(file));
    // When not due the offer keeps type 0 and clearPackages false, so Update neither asks nor
    // deletes.
    if (due)
        offer = {type, file, check, false, false};
    return offer;
}

QString MainWindow::updateOfferText(int type)
{
    // Type 1 is software, 2 the 747 firmware and 3 the FPGA; any other value gets the generic
    // text.
    switch (type) {
    case 1:
        return tr("软件发现新版本,请更新");
    case 2:
        return tr("硬件1发现新版本,请更新");
    case 3:
        return tr("硬件2发现新版本,请更新");
    default:
        return tr("发现新版本,请更新");
    }
}

// Collects the stored records, running versions and listed digest into UpdateState, applies
// startupUpdateOffer, and acts on it.
void MainWindow::Update()
{
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    UpdateState state;
    state.dir = QDir::currentPath();
    state.soft = settings->getUpdate_soft();
    state.h747 = settings->getUpdate_h747();
    state.fpga = settings->getUpdate_FPGA();
    state.language = GlobalVariable::slanguage;
    state.running747 = TempCtl::Instance()->Get747Version();
    state.runningFpga = McuCtl::Instance()->fpgaVersion.value();
    state.fpgaType = settings->getFPGA();
    state.runningProgram = QCoreApplication::applicationFilePath();
    state.listedDigest = UpdateSoftConfiguration().getValue(
            GlobalVariable::slanguage == 1 ? QStringLiteral("md5_zh") : QStringLiteral("md5_en"),
            QStringLiteral("Vantorial2"), QStringLiteral("K7soft"));
    const UpdateOffer offer = startupUpdateOffer(state);
    // The already-installed case also clears the software record, so the next start does not ask
    // again.
    if (offer.installed) {
        qDebug() << "update finished at start-up: the waiting program package is the one running";
        settings->setUpdate_soft(QString());
        settings->setUpdate_softsize(0);
    }
    // Clearing the packages ends the check, even when installed was also set.
    if (offer.clearPackages) {
        updateInterface::Clear7zFiles();
        return;
    }
    if (offer.type == 0)
        return;
    qDebug() << "update offered:" << offer.type << offer.file;
    // The offer is carried out only after the operator accepts it.
    if (askUpdate(offer.type, updateOfferText(offer.type)))
        confirmUpdate(offer.type, offer.file, offer.check, true);
}

// Software with a changelog gets the full update dialog; otherwise software notes come from the
// configuration's "ch" value. Empty notes give a plain box, any notes a two-part box that shows
// them.
bool MainWindow::askUpdate(int type, const QString &heading)
{
    QString notes;
    if (type == 1 && updateInterface::SetChangelog(notes)) {
        UpdateInfoDialog dialog(heading, notes, this);
        return dialog.exec() == QDialog::Accepted;
    }
    if (type == 1) {
        notes = UpdateSoftConfiguration().getValue(
                QStringLiteral("ch"), QStringLiteral("Vantorial2"), QStringLiteral("K7soft"));
    }
    if (notes.isEmpty()) {
        myMessageBox box(heading, 1, QString());
        return box.exec() == QDialog::Accepted;
    }
    myMessageBoxtwo box(heading, 1);
    box.setprompt(notes, 1);
    return box.exec() == QDialog::Accepted;
}

// Only the first announced download is offered in a run, and none in the engineering start, where
// m_downloadOffers starts false; an unknown type gives an empty name before the text.
void MainWindow::Slots_findNewVersion(int type)
{
    if (!m_downloadOffers)
        return;
    m_downloadOffers = false;
    m_updateType = type;
    QString name;
    if (type == 1)
        name = tr("软件");
    else if (type == 2)
        name = tr("硬件1");
    else if (type == 3)
        name = tr("硬件2");
    if (askUpdate(type, name + tr("发现新版本,请更新")))
        confirmUpdate(type, QString(), QString(), false);
}

// The wait widget has no parent and is painted at once through processEvents; a start-up offer
// also passes the package name and expected digest to the update engine; extraction starts
// kUpdateDelayMs later.
void MainWindow::confirmUpdate(int type, const QString &file, const QString &check, bool startup)
{
    m_updateType = type;
    m_updateWait = new PleaseWaitWidget(tr("请等待"), 0, nullptr);
    m_updateWait->show();
    QCoreApplication::processEvents();
    if (startup) {
        // The package waiting on disk, with the digest its cloud name carries.
        updateInterface *engine = updateInterface::Instance();
        engine->m_packageName = file;
        engine->m_expectedMd5 = check;
    }
    Clock::singleShot(kUpdateDelayMs, this, [this] { Slots_Uptate(); });
}

void MainWindow::Slots_Uptate()
{
    autoUpdateInstance *driver = autoUpdateInstance::Instance();
    // UniqueConnection keeps one handler per signal however many updates run.
    connect(driver, &autoUpdateInstance::Signals_updateSuccessed, this,
            &MainWindow::Slots_updateSuccessed, Qt::UniqueConnection);
    connect(driver, &autoUpdateInstance::Signals_updateFailed, this,
            &MainWindow::Slots_updateFailed, Qt::UniqueConnection);
    // A type outside the update range only closes the wait widget.
    if (m_updateType < Update_Soft || m_updateType > Update_FPGA) {
        if (m_updateWait) {
            m_updateWait->close();
            m_updateWait = nullptr;
        }
        return;
    }
    // The driver extracts the package and checks its digest, then reports through the success or
    // failure signal.
    driver->extractAndCheMd5File(updateType(m_updateType));
}

void MainWindow::Slots_updateSuccessed(int type)
{
    updateEnded(type, true);
}

void MainWindow::Slots_updateFailed(int type)
{
    updateEnded(type, false);
}

// Shows the result, clears the stored record and size for that type even after a failure, so the
// next start does not offer the same package, closes the wait widget, and on success leaves the
// event loop with kUpdateRebootCode.
void MainWindow::updateEnded(int type, bool success)
{
    {
        myMessageBox box(success ? tr("更新成功!") : tr("更新失败!"), 1, QString());
        box.exec();
    }
    DeviceSettingIni *settings = DeviceSettingIni::Instance();
    if (type == 1) {
        settings->setUpdate_soft(QString());
        settings->setUpdate_softsize(0);
    } else if (type == 2) {
        settings->setUpdate_h747(QString());
        settings->setUpdate_h747size(0);
    } else if (type == 3) {
        settings->setUpdate_FPGA(QString());
        settings->setUpdate_FPGAsize(0);
    }
    if (m_updateWait) {
        m_updateWait->close();
        m_updateWait = nullptr;
    }
    if (success)
        QCoreApplication::exit(kUpdateRebootCode);
}
