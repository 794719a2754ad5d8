/*
 * Three screens for login accounts. SettingUserInfoDialog holds the switch that turns account
 * login on or off in the database, plus the button to the account list. Flipping the switch either
 * way needs the administrator's password; when no "admin" account exists, the account form opens
 * first to create one. ShowUserInfoDialog lists the non-administrator accounts ten to a page, with
 * add, edit and delete, and reloads from the database after each action. UserRegistrationDialog
 * creates or modifies one account, checking its entries before writing through SqliteInterface.
 */
#include "settinguserinfodialog.h"

#include "settingspages.h"
#include "settingspassword.h"
#include "settingsstyle.h"

#include "data/dbrecords.h"
#include "data/sqliteinterface.h"
#include "input/inputcontext.h"
#include "input/tavrinim.h"
#include "platform/clock.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The administrator's fixed account name. The switch looks this account up and creates it under
// this name.
const char kAdmin[] = "admin";
constexpr int kRowsPerPage = 10;
// The database keeps salted hashes: the list shows this in place of a password.
const char kPasswordMask[] = "******";

const char kCheckBoxStyle[]
        = "QCheckBox::indicator{width:40px;height:40px;} "
          "QCheckBox::indicator:checked{image: url(:images/checkbox_checked.png)} "
          "QCheckBox::indicator:unchecked{image: url(:images/checkbox_unchecked.png)}";

QFont screenFont(int otherSize)
{
    return SettingsStyle::font(otherSize);
}

TVXPushButton *pictureButton(QWidget *parent, const char *name, const char *picture,
                             const QString &caption, const QFont &font)
{
    return TVXPushButton::create(parent, name, QLatin1String(picture), caption, font);
}

// Returns the box's exec result; callers treat 1 as the operator's confirmation.
int message(QWidget *parent, const QString &text, int type)
{
    myMessageBox box(text, type, QString(), parent);
    return box.exec();
}

} // namespace

// ---- the switch ----

SettingUserInfoDialog::SettingUserInfoDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("SettingUserInfoDialog"));
    setWindowTitle(tr("Dialog"));
    resize(800, 600);
    // InitDialog creates the widgets that SetSoltFunction connects, so it must run first.
    InitDialog();
    SetSoltFunction();
}

SettingUserInfoDialog::~SettingUserInfoDialog() = default;

void SettingUserInfoDialog::InitDialog()
{
    const QFont font = screenFont(14);
    m_back = pictureButton(this, "pushButton_Back", ":/images/bubutton", tr("返    回"), font);
    m_back->move(89, 511);
    m_switch = new QCheckBox(tr("开启权限管理"), this);
    m_switch->setObjectName(QStringLiteral("checkBox_switch"));
    m_switch->setStyleSheet(QLatin1String(kCheckBoxStyle));
    m_switch->setFont(font);
    m_switch->move(340, 180);
    m_switch->adjustSize();
    // The box starts from the stored state, and the account button follows it.
    m_switch->setChecked(SqliteInterface::Instance()->GetIsOpenInfo());
    m_accounts
            = pictureButton(this, "pushButton_accounts", ":/images/button", tr("编辑账户"), font);
    m_accounts->move(340, 240);
    m_accounts->setEnabled(m_switch->isChecked());
    // toggled also fires for setChecked, so when putBack restores the box, the account button is
    // enabled or disabled again to match.
    connect(m_switch, &QCheckBox::toggled, m_accounts, &QWidget::setEnabled);
}

void SettingUserInfoDialog::SetSoltFunction()
{
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
    // Connected to clicked, not toggled: only the operator's tap runs the slot, so putBack's
    // setChecked does not re-enter it.
    connect(m_switch, &QCheckBox::clicked, this, &SettingUserInfoDialog::Slot_btnClickAction);
    connect(m_accounts, &TVXPushButton::clicked, this, &SettingUserInfoDialog::Slot_btnClickModify);
}

bool SettingUserInfoDialog::VerifAdminPassword()
{
    return AdminPassword::ask(this, tr("请输入管理员密码"), QString(), tr("密码输入错误"));
}

