#ifndef CHAMBERINOUTAGINGDIALOG_H
#define CHAMBERINOUTAGINGDIALOG_H

#include <QDialog>
#include <QSharedPointer>

class ChamberInOut;
class McuCtl;
class QLabel;
class QPushButton;
class QTextBrowser;

// The drawer endurance screen: starts and stops the drawer cycle, shows the
// count of complete cycles and the code of a failed move.
class ChamberInOutAgingDialog : public QDialog
{
    Q_OBJECT
public:
    // mcu: the process-wide controller when null.
    explicit ChamberInOutAgingDialog(QWidget *parent = nullptr, McuCtl *mcu = nullptr);
    ~ChamberInOutAgingDialog() override;

    QPushButton *startButton() const { return m_start; }
    QPushButton *exitButton() const { return m_exit; }
    QLabel *lamp() const { return m_lamp; }
    QLabel *warning() const { return m_warningLabel; }
    QLabel *countLabel() const { return m_count; }
    ChamberInOut *thread() const { return m_thread.data(); }

public slots:
    void startChamberInOut();
    void ThreadFinished();
    void Exit();

private:
    QPushButton *m_start;
    QLabel *m_lamp;
    QLabel *m_warningLabel;
    QLabel *m_count;
    QTextBrowser *m_info;
    QPushButton *m_exit;
    QSharedPointer<ChamberInOut> m_thread;
    McuCtl *m_mcu;
};

#endif // CHAMBERINOUTAGINGDIALOG_H
