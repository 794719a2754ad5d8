#ifndef LAUNCHER_UPDATESOFT_H
#define LAUNCHER_UPDATESOFT_H

#include <QDialog>
#include <QImage>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QFile;
class QNetworkAccessManager;

namespace Launcher {

// Downloads the program archive from the update server into the current
// directory. The server's update list comes first: it names the digest the
// program in the archive must have. Exactly one of openfileerror(),
// connectservererror() or filedownloadFinished() ends each DownloadSoft().
class UpdateSoft : public QObject
{
    Q_OBJECT

public:
    explicit UpdateSoft(QObject *parent = nullptr);
    ~UpdateSoft() override;

    void DownloadSoft();

    static QString serverAddress(); // host[:port]
    static QString downloadAddress();
    static QString listAddress();
    static QString archiveName() { return QStringLiteral("VantorialK7_arm.7z"); }
    // The program digest the list gave for this interface language.
    QString expectedDigest() const { return m_digest; }

signals:
    void filedownloadFinished();
    void connectservererror();
    void openfileerror();
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);

private slots:
    void httpFinished();
    void httpReadyRead();
    void httperror(QNetworkReply::NetworkError code);

private:
    void get(const QString &address);
    void stalled();
    // A write of the archive failed: logged with its reason, the download ends.
    void writeFailed();
    void fail();

    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QFile *m_file = nullptr;
    QByteArray m_list;
    QString m_digest;
    bool m_listStep = false;
    bool m_failed = false;
    QTimer m_silence;
};

// Unpacks the downloaded archive with its listed digest, removes it and
// starts the program (the launcher then ends with 442). False on failure,
// when the caller shows "恢复失败!".
bool restoreDownloaded(const UpdateSoft &downloader);

class DownloadProgressDialog;

// The download restore of the WLAN and cellular screens: the downloader's
// signals are connected once, a press while a download runs does nothing,
// and the progress ring lives for one download.
class DownloadRestore : public QObject
{
    Q_OBJECT

public:
    explicit DownloadRestore(QWidget *screen);

    void start();
    bool isRunning() const { return !m_overlay.isNull(); }
    UpdateSoft *downloader() const { return m_soft; }
    DownloadProgressDialog *overlay() const { return m_overlay; }

signals:
    // The archive did not come; the ring is gone.
    void downloadFailed();
    // It came, but no program could be put in place and started.
    void restoreFailed();

private slots:
    void finished();
    void failed();

private:
    QWidget *m_screen;
    UpdateSoft *m_soft;
    QPointer<DownloadProgressDialog> m_overlay;
};

// The download's progress ring over the background.
class DownloadProgressDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DownloadProgressDialog(QWidget *parent = nullptr);

    double ratio() const { return m_ratio; }

public slots:
    void setProgressBar(qint64 received, qint64 total);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_done;
    QImage m_left;
    double m_ratio = 0.0;
};

} // namespace Launcher

#endif // LAUNCHER_UPDATESOFT_H
