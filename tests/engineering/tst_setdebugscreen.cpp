/*
 * Exercises the hardware debug screen (SetDebugDialog) against a simulated board and FPGA.
 * SetDebugRig wraps a DebugRig and opens the dialog over its devices. Its tap presses a button
 * while a ModalScript answers each message box and records the box's text in `told`. Its spin
 * brings the motor to a set speed. Each test builds the rig from board and FPGA JSON and checks
 * that the rig is ok before calling open(). It then switches the stacked widget to the page that
 * holds a button, taps that button, and checks the recorded messages, the text edit, the stored
 * configuration files or the frames the board received. ui() and tap() read the dialog through
 * `screen`, so they need open() to have run first.
 */
#include "debugrig.h"
#include "device/tempctl.h"
#include "drawerfaultlog.h"
#include "idlepaints.h"

#include "input/numberinputpanelcontext.h"
#include "languagescope.h"
#include "modalscript.h"
#include "screenshot.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "ui/engineering/setdebugdialog.h"
#include "ui/engineering/setdebugdialog_p.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// The hardware debug screen on the simulated board and FPGA.
struct SetDebugRig
{
    // Empty objects leave the board and the FPGA at the rig's own settings; tests pass keys such
    // as drawer, speedOffset, type, version or location to shape them.
    SetDebugRig(const QJsonObject &board = QJsonObject(), const QJsonObject &fpga = QJsonObject())
        : rig(board, fpga)
    { }
    // Deleting through the QPointer's data is harmless when the dialog was never opened or is
    // already gone, because the pointer is then null and deleting null does nothing.
    ~SetDebugRig() { delete screen.data(); }

    // Each call makes a new parentless dialog over the rig's devices and stores it in `screen`,
    // which the destructor deletes. The exposure wait's result is discarded, so a window system
    // that never reports exposure does not fail the test here.
    SetDebugDialog *open()
    {
        screen = new SetDebugDialog(nullptr, rig.devices());
        screen->show();
        (void)QTest::qWaitForWindowExposed(screen);
        return screen;
    }
    // Precondition: open() has run, since the form is reached through `screen`.
    Ui::SetDebugDialog *ui() const { return screen->form(); }
    // Taps a button of the screen; the message boxes it opens are answered by
    // tapping their button `answer` and noted in `told`.
    void tap(QWidget *button, int answer = 0)
    {
        // The labels are appended before the tap, so the text is recorded even though tapping may
        // close and destroy the box. The script is a local, so it answers only boxes that come
        // while this call runs.
        ModalScript boxes({[this, answer](QWidget *box) {
            told << ModalScript::labelTexts(box);
            ModalScript::tapButton(box, answer);
        }});
        windowTap(button);
        // The 50 ms wait lets work queued by the tap run before the caller inspects `told` or the
        // screen.
        QTest::qWait(50);
    }
    void spin(int offset)
    {
        rig.rig.motor->BLDC_SetSpeed(1200, false);
        rig.rig.motor->BLDC_Run(false);
        // Waits up to 20 s for the measured speed to equal 1200 + offset. For example, a board
        // built with speedOffset -51 settles at 1149, and spin(-51) waits for exactly that value.
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.rig.motor->ReadSpeed()), 1200 + offset, 20000);
    }

    DebugRig rig;
    QPointer<SetDebugDialog> screen;
    // Texts of every message box answered by tap(), in the order they appeared; tests assert on
    // its size and contents.
    QStringList told;
};

// Joins the values with commas and no spaces to match the text edit, for example {600, 700, 100}
// gives "600,700,100"; an empty list gives an empty string.
QString readout(const QList<int> &values)
{
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(',');
}

} // namespace

