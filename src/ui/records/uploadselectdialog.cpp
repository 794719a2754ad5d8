/*
 * Sends stored check results over the serial cable, the LIS socket link and the cloud client,
 * through UploadLinks, which a test can replace with a subclass. The cable upload writes every
 * sendable record in one pass. The LIS and cloud uploads send one record at a time and keep it at
 * the front of m_records until its answer arrives, with m_timer bounding each wait. UploadLinks
 * filters the shared links' answers, so only those for the record it last sent become lisRight,
 * lisError or cloudConfirmed. nextToSend pulls further pages through the Pages callback, and
 * finish or Timeout ends an upload by clearing its state and closing the dialog.
 */
#include "uploadselectdialog.h"

#include "Client/cloudcommands.h"
#include "Client/qmqttinstance.h"

#include "data/dbrecords.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "links/bluetooth.h"
#include "links/bluetoothconnect.h"
#include "links/hl7msg.h"
#include "links/pcconnect.h"
#include "links/socketthread.h"
#include "platform/clock.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

// The default m_box: a box with no parent whose exec() result is returned, which privacyAgreed
// compares with 1.
int execBox(const QString &text, int type)
{
    myMessageBox box(text, type, QString(), nullptr);
    return box.exec();
}

// The cloud names a confirmed check by its time, panel id, lot and index, a
// QC run by its disc type.
bool confirms(const CloudConfirmation &c, const AnalyzeResult &r)
{
    // A QC confirmation carries only a disc type, and an empty one matches no record.
    if (c.word == CMD_QCRESULT_SUCCESS)
        return !c.discType.isEmpty() && c.discType == r.discType;
    // The check time is compared in the cloud client's seconds, and the numeric panel id is
    // compared with the record's string form.
    return c.chkTime == QMqttInstance::cloudSeconds(r.getDateTime())
            && QString::number(c.panelId) == r.panelID && c.panelLot == r.panelLot
            && c.panelIndex == r.panelIndex;
}

} // namespace

UploadLinks::~UploadLinks() = default;

bool UploadLinks::writeCable(const AnalyzeResult &record)
{
    // The record is const here, so a copy is passed by address, and anything sendMyCom changes
    // stays in the copy.
    AnalyzeResult copy = record;
    return pcconnect::Instance()->sendMyCom(&copy);
}

bool UploadLinks::sendCableWhole()
{
    return pcconnect::Instance()->Sendwhole();
}

SocketThread *UploadLinks::lisLink() const
{
    // Falls back to the program's singleton while no link was set through setLisLink.
    return m_lisLink ? m_lisLink : SocketThread::Instance();
}

// The link answers in its own thread; its answers reach the screens queued.
void UploadLinks::wireLis()
{
    // Connects once per UploadLinks, so later sends reuse the same connections and no answer is
    // emitted twice.
    if (m_lisWired)
        return;
    m_lisWired = true;
    SocketThread *link = lisLink();
    // Only the answer to the record sent here counts, not one to a result
    // the result screen or another upload sent meanwhile.
    connect(
            link, &SocketThread::receiveright, this,
            [this](const QByteArray &id) {
                // An empty id never matches, so answers arriving before any sendLis, or without a
                // control id, are dropped.
                if (!id.isEmpty() && id == m_lisInFlight)
                    emit lisRight();
            },
            Qt::QueuedConnection);
    connect(
            link, &SocketThread::receiveerror, this,
            [this](const QByteArray &id) {
                if (!id.isEmpty() && id == m_lisInFlight)
                    emit lisError();
            },
            Qt::QueuedConnection);
    // Only the end of the upload started here: not that of a list the LIS
    // asked for, which may run first.
    connect(
            link, &SocketThread::uploadEnded, this,
            [this](int ticket, bool complete) {
                // Only the ticket of the last sendLisWhole counts, and ends of other uploads on
                // the same link are ignored.
                if (ticket != m_lisWholeTicket)
                    return;
                if (complete)
                    emit lisEnd();
                else
                    emit lisTimeout();
            },
            Qt::QueuedConnection);
}

void UploadLinks::sendLisWhole()
{
    wireLis();
    // The connection is queued, so an uploadEnded is handled only after this ticket is stored.
    m_lisWholeTicket = lisLink()->Sendwhole();
}

void UploadLinks::sendCloudFailed(const AnalyzeResult &record)
{
    // awaitCloud runs before the send, so the in-flight record is set before any confirmation is
    // handled.
    awaitCloud(record);
    QMqttInstance::Instance()->UploadChkerrResult(record);
}

