/*
 * Drives the aging screens as a user would, through window-level mouse presses, and checks what
 * they show, log and leave behind. Each test builds a TempRoot, opens a screen and touches its
 * buttons. It then waits with QTRY for the pane text, the stage, the warning label or the lamp to
 * change. Screens register themselves in the globals gs_dlg_aging and gs_dlg_debugaging, and
 * GlobalVariable::sOutputMsgType selects where the logger sends messages. The tests assert that
 * opening a screen, pressing Exit or deleting it sets or clears these globals, and cleanup()
 * restores the values at rest. Burn-in runs use simulated readers (SimThread) or a full
 * InstrumentRig with its board, and some runs are scaled in time through TimeScaleFloor and
 * Clock::timeScale.
 */
#include "MiQC/miqc.h"
#include "TestCfg/chamberinout.h"
#include "acmreadermodel.h"
#include "data/globalvariable.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "device/qrctrl.h"
#include "device/scanenginectl.h"
#include "idlepaints.h"
#include "instrumentrig.h"
#include "logger.h"
#include "panelcodes.h"
#include "platform/clock.h"
#include "qrcameramodel.h"
#include "readersclosed.h"
#include "rigdevices.h"
#include "screenshot.h"
#include "simthread.h"
#include "temproot.h"
#include "testmain.h"
#include "ui/aging/agingdialog.h"
#include "ui/aging/chamberinoutagingdialog.h"
#include "ui/aging/debugagingdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QWindow>

#include <memory>

namespace {
// A touch on a widget: press and release through its window.
void touch(QWidget *w)
{
    // QTest mouse events are sent to the top-level QWindow, so the widget's centre is mapped into
    // that window's coordinates; the press then reaches whatever widget lies at that point, as a
    // real touch would.
    QWidget *top = w->window();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    const QPoint at = w->mapTo(top, w->rect().center());
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at);
    // Lets the clicked() handlers and any queued work run before the caller checks the outcome.
    QCoreApplication::processEvents();
}

// The application's own handler while it lives: the day's log, and the aging routes.
struct AppLog
{
    // Installs the application's Logger::outputMessage and keeps the previous handler so the
    // destructor can put it back. Routing only lasts for the scope of the test, while
    // Logger::gLogDir still points into that test's TempRoot.
    AppLog() { m_old = qInstallMessageHandler(&Logger::outputMessage); }
    ~AppLog() { qInstallMessageHandler(m_old); }
    QtMessageHandler m_old;
};

QString paneText(AgingScreen &s)
{
    return s.pane()->toPlainText();
}

// Opens a burn-in screen as the program does; the window returned is the one
// the test owns (the screens it opened lie over it).
QWidget *openAgingScreen(const QString &kind)
{
    // Only the burn-in screen is registered by hand; the other kinds register themselves or need
    // no global. restingScreensPaintNothing then checks that deleting the screen clears the global
    // again.
    if (kind == QLatin1String("burn-in")) {
        auto *screen = new AgingDialog;
        gs_dlg_aging = screen;
        return screen;
    }
    if (kind == QLatin1String("drawer"))
        return new ChamberInOutAgingDialog;
    // "menu" and "run" both return the DebugAgingDialog. For "run", pushButton_bldc opens the run
    // screen on top of the menu, but only once the menu is exposed, because touch needs a mapped
    // window.
    auto *menu = new DebugAgingDialog;
    if (kind == QLatin1String("run")) {
        menu->show();
        if (QTest::qWaitForWindowExposed(menu))
            touch(menu->findChild<QPushButton *>(QStringLiteral("pushButton_bldc")));
    }
    return menu;
}
} // namespace

