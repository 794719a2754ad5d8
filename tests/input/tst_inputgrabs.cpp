/*
 * Opens each on-screen keyboard in a temporary root, pictures it through VK7_LOOK and checks the
 * picture and widget geometry against fixed expectations. The keyboards covered are the numeric
 * keypad in two languages, the pinyin keyboard over a seven-character dictionary, and the Latin
 * keyboard in three languages plus its symbol page. captionsNotDrawn() is the shared pixel check,
 * and every call expects only the OK key in its result. Geometries are compared in parent
 * coordinates; pixels are read from the picture through areaIn().
 */
#include "inputfixture.h"
#include "languagescope.h"
#include "screenshot.h"
#include "testmain.h"

#include "input/englishtavrinpinyin.h"
#include "input/englishtavrinpinyin_p.h"
#include "input/numberinputpanel.h"
#include "input/numberinputpanel_p.h"
#include "input/tavrinpinyin.h"
#include "input/tavrinpinyin_p.h"
#include "widgets/tvxpushbutton.h"

#include <QLineEdit>
#include <QStackedWidget>

namespace {

// Every key with a caption shows it: dark pixels on the key.
QStringList captionsNotDrawn(QWidget *board, const QImage &shot)
{
    // Collects the caption of each key that is visible within the board and has non-blank text,
    // but where countPixels finds no isBlack pixel inside that key's area of the picture.
    QStringList missing;
    const auto keys = board->findChildren<TVXPushButton *>();
    for (TVXPushButton *key : keys) {
        if (key->isVisibleTo(board) && !key->text().trimmed().isEmpty()
            && countPixels(shot, areaIn(key, board), isBlack) == 0)
            missing.append(key->text());
    }
    return missing;
}

} // namespace

