/*
 * Builds the settings menu as nine picture buttons reused on every page. translateUI fills m_tiles
 * with the tile types for the current language, UpdateButtonByPageIndex copies the current page's
 * captions and types onto the buttons, and a click reads the type back and runs its handler.
 * Handlers either open a settings screen through runScreen or run a maintenance step, and the
 * risky ones first pass askSettingsPassword and a yes/no box. A busy widget covers the long USB
 * jobs, and a language change rebuilds the list and keeps the page in range.
 */
#include "systemsettingdialog.h"

#include "calibrationchain.h"
#include "checkcustomdialog.h"
#include "criticalvaluedialog.h"
#include "datetimesetdialog.h"
#include "inputpassworddialog.h"
#include "languagedialogs.h"
#include "netlisdialog.h"
#include "operatesetdialog.h"
#include "optionscreens.h"
#include "settingsmaintenance.h"
#include "settingspages.h"
#include "settingsstyle.h"
#include "settinguserinfodialog.h"

#include "data/globalvariable.h"
#include "logger.h"
#include "ui/engineering/setdebugdialog.h"
#include "ui/engineering/tscalibratedialog.h"
#include "ui/network/networksetdialog.h"
#include "ui/network/wificonfiguredialog.h"
#include "ui/update/databasedialog.h"
#include "ui/update/deviceinfodialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

// The nine buttons are made once and reused; the arrows move through m_tiles in steps of this
// size.
constexpr int kTilesPerPage = 9;
// Ends the program so that the start-up code reboots the instrument.
constexpr int kRebootExitCode = 651;

// Pairs a tile type, the number runTile switches on, with its untranslated caption.
struct TileText
{
    int type;
    const char *source;
};

// Captions of every tile, in the translator's words.
const TileText kTileTexts[] = {
        {0, QT_TRANSLATE_NOOP("SystemSettingDialog", "设备信息")},
        {1, QT_TRANSLATE_NOOP("SystemSettingDialog", "日期时间")},
        {2, QT_TRANSLATE_NOOP("SystemSettingDialog", "通    讯")},
        {3, QT_TRANSLATE_NOOP("SystemSettingDialog", "声音设置")},
        {4, QT_TRANSLATE_NOOP("SystemSettingDialog", "语言设置")},
        {5, QT_TRANSLATE_NOOP("SystemSettingDialog", "波特率设置")},
        {6, QT_TRANSLATE_NOOP("SystemSettingDialog", " 报告单 ")},
        {7, QT_TRANSLATE_NOOP("SystemSettingDialog", "样本类型")},
        {8, QT_TRANSLATE_NOOP("SystemSettingDialog", "备份日志")},
        {9, QT_TRANSLATE_NOOP("SystemSettingDialog", "恢复参数")},
        {10, QT_TRANSLATE_NOOP("SystemSettingDialog", " 数据库 ")},
        {11, QT_TRANSLATE_NOOP("SystemSettingDialog", "操作设置")},
        {12, QT_TRANSLATE_NOOP("SystemSettingDialog", "调    试")},
        {13, QT_TRANSLATE_NOOP("SystemSettingDialog", "恢复出厂")},
        {15, QT_TRANSLATE_NOOP("SystemSettingDialog", "权限管理")},
        {16, QT_TRANSLATE_NOOP("SystemSettingDialog", "LIS设置")},
        {17, QT_TRANSLATE_NOOP("SystemSettingDialog", "定标修改")},
        {18, QT_TRANSLATE_NOOP("SystemSettingDialog", "更新定标")},
        {19, QT_TRANSLATE_NOOP("SystemSettingDialog", "触摸屏校准")},
        {20, QT_TRANSLATE_NOOP("SystemSettingDialog", "危急值")},
        {21, QT_TRANSLATE_NOOP("SystemSettingDialog", "质控参数")},
};

// Searches kTileTexts in order and translates in the same context the table was marked with, so a
// caption follows the translator loaded at call time; an unknown type gives an empty string.
QString tileCaption(int type)
{
    for (const TileText &t : kTileTexts) {
        if (t.type == type)
            return QCoreApplication::translate("SystemSettingDialog", t.source);
    }
    return QString();
}

// One font for the back button and every tile, taken again after each language change.
QFont menuFont()
{
    return SettingsStyle::font(13);
}

} // namespace

using SettingsStyle::runScreen;