void UploadLinks::sendCloudQC(const AnalyzeResult &record)
{
    awaitCloud(record);
    QMqttInstance::Instance()->UploadQCResult(record);
}

// Only the confirmation of the record last sent is passed on, under its disc type.
void UploadLinks::awaitCloud(const AnalyzeResult &record)
{
    // Overwritten on every send, so a late confirmation of an earlier record fails confirms() and
    // is dropped.
    m_cloudInFlight = record;
    if (m_cloudWired)
        return;
    m_cloudWired = true;
    connect(
            QMqttInstance::Instance(), &QMqttInstance::Signals_MQTT_ResultConfirmed, this,
            [this](const CloudConfirmation &c) {
                // The disc type emitted is then checked by UploadSelectDialog::ResultSuccess
                // against its own m_inFlight.
                if (confirms(c, m_cloudInFlight))
                    emit cloudConfirmed(m_cloudInFlight.discType);
            },
            Qt::QueuedConnection);
}

bool UploadLinks::sendQCCable(const QVector<QualityControlResult> &group)
{
    return pcconnect::Instance()->sendQCMyCom(group);
}

bool UploadLinks::sendQCPhone(const QVector<QualityControlResult> &group)
{
    return BluetoothConnect::Instance()->sendQCBT(group);
}

bool UploadLinks::sendQCModule(const QVector<QualityControlResult> &group)
{
    return BlueTooth::Instance()->sendQCMyCom(group);
}

bool UploadLinks::lisConnected() const
{
    return lisLink()->bConnected;
}

void UploadLinks::sendLis(const AnalyzeResult &record)
{
    wireLis();
    // The packed message is kept so resendLis sends identical bytes, and the control id returned
    // by sendMessage is what the filters in wireLis compare.
    m_lisMessage = HL7msg::Instance()->packmessage(record);
    m_lisInFlight = lisLink()->sendMessage(m_lisMessage);
}

void UploadLinks::resendLis()
{
    // Nothing has been sent through sendLis yet, so there is nothing to repeat.
    if (m_lisMessage.isEmpty())
        return;
    wireLis();
    // A new control id would make the refused record a second one to the LIS.
    lisLink()->sendMessage(m_lisMessage);
}

bool UploadLinks::cloudReady() const
{
    // Only network types 0 and 1 count, so any other type makes the cloud unavailable whatever the
    // session state.
    const int net = GlobalVariable::gs_nettype;
    return (net == 0 || net == 1) && QMqttInstance::Instance()->isSessionUp();
}

void UploadLinks::sendCloud(const AnalyzeResult &record)
{
    awaitCloud(record);
    QMqttInstance::Instance()->UploadChkResult(record);
}

UploadLinks *UploadLinks::program()
{
    // Created on first use and held by a function-local static pointer that is not deleted here.
    static UploadLinks *const links = new UploadLinks;
    return links;
}

// With an empty Pages, nextToSend stops once the given records are used up.
UploadSelectDialog::UploadSelectDialog(QVector<AnalyzeResult> results, QWidget *parent,
                                       UploadLinks *links)
    : UploadSelectDialog(std::move(results), Pages(), parent, links)
{ }

UploadSelectDialog::UploadSelectDialog(QVector<AnalyzeResult> first, Pages rest, QWidget *parent,
                                       UploadLinks *links)
    : BaseStyleDialog(parent)
    , m_records(std::move(first))
    , m_rest(std::move(rest))
    , m_links(links ? links : UploadLinks::program())
    , m_box(execBox)
{
    setObjectName(QStringLiteral("UploadSelectDialog"));
    resize(800, 600);
    setWindowTitle(QStringLiteral("Dialog"));
    const QFont font = UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
    const auto add = [&](const char *name, const QString &picture, const QPoint &at,
                         const QString &caption) {
        return TVXPushButton::create(this, name, picture, caption, font, at);
    };
    const QString big = QStringLiteral(":/images/button");
    connect(add("pushButton_COM", big, QPoint(89, 251), tr("数据线")), &QPushButton::clicked, this,
            &UploadSelectDialog::uploadCOM);
    connect(add("pushButton_Net", big, QPoint(309, 251), tr("网    络")), &QPushButton::clicked,
            this, &UploadSelectDialog::uploadToServer);
    connect(add("pushButton_TcpUpload", big, QPoint(529, 251), tr("TCP")), &QPushButton::clicked,
            this, &UploadSelectDialog::uploadTcp);
    m_back = add("pushButton_back", QStringLiteral(":/images/bubutton"), QPoint(89, 511),
                 tr("返    回"));
    connect(m_back, &QPushButton::clicked, this, &QWidget::close);

    // One timer serves every wait for an answer: each send restarts it, and its timeout ends the
    // whole upload.
    Clock::setInterval(&m_timer, kAckTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &UploadSelectDialog::Timeout);
    // The slots check m_upload and m_awaiting themselves, so an answer that arrives with no upload
    // running is ignored.
    connect(m_links, &UploadLinks::lisRight, this, &UploadSelectDialog::TcpResultSuccess);
    connect(m_links, &UploadLinks::lisError, this, &UploadSelectDialog::ResetSend);
    connect(m_links, &UploadLinks::cloudConfirmed, this, &UploadSelectDialog::ResultSuccess);
}

