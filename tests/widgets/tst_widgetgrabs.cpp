/*
 * Screenshot checks run every widget and box once in Chinese and once in English. Each slot builds
 * a widget, grabs it through VK7_LOOK into a QImage, and counts pixels of a colour class inside
 * areas derived from the widget's children. The global data rows give the language; init() opens a
 * LanguageScope for it and records m_chinese, and cleanup() closes it. pick() and named() then
 * choose the per-language texts and picture names. Shared helpers such as clippedTexts() and
 * misplacedWidgets() are checked first on hand-built faulty layouts.
 */
#include "screenshot.h"
#include "temproot.h"
#include "testmain.h"
#include "widgets/basestyledialog.h"
#include "widgets/datetimewidget.h"
#include "widgets/helpdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/numberkeyboardwidget.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/qcustomcalendarwidget.h"
#include "widgets/signalwidgets.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/uistyle.h"
#include "widgets/waveimage.h"
#include "widgetsfixture.h"

#include "data/globalvariable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QtMath>

#include <functional>
#include <memory>

namespace {

using ColourTest = std::function<bool(const QColor &)>;

// Walks all descendants, as findChildren() is recursive, and returns the first label whose text
// matches exactly; when none does it returns nullptr, which callers such as stepper() check for.
QLabel *labelWith(const QWidget *parent, const QString &text)
{
    const auto labels = parent->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

} // namespace

// What each widget and box must show, in Chinese and in English. With
// VK7_SCREENSHOTS set the pictures are kept in <build>/screenshots.
class tst_WidgetGrabs : public QObject
{
    Q_OBJECT

    std::unique_ptr<LanguageScope> m_language;
    bool m_chinese = true;

    // Both strings are UTF-8 literals, and only the one for the current language is converted.
    QString pick(const char *zh, const char *en) const
    {
        return QString::fromUtf8(m_chinese ? zh : en);
    }

    // The suffix keeps the two language runs from sharing a picture name: named("calendar") gives
    // "calendar_en" in the English run.
    QString named(const char *name) const
    {
        return QLatin1String(name) + (m_chinese ? QLatin1String("_zh") : QLatin1String("_en"));
    }

private slots:
    void initTestCase_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("zh") << 1;
        QTest::newRow("en") << 2;
    }
    void init()
    {
        QFETCH_GLOBAL(int, language);
        // cleanup() empties the pointer after every test, so no older scope is still alive when
        // this one opens.
        m_language.reset(new LanguageScope(language));
        m_chinese = language == 1;
    }
    void cleanup() { m_language.reset(); }

    // The common checks see a text cut short, a child out of its parent and
    // two buttons on top of each other.
    void checksFindFaults()
    {
        QWidget parent;
        parent.resize(100, 60);
        QLabel fits(QStringLiteral("OK"), &parent);
        // The 100 by 30 label fits "OK"; the longer sentence overflows its width and three lines
        // overflow its 30 px height, each counted as one clipped text.
        fits.setGeometry(0, 0, 100, 30);
        QVERIFY(clippedTexts(&parent).isEmpty());
        QVERIFY(misplacedWidgets(&parent).isEmpty());
        fits.setText(pick("试剂盘已过期，请更换", "The panel has expired"));
        QCOMPARE(clippedTexts(&parent).size(), 1);
        fits.setText(QStringLiteral("A\nB\nC"));
        QCOMPARE(clippedTexts(&parent).size(), 1);
        fits.setText(QStringLiteral("OK"));
        // At (10, 40) the label reaches y 70, past the parent's 60 px height.
        fits.move(10, 40);
        QCOMPARE(misplacedWidgets(&parent).size(), 1);
        fits.move(0, 0);
        QPushButton one(&parent);
        one.setGeometry(0, 30, 50, 30);
        QPushButton two(&parent);
        // The buttons span x 0 to 49 and x 45 to 94, overlapping by 5 px, which is counted as one
        // fault.
        two.setGeometry(45, 30, 50, 30);
        QCOMPARE(misplacedWidgets(&parent).size(), 1);
    }

