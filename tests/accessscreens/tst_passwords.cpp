#include "accessrig.h"
#include "screenshot.h"
#include "testmain.h"

#include "platform/clock.h"
#include "settings/secretstore.h"
#include "ui/settings/inputpassworddialog.h"
#include "ui/settings/settingspassword.h"
#include "ui/settings/systemsettingdialog.h"
#include "ui/settings/wrongentrylimiter.h"
#include "ui/update/databasedialog.h"
#include "widgets/tvxpushbutton.h"

#include <QWindow>

namespace {

const QString kWrong = QStringLiteral("密码错误");

// One entry on the prompt: the answer of exec() and the messages it showed.
struct Entry
{
    int result = -1;
    QStringList seen;
};

Entry enter(const QString &text)
{
    InputPasswordDialog prompt;
    Entry e;
    // A refused entry brings a box, then the prompt waits for Back.
    e.result = runAnswered(
            &prompt,
            {typeThenTap({{"lineEdit", text}}, "pushButton_Next"), tap(0), tap("pushButton_Back")},
            &e.seen);
    e.seen.removeFirst(); // the prompt itself
    return e;
}

// The change screen opened from the prompt: its fields typed, Save, the box
// it shows confirmed; then Back wherever the operator still stands.
QStringList change(const QString &old, const QString &fresh, const QString &again)
{
    InputPasswordDialog prompt;
    QStringList seen;
    runAnswered(
            &prompt,
            {tap("pushButton_Change"),
             typeThenTap({{"lineEdit_old", old}, {"lineEdit_new", fresh}, {"lineEdit_new1", again}},
                         "pushButton_Save"),
             tap(0), tap("pushButton_Back"), tap("pushButton_Back")},
            &seen);
    return seen;
}

QString storedSecrets()
{
    QFile f(SecretStore::fileName());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class tst_Passwords : public QObject
{
    Q_OBJECT

private slots:
    void init() { SettingsPassword::limiter().right(); }

    // What the prompt accepts: the stored password (the built-in default,
    // hashed at its first use), the master password as built in, nothing else.
    void promptAccepts_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("stored default") << "480917" << true;
        QTest::newRow("master") << "d2b7e9" << true;
        QTest::newRow("master in upper case") << "D2B7E9" << false;
        QTest::newRow("default with a blank") << "480917 " << false;
        QTest::newRow("empty") << "" << false;
    }
    void promptAccepts()
    {
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        AccessRig rig;
        const Entry e = enter(entry);
        QCOMPARE(e.result == QDialog::Accepted, accepted);
        QCOMPARE(e.seen.size(), accepted ? 0 : 2);
        if (!accepted)
            QVERIFY2(e.seen.first().contains(kWrong), qPrintable(e.seen.join('\n')));
    }

    // The default stays plain only until its first right entry.
    void defaultIsHashedAtItsFirstUse()
    {
        AccessRig rig;
        QVERIFY(!storedSecrets().contains(QStringLiteral("pbkdf2")));
        QCOMPARE(enter(QStringLiteral("480917")).result, int(QDialog::Accepted));
        QVERIFY(storedSecrets().contains(QStringLiteral("pbkdf2-sha256$")));
        QVERIFY(!storedSecrets().contains(QStringLiteral("480917")));
        QCOMPARE(enter(QStringLiteral("480917")).result, int(QDialog::Accepted));
        QVERIFY(enter(QStringLiteral("480918")).result != QDialog::Accepted);
    }

    // The change screen's checks in their order; only the last row saves.
    void changeChecks_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("again");
        QTest::addColumn<QString>("message");
        QTest::newRow("old wrong, new ones differ too") << "480918"
                                                        << "a1"
                                                        << "b2" << QStringLiteral("旧密码验证失败");
        QTest::newRow("master is no current password") << "d2b7e9"
                                                       << "a1"
                                                       << "a1" << QStringLiteral("旧密码验证失败");
        QTest::newRow("new ones differ")
                << "480917"
                << "a1"
                << "b2" << QStringLiteral("两次输入的新密码不一致，请确认");
        QTest::newRow("new equals old") << "480917"
                                        << "480917"
                                        << "480917" << QStringLiteral("新旧密码不能相同");
        QTest::newRow("new empty") << "480917"
                                   << ""
                                   << "" << QStringLiteral("新密码不能为空");
        QTest::newRow("saved") << "480917"
                               << "Qx7#pw"
                               << "Qx7#pw" << QStringLiteral("保存成功");
    }
    void changeChecks()
    {
        QFETCH(QString, old);
        QFETCH(QString, fresh);
        QFETCH(QString, again);
        QFETCH(QString, message);
        AccessRig rig;
        const QStringList seen = change(old, fresh, again);
        QVERIFY2(seen.value(2).contains(message), qPrintable(seen.join('\n')));
        const bool saved = message == QStringLiteral("保存成功");
        // Saved: the change screen is gone and Back leaves the prompt. It
        // closes itself after the box, and a busy machine may let the script
        // meet it once more while it closes.
        if (saved)
            QVERIFY2(seen.size() == 4
                             || (seen.size() == 5
                                 && seen.at(3).startsWith(QLatin1String("PassWordSettDialog"))),
                     qPrintable(seen.join('\n')));
        else
            QCOMPARE(seen.size(), 5);
        QCOMPARE(enter(QStringLiteral("480917")).result == QDialog::Accepted, !saved);
        if (!saved)
            return;
        QCOMPARE(enter(fresh).result, int(QDialog::Accepted));
        QCOMPARE(enter(QStringLiteral("d2b7e9")).result, int(QDialog::Accepted));
        // Nowhere in the clear.
        QVERIFY(!storedSecrets().contains(fresh));
        QVERIFY(!rig.root.readFile(QStringLiteral("Setting.ini")).contains(fresh.toUtf8()));
        // A factory restore brings the default back.
        DeviceSettingIni::Instance()->RestoreFac();
        QCOMPARE(enter(QStringLiteral("480917")).result, int(QDialog::Accepted));
    }

