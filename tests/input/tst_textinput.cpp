/*
 * Drives the Latin keyboard of TavrinIM through real taps on an offscreen form. Each test builds
 * an InputRoot and a LanguageScope, attaches the input method to a field with
 * InputContext::setInputContext, shows the form and taps the field to open im->keyboard(). Keys
 * are reached by latinKey, which maps a character's place in english_tavrin_lower_letter to a key
 * number on the board. Text reaches the field only when OK emits setCommitString. The keyboard
 * line is seeded from the field, or from an Imlinetext reply to gettextIm; the board's page
 * carries over between openings, while its echo mode follows each field.
 */
#include "inputfixture.h"
#include "languagescope.h"
#include "testmain.h"

#include "input/englishtavrinpinyin.h"
#include "input/englishtavrinpinyin_p.h"
#include "input/inputcontext.h"
#include "input/numberinputpanel.h"
#include "input/numberinputpanelcontext.h"
#include "input/tavrinim.h"
#include "input/tavrinpinyin.h"
#include "widgets/tvxpushbutton.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>

namespace {

// The Latin key typing `text` (letters page or symbols page).
TVXPushButton *latinKey(EnglishTavrinPinyin *board, const QString &text)
{
    // Characters at table places up to 37 sit one key number further on (index 0 is key 1), later
    // ones five further on (index 38 is key 43); a character missing from the table gives -1 and
    // so key 0.
    const int index = EnglishTavrinPinyin::english_tavrin_lower_letter.indexOf(text);
    return board->key(index <= 37 ? index + 1 : index + 5);
}

// Taps one key per character of keys, in order, so every character must be found in the table for
// the right key to be hit.
void typeLatin(EnglishTavrinPinyin *board, const QString &keys)
{
    for (const QChar c : keys)
        tap(latinKey(board, QString(c)));
}

} // namespace