    void commonBackground()
    {
        TempRoot root;
        BaseStyleDialog screen;
        QImage shot;
        VK7_LOOK(&screen, named("basestyledialog"), &shot);
        QCOMPARE(screen.size(), QSize(800, 600));
        const QImage background(QStringLiteral(":/images/background.png"));
        // Both images are converted to RGB32 so that only colours are compared, not pixel formats.
        QCOMPARE(shot.convertToFormat(QImage::Format_RGB32),
                 background.convertToFormat(QImage::Format_RGB32));
    }

    // Greyed, white and plain captions keep their colours on a screen with a
    // style sheet of its own, as every screen has.
    void captionTints()
    {
        TempRoot root;
        BaseStyleDialog screen;
        struct Key
        {
            const char *picture;
            ColourTest caption;
            bool black;
        };
        // For each picture the table gives the test the caption must pass and whether black pixels
        // are expected: black on bubutton, grey 160 on the disabled picture, white on OK.
        const Key keys[] = {{":/images/bubutton", isBlack, true},
                            {":/images/bubutton_x",
                             [](const QColor &c) { return c == QColor(160, 160, 160); }, false},
                            {":/images/OK", isWhite, false}};
        QList<TVXPushButton *> buttons;
        for (const Key &key : keys) {
            auto *button = new TVXPushButton(&screen);
            button->setPicName(QLatin1String(key.picture));
            button->setText(pick("确定", "Confirm"));
            button->setFont(UiStyle::font(16), false);
            // The keys are stacked 80 px apart from y 20, so none overlaps another.
            button->move(20, 20 + 80 * buttons.size());
            buttons.append(button);
        }
        QImage shot;
        VK7_LOOK(&screen, named("caption_tints"), &shot);
        for (int i = 0; i < buttons.size(); ++i) {
            // Only the middle of each key is counted, 20 px in from the sides and 10 px from top
            // and bottom.
            const QRect middle = areaIn(buttons[i], &screen).adjusted(20, 10, -20, -10);
            QVERIFY2(countPixels(shot, middle, keys[i].caption) > 0, keys[i].picture);
            QCOMPARE(countPixels(shot, middle, isBlack) > 0, keys[i].black);
        }
    }

