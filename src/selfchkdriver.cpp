/*
 * Runs the hardware steps of the power-on self-check and reports their faults. Failing steps
 * record a code in selfchk_code, and drawer faults also a text in selfchk_summary (drawerFault,
 * Init747). MessageBox later stores these in the machine error table and shows the code's text
 * from SelfChkHash, so fillSelfChkHash must run before the first fault box. MessageBox and
 * OpticalParametersBox end the start in one of three ways: a shutdown (4), a degraded start of
 * type 3 (-1), or 0 when a termination closed the box. On host builds VK7_AUTOANSWER can answer
 * the boxes, so a run needs no operator.
 */
#include "selfchkdriver.h"

#include "CmdComm/updatehardware.h"
#include "data/dbrecords.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "device/mcuctl.h"
#include "device/motorctl.h"
#include "device/tempctl.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "platform/gpioport.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "termination.h"
#include "widgets/mymessagebox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

bool SelfChkPass = true;
QHash<int, QString> SelfChkHash;

namespace {
constexpr int kUsbResetPin = 1;
// With the one-second wait after each request, Get747Version polls for about a minute before
// giving up.
constexpr int kVersionTries = 60;

// Logs the drawer's fault line and records the code and summary for the next MessageBox; the
// summary is the code's text, a space, then that line.
void drawerFault(int code, DrawerWatch::Move move)
{
    const QString line = DrawerWatch::faultLine(move);
    qDebug().noquote() << line;
    McuCtl::Instance()->Get_optical();
    selfchk_code = code;
    selfchk_summary = selfchkText(code) + QLatin1Char(' ') + line;
}

// Host builds: an unattended run answers the fault box from VK7_AUTOANSWER.
int scriptedAnswer()
{
    // On the instrument the box is always shown. Only the exact values accept and decline answer
    // it; any other value, or none, also gives -1, which means the box is shown.
    if (Platform::isDevice())
        return -1;
    const QByteArray answer = qgetenv("VK7_AUTOANSWER");
    if (answer == "accept")
        return QDialog::Accepted;
    if (answer == "decline")
        return QDialog::Rejected;
    return -1;
}
} // namespace

void fillSelfChkHash()
{
    // A code missing from this list gets no entry, so MessageBox would show an empty text for it.
    // Clearing first makes a second call rebuild the same table.
    static const int codes[]
            = {SELFCHK_MULTISWITCH,  SELFCHK_P12V,       SELFCHK_N12V,          SELFCHK_DARK,
               SELFCHK_AD,           SELFCHK_POLLUTION,  SELFCHK_LED,           SELFCHK_OPTADJ,
               SELFCHK_CHAMBER_OUT,  SELFCHK_CHAMBER_IN, SELFCHK_TEMP_NOANSWER, SELFCHK_TEMP_ITEM5,
               SELFCHK_TEMP_ITEM3,   SELFCHK_TEMP_ITEM4, SELFCHK_TEMP_ITEM1,    SELFCHK_TEMP_ITEM2,
               SELFCHK_TEMP_UNKNOWN, SELFCHK_FPGA,       SELFCHK_COLLECT,       SELFCHK_MCU,
               SELFCHK_AD_RANGE};
    SelfChkHash.clear();
    for (int code : codes)
        SelfChkHash.insert(code, selfchkText(code));
}

bool Get747Version()
{
    TempCtl *temp = TempCtl::Instance();
    // Each try sends the version request, waits one second and succeeds as soon as any version
    // text has come back; 60 silent tries give false.
    for (int i = 0; i < kVersionTries; ++i) {
        temp->Get747VersionCMD();
        Clock::sleepMs(1000);
        if (!temp->Get747Version().isEmpty())
            return true;
    }
    return false;
}

bool Init747()
{
    if (!Get747Version()) {
        const QString dir = QDir::currentPath();
        const QString current = dir + QStringLiteral("/Vantorial_747.hex");
        const QString old = dir + QStringLiteral("/Vantorial_747_old.hex");
        // When only the older image is present it is taken as the current one; the older file is
        // then removed in every case.
        if (!QFile::exists(current) && QFile::exists(old)) {
            QFile::rename(old, current);
            CommandRunner::run(QStringLiteral("chmod"),
                               {QStringLiteral("555"),
                                QStringLiteral("/usr/local/VantorialK7/Vantorial_747.hex")});
        }
        QFile::remove(old);
        UpdateHardWare *update = UpdateHardWare::Instance();
        update->Update747();
        QString status;
        // Polls every 100 ms while the update reports reset; the first other status ends the wait,
        // and only success goes on.
        while ((status = update->getfinsh()) == QLatin1String("reset"))
            Clock::sleepMs(100);
        if (status != QLatin1String("success")) {
            selfchk_code = SELFCHK_MCU;
            return false;
        }
        // A fixed 20 s pause follows the download before the board is asked again; its answer is
        // not awaited here.
        Clock::sleepMs(20000);
        TempCtl::Instance()->Get747VersionCMD();
    }
    // The temperature check runs on both paths. Below 15.0 (say 14.9) a one-button prompt is
    // shown, at exactly 15.0 it is not; a low temperature only warns, and the result stays true.
    // Any scripted answer skips the prompt.
    const double temp = TempCtl::Instance()->GetTemp().temp1;
    qDebug() << QStringLiteral("current temp is %1").arg(temp);
    if (temp < 15.0) {
        myMessageBoxtwo box(QCoreApplication::translate("SelfChk", "温馨提示："), 1);
        box.setprompt(
                QCoreApplication::translate(
                        "SelfChk",
                        "检测到当前环境温度低于15℃，建议在15℃以上使用仪器，以保证控制系统的正常"
                        "工作。请点击是以继续操作。"),
                1);
        if (scriptedAnswer() < 0)
            box.exec();
        QCoreApplication::processEvents();
    }
    return true;
}

