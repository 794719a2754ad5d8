#ifndef DEVICEINFODIALOG_H
#define DEVICEINFODIALOG_H

#include "Update/updatetype.h"
#include "data/bulkrecordreader.h"
#include "widgets/basestyledialog.h"

#include <QPointer>
#include <QTimer>
#include <QVector>

class PleaseWaitWidget;
class QLabel;
class TVXPushButton;

// The device information screen: serial number, versions, cloud token and
// last synchronisation; the manual update of the program, the 747 board and
// the FPGA (USB disk, finished download or the cloud), and the upload of the
// log and of every record the cloud has not acknowledged.
class DeviceInfoDialog : public BaseStyleDialog
{
    Q_OBJECT
public:
    explicit DeviceInfoDialog(QWidget *parent = nullptr);
    ~DeviceInfoDialog() override;

    // The archive the upload names after the time ("yyMMddhhmmss.7z").
    QString logArchive() const { return m_logArchive; }

signals:
    void Signals_checkUpdate(updateType kind);

public slots:
    void Slots_softBtnClicked();
    void Slots_H747BtnClicked();
    void Slots_FPGABtnClicked();
    void Slots_findNewVersion(updateType kind);
    void Slots_AlreadyLatest();
    void Slots_fileDownloadFinished(updateType kind);
    void Slots_updateSuccessed(updateType kind);
    void Slots_updateFailed(updateType kind);
    void uploadlog();
    void SendLogFileSuccess(const QString &fileName);
    void Slots_chkUploadLogFail();
    void timeout();
    void cancel();
    void Privacy();
    void ResultSuccess();
    void Timeout();
    void Slots_GetCurrentTime();

private:
    using Sent = BulkRecordReader::UnsentRecords::Send;

    void InitDialog();
    void showWaitWidget(bool show, const QString &text, int withCancel);
    void Netdata();
    void manualUpdate(updateType kind);
    void listRefused(int status);
    bool packLog();
    void logAcknowledged();
    static int message(const QString &text, int type = 1);

    QLabel *m_deviceNumber;
    QLabel *m_loginToken;
    QLabel *m_softVersion;
    QLabel *m_h747Version;
    QLabel *m_fpgaVersion;
    QLabel *m_syncTime;

    QString m_logArchive;
    QPointer<PleaseWaitWidget> m_waitWidget;
    bool m_checkAnswered = false;
    QTimer m_logTimer;
    QTimer m_uploadTimer;
    QTimer m_clockTimer;
    QTimer m_checkTimer; // 60 s limit of the latest version check
    bool m_listRefused = false; // the update server's error ended the latest check
    BulkRecordReader::UnsentRecords m_unsent; // what the record walk sends, read as it goes
    bool m_uploadCancelled = false;
    Sent m_inFlight = Sent::Skip; // the record whose confirmation is awaited; Skip: none
    qint64 m_logSentUpTo = -1; // msgbakup.log offset the archive in flight reaches
};

#endif // DEVICEINFODIALOG_H