// What each keyboard must show. With VK7_SCREENSHOTS set the pictures are
// kept in <build>/screenshots.
class tst_InputGrabs : public QObject
{
    Q_OBJECT

private slots:
    void numberPanel_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("zh") << 1 << "input_number_zh";
        QTest::newRow("en") << 2 << "input_number_en";
    }
    void numberPanel()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        InputRoot root;
        LanguageScope scope(language);
        NumberInputPanel panel;
        QImage shot;
        VK7_LOOK(&panel, name, &shot);
        QCOMPARE(panel.size(), QSize(480, 196));
        // Four columns of four keys, 114 x 44, on the panel's grid.
        const Ui::NumberInput &ui = panel.form();
        const TVXPushButton *grid[4][4]
                = {{ui.panelButton_1, ui.panelButton_2, ui.panelButton_3, ui.Button_back},
                   {ui.panelButton_4, ui.panelButton_5, ui.panelButton_6, ui.Button1},
                   {ui.panelButton_7, ui.panelButton_8, ui.panelButton_9, ui.Button2},
                   {ui.Button_dot, ui.panelButton_0, ui.Button_minus, ui.Button_ok}};
        // Keys are 114 by 44 with 4-pixel gaps, so columns step by 118 and rows by 48. The last
        // column ends at 360 + 114 = 474 and the last row at 148 + 44 = 192, inside the 480 by 196
        // panel.
        const int xs[4] = {6, 124, 242, 360};
        const int ys[4] = {4, 52, 100, 148};
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col)
                QCOMPARE(grid[row][col]->geometry(), QRect(xs[col], ys[row], 114, 44));
        }
        QVERIFY(!ui.Button1->isEnabled());
        QVERIFY(!ui.Button2->isEnabled());
        // The digits, point, minus and delete show their captions in black;
        // OK's caption is white on its picture.
        const QStringList missing = captionsNotDrawn(&panel, shot);
        QCOMPARE(missing, QStringList {ui.Button_ok->text()});
        // The inset of 20 and 10 pixels keeps the white search inside OK's picture, away from its
        // edges.
        QVERIFY(countPixels(shot, areaIn(ui.Button_ok, &panel).adjusted(20, 10, -20, -10), isWhite)
                > 0);
    }

    void pinyinKeyboard()
    {
        // Seven candidates for ni, one more than a page, so the next-page key must be lit.
        InputRoot root({QStringLiteral("你ni"), QStringLiteral("泥ni"), QStringLiteral("尼ni"),
                        QStringLiteral("拟ni"), QStringLiteral("呢ni"), QStringLiteral("妮ni"),
                        QStringLiteral("逆ni")});
        LanguageScope scope(1);
        TavrinPinyin board;
        board.show();
        board.setLineText(QStringLiteral("患者张"));
        for (const char *key : {"n", "i"})
            tap(board.key(9 + TavrinPinyin::tavrin_lower_letter.indexOf(QLatin1String(key))));
        QImage shot;
        VK7_LOOK(&board, QStringLiteral("input_pinyin_zh"), &shot);
        QCOMPARE(board.size(), QSize(780, 374));

        const Ui::TavrinPinyinDialog &ui = board.form();
        const QList<QPair<const QWidget *, QRect>> layout
                = {{ui.lineEdit_window, QRect(12, 6, 454, 48)},
                   {ui.lineEdit_pinyin, QRect(466, 6, 187, 48)},
                   {ui.pushButton_ok, QRect(658, 6, 110, 48)},
                   {ui.pushButton_hanzi_left, QRect(12, 60, 148, 48)},
                   {ui.pushButton_hanzi[0], QRect(164, 60, 72, 48)},
                   {ui.pushButton_hanzi[5], QRect(544, 60, 72, 48)},
                   {ui.pushButton_hanzi_right, QRect(620, 60, 148, 48)},
                   {board.key(9), QRect(12, 112, 72, 48)},
                   {board.key(18), QRect(696, 112, 72, 48)},
                   {board.key(19), QRect(12, 164, 72, 48)},
                   {board.key(29), QRect(50, 216, 72, 48)},
                   {board.key(38), QRect(126, 268, 72, 48)},
                   {ui.pushButton_shift, QRect(12, 268, 110, 48)},
                   {ui.pushButton_backspace, QRect(658, 268, 110, 48)},
                   {ui.pushButton, QRect(12, 320, 110, 48)},
                   {ui.pushButton_whitespace, QRect(126, 320, 528, 48)},
                   {ui.pushButton_is_hanzi, QRect(658, 320, 110, 48)}};
        for (const auto &item : layout)
            QCOMPARE(item.first->geometry(), item.second);

        // ni in the pinyin line, the first six candidates in file order, the
        // next-page key lit and the previous-page key dark.
        QCOMPARE(ui.lineEdit_pinyin->text(), QStringLiteral("ni"));
        QVERIFY(countPixels(shot, areaIn(ui.lineEdit_pinyin, &board), isBlack) > 0);
        QVERIFY(countPixels(shot, areaIn(ui.lineEdit_window, &board), isBlack) > 0);
        const QString shown = QStringLiteral("你泥尼拟呢妮");
        for (int k = 0; k < 6; ++k)
            QCOMPARE(ui.pushButton_hanzi[k]->text(), shown.mid(k, 1));
        QCOMPARE(captionsNotDrawn(&board, shot), QStringList {ui.pushButton_ok->text()});
        const QImage left(QStringLiteral(":/images/leftok.png"));
        const QImage leftDark(QStringLiteral(":/images/LEFT.png"));
        const QImage right(QStringLiteral(":/images/rightok.png"));
        const QImage rightDark(QStringLiteral(":/images/RIGHT.png"));
        // Points where each lit page-key picture can be told from its dark version; both must have
        // a non-negative x before they are used.
        const QPoint leftPoint = telltalePoint(left, leftDark);
        const QPoint rightPoint = telltalePoint(right, rightDark);
        QVERIFY(leftPoint.x() >= 0 && rightPoint.x() >= 0);
        // On the first page the previous-page key must show its dark picture and the next-page key
        // its lit one.
        QCOMPARE(shot.pixelColor(ui.pushButton_hanzi_left->pos() + leftPoint),
                 leftDark.pixelColor(leftPoint));
        QCOMPARE(shot.pixelColor(ui.pushButton_hanzi_right->pos() + rightPoint),
                 right.pixelColor(rightPoint));
    }

    void latinKeyboard_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("en") << 2 << "input_latin_en";
        QTest::newRow("zh") << 1 << "input_latin_zh";
        QTest::newRow("es") << 7 << "input_latin_es";
    }
    void latinKeyboard()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        InputRoot root;
        LanguageScope scope(language);
        EnglishTavrinPinyin board;
        board.setLineText(QStringLiteral("Ward 3"));
        board.show();
        // Shift is tapped before the picture, so the letter keys show upper case.
        tap(board.form().pushButton_shift);
        QImage shot;
        VK7_LOOK(&board, name, &shot);
        QCOMPARE(board.size(), QSize(780, 322));
        const Ui::EnglishTavrinPinyinDialog &ui = board.form();
        QCOMPARE(ui.lineEdit_window->geometry(), QRect(12, 6, 641, 48));
        QCOMPARE(ui.stackedWidget->geometry(), QRect(0, 60, 780, 262));
        QCOMPARE(ui.stackedWidget->currentIndex(), 0);
        QCOMPARE(captionsNotDrawn(&board, shot), QStringList {ui.pushButton_ok->text()});
        QVERIFY(countPixels(shot, areaIn(ui.lineEdit_window, &board), isBlack) > 0);
        // The filler left of the space bar does nothing, so it shows no key:
        // its place looks the same without it.
        const QRect filler = areaIn(ui.pushButton, &board);
        ui.pushButton->hide();
        // Both images are converted to RGB32 so that operator== compares pixels in the same
        // format.
        const QImage bare = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ui.pushButton->show();
        QVERIFY(shot.convertToFormat(QImage::Format_RGB32).copy(filler) == bare.copy(filler));
        // Upper case after the case key, the ñ key only in Spanish: then the
        // a row holds ten keys under the ten digits.
        QCOMPARE(board.key(11)->text(), QStringLiteral("Q"));
        // Language 7 is the Spanish row of the data.
        const bool spanish = language == 7;
        QCOMPARE(ui.pushButton_ns->isVisible(), spanish);
        for (int i = 0; i < 9; ++i) {
            const int x = board.key(21 + i)->x();
            // Without ñ, keys 21 to 29 are offset half a step from the left edge at 50 + 76 × i;
            // with ñ they line up with keys 1 to 9.
            QCOMPARE(x, spanish ? board.key(1 + i)->x() : 50 + 76 * i);
        }
        if (spanish) {
            QCOMPARE(ui.pushButton_ns->geometry(), QRect(696, 104, 72, 48));
            QCOMPARE(ui.pushButton_ns->text(), QStringLiteral("Ñ"));
        }

        // The dot key switches the stacked widget to its symbol page, index 1.
        tap(ui.pushButton_dot);
        VK7_LOOK(&board, name + QStringLiteral("_symbols"), &shot);
        QCOMPARE(ui.stackedWidget->currentIndex(), 1);
        QCOMPARE(captionsNotDrawn(&board, shot), QStringList {ui.pushButton_ok->text()});
        QCOMPARE(ui.symbolKeys[0]->text(), QStringLiteral("~"));
        QCOMPARE(ui.symbolKeys[31]->text(), QStringLiteral("}"));
        QCOMPARE(ui.pushButton_delete->geometry(), QRect(122, 185, 110, 48));
        QCOMPARE(ui.pushButton_back->geometry(), QRect(550, 185, 110, 48));
    }
};

VK7_TEST(tst_InputGrabs)
#include "tst_inputgrabs.moc"
