/*
 * Downloads the program archive from the update server in two steps and hands it to the restore.
 * UpdateSoft first fetches the version list into memory and takes the program digest for the
 * interface language from it. It then fetches the archive into a file in the current directory.
 * Each reply's signals feed shared state (m_reply, m_listStep, m_failed, m_file), and a
 * single-shot silence timer drops a reply that stays quiet too long. Any failure removes the
 * partial archive and emits connectservererror. DownloadRestore wraps one run with a progress
 * ring, then unpacks against the listed digest and starts the program.
 */
#include "updatesoft.h"

#include "launcherglobals.h"
#include "launcherwidgets.h"
#include "restore.h"

#include "Update/updatepackages.h"
#include "Update/updatesoftconfiguration.h"
#include "platform/clock.h"
#include "platform/platformroot.h"
#include "settings/settingdefaults.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPainter>

namespace Launcher {

namespace {

constexpr int kSilenceSeconds = 60;
// 1 << 20 is 1,048,576 bytes, the most version list kept in memory.
constexpr qint64 kMaxListBytes = 1 << 20;

// Why the archive could not be written: a full disk is told as such.
QString writeFault(const QFile &file)
{
    // ResourceError is reported as a full disk; anything else gives Qt's own message.
    return file.error() == QFileDevice::ResourceError ? QStringLiteral("no space left on the disk")
                                                      : file.errorString();
}

} // namespace

UpdateSoft::UpdateSoft(QObject *parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
{
    // Single-shot and restarted on every sign of data, so it fires only after a whole quiet
    // period.
    m_silence.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, &UpdateSoft::stalled);
}

UpdateSoft::~UpdateSoft()
{
    delete m_file;
}

QString UpdateSoft::serverAddress()
{
    // The environment override counts only off the device; on the device the setting is used, or
    // the default when it is empty.
    if (!Platform::isDevice() && !qEnvironmentVariableIsEmpty("VK7_SERVER"))
        return qEnvironmentVariable("VK7_SERVER");
    const QString server = readSetting(QStringLiteral("server/main")).toString();
    return server.isEmpty() ? SettingDefaults::mainServer() : server;
}

QString UpdateSoft::downloadAddress()
{
    return QStringLiteral("http://%1/updatesoft/VantorialK7_arm.7z").arg(serverAddress());
}

QString UpdateSoft::listAddress()
{
    return QStringLiteral("http://%1/updatesoft/version.xml").arg(serverAddress());
}

void UpdateSoft::DownloadSoft()
{
    // Each run clears failure, digest and list, so a second call never reuses the last run's
    // answer.
    m_failed = false;
    m_digest.clear();
    m_list.clear();
    delete m_file;
    m_file = new QFile(QDir::current().filePath(archiveName()));
    // Truncate overwrites an archive left from an earlier run. If the open fails, no request is
    // sent.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "cannot write" << m_file->fileName();
        delete m_file;
        m_file = nullptr;
        emit openfileerror();
        return;
    }
    m_listStep = true;
    get(listAddress());
}

void UpdateSoft::get(const QString &address)
{
    m_reply = m_manager->get(QNetworkRequest(QUrl(address)));
    connect(m_reply, &QNetworkReply::finished, this, &UpdateSoft::httpFinished);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateSoft::httpReadyRead);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &UpdateSoft::httperror);
    // Progress is wired only for the archive, so m_listStep must be set before get(). Each
    // progress step rearms the silence timer.
    if (!m_listStep)
        connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 got, qint64 total) {
            Clock::startTimer(&m_silence,
                              DeviceSettingIni::Instance()->getSeconds(
                                      QStringLiteral("downloadstall"), kSilenceSeconds)
                                      * 1000);
            emit downloadProgress(got, total);
        });
    // Armed at the request too, so a server that never answers is dropped. The default
    // "downloadstall" of 60 s gives 60000 ms.
    Clock::startTimer(&m_silence,
                      DeviceSettingIni::Instance()->getSeconds(QStringLiteral("downloadstall"),
                                                               kSilenceSeconds)
                              * 1000);
}