// The back and arrow buttons exist before InitDialog runs, so it can already style m_back.
SystemSettingDialog::SystemSettingDialog(QTranslator *translator, QWidget *parent)
    : BaseStyleDialog(parent)
    , m_back(new TVXPushButton(this))
    , m_right(new TVXPushButton(this))
    , m_left(new TVXPushButton(this))
    , m_translator(translator)
{
    setObjectName(QStringLiteral("SystemSettingDialog"));
    setWindowTitle(tr("Dialog"));
    resize(800, 600);
    m_back->setObjectName(QStringLiteral("pushButton_Back"));
    m_back->move(89, 511);
    m_left->setObjectName(QStringLiteral("pushButton_left"));
    m_left->setPicName(QStringLiteral(":/images/leftbutton"));
    m_left->move(40, 262);
    m_right->setObjectName(QStringLiteral("pushButton_right"));
    m_right->setPicName(QStringLiteral(":/images/rightbutton"));
    m_right->move(716, 262);
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
    connect(m_left, &TVXPushButton::clicked, this, &SystemSettingDialog::pageup);
    connect(m_right, &TVXPushButton::clicked, this, &SystemSettingDialog::pagenext);
    InitDialog();
}

// Closes any busy widget still showing, so it does not stay on screen after the menu is gone.
SystemSettingDialog::~SystemSettingDialog()
{
    closeBusy();
}

// translateUI runs first, while m_tileButtons is still empty, so its font loop does nothing here;
// the loop below sets the fonts of the new buttons itself.
void SystemSettingDialog::InitDialog()
{
    translateUI();
    const QFont font = menuFont();
    m_back->setFont(font, false);
    for (int i = 0; i < kTilesPerPage; ++i) {
        auto *tile = new TVXPushButton(this);
        tile->setObjectName(QStringLiteral("pushButton_tile%1").arg(i));
        tile->setPicName(QStringLiteral(":/images/button"));
        tile->setText(QString());
        tile->setFont(font, false);
        // Three columns 220 pixels apart and three rows 90 apart: button 4, for example, lands at
        // (309, 250).
        tile->move(89 + 220 * (i % 3), 160 + 90 * (i / 3));
        connect(tile, &TVXPushButton::clicked, this, &SystemSettingDialog::slots_checkButton);
        m_tileButtons << tile;
    }
    UpdateButtonByPageIndex(m_page);
}

// Rebuilds the tile list from scratch, so the service tiles 17 to 19 added by a corner press are
// dropped until the corner is pressed again.
void SystemSettingDialog::translateUI()
{
    m_tiles.clear();
    QVector<int> types;
    // Chinese gets 17 tiles, or 18 with the language tile 4 when gs_starupType is 1, giving two
    // pages; other languages get 16 tiles, also two pages, without the critical-value and
    // quality-control tiles.
    if (GlobalVariable::slanguage == GlobalVariable::Chinese) {
        types = {0, 1, 2, 3};
        if (GlobalVariable::gs_starupType == 1)
            types << 4;
        types << 5 << 6 << 7 << 8 << 9 << 10 << 11 << 12 << 13 << 15 << 16 << 20 << 21;
    } else {
        types = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16};
    }
    for (int type : qAsConst(types))
        m_tiles.append({type, tileCaption(type)});
    m_back->setPicName(QStringLiteral(":/images/bubutton"));
    m_back->setText(tr("返    回"));
    const QFont font = menuFont();
    m_back->setFont(font, false);
    for (TVXPushButton *tile : qAsConst(m_tileButtons))
        tile->setFont(font, false);
}

void SystemSettingDialog::HideAllButton()
{
    for (TVXPushButton *tile : qAsConst(m_tileButtons))
        tile->hide();
}

// Page p shows tiles 9p up to min(9p + 9, tile count); page 1 of 17 tiles fills buttons 0 to 7
// with tiles 9 to 16 and leaves button 8 hidden by the HideAllButton call.
void SystemSettingDialog::UpdateButtonByPageIndex(int page)
{
    HideAllButton();
    const int first = kTilesPerPage * page;
    const int end = qMin(first + kTilesPerPage, m_tiles.size());
    for (int k = first; k < end; ++k) {
        TVXPushButton *tile = m_tileButtons.at(k - first);
        tile->setText(m_tiles.at(k).caption);
        // The type travels on the button as a dynamic property, which slots_checkButton reads back
        // on a click.
        tile->setProperty("settingType", m_tiles.at(k).type);
        tile->show();
    }
    const int pages = pageCount();
    SettingsPages::updateArrows(m_left, m_right, m_page, pages, pages <= 1);
}

// Stops on the last page; with no tiles pageCount is 0, the test already holds at page 0, and the
// page never moves.
void SystemSettingDialog::pagenext()
{
    if (m_page >= pageCount() - 1)
        return;
    ++m_page;
    UpdateButtonByPageIndex(m_page);
}

