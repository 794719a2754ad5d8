/*
 * Shows the full-screen log-in form: an account button that offers every stored user name, a
 * digits-only password field, a log-in button and a button that changes the administrator's
 * password. Log-in checks the pair against the database through one WrongEntryLimiter shared by
 * every instance, so a lock set in one dialog still holds in the next. A successful log-in becomes
 * the global login user, its name is stored for the next start, switchUser is emitted and the
 * dialog is accepted.
 */
#include "userverificationdialog.h"

#include "settingspassword.h"
#include "settingsstyle.h"
#include "settinguserinfodialog.h"
#include "wrongentrylimiter.h"

#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "settings/devicesettingini.h"
#include "ui/check/choicedialogs.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The account name looked up when the administrator's password is changed.
const char kAdmin[] = "admin";

// A message box with no parent widget, used for every refusal of the log-in.
void tell(const QString &text)
{
    myMessageBox box(text, 1, QString(), nullptr);
    box.exec();
}

} // namespace

UserVerificationDialog::UserVerificationDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("UserVerificationDialog"));
    InitDialog();
    showFullScreen();
}

UserVerificationDialog::~UserVerificationDialog() = default;

// A function-local static: made on first use, then shared by every dialog until the program ends.
WrongEntryLimiter &UserVerificationDialog::limiter()
{
    static WrongEntryLimiter instance;
    return instance;
}

void UserVerificationDialog::InitDialog()
{
    const QFont font = SettingsStyle::font(14);
    auto *accountLabel = new QLabel(tr("账户"), this);
    // Starts with the name stored by the last successful log-in.
    m_account = new QPushButton(DeviceSettingIni::Instance()->getLoginUserName(), this);
    m_account->setObjectName(QStringLiteral("pushButton_account"));
    auto *passwordLabel = new QLabel(tr("密码"), this);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("lineEdit_password"));
    m_password->setEchoMode(QLineEdit::Password);
    // With the validator only 1 to 10 digits can be typed; an empty field is still possible and is
    // refused in Slot_btnClickSave.
    m_password->setMaxLength(10);
    m_password->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{1,10}")), m_password));
    m_password->setPlaceholderText(tr("请输入1~10位数字"));

    auto *grid = new QGridLayout;
    grid->setSpacing(20);
    for (QLabel *label : {accountLabel, passwordLabel}) {
        label->setFont(font);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (QWidget *field : {static_cast<QWidget *>(m_account), static_cast<QWidget *>(m_password)}) {
        field->setFont(font);
        field->setMinimumWidth(300);
    }
    grid->addWidget(accountLabel, 0, 0);
    grid->addWidget(m_account, 0, 1, 1, 2);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(m_password, 1, 1, 1, 2);
    auto *column = new QVBoxLayout(this);
    // The form stands in the middle of the screen, clear of its edges.
    column->setContentsMargins(60, 0, 120, 0);
    column->addStretch(3);
    column->addLayout(grid, 2);
    column->addStretch(5);

    const QString picture = QStringLiteral(":/images/bubutton");
    m_login = TVXPushButton::create(this, "pushButton_login", picture, tr("登    录"), font);
    // Right-aligned so its right edge sits at x 711, mirroring the modify button's left edge at 89
    // on the 800-pixel screen.
    m_login->move(711 - m_login->width(), 511);
    m_modify = TVXPushButton::create(this, "pushButton_modify", picture, tr("修改密码"), font,
                                     QPoint(89, 511));

    connect(m_account, &QPushButton::clicked, this,
            &UserVerificationDialog::Slot_btnClickChoiceUser);
    connect(m_login, &TVXPushButton::clicked, this, &UserVerificationDialog::Slot_btnClickSave);
    connect(m_modify, &TVXPushButton::clicked, this,
            &UserVerificationDialog::Slot_btnClickModifyAdmin);
}

// Offers every user name from the database; an empty choice keeps the current name.
void UserVerificationDialog::Slot_btnClickChoiceUser()
{
    QVector<QString> names;
    for (const Struct_UserInfo &user : SqliteInterface::Instance()->GetAllUserInfo())
        names << user.name;
    auto *chooser = new SelectDialog(names, this);
    chooser->exec();
    const QString name = chooser->getChoiceName();
    chooser->deleteLater();
    if (name.isEmpty()) {
        qDebug() << "strProject.isEmpty()";
        return;
    }
    m_account->setText(name);
}

// Empty fields are refused before the limiter is consulted, so they never count as wrong entries,
// and a locked limiter refuses before the database is asked.
void UserVerificationDialog::Slot_btnClickSave()
{
    const QString name = m_account->text();
    if (name.isEmpty()) {
        tell(tr("账户不能为空，请确认后重试！"));
        return;
    }
    const QString password = m_password->text();
    if (password.isEmpty()) {
        tell(tr("密码不能为空，请确认后重试！"));
        return;
    }
    WrongEntryLimiter &tries = limiter();
    if (tries.locked()) {
        tell(tries.lockedText());
        return;
    }
    Struct_UserInfo account;
    if (SqliteInterface::Instance()->CheckUserPassword(name, password, &account)
        != SqliteInterface::LoginOk) {
        // Any result other than LoginOk counts as wrong; if this entry starts the lock, the lock
        // message replaces the mismatch message.
        tries.wrong();
        tell(tries.locked() ? tries.lockedText() : tr("账户和密码不匹配，请确认后重试！"));
        return;
    }
    // A right entry clears the run and any lock.
    tries.right();
    GlobalVariable::g_LoginUser = account;
    // The log-in holds; only the name offered at the next one is lost.
    if (!DeviceSettingIni::Instance()->setLoginUserName(account.name))
        SettingsStyle::tellNotSaved(this);
    qDebug().noquote() << QStringLiteral("Logon name = %1 eAuthority = %2")
                                  .arg(account.name)
                                  .arg(int(account.authority));
    // switchUser goes out after g_LoginUser is set, so its receivers read the new user.
    emit switchUser();
    accept();
}

bool UserVerificationDialog::VerifAdminPassword()
{
    return AdminPassword::ask(this, QString(), tr("请输入管理员密码"), tr("密码输入错误"));
}

// Changing the administrator's password needs that password first; the admin account is then
// loaded by name and opened in Modify mode.
void UserVerificationDialog::Slot_btnClickModifyAdmin()
{
    if (!VerifAdminPassword())
        return;
    Struct_UserInfo admin;
    SqliteInterface::Instance()->GetUserInfoByUserName(QLatin1String(kAdmin), admin);
    auto *editor = new UserRegistrationDialog(admin, Set_UserInfo_Modify, this);
    editor->exec();
    editor->deleteLater();
}
