#ifndef RESULTDIALOG_H
#define RESULTDIALOG_H

#include "data/bulkrecordreader.h"
#include "widgets/basestyledialog.h"

#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>

class PleaseWaitWidget;
class TVXPushButton;
class UploadLinks;

// The records area's entry screen: patient, QC and failed-check searches and
// the three uploads of everything stored (cable, LIS, cloud).
class ResultDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    static constexpr int kAckTimeoutMs = 10000;

    explicit ResultDialog(QWidget *parent = nullptr, UploadLinks *links = nullptr);
    ~ResultDialog() override;

    using MessageBox = std::function<int(const QString &text, int type)>;
    void setMessageBox(MessageBox box) { m_box = std::move(box); }
    // Opens a child screen ("query1", "query2", "qc"); tests put a stand-in here.
    using ScreenOpener = std::function<void(const QString &which)>;
    void setScreenOpener(ScreenOpener open) { m_openScreen = std::move(open); }

    TVXPushButton *button(const char *name) const;
    bool busy() const { return !m_wait.isNull(); }
    bool cloudUploading() const { return m_cloud; }
    // The records of the cloud upload in hand: a page at the most.
    int recordsHeld() const { return m_unsent.held(); }

    // True when the failed-check search is offered: Chinese interface and a
    // USB disk holding a "geterr.user" of the kept digest.
    static bool errorQueryOffered();

public slots:
    void searchPatient();
    void searchQualityControlResult();
    void searchErr();
    void uploadCOM();
    void uploadToServer();
    void uploadTcp();
    void TcpResultSuccess();
    void Timeout();
    void ResultSuccess(const QString &discType);
    void Netdata();

private:
    void showOverlay(bool applicationModal);
    void closeOverlay();
    void endCloud(const QString &text);
    bool privacyAgreed();
    void disconnectLis();

    UploadLinks *m_links;
    QPointer<PleaseWaitWidget> m_wait;
    QTimer m_timer;
    BulkRecordReader::UnsentRecords m_unsent; // what the cloud upload sends, read as it goes
    bool m_cloud = false; // a cloud upload of this screen is running
    QString m_inFlight; // disc type of the record the cloud is to confirm
    bool m_lis = false;
    QMetaObject::Connection m_lisEnd;
    QMetaObject::Connection m_lisTimeout;
    MessageBox m_box;
    ScreenOpener m_openScreen;
};

#endif // RESULTDIALOG_H
