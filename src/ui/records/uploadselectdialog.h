#ifndef UPLOADSELECTDIALOG_H
#define UPLOADSELECTDIALOG_H

#include "data/analyzeresult.h"
#include "widgets/basestyledialog.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>

class PleaseWaitWidget;
class SocketThread;
class TVXPushButton;

// The three links the chooser sends on, one call each, and their answers:
// the program's own cable, LIS and cloud links. The screens send through
// program() unless they are given links of their own (a test's subclass).
class UploadLinks : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~UploadLinks() override;

    // The serial cable to a PC; false when the port did not take the record.
    virtual bool writeCable(const AnalyzeResult &record);
    virtual bool lisConnected() const;
    virtual void sendLis(const AnalyzeResult &record);
    // The message of the last sendLis() again, as it was (same control id).
    virtual void resendLis();
    // A WLAN or the modem in use and the cloud client connected.
    virtual bool cloudReady() const;
    virtual void sendCloud(const AnalyzeResult &record);
    virtual void sendCloudFailed(const AnalyzeResult &record); // a failed check
    virtual void sendCloudQC(const AnalyzeResult &record); // one QC panel run

    // Whole-store uploads of the records hub. The cable returns when every
    // message is written, false when one did not leave; the LIS answers with
    // lisEnd() or lisTimeout().
    virtual bool sendCableWhole();
    virtual void sendLisWhole();
    // One QC group to each link that takes QC runs; false when it did not leave.
    virtual bool sendQCCable(const QVector<QualityControlResult> &group);
    virtual bool sendQCPhone(const QVector<QualityControlResult> &group);
    virtual bool sendQCModule(const QVector<QualityControlResult> &group);

    static UploadLinks *program();

    // The LIS link sent on: the program's unless one is given (not owned).
    void setLisLink(SocketThread *link) { m_lisLink = link; }

private:
    SocketThread *lisLink() const;
    void wireLis();
    void awaitCloud(const AnalyzeResult &record);
    SocketThread *m_lisLink = nullptr;
    bool m_lisWired = false;
    AnalyzeResult m_cloudInFlight; // GUI thread only
    QByteArray m_lisInFlight; // control id of the record last sent to the LIS
    QByteArray m_lisMessage; // and its message
    int m_lisWholeTicket = 0; // the link's ticket of the last sendLisWhole()
    bool m_cloudWired = false;

signals:
    void lisRight(); // the LIS accepted the record last sent by sendLis() (MSA AA)
    void lisError(); // the LIS refused it (MSA AE or AR)
    void cloudConfirmed(const QString &discType); // the cloud stored the record it names
    void lisEnd(); // the LIS took everything of sendLisWhole()
    void lisTimeout(); // the LIS stopped answering during sendLisWhole()
};

// Sends the given stored check results again over the cable, the LIS link or
// the cloud. Failed, held and cancelled checks are never sent; the cloud
// leaves out what it already has. Each upload ends with one final message.
class UploadSelectDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    static constexpr int kAckTimeoutMs = 10000;
    static constexpr int kMaxResends = 3;
    static constexpr int kResendPauseMs = 1000;

    UploadSelectDialog(QVector<AnalyzeResult> results, QWidget *parent = nullptr,
                       UploadLinks *links = nullptr);
    // A list too long to hold: the records given, then each page rest()
    // reads as the send reaches it, until it reads none.
    using Pages = std::function<QVector<AnalyzeResult>()>;
    UploadSelectDialog(QVector<AnalyzeResult> first, Pages rest, QWidget *parent = nullptr,
                       UploadLinks *links = nullptr);
    ~UploadSelectDialog() override;

    // Shows a message box and returns its exec() result; type 1 one button, 2 yes/no.
    using MessageBox = std::function<int(const QString &text, int type)>;
    void setMessageBox(MessageBox box) { m_box = std::move(box); }

    TVXPushButton *button(const char *name) const;
    // The records in hand: the page being sent, less those already done.
    const QVector<AnalyzeResult> &records() const { return m_records; }
    bool busy() const { return !m_wait.isNull(); }

    static bool sendsTo(const AnalyzeResult &record, bool cloud);
    // The privacy consent of the cloud uploads: asked while not stored, then kept.
    static bool privacyAgreed(const MessageBox &box);

public slots:
    void uploadCOM();
    void uploadToServer();
    void uploadTcp();
    void TcpResultSuccess();
    void ResetSend();
    void ResultSuccess(const QString &discType);
    void Timeout();
    void Netdata();

private:
    enum class Upload { None, Lis, Cloud };
    void showOverlay();
    void closeOverlay();
    void sendLisFirst(bool again);
    void finish(const QString &text);
    // Passes over what the channel does not take, reading the next page when
    // this one is done; false when nothing is left to send.
    bool nextToSend(bool cloud);

    QVector<AnalyzeResult> m_records;
    Pages m_rest;
    UploadLinks *m_links;
    QPointer<PleaseWaitWidget> m_wait;
    QTimer m_timer;
    Upload m_upload = Upload::None;
    bool m_awaiting = false; // a message is in flight and unanswered
    int m_resends = 0;
    QString m_inFlight; // disc type of the record the cloud is to confirm
    MessageBox m_box;
    TVXPushButton *m_back = nullptr;
};

#endif // UPLOADSELECTDIALOG_H
