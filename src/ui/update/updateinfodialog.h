#ifndef UPDATEINFODIALOG_H
#define UPDATEINFODIALOG_H

#include <QDialog>

class QLabel;
class QTextBrowser;
class TVXPushButton;

// The release notes of a package about to be installed, a page at a time:
// "是" installs, "否" declines (exec() 1 or 0).
class UpdateInfoDialog : public QDialog
{
    Q_OBJECT
public:
    UpdateInfoDialog(const QString &title, const QString &notes, QWidget *parent = nullptr);
    ~UpdateInfoDialog() override;

public slots:
    void up();
    void down();

private:
    void updateArrows();
    void InitDialog();

    QString m_notes;
    QString m_title;
    QLabel *m_label;
    QTextBrowser *m_textBrowser;
    TVXPushButton *m_up;
    TVXPushButton *m_down;
    TVXPushButton *m_yes;
    TVXPushButton *m_no;
};

#endif // UPDATEINFODIALOG_H
