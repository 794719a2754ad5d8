/*
 * Tests the launcher's on-screen keyboards through TavrinIM, which builds a pinyin keyboard or a
 * Latin one depending on the language set with applyLanguage. Pinyin tests write the dictionary
 * pinyin/ziku into a temporary root before any board is built. They then drive keys by id through
 * taps or buttonClickResponse and check captions, modes, sizes and the committed text. cleanup
 * cancels pending modal handlers and resets the language to 0, so each function starts from the
 * same state.
 */
#include "launcherrig.h"
#include "screenshot.h"
#include "temproot.h"
#include "testmain.h"
#include "windowtap.h"

#include "launcher/keyboards.h"
#include "launcher/launcherglobals.h"
#include "launcher/launcherwidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

class tst_LauncherKeyboards : public QObject
{
    Q_OBJECT

    static QStringList captions(Launcher::KeyboardBase *board, int first, int last)
    {
        // Collects the captions of keys first to last inclusive. For example, ids 1 to 36 give the
        // 36 character-key captions compared as one string.
        QStringList list;
        for (int id = first; id <= last; ++id)
            list << board->key(id)->text();
        return list;
    }

private slots:
    void cleanup()
    {
        cancelModalWaits();
        Launcher::applyLanguage(0);
    }

    // The WLAN password road in the Chinese interface: the pinyin keyboard
    // opens in Latin letters, typed letters go straight into the edit, and
    // the confirmed text comes back to it.
    void pinyinKeyboardOpensInLatinLetters()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("pinyin/ziku"),
                               "\xe5\x95\x8a"
                               "a\r\n"));
        // Language 1 builds a pinyin keyboard, as the check below shows; language 2 builds none.
        Launcher::applyLanguage(1);
        QWidget screen;
        screen.resize(800, 600);
        auto *password = new QLineEdit(&screen);
        password->setGeometry(200, 40, 300, 40);
        auto *im = new Launcher::TavrinIM;
        QVERIFY(im->pinyinKeyboard());
        // A fresh pinyin board starts in Chinese mode (pinyinModesAndCase shows 中文 on key 46).
        // Switching once here is what makes the caption read 英文, i.e. Latin letters.
        im->changeInputMethod();
        InputContext::setInputContext(password, im);
        // The committed string replaces the password edit's text.
        QObject::connect(im, &Launcher::TavrinIM::setCommitString, password, &QLineEdit::setText);
        Launcher::TavrinPinyin *board = im->pinyinKeyboard();
        QCOMPARE(board->key(46)->text(), QStringLiteral("英文"));
        QCOMPARE(board->size(), QSize(630, 388));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        // The handler must be installed before the tap on the edit, because the board opens
        // modally and the handler runs inside that modal wait.
        whenModal<Launcher::TavrinPinyin>([](Launcher::TavrinPinyin *b) {
            // The board is centred on the 800x600 screen: (800 - 630) / 2 = 85 and (600 - 388) / 2
            // = 106.
            QCOMPARE(b->pos(), QPoint(85, 106));
            for (int id : {38, 21, 29}) // z, e, a (ids 9.. follow "1234567890qwerty...")
                windowTap(b->key(id));
            QCOMPARE(b->lineEdit_window->text(), QStringLiteral("zea"));
            QVERIFY(b->lineEdit_pinyin->text().isEmpty());
            // Key 49 sends the window text, which the connection above puts into the edit, and the
            // board is then hidden.
            windowTap(b->key(49));
        });
        windowTap(password);
        QCOMPARE(password->text(), QStringLiteral("zea"));
        QVERIFY(!board->isVisible());
    }

    // Chinese mode looks pinyin up; upper case forces Latin letters and the
    // mode key does nothing then; the captions show the present state.
    void pinyinModesAndCase()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("pinyin/ziku"),
                               "\xe5\x95\x8a"
                               "a\r\n"
                               "\xe9\x98\xbf"
                               "a\r\n"));
        Launcher::applyLanguage(1);
        Launcher::TavrinPinyin board;
        QVERIFY(board.chineseMode());
        QCOMPARE(board.key(46)->text(), QStringLiteral("中文"));
        QCOMPARE(board.key(48)->text(), QStringLiteral("小写"));
        board.buttonClickResponse(29); // a
        QCOMPARE(board.lineEdit_pinyin->text(), QStringLiteral("a"));
        // Both dictionary lines map to "a" and fill candidate keys 2 and 3; their order is not
        // fixed, so a set is compared.
        QCOMPARE(QSet<QString>({board.key(2)->text(), board.key(3)->text()}),
                 QSet<QString>({QStringLiteral("啊"), QStringLiteral("阿")}));
        board.buttonClickResponse(2);
        QCOMPARE(board.lineEdit_window->text().size(), 1);
        QVERIFY(board.lineEdit_pinyin->text().isEmpty());

        // Upper case forces Latin mode; while it holds, changeInputMethod leaves Chinese mode off,
        // and only after returning to lower case does it switch back.
        board.changeLowerUpper();
        QVERIFY(board.upperCase());
        QVERIFY(!board.chineseMode());
        QCOMPARE(board.key(48)->text(), QStringLiteral("大写"));
        QCOMPARE(board.key(46)->text(), QStringLiteral("英文"));
        QCOMPARE(board.key(19)->text(), QStringLiteral("Q"));
        board.changeInputMethod();
        QVERIFY(!board.chineseMode());
        board.changeLowerUpper();
        QCOMPARE(board.key(48)->text(), QStringLiteral("小写"));
        QCOMPARE(board.key(19)->text(), QStringLiteral("q"));
        board.changeInputMethod();
        QVERIFY(board.chineseMode());
    }

    // The Latin keyboard: the case key changes the 36 character keys, never
    // the space key; confirm with an empty edit sends an empty text.
    void latinKeyboard()
    {
        TempRoot root;
        Launcher::applyLanguage(2);
        Launcher::TavrinIM im;
        QVERIFY(!im.pinyinKeyboard());
        Launcher::EnglishTavrinPinyin *board = im.latinKeyboard();
        QVERIFY(board);
        QCOMPARE(board->size(), QSize(630, 334));
        // Keys 1 to 36 are characters, 37 is Space, 38 deletes and 39 is Capital, going by the
        // calls below.
        QCOMPARE(board->keyCount(), 40);
        QCOMPARE(board->key(37)->text(), QStringLiteral("Space"));
        board->changeLowerUpper();
        QCOMPARE(captions(board, 1, 36).join(QString()),
                 QStringLiteral("1234567890QWERTYUIOPASDFGHJKLZXCVBNM"));
        QCOMPARE(board->key(37)->text(), QStringLiteral("Space"));
        QCOMPARE(board->key(39)->text(), QStringLiteral("Capital"));
        board->buttonClickResponse(11); // Q
        board->buttonClickResponse(37); // space
        // Q then a space then one delete leaves just "Q".
        board->buttonClickResponse(38); // delete
        QCOMPARE(board->lineEdit_window->text(), QStringLiteral("Q"));

        QSignalSpy sent(&im, &Launcher::TavrinIM::setCommitString);
        // A separate, untouched board is wired straight to the input method, so its confirm sends
        // exactly one empty string.
        Launcher::EnglishTavrinPinyin empty;
        QObject::connect(&empty, &Launcher::KeyboardBase::sendPinyin, &im,
                         &Launcher::TavrinIM::setCommitString);
        empty.affirmString();
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.first().first().toString(), QString());
    }

    // Without the dictionary the launcher's own box says so, once.
    void missingDictionary()
    {
        TempRoot root;
        Launcher::applyLanguage(1);
        QString shown;
        // The box appears while the board is being constructed, so its handler has to be in place
        // before the constructor runs.
        whenModal<Launcher::myMessageBox>([&shown](Launcher::myMessageBox *box) {
            shown = box->textLabel->text();
            windowTap(box->button1);
        });
        Launcher::TavrinPinyin board;
        QCOMPARE(shown, QStringLiteral("请确定已经安装中文字库"));
        board.buttonClickResponse(29);
        // With no dictionary loaded, typing "a" offers no candidate.
        QCOMPARE(board.key(2)->text(), QString());
    }

    void keyboardPictures()
    {
        TempRoot root;
        QVERIFY(root.writeFile(QStringLiteral("pinyin/ziku"),
                               "\xe5\x95\x8a"
                               "a\r\n"));
        // One picture per language; the dictionary is written so that language 1's board loads
        // without the missing-dictionary box.
        for (int language : {1, 2, 3}) {
            Launcher::applyLanguage(language);
            Launcher::TavrinIM im;
            VK7_LOOK(im.keyboard(), QStringLiteral("launcher_keyboard_%1").arg(language));
        }
    }
};

VK7_TEST(tst_LauncherKeyboards)
#include "tst_launcherkeyboards.moc"
