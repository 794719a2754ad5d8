#ifndef USERVERIFICATIONDIALOG_H
#define USERVERIFICATIONDIALOG_H

#include "widgets/basestyledialog.h"

class QLineEdit;
class QPushButton;
class TVXPushButton;
class WrongEntryLimiter;

// The log-in of the user accounts: at start-up while accounts are on, and
// from the main window's switch-user button. Ends only by a log-in.
class UserVerificationDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit UserVerificationDialog(QWidget *parent = nullptr);
    ~UserVerificationDialog() override;

    bool VerifAdminPassword();

    QPushButton *accountButton() const { return m_account; }
    QLineEdit *passwordEdit() const { return m_password; }

    // The one limiter of the log-in.
    static WrongEntryLimiter &limiter();

signals:
    void switchUser();

private slots:
    void Slot_btnClickChoiceUser();
    void Slot_btnClickSave();
    void Slot_btnClickModifyAdmin();

private:
    void InitDialog();

    QPushButton *m_account = nullptr;
    QLineEdit *m_password = nullptr;
    TVXPushButton *m_login = nullptr;
    TVXPushButton *m_modify = nullptr;
};

#endif // USERVERIFICATIONDIALOG_H
