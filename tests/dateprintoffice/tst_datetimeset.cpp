/*
 * Tests the date and time dialog against a test clock and a command runner that journals, and can
 * script, the date and hwclock calls. ModalDriver answers modal dialogs as they open and records
 * each message box's text, so a test can check both what the operator was told and which clock
 * commands ran. Mode 0 is the settings screen and mode 1 the start-up screen. Each test sets the
 * clock back to real time before it ends.
 */
#include "modaldriver.h"

#include "data/globalvariable.h"
#include "device/qdevicewatcher.h"
#include "languagescope.h"
#include "mainwindow.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "ui/settings/datetimesetdialog.h"
#include "widgets/qcustomcalendarwidget.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// The message texts the dialog must show, compared exactly as stored.
const QString kSaved = QStringLiteral("保存成功!");
const QString kFailed = QStringLiteral("日期或时间设置失败，请检查后重试!");
const QString kUnset = QStringLiteral("系统日期及时间异常，请调整至当前日期、时间。");

QStringList clockCommands()
{
    // Captures from the tool name to the end of a journal line. For example, a line ending in '
    // date -s "2026-12-13 09:05:07"' yields 'date -s "2026-12-13 09:05:07"'.
    static const QRegularExpression tool(QStringLiteral(" ((date|hwclock) .*)$"));
    QStringList out;
    for (const QString &line : CommandRunner::journal()) {
        const QRegularExpressionMatch m = tool.match(line);
        if (m.hasMatch())
            out << m.captured(1);
    }
    return out;
}

// The operator's entry: the day from the calendar, the time typed into the fields.
void enter(DateTimeSetDialog *d, const QDate &day, const QString &h, const QString &m,
           const QString &s)
{
    windowTap(d->pushButton_date);
    QVERIFY(d->calendar->isVisible());
    // Picking a day closes the calendar, which the next line checks.
    emit d->calendar->clicked(day);
    QVERIFY(!d->calendar->isVisible());
    const QList<QPair<QLineEdit *, QString>> fields {
            {d->lineEdit_hour, h}, {d->lineEdit_minute, m}, {d->lineEdit_second, s}};
    for (const auto &f : fields) {
        windowTap(f.first);
        // Selecting first makes the typed text replace the field's current value instead of adding
        // to it.
        f.first->selectAll();
        QTest::keyClicks(f.first, f.second);
    }
}

// The program's settings store, as every screen reads it.
int storedTimeState()
{
    // Reading through the singleton checks the value where other screens read it, not in a private
    // copy.
    return DeviceSettingIni::Instance()->getTimeState();
}

} // namespace

