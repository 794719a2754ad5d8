/*
 * Runs the engineering screen's sound and temperature tests, with their mixing script, on a rig
 * whose FPGA model may have a panel loaded. The checks cover the screen's busy and idle states,
 * the board frames at start, stop and end, and the temperature readings. idle and busy state which
 * controls each state enables. Most tests click a start button, wait on those states or on the
 * screen's timers, and compare frames counted from a point taken with framesSoFar, so frames from
 * before the click are left out. runChamberCheck finishes an accuracy check first, so the stop
 * tests also cover a screen that holds an earlier check.
 */
#include "debugrig.h"

#include "languagescope.h"
#include "testmain.h"

namespace {

// The FPGA configuration with a panel loaded, passed as DebugRig's second argument.
const QJsonObject kPanel {{"panel", QJsonObject {{"loaded", true}}}};
constexpr int kScriptMs = 180000; // real time for a whole mixing script and more

// Idle: every start control enabled and the stop disabled.
bool idle(Ui::Debug *ui)
{
    return ui->tabWidget->isEnabled() && ui->pushButton->isEnabled()
            && ui->pushButton_2->isEnabled() && ui->pushButton_12->isEnabled()
            && ui->groupBox_2->isEnabled() && !ui->pushButton_stop->isEnabled();
}

// Busy: the reverse, except that pushButton_3 and pushButton_22 stay enabled while a test runs.
bool busy(Ui::Debug *ui)
{
    return !ui->tabWidget->isEnabled() && !ui->pushButton->isEnabled()
            && !ui->pushButton_2->isEnabled() && !ui->pushButton_12->isEnabled()
            && !ui->groupBox_2->isEnabled() && ui->pushButton_stop->isEnabled()
            && ui->pushButton_3->isEnabled() && ui->pushButton_22->isEnabled();
}

// An accuracy check with the panel in the chamber, run to its end: the
// screen holds it as its last check.
void runChamberCheck(DebugRig &rig, DebugDialog *screen)
{
    Ui::Debug *ui = rig.form();
    QVERIFY(QTest::qWaitFor([&] { return rig.rig.link->chamberState == 0; }, 20000));
    ui->tabWidget->setCurrentIndex(3);
    ui->listWidget_7->setCurrentRow(2);
    QCheckBox *cuvette = ui->colorimetry[2];
    // Clicked near its left end, over the indicator, so the click reaches the box; the box must
    // still stay unchecked.
    QTest::mouseClick(cuvette, Qt::LeftButton, {}, QPoint(8, cuvette->height() / 2));
    QVERIFY(!cuvette->isChecked()); // in the chamber, not on a cuvette
    QTest::mouseClick(ui->startTest[2], Qt::LeftButton);
    // currentCheck is set as soon as the start is clicked, so it can be polled right after.
    QVERIFY(screen->currentCheck());
    // Waits for both the screen and the check's thread, with the long script timeout.
    QTRY_VERIFY_WITH_TIMEOUT(idle(ui) && !screen->currentCheck()->isRunning(), kScriptMs);
}

} // namespace

// The mixing, sound and temperature tests on the page "温度波动", with and
// without a panel, run to their end or stopped.
class tst_DebugMixing : public QObject
{
    Q_OBJECT

private slots:
    void soundTestWithoutPanel()
    {
        DebugRig rig({{"firmware", 140}});
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        DebugDialog *screen = rig.open();
        rig.form()->tabWidget->setCurrentIndex(3);
        rig.form()->listWidget_7->setCurrentRow(5);
        // framesAfter(0, 1) waits for at least one frame, then counts every frame so far, so only
        // frames from the click on are compared.
        const int before = rig.framesAfter(0, 1).size();
        // Set up before the click because the box is modal: the click returns only after the box
        // is answered, which is why seen can be checked straight after.
        BoxAnswer answer(QString(), QStringLiteral("确定"));
        QTest::mouseClick(rig.form()->start_recordtemp_2, Qt::LeftButton);
        QVERIFY(answer.seen);
        QVERIFY(answer.texts.contains(QStringLiteral("无盘片!")));
        QVERIFY(idle(rig.form()));
        QVERIFY(!screen->testThreadRunning());
        const QStringList frames = rig.framesAfterQuiet(before);
        // Without a panel the test still sends its opening, mixing and closing frames before
        // refusing.
        QCOMPARE(frames.value(0), QStringLiteral("FC 13 00 00 0F"));
        QVERIFY(frames.contains(QStringLiteral("FC 14 13 88 AB")));
        QCOMPARE(frames.last(), QStringLiteral("FC 10 00 00 0C"));
    }