UploadSelectDialog::~UploadSelectDialog()
{
    // m_wait is a QPointer, so an overlay that was already destroyed is skipped.
    closeOverlay();
}

TVXPushButton *UploadSelectDialog::button(const char *name) const
{
    return findChild<TVXPushButton *>(QLatin1String(name));
}

bool UploadSelectDialog::sendsTo(const AnalyzeResult &record, bool cloud)
{
    // Only valid 0 or 1 is sent, and the cloud also needs netupdate 0 or 2; for example, valid 1
    // with netupdate 1 goes by cable and LIS but is passed over for the cloud.
    const bool completed = record.valid == 0 || record.valid == 1;
    if (!cloud)
        return completed;
    return completed && (record.netupdate == 0 || record.netupdate == 2);
}

void UploadSelectDialog::showOverlay()
{
    // Created once as a child of the dialog and then reused; processEvents lets it paint before a
    // blocking send.
    if (!m_wait)
        m_wait = new PleaseWaitWidget(tr("上传中"), 0, this);
    m_wait->show();
    QCoreApplication::processEvents();
}

void UploadSelectDialog::closeOverlay()
{
    if (m_wait)
        m_wait->close();
    m_wait = nullptr;
}

void UploadSelectDialog::finish(const QString &text)
{
    // The upload is over before the box shows: a late answer changes nothing.
    m_timer.stop();
    // The state is cleared before m_box runs its event loop, so an answer or time-out arriving
    // while the box shows finds no upload.
    m_upload = Upload::None;
    m_awaiting = false;
    closeOverlay();
    m_box(text, 1);
    close();
}

bool UploadSelectDialog::nextToSend(bool cloud)
{
    // Loops because a fetched page may hold only records that this channel skips; for example, a
    // page of three skipped records followed by a page with two sendable ones returns true on the
    // second page.
    for (;;) {
        while (!m_records.isEmpty() && !sendsTo(m_records.first(), cloud))
            m_records.removeFirst();
        if (!m_records.isEmpty())
            return true;
        if (m_rest)
            m_records = m_rest();
        if (m_records.isEmpty()) {
            // Dropping the callback stops further reads once rest() has returned an empty page.
            m_rest = nullptr;
            return false;
        }
    }
}

void UploadSelectDialog::uploadCOM()
{
    showOverlay();
    bool written = true;
    while (nextToSend(false)) {
        // writeCable comes first in the expression, so every record is still written after a
        // failure, and written stays false once any record fails.
        written = m_links->writeCable(m_records.first()) && written;
        m_records.removeFirst();
    }
    if (written) {
        finish(tr("上传完成!"));
    } else {
        qWarning() << "cable upload: the port did not take every record";
        finish(tr("数据线端口写入失败!"));
    }
}

void UploadSelectDialog::uploadTcp()
{
    // A second press while an LIS or cloud upload runs does nothing.
    if (m_upload != Upload::None)
        return;
    if (!m_links->lisConnected()) {
        m_box(tr("未连接至目标网络！"), 1);
        QCoreApplication::processEvents();
        return;
    }
    showOverlay();
    // The overlay is made application-modal and the back button hidden, so the dialog cannot be
    // used or closed while a record waits for its answer.
    m_wait->setWindowModality(Qt::ApplicationModal);
    m_wait->move(0, 0);
    m_back->hide();
    QCoreApplication::processEvents();
    if (!nextToSend(false)) {
        finish(tr("上传完成!"));
        return;
    }
    m_upload = Upload::Lis;
    // m_resends counts the resends of the current record only.
    m_resends = 0;
    sendLisFirst(false);
}

void UploadSelectDialog::sendLisFirst(bool again)
{
    if (again)
        m_links->resendLis();
    else
        m_links->sendLis(m_records.first());
    // The timer restarts after each send, so it bounds the wait for this message's answer, not the
    // whole upload.
    m_awaiting = true;
    m_timer.stop();
    Clock::startTimer(&m_timer, kAckTimeoutMs);
}

