/*
 * Tests UserVerificationDialog: the message each log-in attempt brings, the rule for the password
 * field, the hold after five refusals, the administrator path to the account editor, switching
 * user from the main window, and an English picture. The helpers add accounts through
 * SqliteInterface, answer the account chooser, type the password, and press log-in while a
 * ModalScript confirms any message box; logIn reads the message back from the script's record.
 * init resets both wrong-entry limiters and the logged-in user, so hold counts and log-ins do not
 * carry from one test to the next.
 */
#include "accessrig.h"
#include "screenshot.h"
#include "testmain.h"

#include "data/dbrecords.h"
#include "data/sqliteinterface.h"
#include "device/qdevicewatcher.h"
#include "input/phoneticcfg.h"
#include "mainwindow.h"
#include "platform/clock.h"
#include "ui/check/choicedialogs.h"
#include "ui/settings/settingspassword.h"
#include "ui/settings/userverificationdialog.h"
#include "ui/settings/wrongentrylimiter.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QLabel>
#include <QPushButton>

namespace {

// A QVERIFY failure here returns only from this helper; the test records it and goes on.
void addAccount(const QString &name, const QString &password, Enum_Authority authority)
{
    Struct_UserInfo user;
    user.name = name;
    user.password = password;
    user.authority = authority;
    user.createTime = user.modifyTime = Clock::currentDateTime();
    QVERIFY(SqliteInterface::Instance()->AddUserInfo(user));
}

// The chooser: the name is tapped, or Back when it is not offered.
Step choose(const QString &name)
{
    // When no visible button carries the name, the step taps Back. That is how the "no accounts"
    // row leaves the account button unchanged.
    return [name](QWidget *w) {
        auto *chooser = qobject_cast<SelectDialog *>(w);
        QVERIFY(chooser);
        for (TVXPushButton *b : chooser->buttons()) {
            if (b->isVisible() && b->text() == name) {
                windowTap(b);
                return;
            }
        }
        windowTap(chooser->backButton());
    };
}

void typePassword(UserVerificationDialog &d, const QString &password)
{
    d.passwordEdit()->clear();
    QTest::keyClicks(d.passwordEdit(), password);
}

// Taps log-in; the message it brings is confirmed and returned ("" when none).
QString logIn(UserVerificationDialog &d)
{
    // The single tap(0) confirms the first modal box, if the log-in brings one.
    ModalScript script({tap(0)});
    windowTap(d.findChild<TVXPushButton *>(QStringLiteral("pushButton_login")));
    QTest::qWait(50);
    // Accepted at once, or after the message box was answered.
    for (int i = 0; i < 500 && !script.done() && d.result() != QDialog::Accepted; ++i)
        QTest::qWait(10);
    const QString seen = script.seen.value(0);
    // The message is the part of the first recorded window after its first ':' and before the next
    // '|'. For example "A:msg|rest" gives "msg". With nothing recorded, value(0) is "", indexOf
    // gives -1, mid(0) is "", and the result is "".
    return seen.mid(seen.indexOf(QLatin1Char(':')) + 1).section(QLatin1Char('|'), 0, 0);
}

} // namespace