class tst_DateTimeSet : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test starts with the clock flagged as unset and with every tool succeeding.
        GlobalVariable::gs_Datetime = false;
        CommandRunner::clearScriptedResults();
    }
    void cleanup()
    {
        CommandRunner::clearScriptedResults();
        GlobalVariable::gs_Datetime = false;
    }

    // An unset clock: the date screen comes first, and stays until a save.
    void startupWithUnsetClock()
    {
        TempRoot root;
        // With the clock at 2000-01-01 the main window treats it as unset and opens the date
        // dialog during its construction.
        Clock::setCurrentDateTime(QDateTime(QDate(2000, 1, 1), QTime(8, 0)));
        bool windowDone = false;
        bool openedFirst = false;
        ModalDriver driver;
        driver.on<DateTimeSetDialog>([&](DateTimeSetDialog *d) {
            // This is true only if the dialog opened while the MainWindow was still being built,
            // before windowDone was set.
            openedFirst = !windowDone;
            QVERIFY(!d->pushButton_auto->isVisible());
            windowTap(d->pushButton_Back); // refused: nothing saved yet
            QVERIFY(d->isVisible());
            // Hour "9" reaches the command zero-padded, as "09".
            enter(d, QDate(2026, 12, 13), "9", "05", "07");
            windowTap(d->pushButton_set);
            windowTap(d->pushButton_Back);
        });
        {
            auto window = std::make_unique<MainWindow>();
            windowDone = true;
            window.reset();
            // The watcher is deleted and nulled so the next test starts without it.
            delete GlobalVariable::gs_watcher;
            GlobalVariable::gs_watcher = nullptr;
        }
        QVERIFY(driver.done());
        QVERIFY(openedFirst);
        QCOMPARE(driver.boxes, (QStringList {kUnset, kSaved}));
        // Only a successful save runs the commands: date sets the time and hwclock -w writes the
        // battery clock.
        QCOMPARE(clockCommands(), (QStringList {"date -s \"2026-12-13 09:05:07\"", "hwclock -w"}));
        QVERIFY(GlobalVariable::gs_Datetime);
        QCOMPARE(Clock::currentDateTime().date(), QDate(2026, 12, 13));
        Clock::setCurrentDateTime(QDateTime::currentDateTime());
    }

    // A refused entry or a failing tool: told, and nothing set.
    void refusedEntries_data()
    {
        QTest::addColumn<QString>("date"); // the date button's caption; empty: from the calendar
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("failing"); // the tool scripted to exit 1
        QTest::addColumn<QStringList>("commands");
        const QStringList none;
        const QStringList dateOnly {"date -s \"2026-03-04 10:20:30\""};
        // In each row the entry is refused before any command runs, so none is journaled, except
        // in "date fails", where date runs and fails and hwclock is never reached.
        QTest::newRow("hour 24") << ""
                                 << "24"
                                 << "20"
                                 << "" << none;
        QTest::newRow("minute 60") << ""
                                   << "10"
                                   << "60"
                                   << "" << none;
        QTest::newRow("hour with a blank") << ""
                                           << " 9"
                                           << "20"
                                           << "" << none;
        QTest::newRow("hour as text") << ""
                                      << "1;reboot"
                                      << "20"
                                      << "" << none;
        QTest::newRow("no such day") << "2026-02-30"
                                     << "10"
                                     << "20"
                                     << "" << none;
        QTest::newRow("date fails") << ""
                                    << "10"
                                    << "20"
                                    << "date" << dateOnly;
        QTest::newRow("year past the clock") << "2038-01-20"
                                             << "10"
                                             << "20"
                                             << "" << none;
        QTest::newRow("year before the clock") << "1969-12-31"
                                               << "10"
                                               << "20"
                                               << "" << none;
    }
    void refusedEntries()
    {
        QFETCH(QString, date);
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, failing);
        QFETCH(QStringList, commands);
        TempRoot root;
        if (!failing.isEmpty()) {
            CommandResult broken;
            broken.exitCode = 1;
            CommandRunner::setScriptedResult(failing, broken);
            // Each row expects exactly one warning: the failing tool's when a tool is scripted to
            // fail, otherwise the refusal.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(failing + ".* failed"));
        } else {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("time refused"));
        }
        const QDateTime before = Clock::currentDateTime();
        ModalDriver driver;
        driver.on<DateTimeSetDialog>([&](DateTimeSetDialog *d) {
            enter(d, QDate(2026, 3, 4), hour, minute, "30");
            // Overwriting the caption after the calendar pick shows that the dialog reads the date
            // back from the button's text.
            if (!date.isEmpty())
                d->pushButton_date->setText(date);
            windowTap(d->pushButton_set);
            QVERIFY(!d->isLive()); // the entry stays for mending
            windowTap(d->pushButton_Back);
        });
        DateTimeSetDialog dialog(0);
        dialog.exec();
        QVERIFY(driver.done());
        QCOMPARE(driver.boxes, QStringList {kFailed});
        QCOMPARE(clockCommands(), commands);
        QVERIFY(!GlobalVariable::gs_Datetime);
        // The clock stays within ten minutes of its reading before, so nothing was set. The margin
        // allows for the test clock running on.
        QVERIFY(qAbs(Clock::currentDateTime().secsTo(before)) < 600);
    }

    // "date" took the time but the battery clock was not written: the time
    // is set (the start-up screen can be left) and the operator is warned.
    void batteryClockNotWritten()
    {
        TempRoot root;
        Clock::setCurrentDateTime(QDateTime(QDate(2000, 1, 1), QTime(8, 0)));
        CommandResult broken;
        broken.exitCode = 1;
        CommandRunner::setScriptedResult(QStringLiteral("hwclock"), broken);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("hwclock -w failed"));
        ModalDriver driver;
        driver.on<DateTimeSetDialog>([&](DateTimeSetDialog *d) {
            enter(d, QDate(2026, 12, 13), "9", "05", "07");
            windowTap(d->pushButton_set);
            // Even with hwclock failing, the save counts: the display follows the clock again and
            // gs_Datetime is set.
            QVERIFY(d->isLive());
            windowTap(d->pushButton_Back);
        });
        DateTimeSetDialog dialog(1);
        dialog.exec();
        QVERIFY(driver.done());
        QCOMPARE(driver.boxes,
                 QStringList {QStringLiteral(
                         "时间已设置，但未能写入电池时钟，重启后可能需要重新设置!")});
        QCOMPARE(clockCommands(), (QStringList {"date -s \"2026-12-13 09:05:07\"", "hwclock -w"}));
        QVERIFY(GlobalVariable::gs_Datetime);
        QVERIFY(qAbs(Clock::currentDateTime().secsTo(
                        QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))))
                < 600);
        Clock::setCurrentDateTime(QDateTime::currentDateTime());
    }

    // Touching a field freezes the display, a save lets it follow the clock
    // again; the switch is stored at each press; Back leaves without setting.
    void liveDisplayAndSwitch()
    {
        TempRoot root;
        DeviceSettingIni::Instance()->setTimeState(0);
        DateTimeSetDialog dialog(0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The button's picture shows the switch state, and each press is stored at once.
        QCOMPARE(dialog.pushButton_auto->getPicName(), QStringLiteral(":/images/pushbuttonoption"));
        windowTap(dialog.pushButton_auto);
        QCOMPARE(storedTimeState(), 1);
        QCOMPARE(dialog.pushButton_auto->getPicName(),
                 QStringLiteral(":/images/pushbuttonoption_ok"));
        windowTap(dialog.pushButton_auto);
        QCOMPARE(storedTimeState(), 0);

        const QDateTime start(QDate(2031, 5, 10), QTime(10, 20, 0));
        Clock::setCurrentDateTime(start);
        // The date, not the hour, tells the display has followed: the hour
        // may be the real one's as well.
        QTRY_COMPARE(dialog.pushButton_date->text(), QStringLiteral("2031-05-10"));
        QCOMPARE(dialog.lineEdit_hour->text(), QStringLiteral("10"));
        windowTap(dialog.lineEdit_minute);
        // Tapping a field freezes the display, so three hours later on the clock the hour still
        // shows 10.
        QVERIFY(!dialog.isLive());
        Clock::setCurrentDateTime(start.addSecs(3 * 3600));
        QTest::qWait(300);
        QCOMPARE(dialog.lineEdit_hour->text(), QStringLiteral("10"));

        ModalDriver driver; // answers the saved message
        windowTap(dialog.pushButton_set);
        QCOMPARE(driver.boxes, QStringList {kSaved});
        QVERIFY(dialog.isLive());
        Clock::setCurrentDateTime(QDateTime(QDate(2031, 5, 11), QTime(22, 0)));
        QTRY_COMPARE(dialog.pushButton_date->text(), QStringLiteral("2031-05-11"));
        QCOMPARE(dialog.lineEdit_hour->text(), QStringLiteral("22"));
        windowTap(dialog.pushButton_Back);
        QVERIFY(!dialog.isVisible());
        // Only the save's date and hwclock commands ran; Back added none.
        QCOMPARE(clockCommands().size(), 2);
        Clock::setCurrentDateTime(QDateTime::currentDateTime());
    }

    // Other languages show day/month/year; the tool still gets year-month-day.
    void englishDateFormat()
    {
        TempRoot root;
        LanguageScope english(2);
        Clock::setCurrentDateTime(QDateTime(QDate(2031, 5, 10), QTime(10, 20)));
        ModalDriver driver;
        driver.on<DateTimeSetDialog>([&](DateTimeSetDialog *d) {
            QCOMPARE(d->pushButton_date->text(), QStringLiteral("10/05/2031"));
            enter(d, QDate(2031, 6, 1), "23", "59", "59");
            // The display uses day/month/year, while the command below still gets year-month-day.
            QCOMPARE(d->pushButton_date->text(), QStringLiteral("01/06/2031"));
            windowTap(d->pushButton_set);
            windowTap(d->pushButton_Back);
        });
        DateTimeSetDialog dialog(0);
        dialog.exec();
        QVERIFY(driver.done());
        QCOMPARE(driver.boxes.size(), 1);
        QCOMPARE(clockCommands(), (QStringList {"date -s \"2031-06-01 23:59:59\"", "hwclock -w"}));
        Clock::setCurrentDateTime(QDateTime::currentDateTime());
    }

    void looks_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("mode");
        QTest::newRow("CH settings") << 1 << 0;
        QTest::newRow("CH start-up") << 1 << 1;
        QTest::newRow("EN settings") << 2 << 0;
        QTest::newRow("EN start-up") << 2 << 1;
    }
    void looks()
    {
        QFETCH(int, language);
        QFETCH(int, mode);
        TempRoot root;
        LanguageScope scope(language);
        // A first show on a busy machine can outlast the 51 s the minute has
        // left at the tests' fast clock: the clock runs slower than real here.
        TimeScaleFloor slow(10.0);
        Clock::setCurrentDateTime(QDateTime(QDate(2031, 5, 10), QTime(7, 5, 9)));
        DateTimeSetDialog dialog(mode);
        QImage picture;
        VK7_LOOK(&dialog,
                 QStringLiteral("datetime_%1").arg(QTest::currentDataTag()).replace(' ', '_'),
                 &picture);
        QCOMPARE(dialog.lineEdit_hour->text(), QStringLiteral("07"));
        QCOMPARE(dialog.lineEdit_minute->text(), QStringLiteral("05")); // the clock runs on
        // The switch's caption is painted beside it only where the switch is.
        const int ink = countPixels(picture, QRect(105, 105, 120, 30), isBlack);
        QVERIFY2(mode == 0 ? ink > 20 : ink == 0, qPrintable(QString::number(ink)));
        Clock::setCurrentDateTime(QDateTime::currentDateTime());
    }
};

VK7_TEST(tst_DateTimeSet)
#include "tst_datetimeset.moc"