    // Five wrong entries in a row hold the prompt for a minute of instrument
    // time, the right password included; then it is accepted again.
    void fiveWrongHoldThePrompt()
    {
        AccessRig rig;
        for (int i = 1; i <= 5; ++i) {
            const Entry e = enter(QStringLiteral("00000%1").arg(i));
            QVERIFY(e.result != QDialog::Accepted);
            QCOMPARE(e.seen.first().contains(QStringLiteral("错误次数过多")), i == 5);
        }
        const Entry held = enter(QStringLiteral("480917"));
        QVERIFY(held.result != QDialog::Accepted);
        QVERIFY2(held.seen.first().contains(QStringLiteral("错误次数过多")),
                 qPrintable(held.seen.join('\n')));
        Clock::sleepMs(60000);
        QCOMPARE(enter(QStringLiteral("480917")).result, int(QDialog::Accepted));
    }

    // A guarded tile runs only behind the prompt: Back ends it, the master
    // password opens the screen.
    void guardedTileAsksFirst()
    {
        AccessRig rig;
        SystemSettingDialog menu(nullptr);
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        TVXPushButton *database = nullptr;
        for (int i = 0; i < 9; ++i) {
            if (menu.tileButton(i)->property("settingType").toInt() == 10)
                database = menu.tileButton(i);
        }
        if (!database) {
            menu.pagenext();
            for (int i = 0; i < 9; ++i) {
                if (menu.tileButton(i)->property("settingType").toInt() == 10)
                    database = menu.tileButton(i);
            }
        }
        QVERIFY(database);
        {
            ModalScript script({[](QWidget *prompt) {
                VK7_LOOK(prompt, QStringLiteral("passwordprompt_zh"));
                ModalScript::tapButton(prompt, "pushButton_Back");
            }});
            windowTap(database);
            QTRY_VERIFY(script.done());
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QCOMPARE(script.seen.size(), 1);
            QVERIFY(script.seen.first().startsWith(QStringLiteral("InputPasswordDialog")));
        }
        {
            ModalScript script({typeThenTap({{"lineEdit", "d2b7e9"}}, "pushButton_Next"),
                                tap("pushButton_back")});
            windowTap(database);
            QTRY_VERIFY(script.done());
            QVERIFY2(script.seen.value(1).startsWith(QStringLiteral("DatabaseDialog")),
                     qPrintable(script.seen.join('\n')));
        }
    }

    void pictures_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("zh") << int(GlobalVariable::Chinese);
        QTest::newRow("en") << int(GlobalVariable::English);
    }
    void pictures()
    {
        QFETCH(int, language);
        AccessRig rig(language);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        InputPasswordDialog prompt;
        QImage picture;
        VK7_LOOK(&prompt, QStringLiteral("passwordprompt_") + tag, &picture);
        // The prompt line is painted above the field.
        QVERIFY(countPixels(picture, QRect(300, 238, 200, 30), isBlack) > 20);
        PassWordSettDialog form;
        VK7_LOOK(&form, QStringLiteral("passwordchange_") + tag);
    }
};

VK7_TEST(tst_Passwords)
#include "tst_passwords.moc"