void UpdateSoft::httpReadyRead()
{
    // Once failed, later chunks are ignored and nothing more is written.
    if (!m_reply || m_failed)
        return;
    Clock::startTimer(&m_silence,
                      DeviceSettingIni::Instance()->getSeconds(QStringLiteral("downloadstall"),
                                                               kSilenceSeconds)
                              * 1000);
    // The status is checked on each chunk, so the body of a non-200 answer never reaches the list
    // or the file.
    if (m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        m_failed = true;
        return;
    }
    if (m_listStep) {
        m_list += m_reply->readAll();
        if (m_list.size() > kMaxListBytes) {
            m_failed = true;
            m_reply->abort();
        }
    } else if (m_file && m_file->isOpen()) {
        const QByteArray chunk = m_reply->readAll();
        // A short write aborts the reply. abort() still leads to finished, where m_failed routes
        // to fail().
        if (m_file->write(chunk) != chunk.size())
            writeFailed();
    }
}

void UpdateSoft::writeFailed()
{
    qWarning().noquote() << QStringLiteral("the archive cannot be written: %1; the download is "
                                           "dropped")
                                    .arg(writeFault(*m_file));
    m_failed = true;
    if (m_reply)
        m_reply->abort();
}

void UpdateSoft::httperror(QNetworkReply::NetworkError code)
{
    qWarning() << "download error" << code;
    m_failed = true;
}

void UpdateSoft::stalled()
{
    // A timeout arriving after the reply finished or was cleared is ignored.
    if (!m_reply || m_reply->isFinished())
        return;
    qWarning() << "no data from the update server: the download is dropped";
    m_failed = true;
    m_reply->abort();
}

void UpdateSoft::fail()
{
    if (m_file) {
        m_file->close();
        // A partial archive is never unpacked.
        m_file->remove();
    }
    emit connectservererror();
}

void UpdateSoft::httpFinished()
{
    m_silence.stop();
    if (!m_reply)
        return;
    // Drains what is still buffered before m_reply is cleared.
    httpReadyRead(); // what is still buffered
    QNetworkReply *reply = m_reply;
    // Cleared before deleteLater, so any late signal finds no reply; the object itself lives until
    // the event loop deletes it.
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_failed || status != 200 || reply->error() != QNetworkReply::NoError) {
        fail();
        return;
    }
    if (m_listStep) {
        const QString key = GlobalVariable::slanguage == 0 ? QStringLiteral("md5_zh")
                                                           : QStringLiteral("md5_en");
        m_digest = UpdateSoftConfiguration::valueFromText(m_list, key, QStringLiteral("Vantorial2"),
                                                          QStringLiteral("K7soft"))
                           .trimmed();
        // A missing or malformed digest fails before the archive is requested. The empty archive
        // file is removed by fail().
        if (!UpdatePackages::isDigest(m_digest)) {
            qWarning() << "the update list names no program digest" << m_digest.left(40);
            fail();
            return;
        }
        // Cleared before get(), so the archive request gets the progress connection.
        m_listStep = false;
        get(downloadAddress());
        return;
    }
    // With m_reply already null, writeFailed only logs and marks the failure.
    if (!m_file->flush()) {
        writeFailed();
        fail();
        return;
    }
    const qint64 got = m_file->size();
    m_file->close();
    bool known = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // The size is checked only when the server sent a length. For example, 5,000,000 of 8,000,000
    // bytes fails; without the header any size passes.
    if (known && got < announced) {
        qWarning() << "download ended at" << got << "of" << announced;
        fail();
        return;
    }
    emit filedownloadFinished();
}