void SystemSettingDialog::pageup()
{
    // Stops on the first page.
    if (m_page <= 0)
        return;
    --m_page;
    UpdateButtonByPageIndex(m_page);
}

void SystemSettingDialog::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    // A press in the 49 by 49 pixel square at the lower-left corner (x 1 to 49, y 551 to 599)
    // appends the three service tiles 17, 18 and 19.
    if (p.x() >= 1 && p.x() <= 49 && p.y() >= 551 && p.y() <= 599) {
        for (int type : {17, 18, 19}) {
            // Each type is added only if missing, so repeated presses never duplicate a tile; an
            // 18-tile Chinese list grows to 21 tiles and three pages.
            const bool present = std::any_of(m_tiles.cbegin(), m_tiles.cend(),
                                             [type](const auto &t) { return t.type == type; });
            if (!present)
                m_tiles.append({type, tileCaption(type)});
        }
        UpdateButtonByPageIndex(m_page);
    }
    // The press reaches the base class whether or not it hit the corner.
    BaseStyleDialog::mousePressEvent(event);
}

void SystemSettingDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        translateUI();
        // A shorter list can leave the page past its end.
        m_page = qMin(m_page, qMax(0, pageCount() - 1));
        UpdateButtonByPageIndex(m_page);
    }
    BaseStyleDialog::changeEvent(event);
}

// Acts only when the signal came from a TVXPushButton; a direct call has no sender and ends after
// a debug line.
void SystemSettingDialog::slots_checkButton()
{
    auto *button = qobject_cast<TVXPushButton *>(sender());
    if (!button) {
        qDebug() << "!pButton = true";
        return;
    }
    runTile(button->property("settingType").toInt());
}

// Type 14 has no case, and any unknown type falls to the default and does nothing.
void SystemSettingDialog::runTile(int type)
{
    switch (type) {
    case 0:
        showDeviceInfo();
        break;
    case 1:
        setDateTime();
        break;
    case 2:
        setCommunication();
        break;
    case 3:
        setSound();
        break;
    case 4:
        setLanguage();
        break;
    case 5:
        setBaud();
        break;
    case 6:
        setReport();
        break;
    case 7:
        sampleCustom();
        break;
    case 8:
        setLog();
        break;
    case 9:
        setReset();
        break;
    case 10:
        databaseOperation();
        break;
    case 11:
        setOperate();
        break;
    case 12:
        setDebug();
        break;
    case 13:
        RestoreToFac();
        break;
    case 15:
        slot_setRightsManagement();
        break;
    case 16:
        setNetLis();
        break;
    case 17:
        setCalibrate();
        break;
    case 18:
        setUpdatecalibrate();
        break;
    case 19:
        calibratetouchscreen();
        break;
    case 20:
        setCritical();
        break;
    case 21:
        setQcParam();
        break;
    default:
        break;
    }
}

// The one place the settings password is asked. Until the prompt exists no
// guarded action may run.
bool SystemSettingDialog::askSettingsPassword()
{
    // When a step is installed, its answer alone decides and no prompt appears.
    if (m_passwordStep)
        return m_passwordStep();
    auto *prompt = new InputPasswordDialog(this);
    const bool accepted = prompt->exec() == QDialog::Accepted;
    // The prompt is freed later, once control is back in the event loop.
    prompt->deleteLater();
    return accepted;
}

// Box kind 2 is the yes/no question; only a result of 1 counts as yes, so any other way of closing
// it refuses.
bool SystemSettingDialog::ask(const QString &text)
{
    myMessageBox box(text, 2, QString(), this);
    return box.exec() == 1;
}

// Box kind 1 shows a message and blocks until closed; its result is ignored.
void SystemSettingDialog::tell(const QString &text)
{
    myMessageBox box(text, 1, QString(), this);
    box.exec();
}

// Closes an earlier busy widget first so at most one exists, then pumps events so it is painted
// before the blocking job that follows.
void SystemSettingDialog::showBusy()
{
    closeBusy();
    m_busy = new PleaseWaitWidget(tr("请等待"), 0);
    m_busy->show();
    QCoreApplication::processEvents();
}

// Does nothing when no busy widget is open; clearing the pointer after close makes a second call
// do nothing too.
void SystemSettingDialog::closeBusy()
{
    if (!m_busy)
        return;
    m_busy->close();
    m_busy = nullptr;
}

void SystemSettingDialog::showDeviceInfo()
{
    runScreen(new DeviceInfoDialog(this));
}

void SystemSettingDialog::setDateTime()
{
    runScreen(new DateTimeSetDialog(0, this));
}

