/*
 * Qt Test cases for the engineering screen, driven either through a real MainWindow or through a
 * DebugRig fixture: they click widgets, then compare form state, stored settings and the frames
 * the rig records. Each case builds its own temporary root or rig, so settings written in one case
 * do not reach the next. The data-driven cases pair a _data table with a slot that fetches its
 * columns by name, so the column names and types must match the QFETCH calls. Screens are closed
 * with the exit button and then awaited with QTRY_VERIFY, because the dialog may be destroyed
 * after the click returns.
 */
#include "debugrig.h"

#include "data/globalvariable.h"
#include "device/qdevicewatcher.h"
#include "languagescope.h"
#include "mainwindow.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "testmain.h"

#include <QSignalSpy>

namespace {

// Gathers each tab's caption in index order so a whole tab bar can be compared with one
// QStringList; a widget with no tabs yields an empty list.
QStringList tabCaptions(QTabWidget *tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    return captions;
}

} // namespace

// The engineering screen's frame: how it opens and closes, its form and
// defaults, the board type, the busy state and the "062" confirmation.
class tst_DebugScreen : public QObject
{
    Q_OBJECT

private slots:
    // Resets the shared output mode before every case so a value left by an earlier case cannot
    // leak into the next one.
    void init() { GlobalVariable::sOutputMsgType = 2; }

    void opensFromTheEngineeringTile()
    {
        TempRoot root;
        // Reloads the settings before the ID is set, so the machine ID checked in the form further
        // down comes from this case alone.
        DeviceSettingIni::Instance()->reloadIni();
        DeviceSettingIni::Instance()->setDeviceID(QStringLiteral("VK0123456789ABCDEF"));
        LanguageScope lang(GlobalVariable::Chinese);
        GlobalVariable::gs_starupType = 1;
        // With 1 set here, the case can tell that opening switches the mode to 0 and closing puts
        // 1 back.
        GlobalVariable::sOutputMsgType = 1; // another value than the usual one
        // A QPointer lets the test see the dialog being destroyed after the exit click without
        // holding a dangling pointer.
        QPointer<DebugDialog> screen;
        {
            // The window lives only inside this block, so it is gone before the global watcher is
            // deleted below.
            MainWindow window;
            window.translateLanguage();
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto *tile = window.findChild<TVXPushButton *>(QStringLiteral("pushButton_Debug"));
            QVERIFY(tile && tile->isVisible());
            QTest::mouseClick(tile, Qt::LeftButton);
            // QTRY is used because the screen may appear only after the click has been handled.
            QTRY_VERIFY(window.debugScreen());
            screen = window.debugScreen();
            QVERIFY(screen->isVisible());
            QVERIFY(!screen->isModal());
            QCOMPARE(screen->parentWidget(), &window);
            QCOMPARE(screen->pos(), QPoint(0, 50));
            QCOMPARE(screen->size(), QSize(800, 550));
            QCOMPARE(screen->windowTitle(), QStringLiteral("调试设置"));
            QCOMPARE(GlobalVariable::sOutputMsgType.load(), 0);

            Ui::Debug *ui = screen->form();
            QCOMPARE(tabCaptions(ui->tabWidget),
                     QStringList({"设置", "DA设置", "图像显示", "性能检测", "暗电流", "出厂配置",
                                  "硬件"}));
            QCOMPARE(ui->tabWidget->currentIndex(), 0);
            QStringList rows;
            for (int i = 0; i < ui->listWidget_7->count(); ++i)
                rows << ui->listWidget_7->item(i)->text();
            QCOMPARE(rows,
                     QStringList({"杂散光", "线性范围", "准确度", "稳定性", "重复性", "温度波动",
                                  "串口测试", "网口测试", "MAC设置", "机器编号", "自动调试"}));
            QCOMPARE(ui->listWidget_7->currentRow(), -1);
            QCOMPARE(ui->stackedWidget->currentIndex(), 0);
            QCOMPARE(ui->stackedWidget->count(), 11);
            QVERIFY(!ui->pushButton_stop->isEnabled());
            QVERIFY(ui->pushButton_12->isEnabled());
            QCOMPARE(ui->verticalSlider->value(), 0);
            QCOMPARE(ui->verticalSlider->maximum(), 6375);
            // Every test slot has its own set of combos, so the defaults are checked once per
            // index up to TestCount.
            for (int t = 0; t < Ui::Debug::TestCount; ++t) {
                QCOMPARE(ui->testhole[t]->currentText(), QStringLiteral("4"));
                QCOMPARE(ui->conthole[t]->currentText(), QStringLiteral("29"));
                QCOMPARE(ui->lambda1[t]->currentText(), QStringLiteral("340nm"));
                QCOMPARE(ui->lambda2[t]->currentText(), QStringLiteral("800nm"));
                QVERIFY(ui->colorimetry[t]->isChecked());
                QVERIFY(!ui->testhole[t]->isEnabled());
            }
            QCOMPARE(ui->linearCnt->currentText(), QStringLiteral("11"));
            QCOMPARE(ui->times_linear->value(), 5);
            QCOMPARE(ui->times_stab->value(), 20);
            QCOMPARE(ui->times_repeat->value(), 20);
            QCOMPARE(ui->spinBox_15->value(), 28);
            QCOMPARE(ui->plainTextEdit_MachineId->toPlainText(),
                     QStringLiteral("VK0123456789ABCDEF"));
            QVERIFY(!ui->plainTextEdit_MachineId->isEnabled());
            QCOMPARE(ui->textEdit_commsend->toPlainText(),
                     QStringLiteral("Test COM2 Test COM2 Test COM2 Test COM2 Test COM2 Test "
                                    "COM2 Test COM2"));
            QVERIFY(ui->textEdit_commreceive->isReadOnly());
            // The row list turns the pages.
            QTest::mouseClick(ui->listWidget_7->viewport(), Qt::LeftButton, {},
                              ui->listWidget_7->visualItemRect(ui->listWidget_7->item(6)).center());
            QCOMPARE(ui->stackedWidget->currentIndex(), 6);

            // The spy is attached before the click, so an emission made during the click is
            // counted; the count of 1 that follows shows exactly one emission.
            QSignalSpy exited(screen.data(), &DebugDialog::exitdebugdialog);
            QTest::mouseClick(ui->pushButton_12, Qt::LeftButton);
            QCOMPARE(exited.count(), 1);
            QTRY_VERIFY(screen.isNull());
            QVERIFY(!window.debugScreen());
            QCOMPARE(GlobalVariable::sOutputMsgType.load(), 1);
            // Closing writes FPGA=0 to Setting.ini even though no board value was stored before
            // opening.
            QCOMPARE(DeviceSettingIni::Instance()->getFPGA(), 0);
            QVERIFY(root.readFile(QStringLiteral("Setting.ini")).contains("FPGA=0"));
        }
        // The watcher and the startup type are cleared so later cases do not inherit them.
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
        GlobalVariable::gs_starupType = 0;
    }

