#ifndef DEBUGAGINGDIALOG_H
#define DEBUGAGINGDIALOG_H

#include "agingscreen.h"
#include "data/projectinfo.h"
#include "widgets/basestyledialog.h"

#include <QSharedPointer>

#include <atomic>

class DebugAgingProjectThread;
class QLabel;
class TVXPushButton;

// The run screen of one production aging kind: starts and stops the aging
// thread, shows its finish text and the warnings of the application.
class DAgingDialog : public AgingScreen
{
    Q_OBJECT
public:
    explicit DAgingDialog(QWidget *parent = nullptr);
    ~DAgingDialog() override;

    bool running() const { return m_running; }
    QLabel *finishLabel() const { return m_finish; }
    DebugAgingProjectThread *thread() const { return m_thread.data(); }

public slots:
    void updatetime();
    void startAging();
    void Exit();

private:
    void startNewProject();

    bool m_running = false;
    ProjectInfo m_project;
    QSharedPointer<DebugAgingProjectThread> m_thread;
    QLabel *m_finish;
};

// The menu of the six aging kinds; each opens a fresh run screen.
class DebugAgingDialog : public BaseStyleDialog
{
    Q_OBJECT
public:
    explicit DebugAgingDialog(QWidget *parent = nullptr);
    ~DebugAgingDialog() override;

    DAgingDialog *runScreen() const;

signals:
    void exitdebugagingdialog();

public slots:
    void BLDC_Aging();
    void Chamer_Aging();
    void Test_Aging();
    void Hardware_Aging();
    void SPI_Aging();
    void Whole_Aging();
    void Exit();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitDialog();
    void openKind(int kind, const char *debugText);

    QSharedPointer<QDialog> m_run;
    QPixmap m_background;
};

// The open run screen, for the warnings; null when none is open.
extern std::atomic<DAgingDialog *> gs_dlg_debugaging;

#endif // DEBUGAGINGDIALOG_H