    void soundTestWithPanel()
    {
        DebugRig rig({{"firmware", 140}}, kPanel);
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        DebugDialog *screen = rig.open();
        rig.form()->tabWidget->setCurrentIndex(3);
        rig.form()->listWidget_7->setCurrentRow(5);
        QTest::mouseClick(rig.form()->start_recordtemp_2, Qt::LeftButton);
        // With a panel the test starts at once, with no box.
        QVERIFY(screen->testThreadRunning());
        QVERIFY(busy(rig.form()));
        grabToPng(screen, QStringLiteral("debug_soundtest_busy"));
        QTRY_VERIFY_WITH_TIMEOUT(idle(rig.form()), kScriptMs);
        QVERIFY(!screen->testThreadRunning());
        // At the script's end the recording timer is stopped too.
        QVERIFY(!screen->recordTimer()->isActive());
        QCOMPARE(rig.framesAfterQuiet(0).last(), QStringLiteral("FC 10 00 00 0C"));
    }

    // The stop ends the test that runs now, also after a chamber check ran.
    void stopDuringTheScript_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("checkBefore");
        QTest::newRow("sound test") << "start_recordtemp_2" << false;
        QTest::newRow("temperature test") << "start_recordtemp" << false;
        QTest::newRow("sound test after a chamber check") << "start_recordtemp_2" << true;
        QTest::newRow("temperature test after a chamber check") << "start_recordtemp" << true;
    }
    void stopDuringTheScript()
    {
        QFETCH(QString, button);
        QFETCH(bool, checkBefore);
        DebugRig rig({{"firmware", 140}}, kPanel);
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        DebugDialog *screen = rig.open();
        if (checkBefore)
            runChamberCheck(rig, screen);
        rig.form()->tabWidget->setCurrentIndex(3);
        rig.form()->listWidget_7->setCurrentRow(5);
        // The button is found by its object name, so one slot serves both tests.
        QTest::mouseClick(screen->findChild<QPushButton *>(button), Qt::LeftButton);
        QVERIFY(screen->testThreadRunning());
        // Three scaled seconds let the script get under way before the stop.
        QTest::qWait(Clock::scaled(3000));
        // framesSoFar waits until the board has read every written frame, so frames sent before
        // the stop are not mistaken for the stop's.
        const int before = rig.framesSoFar();
        QTest::mouseClick(rig.form()->pushButton_stop, Qt::LeftButton);
        QVERIFY(!screen->testThreadRunning());
        QVERIFY(idle(rig.form()));
        const QStringList after = rig.framesAfterQuiet(before);
        // On failure the message lists every frame after the stop, joined by '|'.
        QVERIFY2(after.contains(QStringLiteral("FC 30 00 00 2C")), qPrintable(after.join('|')));
        QVERIFY2(after.contains(QStringLiteral("FC 10 00 00 0C")), qPrintable(after.join('|')));
        // The test's end did not run: no settling turn, no recording.
        QTest::qWait(Clock::scaled(5000));
        // The settling frame checked in temperatureTestTakesTenReadings never appears after the
        // stop.
        QVERIFY(!rig.frames().mid(before).contains(QStringLiteral("FC 14 04 B0 C4")));
        QVERIFY(!screen->recordTimer()->isActive());
        QCOMPARE(rig.form()->listWidget_temp->count(), 0);
    }

    void temperatureTestTakesTenReadings()
    {
        // The chamber starts at 37.20, so the first readings are 37.20.
        DebugRig rig({{"firmware", 140}, {"chamberTemp", 37.20}}, kPanel);
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = rig.form();
        ui->tabWidget->setCurrentIndex(3);
        ui->listWidget_7->setCurrentRow(5);
        QTest::mouseClick(ui->start_recordtemp, Qt::LeftButton);
        QVERIFY(busy(ui));
        // The maximum label starts black and takes its colour only at the end.
        QCOMPARE(ui->label_maxtemp->styleSheet(), QStringLiteral("background-color: black"));
        // Once five readings are in, the board is made to hold 37.19, so the last reading differs
        // from the first.
        QTRY_VERIFY_WITH_TIMEOUT(ui->listWidget_temp->count() >= 5, kScriptMs);
        QVERIFY(busy(ui)); // recording keeps the screen busy
        const int settled = rig.frames().size();
        rig.rig.board.event(QJsonObject {{"event", "temp-hold"}, {"celsius", 37.19}});
        QTRY_VERIFY_WITH_TIMEOUT(idle(ui), kScriptMs);
        QCOMPARE(ui->listWidget_temp->count(), 10);
        // Readings one under another, alike in their decimals.
        QCOMPARE(ui->listWidget_temp->item(0)->text(), QStringLiteral("37.20"));
        QCOMPARE(ui->listWidget_temp->item(9)->text(), QStringLiteral("37.19"));
        // 37.20 held in single precision lies above 37.2: red; 37.19 lies within: blue.
        QCOMPARE(ui->label_maxtemp->text(), QStringLiteral("0.20"));
        QCOMPARE(ui->label_maxtemp->styleSheet(), QStringLiteral("background-color: red;"));
        QCOMPARE(ui->label_mintemp->text(), QStringLiteral("-0.19"));
        QCOMPARE(ui->label_mintemp->styleSheet(), QStringLiteral("background-color: blue;"));
        QVERIFY(!screen->recordTimer()->isActive());
        const QStringList end = rig.framesAfterQuiet(settled);
        // A test run to its end closes with the same two frames as a stop.
        QCOMPARE(end.mid(end.size() - 2), QStringList({"FC 30 00 00 2C", "FC 10 00 00 0C"}));
        // Mixed, then the settling turn clockwise at 1200 rpm.
        const QStringList all = rig.frames();
        // lastIndexOf searches backward from index settled, so it finds the last such frame sent
        // before the temperature change.
        const int clockwise = all.lastIndexOf(QStringLiteral("FC 12 00 00 0E"), settled);
        QVERIFY(clockwise > 0);
        QCOMPARE(all.mid(clockwise + 1, 6),
                 QStringList({"FC 14 04 B0 C4", "FC 14 04 B0 C4", "FC 14 04 B0 C4",
                              "FC 1D 01 30 4A", "FC 1D 01 30 4A", "FC 1D 01 30 4A"}));
        grabToPng(screen, QStringLiteral("debug_temperaturetest"));
    }

    // The settle after the mixing is no pause of the screen: it answers, and
    // the stop ends the test before the first reading.
    void stopDuringTheSettle()
    {
        DebugRig rig({{"firmware", 140}, {"chamberTemp", 37.0}}, kPanel);
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = rig.form();
        ui->tabWidget->setCurrentIndex(3);
        ui->listWidget_7->setCurrentRow(5);
        QTest::mouseClick(ui->start_recordtemp, Qt::LeftButton);
        // The settle timer running means the mixing is done and no reading has been taken yet.
        QTRY_VERIFY_WITH_TIMEOUT(screen->settleTimer()->isActive(), kScriptMs);
        QVERIFY(busy(ui));
        const int before = rig.framesSoFar();
        QTest::mouseClick(ui->pushButton_stop, Qt::LeftButton);
        QVERIFY(!screen->settleTimer()->isActive());
        QVERIFY(idle(ui));
        // framesAfter waits for the two stop frames before comparing.
        QCOMPARE(rig.framesAfter(before, 2), QStringList({"FC 30 00 00 2C", "FC 10 00 00 0C"}));
        // The long wait spans the time the first reading would have needed, so its absence means
        // no reading was taken after the stop.
        QTest::qWait(Clock::scaled(150000));
        QVERIFY(!screen->recordTimer()->isActive());
        QCOMPARE(ui->listWidget_temp->count(), 0);
    }

    void stopDuringRecording()
    {
        DebugRig rig({{"firmware", 140}, {"chamberTemp", 37.0}}, kPanel);
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = rig.form();
        ui->tabWidget->setCurrentIndex(3);
        ui->listWidget_7->setCurrentRow(5);
        QTest::mouseClick(ui->start_recordtemp, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ui->listWidget_temp->count() >= 1, kScriptMs);
        QVERIFY(screen->recordTimer()->isActive());
        const int before = rig.framesSoFar();
        QTest::mouseClick(ui->pushButton_stop, Qt::LeftButton);
        QVERIFY(!screen->recordTimer()->isActive());
        QVERIFY(idle(ui));
        QCOMPARE(rig.framesAfter(before, 2), QStringList({"FC 30 00 00 2C", "FC 10 00 00 0C"}));
        const int taken = ui->listWidget_temp->count();
        // Sixty scaled seconds without a new reading show that the stop ended the recording.
        QTest::qWait(Clock::scaled(60000));
        QCOMPARE(ui->listWidget_temp->count(), taken);
        // A stopped test leaves the maximum label empty; it is filled only when the test runs to
        // its end.
        QVERIFY(ui->label_maxtemp->text().isEmpty());
    }
};

VK7_TEST(tst_DebugMixing)
#include "tst_debugmixing.moc"
