/*
 * Runs the records menu: its buttons open the query screens or start one of three uploads of
 * stored records (cable, LIS over TCP, cloud), each behind a wait overlay and ending in a message
 * box. The cable upload runs to the end inside the click; the LIS upload waits for the links' end
 * or timeout signal, connected only while it runs; the cloud upload walks the unsent records one
 * at a time, sending one, arming the acknowledgement timer and moving on only when the links
 * confirm that record's disc type. m_cloud and m_lis mark which waiting upload is live.
 */
#include "resultdialog.h"

#include "qcselectdialogs.h"
#include "querydialog.h"
#include "uploadselectdialog.h"

#include "data/bulkrecordreader.h"
#include "data/globalvariable.h"
#include "device/usbctl.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "settings/md5.h"
#include "settings/secretstore.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include <fstream>

namespace {

// Digest of an authentic failed-check service marker; the secret store may
// hold another.
const char kErrMarkerDigest[] = "ec0b4d04a5097ed56f90a89ba345265d";

// The default message box: modal, returning exec's result. Every message goes through m_box, which
// holds this function.
int execBox(const QString &text, int type)
{
    myMessageBox box(text, type, QString(), nullptr);
    return box.exec();
}

} // namespace

// Without links given, the program-wide links object is used.
ResultDialog::ResultDialog(QWidget *parent, UploadLinks *links)
    : BaseStyleDialog(parent)
    , m_links(links ? links : UploadLinks::program())
    , m_box(execBox)
{
    // Only when the base has set none: its name carries the background.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ResultDialog"));
    resize(800, 600);
    setWindowTitle(QStringLiteral("Dialog"));
    const QFont font = UiStyle::isChinese() ? UiStyle::font(16) : UiStyle::robotoFont(14);
    const auto add = [&](const char *name, const QString &picture, const QPoint &at,
                         const QString &caption) {
        return TVXPushButton::create(this, name, picture, caption, font, at);
    };
    const QString big = QStringLiteral(":/images/button");
    connect(add("pushButton_Patient", big, {89, 206}, tr("生化查询")), &QPushButton::clicked, this,
            &ResultDialog::searchPatient);
    connect(add("pushButton_QualityControl", big, {309, 206}, tr("质控查询")),
            &QPushButton::clicked, this, &ResultDialog::searchQualityControlResult);
    connect(add("pushButton_comupload", big, {529, 206}, tr("数据线上传")), &QPushButton::clicked,
            this, &ResultDialog::uploadCOM);
    connect(add("pushButton_netupload", big, {89, 296}, tr("网络上传")), &QPushButton::clicked,
            this, &ResultDialog::uploadToServer);
    connect(add("pushButton_TcpUpload", big, {309, 296}, tr("TCP上传")), &QPushButton::clicked,
            this, &ResultDialog::uploadTcp);
    TVXPushButton *err = add("pushButton_Err", big, {529, 296}, tr("报错查询"));
    connect(err, &QPushButton::clicked, this, &ResultDialog::searchErr);
    // Whether the error query is offered is decided once, at construction; it is not checked again
    // while the menu stays open.
    err->setVisible(errorQueryOffered());
    connect(add("pushButton_Back", QStringLiteral(":/images/bubutton"), {89, 511}, tr("返    回")),
            &QPushButton::clicked, this, &QWidget::close);

    // Each screen runs modally inside this call: "qc" opens the QC date chooser, "query2" the
    // query screen in mode 2, anything else mode 1.
    m_openScreen = [this](const QString &which) {
        if (which == QLatin1String("qc")) {
            auto *dialog = new QCDateTimeSelectDialog(this);
            dialog->exec();
            dialog->deleteLater();
            return;
        }
        auto *dialog = new queryDialog(which == QLatin1String("query2") ? 2 : 1, this);
        dialog->exec();
        dialog->deleteLater();
    };

    // The timer bounds the wait for each cloud confirmation; Netdata restarts it for every record
    // sent.
    Clock::setInterval(&m_timer, kAckTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &ResultDialog::Timeout);
    // Confirmations arrive for whatever record the links report; ResultSuccess keeps only the one
    // in flight.
    connect(m_links, &UploadLinks::cloudConfirmed, this, &ResultDialog::ResultSuccess);
}

ResultDialog::~ResultDialog()
{
    closeOverlay();
}

TVXPushButton *ResultDialog::button(const char *name) const
{
    return findChild<TVXPushButton *>(QLatin1String(name));
}

bool ResultDialog::errorQueryOffered()
{
    // Offered only in the Chinese interface, with a USB stick mounted and a marker file on it
    // whose MD5 matches the kept digest; a failure at any step hides the button.
    if (!UiStyle::isChinese())
        return false;
    const QString mount = USBCtl::Instance()->USBname();
    if (mount.isEmpty())
        return false;
    const QString marker = Platform::path(mount + QStringLiteral("geterr.user"));
    if (!QFile::exists(marker))
        return false;
    std::ifstream in(QFile::encodeName(marker).constData(), std::ios::binary);
    if (!in)
        return false;
    MD5 md5(in);
    // The kept digest is lowercased before it is compared with the MD5 text.
    const QString kept = SecretStore::value("errmarkerdigest", QLatin1String(kErrMarkerDigest));
    return md5.toString() == kept.toLower();
}

void ResultDialog::searchPatient()
{
    // With m_cloud cleared, later cloud confirmations and timeouts change nothing.
    m_cloud = false;
    m_openScreen(QStringLiteral("query1"));
}

void ResultDialog::searchQualityControlResult()
{
    m_cloud = false;
    m_openScreen(QStringLiteral("qc"));
}