bool restoreDownloaded(const UpdateSoft &downloader)
{
    const QString archive = QDir::current().filePath(UpdateSoft::archiveName());
    const bool placed = unpackIntoPlace(archive, downloader.expectedDigest());
    // The archive is deleted whether or not the unpack worked; the program starts only when its
    // files are in place.
    QFile::remove(archive);
    return placed && startRestoredProgram();
}

DownloadRestore::DownloadRestore(QWidget *screen)
    : QObject(screen)
    , m_screen(screen)
    , m_soft(new UpdateSoft(this))
{
    connect(m_soft, &UpdateSoft::filedownloadFinished, this, &DownloadRestore::finished);
    connect(m_soft, &UpdateSoft::connectservererror, this, &DownloadRestore::failed);
    // A file that cannot be opened and a failed download both end in failed().
    connect(m_soft, &UpdateSoft::openfileerror, this, &DownloadRestore::failed);
}

void DownloadRestore::start()
{
    if (isRunning())
        return;
    // Parented to the screen and deleted on close. When the overlay is destroyed, Qt drops its
    // progress connection.
    m_overlay = new DownloadProgressDialog(m_screen);
    connect(m_soft, &UpdateSoft::downloadProgress, m_overlay.data(),
            &DownloadProgressDialog::setProgressBar);
    m_overlay->show();
    m_soft->DownloadSoft();
}

void DownloadRestore::finished()
{
    // The overlay goes before the restore, which blocks while 7za runs.
    delete m_overlay;
    // Started: the launcher's event loop ends with 442.
    if (!restoreDownloaded(*m_soft))
        emit restoreFailed();
}

void DownloadRestore::failed()
{
    delete m_overlay;
    emit downloadFailed();
}

// ---------------------------------------------------------------------------

DownloadProgressDialog::DownloadProgressDialog(QWidget *parent)
    : QDialog(parent)
    , m_done(QStringLiteral(":/images/checkprocess2.png"))
    , m_left(QStringLiteral(":/images/checkprocess1.png"))
{
    ensureResources();
    setObjectName(QStringLiteral("DownloadProgressDialog"));
    setWindowTitle(tr("Dialog"));
    setGeometry(0, 0, 800, 600);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    QFont bold = font();
    bold.setWeight(75);
    setFont(bold);
    setStyleSheet(QStringLiteral(
            "QDialog#DownloadProgressDialog{background-image: url(:/images/background.png);}"));
    setAttribute(Qt::WA_DeleteOnClose);
    setBlankCursor(this);
    // The loaded pictures may be drawn at another size than the ring's.
    m_done = m_done.scaled(246, 246).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_left = m_left.scaled(246, 246).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DownloadProgressDialog::setProgressBar(qint64 received, qint64 total)
{
    // Without a size from the server the ring stays empty.
    double ratio = total > 0 ? double(received) / double(total) : 0.0;
    if (ratio < 0.0)
        ratio = 0.0;
    m_ratio = qMin(ratio, 1.0);
    update();
}

void DownloadProgressDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(screenFont(16, false));
    painter.drawText(QRect(0, 300, 800, 30), Qt::AlignCenter, tr("下载中..."));

    // Copies are cut, so the stored pictures stay whole for the next paint.
    QImage done = m_done;
    QImage left = m_left;
    const QRect ring(0, 0, done.width(), done.height());
    // Source mode with a transparent brush erases the pie. Angles are in sixteenths of a degree,
    // and 90*16 is twelve o'clock.
    auto clearPie = [&ring](QImage &image, int span) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 0));
        p.drawPie(ring, 90 * 16, span);
    };
    // At ratio 0.25, done loses 270 degrees anticlockwise from the top, keeping the quarter from
    // twelve to three o'clock. left loses that quarter clockwise, keeping the rest.
    clearPie(done, int((360 - m_ratio * 360) * 16));
    clearPie(left, int(m_ratio * -360 * 16));
    // 277 + 246/2 = 400 centres the ring on the 800-wide screen.
    painter.drawImage(277, 203, done);
    painter.drawImage(277, 203, left);
}

} // namespace Launcher
