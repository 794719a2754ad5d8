/*
 * Holds the steps the check screens share before a check runs. Gate checks for firmware, stores
 * and readers show an operator box through the caller's Runner and return whether the check may go
 * on. Other steps reset the shared GlobalVariable state, pick a scan dialog, and run the motor and
 * speed-recorder sequence that looks for a panel. Each dialog shown here goes through a Runner, so
 * a caller can put its own modal loop in place of exec(). One file-local RunDevices, written by
 * setRunDevices and read by runDevices and paperCheck, is the only state kept here; RetestAside
 * parks a pending retest for one scope.
 */
#include "checkstart.h"

#include "MiQC/miqc.h"
#include "data/globalvariable.h"
#include "data/vorikacode.h"
#include "device/barcodectl.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/motorspeedrecord.h"
#include "device/printerctl.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"
#include "device/tempctl.h"
#include "links/bluetoothconnect.h"
#include "logger.h"
#include "panelscandialogs.h"
#include "paneltypehelpdialog.h"
#include "platform/clock.h"
#include "settings/devicesettingini.h"
#include "widgets/mymessagebox.h"
#include "widgets/uistyle.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

namespace CheckStart {

namespace {
// Default-constructed until setRunDevices is called; paperCheck treats an unset printer as "use
// the process-wide PrinterCtl".
RunDevices g_runDevices;
} // namespace

RunDevices runDevices()
{
    return g_runDevices;
}

void setRunDevices(const RunDevices &devices)
{
    g_runDevices = devices;
}

int runOnce(QDialog *dialog, const Runner &run)
{
    // The QPointer turns null if the dialog deletes itself while run is active, so the delete
    // below is then a no-op instead of a second free; dialog must not be null, because it is
    // dereferenced first.
    const QPointer<QDialog> guard(dialog);
    const int result = run(*dialog);
    delete guard.data();
    return result;
}

bool phoneConnected()
{
    return BluetoothConnect::bConnected;
}

// Stops at the first reader that answers, in the same order scanDialog uses to pick a screen: USB
// reader, phone, QR camera, scan engine.
bool readersUsable()
{
    if (BarCodeCtl::Instance()->CommCanOpend())
        return true;
    if (phoneConnected())
        return true;
    if (!QRCtrl::GQRCtrlMap.isEmpty())
        return true;
    return ScanEngineCtl::Instance()->CommCanOpend();
}

bool firmwareAccepted(QWidget *parent, const Runner &run)
{
    // The version text goes through toInt(), so an empty or non-numeric version reads as 0 and is
    // refused; 147 is refused and 148 passes.
    if (MiQC::devices().temp->Get747Version().toInt() > 147)
        return true;
    myMessageBoxtwo box(QString(), 1, QString(), QString(), parent);
    box.setprompt(QCoreApplication::translate(
                          "CheckStart",
                          "当前硬件版本1不是最新版，为不影响使用，请前往“系统设置”→“设备信息”完成"
                          "硬件1升级。"),
                  1);
    run(box);
    return false;
}

QString storeFaultText(const StoreCheck::Result &result)
{
    using StoreCheck::Folder;
    // The first fault wins: a full disk is reported before an unwritable folder, and both before a
    // damaged database, so only one text is ever returned.
    if (result.folder == Folder::NoSpace)
        return QCoreApplication::translate("CheckStart",
                                           "存储空间已满，检测结果无法保存，请联系售后服务");
    if (result.folder != Folder::Writable)
        return QCoreApplication::translate("CheckStart",
                                           "安装目录无法写入，检测结果无法保存，请联系售后服务");
    if (result.databaseDamaged)
        return QCoreApplication::translate("CheckStart",
                                           "数据库已损坏，检测结果无法保存，请联系售后服务");
    return QString();
}

QString settingsNoticeText(bool restored, const QStringList &reset)
{
    // A restore takes precedence over the reset list; with neither, the empty string tells the
    // caller there is nothing to say.
    if (restored)
        return QCoreApplication::translate("CheckStart", "设置文件已损坏，已恢复上次保存的设置");
    if (reset.isEmpty())
        return QString();
    return QCoreApplication::translate("CheckStart", "设置文件已损坏，以下设置已恢复默认值：%1")
            .arg(reset.join(QStringLiteral(", ")));
}

bool storesUsable(QWidget *parent, const Runner &run)
{
    // The cached result from the last store check is trusted when it was good, so a healthy
    // instrument does not re-run the check at every start.
    if (StoreCheck::last().ok())
        return true;
    // Mended since (space freed, database replaced): the check may go on.
    const StoreCheck::Result result = StoreCheck::run();
    if (result.ok())
        return true;
    qCWarning(lcRun) << "check refused, stores not usable:" << result.detail;
    myMessageBoxtwo box(QString(), 1, QString(), QString(), parent);
    box.setprompt(storeFaultText(result), 1);
    run(box);
    return false;
}

void paperCheck(QWidget *parent, const Runner &run)
{
    const Print print = DeviceSettingIni::Instance()->getPrinttips();
    // Only the printtips values 0 and 1 lead on to the paper query; any other value skips it.
    if (print.printtips != 0 && print.printtips != 1)
        return;
    // In Chinese, the paper state is asked only when printmodel is 0.
    if (UiStyle::isChinese() && print.printmodel != 0)
        return;
    // A printer put in place through setRunDevices takes precedence over the singleton.
    PrinterCtl *printer = g_runDevices.printer ? g_runDevices.printer : PrinterCtl::Instance();
    // Waits for the printer's answer, not a fixed 100 ms: a busy instrument
    // would otherwise read nothing and start without saying the paper is out.
    if (printer->paperState() == PrinterCtl::PaperOut) {
        myMessageBox box(QCoreApplication::translate("CheckStart", "纸已用完，请更换打印纸"), 1,
                         QString(), parent);
        run(box);
    }
}

void resetState(bool retest)
{
    // Cleared on a retest too, so no result from the first check carries into the new one.
    GlobalVariable::sanalyzeresult.clear();
    if (!retest) {
        GlobalVariable::spatient.clear();
        GlobalVariable::spanellotindex = PanelLotIndex();
        // A retest measures the same sample: its project file stays that of
        // the first check's sample type.
        GlobalVariable::ssampletype = 0;
    }
    // Everything from here on is reset for both a new check and a retest.
    GlobalVariable::sfinish = false;
    GlobalVariable::scancel = false;
    GlobalVariable::serror = false;
    GlobalVariable::mixok = false;
    GlobalVariable::gs_bDarkCollect = false;
    GlobalVariable::gs_bWhooleBlood = false;
    GlobalVariable::scalibratesample = 0;
    GlobalVariable::temp_state = 0;
    GlobalVariable::spatientget = PatientGet();
    GlobalVariable::scontroltype = 0;
    GlobalVariable::isIDwidget = false;
    GlobalVariable::scannertype = 0;
    GlobalVariable::gs_mixErrInfo = QString();
}

int readerFault(QWidget *parent, const Runner &run)
{
    myMessageBoxtwo box(QString(), 1, QString(), QString(), parent);
    // The Chinese text is fixed and is not passed through translate, so only other languages get
    // the translated, shorter text.
    box.setprompt(
            UiStyle::isChinese()
                    ? QStringLiteral("扫描器异常。外置扫描器请重新插拔扫描器，内置扫描器请"
                                     "重启设备；如以上操作无效，请联系官微《拓维泽客户服务中心》")
                    : QCoreApplication::translate(
                            "CheckStart",
                            "扫描器异常。外置扫描器请重新插拔扫描器，内置扫描器请重启设备；"),
            1);
    box.settextinfo2(QCoreApplication::translate("CheckStart", "故障码：0302"));
    box.setpos();
    return run(box);
}

PanelScanDialog *scanDialog(int &first, int &lot, ProjectInfo &project,
                            QVector<CorrectInfo> &corrections, QWidget *parent)
{
    // Uses isOpen() where readersUsable uses CommCanOpend(), so a reader that could open but is
    // not open yet is skipped here. The caller owns the returned dialog.
    if (BarCodeCtl::Instance()->isOpen())
        return new ScanBarcodeDialog(first, lot, project, corrections, parent);
    if (phoneConnected())
        return new BlueScanBarcodeDialog(first, lot, project, corrections, parent);
    if (!QRCtrl::GQRCtrlMap.isEmpty())
        return new CaScanBarcodeDialog(first, lot, project, corrections, parent);
    if (ScanEngineCtl::Instance()->isOpen())
        return new EnginecodeDialog(first, lot, project, corrections, parent);
    return nullptr;
}

void loadingHelp(QWidget *parent, const Runner &run)
{
    const PanelCodeFields code = VorikaCode::Instance()->snapshot();
    // Help is shown only when the decoded panel code has diluentFlag 1 and the setting
    // getPanelTypeHelpIsNeed() reads 0; a non-zero helpVariant selects page set 4, otherwise 1.
    if (code.diluentFlag != 1 || DeviceSettingIni::Instance()->getPanelTypeHelpIsNeed() != 0)
        return;
    PanelTypeHelpDialog help(code.helpVariant != 0 ? 4 : 1, parent);
    run(help);
}

QString dataFolder(const ProjectInfo &project)
{
    // Reads the time already stamped into the shared result, so setDateTime must come first. A
    // project named ABC gives ./TmpData/ABC#<yyyyMMdd>/<hhmmss> of that time.
    const QDateTime at = GlobalVariable::sanalyzeresult.getDateTime();
    return QStringLiteral("./TmpData/%1#%2/%3")
            .arg(project.name, at.toString(QStringLiteral("yyyyMMdd")),
                 at.toString(QStringLiteral("hhmmss")));
}

bool checkPanel(MotorSpeedRecord *recorder, const QString &folder)
{
    const MiQC::Devices dev = MiQC::devices();
    // The direction and a cleared panel state are set before the motor starts at speed 5000, and
    // the recorder starts only after BLDC_Run, so its record begins with the disc turning.
    dev.motor->BLDC_Rotate_Clockwise();
    dev.mcu->ClearPanel();
    dev.motor->BLDC_SetSpeed(5000, true);
    dev.motor->BLDC_Run(true);
    if (recorder && !recorder->isRunning())
        recorder->Start(folder);
    const bool seen = dev.mcu->ChkPanel() != 0;
    // Only the no-panel case halts the disc; when a panel is seen, the disc keeps spinning for the
    // check. The recorder is left running either way, so the caller stops it on failure.
    if (!seen)
        dev.motor->BLDC_Halt();
    return seen;
}

void stopRecorder(MotorSpeedRecord *recorder)
{
    if (recorder && recorder->isRunning()) {
        recorder->Stop();
        // Blocks until the recorder's thread has ended, so the recorder can be deleted right after
        // without its thread still running.
        recorder->wait();
    }
}

RetestAside::RetestAside()
    : m_items(GlobalVariable::g_mapCriticalItems)
    , m_checkTime(GlobalVariable::g_criticalCheckTime)
    , m_patient(GlobalVariable::spatient)
    , m_panel(GlobalVariable::spanellotindex)
    , m_sampleType(GlobalVariable::ssampletype)
{
    // Clearing the shared map makes the check in this scope see no pending retest; the patient,
    // panel and sample type are copied so the destructor can put them back exactly.
    GlobalVariable::g_mapCriticalItems.clear();
}

RetestAside::~RetestAside()
{
    // A check that asked for a retest of its own keeps that one.
    if (m_items.isEmpty() || !GlobalVariable::g_mapCriticalItems.isEmpty())
        return;
    // Restored only when something was set aside and the check in scope did not set a retest of
    // its own; otherwise the saved copies are dropped.
    GlobalVariable::g_mapCriticalItems = m_items;
    GlobalVariable::g_criticalCheckTime = m_checkTime;
    GlobalVariable::spatient = m_patient;
    GlobalVariable::spanellotindex = m_panel;
    GlobalVariable::ssampletype = m_sampleType;
}

} // namespace CheckStart