void ResultDialog::searchErr()
{
    m_cloud = false;
    m_openScreen(QStringLiteral("query2"));
}

void ResultDialog::showOverlay(bool applicationModal)
{
    // Created on the first show after each close, because closeOverlay forgets the pointer.
    if (!m_wait)
        m_wait = new PleaseWaitWidget(tr("上传中"), 0, this);
    if (applicationModal) {
        m_wait->setWindowModality(Qt::ApplicationModal);
        m_wait->move(0, 0);
    }
    m_wait->show();
    // Lets the overlay paint before a blocking upload holds up the event loop.
    QCoreApplication::processEvents();
}

void ResultDialog::closeOverlay()
{
    if (m_wait)
        m_wait->close();
    m_wait = nullptr;
}

void ResultDialog::uploadCOM()
{
    m_cloud = false;
    showOverlay(false);
    // The overlay is closed before either box shows, so the box is not behind it.
    const bool written = m_links->sendCableWhole();
    closeOverlay();
    if (written) {
        m_box(tr("上传完成!"), 1);
    } else {
        qWarning() << "cable upload: a message did not leave the port";
        m_box(tr("数据线端口写入失败!"), 1);
    }
}

void ResultDialog::disconnectLis()
{
    disconnect(m_lisEnd);
    disconnect(m_lisTimeout);
    m_lis = false;
}

void ResultDialog::uploadTcp()
{
    m_cloud = false;
    // A press while a LIS upload runs is ignored.
    if (m_lis)
        return;
    if (!m_links->lisConnected()) {
        m_box(tr("未连接至目标网络!"), 1);
        return;
    }
    showOverlay(true);
    m_lis = true;
    // Both connections are made before sending and kept, so disconnectLis drops exactly these two
    // whichever signal comes first.
    m_lisEnd = connect(m_links, &UploadLinks::lisEnd, this, &ResultDialog::TcpResultSuccess,
                       Qt::UniqueConnection);
    m_lisTimeout = connect(m_links, &UploadLinks::lisTimeout, this, &ResultDialog::Timeout,
                           Qt::UniqueConnection);
    m_links->sendLisWhole();
}

void ResultDialog::TcpResultSuccess()
{
    // A late end after a timeout finds m_lis cleared and does nothing.
    if (!m_lis)
        return;
    disconnectLis();
    closeOverlay();
    m_box(tr("上传完成!"), 1);
}

void ResultDialog::Timeout()
{
    // One slot serves both the LIS timeout signal and the cloud timer; a live LIS upload is
    // handled first.
    m_timer.stop();
    if (m_lis) {
        disconnectLis();
        m_box(tr("上传超时!"), 1);
        closeOverlay();
        return;
    }
    if (m_cloud)
        endCloud(tr("上传超时!"));
}

void ResultDialog::uploadToServer()
{
    // Only one waiting upload at a time.
    if (m_cloud || m_lis)
        return;
    if (!UploadSelectDialog::privacyAgreed(m_box))
        return;
    const int net = GlobalVariable::gs_nettype;
    // The cloud upload needs net type 0 or 1 and cloud links that are ready; otherwise the user is
    // sent to the communication settings.
    if ((net == 0 || net == 1) && m_links->cloudReady()) {
        showOverlay(true);
        m_cloud = true;
        // Only what the walk will send, a page at a time: sent records cost
        // neither memory nor time, and unsent ones no more than a page.
        m_unsent = BulkRecordReader::UnsentRecords::start();
        Netdata();
        return;
    }
    m_box(tr("请到通信界面配置网络连接"), 1);
    QCoreApplication::processEvents();
}

void ResultDialog::Netdata()
{
    if (!m_cloud)
        return;
    using Send = BulkRecordReader::UnsentRecords::Send;
    // Records the cloud has (or does not take) are passed over without waiting.
    while (m_unsent.queue() != BulkRecordReader::UnsentRecords::Done) {
        // Records marked Skip are dropped at once and the loop goes on, so a run of them costs no
        // timer wait.
        const Send as = m_unsent.firstSentAs();
        if (as == Send::Skip) {
            m_unsent.dropFirst();
            continue;
        }
        const AnalyzeResult &r = m_unsent.first();
        // The disc type identifies the record in flight; only a confirmation carrying it moves the
        // walk on.
        m_inFlight = r.discType;
        if (as == Send::Result)
            m_links->sendCloud(r);
        else if (as == Send::FailedCheck)
            m_links->sendCloudFailed(r);
        else
            m_links->sendCloudQC(r);
        m_timer.stop();
        // Stopping first makes the full timeout start again for this record.
        m_timer.start();
        return;
    }
    // Also reached at once when nothing is unsent: the upload ends with the completion box.
    endCloud(tr("上传完成!"));
}

void ResultDialog::ResultSuccess(const QString &discType)
{
    // Only the confirmation of the record in flight advances the upload.
    if (!m_cloud || discType != m_inFlight)
        return;
    m_timer.stop();
    // The confirmed record is dropped before the next is looked at, so it is not sent twice.
    m_unsent.dropFirst();
    m_inFlight.clear();
    Netdata();
}

void ResultDialog::endCloud(const QString &text)
{
    // The upload is over before the box shows: a late confirmation changes nothing.
    m_timer.stop();
    m_cloud = false;
    m_inFlight.clear();
    // Replacing the reader ends the walk; the next upload begins a new one with start().
    m_unsent = BulkRecordReader::UnsentRecords();
    // The timeout case is told apart by its translated text: then the box shows before the overlay
    // closes, for any other text after it.
    if (text == tr("上传超时!")) {
        m_box(text, 1);
        closeOverlay();
    } else {
        closeOverlay();
        m_box(text, 1);
    }
}
