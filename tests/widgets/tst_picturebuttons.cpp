/*
 * Tests the picture push button TVXPushButton and the wide TVXSpecialButton row. The checks cover
 * sizing from the picture, the swap to the pressed picture, the key beep, the hold time that makes
 * a press long, sliding off while pressed, non-left buttons and the bold flag. A RecordingSpiBus
 * member is installed as the SpiBus instance in init() with its lists emptied, and removed in
 * cleanup(), so any beep shows up as words recorded there for one test only. The beep switch is
 * read from Setting.ini under a TempRoot, written by setKeyBeep() and reloaded into the
 * DeviceSettingIni singleton.
 */
#include "settings/devicesettingini.h"
#include "platform/clock.h"
#include "temproot.h"
#include "testmain.h"
#include "device/buzzer.h"
#include "widgets/tvxpushbutton.h"
#include "widgetsfixture.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QWindow>

class tst_PictureButtons : public QObject
{
    Q_OBJECT

    RecordingSpiBus bus;

    // Writes the [sound] button switch into Setting.ini under the temporary root, then reloads the
    // singleton so a value loaded by an earlier test does not stay in force.
    static void setKeyBeep(const TempRoot &root, int on)
    {
        root.writeFile(QStringLiteral("Setting.ini"),
                       QByteArray("[sound]\nbutton=") + QByteArray::number(on) + "\n");
        DeviceSettingIni::Instance()->reloadIni();
    }

private slots:
    void init()
    {
        // Words and times are cleared together so their indexes stay paired: times.at(i) belongs
        // to words.at(i).
        bus.words.clear();
        bus.times.clear();
        SpiBus::setInstance(&bus);
    }
    // Clearing the instance keeps later code from writing into this test's bus.
    void cleanup() { SpiBus::setInstance(nullptr); }

    void takesThePictureSizeAndShowsPressedPicture()
    {
        TempRoot root; // a press reads the key beep setting
        TVXPushButton button;
        button.setPicName(QStringLiteral(":/images/bubutton"));
        // The button takes the 138 by 62 size of its picture.
        QCOMPARE(button.size(), QSize(138, 62));
        QCOMPARE(button.getPicName(), QStringLiteral(":/images/bubutton"));
        button.show();
        const QImage normal = button.grab().toImage();
        QTest::mousePress(&button, Qt::LeftButton);
        const QImage pressed = button.grab().toImage();
        QTest::mouseRelease(&button, Qt::LeftButton);
        const QImage after = button.grab().toImage();
        // The pressed picture differs from the normal one, and after release the button repaints
        // exactly as before.
        QVERIFY(normal != pressed);
        QCOMPARE(after, normal);
    }

    void missingPictureNeverCollapses()
    {
        // A picture name that cannot be loaded must still leave the button a nonzero size and its
        // caption.
        TVXPushButton button;
        button.setText(QStringLiteral("确定"));
        button.setPicName(QStringLiteral(":/images/no_such_picture"));
        QVERIFY(button.width() > 0 && button.height() > 0);
        QCOMPARE(button.text(), QStringLiteral("确定"));
    }