// The text input method with the Latin keyboard; the pinyin one has its own tests.
class tst_TextInput : public QObject
{
    Q_OBJECT

private slots:
    // Rows give the LanguageScope code, the flag passed to TavrinIM and whether the pinyin board
    // is expected; of these rows only Chinese with the flag set expects it.
    void keyboardChoice_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("chineseAllowed");
        QTest::addColumn<bool>("pinyin");
        QTest::newRow("Chinese, free text") << 1 << true << true;
        QTest::newRow("Chinese, Latin only") << 1 << false << false;
        QTest::newRow("English, free text") << 2 << true << false;
        QTest::newRow("Spanish, Latin only") << 7 << false << false;
    }
    void keyboardChoice()
    {
        QFETCH(int, language);
        QFETCH(bool, chineseAllowed);
        QFETCH(bool, pinyin);
        InputRoot root({QStringLiteral("你ni")});
        LanguageScope scope(language);
        QWidget form;
        form.resize(800, 200);
        auto *edit = new QLineEdit(&form);
        // Together with the language, this flag picks between the pinyin board and the Latin one,
        // as the rows above require.
        auto *im = new TavrinIM(chineseAllowed);
        InputContext::setInputContext(edit, im);
        QVERIFY(showActive(&form));

        tap(edit);
        // The board must be a TavrinPinyin exactly when the row expects pinyin, and an opened
        // board of either kind is modal.
        QCOMPARE(qobject_cast<TavrinPinyin *>(im->keyboard()) != nullptr, pinyin);
        QVERIFY(im->keyboard()->isVisible());
        QVERIFY(im->keyboard()->isModal());
        QCOMPARE(im->keyboard()->pos(), pinyin ? QPoint(10, 224) : QPoint(10, 276));
        // Opening a text board leaves the keypad panel of g_ic hidden.
        QVERIFY(!g_ic->panel()->isVisible());
        // The modal board is closed before the form goes out of scope.
        im->keyboard()->close();
    }

    void latinTypingCommitsIntoField()
    {
        InputRoot root;
        LanguageScope scope(2);
        QWidget form;
        form.resize(800, 200);
        auto *edit = new QLineEdit(QStringLiteral("abc"), &form);
        auto *im = new TavrinIM(true);
        InputContext::setInputContext(edit, im);
        // Each OK is expected to emit setCommitString once, carrying the keyboard line's text.
        QSignalSpy commits(im, &TavrinIM::setCommitString);
        QVERIFY(showActive(&form));
        auto *board = qobject_cast<EnglishTavrinPinyin *>(im->keyboard());
        QVERIFY(board);
        const Ui::EnglishTavrinPinyinDialog &ui = board->form();

        tap(edit);
        // Opening copies the field's current text onto the keyboard line, so the keys typed below
        // are appended after abc.
        QCOMPARE(ui.lineEdit_window->text(), QStringLiteral("abc"));
        // The ñ key is hidden under scope 2; spanishLayoutHasEnye shows it under scope 7.
        QVERIFY(!ui.pushButton_ns->isVisible());
        QCOMPARE(latinKey(board, QStringLiteral("a"))->x(), 50);

        // a, case key, a: aA; digits keep their captions, letters and ñ turn.
        typeLatin(board, QStringLiteral("da"));
        // After d and a the line reads abcda; the case key then turns letters and ñ to capitals
        // and its own caption to Lower, while digits keep theirs.
        tap(ui.pushButton_shift);
        QCOMPARE(ui.pushButton_shift->text(), QStringLiteral("Lower"));
        QCOMPARE(latinKey(board, QStringLiteral("q"))->text(), QStringLiteral("Q"));
        QCOMPARE(ui.pushButton_ns->text(), QStringLiteral("Ñ"));
        QCOMPARE(latinKey(board, QStringLiteral("1"))->text(), QStringLiteral("1"));
        // The board is in upper case now, so the a key types A, and the space key then gives
        // abcdaA followed by a space.
        tap(latinKey(board, QStringLiteral("a")));
        tap(ui.pushButton_whitespace);
        QCOMPARE(ui.lineEdit_window->text(), QStringLiteral("abcdaA "));

        // Symbols page: the same symbols in either case, its own delete, ABC back.
        tap(ui.pushButton_dot);
        // The dot key switches the stacked pages to index 1, the symbols page.
        QCOMPARE(ui.stackedWidget->currentIndex(), 1);
        // latinKey finds symbols in the same table, so these taps land on page 1 keys; the delete
        // that follows drops the trailing backslash.
        typeLatin(board, QStringLiteral("@#{\\"));
        tap(ui.pushButton_delete);
        tap(ui.pushButton_shift); // hidden on this page: nothing happens
        QCOMPARE(ui.lineEdit_window->text(), QStringLiteral("abcdaA @#{"));
        // OK hides the board, commits the whole line once and clears the keyboard line for the
        // next opening.
        tap(ui.pushButton_ok);
        QVERIFY(!board->isVisible());
        QCOMPARE(commits.count(), 1);
        QCOMPARE(commits.at(0).at(0).toString(), QStringLiteral("abcdaA @#{"));
        QCOMPARE(edit->text(), QStringLiteral("abcdaA @#{"));
        QVERIFY(ui.lineEdit_window->text().isEmpty());

        // The page shown at OK is the page shown next time; OK on an empty
        // line commits the empty text.
        tap(edit);
        // The board reopens on page 1, as left at the last OK; back returns it to the letters
        // page, index 0.
        QCOMPARE(ui.stackedWidget->currentIndex(), 1);
        tap(ui.pushButton_back);
        QCOMPARE(ui.stackedWidget->currentIndex(), 0);
        // Emptying the line directly makes OK commit an empty string over the field's text.
        board->setLineText(QString());
        tap(ui.pushButton_ok);
        QCOMPARE(edit->text(), QString());
    }

    // Under scope 7 the ñ key shows at the end of the row that starts with a and ends with l; ñ,
    // then the case key, then ñ again types ñÑ, and the key's caption follows the case.
    void spanishLayoutHasEnye()
    {
        InputRoot root;
        LanguageScope scope(7);
        EnglishTavrinPinyin board;
        const Ui::EnglishTavrinPinyinDialog &ui = board.form();
        // The board is shown on its own here, with no field attached to it.
        QVERIFY(showActive(&board));
        QVERIFY(ui.pushButton_ns->isVisible());
        QCOMPARE(ui.pushButton_ns->pos(), QPoint(696, 104));
        QCOMPARE(latinKey(&board, QStringLiteral("a"))->pos(), QPoint(10, 104));
        QCOMPARE(latinKey(&board, QStringLiteral("l"))->pos(), QPoint(620, 104));
        tap(ui.pushButton_ns);
        tap(ui.pushButton_shift);
        tap(ui.pushButton_ns);
        QCOMPARE(ui.pushButton_ns->text(), QStringLiteral("Ñ"));
        QCOMPARE(ui.lineEdit_window->text(), QStringLiteral("ñÑ"));
    }

    // Rows give the spin box kind, the text typed on the board and the value expected after OK;
    // text that is not a number of that kind is expected to give 0, not the earlier 7 or 7.25.
    void spinBoxesTakeTheCommittedNumber_data()
    {
        QTest::addColumn<bool>("isDouble");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::newRow("int 12") << false << "12" << 12.0;
        QTest::newRow("int 1a") << false << "1a" << 0.0;
        QTest::newRow("double 3.5") << true << "3.5" << 3.5;
        QTest::newRow("double x") << true << "x" << 0.0;
    }
    void spinBoxesTakeTheCommittedNumber()
    {
        QFETCH(bool, isDouble);
        QFETCH(QString, typed);
        QFETCH(double, value);
        InputRoot root;
        LanguageScope scope(2);
        QWidget form;
        form.resize(300, 100);
        QAbstractSpinBox *spin = nullptr;
        if (isDouble) {
            auto *d = new QDoubleSpinBox(&form);
            d->setValue(7.25);
            spin = d;
        } else {
            auto *i = new QSpinBox(&form);
            i->setValue(7);
            spin = i;
        }
        spin->setGeometry(10, 10, 120, 30);
        // The flag is false and the scope is 2, so the Latin board opens and the cast below
        // succeeds.
        auto *im = new TavrinIM(false);
        InputContext::setInputContext(spin, im);
        QVERIFY(showActive(&form));
        auto *board = qobject_cast<EnglishTavrinPinyin *>(im->keyboard());

        tap(spin);
        // The line opens with the spin box's displayed text, so it is emptied before typing.
        QCOMPARE(board->form().lineEdit_window->text(), spin->text()); // shown as displayed
        board->setLineText(QString());
        typeLatin(board, typed);
        tap(board->form().pushButton_ok);
        // Both kinds are read as doubles, and that is exact for the expected 12 and 3.5.
        const double got = isDouble ? qobject_cast<QDoubleSpinBox *>(spin)->value()
                                    : qobject_cast<QSpinBox *>(spin)->value();
        QCOMPARE(got, value);
    }

    // A slot on gettextIm that answers at once with Imlinetext decides the opening text, so the
    // line shows xyz instead of the field's own text.
    void formChoosesOpeningText()
    {
        InputRoot root;
        LanguageScope scope(2);
        QWidget form;
        auto *edit = new QLineEdit(QStringLiteral("field"), &form);
        auto *im = new TavrinIM(false);
        InputContext::setInputContext(edit, im);
        connect(im, &TavrinIM::gettextIm, im, [im] { emit im->Imlinetext(QStringLiteral("xyz")); });
        QVERIFY(showActive(&form));
        tap(edit);
        auto *board = qobject_cast<EnglishTavrinPinyin *>(im->keyboard());
        QCOMPARE(board->form().lineEdit_window->text(), QStringLiteral("xyz"));
        board->close();
    }

    void panelRequestsOnFieldAndOnKeyboardLine()
    {
        InputRoot root;
        LanguageScope scope(2);
        QWidget form;
        auto *edit = new QLineEdit(&form);
        auto *im = new TavrinIM(false);
        InputContext::setInputContext(edit, im);
        auto *board = qobject_cast<EnglishTavrinPinyin *>(im->keyboard());
        // Before anything is shown, a close request sent for the field is expected to return false
        // and one sent for the keyboard's own line to return true.
        QVERIFY(!InputContext::sendPanelRequest(edit, QEvent::CloseSoftwareInputPanel));
        QVERIFY(InputContext::sendPanelRequest(board->form().lineEdit_window,
                                               QEvent::CloseSoftwareInputPanel));

        // Tapping the keyboard's own line opens neither a keyboard nor the keypad.
        QVERIFY(showActive(&form));
        tap(edit);
        QVERIFY(board->isVisible());
        // Tapping the board's own line keeps the board up and the keypad panel hidden.
        tap(board->form().lineEdit_window);
        QVERIFY(!g_ic->panel()->isVisible());
        QVERIFY(board->isVisible());

        // A focus change outside closes the keyboard without committing.
        tap(latinKey(board, QStringLiteral("z")));
        QLineEdit outside; // say a message box popping up over the keyboard
        outside.setWindowModality(Qt::ApplicationModal);
        QVERIFY(showActive(&outside));
        // An application-modal window taking focus closes the board without an OK, so nothing
        // reaches the field.
        outside.setFocus();
        QVERIFY(!board->isVisible());
        QCOMPARE(edit->text(), QString());
    }

    // One board serves two fields, and its line follows each field's echo mode: the password stays
    // masked and the name shows plainly, while typed text still appends to the hidden value,
    // giving s3cret7.
    void passwordsStayMaskedOnTheKeyboard()
    {
        InputRoot root;
        // Scope 1 with the flag false gives the Latin board, as in the Chinese, Latin only row
        // above.
        LanguageScope scope(1);
        QWidget form;
        form.resize(300, 100);
        auto *password = new QLineEdit(QStringLiteral("s3cret"), &form);
        password->setEchoMode(QLineEdit::Password);
        auto *name = new QLineEdit(QStringLiteral("ward"), &form);
        name->move(0, 50);
        auto *im = new TavrinIM(false);
        InputContext::setInputContext(password, im);
        InputContext::setInputContext(name, im);
        QVERIFY(showActive(&form));
        auto *board = qobject_cast<EnglishTavrinPinyin *>(im->keyboard());
        const Ui::EnglishTavrinPinyinDialog &ui = board->form();

        tap(password);
        QCOMPARE(ui.lineEdit_window->echoMode(), QLineEdit::Password);
        QVERIFY(!ui.lineEdit_window->displayText().contains(QStringLiteral("s3cret")));
        typeLatin(board, QStringLiteral("7"));
        tap(ui.pushButton_ok);
        QCOMPARE(password->text(), QStringLiteral("s3cret7"));

        tap(name);
        QCOMPARE(ui.lineEdit_window->echoMode(), QLineEdit::Normal);
        QCOMPARE(ui.lineEdit_window->displayText(), QStringLiteral("ward"));
        board->close();
    }
};

// Expands to the test's entry point for this class; the moc include supplies the Q_OBJECT code for
// a class declared in a .cpp file.
VK7_TEST(tst_TextInput)
#include "tst_textinput.moc"
