#ifndef CHECKDIALOG_H
#define CHECKDIALOG_H

#include "TestCfg/rundevices.h"
#include "data/globalvariable.h"
#include "data/projectinfo.h"
#include "widgets/basestyledialog.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

class CheckResultDialog;
class PleaseWaitWidget;
class QPainter;
class ProjectThread;
class TVXPushButton;
struct CorrectInfo;

// The result screen of the check in progress, while it is open.
extern QPointer<CheckResultDialog> g_dlg_checkresult;

// The screen of a running check: owns the run, shows the countdown and the
// progress ring, watches the run once a second and, when it ends, opens the
// result screen. A run that ends in a fault first shows its one fault code
// and guidance, counts it for the service lock (Chinese interface), may
// offer a replacement panel, then stops the run.
class CheckDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    // Runs a modal dialog and returns its result; exec() unless a test answers.
    using ModalRunner = std::function<int(QDialog &dialog)>;
    static void setModalRunner(ModalRunner runner);
    // Tests: fault bits that stand in for the run's.
    static void setRunBitsOverride(bool active, quint32 bits = 0);

    static constexpr int kPollMs = 1000;
    static constexpr int kRequestMs = 10000;
    static constexpr int kExtraSeconds = 10;

    // devices: what the run and the result screen drive (null fields: the
    // program's); dataFolder: the run's raw data (empty: under ./TmpData/
    // by project and check time).
    CheckDialog(int lot, QVector<CorrectInfo> &corrections, ProjectInfo &project,
                GlobalVariable::analyzetype kind, QWidget *parent = nullptr,
                const RunDevices &devices = RunDevices(), const QString &dataFolder = QString());
    ~CheckDialog() override;

    ProjectThread *run() const { return m_run.get(); }
    int elapsedSeconds() const { return m_elapsed; }
    int expectedSeconds() const { return m_expected; }
    QString faultCode() const { return m_faultCode; }
    TVXPushButton *cancelButton() const { return pushButton; }
    // The countdown as shown ("03:19") and the done part of the ring, 0..1.
    QString countdownText() const;
    double ringFraction() const;
    static QString countdownText(int expected, int extra, int elapsed);
    static double ringFraction(int expected, int extra, int elapsed);
    // The ring at (287, 171): the done picture over the fraction done,
    // clockwise from twelve o'clock, the remaining picture over the rest.
    static void paintRing(QPainter &painter, const QImage &done, const QImage &remaining,
                          double fraction);

    // The patient or lot screen that runs before this one while the run goes
    // on: a run that ends while it is open waits with its result until the
    // screen is confirmed or left, so what is typed there goes into the record.
    void setEntryScreen(QDialog *screen);
    // The check has ended: its result screen closed, its record made.
    bool hasEnded() const { return m_ended; }

    // The payload of a replacement request as the cloud link publishes it.
    static QByteArray compensatePayload(const QString &clientId, const QByteArray &record);

signals:
    void projectfinished();
    void finished();
    void trdfinished();
    // A replacement request ready to be published (the cloud link's).
    void compensateRequested(const QByteArray &payload);

public slots:
    void CompensateSuccess();

private slots:
    void updatetime();
    void updatetime1();
    void errorupdatetime();
    void cancel();
    void showResult();
    void finish();
    void Finshed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void takeFault();
    void closeCancelQuestion();
    void offerReplacement();
    void sendReplacementRequest();
    void faultExit();
    void prompt(const QString &text);
    quint32 runBits() const;
    int runModal(QDialog &dialog);

    TVXPushButton *pushButton = nullptr;
    int m_elapsed = 0;
    ProjectInfo m_project;
    std::unique_ptr<ProjectThread> m_run;
    int m_expected = 0;
    QTimer *m_poll;
    QTimer *m_errorTimer;
    QTimer *m_requestTimer;
    GlobalVariable::analyzetype m_kind;
    QImage m_done;
    QImage m_remaining;
    int m_extra = kExtraSeconds;
    QString m_faultCode;
    bool m_faultTaken = false;
    bool m_guidanceDone = false;
    bool m_faultExit = false;
    bool m_resultShown = false;
    bool m_ended = false;
    QPointer<QDialog> m_entry;
    QPointer<QDialog> m_cancelQuestion; // "Cancel Analysis?" while it is asked
    PleaseWaitWidget *m_wait = nullptr;
    RunDevices m_devices;
};

#endif // CHECKDIALOG_H
