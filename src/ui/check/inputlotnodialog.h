#ifndef INPUTLOTNODIALOG_H
#define INPUTLOTNODIALOG_H

#include "widgets/basestyledialog.h"

class ProjectThread;
class QLineEdit;
class TVXPushButton;

// Lot number of the quality-control material, asked while the QC run goes
// on; the check can be cancelled from here too.
class InputLOTNODialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    InputLOTNODialog(ProjectThread &thread, QWidget *parent = nullptr);
    ~InputLOTNODialog() override;

    QLineEdit *lineEdit = nullptr;
    TVXPushButton *pushButton_cancel = nullptr;
    TVXPushButton *pushButton_Next = nullptr;

signals:
    void linetext(QString text);

public slots:
    void setLOT();
    void cancel();
    void sendtext();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ProjectThread &m_thread;
};

#endif // INPUTLOTNODIALOG_H
