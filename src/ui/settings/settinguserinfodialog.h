/*
 * Declares the three account dialogs: the settings switch for log-in at start-up with a way to the
 * account list, the paged account list, and the form that creates an account or changes its
 * password. The list keeps its accounts in one vector and derives its page count from its size.
 * The form is handed one account and a mode that says whether it creates or modifies.
 */
#ifndef SETTINGUSERINFODIALOG_H
#define SETTINGUSERINFODIALOG_H

#include "data/userinfo.h"
#include "widgets/basestyledialog.h"

#include <QVector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class TavrinIM;
class TVXPushButton;

// The mode UserRegistrationDialog is given: 1 to create an account, 2 to give an existing one a
// new password, as the administrator's password change in UserVerificationDialog does.
enum Enum_Set_UserInfo { Set_UserInfo_Create = 1, Set_UserInfo_Modify = 2 };

// The account switch (log-in at start-up) and the way to the account list,
// both behind the administrator's password.
class SettingUserInfoDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit SettingUserInfoDialog(QWidget *parent = nullptr);
    ~SettingUserInfoDialog() override;

    bool VerifAdminPassword();

private slots:
    void Slot_btnClickAction();
    void Slot_btnClickModify();

private:
    void InitDialog();
    void SetSoltFunction();
    bool storeSwitch(bool on);

    TVXPushButton *m_back;
    QCheckBox *m_switch;
    TVXPushButton *m_accounts;
};

// The paged list of the ordinary accounts with Add, Delete and Edit.
class ShowUserInfoDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    explicit ShowUserInfoDialog(QWidget *parent = nullptr);
    ~ShowUserInfoDialog() override;

    void queryUserInfo();
    void UpdatetTableItemByPageIndex(int page);
    // Static, so the text for an authority can be had without a dialog object.
    static QString getAuthorityShowText(Enum_Authority authority);
    int page() const { return m_page; }
    // Ten accounts to a page, rounded up: 25 accounts make 3 pages, and an empty list makes 0.
    int pageCount() const { return (m_accounts.size() + 9) / 10; }

private slots:
    void checkDddButton();
    void checkDeleteButton();
    void checkModifyButton();
    void checkPreviousPage();
    void checkNextPage();

private:
    void InitDialog();
    void SetSoltFunction();
    QString selectedName();

    QTableWidget *m_table;
    TVXPushButton *m_left;
    TVXPushButton *m_right;
    TVXPushButton *m_back;
    TVXPushButton *m_add;
    TVXPushButton *m_delete;
    TVXPushButton *m_edit;
    // Zero-based index of the page the table shows.
    int m_page = 0;
    QVector<Struct_UserInfo> m_accounts;
};

// Creates an account or gives one a new password.
class UserRegistrationDialog : public BaseStyleDialog
{
    Q_OBJECT

public:
    UserRegistrationDialog(Struct_UserInfo account, Enum_Set_UserInfo mode,
                           QWidget *parent = nullptr);
    ~UserRegistrationDialog() override;

private slots:
    void Slot_btnClickSave();
    void setCommitString(QString text);

private:
    void InitDialog();

    Struct_UserInfo m_account;
    Enum_Set_UserInfo m_mode;
    QLineEdit *m_name;
    QLineEdit *m_password;
    QLineEdit *m_confirm;
    TVXPushButton *m_save;
    TVXPushButton *m_back;
};

#endif // SETTINGUSERINFODIALOG_H