void SettingUserInfoDialog::Slot_btnClickAction()
{
    // By the time clicked arrives, the box already shows the new state. So on is what the operator
    // asked for, and putBack restores the old state.
    const bool on = m_switch->isChecked();
    const auto putBack = [this, on] {
        m_switch->setChecked(!on);
        update();
    };
    // Only switching on asks for confirmation; switching off goes straight to the password step.
    if (on) {
        myMessageBoxtwo question(tr("开启“账户管理”将开启设备登录权限功能，确认开启？"), 2,
                                 QString(), QString(), this);
        if (question.exec() != 1) {
            putBack();
            return;
        }
    }
    SqliteInterface *db = SqliteInterface::Instance();
    Struct_UserInfo admin;
    // With an admin account present, its password gates the change. Without one, the form must
    // create it, and the change goes ahead only if the account exists afterwards; declining the
    // form leaves the switch as it was.
    if (db->GetUserInfoByUserName(QLatin1String(kAdmin), admin)) {
        if (!VerifAdminPassword()) {
            putBack();
            return;
        }
    } else {
        Struct_UserInfo fresh;
        fresh.name = QLatin1String(kAdmin);
        fresh.authority = Authority_Admin;
        // The form disables the name field for admin authority, so this account keeps the name
        // "admin".
        auto *form = new UserRegistrationDialog(fresh, Set_UserInfo_Create, this);
        form->exec();
        form->deleteLater();
        if (!db->GetUserInfoByUserName(QLatin1String(kAdmin), admin)) {
            putBack();
            return;
        }
    }
    // A failed write puts the box back, so the screen does not show a state the database did not
    // store.
    if (!storeSwitch(on)) {
        message(this, tr("保存失败，请确认后重试！"), 1);
        putBack();
        return;
    }
    update();
    message(this, on ? tr("开启成功，重启后生效") : tr("关闭成功，重启后生效"), 1);
}

bool SettingUserInfoDialog::storeSwitch(bool on)
{
    SqliteInterface *db = SqliteInterface::Instance();
    const QDateTime now = Clock::currentDateTime();
    Struct_Setting row;
    row.settingType = 0;
    // An existing type 0 row is modified in place; otherwise a new row is inserted with both times
    // set to now.
    if (db->GetSettingInfo(row)) {
        row.settingValue = on ? 1 : 0;
        row.modifyTime = now;
        return db->ModifyIsOpenInfo(row);
    }
    // settingType is set again before the insert, whatever the failed lookup left in row.
    row.settingType = 0;
    row.settingValue = on ? 1 : 0;
    row.createTime = now;
    row.modifyTime = now;
    return db->InsertIsOpenInfo(row);
}

void SettingUserInfoDialog::Slot_btnClickModify()
{
    // Opening the list asks for the administrator's password every time.
    if (!VerifAdminPassword())
        return;
    auto *list = new ShowUserInfoDialog(this);
    list->exec();
    list->deleteLater();
}

// ---- the list ----

ShowUserInfoDialog::ShowUserInfoDialog(QWidget *parent)
    : BaseStyleDialog(parent)
{
    setObjectName(QStringLiteral("ShowUserInfoDialog"));
    setWindowTitle(tr("Dialog"));
    resize(800, 600);
    InitDialog();
    SetSoltFunction();
}

ShowUserInfoDialog::~ShowUserInfoDialog() = default;