    void boardType_data()
    {
        // With -1, setFPGA is skipped, so the screen opens with nothing stored.
        QTest::addColumn<int>("stored"); // -1: no value stored
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("newPicture");
        QTest::addColumn<QString>("oldPicture");
        QTest::addColumn<int>("written");
        const QString ok = QStringLiteral(":/images/pushbuttonoption_ok");
        const QString plain = QStringLiteral(":/images/pushbuttonoption");
        // Stored 1, or nothing, highlights pushButton_old, 2 highlights pushButton_new, and 3
        // leaves both unpictured. Pressing a button swaps the highlight and changes what exit
        // writes: "1, Lattice pressed" shows the ok picture on pushButton_new and writes 2.
        QTest::newRow("missing") << -1 << QString() << plain << ok << 0;
        QTest::newRow("1") << 1 << QString() << plain << ok << 1;
        QTest::newRow("2") << 2 << QString() << ok << plain << 2;
        QTest::newRow("3: no picture") << 3 << QString() << QString() << QString() << 3;
        QTest::newRow("1, Lattice pressed") << 1 << "pushButton_new" << ok << plain << 2;
        QTest::newRow("2, Intel pressed") << 2 << "pushButton_old" << plain << ok << 1;
    }
    void boardType()
    {
        QFETCH(int, stored);
        QFETCH(QString, press);
        QFETCH(QString, newPicture);
        QFETCH(QString, oldPicture);
        QFETCH(int, written);
        DebugRig rig;
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        if (stored >= 0)
            rig.rig.device->setFPGA(stored);
        DebugDialog *screen = rig.open();
        if (!press.isEmpty())
            QTest::mouseClick(screen->findChild<QPushButton *>(press), Qt::LeftButton);
        QCOMPARE(rig.form()->pushButton_new->getPicName(), newPicture);
        QCOMPARE(rig.form()->pushButton_old->getPicName(), oldPicture);
        // Pressing a button alone does not store anything; the stored value stays as it was before
        // opening until the screen exits.
        QCOMPARE(rig.rig.device->getFPGA(), stored < 0 ? 0 : stored); // nothing stored yet
        rig.form()->tabWidget->setCurrentIndex(6);
        // The data tag is stripped of every character outside A-Z, a-z, 0-9 and underscore, so "1,
        // Lattice pressed" becomes debug_board_1Latticepressed.
        lookAt(screen,
               QStringLiteral("debug_board_%1")
                       .arg(QTest::currentDataTag())
                       .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QString()));
        QTest::mouseClick(rig.form()->pushButton_12, Qt::LeftButton);
        QTRY_VERIFY(rig.screen.isNull());
        // The value written on exit is checked only after the dialog is gone.
        QCOMPARE(rig.rig.device->getFPGA(), written);
    }

    void dangerousCommandAsksFor062_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("sent");
        // Only the exact text "062" together with the yes button sends the frame; a trailing
        // blank, an extra zero or the no button all leave it unsent.
        QTest::newRow("062") << "062"
                             << "是" << true;
        QTest::newRow("062 and a blank") << "062 "
                                         << "是" << false;
        QTest::newRow("0062") << "0062"
                              << "是" << false;
        QTest::newRow("062, then no") << "062"
                                      << "否" << false;
    }
    void dangerousCommandAsksFor062()
    {
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(bool, sent);
        DebugRig rig;
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        rig.open();
        // Frames already sent while opening are counted first, so only those caused by the button
        // are examined.
        const int before = rig.framesAfter(0, 1).size(); // the torque query of the opening
        // The answer is prepared before the click because the prompt appears while the click is
        // still being handled.
        BoxAnswer answer(typed, button);
        QTest::mouseClick(rig.form()->pushButton_3, Qt::LeftButton);
        QVERIFY(answer.seen);
        QVERIFY(answer.texts.contains(QStringLiteral("请输入“062”")));
        QVERIFY(answer.texts.contains(QStringLiteral("警告！该命令很危险")));
        const QStringList after = rig.framesAfterQuiet(before);
        // The expected frame must appear after the confirmation exactly when the row says it is
        // sent.
        QCOMPARE(after.contains(QStringLiteral("FC 41 01 00 3E")), sent);
        // No modal box may be left open, whichever answer was given.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void exitHaltsATurningMotor()
    {
        DebugRig rig({{"firmware", 140}});
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        rig.rig.device->setFPGA(2);
        GlobalVariable::sOutputMsgType = 1;
        DebugDialog *screen = rig.open();
        // The motor is set turning first, and the case waits up to 10 s for it to spin, so the
        // exit path meets a running motor.
        rig.rig.motor->BLDC_SetSpeed(1200, false);
        rig.rig.motor->BLDC_Run(false);
        QTRY_VERIFY_WITH_TIMEOUT(rig.rig.motor->IsRotating(), 10000);
        // The frame count taken here separates the exit's frames from those that started the
        // motor.
        const int before = rig.framesSoFar();
        bool visibleAtSignal = false;
        // Records whether the screen is still shown when the exit signal fires, which proves the
        // signal comes before the screen hides.
        QObject::connect(screen, &DebugDialog::exitdebugdialog,
                         [&] { visibleAtSignal = rig.screen && rig.screen->isVisible(); });
        QTest::mouseClick(rig.form()->pushButton_12, Qt::LeftButton);
        QVERIFY(visibleAtSignal);
        QTRY_VERIFY(rig.screen.isNull());
        // The first frame after the exit click must be this one.
        QCOMPARE(rig.framesAfter(before, 1).value(0), QStringLiteral("FC 10 00 00 0C"));
        // With 2 stored and no button pressed, exit writes back the same board value and restores
        // output mode 1.
        QCOMPARE(rig.rig.device->getFPGA(), 2);
        QCOMPARE(GlobalVariable::sOutputMsgType.load(), 1);
    }

    void everyTabIsLookedAt()
    {
        DebugRig rig;
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        LanguageScope lang(GlobalVariable::Chinese);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = rig.form();
        // Each tab is made current in turn and then captured, both by VK7_LOOK and as a PNG.
        for (int tab = 0; tab < ui->tabWidget->count(); ++tab) {
            ui->tabWidget->setCurrentIndex(tab);
            QImage picture;
            VK7_LOOK(screen, QStringLiteral("debug_tab%1").arg(tab), &picture);
            grabToPng(screen, QStringLiteral("debug_tab%1").arg(tab));
        }
        // Tab 3 holds the row list; each row is selected with setCurrentRow, relying on the
        // selection change alone to turn the stacked page.
        ui->tabWidget->setCurrentIndex(3);
        for (int page = 0; page < ui->stackedWidget->count(); ++page) {
            ui->listWidget_7->setCurrentRow(page);
            VK7_LOOK(screen, QStringLiteral("debug_tab3_page%1").arg(page));
            grabToPng(screen, QStringLiteral("debug_tab3_page%1").arg(page));
        }
    }
};

VK7_TEST(tst_DebugScreen)
#include "tst_debugscreen.moc"
