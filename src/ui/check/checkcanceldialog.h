#ifndef CHECKCANCELDIALOG_H
#define CHECKCANCELDIALOG_H

#include "widgets/basestyledialog.h"

#include <QTimer>

class ProjectThread;

// The please-wait screen of a cancelled or aborted check: asks the run to
// stop and closes once its thread has ended, with no time limit and no
// button; the check is then no longer in progress.
class CheckCancelDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 1000;

    // thread: the run of a check that has been started.
    CheckCancelDialog(ProjectThread &thread, QWidget *parent = nullptr);
    ~CheckCancelDialog() override;

    // Polls seen so far, the one that closed the screen included.
    int ticks() const { return m_ticks; }

private slots:
    void updatetime();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ProjectThread &m_thread;
    QTimer m_timer;
    int m_ticks = 0;
};

#endif // CHECKCANCELDIALOG_H