void ShowUserInfoDialog::InitDialog()
{
    const bool chinese = UiStyle::isChinese();
    const QFont font = screenFont(15);
    // Ten fixed rows: a page never scrolls, and UpdatetTableItemByPageIndex refills the same rows.
    m_table = new QTableWidget(kRowsPerPage, 3, this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setHorizontalHeaderLabels({tr("账户"), tr("密码"), tr("权限")});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    // Read-only with whole-row single selection; selectedName reads the name column of the current
    // row.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section{background-color: rgb(58, 90, 144);"
                           "color:rgb(255,255,255);font:%1pt '%2'}")
                    .arg(chinese ? 16 : 15)
                    .arg(UiStyle::fontFamily()));
    m_table->setFont(font);

    // The arrows flank the table in stretched layouts (1:10:1 across), while the bottom buttons
    // keep fixed positions over that layout.
    m_left = pictureButton(this, "pushButton_left", ":/images/leftbutton", QString(), font);
    m_right = pictureButton(this, "pushButton_right", ":/images/rightbutton", QString(), font);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_left, 1);
    row->addWidget(m_table, 10);
    row->addWidget(m_right, 1);
    row->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addLayout(row, 7);
    column->addStretch(2);

    m_back = pictureButton(this, "pushButton_Back", ":/images/bubutton", tr("返    回"), font);
    m_back->move(61, 511);
    m_add = pictureButton(this, "pushButton_add", ":/images/bubutton", tr("新    增"), font);
    m_add->move(244, 511);
    m_delete = pictureButton(this, "pushButton_delete", ":/images/bubutton", tr("删    除"), font);
    m_delete->move(427, 511);
    m_edit = pictureButton(this, "pushButton_edit", ":/images/bubutton", tr("编    辑"), font);
    m_edit->move(610, 511);
    // The first load happens during construction, so the table is filled before the screen is run.
    queryUserInfo();
}

void ShowUserInfoDialog::SetSoltFunction()
{
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
    connect(m_add, &TVXPushButton::clicked, this, &ShowUserInfoDialog::checkDddButton);
    connect(m_delete, &TVXPushButton::clicked, this, &ShowUserInfoDialog::checkDeleteButton);
    connect(m_edit, &TVXPushButton::clicked, this, &ShowUserInfoDialog::checkModifyButton);
    connect(m_left, &TVXPushButton::clicked, this, &ShowUserInfoDialog::checkPreviousPage);
    connect(m_right, &TVXPushButton::clicked, this, &ShowUserInfoDialog::checkNextPage);
}

QString ShowUserInfoDialog::getAuthorityShowText(Enum_Authority authority)
{
    return authority == Authority_Admin ? tr("管理员") : tr("普通用户");
}

void ShowUserInfoDialog::queryUserInfo()
{
    m_accounts.clear();
    // Admin-authority accounts are left out here, so they cannot be edited or deleted from this
    // list.
    for (const Struct_UserInfo &u : SqliteInterface::Instance()->GetAllUserInfo()) {
        if (u.authority != Authority_Admin)
            m_accounts.append(u);
    }
    const int pages = pageCount();
    // If m_page is past the last page, for example after a delete empties that page, it moves to
    // the last page. With no pages at all it stays as it is.
    if (pages > 0 && m_page >= pages)
        m_page = pages - 1;
    UpdatetTableItemByPageIndex(m_page);
}

void ShowUserInfoDialog::UpdatetTableItemByPageIndex(int page)
{
    // clearContents removes the old items but keeps the ten rows, so a short last page shows blank
    // rows below its accounts.
    m_table->clearContents();
    const int first = kRowsPerPage * page;
    // Example: with 23 accounts, page 2 gives first 20 and end min(30, 23) = 23, so only table
    // rows 0 to 2 are filled.
    const int end = qMin(first + kRowsPerPage, m_accounts.size());
    for (int k = first; k < end; ++k) {
        const Struct_UserInfo &u = m_accounts.at(k);
        const int row = k - first;
        m_table->setItem(row, 0, new QTableWidgetItem(u.name));
        m_table->setItem(row, 1, new QTableWidgetItem(QLatin1String(kPasswordMask)));
        m_table->setItem(row, 2, new QTableWidgetItem(getAuthorityShowText(u.authority)));
        for (int c = 0; c < 3; ++c)
            m_table->item(row, c)->setTextAlignment(Qt::AlignCenter);
    }
    const int pages = pageCount();
    // fits holds only with at most one page while on page 0, and then both arrows are hidden.
    // Otherwise the arrow at each end of the range shows its disabled picture.
    SettingsPages::updateArrows(m_left, m_right, m_page, pages, pages <= 1 && m_page == 0);
}

