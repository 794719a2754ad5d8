/*
 * Drives the engineering screen's motor, drawer, temperature and heater controls with simulated
 * clicks, and checks the command frames the simulated board receives, written as hex text. Each
 * test builds a DebugRig, checks that it started, opens the dialog and counts the frames already
 * sent, so only the frames that follow an action are compared. Controls that ask for a code get it
 * from a BoxAnswer created before the click; it types the given entry and presses 是. Each
 * data-driven test has a _data method that names the rows and a test method that fetches them.
 */
#include "debugrig.h"

#include "languagescope.h"
#include "testmain.h"

namespace {

// Repeats one frame n times, for controls that send the same frame several times; an n of zero or
// less gives an empty list.
QStringList times(int n, const QString &frame)
{
    QStringList all;
    for (int i = 0; i < n; ++i)
        all << frame;
    return all;
}

} // namespace

// The motor, drawer and heater controls, judged by the frames the board
// model receives.
class tst_DebugMotor : public QObject
{
    Q_OBJECT

private slots:
    // Each row names the button to click, the entry typed into its confirmation and the frames
    // expected, in order, right after the click. The rows that type 062 get their frame through.
    // The last row types 12, and its first frame is 0x3C with no 0x3D offset write before it,
    // unlike the accepted code in manualAdjustmentJudgedOnAFreshReply.
    void controlsSendTheirFrames_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed"); // the confirmation's entry, null: none asked
        QTest::addColumn<QStringList>("frames");
        // A default QString is null, and a null entry marks a control that asks nothing;
        // typed.isNull() below tells this case apart from a typed empty entry.
        const QString null;
        QTest::newRow("1200") << "pushButton_1200" << null
                              << times(3, QStringLiteral("FC 14 04 B0 C4"));
        QTest::newRow("5500") << "pushButton_5500" << null
                              << times(3, QStringLiteral("FC 14 15 7C A1"));
        QTest::newRow("halt") << "pushButton_Stop" << null << QStringList {"FC 10 00 00 0C"};
        QTest::newRow("clockwise")
                << "pushButton_Clockwise" << null << QStringList {"FC 12 00 00 0E"};
        QTest::newRow("anticlockwise")
                << "pushButton_Unclockwise" << null << QStringList {"FC 13 00 00 0F"};
        QTest::newRow("torque") << "pushButton_setbldc"
                                << "062" << QStringList {"FC 1B 00 00 17"};
        QTest::newRow("drawer in")
                << "pushButton" << null << QStringList {"FC 46 00 00 42", "FC 40 00 00 3C"};
        QTest::newRow("drawer out")
                << "pushButton_2" << null << QStringList {"FC 30 00 00 2C", "FC 41 00 00 3D"};
        QTest::newRow("carriage") << "pushButton_3"
                                  << "062" << QStringList {"FC 41 01 00 3E"};
        QTest::newRow("heater off") << "pushButton_43" << null << QStringList {"FC 30 00 00 2C"};
        QTest::newRow("automatic adjustment") << "pushButton_Tempadjust_auto"
                                              << "062" << QStringList {"FC 3F F3 33 61"};
        QTest::newRow("manual adjustment, wrong code") << "pushButton_Tempadjust_hand"
                                                       << "12" << QStringList {"FC 3C 00 00 38"};
    }
    void controlsSendTheirFrames()
    {
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QStringList, frames);
        DebugRig rig({{"firmware", 140}});
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        DebugDialog *screen = rig.open();
        // The frames counted before the click become the starting index, so framesAfter(before, n)
        // compares only what the click sent.
        const int before = rig.framesAfter(0, 1).size();
        // The answer must exist before the click, because the confirmation opens while the click
        // is handled. A null typed entry means no box is expected, so none is prepared.
        std::unique_ptr<BoxAnswer> answer;
        if (!typed.isNull())
            answer = std::make_unique<BoxAnswer>(typed, QStringLiteral("是"));
        QTest::mouseClick(screen->findChild<QPushButton *>(button), Qt::LeftButton);
        // The scaled wait lets a control's repeated frames, such as the three speed frames, arrive
        // before they are compared.
        QTest::qWait(Clock::scaled(1000));
        QCOMPARE(rig.framesAfter(before, frames.size()), frames);
        // The 5500 button also moves the slider and the LCD to the new speed, but it only sets the
        // speed: the board model must not be running afterwards.
        if (button == QLatin1String("pushButton_5500")) {
            QCOMPARE(rig.form()->verticalSlider->value(), 5500);
            QCOMPARE(rig.form()->lcdNumber_2->intValue(), 5500);
            QVERIFY(!rig.rig.board.onModel([&] { return rig.rig.board.model->running(); }));
        }
    }

    void openingAsksTheTorque()
    {
        // The board model is seeded with torque 321. Opening the dialog must send the 0x1B query
        // with data byte 01, and the board's reply must then appear in lineEdit_getbldc.
        DebugRig rig({{"torque", 321}});
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        rig.open();
        QTRY_VERIFY(rig.frames().contains(QStringLiteral("FC 1B 01 00 18")));
        QTRY_COMPARE(rig.form()->lineEdit_getbldc->text(), QStringLiteral("321"));
    }

    // A run starts only when the drawer is reported in (0) and a panel is present. A silent board
    // never reports the drawer, so the chamber state stays 255 and the run is refused, just as
    // with the drawer out.
    void runNeedsTheDrawerInAndAPanel_data()
    {
        QTest::addColumn<QJsonObject>("board");
        QTest::addColumn<bool>("panel");
        QTest::addColumn<bool>("runs");
        QTest::newRow("drawer in, panel")
                << QJsonObject {{"firmware", 140}, {"drawer", 0}} << true << true;
        QTest::newRow("drawer out")
                << QJsonObject {{"firmware", 140}, {"drawer", 1}} << true << false;
        QTest::newRow("no drawer report yet")
                << QJsonObject {{"firmware", 140}, {"silent", true}} << true << false;
        QTest::newRow("no panel") << QJsonObject {{"firmware", 140}, {"drawer", 0}} << false
                                  << false;
    }
    void runNeedsTheDrawerInAndAPanel()
    {
        QFETCH(QJsonObject, board);
        QFETCH(bool, panel);
        QFETCH(bool, runs);
        QJsonObject fpga;
        // Without a panel the FPGA section stays empty, so the model has no loaded panel.
        if (panel)
            fpga.insert(QStringLiteral("panel"), QJsonObject {{"loaded", true}});
        DebugRig rig(board, fpga);
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        DebugDialog *screen = rig.open();
        // A chamber state of 255 means no drawer report has arrived yet. A reporting board must
        // replace it, and a silent one must leave it.
        if (!board.value(QStringLiteral("silent")).toBool())
            QTRY_VERIFY(rig.rig.mcu->GetChamberState() != 255);
        else
            QCOMPARE(rig.rig.mcu->GetChamberState(), uchar(255));
        // The panel latch is set by the presence check's flash.
        if (panel) {
            // Clearing the panel latch and checking again sets the latch now, after the dialog
            // opened, so the run can see the panel.
            rig.rig.mcu->ClearPanel();
            rig.rig.mcu->ChkPanel();
        }
        // Choosing 1200 first gives Run a speed, and before is counted after that choice's frames,
        // so only Run's frames are compared.
        QTest::mouseClick(rig.form()->pushButton_1200, Qt::LeftButton);
        const int before = rig.framesAfter(0, 4).size();
        QTest::mouseClick(rig.form()->pushButton_Run, Qt::LeftButton);
        Q_UNUSED(screen)
        if (runs) {
            // A permitted run sends the speed three more times and then the 0x1D run frame three
            // times. A refused run must add no frame at all.
            QCOMPARE(rig.framesAfter(before, 6),
                     times(3, QStringLiteral("FC 14 04 B0 C4"))
                             + times(3, QStringLiteral("FC 1D 01 30 4A")));
        } else {
            QCOMPARE(rig.framesAfterQuiet(before), QStringList());
        }
    }

    void targetTakesWholeDegrees()
    {
        DebugRig rig;
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        rig.open();
        const int before = rig.framesAfter(0, 1).size();
        QDoubleSpinBox *box = rig.form()->doubleSpinBox;
        // With zero decimals, QDoubleSpinBox rounds every value it is given, so 37.8 would become
        // 38. The box can therefore only hold, and send, whole degrees; it is then set to 37.
        QCOMPARE(box->decimals(), 0);
        box->setValue(37.8); // shown as 38 would be sent as 38: the box keeps whole degrees
        box->setValue(37);
        QCOMPARE(box->text(), QStringLiteral("37"));
        QTest::mouseClick(rig.form()->pushButton_38, Qt::LeftButton);
        // pushButton_38 sends the box's 37 in the 0x31 frame.
        QCOMPARE(rig.framesAfter(before, 1), QStringList {"FC 31 0E 74 AF"});
    }

    // Each row says whether the board stops answering before the manual adjustment, and which
    // verdict lineEdit must show.
    void manualAdjustmentJudgedOnAFreshReply_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("board answers") << false << "校正成功";
        QTest::newRow("board silent") << true << "校正失败";
    }
    void manualAdjustmentJudgedOnAFreshReply()
    {
        QFETCH(bool, silent);
        QFETCH(QString, shown);
        DebugRig rig;
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        // An earlier report of the value to be set must not count.
        rig.rig.link->writeCommand(0x3D, quint16(qint16(-125)));
        rig.rig.temp->TempQueryAdjust();
        QTRY_COMPARE(rig.rig.link->tempAdjust.load(), qint16(-125));
        rig.rig.link->writeCommand(0x3D, quint16(0));
        rig.open();
        // The dialog opens on the cached -125, shown in degrees as -1.25.
        QCOMPARE(rig.form()->doubleSpinBox_tempadjust->value(), -1.25);
        rig.form()->doubleSpinBox_tempadjust->setValue(-1.25);
        if (silent)
            rig.rig.board.event(QJsonObject {{"event", "silent"}});
        const int before = rig.framesSoFar();
        BoxAnswer answer(QStringLiteral("062"), QStringLiteral("是"));
        QTest::mouseClick(rig.form()->pushButton_Tempadjust_hand, Qt::LeftButton);
        QCOMPARE(rig.form()->lineEdit->text(), shown);
        // In both rows the offset write goes out, -1.25 as FF 83, followed by the 0x3C frame.
        QCOMPARE(rig.framesAfter(before, 2), QStringList({"FC 3D FF 83 BB", "FC 3C 00 00 38"}));
    }

    // The offset reaches the board in the hundredths shown, never one low.
    void manualAdjustmentInHundredths_data()
    {
        // Each offset multiplied by 100 in double lands just below a whole number: 0.29 gives
        // 28.999…, so truncating would send 28 (00 1C) instead of 29 (00 1D). Negative values
        // travel in two's complement, so -29 is FF E3 and -435 is FE 4D.
        QTest::addColumn<double>("offset");
        QTest::addColumn<QString>("sent");
        QTest::newRow("0.29") << 0.29 << "FC 3D 00 1D";
        QTest::newRow("-0.29") << -0.29 << "FC 3D FF E3";
        QTest::newRow("1.13") << 1.13 << "FC 3D 00 71";
        QTest::newRow("-4.35") << -4.35 << "FC 3D FE 4D";
    }
    void manualAdjustmentInHundredths()
    {
        QFETCH(double, offset);
        QFETCH(QString, sent);
        DebugRig rig;
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        rig.open();
        rig.form()->doubleSpinBox_tempadjust->setValue(offset);
        const int before = rig.framesSoFar();
        BoxAnswer answer(QStringLiteral("062"), QStringLiteral("是"));
        QTest::mouseClick(rig.form()->pushButton_Tempadjust_hand, Qt::LeftButton);
        QCOMPARE(rig.form()->lineEdit->text(), QStringLiteral("校正成功"));
        // Only the start of the frame is checked: header, command and the two offset bytes,
        // leaving out the final byte.
        const QString first = rig.framesAfter(before, 1).value(0);
        QVERIFY2(first.startsWith(sent), qPrintable(first));
    }

    void carriageChangeRefusedWhileTurning()
    {
        DebugRig rig({{"firmware", 140}});
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        rig.open();
        // The motor is started directly rather than through the screen, and it is given up to 10 s
        // to begin rotating.
        rig.rig.motor->BLDC_SetSpeed(1200, false);
        rig.rig.motor->BLDC_Run(false);
        QTRY_VERIFY_WITH_TIMEOUT(rig.rig.motor->IsRotating(), 10000);
        const int before = rig.framesSoFar();
        BoxAnswer answer(QStringLiteral("062"), QStringLiteral("是"));
        QTest::mouseClick(rig.form()->pushButton_3, Qt::LeftButton);
        // The code is still asked for and answered with 062, yet nothing may be sent.
        QVERIFY(answer.seen);
        // Neither the carriage nor the drawer moves under a turning disc.
        QTest::mouseClick(rig.form()->pushButton_2, Qt::LeftButton);
        QTest::mouseClick(rig.form()->pushButton, Qt::LeftButton);
        // The carriage tap and both drawer taps together must add no frame.
        QCOMPARE(rig.framesAfterQuiet(before), QStringList());
    }
};

VK7_TEST(tst_DebugMotor)
#include "tst_debugmotor.moc"
