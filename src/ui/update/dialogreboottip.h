#ifndef DIALOGREBOOTTIP_H
#define DIALOGREBOOTTIP_H

#include "widgets/basestyledialog.h"

#include <QTimer>

class QLabel;
class TVXPushButton;

// The daily reboot warning: accepts when its 30 s countdown ends or on
// confirm, rejects on cancel. It only answers; the caller reboots.
class DialogRebootTip : public BaseStyleDialog
{
    Q_OBJECT
public:
    explicit DialogRebootTip(QWidget *parent = nullptr);
    ~DialogRebootTip() override;

    int secondsLeft() const { return m_count; }

private slots:
    void timerout();
    void Confirm();
    void Cancel();

private:
    void InitDialog();
    void showCount();

    QTimer m_countTimer;
    int m_count = 30;
    QLabel *m_title;
    QLabel *m_content;
    QLabel *m_countLabel;
    TVXPushButton *m_back;
    TVXPushButton *m_confirm;
};

#endif // DIALOGREBOOTTIP_H
