/*
 * Drives the account screens through touches sent via the window system and scripted answers to
 * their modal boxes, then checks the widgets and the rows read back through SqliteInterface. Each
 * test gets a fresh TempRoot and a Chinese LanguageScope from init, and cleanup releases them in
 * reverse order. A ModalScript is built before the touch that opens the first modal. Each of its
 * Steps handles the next modal widget reached, and seen collects those modals' texts, so
 * seen.value(n) belongs to the n-th modal. The helpers build accounts, build steps that tap
 * buttons or fill the account form, and read the switch row of setting type 0.
 */
#include "idlepaints.h"
#include "testmain.h"

#include "data/dbrecords.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "input/phoneticcfg.h"
#include "languagescope.h"
#include "modalscript.h"
#include "platform/clock.h"
#include "temproot.h"
#include "ui/settings/settinguserinfodialog.h"
#include "widgets/mymessagebox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>

namespace {

using Step = ModalScript::Step;

// Builds an account with password 1234 and fixed creation and modification times, so stored times
// can be compared with a known value; authority defaults to an ordinary user.
Struct_UserInfo account(const QString &name, Enum_Authority authority = Authority_User)
{
    Struct_UserInfo u;
    u.name = name;
    u.password = QStringLiteral("1234");
    u.authority = authority;
    u.createTime = u.modifyTime = QDateTime(QDate(2031, 1, 1), QTime(8, 0));
    return u;
}

// Step that taps the button of index n on whichever modal it is given; the tests use 0 to accept a
// question and 1 to decline it, as in the "question declined" row.
Step tap(int n)
{
    return [n](QWidget *w) { ModalScript::tapButton(w, n); };
}

// Same, but picks the button by object name, for forms whose buttons are named.
Step tap(const char *name)
{
    return [name](QWidget *w) { ModalScript::tapButton(w, name); };
}

// The administrator prompt: the password typed, then the first button.
Step typePassword(const QString &password)
{
    // A failing QVERIFY inside the lambda records the failure and returns from the step before
    // anything is typed, so a modal that is not the masked password box is left untapped.
    return [password](QWidget *w) {
        auto *box = qobject_cast<myMessageBoxtwo *>(w);
        QVERIFY(box && box->inputEdit->isVisible());
        QCOMPARE(box->inputEdit->echoMode(), QLineEdit::Password);
        box->inputEdit->setText(password);
        ModalScript::tapButton(w, 0);
    };
}

// The account form: name (when given), password and confirmation, then Save.
Step fillForm(const QString &name, const QString &password, const QString &confirm)
{
    // Captures by copy because the step runs later, once the form is shown modally. A null name
    // (QString()) leaves the name field alone, which the administrator and edit forms need because
    // there the field is disabled; an empty but non-null name would still clear it.
    return [=](QWidget *w) {
        auto *nameField = w->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
        if (!name.isNull()) {
            nameField->clear();
            // keyClicks sends key events, so the field's own input handling runs, unlike setText.
            QTest::keyClicks(nameField, name);
        }
        for (const char *f : {"lineEdit_password", "lineEdit_confirm"}) {
            auto *field = w->findChild<QLineEdit *>(QLatin1String(f));
            field->clear();
            // The first field gets the password and the second the confirmation, chosen by
            // comparing the object name.
            QTest::keyClicks(field, qstrcmp(f, "lineEdit_password") == 0 ? password : confirm);
        }
        ModalScript::tapButton(w, "pushButton_save");
    };
}

// Shows a dialog and waits until the window system exposes it, so later window-level taps reach
// it; if the wait fails, qFail marks the test failed but does not return from the calling test.
struct Shown
{
    template<typename D>
    static void show(D &d)
    {
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            QTest::qFail("the screen was not exposed", __FILE__, __LINE__);
    }
};

// Reads the stored switch row, which has setting type 0; the tests below treat an id of 0 as "no
// row stored".
Struct_Setting switchRow()
{
    Struct_Setting s;
    s.settingType = 0;
    SqliteInterface::Instance()->GetSettingInfo(s);
    return s;
}

} // namespace

