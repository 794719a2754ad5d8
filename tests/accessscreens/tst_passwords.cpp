#include "accessrig.h"
#include "screenshot.h"
#include "testmain.h"

#include "data/passwordhash.h"
#include "platform/clock.h"
#include "settings/secretstore.h"
#include "ui/settings/inputpassworddialog.h"
#include "ui/settings/settingspassword.h"
#include "ui/settings/systemsettingdialog.h"
#include "ui/settings/wrongentrylimiter.h"
#include "ui/update/databasedialog.h"
#include "widgets/tvxpushbutton.h"

#include <QPasswordDigestor>
#include <QRegularExpression>
#include <QWindow>

#include <sys/stat.h>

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

// A stored hash as ours, with the given rounds and parts.
QString hashWith(const QString &password, const QString &rounds,
                 const QByteArray &salt = QByteArray(16, 's'))
{
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(
            QCryptographicHash::Sha256, password.toUtf8(), salt, rounds.toInt(), 32);
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
            .arg(rounds, QString::fromLatin1(salt.toHex()), QString::fromLatin1(key.toHex()));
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

    // Exactly two stored forms are taken, each beside a neighbour that is
    // refused; no stored value accepts the empty entry.
    void storedForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("old form") << "MTIzNDU2"
                                  << "123456" << true;
        QTest::newRow("old form, ending zero") << "MTIzNDU2AA=="
                                               << "123456" << true;
        QTest::newRow("old form, other entry") << "MTIzNDU2"
                                               << "123457" << false;
        QTest::newRow("zeros only") << "AAAA"
                                    << "" << false;
        QTest::newRow("no Base64") << "!!"
                                   << "" << false;
        QTest::newRow("old form with a stray sign") << "MTIz!NDU2"
                                                    << "123456" << false;
        // Bytes that are not UTF-8 read as replacement characters, which an entry could type.
        const QString replaced(QChar(0xfffd));
        QTest::newRow("old form, a lone lead byte") << "xQ==" << replaced << false;
        QTest::newRow("old form, byte ff") << "/w==" << replaced << false;
        QTest::newRow("old form, lead byte then ff") << "xf8=" << replaced + replaced << false;
        QTest::newRow("old form, sequence cut short") << "5Lg=" << replaced + replaced << false;
        QTest::newRow("old form beyond ASCII") << "5Lit" << QString::fromUtf8("中") << true;
        QTest::newRow("old form, byte-order mark")
                << "77u/YWJj" << QChar(0xfeff) + QStringLiteral("abc") << true;
        QTest::newRow("old form, byte-order mark left out") << "77u/YWJj"
                                                            << "abc" << false;
        QTest::newRow("empty stored") << ""
                                      << "" << false;
        QTest::newRow("hash, 10000 rounds") << hashWith("480917", "10000") << "480917" << true;
        QTest::newRow("hash, 1000 rounds") << hashWith("480917", "1000") << "480917" << true;
        QTest::newRow("hash, 999 rounds") << hashWith("480917", "999") << "480917" << false;
        QTest::newRow("hash, 20000 rounds") << hashWith("480917", "20000") << "480917" << true;
        QTest::newRow("hash, 20001 rounds") << hashWith("480917", "20001") << "480917" << false;
        QTest::newRow("hash, 50505 rounds") << hashWith("480917", "50505") << "480917" << false;
        QTest::newRow("hash, signed rounds") << hashWith("480917", "+10000") << "480917" << false;
        QTest::newRow("hash, short salt")
                << hashWith("480917", "10000", QByteArray(15, 's')) << "480917" << false;
        QTest::newRow("hash, key not hex")
                << hashWith("480917", "10000").replace(QRegularExpression("..$"), "zz") << "480917"
                << false;
        QTest::newRow("hash of the empty password") << hashWith("", "10000") << "" << false;
    }
    void storedForms()
    {
        QFETCH(QString, stored);
        QFETCH(QString, entry);
        QFETCH(bool, accepted);
        QCOMPARE(PasswordHash::verify(stored, entry), accepted);
    }

    // An empty settings password of an earlier version, in Setting.ini or
    // already moved, stands for the built-in one; an empty entry never opens.
    void emptyStoredPasswordIsTheBuiltInOne_data()
    {
        QTest::addColumn<QByteArray>("settingIni");
        QTest::addColumn<QByteArray>("secretsIni");
        QTest::newRow("in Setting.ini") << QByteArray("[calibrate]\npassword=\n") << QByteArray();
        QTest::newRow("moved") << QByteArray() << QByteArray("[security]\ncalibratepassword=\n");
    }
    void emptyStoredPasswordIsTheBuiltInOne()
    {
        QFETCH(QByteArray, settingIni);
        QFETCH(QByteArray, secretsIni);
        AccessRig rig;
        QFile::remove(QStringLiteral("Setting.ini.bak")); // an earlier version kept no copy
        QVERIFY(rig.root.writeFile(QStringLiteral("Setting.ini"),
                                   "[device]\ndeviceID=K7\n\n" + settingIni));
        if (!secretsIni.isEmpty()) {
            QVERIFY(rig.root.writeFile(SecretStore::fileName(), secretsIni));
            QVERIFY(::chmod(QFile::encodeName(SecretStore::fileName()).constData(), 0600) == 0);
        }
        {
            DeviceSettingIni earlier; // the start that moves the password
        }
        QVERIFY(!rig.root.readFile(QStringLiteral("Setting.ini")).contains("password"));
        QVERIFY(enter(QString()).result != QDialog::Accepted);
        QCOMPARE(enter(QStringLiteral("480917")).result, int(QDialog::Accepted));
    }

    // A secret store whose mode a copy widened keeps its password: it is
    // closed again, and the built-in one does not come back.
    void widenedStoreKeepsItsPassword()
    {
        AccessRig rig;
        QVERIFY(SettingsPassword::set(QStringLiteral("Qx7#pw")));
        const QByteArray file = QFile::encodeName(SecretStore::fileName());
        QVERIFY(::chmod(file.constData(), 0644) == 0);
        QVERIFY(enter(QStringLiteral("480917")).result != QDialog::Accepted);
        QCOMPARE(enter(QStringLiteral("Qx7#pw")).result, int(QDialog::Accepted));
        struct stat st;
        QVERIFY(::stat(file.constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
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