    // With no setting file the beep is off, and switch 0 also gives no beep; switch 1 gives
    // exactly two bus words per click.
    void keyBeepFollowsTheSetting_data()
    {
        QTest::addColumn<bool>("writeSetting");
        QTest::addColumn<int>("switchValue");
        QTest::addColumn<int>("words");
        QTest::newRow("default off") << false << 0 << 0;
        QTest::newRow("off") << true << 0 << 0;
        QTest::newRow("on") << true << 1 << 2;
    }
    void keyBeepFollowsTheSetting()
    {
        QFETCH(bool, writeSetting);
        QFETCH(int, switchValue);
        QFETCH(int, words);
        TempRoot root;
        QVERIFY(root.isValid());
        if (writeSetting)
            setKeyBeep(root, switchValue);
        TVXPushButton button;
        button.setPicName(QStringLiteral(":/images/messageboxbutton"));
        int wordsAtPressed = -1;
        // Records how many words were on the bus at the moment pressed() fires, which is checked
        // against the total after the click.
        connect(&button, &TVXPushButton::pressed, this, [&] { wordsAtPressed = bus.words.size(); });
        QSignalSpy clicked(&button, &TVXPushButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(bus.words.size(), words);
        QCOMPARE(wordsAtPressed, words); // the beep ends before pressed()
        QCOMPARE(clicked.count(), 1);
        // clicked() carries false as its checked argument.
        QCOMPARE(clicked.at(0).at(0).toBool(), false);
        if (words == 2) {
            // The two words must come in this order, and their recorded times must be at least 100
            // apart.
            QCOMPARE(bus.words.at(0), quint32(0x000F0001));
            QCOMPARE(bus.words.at(1), quint32(0x000F0000));
            QVERIFY(bus.times.at(1) - bus.times.at(0) >= 100);
        }
    }

    // The hold runs from the press's stamp to the release's, pause included,
    // however long the screen takes to hear of them.
    void releaseDelayAndLongPress_data()
    {
        // Worked rows, assuming a threshold of 1000 ms of instrument time with the delay counted
        // into the hold: 99 + 900 = 999 stays a click, while 100 + 900 = 1000 and a 1000 ms delay
        // alone are long. A slow answer to pressed() (1100 ms) does not make a zero hold long.
        // With longPressEnabled false, nothing is long.
        QTest::addColumn<bool>("longPress");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("heldMs"); // instrument ms between the press's and release's stamps
        QTest::addColumn<int>("answerMs"); // how long the screen takes to answer pressed()
        QTest::addColumn<bool>("expectLong");
        QTest::newRow("short press") << true << 0 << 0 << 0 << false;
        QTest::newRow("held 999 ms, delay included") << true << 99 << 900 << 0 << false;
        QTest::newRow("held 1000 ms") << true << 0 << 1000 << 0 << true;
        QTest::newRow("held 1000 ms, delay included") << true << 100 << 900 << 0 << true;
        QTest::newRow("delay counts") << true << 1000 << 0 << 0 << true;
        QTest::newRow("tap answered slowly") << true << 0 << 0 << 1100 << false;
        QTest::newRow("long press off, held") << false << 0 << 1000 << 0 << false;
        QTest::newRow("long press off, delay") << false << 1000 << 0 << 0 << false;
    }
    void releaseDelayAndLongPress()
    {
        QFETCH(bool, longPress);
        QFETCH(int, delay);
        QFETCH(int, heldMs);
        QFETCH(int, answerMs);
        QFETCH(bool, expectLong);
        // Stamps are whole real milliseconds: at this scale each hold above is a whole number.
        const double scale = Clock::timeScale();
        // QCOMPARE returns from the slot on failure, so the scope guard is what puts the previous
        // time scale back in every case.
        Clock::setTimeScale(0.01);
        const auto restore = qScopeGuard([scale] { Clock::setTimeScale(scale); });
        TempRoot root;
        TVXPushButton button;
        button.setPicName(QStringLiteral(":/images/number"));
        button.longPressEnabled = longPress;
        button.setDelay(delay);
        button.show();
        // The button needs an exposed native window before mouse events can be delivered to its
        // windowHandle().
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // Sleeping in the pressed() handler stands for a screen that is slow to answer the press.
        connect(&button, &TVXPushButton::pressed, this, [answerMs] { Clock::sleepMs(answerMs); });
        QSignalSpy clicked(&button, &TVXPushButton::clicked);
        QSignalSpy released(&button, &TVXPushButton::released);
        QSignalSpy longpressed(&button, &TVXPushButton::longpressed);

        // Handed to the window as the window system hands on a touch, with its stamps.
        QWindow *window = button.windowHandle();
        const QPointF at(button.width() / 2, button.height() / 2);
        const QPointF global = window->mapToGlobal(at.toPoint());
        // Moving the shared QTest timestamp on by a double-click interval keeps this press from
        // pairing with an earlier click. Setting it past the release afterwards does the same for
        // QTest clicks in later tests.
        const int pressedAt = QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
        // The release stamp is the press stamp plus the hold, converted by Clock::scaled() at the
        // reduced time scale.
        const int releasedAt = pressedAt + Clock::scaled(heldMs);
        QTest::lastMouseTimestamp = releasedAt + QTest::mouseDoubleClickInterval;
        // Unlike QTest::mouseClick, qt_handleMouseEvent passes an explicit timestamp, so the
        // button sees exactly the chosen hold between press and release.
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, pressedAt);
        Clock::ElapsedTimer releaseTime;
        releaseTime.start();
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, releasedAt);
        // Handling the release blocks for at least the configured delay before returning.
        QVERIFY(releaseTime.elapsed() >= delay);
        // A long press emits longpressed() in place of both released() and clicked().
        QCOMPARE(longpressed.count(), expectLong ? 1 : 0);
        QCOMPARE(clicked.count(), expectLong ? 0 : 1);
        QCOMPARE(released.count(), expectLong ? 0 : 1);
    }

    void slidingOffReleasesWithoutClick()
    {
        TempRoot root;
        TVXPushButton button;
        button.setPicName(QStringLiteral(":/images/bubutton"));
        button.show();
        QSignalSpy clicked(&button, &TVXPushButton::clicked);
        QSignalSpy released(&button, &TVXPushButton::released);
        const QImage normal = button.grab().toImage();

        QTest::mousePress(&button, Qt::LeftButton);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
        // Leaving the button while pressed emits released() at once and restores the normal
        // picture.
        QCOMPARE(released.count(), 1);
        QCOMPARE(button.grab().toImage(), normal);
        // Releasing outside the button, at (-5, -5), emits released() a second time but no click.
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(released.count(), 2);
        QCOMPARE(clicked.count(), 0);

        // The press stays active: sliding back and lifting inside clicks.
        QTest::mouseRelease(&button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    // A right-button press emits no pressed() and no beep, even with the beep switched on.
    void otherMouseButtonsAreIgnored()
    {
        TempRoot root;
        setKeyBeep(root, 1);
        TVXPushButton button;
        button.setPicName(QStringLiteral(":/images/bubutton"));
        QSignalSpy pressed(&button, &TVXPushButton::pressed);
        QTest::mousePress(&button, Qt::RightButton);
        QCOMPARE(pressed.count(), 0);
        QVERIFY(bus.words.isEmpty());
    }

    void fontWeightFollowsTheBoldFlag()
    {
        TVXPushButton button;
        QFont heavy(QStringLiteral("Roboto"), 14);
        heavy.setWeight(QFont::Black);
        // The flag alone decides the weight, whatever weight the font carries: false gives 50
        // (QFont::Normal in Qt 5) even for a Black font, and true gives 75 (QFont::Bold).
        button.setFont(heavy, false);
        QCOMPARE(button.font().weight(), 50);
        button.setFont(QFont(QStringLiteral("Roboto"), 14), true);
        QCOMPARE(button.font().weight(), 75);
    }

    void specialButtonClicksWithoutBeep()
    {
        TempRoot root;
        setKeyBeep(root, 1);
        TVXSpecialButton row(QStringLiteral("1"), QStringLiteral("ward-3"), QStringLiteral("强"),
                             QStringLiteral("wifi_lock.png"));
        // The row has a fixed 780 by 80 size. It clicks like a button, yet writes nothing to the
        // bus with the beep on.
        QCOMPARE(row.size(), QSize(780, 80));
        QSignalSpy clicked(&row, &TVXSpecialButton::clicked);
        QTest::mouseClick(&row, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(bus.words.isEmpty());
        // The third column's x comes from the language value: 1 gives 690, 4 gives 585, and 42, a
        // value no row names, gives 630.
        QCOMPARE(TVXSpecialButton::thirdTextColumn(1), 690);
        QCOMPARE(TVXSpecialButton::thirdTextColumn(4), 585);
        QCOMPARE(TVXSpecialButton::thirdTextColumn(42), 630);
    }
};

VK7_TEST(tst_PictureButtons)
#include "tst_picturebuttons.moc"
