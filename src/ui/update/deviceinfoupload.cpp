// The device information screen's upload: the log archive, then every stored
// record the cloud has not acknowledged, one at a time, read a page at a time.
#include "deviceinfodialog.h"

#include "logcollector.h"

#include "Client/qmqttinstance.h"
#include "Update/stagingfolders.h"
#include "data/bulkrecordreader.h"
#include "data/databasefile.h"
#include "data/globalvariable.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "ui/records/uploadselectdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

namespace {
const char kOptics[] = "CfgSetting.ini";
} // namespace

void DeviceInfoDialog::uploadlog()
{
    m_uploadCancelled = false;
    if (!UploadSelectDialog::privacyAgreed(
                [](const QString &text, int type) { return message(text, type); }))
        return;
    const int net = GlobalVariable::gs_nettype;
    if (!(net == 0 || net == 1) || !QMqttInstance::Instance()->isSessionUp()) {
        message(tr("请到通信界面配置网络连接"));
        return;
    }
    showWaitWidget(true, tr("正在压缩"), 1);
    m_unsent = BulkRecordReader::UnsentRecords::start();
    m_inFlight = Sent::Skip;
    if (!LogCollector::collect())
        qDebug() << "upload: the log could not be collected into msgbakup.log";
    m_logArchive = Clock::currentDateTime().toString(QStringLiteral("yyMMddhhmmss"))
            + QStringLiteral(".7z");
    if (!packLog())
        qDebug() << "upload: no log archive" << m_logArchive;
    if (!m_waitWidget)
        return; // cancelled while packing
    m_waitWidget->Setshow(tr("正在上传"));
    QCoreApplication::processEvents();
    if (m_uploadCancelled)
        return;
    connect(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_logSendCompleted, this,
            &DeviceInfoDialog::SendLogFileSuccess,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    QMqttInstance::Instance()->Slots_MQTT_logSendToServer(QDir::currentPath() + QDir::separator()
                                                          + m_logArchive);
    m_logTimer.stop();
    m_logTimer.start();
}

// The archive holds the log the server has not acknowledged and the optical
// configuration; nothing else of the working directory (no secrets).
bool DeviceInfoDialog::packLog()
{
    QDir staging(QDir::current().filePath(QLatin1String(StagingFolders::kLogUpload)));
    staging.removeRecursively();
    if (!QDir().mkpath(staging.path()))
        return false;
    m_logSentUpTo = LogCollector::stageUnsent(staging.path());
    QStringList members;
    if (m_logSentUpTo >= 0)
        members << QStringLiteral("msgbakup.log");
    if (QFile::copy(QLatin1String(kOptics), staging.filePath(QLatin1String(kOptics))))
        members << QLatin1String(kOptics);
    bool ok = false;
    if (!members.isEmpty()) {
        Command c;
        c.program = QStringLiteral("7za");
        c.arguments = QStringList {QStringLiteral("a"), QDir::current().filePath(m_logArchive)}
                + members;
        c.workingDirectory = staging.path();
        c.timeoutMs = -1;
        ok = CommandRunner::run(c).ok();
    }
    staging.removeRecursively();
    return ok;
}

void DeviceInfoDialog::SendLogFileSuccess(const QString &fileName)
{
    // The acknowledgement of an earlier archive, late: it says nothing of
    // the one in flight.
    if (fileName.isEmpty() || fileName != m_logArchive) {
        qDebug() << "upload: acknowledgement of" << fileName << "while" << m_logArchive
                 << "is in flight";
        return;
    }
    disconnect(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_logSendCompleted, this,
               &DeviceInfoDialog::SendLogFileSuccess);
    m_logTimer.stop();
    // Only a plain name of the working directory is deleted.
    if (QFileInfo(fileName).fileName() == fileName)
        QFile::remove(fileName);
    if (m_logSentUpTo >= 0)
        LogCollector::acknowledge(m_logSentUpTo);
    Netdata();
}

void DeviceInfoDialog::Slots_chkUploadLogFail()
{
    m_logTimer.stop();
    QFile::remove(m_logArchive);
    showWaitWidget(false, tr("请等待"), 0);
    message(tr("上传失败!"));
}

void DeviceInfoDialog::cancel()
{
    m_uploadCancelled = true;
    m_logTimer.stop();
    // A cancelled upload reports no time-out afterwards.
    m_uploadTimer.stop();
    m_inFlight = Sent::Skip;
    disconnect(QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_logSendCompleted, this,
               &DeviceInfoDialog::SendLogFileSuccess);
    if (!m_logArchive.isEmpty())
        QFile::remove(m_logArchive);
    showWaitWidget(false, tr("请等待"), 0);
}

// One step: sends the first record not yet acknowledged, passing over the
// others in a loop, or ends the walk.
void DeviceInfoDialog::Netdata()
{
    QMqttInstance *link = QMqttInstance::Instance();
    for (;;) {
        if (m_uploadCancelled)
            return;
        if (m_unsent.queue() == BulkRecordReader::UnsentRecords::Done) {
            m_inFlight = Sent::Skip;
            showWaitWidget(false, tr("请等待"), 0);
            message(tr("上传成功!"));
            return;
        }
        const Sent as = m_unsent.firstSentAs();
        if (as != Sent::Skip) {
            m_inFlight = as;
            if (as == Sent::Result)
                link->UploadChkResult(m_unsent.first());
            else if (as == Sent::FailedCheck)
                link->UploadChkerrResult(m_unsent.first());
            else
                link->UploadQCResult(m_unsent.first());
            break;
        }
        m_unsent.dropFirst();
    }
    m_uploadTimer.stop();
    m_uploadTimer.start();
}

// A confirmation counts only when the database shows the record in flight
// marked sent: one for another record (the result screen's own uploads)
// passes nothing over.
void DeviceInfoDialog::ResultSuccess()
{
    if (m_inFlight == Sent::Skip || m_uploadCancelled
        || m_unsent.queue() == BulkRecordReader::UnsentRecords::Done)
        return;
    const DatabaseFile::Kind kind = m_inFlight == Sent::Result ? DatabaseFile::Kind::Result
            : m_inFlight == Sent::QcRun                        ? DatabaseFile::Kind::QC
                                                               : DatabaseFile::Kind::FailedCheck;
    if (!DatabaseFile::isMarkedSent(m_unsent.first(), kind))
        return;
    m_uploadTimer.stop();
    m_inFlight = Sent::Skip;
    m_unsent.dropFirst();
    Netdata();
}

void DeviceInfoDialog::Timeout()
{
    m_uploadTimer.stop();
    m_inFlight = Sent::Skip;
    if (message(tr("上传超时!")) == 1) {
        showWaitWidget(false, tr("请等待"), 0);
        close();
    }
}