// With Chinese selected the network screen opens, otherwise the Wi-Fi screen.
void SystemSettingDialog::setCommunication()
{
    if (GlobalVariable::slanguage == GlobalVariable::Chinese)
        runScreen(new NetworkSetDialog(this));
    else
        runScreen(new WiFiConfigureDialog(this));
}

void SystemSettingDialog::setSound()
{
    runScreen(new SoundSetDialog(this));
}

// Runs modally on the stack rather than through runScreen and is handed the translator the menu
// was built with.
void SystemSettingDialog::setLanguage()
{
    SetLanguageDialog screen(m_translator, this);
    screen.exec();
}

void SystemSettingDialog::setBaud()
{
    runScreen(new BaudrateDialog(this));
}

void SystemSettingDialog::setReport()
{
    runScreen(new CheckCustomDialog(this));
}

void SystemSettingDialog::sampleCustom()
{
    runScreen(new SampleTypeSelectDialog(this));
}

// The disk is checked before the busy widget appears; backupLogs can still report NoDisk, which
// gets the same prompt, and any other result but Done counts as failure.
void SystemSettingDialog::setLog()
{
    if (SettingsMaintenance::usbDisk().isEmpty()) {
        tell(tr("请插入U盘"));
        return;
    }
    showBusy();
    const SettingsMaintenance::Backup result = SettingsMaintenance::backupLogs();
    closeBusy();
    if (result == SettingsMaintenance::Backup::NoDisk)
        tell(tr("请插入U盘"));
    else
        tell(result == SettingsMaintenance::Backup::Done ? tr("备份成功") : tr("备份失败"));
}

// Order: settings password, then confirmation, then the optics reset; only a successful reset ends
// the program with kRebootExitCode.
void SystemSettingDialog::setReset()
{
    if (!askSettingsPassword())
        return;
    if (!ask(tr("参数将恢复至出厂，是否恢复")))
        return;
    // A reboot would hide that the old values are still in force.
    if (!SettingsMaintenance::resetOptics()) {
        tell(tr("参数恢复失败"));
        return;
    }
    QCoreApplication::exit(kRebootExitCode);
}

void SystemSettingDialog::databaseOperation()
{
    if (!askSettingsPassword())
        return;
    runScreen(new DatabaseDialog(this));
}

void SystemSettingDialog::setOperate()
{
    runScreen(new OperateSetDialog(this));
}

void SystemSettingDialog::setDebug()
{
    if (!askSettingsPassword())
        return;
    runScreen(new SetDebugDialog(this));
}

// Asks the settings password and a confirmation before restoreFactory runs.
void SystemSettingDialog::RestoreToFac()
{
    if (!askSettingsPassword())
        return;
    if (!ask(tr("将恢复至出厂设置，是否恢复")))
        return;
    SettingsMaintenance::restoreFactory();
}

void SystemSettingDialog::slot_setRightsManagement()
{
    runScreen(new SettingUserInfoDialog(this));
}

void SystemSettingDialog::setNetLis()
{
    runScreen(new netlisdialog(this));
}

// The password is asked only when the language is not Chinese; in Chinese the screen opens
// directly.
void SystemSettingDialog::setCalibrate()
{
    if (GlobalVariable::slanguage != GlobalVariable::Chinese && !askSettingsPassword())
        return;
    runScreen(new DateTimeSelectDialog(this));
}

// Same pattern as setLog: disk check, busy widget during the import, then one message for each
// Import result, with the busy widget closed before any message appears.
void SystemSettingDialog::setUpdatecalibrate()
{
    using SettingsMaintenance::Import;
    if (SettingsMaintenance::usbDisk().isEmpty()) {
        tell(tr("请插入U盘"));
        return;
    }
    showBusy();
    const Import result = SettingsMaintenance::importCalibration();
    closeBusy();
    switch (result) {
    case Import::NoDisk:
        tell(tr("请插入U盘"));
        break;
    case Import::NoFile:
        tell(tr("未找到定标文件"));
        break;
    case Import::OpenFailed:
        tell(tr("文件打开失败"));
        break;
    case Import::ParseFailed:
        tell(tr("文件解析失败"));
        break;
    case Import::Saved:
        tell(tr("更新成功"));
        break;
    case Import::SaveFailed:
        tell(tr("更新失败"));
        break;
    }
}

// Needs the settings password and a confirmation before recalibrate runs.
void SystemSettingDialog::calibratetouchscreen()
{
    if (!askSettingsPassword())
        return;
    if (!ask(tr("开始进行屏幕校准？")))
        return;
    TsCalibrateDialog::recalibrate(this);
}

void SystemSettingDialog::setCritical()
{
    runScreen(new CriticalValueDialog(this));
}

void SystemSettingDialog::setQcParam()
{
    runScreen(new QualityControlParametersDialog(this));
}