void USB_reset()
{
    GpioPort *gpio = GpioPort::instance();
    // The line is driven low, held for 1 ms and raised again; without a port, or when lowering
    // fails, nothing is pulsed.
    if (!gpio || !gpio->setPin(kUsbResetPin, false)) {
        qDebug("cannot open /dev/gpio");
        return;
    }
    Clock::sleepMs(1);
    gpio->setPin(kUsbResetPin, true);
}

bool ChamberOutiQC()
{
    MotorCtl *motor = MotorCtl::Instance();
    // The rotor is halted and rechecked every 3 s until it stands still, with no limit on the
    // wait, before the drawer is moved.
    while (motor->IsRotating()) {
        motor->BLDC_Halt();
        Clock::sleepMs(3000);
    }
    McuCtl::Instance()->Chamber_Out();
    // Any wait result other than Reached records the drawer fault.
    if (McuCtl::Instance()->waitChamberState(DrawerWatch::Out) == McuCtl::DrawerWait::Reached)
        return true;
    drawerFault(SELFCHK_CHAMBER_OUT, DrawerWatch::Out);
    return false;
}

bool ChamberIniQC()
{
    McuCtl::Instance()->Chamber_In();
    if (McuCtl::Instance()->waitChamberState(DrawerWatch::In) == McuCtl::DrawerWait::Reached)
        return true;
    drawerFault(SELFCHK_CHAMBER_IN, DrawerWatch::In);
    return false;
}

// A nonzero step result counts as success. undo runs after every failed try, the third included,
// so three failures run it three times.
static bool ChkThreeTimes(const std::function<int()> &step, const std::function<void()> &undo)
{
    for (int i = 0; i < 3; ++i) {
        if (step())
            return true;
        if (undo)
            undo();
    }
    return false;
}

bool ChkThreeTimes(const std::function<int()> &step)
{
    return ChkThreeTimes(step, nullptr);
}

// Drawer steps are recognised by their address and paired with the opposite move as undo; any
// other step is retried without undo.
bool ChkThreeTimes(bool (*drawerStep)())
{
    // A failed move is reversed so that the next try starts from the other end.
    if (drawerStep == &ChamberOutiQC)
        return ChkThreeTimes(ChamberOutiQC, [] { ChamberIniQC(); });
    if (drawerStep == &ChamberIniQC)
        return ChkThreeTimes(ChamberIniQC, [] { ChamberOutiQC(); });
    return ChkThreeTimes([drawerStep] { return int(drawerStep()); }, nullptr);
}

int MessageBox()
{
    // The fault is stored before the box is shown, so it is kept whatever the answer.
    ErrData fault;
    fault.errcode = selfchk_code.load();
    fault.summary = selfchk_summary.value();
    SqliteInterface::Instance()->insertMachineErrData(fault);
    // Empty when fillSelfChkHash has not run or the code is not in its list.
    const QString text = SelfChkHash.value(fault.errcode);
    SelfChkPass = false;
    qDebug() << "self-check fault box:" << text;

    const QString contact = GlobalVariable::slanguage == GlobalVariable::Chinese
            ? QStringLiteral("请联系官微《拓维泽客户服务中心》")
            : QCoreApplication::translate("SelfChk", "请联系当地经销商或")
                    + DeviceSettingIni::Instance()->getServiceMail();
    myMessageBoxtwo box(contact, 2, QCoreApplication::translate("SelfChk", "故障码：%1").arg(text),
                        QString());
    int result = scriptedAnswer();
    if (result < 0)
        result = box.exec();
    // A termination outranks the answer: 0 is returned and the start type is left unchanged.
    if (terminationRequested()) {
        qDebug() << "self-check fault box closed by a termination: no answer";
        return 0;
    }
    if (result == QDialog::Rejected) {
        qDebug() << "self-check fault declined: start-up continues degraded";
        GlobalVariable::gs_starupType = 3;
        return -1;
    }
    qDebug() << "self-check fault accepted: shutting down";
    // The start-up returns 4 itself once the power-off has been started.
    MiQC::setProgramEnd([] {});
    MiQC::shutdown();
    return 4;
}

int OpticalParametersBox(const QStringList &unreadable)
{
    // Unlike MessageBox, no fault row is written here; only the pass flag is cleared.
    SelfChkPass = false;
    qWarning() << "self-check: optical parameters damaged, unreadable:" << unreadable;
    // The start leaves the file as it is; an engineer's save replaces it.
    const QString texts[]
            = {QCoreApplication::translate("SelfChk", "光学参数文件已损坏，请联系售后服务"),
               QCoreApplication::translate("SelfChk", "光学参数无法读取，未进行光学自检"),
               QCoreApplication::translate("SelfChk", "请在工程界面重新保存光学参数")};
    qDebug().noquote() << "optical parameters fault box:" << texts[0] << texts[1] << texts[2];
    myMessageBoxtwo box(texts[0], 2, texts[1], texts[2]);
    int result = scriptedAnswer();
    if (result < 0)
        result = box.exec();
    if (terminationRequested())
        return 0;
    if (result == QDialog::Rejected) {
        GlobalVariable::gs_starupType = 3;
        return -1;
    }
    qDebug() << "optical parameters fault accepted: shutting down";
    MiQC::setProgramEnd([] {});
    MiQC::shutdown();
    return 4;
}

void NoticeBox(const QString &text)
{
    qDebug().noquote() << "store fault box:" << text;
    myMessageBoxtwo box(QString(), 1, QString(), QString());
    box.setprompt(text, 1);
    // Shown only when there is no scripted answer and no termination is under way.
    if (scriptedAnswer() < 0 && !terminationRequested())
        box.exec();
}