class tst_Accounts : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new TempRoot for each test keeps the database and files of one test from reaching the
        // next.
        m_root.reset(new TempRoot);
        m_language.reset(new LanguageScope(GlobalVariable::Chinese));
        // The pinyin keyboard of the name field reads its dictionary once.
        QVERIFY(m_root->writeFile(QStringLiteral("pinyin/ziku"), QByteArray("a\xe5\x95\x8a\r\n")));
        // Called only so that the dictionary gets loaded; the returned instance is not used.
        PhoneticCfg::Instance();
    }
    void cleanup()
    {
        // Released in the reverse order of creation.
        m_language.reset();
        m_root.reset();
    }

    // On a fresh instrument the switch creates the administrator through
    // the account form, then stores the switch.
    void firstSwitchOn()
    {
        SettingUserInfoDialog d;
        Shown::show(d);
        auto *box = d.findChild<QCheckBox *>();
        auto *accounts = d.findChild<TVXPushButton *>(QStringLiteral("pushButton_accounts"));
        // On a fresh instrument there is no switch row, so the box starts unchecked and the
        // accounts button starts disabled.
        QVERIFY(!box->isChecked() && !accounts->isEnabled());
        // Five modals in order: the question (accept), the administrator form with a fixed,
        // disabled name, the save result box, the form again (left by Back), and the switch result
        // box. The checks below read seen indices 2 and 4, the two result boxes.
        ModalScript script(
                {tap(0),
                 [](QWidget *w) {
                     auto *name = w->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
                     QCOMPARE(name->text(), QStringLiteral("admin"));
                     QVERIFY(!name->isEnabled());
                     QVERIFY(ModalScript::labelTexts(w).contains(QStringLiteral("管理员账户")));
                     fillForm(QString(), QStringLiteral("2468"), QStringLiteral("2468"))(w);
                 },
                 tap(0), tap("pushButton_Back"), tap(0)});
        windowTap(box);
        // The event loop runs while QTRY_VERIFY waits, which lets each modal appear and be
        // answered.
        QTRY_VERIFY(script.done());
        QVERIFY2(script.seen.value(2).contains(QStringLiteral("保存成功"))
                         && script.seen.value(4).contains(QStringLiteral("开启成功，重启后生效")),
                 qPrintable(script.seen.join('\n')));
        QVERIFY(box->isChecked());
        // The enabled state of the accounts button is read only after a repaint.
        d.repaint();
        QVERIFY(accounts->isEnabled());
        SqliteInterface *db = SqliteInterface::Instance();
        QVERIFY(db->GetIsOpenInfo());
        Struct_UserInfo admin;
        // The stored administrator answers to the new password and has administrator authority.
        QCOMPARE(db->CheckUserPassword(QStringLiteral("admin"), QStringLiteral("2468"), &admin),
                 SqliteInterface::LoginOk);
        QCOMPARE(admin.authority, Authority_Admin);
    }

    // Declined, or the administrator form left without saving: nothing stored.
    void switchOnAbandoned_data()
    {
        // steps 0 declines the question; steps 1 accepts it and then leaves the administrator form
        // by Back.
        QTest::addColumn<int>("steps");
        QTest::newRow("question declined") << 0;
        QTest::newRow("form left") << 1;
    }
    void switchOnAbandoned()
    {
        QFETCH(int, steps);
        SettingUserInfoDialog d;
        Shown::show(d);
        auto *box = d.findChild<QCheckBox *>();
        // The list holds exactly as many steps as modals appear: after a decline no form opens.
        ModalScript script(steps == 0 ? QList<Step> {tap(1)}
                                      : QList<Step> {tap(0), tap("pushButton_Back")});
        windowTap(box);
        QTRY_VERIFY(script.done());
        // Waits for the last modal to close, so the box state read next is final.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!box->isChecked());
        // An id of 0 from switchRow means no switch row was written.
        QCOMPARE(switchRow().id, 0);
    }

    // Switching off asks the administrator's password; the row keeps its
    // creation time. A wrong password changes nothing.
    void switchOff_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("checked");
        QTest::newRow("right") << "2468"
                               << "关闭成功，重启后生效" << false;
        QTest::newRow("wrong") << "2469"
                               << "密码输入错误" << true;
        // The trailing space makes this a wrong password: the test expects the text to be compared
        // as typed, without trimming.
        QTest::newRow("admin's case") << "2468 "
                                      << "密码输入错误" << true;
    }
    void switchOff()
    {
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(bool, checked);
        SqliteInterface *db = SqliteInterface::Instance();
        // Seeds an administrator with password 2468 and a switch row that is on and has a fixed
        // creation time, so the test can show that switching off keeps that time.
        Struct_UserInfo admin = account(QStringLiteral("admin"), Authority_Admin);
        admin.password = QStringLiteral("2468");
        QVERIFY(db->AddUserInfo(admin));
        Struct_Setting on;
        on.settingType = 0;
        on.settingValue = 1;
        on.createTime = on.modifyTime = QDateTime(QDate(2030, 2, 3), QTime(4, 5, 6));
        QVERIFY(db->InsertIsOpenInfo(on));

        SettingUserInfoDialog d;
        Shown::show(d);
        auto *box = d.findChild<QCheckBox *>();
        QVERIFY(box->isChecked());
        // Two modals: the password prompt, then the result box whose text is seen.value(1).
        ModalScript script({typePassword(password), tap(0)});
        windowTap(box);
        QTRY_VERIFY(script.done());
        QVERIFY2(script.seen.value(1).contains(message), qPrintable(script.seen.join('\n')));
        QCOMPARE(box->isChecked(), checked);
        const Struct_Setting row = switchRow();
        QCOMPARE(row.settingValue, checked ? 1 : 0);
        // The creation time is expected unchanged whether the value changed or not.
        QCOMPARE(row.createTime, on.createTime);
    }

    // A switch that cannot be stored is said so and the box goes back.
    void failingSwitchWrite()
    {
        SqliteInterface *db = SqliteInterface::Instance();
        Struct_UserInfo admin = account(QStringLiteral("admin"), Authority_Admin);
        QVERIFY(db->AddUserInfo(admin));
        {
            // A separate named connection to the same database file adds a trigger that aborts
            // every insert into Table_Setting, so the dialog's write of the switch row fails.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "refuse");
            raw.setDatabaseName(QStringLiteral("database.db3"));
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY(q.exec("CREATE TRIGGER refuse BEFORE INSERT ON Table_Setting "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            // The inner scope ends the QSqlDatabase and QSqlQuery handles before removeDatabase,
            // which Qt expects once no handle to the connection is left.
            raw.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("refuse"));
        SettingUserInfoDialog d;
        Shown::show(d);
        auto *box = d.findChild<QCheckBox *>();
        // Three modals: the question, the password prompt (the account helper's 1234, because an
        // administrator already exists and no form is shown), and the failure box, which is
        // seen.value(2).
        ModalScript script({tap(0), typePassword(QStringLiteral("1234")), tap(0)});
        windowTap(box);
        QTRY_VERIFY(script.done());
        QVERIFY2(script.seen.value(2).contains(QStringLiteral("保存失败")),
                 qPrintable(script.seen.join('\n')));
        QVERIFY(!box->isChecked());
        // GetIsOpenInfo stays false because the refused insert left no switch row.
        QVERIFY(!db->GetIsOpenInfo());
    }

    // A list of two pages at rest paints nothing.
    void idleListDoesNotPaint()
    {
        SqliteInterface *db = SqliteInterface::Instance();
        // Eleven accounts, which the next lines expect to fill two pages.
        for (int i = 1; i <= 11; ++i)
            QVERIFY(db->AddUserInfo(account(QStringLiteral("user%1").arg(i))));
        ShowUserInfoDialog list;
        Shown::show(list);
        QCOMPARE(list.pageCount(), 2);
        // idlePaints is expected to report 0 for the list while nothing changes.
        QCOMPARE(idlePaints(&list), 0);
    }

    // Eleven ordinary accounts: two pages, no administrator, no password
    // shown; deleting down to one account.
    void listPagesAndDelete()
    {
        SqliteInterface *db = SqliteInterface::Instance();
        // The administrator is added first and must not appear in the list; eleven zero-padded
        // ordinary users give ten rows on page 0 and one on page 1.
        QVERIFY(db->AddUserInfo(account(QStringLiteral("admin"), Authority_Admin)));
        for (int i = 1; i <= 11; ++i)
            QVERIFY(db->AddUserInfo(
                    account(QStringLiteral("user%1").arg(i, 2, 10, QLatin1Char('0')))));
        ShowUserInfoDialog list;
        Shown::show(list);
        auto *table = list.findChild<QTableWidget *>();
        auto *left = list.findChild<TVXPushButton *>(QStringLiteral("pushButton_left"));
        auto *right = list.findChild<TVXPushButton *>(QStringLiteral("pushButton_right"));
        QCOMPARE(list.pageCount(), 2);
        list.repaint();
        // On the first page only the right arrow is usable.
        QVERIFY(right->isVisible() && right->isEnabled() && !left->isEnabled());
        for (int row = 0; row < 10; ++row) {
            QVERIFY(table->item(row, 0)->text() != QStringLiteral("admin"));
            // The password column always shows a masked text, never the stored password.
            QCOMPARE(table->item(row, 1)->text(), QStringLiteral("******"));
            QCOMPARE(table->item(row, 2)->text(), QStringLiteral("普通用户"));
        }
        windowTap(right);
        QCOMPARE(list.page(), 1);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("user11"));
        // The last page holds a single row, so row 1 has no item.
        QVERIFY(!table->item(1, 0));

        // Nothing chosen: Edit and Delete say so.
        table->setCurrentCell(5, 0);
        ModalScript nothing({tap(0)});
        windowTap(list.findChild<TVXPushButton *>(QStringLiteral("pushButton_delete")));
        QTRY_VERIFY(nothing.done());
        QVERIFY(nothing.seen.value(0).contains(QStringLiteral("请选择有效数据后重试！")));

        table->setCurrentCell(0, 0);
        // Deleting the only account on page 1 sends the list back to page 0; with ten accounts
        // left, both arrows hide.
        ModalScript remove({tap(0)});
        windowTap(list.findChild<TVXPushButton *>(QStringLiteral("pushButton_delete")));
        QTRY_VERIFY(remove.done());
        QCOMPARE(list.page(), 0);
        list.repaint();
        QVERIFY(!left->isVisible() && !right->isVisible());
        // The counter runs from 10 down to 2, nine deletions of the first row, which leaves one
        // ordinary account.
        for (int left = 10; left > 1; --left) {
            table->setCurrentCell(0, 0);
            ModalScript again({tap(0)});
            windowTap(list.findChild<TVXPushButton *>(QStringLiteral("pushButton_delete")));
            QTRY_VERIFY(again.done());
        }
        // Removing the first row each time leaves the last name of the first page, user10.
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("user10"));
        QVERIFY(!table->item(1, 0));
        // Two accounts remain: user10 and the administrator, whom the list never offered for
        // deletion.
        QCOMPARE(db->GetAllUserInfo().size(), 2); // the administrator stays
    }

    // Add refuses a taken name, keeps a quote as typed, makes ordinary users;
    // Edit changes only the password.
    void addAndEdit()
    {
        SqliteInterface *db = SqliteInterface::Instance();
        QVERIFY(db->AddUserInfo(account(QStringLiteral("admin"), Authority_Admin)));
        ShowUserInfoDialog list;
        Shown::show(list);
        // The name holds both quote kinds, to check that it is stored and shown exactly as typed.
        const QString quoted = QStringLiteral("o'neil\"x");
        // Seven modals: the taken name and its box, the mismatched confirmation and its box, a
        // valid save and its box, then the form left by Back. The result boxes are seen.value(1),
        // (3) and (5).
        ModalScript add({fillForm(QStringLiteral("admin"), "11", "11"), tap(0),
                         fillForm(quoted, "11", "12"), tap(0), fillForm(quoted, "11", "11"), tap(0),
                         tap("pushButton_Back")});
        windowTap(list.findChild<TVXPushButton *>(QStringLiteral("pushButton_add")));
        QTRY_VERIFY(add.done());
        QVERIFY2(add.seen.value(1).contains(QStringLiteral("该账户已存在，请确认后重试！"))
                         && add.seen.value(3).contains(QStringLiteral("两次输入的密码不一致"))
                         && add.seen.value(5).contains(QStringLiteral("保存成功")),
                 qPrintable(add.seen.join('\n')));
        auto *table = list.findChild<QTableWidget *>();
        // The new account is the first row of the list.
        QCOMPARE(table->item(0, 0)->text(), quoted);
        Struct_UserInfo stored;
        QVERIFY(db->GetUserInfoByUserName(quoted, stored));
        QCOMPARE(stored.authority, Authority_User);
        const QDateTime created = stored.createTime;

        // Moves the program clock forward so that the edit's modification time differs from the
        // creation time.
        Clock::setCurrentDateTime(QDateTime(QDate(2032, 1, 1), QTime(9, 0)));
        table->setCurrentCell(0, 0);
        // In the edit form the name field is disabled, so only the passwords are filled.
        ModalScript edit({[](QWidget *w) {
                              QVERIFY(!w->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))
                                               ->isEnabled());
                              fillForm(QString(), "77", "77")(w);
                          },
                          tap(0), tap("pushButton_Back")});
        windowTap(list.findChild<TVXPushButton *>(QStringLiteral("pushButton_edit")));
        QTRY_VERIFY(edit.done());
        QCOMPARE(db->CheckUserPassword(quoted, QStringLiteral("77"), &stored),
                 SqliteInterface::LoginOk);
        // Editing keeps the creation time and the authority and stamps the new clock date as the
        // modification time.
        QCOMPARE(stored.createTime, created);
        QCOMPARE(stored.authority, Authority_User);
        QCOMPARE(stored.modifyTime.date(), QDate(2032, 1, 1));
    }

private:
    // Created in init and released in cleanup.
    std::unique_ptr<TempRoot> m_root;
    std::unique_ptr<LanguageScope> m_language;
};

VK7_TEST(tst_Accounts)
#include "tst_accounts.moc"
