/*
 * Tests the smaller widgets. The checks cover the signal-level rules of the WiFi and cellular
 * icons, the plot's scale helper and rate, the custom calendar's own top bar and paging, the date
 * stepper, and the numeric keypad bound to a QLineEdit. Pure level and scale functions are checked
 * against tables, and widgets are driven by mouse clicks and watched with signal spies. In the
 * keypad slots acceptNextModal() answers each refusing message box and counts it in boxes, with
 * its text in message, so a test can check both that a key was refused and why.
 */
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "widgets/datetimewidget.h"
#include "widgets/numberkeyboardwidget.h"
#include "widgets/numberkeyboardwidget_p.h"
#include "widgets/qcustomcalendarwidget.h"
#include "widgets/signalwidgets.h"
#include "widgets/tvxpushbutton.h"
#include "widgets/waveimage.h"
#include "widgetsfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

class tst_SmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    // The rows sit on the boundaries: 25 gives level 1 and 26 gives 2, 75 gives 3, 100 gives 4,
    // and 101 falls out to 0. The level is also 0 when the joined network differs from the one
    // scanned, or when neither is named.
    void wifiLevels_data()
    {
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<int>("level");
        QTest::newRow("25") << "lab"
                            << "25"
                            << "lab" << 1;
        QTest::newRow("26") << "lab"
                            << "26"
                            << "lab" << 2;
        QTest::newRow("75") << "lab"
                            << "75"
                            << "lab" << 3;
        QTest::newRow("100") << "lab"
                             << "100"
                             << "lab" << 4;
        QTest::newRow("101") << "lab"
                             << "101"
                             << "lab" << 0;
        QTest::newRow("other network") << "lab"
                                       << "80"
                                       << "ward" << 0;
        QTest::newRow("not joined") << ""
                                    << "80"
                                    << "" << 0;
    }
    void wifiLevels()
    {
        QFETCH(QString, ssid);
        QFETCH(QString, signal);
        QFETCH(QString, joined);
        QFETCH(int, level);
        QCOMPARE(WifiSignalWidget::levelFor(ssid, signal, joined), level);
    }

    void cellularLevels()
    {
        // Only the listed points are fixed: 0, 1 and 99 give 0, 2 gives 1, 6 gives 2, 10 gives 3,
        // 11 to 31 give 4, and 32 or -1 fall out to 0.
        const QList<QPair<int, int>> table = {{99, 0}, {0, 0},  {1, 0},  {2, 1},  {6, 2},
                                              {10, 3}, {11, 4}, {31, 4}, {32, 0}, {-1, 0}};
        for (const auto &row : table)
            QCOMPARE(InternetOfThingsSignalWidget::levelFor(row.first), row.second);
        InternetOfThingsSignalWidget icon;
        QCOMPARE(icon.size(), QSize(28, 28));
        // Before any reading arrives the icon reports level -1.
        QCOMPARE(icon.level(), -1);
        icon.slots_currentSignal(31);
        QCOMPARE(icon.level(), 4);
        QSignalSpy asked(&icon, &InternetOfThingsSignalWidget::signal_getSignal);
        // Without being asked, the icon emits signal_getSignal within Clock::scaled(4000) ms; the
        // extra 2000 ms is slack for a busy machine.
        QVERIFY(asked.wait(Clock::scaled(4000) + 2000));
    }

    void plotScale()
    {
        QVector<WaveMap> curves(2);
        curves[0].data = {10, 100, -50};
        curves[1].data = {-5};
        // With 100 as the largest sample the helper gives 120.0; when the only sample is -1 it
        // gives 0.0.
        QCOMPARE(getmaxheight(curves), 120.0);
        curves[0].data = {-1};
        QCOMPARE(getmaxheight(curves), 0.0);
        QWidget parent;
        WaveImage plot(5, 6, 280, 200, true, &parent, 100, 0, true);
        QCOMPARE(plot.geometry(), QRect(5, 6, 280, 200));
        plot.paint(curves);
        QCOMPARE(plot.curves().size(), 2);
        // setRate() sets the x divisions and the y full scale, read back as 50 and 400.
        plot.setRate(50, 400);
        QCOMPARE(plot.xDivisions(), 50);
        QCOMPARE(plot.yFullScale(), 400);
    }

    void calendarHasItsOwnTopBar()
    {
        TempRoot root;
        LanguageScope chinese(1);
        QCustomCalendarWidget calendar;
        calendar.setSelectedDate(QDate(2026, 1, 15));
        calendar.show();
        QCOMPARE(calendar.size(), QSize(382, 220));
        // Qt's own navigation bar is hidden, and the first item of the calendar's vertical layout
        // is the custom CalendarTopWidget.
        QVERIFY(!calendar.isNavigationBarVisible());
        auto *body = qobject_cast<QVBoxLayout *>(calendar.layout());
        QVERIFY(body);
        QCOMPARE(body->itemAt(0)->widget()->objectName(), QStringLiteral("CalendarTopWidget"));
        auto *monthButton = calendar.findChild<QToolButton *>("qt_calendar_monthbutton");
        // Qt's month button is moved into the custom bar and stays visible there.
        QCOMPARE(monthButton->parentWidget()->objectName(), QStringLiteral("CalendarTopWidget"));
        QVERIFY(monthButton->isVisible());
        QCOMPARE(calendar.locale().language(), QLocale::Chinese);

        auto *year = calendar.findChild<QLabel *>("CalendarDataLabel");
        auto click = [&](const char *name) {
            QTest::mouseClick(calendar.findChild<QPushButton *>(name), Qt::LeftButton);
        };
        QCOMPARE(year->text(), QStringLiteral("2026"));
        // Stepping back from January wraps to December and shows the previous year in the year
        // label.
        click("CalendarLeftMonthBtn"); // January -> December of the year before
        QCOMPARE(year->text(), QStringLiteral("2025"));
        QCOMPARE(calendar.monthShown(), 12);
        click("CalendarRightMonthBtn");
        QCOMPARE(year->text(), QStringLiteral("2026"));
        click("CalendarRightYearBtn");
        QCOMPARE(year->text(), QStringLiteral("2027"));
        click("CalendarLeftYearBtn");
        click("CalendarLeftYearBtn");
        QCOMPARE(year->text(), QStringLiteral("2025"));
        // Paging by month and year only changes the month and year shown; the selected date stays
        // as set.
        QCOMPARE(calendar.selectedDate(), QDate(2026, 1, 15));
    }

    void calendarLocaleByLanguage()
    {
        QCOMPARE(QCustomCalendarWidget::localeFor(2).language(), QLocale::English);
        QCOMPARE(QCustomCalendarWidget::localeFor(8).language(), QLocale::Korean);
        // A language value that localeFor() does not know leaves the calendar on the default
        // QLocale.
        LanguageScope unknown(9);
        QCustomCalendarWidget calendar;
        QCOMPARE(calendar.locale(), QLocale());
    }

    void stepperValues()
    {
        DateTimeWidget stepper(80, 50, 60, 50);
        // The height is the sum of the three heights given, 50 + 60 + 50 = 160, at the given width
        // of 80.
        QCOMPARE(stepper.size(), QSize(80, 160));
        QCOMPARE(stepper.getvalues(), QStringLiteral("0"));
        const QList<QPair<QPair<int, bool>, QString>> table
                = {{{5, true}, "05"}, {{5, false}, "5"}, {{12, true}, "12"}, {{-3, true}, "-3"}};
        for (const auto &row : table) {
            stepper.setvalue(row.first.first, row.first.second);
            QCOMPARE(stepper.getvalues(), row.second);
        }
        stepper.setvalue(7, true);
        QCOMPARE(stepper.getvalue(), 7);
    }

    void stepperReportsItsKeys()
    {
        TempRoot root;
        DateTimeWidget stepper(80, 50, 60, 50);
        // The minus key starts at y 110, below the 50 px plus key and the 60 px value.
        QCOMPARE(stepper.subButton()->pos(), QPoint(0, 110));
        // The plus key holds back its release by 150 ms, which the timer below measures.
        QCOMPARE(stepper.addButton()->delay(), 150);
        QSignalSpy addPressed(&stepper, &DateTimeWidget::add_pressed);
        QSignalSpy addReleased(&stepper, &DateTimeWidget::add_released);
        QSignalSpy subPressed(&stepper, &DateTimeWidget::sub_pressed);
        QSignalSpy subReleased(&stepper, &DateTimeWidget::sub_released);
        QTest::mousePress(stepper.addButton(), Qt::LeftButton);
        QCOMPARE(addPressed.count(), 1);
        QCOMPARE(addReleased.count(), 0);
        Clock::ElapsedTimer held;
        held.start();
        QTest::mouseRelease(stepper.addButton(), Qt::LeftButton);
        QVERIFY(held.elapsed() >= 150);
        QCOMPARE(addReleased.count(), 1);
        QTest::mouseClick(stepper.subButton(), Qt::LeftButton);
        QCOMPARE(subPressed.count(), 1);
        QCOMPARE(subReleased.count(), 1);
        QCOMPARE(stepper.getvalue(), 0); // the owner steps, not the widget
    }

    void keypadInitialText_data()
    {
        // Only a positive whole number is carried into the pad, with its leading zeros dropped
        // ("007" becomes "7"); decimals, negatives and zero start the pad empty.
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("text");
        QTest::newRow("leading zeros") << "007"
                                       << "7";
        QTest::newRow("decimal") << "1.5"
                                 << "";
        QTest::newRow("negative") << "-3"
                                  << "";
        QTest::newRow("zero") << "0"
                              << "";
    }
    void keypadInitialText()
    {
        QFETCH(QString, initial);
        QFETCH(QString, text);
        TempRoot root; // a key press beeps through the device
        QLineEdit edit(initial);
        NumberKeyBoardWidget pad(edit, 5);
        QCOMPARE(pad.getText(), text);
        QCOMPARE(edit.text(), initial); // not rewritten until a key
        if (text.isEmpty()) {
            // In the empty case the first key press replaces the edit's text with the key alone.
            QTest::mouseClick(pad.form().pushButton_4, Qt::LeftButton);
            QCOMPARE(edit.text(), QStringLiteral("4"));
        }
    }

    void keypadTypesIntoTheBoundLine()
    {
        // A long press is a second of instrument time: at full speed a tap on
        // a busy machine stays a tap.
        TimeScaleFloor floor(1.0);
        TempRoot root;
        QLineEdit edit;
        // A limit of 3 characters is reached below by ".50", and the refusal message then names
        // 999 as the largest entry.
        NumberKeyBoardWidget pad(edit, 3);
        const Ui::NumberKeyBoard &keys = pad.form();
        QCOMPARE(pad.size(), QSize(184, 244));
        QCOMPARE(keys.pushButton_11->pos(), QPoint(130, 190));
        int boxes = 0;
        QString message;

        QTest::mouseClick(keys.pushButton_12, Qt::LeftButton); // "."
        QTest::mouseClick(keys.pushButton_5, Qt::LeftButton);
        QCOMPARE(edit.text(), QStringLiteral(".5"));
        QTest::mouseClick(keys.pushButton_12, Qt::LeftButton); // second "." ignored quietly
        QCOMPARE(edit.text(), QStringLiteral(".5"));
        QCOMPARE(boxes, 0);
        QTest::mouseClick(keys.pushButton_10, Qt::LeftButton);
        QCOMPARE(edit.text(), QStringLiteral(".50"));

        // From here on, each refused key raises one box that is accepted and counted.
        acceptNextModal(&boxes, &message); // full: every key but backspace is refused
        QTest::mouseClick(keys.pushButton_9, Qt::LeftButton);
        QCOMPARE(boxes, 1);
        QVERIFY2(message.contains(QStringLiteral("输入不能超出999,请重新输入")),
                 qPrintable(message));
        QCOMPARE(edit.text(), QStringLiteral(".50"));

        // pushButton_11 deletes the last character.
        QTest::mouseClick(keys.pushButton_11, Qt::LeftButton);
        QCOMPARE(edit.text(), QStringLiteral(".5"));
        // Holding the point key types a minus sign.
        keys.pushButton_12->setDelay(TVXPushButton::kLongPressMs);
        QTest::mouseClick(keys.pushButton_12, Qt::LeftButton);
        keys.pushButton_12->setDelay(0);
        QCOMPARE(edit.text(), QStringLiteral(".5-"));

        pad.clear();
        QCOMPARE(edit.text(), QString());
        // Deleting on an empty pad leaves it empty.
        QTest::mouseClick(keys.pushButton_11, Qt::LeftButton);
        QCOMPARE(edit.text(), QString());
        QVERIFY(pad.isEmpty());

        edit.setText(QStringLiteral("typed elsewhere"));
        QTest::mouseClick(keys.pushButton_2, Qt::LeftButton);
        // The pad works from its own copy of the text, so text written into the edit elsewhere is
        // dropped at the next key.
        QCOMPARE(edit.text(), QStringLiteral("2")); // the keypad's copy wins

        pad.setText(QStringLiteral("123"));
        QCOMPARE(pad.getTextSize(), 3);
        acceptNextModal(&boxes);
        // setText() with more than the limit raises the refusal box and leaves the previous text
        // in place.
        pad.setText(QStringLiteral("1234"));
        QCOMPARE(boxes, 2);
        QCOMPARE(edit.text(), QStringLiteral("123"));
    }

    void keypadWithoutRoomRefusesEverything()
    {
        TempRoot root;
        QLineEdit edit;
        // With a limit of 0 even the first key is refused, and the message carries no number.
        NumberKeyBoardWidget pad(edit, 0);
        int boxes = 0;
        QString message;
        acceptNextModal(&boxes, &message);
        QTest::mouseClick(pad.form().pushButton, Qt::LeftButton);
        QCOMPARE(boxes, 1);
        QVERIFY(message.contains(QStringLiteral("输入不能超出,请重新输入")));
        QVERIFY(edit.text().isEmpty());
    }
};

VK7_TEST(tst_SmallWidgets)
#include "tst_smallwidgets.moc"