    void messageBoxes()
    {
        TempRoot root;
        QImage shot;

        const QString saved = pick("结果已保存", "The result has been saved");
        myMessageBox one(saved, 1, pick("提示", "Notice"));
        VK7_LOOK(&one, named("messagebox_one"), &shot);
        QVERIFY(countPixels(shot, areaIn(labelWith(&one, saved), &one), isBlack) > 0);
        // The pressed key shows its pressed picture.
        TVXPushButton *confirm = buttonCaptioned(&one, pick("确定", "Confirm"));
        const QImage released = confirm->grab().toImage();
        QTest::mousePress(confirm, Qt::LeftButton);
        QVERIFY(confirm->grab().toImage() != released);
        // Releasing outside the key restores the released picture.
        QTest::mouseRelease(confirm, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(confirm->grab().toImage(), released);

        // A long question wraps inside its 530 x 50 area.
        const QString question
                = pick("试剂盘已过期，是否仍然继续检测？请确认试剂盘批号与有效期后再选择。",
                       "The panel has expired. Continue the check anyway? Please "
                       "check the panel lot and expiry date first.");
        myMessageBox two(question, 2);
        VK7_LOOK(&two, named("messagebox_two"), &shot);
        QCOMPARE(labelWith(&two, question)->geometry(), QRect(0, 45, 530, 50));
        // Two keys spaced evenly on the box.
        const QRect yes = buttonCaptioned(&two, pick("是", "Yes"))->geometry();
        const QRect no = buttonCaptioned(&two, pick("否", "No"))->geometry();
        // The left margin of "是" equals the right margin of "否", measured from the box's last
        // column (width - 1).
        QCOMPARE(yes.left(), two.width() - 1 - no.right());

        const QString request = pick("请输入管理员密码", "Please enter the administrator password");
        myMessageBoxtwo password(QString(), 2, request);
        password.setLineEditVisible(true);
        password.setpassword();
        password.inputEdit->setText(QStringLiteral("123456"));
        VK7_LOOK(&password, named("messageboxtwo_password"), &shot);
        // The request stands above the input line, which shows the entry.
        QLabel *requestLabel = labelWith(&password, request);
        const QRect input = areaIn(password.inputEdit, &password);
        // The request may reach at most 5 px below the top of the input line.
        QVERIFY(areaIn(requestLabel, &password).bottom() <= input.top() + 5);
        QVERIFY(countPixels(shot, areaIn(requestLabel, &password), isRed) > 0);
        // The masked entry is drawn in black inside the input line, 4 px in from its border.
        QVERIFY(countPixels(shot, input.adjusted(4, 4, -4, -4), isBlack) > 0);

        // A red prompt above a black one, both inside the pane.
        myMessageBoxtwo prompt(QString(), 1);
        prompt.setprompt(pick("舱门将在 10 秒后关闭\n请勿将手放入舱内",
                              "The drawer closes in 10 s\nKeep your hands clear"),
                         0);
        prompt.setprompt(pick("<试剂盘编号: 12>", "<panel no. 12>"), 1);
        VK7_LOOK(&prompt, named("messageboxtwo_prompt"), &shot);
        const QRect pane = areaIn(prompt.findChild<QTextBrowser *>(), &prompt);
        int lastRed = -1;
        int firstBlack = -1;
        // Each row of the pane is scanned, noting the last row with red and the first row with
        // black.
        for (int y = pane.top(); y <= pane.bottom(); ++y) {
            const QRect row(pane.left(), y, pane.width(), 1);
            if (countPixels(shot, row, isRed) > 0)
                lastRed = y;
            if (firstBlack < 0 && countPixels(shot, row, isBlack) > 0)
                firstBlack = y;
        }
        // lastRed > 0 shows some red was found at all; black starting after it shows the whole red
        // prompt lies above the black one.
        QVERIFY(lastRed > 0);
        QVERIFY(firstBlack > lastRed);

        // setcolor(): second line black, third line red.
        const QString second = pick("请检查扫码器连接", "Check the code reader's cable");
        const QString third = pick("故障码：0203", "Fault code: 0203");
        myMessageBoxtwo notice(pick("扫码失败", "Scanning failed"), 1, second, third);
        notice.setcolor();
        VK7_LOOK(&notice, named("messageboxtwo_notice"), &shot);
        const QRect secondArea = areaIn(labelWith(&notice, second), &notice);
        QVERIFY(countPixels(shot, secondArea, isBlack) > 0);
        // The bottom 10 px of the second line's area are left out of the red count.
        QCOMPARE(countPixels(shot, secondArea.adjusted(0, 0, 0, -10), isRed), 0);
        QVERIFY(countPixels(shot, areaIn(labelWith(&notice, third), &notice), isRed) > 0);
    }

    void busyOverlay_data()
    {
        QTest::addColumn<int>("withCancel");
        QTest::addColumn<QString>("picture");
        // Each overlay kind is compared against the picture it is drawn over: the plain one over
        // mainwindow_background.png, the one with cancel over background.png.
        QTest::newRow("plain") << 0 << ":/images/mainwindow_background.png";
        QTest::newRow("cancel") << 1 << ":/images/background.png";
    }
    void busyOverlay()
    {
        QFETCH(int, withCancel);
        QFETCH(QString, picture);
        TempRoot root;
        // Not closed: the overlay deletes itself on close.
        std::unique_ptr<PleaseWaitWidget> wait(new PleaseWaitWidget(
                withCancel ? pick("正在压缩", "Compressing") : pick("请等待", "Waiting"),
                withCancel));
        QImage shot;
        VK7_LOOK(wait.get(), named(withCancel ? "pleasewait_cancel" : "pleasewait"), &shot);
        QCOMPARE(shot.size(), QSize(800, 600));
        const QImage background = QImage(picture).convertToFormat(QImage::Format_RGB32);
        shot = shot.convertToFormat(QImage::Format_RGB32);

        // The text and its dots fit the band y 260 to 289 whole.
        const QFontMetrics metrics(UiStyle::font(16));
        // The text must fit the 800 px width, and the font height must stay within 30 px.
        QVERIFY(metrics.horizontalAdvance(wait->shownText()) <= 800);
        QVERIFY(metrics.height() <= 30);
        // Over the background: the text, and the cancel key where it is shown.
        auto *cancel = wait->findChild<TVXPushButton *>();
        QCOMPARE(cancel->isHidden(), withCancel == 0);
        const QRect key = withCancel ? cancel->geometry() : QRect();
        QRect drawn;
        int onKey = 0;
        // Every pixel that differs from the background counts either toward the cancel key or into
        // the bounding box of what else was drawn. A null QRect united with a pixel's rect gives
        // that rect.
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                if (shot.pixel(x, y) == background.pixel(x, y))
                    continue;
                if (key.contains(x, y))
                    ++onKey;
                else
                    drawn |= QRect(x, y, 1, 1);
            }
        }
        QCOMPARE(onKey > 0, withCancel != 0);
        QVERIFY2(QRect(0, 260, 800, 30).contains(drawn),
                 qPrintable(QStringLiteral("text drawn over %1,%2 %3x%4")
                                    .arg(drawn.x())
                                    .arg(drawn.y())
                                    .arg(drawn.width())
                                    .arg(drawn.height())));
        // More than 20 px of width shows the text itself was drawn, not just stray pixels.
        QVERIFY(drawn.width() > 20);
    }

    void helpPages()
    {
        TempRoot root;
        const QString suffix = m_chinese ? QString() : QStringLiteral("_english");
        const QImage enabled(QStringLiteral(":/images/bubutton.png"));
        const QImage disabled(QStringLiteral(":/images/bubutton_x.png"));
        // The point is used to tell the enabled and disabled key pictures apart by colour, and the
        // test needs it to have x >= 0 before using it.
        const QPoint telltale = telltalePoint(enabled, disabled);
        QVERIFY(telltale.x() >= 0);
        // A point of the page clear of the buttons along the bottom.
        const QPoint pagePoint(400, 200);

        HelpDialog help;
        auto *up = help.findChild<TVXPushButton *>(QStringLiteral("pushButton_up"));
        auto *next = help.findChild<TVXPushButton *>(QStringLiteral("pushButton_next"));
        auto showsPicture = [&](const QImage &shot, TVXPushButton *button, const QImage &pic) {
            return shot.pixelColor(button->pos() + telltale) == pic.pixelColor(telltale);
        };
        auto showsPage = [&](const QImage &shot, int page) {
            // Picture names count pages from 1 while page() counts from 0; English pages add
            // "_english" to the name.
            const QImage pic(QStringLiteral(":/images/help%1%2.png").arg(page).arg(suffix));
            return shot.pixelColor(pagePoint) == pic.pixelColor(pagePoint);
        };

        QImage shot;
        VK7_LOOK(&help, named("help_first"), &shot);
        QVERIFY(showsPage(shot, 1));
        QVERIFY(showsPicture(shot, up, disabled));
        QVERIFY(showsPicture(shot, next, enabled));

        // lastPage() calls to pagenext reach the last page from the first.
        for (int i = 0; i < help.lastPage(); ++i)
            QMetaObject::invokeMethod(&help, "pagenext");
        VK7_LOOK(&help, named("help_last"), &shot);
        QVERIFY(showsPage(shot, help.lastPage() + 1));
        QVERIFY(showsPicture(shot, up, enabled));
        QVERIFY(showsPicture(shot, next, disabled));
    }

    void calendar()
    {
        TempRoot root;
        QCustomCalendarWidget calendar;
        calendar.setSelectedDate(QDate(2026, 3, 18));
        QImage shot;
        VK7_LOOK(&calendar, named("calendar"), &shot);
        QCOMPARE(shot.size(), QSize(382, 220));
        auto *bar = calendar.findChild<QWidget *>(QStringLiteral("CalendarTopWidget"));
        QCOMPARE(bar->mapTo(&calendar, QPoint(0, 0)), QPoint(0, 0));
        QCOMPARE(bar->width(), 382);
        // The bar spans the full 382 px width from the corner, and its colour is read at (2, 2).
        QCOMPARE(shot.pixelColor(2, 2), QColor(57, 87, 137));
        auto *month = calendar.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        QCOMPARE(month->text(), pick("三月", "March"));
        auto *year = calendar.findChild<QLabel *>(QStringLiteral("CalendarDataLabel"));
        QCOMPARE(year->text(), QStringLiteral("2026"));
        QVERIFY(countPixels(shot, areaIn(year, &calendar), isWhite) > 0);
        // Weekend names and days are red, below the bar.
        QVERIFY(countPixels(shot, QRect(0, bar->height(), 382, 220 - bar->height()), isRed) > 0);
    }

    void stepper()
    {
        TempRoot root;
        QWidget host;
        host.resize(100, 180);
        // The stepper sits in a larger host so it can be grabbed together with a margin around it.
        DateTimeWidget hours(80, 50, 60, 50, &host);
        hours.move(10, 10);
        hours.setvalue(9, true);
        QImage shot;
        VK7_LOOK(&host, named("datetimewidget"), &shot);
        QCOMPARE(hours.geometry(), QRect(10, 10, 80, 160));
        QLabel *value = labelWith(&hours, QStringLiteral("09"));
        QVERIFY(value);
        // The value label fills the middle band, y 50 to 109, between the two keys.
        QCOMPARE(value->geometry(), QRect(0, 50, 80, 60));
        QVERIFY(countPixels(shot, areaIn(value, &host), isBlack) > 0);
        QCOMPARE(hours.subButton()->geometry().top(), 110);
    }

    void keypad()
    {
        TempRoot root;
        QWidget host;
        host.resize(204, 300);
        QLineEdit edit(&host);
        edit.setGeometry(10, 10, 184, 34);
        edit.setFont(UiStyle::robotoFont(14));
        // A limit of 6 characters leaves room for "36.5".
        NumberKeyBoardWidget keypad(edit, 6, &host);
        keypad.move(10, 50);
        keypad.setText(QStringLiteral("36.5"));
        QImage shot;
        VK7_LOOK(&host, named("numberkeyboard"), &shot);
        QCOMPARE(keypad.size(), QSize(184, 244));
        QCOMPARE(edit.text(), QStringLiteral("36.5"));
        // Every key lies whole on the pad, with its caption drawn.
        const auto keys = keypad.findChildren<TVXPushButton *>();
        QCOMPARE(keys.size(), 12);
        for (TVXPushButton *key : keys) {
            // Each of the 12 keys must lie wholly inside the pad, and every key with a caption
            // must show black pixels.
            QVERIFY(QRect(QPoint(0, 0), keypad.size()).contains(key->geometry()));
            if (!key->text().isEmpty())
                QVERIFY2(countPixels(shot, areaIn(key, &host), isBlack) > 0,
                         qPrintable(key->text()));
        }
    }

    void cellularBars_data()
    {
        QTest::addColumn<int>("csq");
        QTest::addColumn<int>("lit");
        // -100 is a row marker only: that row makes no slots_currentSignal() call, so the icon is
        // grabbed as first built. The other rows light 0 to 4 of the 5 bars.
        QTest::newRow("no answer yet") << -100 << 0;
        QTest::newRow("no signal known") << 99 << 0;
        QTest::newRow("weak") << 2 << 1;
        QTest::newRow("fair") << 5 << 2;
        QTest::newRow("good") << 8 << 3;
        QTest::newRow("strong") << 31 << 4;
    }
    void cellularBars()
    {
        QFETCH(int, csq);
        QFETCH(int, lit);
        InternetOfThingsSignalWidget icon;
        if (csq != -100)
            icon.slots_currentSignal(csq);
        QImage shot;
        VK7_LOOK(&icon, named("signal_cellular"), &shot);
        QCOMPARE(shot.size(), QSize(28, 28));
        // Bar i: 2 px wide at x 5 + 4i, from y 19 - 3i down to y 24 inclusive.
        for (int i = 0; i < 5; ++i) {
            // Worked bars: i = 0 spans x 5 to 6, y 19 to 24 (height 6); i = 4 spans x 21 to 22, y
            // 7 to 24 (height 18); so every bottom is 24.
            const QRect bar(5 + 4 * i, 19 - 3 * i, 2, 6 + 3 * i);
            QCOMPARE(bar.bottom(), 24);
            const ColourTest colour = i < lit ? ColourTest(isBlue) : ColourTest(isGrey);
            QCOMPARE(countPixels(shot, bar, colour), bar.width() * bar.height());
            // White above, below and to the left of each bar.
            QCOMPARE(countPixels(shot, QRect(bar.left(), 0, 2, bar.top()), isWhite), 2 * bar.top());
            QCOMPARE(countPixels(shot, QRect(bar.left(), 25, 2, 3), isWhite), 6);
            QCOMPARE(countPixels(shot, QRect(bar.left() - 2, 0, 2, 28), isWhite), 56);
        }
    }

    void signalIcons()
    {
        TempRoot root;
        // No WLAN service in this build: every arc is grey.
        WifiSignalWidget wifi;
        QImage shot;
        VK7_LOOK(&wifi, named("signal_wifi"), &shot);
        QCOMPARE(shot.size(), QSize(28, 28));
        QVERIFY(countPixels(shot, shot.rect(), isGrey) > 20);
        QCOMPARE(countPixels(shot, shot.rect(), isBlue), 0);

        const QString strength = pick("强", "Strong");
        TVXSpecialButton row(QStringLiteral("1"), QStringLiteral("Ward-3-Lab"), strength,
                             QStringLiteral("wifi_lock.png"));
        QImage released;
        VK7_LOOK(&row, named("wifi_row"), &released);
        // The third column's text ends before the icon at x 738.
        const QFontMetrics third(QFont(UiStyle::fontFamily(), 15));
        // The third column's start for this language plus the width of the strength text must end
        // before x 738.
        QVERIFY(TVXSpecialButton::thirdTextColumn(GlobalVariable::slanguage)
                        + third.horizontalAdvance(strength)
                < 738);
        const QRect captionArea(280, 20, 300, 35);
        QVERIFY(countPixels(released, captionArea, isBlack) > 0);
        // Before the press the caption area shows black text on a light row.
        QVERIFY(countPixels(released, captionArea, isWhite) > 0); // the row is light
        QTest::mousePress(&row, Qt::LeftButton);
        QImage pressed;
        VK7_LOOK(&row, named("wifi_row_pressed"), &pressed);
        QVERIFY(pressed != released);
        // Pressed, the caption turns white, so no black is left in its area.
        QCOMPARE(countPixels(pressed, captionArea, isBlack), 0); // white text when pressed
        QTest::mouseRelease(&row, Qt::LeftButton);
    }

    void curvePlot()
    {
        TempRoot root;
        QWidget host;
        host.resize(400, 260);
        WaveImage plot(0, 0, 400, 260, true, &host, 40, 0, true);
        QVector<WaveMap> curves(2);
        curves[0].lineColor = Qt::green;
        curves[0].pointColor = Qt::yellow;
        curves[1].lineColor = Qt::cyan;
        curves[1].pointColor = Qt::red;
        for (int i = 0; i < 40; ++i) {
            curves[0].data.append(1000 + 800 * qSin(i / 6.0));
            curves[1].data.append(300 + 25 * i);
        }
        host.show();
        plot.paint(curves);
        QImage shot;
        VK7_LOOK(&host, named("waveimage"), &shot);
        QCOMPARE(shot.pixelColor(1, 1), QColor(Qt::black));
        // Axes from the origin at x 10: along y0 and up by the plot height.
        const QFontMetrics metrics(plot.font());
        // Worked example with fh = 20: ph = 260 - 60 = 200, and the x axis lies at y0 = 35 + 200 -
        // 20 = 215.
        const int fh = metrics.ascent() + metrics.descent();
        const int ph = 260 - 3 * fh;
        const int y0 = int(1.75 * fh + ph - 20);
        const ColourTest white(isWhite);
        // The x axis crosses column 200 within a pixel of y0, and the y axis crosses row y0 - ph/2
        // between x 9 and 11.
        QVERIFY(countPixels(shot, QRect(200, y0 - 1, 1, 3), white) > 0);
        QVERIFY(countPixels(shot, QRect(9, y0 - ph / 2, 3, 1), white) > 0);
        QVERIFY(y0 - ph >= 0);
        // Both line colours and both point colours appear above the x axis, right of the y axis.
        for (Qt::GlobalColor c : {Qt::yellow, Qt::red, Qt::green, Qt::cyan}) {
            QVERIFY(countPixels(shot, QRect(11, 0, 389, y0 - 1),
                                [c](const QColor &p) { return p == QColor(c); })
                    > 0);
        }
        // Nothing is drawn below the x axis: every sample is above 0.
        QCOMPARE(countPixels(shot, QRect(0, y0 + 3, 399, 259 - y0 - 3),
                             [](const QColor &p) { return p != QColor(Qt::black); }),
                 0);
    }
};

VK7_TEST(tst_WidgetGrabs)
#include "tst_widgetgrabs.moc"