void UploadSelectDialog::TcpResultSuccess()
{
    if (m_upload != Upload::Lis || !m_awaiting) {
        qDebug() << "LIS acknowledgement with no record in flight ignored";
        return;
    }
    m_awaiting = false;
    m_timer.stop();
    // The record leaves the front only once it is accepted, so a refusal and its resend refer to
    // it until then.
    m_records.removeFirst();
    if (!nextToSend(false)) {
        finish(tr("上传完成!"));
        return;
    }
    m_resends = 0;
    sendLisFirst(false);
}

void UploadSelectDialog::ResetSend()
{
    if (m_upload != Upload::Lis || !m_awaiting) {
        qDebug() << "LIS refusal with no record in flight ignored";
        return;
    }
    m_awaiting = false;
    m_timer.stop();
    // With kMaxResends 3, m_resends reaches 3 after the third refusal, and the fourth refusal (the
    // first send plus three resends) ends the upload.
    if (m_resends >= kMaxResends) {
        qWarning() << "LIS refused" << m_records.first().discType << "after" << m_resends
                   << "resends";
        finish(tr("上传失败!"));
        return;
    }
    ++m_resends;
    // A pause before the resend, and the time-out still runs meanwhile.
    Clock::startTimer(&m_timer, kAckTimeoutMs);
    // The lambda checks the state again, because Timeout or finish may end the upload during the
    // pause.
    Clock::singleShot(kResendPauseMs, this, [this] {
        if (m_upload == Upload::Lis && !m_awaiting && !m_records.isEmpty())
            sendLisFirst(true);
    });
}

bool UploadSelectDialog::privacyAgreed(const MessageBox &box)
{
    Struct_Setting s;
    s.settingType = 1;
    SqliteInterface::Instance()->GetSettingInfo(s);
    // Setting type 1 holds the consent, and any non-zero value counts as already agreed.
    if (s.settingValue != 0)
        return true;
    // Only 1 from the yes/no box counts as consent; any other result stores nothing and refuses
    // the upload.
    if (box(tr("未同意《隐私政策》无法将检测结果上传至服务器，是否同意《隐私政策》？"), 2) != 1)
        return false;
    Struct_Setting agreed;
    agreed.settingType = 1;
    agreed.settingValue = 1;
    agreed.createTime = Clock::currentDateTime();
    agreed.modifyTime = agreed.createTime;
    // The consent is stored, so later cloud uploads skip the question.
    SqliteInterface::Instance()->InsertSettingInfo(agreed);
    qDebug() << QStringLiteral("AgreePrivac state = %1 name = %2")
                        .arg(agreed.settingValue)
                        .arg(GlobalVariable::g_LoginUser.name);
    return true;
}

void UploadSelectDialog::uploadToServer()
{
    if (m_upload != Upload::None)
        return;
    if (!privacyAgreed(m_box))
        return;
    const int net = GlobalVariable::gs_nettype;
    // The network type is checked here as well as inside cloudReady, so a links subclass that
    // overrides cloudReady still cannot start on another type.
    if ((net == 0 || net == 1) && m_links->cloudReady()) {
        showOverlay();
        m_upload = Upload::Cloud;
        Netdata();
        return;
    }
    m_box(tr("请到通信界面配置网络连接"), 1);
    QCoreApplication::processEvents();
}

void UploadSelectDialog::Netdata()
{
    // Returns when no cloud upload runs, for example after a time-out.
    if (m_upload != Upload::Cloud)
        return;
    // Records the cloud does not take are passed over without waiting.
    if (!nextToSend(true)) {
        finish(tr("上传完成!"));
        return;
    }
    // The disc type is kept to match the confirmation, while the record itself stays first until
    // confirmed.
    m_inFlight = m_records.first().discType;
    m_awaiting = true;
    m_links->sendCloud(m_records.first());
    m_timer.stop();
    Clock::startTimer(&m_timer, kAckTimeoutMs);
}

void UploadSelectDialog::ResultSuccess(const QString &discType)
{
    // A confirmation of another disc type, or one after finish or Timeout, is dropped.
    if (m_upload != Upload::Cloud || !m_awaiting || discType != m_inFlight) {
        qDebug() << "cloud confirmation of" << discType << "not for the record in flight, ignored";
        return;
    }
    m_awaiting = false;
    m_timer.stop();
    m_records.removeFirst();
    Netdata();
}

void UploadSelectDialog::Timeout()
{
    m_timer.stop();
    // Nothing to end when no LIS or cloud upload runs.
    if (m_upload == Upload::None)
        return;
    m_upload = Upload::None;
    m_awaiting = false;
    m_box(tr("上传超时!"), 1);
    closeOverlay();
    close();
}