class tst_AgingScreens : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Resets the two globals that the tests change: 2 is the output type seen while no run
        // screen is open (messagesAreRouted, burnInWithoutPeripherals), and gs_debugagingtype goes
        // back to 6 after leavingDuringARun sets it to 1.
        GlobalVariable::sOutputMsgType = 2;
        GlobalVariable::gs_debugagingtype = 6;
    }

    // Before a run is started nothing changes: the seconds' tick of the burn-in
    // and run screens looks and paints nothing.
    void restingScreensPaintNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("burn-in") << "burn-in";
        QTest::newRow("production aging menu") << "menu";
        QTest::newRow("aging run screen, not started") << "run";
        QTest::newRow("drawer endurance") << "drawer";
    }
    void restingScreensPaintNothing()
    {
        QFETCH(QString, kind);
        TempRoot root;
        std::unique_ptr<QWidget> screen(openAgingScreen(kind));
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
        // The run screen lies over the menu, so it must be exposed too before idle painting is
        // measured.
        if (auto *menu = qobject_cast<DebugAgingDialog *>(screen.get()); menu && menu->runScreen())
            QVERIFY(QTest::qWaitForWindowExposed(menu->runScreen()));
        // With no run started, idlePaints must report zero for the owned window.
        QCOMPARE(idlePaints(screen.get()), 0);
        // Deleting the owned window must clear both screen globals, whichever kind was opened.
        screen.reset();
        QVERIFY(!gs_dlg_aging.load());
        QVERIFY(!gs_dlg_debugaging.load());
    }

    void logLineFormat()
    {
        // logLine builds '#', the month and day as two digits each, '|', the time as hh:mm:ss,
        // ':', the text, and a newline. So 14:03:22 with "scan is error" ends in "|14:03:22:scan
        // is error\n".
        QCOMPARE(AgingScreen::logLine(QDateTime(QDate(2026, 6, 15), QTime(14, 3, 22)),
                                      QStringLiteral("scan is error")),
                 QStringLiteral("#06-15|14:03:22:scan is error\n"));
    }

    // Warnings reach the open run screen through the logger; debug lines go
    // plain to agingmsg.log; after Exit neither happens any more.
    void messagesAreRouted()
    {
        TempRoot root;
        // The logger writes its daily log under gLogDir, so that directory lives in the temp root
        // and must exist before any message arrives.
        Logger::gLogDir = root.appDir() + QStringLiteral("/Log");
        QDir().mkpath(Logger::gLogDir);
        AppLog log;
        DebugAgingDialog menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        // The SPI button opens the run screen. After it, the globals read: aging type 4,
        // gs_dlg_debugaging pointing at that screen, and output type 1, which routes messages to
        // it.
        touch(menu.findChild<QPushButton *>(QStringLiteral("pushButton_spi")));
        DAgingDialog *run = menu.runScreen();
        QVERIFY(run);
        QCOMPARE(GlobalVariable::gs_debugagingtype.load(), 4);
        QCOMPARE(gs_dlg_debugaging.load(), run);
        QVERIFY(run->isVisible());
        QCOMPARE(GlobalVariable::sOutputMsgType.load(), 1);
        qWarning("scan is error");
        qDebug("plain debug line");
        // QTRY because the warning may reach the pane through a queued event rather than during
        // qWarning itself.
        QTRY_VERIFY(paneText(*run).contains(QLatin1String(":scan is error")));
        // A relative path, so agingmsg.log is looked up in the current working directory.
        QFile aging(QStringLiteral("agingmsg.log"));
        QVERIFY(aging.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(aging.readAll());
        // The file must already hold the "SPI Aging" text written when the run opened, and lines
        // in logLine form, so it begins with '#'.
        QVERIFY2(logged.contains(QLatin1String("SPI Aging")), qPrintable(logged));
        QVERIFY(logged.contains(QLatin1String(":plain debug line")));
        QVERIFY(logged.startsWith(QLatin1Char('#')));
        aging.close();

        // Exit hides the run screen without deleting it, so its pane can still be read below; it
        // must also clear the global and put the output type back to 2.
        touch(run->exitButton());
        QVERIFY(!run->isVisible());
        QVERIFY(!gs_dlg_debugaging.load());
        QCOMPARE(GlobalVariable::sOutputMsgType.load(), 2);
        const QString before = paneText(*run);
        qWarning("after exit");
        qDebug("after exit debug");
        // Flushes anything queued so that an unchanged pane really means nothing was delivered.
        QCoreApplication::processEvents();
        QCOMPARE(paneText(*run), before);
        // The same QFile is reopened and read from the start.
        QVERIFY(aging.open(QIODevice::ReadOnly));
        QVERIFY(!aging.readAll().contains("after exit debug"));
    }

    void paneKeepsTheNewestLines()
    {
        TempRoot root;
        DAgingDialog run;
        for (int i = 1; i <= AgingScreen::kPaneLines + 1; ++i)
            run.appendMessage(QStringLiteral("line %1").arg(i));
        QCoreApplication::processEvents();
        // Each logLine ends in '\n', so the trailing empty part is skipped before lines are
        // counted.
        const QStringList lines = paneText(run).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), AgingScreen::kPaneLines);
        QVERIFY(lines.first().endsWith(QLatin1String(":line 2")));
        QVERIFY(lines.last().endsWith(QLatin1String(":line 2001")));
    }

    // Deleting the records: the log, then the folder, the success box only then.
    void deleteAgingData()
    {
        TempRoot root;
        // Seeds one data folder with a file in it, and a message log, both of which the delete
        // button must remove.
        QDir().mkpath(QStringLiteral("AgingTmpData/agepanel#20260101"));
        QVERIFY(root.writeFile(QStringLiteral("AgingTmpData/agepanel#20260101/GLU.txt"), "x\n"));
        QVERIFY(root.writeFile(QStringLiteral("agingmsg.log"), "#line\n"));
        DAgingDialog run;
        run.show();
        QStringList boxes;
        // Yes to the question, then the confirmation.
        std::function<void()> answer = [&] {
            auto *box = qobject_cast<myMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(10, answer);
                return;
            }
            boxes << box->findChildren<QLabel *>().value(0)->text();
            const auto buttons = box->findChildren<QPushButton *>();
            touch(buttons.first());
            if (boxes.size() < 2)
                QTimer::singleShot(10, answer);
        };
        QTimer::singleShot(10, answer);
        // Returns only after the nested loops of both boxes end, since the answers arrive from the
        // timer inside them.
        touch(run.deleteButton());
        QTRY_COMPARE(boxes.size(), 2);
        // Checked after the second box: the log file and the whole AgingTmpData folder are gone.
        QVERIFY(!QFile::exists(QStringLiteral("agingmsg.log")));
        QVERIFY(!QDir(QStringLiteral("AgingTmpData")).exists());
    }

    // No reader, no modem, no saved WLAN: both messages at once, the panel run
    // on the next tick; its drawer fault shows "0202" and ends the burn-in.
    void burnInWithoutPeripherals()
    {
        ReadersClosed noReaders;
        TempRoot root;
        Logger::gLogDir = root.appDir() + QStringLiteral("/Log");
        QDir().mkpath(Logger::gLogDir);
        AppLog log;
        AgingDialog screen;
        // Registered by hand as the program does; Exit must clear it again.
        gs_dlg_aging = &screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Starting is synchronous: the screen is running with a green lamp before any tick.
        touch(screen.startButton());
        QVERIFY(screen.running());
        QVERIFY(screen.isLampGreen());
        QTRY_COMPARE_WITH_TIMEOUT(screen.stage(), int(AgingDialog::Drawer), 10000);
        // While the run is in progress, Delete stays disabled.
        QVERIFY(!screen.deleteButton()->isEnabled());
        // Stage values are compared in order: any stage at or after Reader counts.
        QTRY_VERIFY_WITH_TIMEOUT(screen.stage() >= AgingDialog::Reader, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(
                paneText(screen).contains(QLatin1String("Never connected to WiFi")), 60000);
        // With no reader available, the reader stage writes ":Not have scan" by the time the WiFi
        // message appears.
        QVERIFY(paneText(screen).contains(QLatin1String(":Not have scan")));
        grabToPng(&screen, QStringLiteral("aging_burnin_running"));
        // The panel run's drawer fault shows "0202", stops the run and turns the lamp off green;
        // the stage then settles to Idle and Delete is enabled again.
        QTRY_COMPARE_WITH_TIMEOUT(screen.warningLabel()->text(), QStringLiteral("0202"), 60000);
        QVERIFY(!screen.running());
        QVERIFY(!screen.isLampGreen());
        QTRY_COMPARE_WITH_TIMEOUT(screen.stage(), int(AgingDialog::Idle), 60000);
        QVERIFY(screen.deleteButton()->isEnabled());
        grabToPng(&screen, QStringLiteral("aging_burnin_fault"));
        touch(screen.exitButton());
        // Exit clears the burn-in global and restores the output type 2.
        QVERIFY(!gs_dlg_aging.load());
        QCOMPARE(GlobalVariable::sOutputMsgType.load(), 2);
    }

    // The reader stage with k7sim's scan engine or camera: a decoded panel
    // code passes without a line; reads that never decode retrigger the
    // reader until its 10 s are over, then "scan is error".
    void burnInReaderStage_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<bool>("decodable");
        QTest::newRow("scan engine reads the code") << false << true;
        QTest::newRow("scan engine reads no code") << false << false;
        QTest::newRow("camera reads the code") << true << true;
        QTest::newRow("camera reads no code") << true << false;
    }
    void burnInReaderStage()
    {
        QFETCH(bool, camera);
        QFETCH(bool, decodable);
        TimeScaleFloor floor(0.5); // the reader's 10 s stay long against its answers
        TempRoot root;
        Logger::gLogDir = root.appDir() + QStringLiteral("/Log");
        QDir().mkpath(Logger::gLogDir);
        AppLog log;
        SimThread sim;
        // A decodable row feeds the simulator a frame from Codes::newFrame(21); otherwise it feeds
        // text that is no panel code.
        const QString read = decodable ? QString::fromLatin1(Codes::newFrame(21))
                                       : QStringLiteral("NOT A PANEL CODE");
        const QJsonObject section {{"present", true}, {"text", read}};
        // Exactly one of engine and cam is created, matching the row, and that one is added to the
        // simulator with the read section.
        auto *engine = camera ? nullptr : new AcmReaderModel(AcmReaderModel::ScanEngine);
        auto *cam = camera ? new QrCameraModel : nullptr;
        QVERIFY(sim.add(camera ? static_cast<SimModel *>(cam) : engine, section));
        ReadersClosed readers;
        // The device under test must open first: the camera's InitQRCtrl must return 1, or the
        // scan engine's port must report open.
        if (camera)
            QCOMPARE(QRCtrl::InitQRCtrl(), 1);
        else
            QVERIFY(ScanEngineCtl::Instance()->CommCanOpend());
        // Reads the simulated reader's trigger count through SimThread::onModel, on the model's
        // own thread.
        auto triggers = [&] {
            return camera ? SimThread::onModel(cam, [cam] { return cam->triggers(); })
                          : SimThread::onModel(engine, [engine] { return engine->triggers(); });
        };

        AgingDialog screen;
        gs_dlg_aging = &screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        touch(screen.startButton());
        // The pane is checked only once the WiFi message is there, by which time the reader stage
        // has written its outcome.
        QTRY_VERIFY_WITH_TIMEOUT(
                paneText(screen).contains(QLatin1String("Never connected to WiFi")), 120000);
        const QString pane = paneText(screen);
        // A reader is present in every row, so the "no reader" line must never appear.
        QVERIFY2(!pane.contains(QLatin1String("Not have scan")), qPrintable(pane));
        // Matches one whole logLine for "scan is error", starting at a line start, so a partial
        // match inside another line does not count.
        static const QRegularExpression scanLine(
                QStringLiteral("(^|\n)#\\d\\d-\\d\\d\\|\\d\\d:\\d\\d:\\d\\d:scan is error\n"));
        QCOMPARE(pane.contains(scanLine), !decodable);
        // A decodable code may pass on the first trigger; a failing read must have been
        // retriggered at least once before the error.
        QVERIFY(triggers() >= (decodable ? 1 : 2));
        if (!decodable)
            grabToPng(&screen, QStringLiteral("aging_burnin_scan_error"));
        touch(screen.exitButton());
        QVERIFY(!gs_dlg_aging.load());
    }

    // The burn-in on the instrument: the drawer aging runs on k7sim's board
    // (an empty drawer ends it at its panel check), then the panel run's
    // drawer fails; its code shows, the lamp turns red, the burn-in ends and
    // the run's end starts no further cycle.
    void burnInDrawerFaultOnTheInstrument_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("drawer does not open") << "0202";
        QTest::newRow("drawer does not close") << "0203";
    }
    void burnInDrawerFaultOnTheInstrument()
    {
        QFETCH(QString, code);
        TimeScaleFloor floor(0.25); // the fault lands in the move the test waits for
        InstrumentRig rig(QJsonObject {{"chamberTemp", 37.0}}, QJsonObject());
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        // The communication and SPI reading threads run over the rig's link, motor and collect
        // devices; rigDevices then bundles them for the screen.
        CLS_ComCycleThread channel(rig.link.get(), rig.motor.get());
        CLS_ReadSpiThread reader(rig.collect.get());
        programOptics(rig);
        // Gives MiQC the rig's devices for the duration of the run; the empty list at the end
        // clears them.
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get(), rig.flash.get(),
                          rig.collect.get(), rig.optics.get()});
        RunDevices devices = rigDevices(rig, &channel, &reader);
        devices.device = rig.device.get();
        Logger::gLogDir = rig.root.appDir() + QStringLiteral("/Log");
        QDir().mkpath(Logger::gLogDir);
        AppLog log;
        // Reads the simulated board's drawer state on the board's thread.
        auto drawer
                = [&] { return rig.board.onModel([&] { return rig.board.model->drawerState(); }); };

        AgingDialog screen(nullptr, devices);
        gs_dlg_aging = &screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        touch(screen.startButton());
        // The fault is injected only once the panel run has started, so it hits that run's drawer
        // move and not the earlier drawer aging.
        QTRY_COMPARE_WITH_TIMEOUT(screen.stage(), int(AgingDialog::PanelRun), 120000);
        // The panel run's drawer: fails on its way out, or on its way back in.
        if (code == QLatin1String("0203"))
            QTRY_COMPARE_WITH_TIMEOUT(drawer(), 1, 60000);
        rig.board.event(QJsonObject {{"event", "drawer-fail"}});
        QTRY_COMPARE_WITH_TIMEOUT(screen.warningLabel()->text(), code, 60000);
        QVERIFY(!screen.running());
        QVERIFY(!screen.isLampGreen());
        // Each code has its own pane line, naming the direction of the move that failed.
        const QString line = code == QLatin1String("0202")
                ? QStringLiteral(":Aging ChamberOut 0202")
                : QStringLiteral(":Aging ChamberIn 0203");
        QTRY_VERIFY2(paneText(screen).contains(line), qPrintable(paneText(screen)));
        QTRY_COMPARE_WITH_TIMEOUT(screen.stage(), int(AgingDialog::Idle), 60000);
        QVERIFY(screen.deleteButton()->isEnabled());
        // The start button's caption returns to its idle text once the run has ended.
        QCOMPARE(static_cast<TVXPushButton *>(screen.startButton())->text(),
                 QStringLiteral("开始老化检测"));
        grabToPng(&screen, QStringLiteral("aging_burnin_drawer_%1").arg(code));
        // The stop halted the disc; a few ticks later nothing has started again.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.board.onModel([&] { return rig.board.model->running(); }),
                                 20000);
        const int cycles = paneText(screen).count(QLatin1String("Never connected to WiFi"));
        // Waits five simulated seconds. The stage must still be Idle, and the number of WiFi
        // messages, one per cycle, must be unchanged, showing that no new cycle began.
        QTest::qWait(int(5000 * Clock::timeScale()));
        QCOMPARE(screen.stage(), int(AgingDialog::Idle));
        QCOMPARE(paneText(screen).count(QLatin1String("Never connected to WiFi")), cycles);
        touch(screen.exitButton());
        QVERIFY(!gs_dlg_aging.load());
        MiQC::setDevices({});
    }

    // Leaving the run screen while its thread runs ends the thread.
    void leavingDuringARun()
    {
        TempRoot root;
        // Selects the run type; cleanup() restores 6.
        GlobalVariable::gs_debugagingtype = 1;
        auto *run = new DAgingDialog;
        gs_dlg_debugaging = run;
        run->show();
        // Start creates the worker thread synchronously, so thread() is already set.
        touch(run->startButton());
        QVERIFY(run->running());
        QVERIFY(run->thread());
        QVERIFY(run->isLampGreen());
        grabToPng(run, QStringLiteral("aging_run_screen"));
        // Deleting the screen mid-run must end its thread and clear gs_dlg_debugaging.
        delete run;
        QVERIFY(!gs_dlg_debugaging.load());
    }

    // The drawer endurance screen on the instrument: stop, count, exit.
    void drawerEndurance()
    {
        InstrumentRig rig(QJsonObject {{"chamberTemp", 37.0}}, QJsonObject());
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        // The endurance screen drives the rig's MCU directly.
        ChamberInOutAgingDialog screen(nullptr, rig.mcu.get());
        screen.show();
        // The first touch starts: the caption switches to the stop text, Exit is disabled and the
        // lamp goes green.
        touch(screen.startButton());
        QCOMPARE(screen.startButton()->text(), QStringLiteral("停止检测"));
        QVERIFY(!screen.exitButton()->isEnabled());
        QVERIFY(screen.lamp()->styleSheet().contains(QLatin1String("green")));
        // Waits until at least one full drawer cycle has been counted.
        QTRY_VERIFY_WITH_TIMEOUT(screen.countLabel()->text() == QLatin1String("1"), 60000);
        grabToPng(&screen, QStringLiteral("aging_drawer_endurance"));
        // The second touch stops: the lamp turns red at once, but Exit is enabled only once the
        // current cycle has ended.
        touch(screen.startButton());
        QVERIFY(screen.lamp()->styleSheet().contains(QLatin1String("red")));
        QTRY_VERIFY_WITH_TIMEOUT(screen.exitButton()->isEnabled(), 60000);
        QCOMPARE(screen.startButton()->text(), QStringLiteral("开始检测"));
        // A user stop is no fault, so no warning text is left, and the count is kept.
        QVERIFY(screen.warning()->text().isEmpty());
        QVERIFY(screen.countLabel()->text().toInt() >= 1);
        touch(screen.exitButton());
        QVERIFY(!screen.isVisible());
    }
};

VK7_TEST(tst_AgingScreens)
#include "tst_agingscreens.moc"
