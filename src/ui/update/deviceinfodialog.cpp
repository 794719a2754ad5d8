/*
 * Builds the device information screen, fills in the device number, token, versions and last
 * synchronisation time, and drives manual updates of the program, the 747 board and the FPGA. Each
 * update button reaches manualUpdate, which tries a USB package, then a recorded download, then a
 * cloud check sent through QMqttInstance and the update driver. The check ends in
 * Slots_findNewVersion, listRefused, Slots_AlreadyLatest or the single-shot m_checkTimer's
 * timeout, which use m_checkAnswered, m_listRefused and the timer to keep a later ending silent. A
 * confirmed install runs in updateInterface, whose result slots clear the recorded download.
 */
#include "deviceinfodialog.h"

#include "updateinfodialog.h"

#include "Client/qmqttinstance.h"
#include "Update/autoupdateinstance.h"
#include "Update/checkversion.h"
#include "Update/updateinterface.h"
#include "common.h"
#include "data/globalvariable.h"
#include "device/mcuctl.h"
#include "device/tempctl.h"
#include "device/usbctl.h"
#include "logger.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "settings/devicesettingini.h"
#include "ui/settings/operatesetdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLabel>

#include <utility>

namespace {
// Handed to Clock::startTimer for m_checkTimer when the cloud is asked; timeout() reports a lost
// network if nothing answered by then.
constexpr int kCheckLimitMs = 60000;
// Return code given to QCoreApplication::exit after a successful install.
constexpr int kUpdateRebootCode = 651;

// What one update button works with.
struct KindValues
{
    // Package name used when FindUpdateFile finds no named package with a digest; the other three
    // fields are the search keys passed to FindUpdateFile.
    QString fixedName;
    QString cloudKind;
    QString maker;
    QString language;
};

// slanguage 1 selects the Chinese package name and "ZH", and getFPGA() returning 2 selects the LA
// FPGA name and kind. Any kind other than Update_Soft or Update_H747 gets the FPGA values.
KindValues valuesFor(updateType kind)
{
    const bool chinese = GlobalVariable::slanguage == 1;
    const bool la = DeviceSettingIni::Instance()->getFPGA() == 2;
    if (kind == Update_Soft)
        return {chinese ? QStringLiteral("VantorialK7_arm_zh.7z")
                        : QStringLiteral("VantorialK7_arm_en.7z"),
                QStringLiteral("VK7"), QStringLiteral("ORBEXA"),
                chinese ? QStringLiteral("ZH") : QStringLiteral("EN")};
    if (kind == Update_H747)
        return {QStringLiteral("Vantorial_747.7z"), QStringLiteral("VMCU"), QString(), QString()};
    return {la ? QStringLiteral("Vantorial_FPGA_LA.7z") : QStringLiteral("Vantorial_FPGA.7z"),
            la ? QStringLiteral("VFPGALA") : QStringLiteral("VFPGA"), QString(), QString()};
}

// A non-empty stored name marks a finished download of that kind; any other kind reads the FPGA
// entry.
QString recordedDownload(updateType kind)
{
    DeviceSettingIni *s = DeviceSettingIni::Instance();
    if (kind == Update_Soft)
        return s->getUpdate_soft();
    if (kind == Update_H747)
        return s->getUpdate_h747();
    return s->getUpdate_FPGA();
}

// Empties both name and size so manualUpdate and Slots_findNewVersion stop treating the download
// as ready; other kinds change nothing.
void clearRecordedDownload(updateType kind)
{
    DeviceSettingIni *s = DeviceSettingIni::Instance();
    if (kind == Update_Soft) {
        s->setUpdate_soft(QString());
        s->setUpdate_softsize(0);
    } else if (kind == Update_H747) {
        s->setUpdate_h747(QString());
        s->setUpdate_h747size(0);
    } else if (kind == Update_FPGA) {
        s->setUpdate_FPGA(QString());
        s->setUpdate_FPGAsize(0);
    }
}

QString fpgaVersion()
{
    return McuCtl::Instance()->fpgaVersion.value();
}

// Whether the package's version field is above what runs (a cloud name
// counts in the shown version).
bool isNewer(updateType kind, const QString &version)
{
    if (kind == Update_Soft)
        return UpdatePackages::isNewerVersion(version, UpdatePackages::runningSoftwareVersion());
    // Board versions compare as integers: installed "12" against package "13" gives 12 < 13, so
    // newer. Text that is not a number converts to 0, so an unreadable installed version lets any
    // positive package version through.
    const QString installed
            = kind == Update_H747 ? TempCtl::Instance()->Get747Version() : fpgaVersion();
    return installed.toInt() < version.toInt();
}

// Starts the extract and digest check; the outcome arrives later through updateInterface's success
// or failure signal. Other kinds start nothing.
void startInstall(updateType kind)
{
    updateInterface *engine = updateInterface::Instance();
    if (kind == Update_Soft)
        engine->extractAndChkMd5File_Soft();
    else if (kind == Update_H747)
        engine->extractAndChkMd5File_H747();
    else if (kind == Update_FPGA)
        engine->extractAndChkMd5File_FPGA();
}
} // namespace