void ShowUserInfoDialog::checkNextPage()
{
    // Paging stays between 0 and pageCount() - 1; a tap at either end does nothing.
    if (m_page < pageCount() - 1) {
        ++m_page;
        UpdatetTableItemByPageIndex(m_page);
    }
}

void ShowUserInfoDialog::checkPreviousPage()
{
    if (m_page > 0) {
        --m_page;
        UpdatetTableItemByPageIndex(m_page);
    }
}

QString ShowUserInfoDialog::selectedName()
{
    // With no current row, currentRow is -1 and item returns null. A blank row below the accounts
    // also has no item. Both give an empty name, which the callers refuse.
    QTableWidgetItem *item = m_table->item(m_table->currentRow(), 0);
    return item ? item->text() : QString();
}

void ShowUserInfoDialog::checkDddButton()
{
    Struct_UserInfo fresh;
    // Accounts added from this list are created as ordinary users.
    fresh.authority = Authority_User;
    auto *form = new UserRegistrationDialog(fresh, Set_UserInfo_Create, this);
    form->exec();
    form->deleteLater();
    // The list reloads whatever the form did, including nothing when it was closed without saving.
    queryUserInfo();
}

void ShowUserInfoDialog::checkModifyButton()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        message(this, tr("请选择有效数据后重试！"), 1);
        return;
    }
    // The selected account is found by name among the loaded ones and passed as loaded to the form
    // in modify mode, which keeps the name fixed.
    for (const Struct_UserInfo &u : qAsConst(m_accounts)) {
        if (u.name != name)
            continue;
        auto *form = new UserRegistrationDialog(u, Set_UserInfo_Modify, this);
        form->exec();
        form->deleteLater();
        break;
    }
    queryUserInfo();
}

void ShowUserInfoDialog::checkDeleteButton()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        message(this, tr("请选择有效数据后重试！"), 1);
        return;
    }
    if (message(this, tr("确认删除当前行"), 2) != 1)
        return;
    Struct_UserInfo gone;
    gone.name = name;
    // Deletion is asked for by name alone; the reload then shows whatever accounts remain.
    SqliteInterface::Instance()->DeleteUserInfo(gone);
    queryUserInfo();
}

// ---- the account form ----

UserRegistrationDialog::UserRegistrationDialog(Struct_UserInfo account, Enum_Set_UserInfo mode,
                                               QWidget *parent)
    : BaseStyleDialog(parent)
    , m_account(std::move(account))
    , m_mode(mode)
{
    setObjectName(QStringLiteral("UserRegistrationDialog"));
    setWindowTitle(tr("Dialog"));
    resize(800, 600);
    InitDialog();
}

UserRegistrationDialog::~UserRegistrationDialog() = default;