class tst_Login : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Both limiters are reset because tests here count refusals on the log-in and on the
        // administrator prompt.
        UserVerificationDialog::limiter().right();
        AdminPassword::limiter().right();
        GlobalVariable::g_LoginUser = Struct_UserInfo();
    }

    // What a log-in attempt says, from a fresh instrument to a right entry.
    void attempts_data()
    {
        QTest::addColumn<QString>("preset"); // loginUser/name
        QTest::addColumn<bool>("accounts");
        QTest::addColumn<QString>("chosen"); // tapped in the chooser ("" none)
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message"); // "" logs in
        // With no preset name and no choice made, the empty-account message comes before the
        // password is looked at.
        QTest::newRow("fresh instrument")
                << "" << true << ""
                << "1111" << QStringLiteral("账户不能为空，请确认后重试！");
        QTest::newRow("no password") << "nurse" << true << ""
                                     << "" << QStringLiteral("密码不能为空，请确认后重试！");
        // Without accounts the chooser does not offer "x", so Back is tapped and the preset
        // "nurse" is checked against a table with no rows.
        QTest::newRow("no accounts at all")
                << "nurse" << false << "x"
                << "5678" << QStringLiteral("账户和密码不匹配，请确认后重试！");
        QTest::newRow("preset account deleted")
                << "gone" << true << ""
                << "5678" << QStringLiteral("账户和密码不匹配，请确认后重试！");
        QTest::newRow("wrong password")
                << "nurse" << true << ""
                << "5679" << QStringLiteral("账户和密码不匹配，请确认后重试！");
        // The administrator's password is refused for the chosen "nurse", so the password is
        // checked against the chosen account only.
        QTest::newRow("another account's password")
                << "" << true << "nurse"
                << "1234" << QStringLiteral("账户和密码不匹配，请确认后重试！");
        // The preset "admin" is replaced by the chooser, so the log-in is for "nurse".
        QTest::newRow("ordinary account") << "admin" << true << "nurse"
                                          << "5678" << QString();
    }
    void attempts()
    {
        QFETCH(QString, preset);
        QFETCH(bool, accounts);
        QFETCH(QString, chosen);
        QFETCH(QString, password);
        QFETCH(QString, message);
        AccessRig rig;
        if (accounts) {
            addAccount(QStringLiteral("admin"), QStringLiteral("1234"), Authority_Admin);
            addAccount(QStringLiteral("nurse"), QStringLiteral("5678"), Authority_User);
        }
        DeviceSettingIni::Instance()->setLoginUserName(preset);
        UserVerificationDialog d;
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.accountButton()->text(), preset);
        int switched = 0;
        // Counts switchUser emissions: exactly one on a successful log-in, none on a refusal.
        connect(&d, &UserVerificationDialog::switchUser, this, [&switched] { ++switched; });
        if (!chosen.isEmpty()) {
            ModalScript script({choose(chosen)});
            windowTap(d.accountButton());
            QTRY_VERIFY(script.done());
            // The button text is checked only after the chooser has gone, so its update is already
            // in place.
            QTRY_VERIFY(!QApplication::activeModalWidget());
            // Nothing to choose leaves the button as it was.
            QCOMPARE(d.accountButton()->text(), accounts ? chosen : preset);
        }
        typePassword(d, password);
        if (message.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, "Logon name = nurse eAuthority = 1");
        QCOMPARE(logIn(d), message);
        QCOMPARE(d.result() == QDialog::Accepted, message.isEmpty());
        QCOMPARE(switched, message.isEmpty() ? 1 : 0);
        QCOMPARE(GlobalVariable::g_LoginUser.name,
                 message.isEmpty() ? QStringLiteral("nurse") : QString());
        // The stored log-in name changes only on success; a refusal leaves the preset as it was.
        QCOMPARE(DeviceSettingIni::Instance()->getLoginUserName(),
                 message.isEmpty() ? QStringLiteral("nurse") : preset);
        // The screen keeps what was typed after a refusal.
        if (!message.isEmpty())
            QCOMPARE(d.passwordEdit()->text(), password);
    }

    // Digits only, ten at most, never shown.
    void passwordField()
    {
        AccessRig rig;
        UserVerificationDialog d;
        // The letter is dropped and input stops after ten digits, so 14 keys give "1234567890".
        QTest::keyClicks(d.passwordEdit(), QStringLiteral("12a34567890123"));
        QCOMPARE(d.passwordEdit()->text(), QStringLiteral("1234567890"));
        QCOMPARE(d.passwordEdit()->echoMode(), QLineEdit::Password);
    }

    // Five refused log-ins in a row hold the screen for a minute, the right
    // password included.
    void fiveWrongHoldTheLogIn()
    {
        AccessRig rig;
        addAccount(QStringLiteral("nurse"), QStringLiteral("5678"), Authority_User);
        DeviceSettingIni::Instance()->setLoginUserName(QStringLiteral("nurse"));
        UserVerificationDialog d;
        for (int i = 0; i < 5; ++i) {
            // Entries "0000" to "0004" are all wrong; only the fifth, i == 4, brings the
            // too-many-errors message.
            typePassword(d, QStringLiteral("000%1").arg(i));
            QCOMPARE(logIn(d).contains(QStringLiteral("错误次数过多")), i == 4);
        }
        typePassword(d, QStringLiteral("5678"));
        QVERIFY(logIn(d).contains(QStringLiteral("错误次数过多")));
        // After 60000 ms of Clock time the hold is over and the same right entry logs in with no
        // message.
        Clock::sleepMs(60000);
        QCOMPARE(logIn(d), QString());
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // The administrator's password opens the editor of "admin"; a wrong one,
    // or none without an account "admin", opens nothing.
    void administratorPath_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("editor");
        QTest::newRow("right") << true << "1234" << true;
        QTest::newRow("wrong") << true << "1235" << false;
        QTest::newRow("no admin, empty entry") << false << "" << false;
    }
    void administratorPath()
    {
        QFETCH(bool, admin);
        QFETCH(QString, entry);
        QFETCH(bool, editor);
        AccessRig rig;
        // The account editor's name keyboard reads its dictionary once.
        QVERIFY(rig.root.writeFile(QStringLiteral("pinyin/ziku"), QByteArray("a\xe5\x95\x8a\r\n")));
        PhoneticCfg::Instance();
        if (admin)
            addAccount(QStringLiteral("admin"), QStringLiteral("1234"), Authority_Admin);
        UserVerificationDialog d;
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The first step answers the password box by setting the entry and pressing its first
        // button. The second step confirms a message box, or leaves the account editor (recognised
        // by its admin-account label) through Back.
        ModalScript script(
                {[entry](QWidget *w) {
                     auto *box = qobject_cast<myMessageBoxtwo *>(w);
                     QVERIFY(box);
                     QCOMPARE(box->inputEdit->echoMode(), QLineEdit::Password);
                     box->inputEdit->setText(entry);
                     ModalScript::tapButton(w, 0);
                 },
                 [](QWidget *w) {
                     if (!ModalScript::labelTexts(w).contains(QStringLiteral("管理员账户")))
                         ModalScript::tapButton(w, 0);
                     else
                         ModalScript::tapButton(w, "pushButton_Back");
                 }});
        windowTap(d.findChild<TVXPushButton *>(QStringLiteral("pushButton_modify")));
        QTRY_VERIFY(script.done());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The second window recorded is either the editor or the wrong-password box. On failure
        // the whole record is printed.
        QVERIFY2(script.seen.value(1).startsWith(
                         editor ? QStringLiteral("UserRegistrationDialog")
                                : QStringLiteral("myMessageBox:密码输入错误")),
                 qPrintable(script.seen.join('\n')));
        QVERIFY(d.isVisible()); // the log-in still waits
    }

    // From the main window: the switch-user button brings the screen, the
    // log-in changes the account label.
    void switchUserFromTheMainWindow()
    {
        AccessRig rig;
        addAccount(QStringLiteral("nurse"), QStringLiteral("5678"), Authority_User);
        // The settings record is inserted before MainWindow is built.
        Struct_Setting on;
        on.settingType = 0;
        on.settingValue = 1;
        on.createTime = on.modifyTime = Clock::currentDateTime();
        QVERIFY(SqliteInterface::Instance()->InsertIsOpenInfo(on));
        DeviceSettingIni::Instance()->setLoginUserName(QStringLiteral("nurse"));
        {
            auto window = std::make_unique<MainWindow>();
            window->translateLanguage();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            auto *label = window->findChild<QLabel *>(QStringLiteral("label_user"));
            auto *button
                    = window->findChild<TVXPushButton *>(QStringLiteral("pushButton_SwitchUser"));
            QVERIFY(button->isVisible());
            QCOMPARE(label->text(), QStringLiteral("账户："));
            windowTap(button);
            auto *d = window->findChild<UserVerificationDialog *>();
            QVERIFY(d);
            QTRY_VERIFY(d->isVisible());
            // The screen opens without modality, so logIn's polling loop drives it in place.
            QVERIFY(!d->isModal());
            VK7_LOOK(d, QStringLiteral("login_zh"));
            typePassword(*d, QStringLiteral("5678"));
            QCOMPARE(logIn(*d), QString());
            QCOMPARE(label->text(), QStringLiteral("账户：nurse"));
            QVERIFY(!d->isVisible());
        }
        // Cleanup after the window scope: the global watcher is deleted and nulled, and the
        // logged-in user is cleared.
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
        GlobalVariable::g_LoginUser = Struct_UserInfo();
    }

    void picture_en()
    {
        AccessRig rig(GlobalVariable::English);
        UserVerificationDialog d;
        VK7_LOOK(&d, QStringLiteral("login_en"));
    }
};

VK7_TEST(tst_Login)
#include "tst_login.moc"