DeviceInfoDialog::DeviceInfoDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("DeviceInfoDialog"));
    // updateType crosses the queued connections below, which need the type registered with the
    // meta-object system.
    qRegisterMetaType<updateType>("updateType");
    const auto label = [this](const char *name, const QRect &at) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(at);
        return l;
    };
    const auto button = [this](const char *name, const QPoint &at) {
        // Buttons start without picture or caption; InitDialog sets both, finding each by the
        // object name given here, so it must run after they are made.
        return TVXPushButton::create(this, name, QString(), QString(), QFont(), at);
    };
    label("label_devicenum", QRect(57, 116, 200, 41));
    m_deviceNumber = label("label_devicenumber", QRect(266, 116, 300, 41));
    // To the screen's edge: the token's name comes before it.
    m_loginToken = label("label_loginpsd", QRect(615, 116, 180, 41));
    label("label_soft", QRect(57, 188, 200, 41));
    m_softVersion = label("label_softversion", QRect(266, 188, 300, 41));
    label("label_hardware", QRect(57, 260, 200, 41));
    m_h747Version = label("label_hardwareversion", QRect(266, 260, 300, 41));
    label("label_hardware2", QRect(57, 332, 200, 41));
    m_fpgaVersion = label("label_hardware2version", QRect(266, 332, 300, 41));
    label("label_log", QRect(57, 404, 200, 41));
    m_syncTime = label("label_syncTime", QRect(60, 465, 691, 30));
    button("pushButtonSoft", {610, 116 + 72});
    button("pushButtonH747", {610, 260});
    button("pushButtonFPGA", {610, 332});
    button("pushButton_upload", {610, 404});
    button("pushButton_Back", {89, 511});
    button("pushButton_privacy", {600, 511});

    // m_logTimer limits the log upload, m_uploadTimer each record's confirmation, and m_clockTimer
    // refreshes the synchronisation line.
    m_logTimer.setInterval(Clock::scaled(120000));
    m_uploadTimer.setInterval(Clock::scaled(10000));
    m_clockTimer.setInterval(Clock::scaled(1000));
    // Single shot: one check ends in at most one timeout().
    m_checkTimer.setSingleShot(true);
    InitDialog();

    QMqttInstance *link = QMqttInstance::Instance();
    // Queued and unique: answers arrive through this dialog's event loop, and a second connection
    // of the same pair is refused.
    connect(link, qOverload<updateType>(&QMqttInstance::Signals_findNewVersion), this,
            &DeviceInfoDialog::Slots_findNewVersion,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(link, &QMqttInstance::Signals_AlreadyLatest, this,
            &DeviceInfoDialog::Slots_AlreadyLatest,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(this, &DeviceInfoDialog::Signals_checkUpdate, link, &QMqttInstance::Slots_checkUpdate,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    // This screen offers the installs while it is open, and for the rest of the
    // run: whoever offered the downloads before (the main window) stops.
    if (autoUpdateInstance *driver = autoUpdateInstance::existing())
        disconnect(driver, &autoUpdateInstance::Signals_findNewVersion, nullptr, nullptr);
    // Both install result slots clear the recorded download of the kind.
    updateInterface *engine = updateInterface::Instance();
    connect(engine, &updateInterface::Signals_updateSuccessed, this,
            &DeviceInfoDialog::Slots_updateSuccessed, Qt::UniqueConnection);
    connect(engine, &updateInterface::Signals_updateFailed, this,
            &DeviceInfoDialog::Slots_updateFailed, Qt::UniqueConnection);
    connect(&m_logTimer, &QTimer::timeout, this, &DeviceInfoDialog::Slots_chkUploadLogFail);
    connect(link, &QMqttInstance::Signals_MQTT_ResultSuccess, this,
            &DeviceInfoDialog::ResultSuccess, Qt::QueuedConnection);
    connect(&m_uploadTimer, &QTimer::timeout, this, &DeviceInfoDialog::Timeout);
    connect(&m_clockTimer, &QTimer::timeout, this, &DeviceInfoDialog::Slots_GetCurrentTime);
    connect(&m_checkTimer, &QTimer::timeout, this, &DeviceInfoDialog::timeout);

    // findChild finds the buttons by the names given above; a renamed button gives a null sender
    // and no connection.
    connect(findChild<QPushButton *>(QStringLiteral("pushButton_Back")), &QPushButton::clicked,
            this, &QWidget::close);
    connect(findChild<QPushButton *>(QStringLiteral("pushButtonSoft")), &QPushButton::clicked, this,
            &DeviceInfoDialog::Slots_softBtnClicked);
    connect(findChild<QPushButton *>(QStringLiteral("pushButtonH747")), &QPushButton::clicked, this,
            &DeviceInfoDialog::Slots_H747BtnClicked);
    connect(findChild<QPushButton *>(QStringLiteral("pushButtonFPGA")), &QPushButton::clicked, this,
            &DeviceInfoDialog::Slots_FPGABtnClicked);
    connect(findChild<QPushButton *>(QStringLiteral("pushButton_upload")), &QPushButton::clicked,
            this, &DeviceInfoDialog::uploadlog);
    connect(findChild<QPushButton *>(QStringLiteral("pushButton_privacy")), &QPushButton::clicked,
            this, &DeviceInfoDialog::Privacy);
}

// m_waitWidget is a QPointer, so a widget already destroyed is skipped; one still shown is closed
// with the dialog.
DeviceInfoDialog::~DeviceInfoDialog()
{
    if (m_waitWidget)
        m_waitWidget->close();
}

// picture() dereferences findChild's result, so each name must match one made in the constructor.
void DeviceInfoDialog::InitDialog()
{
    const bool chinese = GlobalVariable::slanguage == 1;
    const auto picture = [this](const char *name, const QString &pic, const QString &caption) {
        auto *b = findChild<TVXPushButton *>(QLatin1String(name));
        b->setPicName(pic);
        b->setText(caption);
        return b;
    };
    const QFont font14 = UiStyle::font(14);
    // The back button is 16 point when slanguage is 1, otherwise 14.
    picture("pushButton_Back", QStringLiteral(":/images/bubutton"), tr("返    回"))
            ->setFont(UiStyle::font(chinese ? 16 : 14), false);
    const QString side = QStringLiteral(":/images/backbutton");
    picture("pushButtonSoft", side, tr("更新软件"))->setFont(font14, false);
    picture("pushButtonH747", side, tr("更新硬件1"))->setFont(font14, false);
    picture("pushButtonFPGA", side, tr("更新硬件2"))->setFont(font14, false);
    picture("pushButton_upload", side, tr("上传"))->setFont(font14, false);
    const int lang = GlobalVariable::slanguage;
    // Languages 3 and 5 get a 12-point privacy caption.
    picture("pushButton_privacy", QStringLiteral(":/images/privacy"), tr("《隐私政策》"))
            ->setFont(UiStyle::font(lang == 3 || lang == 5 ? 12 : 14), false);
    const QList<std::pair<const char *, QString>> captions {{"label_devicenum", tr("设备编号：")},
                                                            {"label_soft", tr("软件版本：")},
                                                            {"label_hardware", tr("硬件版本1：")},
                                                            {"label_hardware2", tr("硬件版本2：")},
                                                            {"label_log", tr("日志：")}};
    for (const auto &[name, text] : captions) {
        auto *l = findChild<QLabel *>(QLatin1String(name));
        l->setText(text);
        l->setFont(font14);
    }
    for (QLabel *l : {m_deviceNumber, m_loginToken, m_softVersion, m_h747Version, m_fpgaVersion})
        l->setFont(font14);
    m_syncTime->setFont(UiStyle::font(12)); // readable beside the 14-point rows above

    m_deviceNumber->setText(DeviceSettingIni::Instance()->getDeviceID());
    // Named: a bare code beside the serial number reads as a part of it.
    const QString token = GlobalVariable::gs_loginpsd.value();
    m_loginToken->setText(token.isEmpty() ? QString() : tr("令牌：%1").arg(token));
    // The shown program version is "5.0." followed by kRunningSoftwareVersion.
    m_softVersion->setText(QStringLiteral("5.0.%1").arg(QLatin1String(kRunningSoftwareVersion)));
    m_h747Version->setText(TempCtl::Instance()->Get747Version());
    m_fpgaVersion->setText(fpgaVersion());

    QString at;
    // When gs_LastCalibrateResult is set, the line shows the current time and m_clockTimer keeps
    // refreshing it through Slots_GetCurrentTime; otherwise it shows a stored time that does not
    // change.
    if (GlobalVariable::gs_LastCalibrateResult) {
        at = Clock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        m_clockTimer.start();
    } else {
        DeviceSettingIni *s = DeviceSettingIni::Instance();
        at = s->GetLastCalibrateSuccess();
        // With no stored success, the compact "yyyyMMddhhmm" time is reformatted; text that does
        // not parse gives an invalid QDateTime, whose toString is empty.
        if (at.isEmpty())
            at = QDateTime::fromString(s->getLastCalibratetime(), QStringLiteral("yyyyMMddhhmm"))
                         .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    m_syncTime->setText(tr("服务器上次同步时间:%1").arg(at));
}

void DeviceInfoDialog::Slots_GetCurrentTime()
{
    // Same text as InitDialog's first branch, with the time taken at each tick.
    m_syncTime->setText(
            tr("服务器上次同步时间:%1")
                    .arg(Clock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
}

// Static, so the upload's capture-less privacy lambda can call it; returns the box's exec result,
// which callers read as confirmation when it is 1.
int DeviceInfoDialog::message(const QString &text, int type)
{
    // In the log too: what the operator was told about an update or upload.
    qCInfo(lcUi).noquote() << "device information:" << text;
    myMessageBox box(text, type, QString());
    return box.exec();
}

// Keeps at most one wait widget: a new one closes the previous. The processEvents calls let it
// paint before the blocking work that follows.
void DeviceInfoDialog::showWaitWidget(bool show, const QString &text, int withCancel)
{
    if (show) {
        if (m_waitWidget)
            m_waitWidget->close();
        m_waitWidget = new PleaseWaitWidget(text, withCancel, nullptr);
        m_waitWidget->setVisible(true);
        QCoreApplication::processEvents();
        // Only withCancel 1 wires the widget's cancel to cancel(), which stops an upload.
        if (withCancel == 1)
            connect(m_waitWidget, &PleaseWaitWidget::cancel, this, &DeviceInfoDialog::cancel);
    } else if (m_waitWidget) {
        m_waitWidget->close();
        m_waitWidget = nullptr;
    }
    QCoreApplication::processEvents();
}

void DeviceInfoDialog::Slots_softBtnClicked()
{
    manualUpdate(Update_Soft);
}

void DeviceInfoDialog::Slots_H747BtnClicked()
{
    manualUpdate(Update_H747);
}

void DeviceInfoDialog::Slots_FPGABtnClicked()
{
    manualUpdate(Update_FPGA);
}

// Tries three sources in order, each ending the call when used: a package in updatesoft/ on the
// USB disk, a recorded download in the working directory newer than what runs, then a cloud check
// when gs_nettype is 0 or 1. Otherwise the operator is told to set up the network.
void DeviceInfoDialog::manualUpdate(updateType kind)
{
    const KindValues v = valuesFor(kind);
    const QString usb = USBCtl::Instance()->USBname();
    QString package = v.fixedName;
    QString expectedMd5;
    const QString diskDir
            = usb.isEmpty() ? QString() : Platform::path(usb + QStringLiteral("updatesoft/"));
    if (!usb.isEmpty()) {
        const UpdatesFile named
                = updateInterface::FindUpdateFile(diskDir, v.cloudKind, v.maker, v.language);
        // A named package with a digest replaces the fixed name and supplies the digest set on the
        // engine below.
        if (!named.md5.isEmpty()) {
            package = named.fileName;
            expectedMd5 = named.md5;
        }
    }

    // A package on the USB disk.
    if (!usb.isEmpty() && QFileInfo(QDir(diskDir).filePath(package)).isFile()) {
        showWaitWidget(true, tr("请等待"), 0);
        updateInterface::Clear7zFiles();
        updateInterface *engine = updateInterface::Instance();
        engine->m_packageName = package;
        engine->m_expectedMd5 = expectedMd5;
        // QFile::copy fails when the destination already exists; a failed copy is only logged and
        // the install still starts.
        if (!QFile::copy(QDir(diskDir).filePath(package), QDir::current().filePath(package)))
            qDebug() << "update: copy from the USB disk failed" << package;
        QFile::remove(QStringLiteral("version.xml"));
        // A fixed name carries no digest: the list inside the package is the only one.
        if (expectedMd5.isEmpty() && !engine->expectDigestFromPackageList(kind))
            qDebug() << "update: no digest in" << package;
        startInstall(kind);
        return;
    }

    // A download the update driver finished.
    if (!recordedDownload(kind).isEmpty()) {
        // The recorded download is used only when a named package with a digest is found in the
        // working directory and isNewer accepts its version; otherwise the cloud is asked.
        const UpdatesFile named = updateInterface::FindUpdateFile(QDir::currentPath(), v.cloudKind,
                                                                  v.maker, v.language);
        if (!named.md5.isEmpty() && isNewer(kind, named.version)) {
            updateInterface *engine = updateInterface::Instance();
            engine->m_packageName = named.fileName;
            engine->m_expectedMd5 = named.md5;
            showWaitWidget(true, tr("请等待"), 0);
            // Goes straight to the confirmation step, as if the cloud had just reported the
            // version.
            Slots_fileDownloadFinished(kind);
            return;
        }
    }

    // Ask the cloud.
    const int net = GlobalVariable::gs_nettype;
    if (net == 0 || net == 1) {
        // Reset for the new check: m_checkAnswered lets timeout() know an answer came, and
        // m_listRefused marks the update server's refusal.
        m_checkAnswered = false;
        m_listRefused = false;
        showWaitWidget(true, tr("请等待"), 0);
        // Only the latest check's limit counts.
        Clock::startTimer(&m_checkTimer, kCheckLimitMs);
        emit Signals_checkUpdate(kind);
        // The update server's list too: a server that answers it with an
        // error has no update, and the wait ends at once instead of in a
        // time-out that blames the network.
        if (autoUpdateInstance *driver = autoUpdateInstance::existing()) {
            connect(driver->checker(), &checkVersion::Signals_listRefused, this,
                    &DeviceInfoDialog::listRefused, Qt::UniqueConnection);
            // Fetches the update server's list as well; a refusal reaches listRefused through the
            // connection above.
            driver->Slots_chkUpdate();
        }
        return;
    }
    message(tr("请到通信界面配置网络连接"));
}

void DeviceInfoDialog::Slots_findNewVersion(updateType kind)
{
    // Marks the check answered and stops the limit first, so timeout() cannot report a lost
    // network afterwards.
    m_checkAnswered = true;
    m_listRefused = false;
    m_checkTimer.stop();
    // Kinds outside the Update_Soft to Update_FPGA range are ignored.
    if (kind < Update_Soft || kind > Update_FPGA)
        return;
    // Without a recorded download of that kind the operator is told the download has not finished.
    if (!recordedDownload(kind).isEmpty()) {
        // The finished download of that kind, with the digest its name carries.
        const KindValues v = valuesFor(kind);
        const UpdatesFile named = updateInterface::FindUpdateFile(QDir::currentPath(), v.cloudKind,
                                                                  v.maker, v.language);
        if (!named.md5.isEmpty()) {
            updateInterface::Instance()->m_packageName = named.fileName;
            updateInterface::Instance()->m_expectedMd5 = named.md5;
        }
        // With no named package found, the engine keeps the name and digest it already had.
        Slots_fileDownloadFinished(kind);
        return;
    }
    message(tr("升级文件未下载完，请稍后升级"));
    showWaitWidget(false, tr("请等待"), 0);
}

void DeviceInfoDialog::listRefused(int status)
{
    // Acts only while a check is pending: an earlier answer or a stopped limit means the refusal
    // belongs to no current check.
    if (m_checkAnswered || !m_checkTimer.isActive())
        return;
    qDebug() << "update: the update server answered" << status << ": no update";
    m_checkAnswered = true;
    // Set so the Slots_AlreadyLatest that may follow is swallowed once instead of repeating the
    // message.
    m_listRefused = true;
    m_checkTimer.stop();
    message(tr("已经是最新程序!"));
    showWaitWidget(false, tr("请等待"), 0);
}

void DeviceInfoDialog::Slots_AlreadyLatest()
{
    // Said already when the update server refused the list.
    if (std::exchange(m_listRefused, false))
        return;
    // Marks the check answered and stops the limit so timeout() stays silent.
    m_checkAnswered = true;
    m_checkTimer.stop();
    message(tr("已经是最新程序!"));
    showWaitWidget(false, tr("请等待"), 0);
}

void DeviceInfoDialog::timeout()
{
    // Silent when any answer arrived first.
    if (m_checkAnswered)
        return;
    message(tr("网络断开，请重新连接网络"));
    showWaitWidget(false, tr("请等待"), 0);
}

void DeviceInfoDialog::Slots_fileDownloadFinished(updateType kind)
{
    QString notes;
    bool confirmed = false;
    // When SetChangelog fills notes they are shown in an UpdateInfoDialog, otherwise a plain box
    // asks; either way only an exec result of 1 counts as consent.
    if (updateInterface::SetChangelog(notes)) {
        UpdateInfoDialog dialog(tr("发现新版本,请更新"), notes, this);
        confirmed = dialog.exec() == 1;
    } else {
        confirmed = message(tr("发现新版本,请更新")) == 1;
    }
    // Declining only hides the wait widget; the recorded download stays for a later attempt.
    if (!confirmed) {
        showWaitWidget(false, tr("请等待"), 0);
        return;
    }
    startInstall(kind);
}

void DeviceInfoDialog::Slots_updateSuccessed(updateType kind)
{
    // Cleared first so manualUpdate does not pick the same download again.
    clearRecordedDownload(kind);
    message(tr("更新成功!"));
    showWaitWidget(false, tr("请等待"), 0);
    // The 747 and FPGA labels are reread from the devices; Update_Soft changes no label.
    if (kind == Update_H747)
        m_h747Version->setText(TempCtl::Instance()->Get747Version());
    else if (kind == Update_FPGA)
        m_fpgaVersion->setText(McuCtl::Instance()->GetLastFPGAVersion());
    // Ends the application's event loop with kUpdateRebootCode as its return value.
    QCoreApplication::exit(kUpdateRebootCode);
}

void DeviceInfoDialog::Slots_updateFailed(updateType kind)
{
    // A failed install clears the record too, so the next attempt skips that download and asks the
    // cloud.
    clearRecordedDownload(kind);
    message(tr("更新失败!"));
    showWaitWidget(false, tr("请等待"), 0);
}

// The privacy page belongs to the operation settings screens.
void DeviceInfoDialog::Privacy()
{
    // Shown modally with this dialog as parent, then released through deleteLater once exec
    // returns.
    auto *page = new PrivacyDialog(this);
    page->exec();
    page->deleteLater();
}