void UserRegistrationDialog::InitDialog()
{
    const QFont font = screenFont(14);
    auto *nameLabel = new QLabel(
            m_account.authority == Authority_Admin ? tr("管理员账户") : tr("账户"), this);
    m_name = new QLineEdit(m_account.name, this);
    m_name->setObjectName(QStringLiteral("lineEdit_name"));
    // setMaxLength and the validator both cap the name at 10 characters, and setCommitString cuts
    // keyboard input to 10 as well.
    m_name->setMaxLength(10);
    m_name->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{1,10}")), m_name));
    m_name->setPlaceholderText(tr("请输入1~10位字符"));
    // The name is fixed for the administrator and for any modify. A modify therefore writes the
    // account under the name it was looked up by.
    m_name->setEnabled(m_account.authority != Authority_Admin && m_mode != Set_UserInfo_Modify);
    auto *keyboard = new TavrinIM(true);
    InputContext::setInputContext(m_name, keyboard);
    // The on-screen keyboard's commit replaces the whole name rather than appending to it.
    connect(keyboard, &TavrinIM::setCommitString, this, &UserRegistrationDialog::setCommitString);

    // One validator is shared by both password fields: 1 to 10 digits. Together with setMaxLength,
    // it holds the fields to that while typing.
    auto *digits = new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{1,10}")), this);
    auto *passwordLabel = new QLabel(tr("密码"), this);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("lineEdit_password"));
    auto *confirmLabel = new QLabel(tr("确认密码"), this);
    m_confirm = new QLineEdit(this);
    m_confirm->setObjectName(QStringLiteral("lineEdit_confirm"));
    for (QLineEdit *f : {m_password, m_confirm}) {
        f->setEchoMode(QLineEdit::Password);
        f->setMaxLength(10);
        f->setValidator(digits);
        f->setPlaceholderText(tr("请输入1~10位数字"));
    }
    auto *grid = new QGridLayout;
    grid->setSpacing(20);
    const QList<QPair<QLabel *, QLineEdit *>> rows
            = {{nameLabel, m_name}, {passwordLabel, m_password}, {confirmLabel, m_confirm}};
    for (int r = 0; r < rows.size(); ++r) {
        rows.at(r).first->setFont(font);
        rows.at(r).first->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows.at(r).second->setFont(font);
        rows.at(r).second->setMinimumWidth(300);
        grid->addWidget(rows.at(r).first, r, 0);
        // Each pair forms one grid row: the right-aligned label in column 0 and the field spanning
        // columns 1 and 2.
        grid->addWidget(rows.at(r).second, r, 1, 1, 2);
    }
    auto *column = new QVBoxLayout(this);
    // The form stands in the middle of the screen, clear of its edges.
    column->setContentsMargins(60, 0, 120, 0);
    column->addStretch(3);
    column->addLayout(grid, 2);
    column->addStretch(5);

    m_save = pictureButton(this, "pushButton_save", ":/images/bubutton", tr("保    存"), font);
    // The save button's right edge lands at x 710 whatever its width; Return sits at 89 as on the
    // other screens.
    m_save->move(710 - m_save->width(), 511);
    m_back = pictureButton(this, "pushButton_Back", ":/images/bubutton", tr("返    回"), font);
    m_back->move(89, 511);
    connect(m_save, &TVXPushButton::clicked, this, &UserRegistrationDialog::Slot_btnClickSave);
    connect(m_back, &TVXPushButton::clicked, this, &QDialog::close);
}

void UserRegistrationDialog::setCommitString(QString text)
{
    m_name->setText(text.left(10));
}

void UserRegistrationDialog::Slot_btnClickSave()
{
    // The checks run in order (name, password, match), and only the first failure is reported.
    if (m_name->text().isEmpty()) {
        message(this, tr("账户不能为空，请确认后重试！"), 1);
        return;
    }
    if (m_password->text().isEmpty()) {
        message(this, tr("密码不能为空，请确认后重试！"), 1);
        return;
    }
    // An empty confirmation line fails here, as a mismatch.
    if (m_password->text() != m_confirm->text()) {
        message(this, tr("两次输入的密码不一致，请确认后重试！"), 1);
        return;
    }
    SqliteInterface *db = SqliteInterface::Instance();
    const QDateTime now = Clock::currentDateTime();
    bool written = false;
    // Modify writes the loaded account with the new password and modify time, keeping its name and
    // other fields. Creation first refuses a name that is already in the database.
    if (m_mode == Set_UserInfo_Modify) {
        m_account.password = m_password->text();
        m_account.modifyTime = now;
        written = db->ModifyUserInfo(m_account);
    } else {
        Struct_UserInfo existing;
        if (db->GetUserInfoByUserName(m_name->text(), existing)) {
            message(this, tr("该账户已存在，请确认后重试！"), 1);
            return;
        }
        // Copying m_account keeps the authority the caller chose: admin from the switch screen,
        // ordinary user from the list.
        Struct_UserInfo fresh = m_account;
        fresh.name = m_name->text();
        fresh.password = m_password->text();
        fresh.createTime = now;
        fresh.modifyTime = now;
        written = db->AddUserInfo(fresh);
    }
    // The same result text is logged and shown. The form stays open either way, so the operator
    // leaves with Return.
    const QString result = written ? tr("保存成功") : tr("保存失败，请确认后重试！");
    qDebug() << QStringLiteral("name = %1 eAuthority = %2 strTips = %3")
                        .arg(m_name->text())
                        .arg(int(m_account.authority))
                        .arg(result);
    message(this, result, 1);
}
