#ifndef OUTPUTCHIPDIALOG_H
#define OUTPUTCHIPDIALOG_H

#include "data/globalvariable.h"
#include "device/drawerwatch.h"
#include "widgets/basestyledialog.h"

#include <QTimer>

#include <functional>

class TVXPushButton;

// The panel loading step of every check: waits for the drawer to open, runs
// the dark and lamp pre-checks with the drawer empty, asks for the panel and
// closes the drawer. A drawer that does not move in time is fault 0202 or
// 0203 and ends in the orderly power-off. Deleted on close.
class OutputChipDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    OutputChipDialog(GlobalVariable::analyzetype kind, QWidget *parent = nullptr);
    ~OutputChipDialog() override;

    int DarkCurrent();
    void XENONFlash_Force();

    int phase() const { return m_phase; }
    int polls() const { return m_drawer.reads(); }
    TVXPushButton *nextButton() const { return pushButton_Next; }
    QString phaseText() const;

    // Tests: runs the fault box in place of exec(); null restores exec().
    static void setModalRunner(std::function<int(QDialog &)> runner);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void startTimer();
    void updatetime_ChamberOut();
    void updatetime_ChamberIn();

private:
    static constexpr int kPollMs = 200;

    void drawerFault();
    void shutdown();

    TVXPushButton *pushButton_Next = nullptr;
    QTimer m_timer;
    DrawerWatch m_drawer {DrawerWatch::Out, kPollMs}; // the move under way, read on each poll
    int m_phase = 1; // 1 opening, 2 insert the panel, 0 closing
};

#endif // OUTPUTCHIPDIALOG_H