class tst_SetDebugScreen : public QObject
{
    Q_OBJECT

private slots:
    // The engineering screens on a quiet instrument rest on every page: no
    // paint while nothing happens.
    void restingScreensPaintNothing_data()
    {
        QTest::addColumn<bool>("hardware"); // the hardware debug screen, else the engineering one
        QTest::newRow("hardware debug") << true;
        QTest::newRow("engineering") << false;
    }
    void restingScreensPaintNothing()
    {
        QFETCH(bool, hardware);
        LanguageScope scope(GlobalVariable::Chinese);
        // The readouts refresh once a second, as on the instrument.
        TimeScaleFloor realTime(1.0);
        // A spin box's cursor starts blinking as the screen opens.
        const int flashMs = QApplication::cursorFlashTime();
        // A zero flash time stops the spin box cursor from blinking, so its repaints are not
        // counted as paints at rest.
        QApplication::setCursorFlashTime(0);
        // The guard restores the old flash time even when a failed check returns from the test
        // early.
        const auto restoreFlash
                = qScopeGuard([flashMs] { QApplication::setCursorFlashTime(flashMs); });
        // The hardware rig is always constructed, but it is opened only in the hardware row; the
        // engineering row opens its own DebugRig instead.
        SetDebugRig setRig;
        std::unique_ptr<DebugRig> debugRig;
        QWidget *screen = nullptr;
        if (hardware) {
            screen = setRig.open();
            // The readouts show the board's first temperature report once it
            // came; on a busy machine it may come after the show's paints,
            // and a new reading is a change, not a paint at rest.
            TempCtl *temp = setRig.rig.devices().temp;
            // Waits up to 30 s until the first temperature is nonzero and the label shows it in
            // TempCtl's display form.
            QTRY_VERIFY_WITH_TIMEOUT(temp->GetTemp().temp1 != 0
                                             && setRig.ui()->label_PT100->text()
                                                     == TempCtl::displayText(temp->GetTemp().temp1),
                                     30000);
        } else {
            debugRig = std::make_unique<DebugRig>();
            screen = debugRig->open();
        }
        QVERIFY(screen);
        // The first page is checked here, so the loop below starts at page 1.
        QCOMPARE(idlePaints(screen), 0);
        auto *pages = screen->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        QVERIFY(pages);
        for (int page = 1; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            QVERIFY2(idlePaints(screen) == 0, qPrintable(QStringLiteral("page %1").arg(page)));
        }
        // Tabs are checked only when the screen holds a QTabWidget, and only the first one found.
        if (auto *tabs = screen->findChild<QTabWidget *>()) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                QVERIFY2(idlePaints(screen) == 0, qPrintable(QStringLiteral("tab %1").arg(tab)));
            }
        }
    }

    // Read positioning: 30 latched values, scaled by the FPGA's age, shown from
    // the first value above 549 on.
    void positioningReadout_data()
    {
        QTest::addColumn<QJsonArray>("raw");
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonArray>("version");
        QTest::addColumn<QString>("shown");
        // peak becomes 5000, 30000, 35000 followed by 27 more 5000s, 30 values in all. With type 2
        // and version 301 each raw value is divided by 50: 30000 gives 600, 35000 gives 700 and
        // 5000 gives 100. 600 at index 1 is the first value above 549, so the readout runs from
        // index 1 to index 29, then index 0 last. That is 600, 700, then 28 values of 100.
        QJsonArray peak {5000, 30000, 35000};
        QList<int> rotated {600, 700};
        QJsonArray ramp;
        QList<int> rampValues;
        for (int i = 0; i < 30; ++i) {
            if (i >= 3)
                peak.append(5000);
            // ramp is 0, 50, ..., 1450, which divides down to 0..29. Its largest shown value is
            // 29, so nothing is above 549 and the values stay in order.
            ramp.append(50 * i);
            rampValues << i;
            if (i >= 3)
                rotated << 100;
        }
        rotated << 100; // position 0 last
        QJsonArray flat;
        for (int i = 0; i < 30; ++i)
            flat.append(5000);
        const QList<int> hundreds = QVector<int>(30, 100).toList();
        const QList<int> fourHundreds = QVector<int>(30, 400).toList();
        QTest::newRow("600 first, position 0 last")
                << peak << 2 << QJsonArray {3, 1} << readout(rotated);
        QTest::newRow("none above 549: in order")
                << ramp << 2 << QJsonArray {3, 1} << readout(rampValues);
        QTest::newRow("type 2, version 301") << flat << 2 << QJsonArray {3, 1} << readout(hundreds);
        // Type 2 from version 302 on, and type 1 from version 227 on, show a flat 5000 as 400
        // rather than 100.
        QTest::newRow("type 2, version 302")
                << flat << 2 << QJsonArray {3, 2} << readout(fourHundreds);
        QTest::newRow("type 1, version 226")
                << flat << 1 << QJsonArray {2, 26} << readout(hundreds);
        QTest::newRow("type 1, version 227")
                << flat << 1 << QJsonArray {2, 27} << readout(fourHundreds);
    }
    void positioningReadout()
    {
        QFETCH(QJsonArray, raw);
        QFETCH(int, type);
        QFETCH(QJsonArray, version);
        QFETCH(QString, shown);
        QJsonArray location = raw;
        // The location list is padded with zeros to 60 entries; only the first 30 raw values
        // appear in the expected readouts.
        while (location.size() < 60)
            location.append(0);
        SetDebugRig r({}, {{"type", type}, {"version", version}, {"location", location}});
        QVERIFY2(r.rig.rig.ok(), qPrintable(r.rig.rig.error()));
        // FPGA type and version are set up before open(), since the expected readouts depend on
        // both.
        r.rig.rig.device->setFPGA(type);
        r.rig.rig.mcu->GetLastFPGAVersion();
        r.open();
        // spin(0) holds the disc at exactly 1200 rpm, inside the accepted band.
        r.spin(0);
        // Page 1 holds the correction button.
        r.ui()->stackedWidget->setCurrentIndex(1);
        r.tap(r.ui()->pushButton_correction);
        QVERIFY(r.told.isEmpty());
        QCOMPARE(r.ui()->textEdit->toPlainText(), shown);
    }

    void positioningNeedsTheDiscAtSpeed_data()
    {
        // The accepted band is 1150 to 1250 rpm inclusive: the offsets -50 and 50 pass, while -51
        // and 51 give a motor fault message.
        QTest::addColumn<int>("offset"); // rpm off 1200; -1200: the motor stopped
        QTest::addColumn<QString>("message");
        QTest::newRow("stopped") << -1200 << "请启动电机!";
        QTest::newRow("1149") << -51 << "电机异常!";
        QTest::newRow("1150") << -50 << "";
        QTest::newRow("1250") << 50 << "";
        QTest::newRow("1251") << 51 << "电机异常!";
    }
    void positioningNeedsTheDiscAtSpeed()
    {
        QFETCH(int, offset);
        QFETCH(QString, message);
        LanguageScope lang(GlobalVariable::Chinese);
        // In the stopped row the board gets no speedOffset and spin() is never called, so the
        // motor is not running when the button is tapped.
        SetDebugRig r(offset == -1200 ? QJsonObject() : QJsonObject {{"speedOffset", offset}});
        QVERIFY2(r.rig.rig.ok(), qPrintable(r.rig.rig.error()));
        r.open();
        if (offset != -1200)
            r.spin(offset);
        r.ui()->stackedWidget->setCurrentIndex(1);
        r.tap(r.ui()->pushButton_correction);
        if (message.isEmpty()) {
            QVERIFY(r.told.isEmpty());
            // On success the text edit holds 30 comma-separated values, one per latched reading.
            QCOMPARE(r.ui()->textEdit->toPlainText().split(',').size(), 30);
        } else {
            QCOMPARE(r.told.size(), 1);
            QVERIFY2(r.told[0].contains(message), qPrintable(r.told[0]));
            // A refusal writes nothing into the text edit.
            QVERIFY(r.ui()->textEdit->toPlainText().isEmpty());
        }
    }

    // The disc turns only with the drawer in and a panel on it; the drawer
    // moves only with the disc still.
    void motorAndDrawerRefusals_data()
    {
        // drawer is the board's drawer state: 1 is out and 0 is in, as the row names show.
        QTest::addColumn<int>("drawer");
        QTest::addColumn<bool>("turning");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("run, drawer out") << 1 << false << "pushButton_run"
                                         << "请关闭舱门!";
        QTest::newRow("run, no panel") << 0 << false << "pushButton_run"
                                       << "请放入盘片!";
        QTest::newRow("forward, no panel") << 0 << false << "pushButton_clock"
                                           << "请放入盘片!";
        QTest::newRow("drawer out, turning") << 0 << true << "pushButton_chamerout"
                                             << "请停止电机转动!";
        QTest::newRow("drawer in, turning") << 0 << true << "pushButton_chamerin"
                                            << "请停止电机转动!";
    }
    void motorAndDrawerRefusals()
    {
        QFETCH(int, drawer);
        QFETCH(bool, turning);
        QFETCH(QString, button);
        QFETCH(QString, message);
        LanguageScope lang(GlobalVariable::Chinese);
        SetDebugRig r({{"drawer", drawer}});
        QVERIFY2(r.rig.rig.ok(), qPrintable(r.rig.rig.error()));
        // Waits up to 20 s until the MCU reports the state given to the board, so the refusal is
        // judged against that state and not against a start-up default.
        QTRY_COMPARE_WITH_TIMEOUT(int(r.rig.rig.mcu->GetChamberState()), drawer, 20000);
        r.open();
        if (turning)
            r.spin(0);
        // The frame count is taken after any spinning, so only frames sent because of the tap are
        // checked.
        const int before = r.rig.framesSoFar();
        auto *b = r.screen->findChild<TVXPushButton *>(button);
        // The button's parent widget is taken to be its page in the stacked widget, and that page
        // is shown before the tap.
        r.ui()->stackedWidget->setCurrentWidget(b->parentWidget());
        r.tap(b);
        QCOMPARE(r.told.size(), 1);
        QVERIFY2(r.told[0].contains(message), qPrintable(r.told[0]));
        // Nothing moved: no run, speed or drawer command went to the board.
        for (const QString &f : r.rig.framesAfterQuiet(before))
            QVERIFY2(!f.startsWith("FC 1D") && !f.startsWith("FC 14") && !f.startsWith("FC 40")
                             && !f.startsWith("FC 41"),
                     qPrintable(f));
    }

    void temperatureOffsetInHundredths()
    {
        // The conversion rounds rather than truncates: 0.29 * 100 is 28.999999999999996 in double
        // precision, so truncation would give 28, but 29 is expected. Negative values keep their
        // sign, so -0.29 gives -29.
        const std::pair<double, int> cases[] = {{-2.5, -250}, {9.0, 900}, {0.29, 29}, {-0.29, -29}};
        for (const auto &c : cases)
            QCOMPARE(SetDebugDialog::offsetHundredths(c.first), c.second);
        // Through the screen: 0.29 reaches the board as 29.
        LanguageScope lang(GlobalVariable::Chinese);
        SetDebugRig r;
        QVERIFY2(r.rig.rig.ok(), qPrintable(r.rig.rig.error()));
        r.open();
        r.ui()->doubleSpinBox_tempadjust->setValue(9.5);
        // 9.5 is clamped to 9.0, the spin box's maximum.
        QCOMPARE(r.ui()->doubleSpinBox_tempadjust->value(), 9.0);
        r.ui()->doubleSpinBox_tempadjust->setValue(0.29);
        const int before = r.rig.framesSoFar();
        r.tap(r.ui()->pushButton_Tempadjust_hand);
        QVERIFY(r.told.value(0).contains(QStringLiteral("是否进行温度校正?")));
        // 0x1D is 29, the hundredths value of 0.29; the frames sent after the tap are searched
        // until it appears.
        QTRY_VERIFY(r.rig.frames().mid(before).join('|').contains(QStringLiteral("FC 3D 00 1D")));
    }

    // Save: ir and IR_threshold change and nothing else, whatever was stored
    // after the screen opened; a collection time-out stores nothing.
    void saveConfiguration_data()
    {
        QTest::addColumn<bool>("stalled");
        QTest::addColumn<bool>("refused"); // the settings store refuses to write
        QTest::newRow("collected") << false << false;
        QTest::newRow("collection timed out") << true << false;
        QTest::newRow("store refuses") << false << true;
    }
    void saveConfiguration()
    {
        QFETCH(bool, stalled);
        QFETCH(bool, refused);
        LanguageScope lang(GlobalVariable::Chinese);
        SetDebugRig r({}, {{"stallCounter", stalled}});
        QVERIFY2(r.rig.rig.ok(), qPrintable(r.rig.rig.error()));
        CfgSettingIni *optics = r.rig.rig.optics.get();
        // Baselines are stored before the screen opens: ir 40 and two wavelength lists in the MCU
        // config, and IR_threshold 1, ir 33 and two more lists in the factory data. The checks
        // below use them to tell which values the save changed.
        McuCfg cfg = optics->getMcucfg();
        cfg.ir = 40;
        cfg.wl1id = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        cfg.wl2id = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
        QVERIFY(optics->setMcucfg(cfg, optics->getMcucfg()));
        FacInf fac = optics->getFacInf();
        fac.IR_threshold = 1;
        fac.ir = 33;
        fac.wl1id = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
        fac.wl2id = {31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
        QVERIFY(optics->setFacInf(
                fac,
                {CfgSettingIni::factoryKey("IR_threshold"), CfgSettingIni::factoryKey("ir"),
                 CfgSettingIni::factoryKey("wl1id"), CfgSettingIni::factoryKey("wl2id")}));
        // The IR error flag is set to 3 so the test can see whether the save clears it.
        r.rig.rig.device->setCheckirerr(3);
        r.open();
        QCOMPARE(r.ui()->spinBox_ir->value(), 40);
        cfg.wl340 = 99; // stored by another screen meanwhile
        // This value is written after the screen has read the config. The save must keep wl340 at
        // 99, so it cannot write back the whole config as it was when the screen opened.
        QVERIFY(optics->setMcucfg(cfg, optics->getMcucfg()));
        r.ui()->spinBox_ir->setValue(77);
        r.ui()->stackedWidget->setCurrentIndex(1);
        // The stored bytes are kept so the file can be put back after the refused row.
        QFile file(QStringLiteral("./CfgSetting.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        file.close();
        // With a directory at the file's path, writing the settings fails.
        if (refused) { // a directory in the file's place
            QVERIFY(QFile::remove(file.fileName()));
            QVERIFY(QDir().mkdir(file.fileName()));
        }
        r.tap(r.ui()->pushButton_save);
        const McuCfg after = optics->getMcucfg();
        const FacInf facAfter = optics->getFacInf();
        if (refused) {
            // The file is restored before any outcome is asserted, so a failing check does not
            // leave the directory behind.
            QVERIFY(QDir().rmdir(file.fileName()));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(stored) == stored.size());
            file.close();
        }
        if (stalled || refused) {
            QVERIFY(r.told.value(0).contains(refused ? QStringLiteral("保存失败!")
                                                     : QStringLiteral("故障码：0214!")));
            // After a failed or timed-out save, ir, IR_threshold and the IR error flag all keep
            // their earlier values.
            QCOMPARE(after.ir, quint16(40));
            QCOMPARE(facAfter.IR_threshold, quint16(1));
            QCOMPARE(r.rig.rig.device->getCheckirerr(), 3);
            return;
        }
        QVERIFY(r.told.value(0).contains(QStringLiteral("保存成功!")));
        McuCfg expected = cfg;
        expected.ir = 77;
        QCOMPARE(after.ir, quint16(77));
        QCOMPARE(after.wl340, quint8(99));
        QCOMPARE(after.wl1id, expected.wl1id);
        QCOMPARE(after.wl2id, expected.wl2id);
        QCOMPARE(after.cuv_t, expected.cuv_t);
        QCOMPARE(after.xdelay, expected.xdelay);
        // IR_threshold only has to differ from 1; its new value is not pinned.
        QVERIFY(facAfter.IR_threshold != 1);
        QCOMPARE(facAfter.ir, quint16(33));
        QCOMPARE(facAfter.wl1id, fac.wl1id);
        QCOMPARE(facAfter.wl2id, fac.wl2id);
        // A successful save clears the IR error flag from 3 to 0.
        QCOMPARE(r.rig.rig.device->getCheckirerr(), 0);
    }

    // Over optical data that does not read whole the save stores nothing and
    // names the screen that saves the whole set.
    void saveOverDamagedOpticalData_data()
    {
        // A null array selects the instrument's own file. Empty and null arrays are told apart by
        // isNull().
        QTest::addColumn<QByteArray>("content"); // null: the instrument's own, damaged below
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("a level unreadable") << QByteArray("[mcucfg]\nwl340=abc\n");
        QTest::newRow("cuv_t missing, xdelay abc") << QByteArray();
    }
    void saveOverDamagedOpticalData()
    {
        QFETCH(QByteArray, content);
        LanguageScope lang(GlobalVariable::Chinese);
        SetDebugRig r;
        QVERIFY2(r.rig.rig.ok(), qPrintable(r.rig.rig.error()));
        CfgSettingIni *optics = r.rig.rig.optics.get();
        QFile file(QStringLiteral("./CfgSetting.ini"));
        if (content.isNull()) { // the lamp levels read, two lamp values do not
            QVERIFY(file.open(QIODevice::ReadOnly));
            content = file.readAll();
            file.close();
            // Only the text from [mcucfg] on is edited. It loses the line cuv_t=60 and has
            // xdelay=510 turned into xdelay=abc. The check after the edit confirms that the
            // expected xdelay line was there to replace.
            const int working = content.indexOf("[mcucfg]");
            QVERIFY(working >= 0);
            content = content.left(working)
                    + content.mid(working)
                              .replace("cuv_t=60\n", "")
                              .replace("xdelay=510\n", "xdelay=abc\n");
            QVERIFY(content.contains("xdelay=abc"));
        }
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();
        // Reloading makes the optics settings read the damaged file before the screen opens.
        optics->reloadIni();
        r.rig.rig.device->setCheckirerr(3);
        r.open();
        r.ui()->spinBox_ir->setValue(77);
        r.ui()->stackedWidget->setCurrentIndex(1);
        r.tap(r.ui()->pushButton_save);
        QVERIFY2(r.told.value(0).contains(QStringLiteral("请在工程界面重新保存光学参数")),
                 qPrintable(r.told.join('|')));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must be byte-for-byte what was written, so the refused save stored nothing. The
        // unchanged flag of 3 shows the same.
        QCOMPARE(file.readAll(), content);
        QCOMPARE(r.rig.rig.device->getCheckirerr(), 3);
    }

    // The LED test halts a turning disc first; a board that falls silent
    // meanwhile ends it with its fault instead of holding the screen.
    void ledTestOnASilentBoard()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        SetDebugRig r;
        QVERIFY2(r.rig.rig.ok(), qPrintable(r.rig.rig.error()));
        r.open();
        r.spin(0);
        // The board falls silent as the halt reaches it: until then it reports
        // as a live board does, however long the tap takes to come.
        const QByteArray halt = r.rig.rig.motor->syncBLDC_Halt();
        // The board pointer is captured instead of the rig so the lambda needs only the board and
        // the halt bytes.
        auto *board = &r.rig.rig.board;
        const QMetaObject::Connection silence = connect(
                r.rig.rig.link.get(), &Comdata::frameWritten, this,
                [board, halt](const QByteArray &bytes) {
                    if (bytes == halt)
                        board->event(QJsonObject {{"event", "silent"}});
                },
                Qt::DirectConnection);
        // The guard is declared after the rig, so it is destroyed first and the connection is gone
        // before the board is.
        const auto unhook = qScopeGuard([silence] { disconnect(silence); });
        // Page 2 holds the LED button.
        r.ui()->stackedWidget->setCurrentIndex(2);
        const int before = r.rig.framesSoFar();
        r.tap(r.ui()->pushButton_LED);
        // QTRY is used because the fault message may come after tap() has returned.
        QTRY_COMPARE(r.told.size(), 1);
        QVERIFY2(r.told.first().contains(QStringLiteral("故障码：0303!")),
                 qPrintable(r.told.join('|')));
        const QStringList sent = r.rig.frames().mid(before);
        // The sent frames are the exact texts recorded after `before`, matched whole.
        QVERIFY2(sent.contains(QStringLiteral("FC 10 00 00 0C")), qPrintable(sent.join('|')));
        // The drawer does not go out under a disc that may still turn.
        QVERIFY2(sent.filter(QRegularExpression("^FC 41 ")).isEmpty(), qPrintable(sent.join('|')));
    }

    // A drawer that does not open ends the LED test with the code of a drawer
    // that did not open, the one its log line gives.
    void ledTestOnADrawerThatDoesNotOpen()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        DrawerFaultLog log;
        SetDebugRig r(QJsonObject {{"drawerFails", true}});
        QVERIFY2(r.rig.rig.ok(), qPrintable(r.rig.rig.error()));
        r.open();
        r.ui()->stackedWidget->setCurrentIndex(2);
        r.tap(r.ui()->pushButton_LED);
        QTRY_COMPARE_WITH_TIMEOUT(r.told.size(), 1, 60000);
        // The code is taken from the drawer log line, and the message must name that same code.
        const QString code = log.code(true);
        QVERIFY2(!code.isEmpty(), qPrintable(log.lines().join('|')));
        QVERIFY2(r.told.first().contains(QStringLiteral("故障码：%1!").arg(code)),
                 qPrintable(r.told.join('|')));
    }

    void backKeyLockedWhileTheKeypadShows()
    {
        // Installing the number input context makes a tap on a spin box open the keypad panel.
        installNumberInputContext();
        SetDebugRig r;
        QVERIFY2(r.rig.rig.ok(), qPrintable(r.rig.rig.error()));
        r.open();
        QVERIFY(r.ui()->pushButton_Back->isEnabled());
        windowTap(r.ui()->doubleSpinBox_tempadjust);
        // While the keypad shows, the back key is disabled and shows the bubutton_x picture.
        QTRY_VERIFY(!r.ui()->pushButton_Back->isEnabled());
        QCOMPARE(r.ui()->pushButton_Back->getPicName(), QStringLiteral(":/images/bubutton_x"));
        emit g_ic->panelhide();
        // The back key is checked again at once, without waiting, after the panel's hide signal is
        // emitted.
        QVERIFY(r.ui()->pushButton_Back->isEnabled());
    }

    void pagesAreLookedAt()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        SetDebugRig r;
        QVERIFY2(r.rig.rig.ok(), qPrintable(r.rig.rig.error()));
        SetDebugDialog *screen = r.open();
        for (int page = 0; page < 4; ++page) {
            // Page 0 is shown at open; each right tap is expected to move one page, up to page 3.
            while (r.ui()->stackedWidget->currentIndex() < page)
                windowTap(r.ui()->pushButton_right);
            QCOMPARE(r.ui()->stackedWidget->currentIndex(), page);
            VK7_LOOK(screen, QStringLiteral("setdebug_page%1").arg(page));
            grabToPng(screen, QStringLiteral("setdebug_page%1").arg(page));
            // The left key is disabled only on page 0 and the right key only on page 3.
            QCOMPARE(r.ui()->pushButton_left->isEnabled(), page != 0);
            QCOMPARE(r.ui()->pushButton_right->isEnabled(), page != 3);
        }
        // The back key must emit finsh exactly once and hide the screen.
        QSignalSpy finished(screen, &SetDebugDialog::finsh);
        windowTap(r.ui()->pushButton_Back);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!screen->isVisible());
    }
};

VK7_TEST(tst_SetDebugScreen)
#include "tst_setdebugscreen.moc"
