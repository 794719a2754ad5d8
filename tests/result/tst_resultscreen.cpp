/*
 * Drives the check result screen against a simulated instrument: each test builds a Screen, opens
 * a CheckResultDialog on results made from an item list, then checks stored rows, the thermal
 * printout, the drawer phases and the dialogs it raised. Screen resets every GlobalVariable the
 * dialog reads and routes each modal window through a runner that records it in `shown` and
 * answers it. The runner answers a TipDialog with 0, a myMessageBoxtwo with boxAnswer and any
 * other dialog with 1. Teardown deletes the dialog before its ProjectThread, then lifts the global
 * overrides so later tests see the screen's own behaviour.
 */
#include "resultfixture.h"
#include "screenshot.h"
#include "testmain.h"
#include "thermalcapture.h"

#include "CmdComm/boardcommands.h"
#include "CmdComm/spidatathread.h"
#include "MiQC/miqc.h"
#include "TestCfg/projectthread.h"
#include "data/dbrecords.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "dbfixture.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "idlepaints.h"
#include "instrumentrig.h"
#include "languagescope.h"
#include "platform/commandrunner.h"
#include "refrange/referencerangeinterface.h"
#include "rigdevices.h"
#include "settings/devicesettingini.h"
#include "simserialport.h"
#include "timescalefloor.h"
#include "ui/records/reporttablewidget.h"
#include "ui/result/checkresultdialog.h"
#include "ui/result/checkresultdialog_p.h"
#include "ui/result/checkresultlogic.h"
#include "ui/result/tipdialog.h"
#include "ui/result/tipdialog_p.h"
#include "widgets/mymessagebox.h"
#include "windowtap.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>

#include <atomic>

namespace {

// Nineteen items none of which derives another or lies near a critical limit.
const char *const kItems[]
        = {"ALT:30",  "GGT:30",  "ALP:80",   "CK:100",  "LDH:200",   "AMY:80", "UA:300",
           "GLU:5.5", "TG:1.2",  "CHOL:4.5", "TBIL:10", "P:1.2",     "CO2:25", "Mg2+:0.9",
           "Na+:140", "Cl-:100", "Ca2+:2.3", "AST:30",  "a-HBDH:150"};

// Joins the first n entries of kItems with commas, so n must lie in 0..19, the array's size;
// items(3) gives "ALT:30,GGT:30,ALP:80".
QString items(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QLatin1String(kItems[i]);
    return out.join(QLatin1Char(','));
}

// Joins the text of every QLabel under the dialog with '|', so `shown` keeps a box's visible
// wording for later substring checks.
QString textsOf(QDialog &d)
{
    QStringList out;
    for (QLabel *l : d.findChildren<QLabel *>())
        out << l->text();
    return out.join(QLatin1Char('|'));
}

// The whole instrument on a fresh root, one check's state in GlobalVariable,
// k7sim's thermal printer, and every modal window answered and written down.
struct Screen
{
    // drawerMs goes to the rig as the simulated drawer's travel time;
    // restsOnEveryPageAndWhileTheDrawerMoves passes 5000 so the drawer is still moving when it
    // checks.
    explicit Screen(int language = GlobalVariable::Chinese, int drawerMs = 600)
        : rig(QJsonObject {{"drawerMs", drawerMs}}, QJsonObject())
        , lang(language)
    {
        // Settings are read again, so each Screen starts from the settings as stored rather than
        // from values a previous test left in memory.
        DeviceSettingIni::Instance()->reloadIni();
        GlobalVariable::serror = false;
        GlobalVariable::scancel = false;
        GlobalVariable::gs_starupType = 0;
        GlobalVariable::scannertype = 0;
        GlobalVariable::temp_state = 0;
        GlobalVariable::mixok = false;
        GlobalVariable::g_mapCriticalItems.clear();
        GlobalVariable::sanalyzeresult = AnalyzeResult();
        // A fixed analysis time keeps stored records and printouts the same from run to run.
        GlobalVariable::sanalyzeresult.setDateTime(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        GlobalVariable::spanellotindex = {1, QStringLiteral("2612"), 7, QStringLiteral("M"), 0};
        PatientInfo p;
        p.setID(QStringLiteral("P1"));
        p.setName(QStringLiteral("张三"));
        p.setSex(QStringLiteral("male"));
        p.setAge(-1);
        GlobalVariable::spatient = p;
        GlobalVariable::patientvec.clear();
        GlobalVariable::spatientget = PatientGet();
        // MiQC is given the rig's temperature, motor and MCU devices; the destructor hands it an
        // empty list again.
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get()});
        MiQC::setProgramEnd([] {});
        // With the run bits forced to zero no fault code is raised; tests that need one override
        // it with their own bit.
        CheckResultDialog::setRunBitsOverride(true, 0);
        // TipDialog is checked first and recorded as "tip:" plus its code, so tests can compare
        // the exact order of guidance, e.g. {"tip:0239"}.
        CheckResultDialog::setModalRunner([this](QDialog &d) {
            if (auto *tip = qobject_cast<TipDialog *>(&d)) {
                shown << QStringLiteral("tip:") + tip->code();
                if (onTip)
                    onTip(*tip);
                return 0;
            }
            if (qobject_cast<myMessageBoxtwo *>(&d)) {
                shown << QStringLiteral("box2:") + textsOf(d);
                return boxAnswer;
            }
            shown << QStringLiteral("box:") + textsOf(d);
            return 1;
        });
    }
    // The dialog was built on *run, so it must go before run is reset; the static overrides are
    // cleared last so no later test inherits the runner or run bits.
    ~Screen()
    {
        delete screen;
        run.reset();
        CheckResultDialog::setModalRunner(nullptr);
        CheckResultDialog::setRunBitsOverride(false);
        MiQC::setDevices({});
    }

    // Both the rig and the thermal capture must have started, or the test has nothing to drive.
    bool ok() const { return rig.ok() && thermal.ok(); }

    // Called twice in open, once for the ProjectThread and once for the dialog; both sets use the
    // same channel and reader threads.
    RunDevices devices()
    {
        RunDevices d = rigDevices(rig, &channel, &reader);
        return d;
    }

    // The dialog does its storing and printing while it is constructed, which is why tests check
    // phase, records and tables right after this returns.
    CheckResultDialog *open(const QString &list,
                            GlobalVariable::analyzetype type = GlobalVariable::PatientSample)
    {
        // Project and results are both derived from the same list, so the measured values match
        // the panel's items.
        project = ResultFixture::project(list);
        project.panelid = 1;
        results = ResultFixture::run(list);
        run = std::make_unique<ProjectThread>(&project, devices());
        screen = new CheckResultDialog(*run, project, results, type, nullptr, devices(),
                                       thermal.printer.get());
        // The timer starts after construction because the print is queued there; settle measures
        // its delay from this point.
        opened.start(); // after the print was queued
        // Delete-on-close stays off because Screen owns the dialog and deletes it in its
        // destructor; a close would otherwise free it twice.
        screen->setAttribute(Qt::WA_DeleteOnClose, false);
        QObject::connect(screen, qOverload<>(&CheckResultDialog::finished), [this] { ++finished; });
        return screen;
    }
    // The print slot the screen queues as it opens has run (or there was
    // nothing to print): its delay is over and every event due is handled.
    bool settle()
    {
        // The 10 ms delay is scaled by Clock, and the wait allows 30 s beyond it before settle
        // fails.
        constexpr int kPrintDelayMs = 10;
        const int delay = Clock::scaled(kPrintDelayMs);
        return QTest::qWaitFor([this, delay] { return opened.hasExpired(delay); }, delay + 30000)
                && handleDueEvents();
    }
    // The board falls silent; true once the link has read the last frame it
    // sent, so that no report still on the line overwrites a value set next.
    bool silenceBoard()
    {
        // Its last frame: one the link passes on and keeps nothing of.
        const QByteArray last = Comdata::makeFrame(BoardReport::kPassedOn25, 0x51, 0x54);
        // The watch object is the connection's context, so detaching it ends the connection before
        // the lambda's captured locals go out of scope.
        QObject watch;
        // Atomic because the DirectConnection runs the lambda on the link's thread while qWaitFor
        // polls on this one.
        std::atomic<bool> read {false};
        QObject::connect(
                rig.link.get(), &Comdata::receiveFrame, &watch,
                [&](const QByteArray &frame) {
                    if (frame == last)
                        read = true;
                },
                Qt::DirectConnection);
        // The frame is written through the model's serial port before the "silent" event, so it is
        // the last frame the board sends.
        rig.board.onModel([this, &last] {
            rig.board.model->findChild<SimSerialPort *>()->write(last);
            rig.board.model->event(QJsonObject {{"event", "silent"}});
            return true;
        });
        // Waits up to 20 s; false means the last frame never reached the link and later reports
        // might still overwrite values the test sets.
        const bool drained = QTest::qWaitFor([&] { return read.load(); }, 20000);
        rig.link->detachReceiver(&watch);
        return drained;
    }
    // Polls for up to 20 s until the link reports the given drawer state.
    bool drawerState(uchar state)
    {
        return QTest::qWaitFor([&] { return rig.link->chamberState == state; }, 20000);
    }
    // Drawer out and the opening watch done, by the live board.
    bool untilOpen()
    {
        // Phase 2 is the state after the drawer is out and its opening watch has finished; tests
        // call this both after Chamber_Out and on paths that open the drawer without it.
        return QTest::qWaitFor([&] { return screen->phase() == 2; }, 20000);
    }
    // Counts PanelChkResult rows with the given valid flag; in these tests 1 follows a normal
    // result, 2 a fault or pending retest and 3 a cancel.
    int records(int valid)
    {
        return DbFixture::rows(
                       QStringLiteral("select count(*) from PanelChkResult where valid = ?"),
                       {valid})
                .value(0)
                .value(0)
                .toInt();
    }
    // A substring match over every journal line, so "reboot" matches any command line that
    // contains it.
    bool journalHas(const QString &program)
    {
        for (const QString &line : CommandRunner::journal()) {
            if (line.contains(program))
                return true;
        }
        return false;
    }

    // Declared first because channel and reader take pointers from it during their own
    // initialisation.
    InstrumentRig rig;
    // Member initialisers run in declaration order, so rig's link and motor exist when the channel
    // is built.
    CLS_ComCycleThread channel {rig.link.get(), rig.motor.get()};
    CLS_ReadSpiThread reader {rig.collect.get()};
    ThermalCapture thermal;
    LanguageScope lang;
    ProjectInfo project;
    QMap<QString, TestRes> results;
    // Replaced by each open; ownOfSexOther deletes the screen before a second open so the old
    // dialog never outlives its thread.
    std::unique_ptr<ProjectThread> run;
    CheckResultDialog *screen = nullptr;
    // One entry per modal window in the order shown, prefixed "tip:", "box2:" or "box:".
    QStringList shown;
    // Called with each TipDialog before the runner returns 0; empty means tips are only recorded.
    std::function<void(TipDialog &)> onTip;
    // The answer each myMessageBoxtwo receives; drawerOpeningWait sets 1 to take the 0202 box's
    // button.
    int boxAnswer = 0;
    // Counts the dialog's finished signals, so a test can check the check ended exactly once or,
    // after a power-off, not at all.
    int finished = 0;
    QElapsedTimer opened; // real time: the delay's own timer runs on it
};

// Texts too wide for their widgets; the result table scrolls by its page buttons.
QStringList clippedLabels(QWidget *screen)
{
    // Entries ending in "(scrolled text)" are dropped because the result table is meant to scroll
    // by its page buttons; any other clipped text fails the language test.
    QStringList clipped = clippedTexts(screen);
    clipped.erase(std::remove_if(clipped.begin(), clipped.end(),
                                 [](const QString &s) {
                                     return s.endsWith(QLatin1String("(scrolled text)"));
                                 }),
                  clipped.end());
    return clipped;
}

} // namespace

class tst_ResultScreen : public QObject
{
    Q_OBJECT

private slots:
    // A normal patient result: stored as valid, printed, the matching order removed, and the 0215
    // and 0207 counters cleared.
    void patientResultStoredPrintedAndOrderRemoved()
    {
        Screen s;
        QVERIFY2(s.ok(), qPrintable(s.rig.error()));
        const PatientGet order {QStringLiteral("张三"),
                                QStringLiteral("P1"),
                                QString(),
                                QStringLiteral("M"),
                                QString(),
                                QString(),
                                QString()};
        // A second order with another id must survive, showing only the patient's own order is
        // removed.
        PatientGet other = order;
        other.id = QStringLiteral("P2");
        GlobalVariable::patientvec.append(order);
        GlobalVariable::patientvec.append(other);
        GlobalVariable::spatientget = order;
        // Both counters are set to 1 here so their reset to 0 below shows the report path cleared
        // them.
        DeviceSettingIni::Instance()->setCheck0215error(1);
        DeviceSettingIni::Instance()->setCheck0207error(1);

        CheckResultDialog *w = s.open(items(3));
        // Phase 3 straight after opening: the report is shown and the drawer has not been asked to
        // move.
        QCOMPARE(w->phase(), 3);
        QCOMPARE(w->form()->stackedWidget->currentIndex(), 0);
        QCOMPARE(s.records(1), 1);
        QCOMPARE(GlobalVariable::patientvec.size(), 1);
        QCOMPARE(GlobalVariable::patientvec.at(0).id, QStringLiteral("P2"));
        QVERIFY(GlobalVariable::spatientget.name.isNull());
        QCOMPARE(DeviceSettingIni::Instance()->getCheck0215error(), 0);
        QCOMPARE(DeviceSettingIni::Instance()->getCheck0207error(), 0);
        QVERIFY(w->table());
        // The table holds 18 rows besides one per item; with three items that is 21.
        QCOMPARE(w->table()->rowCount(), GlobalVariable::sanalyzeresult.testDB.size() + 18);
        // Printed once, from the screen's loop.
        QVERIFY(s.thermal.take(0).join(QLatin1Char(' ')).contains(QStringLiteral("ALT")));

        // Drawer out, panel out, drawer in: the check ends once.
        w->Chamber_Out();
        QVERIFY(s.untilOpen());
        QCOMPARE(w->form()->stackedWidget->currentIndex(), 1);
        // No tip may appear after the drawer opens on a plain, fault-free result.
        QVERIFY2(s.shown.filter(QStringLiteral("tip:")).isEmpty(), qPrintable(s.shown.join(";")));
        w->Chamber_In();
        QVERIFY(QTest::qWaitFor([&] { return s.finished > 0; }, 20000));
        QVERIFY(handleDueEvents());
        // The extra event pass makes sure no second finished signal is still queued.
        QCOMPARE(s.finished, 1);
        QVERIFY(GlobalVariable::sfinish);
    }

    void patientResultByStartupType_data()
    {
        QTest::addColumn<int>("startup");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("factory");
        // Engineering start-up stores only to the factory table; local server and degraded store
        // in neither table, yet all three still show and print.
        QTest::newRow("engineering") << 1 << 0 << 1;
        QTest::newRow("local server") << 2 << 0 << 0;
        QTest::newRow("degraded") << 3 << 0 << 0;
    }
    void patientResultByStartupType()
    {
        QFETCH(int, startup);
        QFETCH(int, stored);
        QFETCH(int, factory);
        Screen s;
        QVERIFY(s.ok());
        GlobalVariable::gs_starupType = startup;
        s.open(items(2));
        QCOMPARE(s.records(1), stored);
        QCOMPARE(DbFixture::count(QStringLiteral("PanelChkResult_Fac")), factory);
        // Shown and printed all the same.
        QVERIFY(s.screen->table());
        QVERIFY(s.thermal.take(0).join(QLatin1Char(' ')).contains(QStringLiteral("ALT")));
    }

    void qcResultStoredInEveryStartupType_data()
    {
        QTest::addColumn<int>("startup");
        for (int t = 0; t < 4; ++t)
            QTest::newRow(qPrintable(QString::number(t))) << t;
    }
    void qcResultStoredInEveryStartupType()
    {
        QFETCH(int, startup);
        Screen s;
        QVERIFY(s.ok());
        GlobalVariable::gs_starupType = startup;
        // Static because the handler is a plain function pointer, which a lambda can only become
        // if it captures nothing.
        static QStringList logged;
        logged.clear();
        // Installed before open and kept through settle, because the dialog logs both while it is
        // constructed and when the print slot runs.
        const QtMessageHandler previous = qInstallMessageHandler(
                [](QtMsgType, const QMessageLogContext &, const QString &text) { logged << text; });
        s.open(items(3), GlobalVariable::QualityControl);
        QVERIFY(s.settle());
        qInstallMessageHandler(previous);
        // Whatever the start-up type, the QC result reaches QualityControlResult.
        QVERIFY(DbFixture::count(QStringLiteral("QualityControlResult")) > 0);
        QVERIFY(s.screen->table());
        QVERIFY(logged.filter(QStringLiteral("Bluetooth")).isEmpty());
        // The QC sends of the normal start-up are named as left out, and only there.
        QCOMPARE(logged.filter(QStringLiteral("QC result to the LIS")).size(),
                 startup == 0 ? 1 : 0);
        // The print may come after settle, so the test waits up to 20 s for the capture to hold
        // one.
        QVERIFY(QTest::qWaitFor([&] { return s.thermal.count() > 0; }, 20000));
    }

    void faultPathStoresFaultListAndOpensDrawer()
    {
        Screen s;
        QVERIFY(s.ok());
        GlobalVariable::serror = true;
        CheckResultDialog::setRunBitsOverride(true, 1u << 10); // 0214
        // With serror set the dialog takes the fault path: no table, record stored with valid 2,
        // fault code printed.
        CheckResultDialog *w = s.open(items(2));
        QCOMPARE(w->phase(), 1);
        QVERIFY(w->form()->stackedWidget->isHidden());
        QCOMPARE(s.records(2), 1);
        // The record stored with it carries the values measured before the fault.
        QCOMPARE(ResultFixture::values(GlobalVariable::sanalyzeresult.testDB),
                 QStringLiteral("ALT=30,GGT=30"));
        QVERIFY(!w->table());
        const QString printed = s.thermal.take(0).join(QLatin1Char(' '));
        QVERIFY2(printed.contains(QStringLiteral("0214")), qPrintable(printed));
        // The fault path opens the drawer on its own; the test never calls Chamber_Out.
        QVERIFY(s.untilOpen());
    }

    void cancelPathStoresAndPrintsNothing()
    {
        Screen s;
        QVERIFY(s.ok());
        GlobalVariable::scancel = true;
        // A cancelled check stores a valid-3 record and opens the drawer by itself, but prints
        // nothing even once the print delay has passed.
        CheckResultDialog *w = s.open(items(2));
        QCOMPARE(w->phase(), 1);
        QCOMPARE(s.records(3), 1);
        QVERIFY(s.untilOpen());
        QVERIFY(s.settle());
        QCOMPARE(s.thermal.count(), 0);
    }

    void rotorWaitEndsAtItsLimit()
    {
        // The board falls silent while the disc turns: its last report stands.
        Screen s;
        QVERIFY(s.ok());
        // Silencing first matters: once the board is quiet no report on the line can overwrite the
        // speed set next.
        QVERIFY(s.silenceBoard());
        // With the link left reporting a turning disc, the dialog's wait for the rotor runs to its
        // limit and logs the expected "rotor still" warning before going on.
        s.rig.link->speed = 1200;
        GlobalVariable::scancel = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("rotor still")));
        CheckResultDialog *w = s.open(items(1));
        QCOMPARE(w->phase(), 1);
        QCOMPARE(s.records(3), 1);
    }

    void retestPendingIsNotShownNorPrinted()
    {
        Screen s;
        QVERIFY(s.ok());
        CriticalValueInfo k;
        k.testName = QStringLiteral("K+");
        k.leftValue = QStringLiteral("2.5");
        k.rightValue = QStringLiteral("6.5");
        // K+ gets a critical range of 2.5 to 6.5, so the measured 7.12 below falls outside it.
        QVERIFY(SqliteInterface::Instance()->updateCriticalValue({k}));
        const PatientGet order {QStringLiteral("张三"), QStringLiteral("P1"), {}, {}, {}, {}, {}};
        GlobalVariable::patientvec.append(order);
        GlobalVariable::spatientget = order;
        // The dialog is expected to log that a retest is needed for the out-of-range K+.
        QTest::ignoreMessage(QtDebugMsg, "bNeedRetest = 1");
        CheckResultDialog *w = s.open(QStringLiteral("K+:7.12:1:10"));
        QVERIFY(!GlobalVariable::g_mapCriticalItems.isEmpty());
        QCOMPARE(w->phase(), 1);
        QCOMPARE(s.records(2), 1);
        QVERIFY(!w->table());
        // The order stays in patientvec and in spatientget, unlike a normal result, because the
        // panel is to be run again.
        QCOMPARE(GlobalVariable::patientvec.size(), 1);
        QCOMPARE(GlobalVariable::spatientget.id, QStringLiteral("P1"));
        QVERIFY(s.untilOpen());
        // After the drawer opens only the retest tip 0239 is shown, and nothing is printed even
        // after settle.
        QCOMPARE(s.shown, QStringList {"tip:0239"});
        QVERIFY(s.settle());
        QCOMPARE(s.thermal.count(), 0);
    }

    void guidanceAfterTheDrawerOpensInOrder()
    {
        Screen s;
        QVERIFY(s.ok());
        QVERIFY(s.silenceBoard());
        // With the board silent and chamberState at 0 the drawer reads as closed until the test
        // sets it out by hand.
        s.rig.link->chamberState = 0;
        CheckResultDialog::setRunBitsOverride(true, 1u << 3); // 02081
        GlobalVariable::temp_state = 1;
        // Every ion above its range: water used as diluent.
        CheckResultDialog *w = s.open(QStringLiteral("K+:6.0,Na+:150,Ca2+:2.8,Mg2+:1.3"));
        QCOMPARE(w->sign(), 3);
        // The critical flag is set after open, so only the guidance shown once the drawer is out
        // can react to it.
        GlobalVariable::sanalyzeresult.setPanelErrcode(CheckResultLogic::kCriticalConfirmed);
        w->Chamber_Out();
        // Ticks by hand: the drawer reports out on the third.
        w->updatetime_ChamberOut();
        w->updatetime_ChamberOut();
        QCOMPARE(w->phase(), 1);
        // The first two ticks see the drawer closed: phase stays 1 and no tip has been shown yet.
        QVERIFY(s.shown.isEmpty());
        s.rig.link->chamberState = 1;
        w->updatetime_ChamberOut();
        QCOMPARE(w->ticks(), 3); // 600 ms after the command
        QCOMPARE(w->phase(), 2);
        QCOMPARE(w->form()->stackedWidget->currentIndex(), 1);
        QVERIFY(w->form()->stackedWidget->isVisibleTo(w));
        // Once the drawer is out the page switches to index 1 and the button reads for closing the
        // drawer in the Chinese screen.
        QCOMPARE(w->form()->pushButton_ChamberIn->text(), QStringLiteral("关闭舱门"));
        // Guidance order once the drawer is out: the run bit's code, the critical notice, 02133,
        // then the water notice.
        QCOMPARE(s.shown, QStringList({"tip:02081", "tip:Critical", "tip:02133", "tip:Water"}));
    }

    void retestGuidanceWinsOverCritical()
    {
        Screen s;
        QVERIFY(s.ok());
        QVERIFY(s.silenceBoard());
        CheckResultDialog *w = s.open(items(1));
        // Both flags set at once: only the retest tip appears, the critical notice is left out.
        GlobalVariable::sanalyzeresult.setPanelErrcode(CheckResultLogic::kRetestRequested
                                                       | CheckResultLogic::kCriticalConfirmed);
        w->Chamber_Out();
        s.rig.link->chamberState = 1;
        w->updatetime_ChamberOut();
        QCOMPARE(s.shown, QStringList {"tip:0239"});
    }

    // The drawer's opening wait is the threads' one: sixty ticks and the
    // drawer's time with the reply floor on top. A drawer that never reports
    // out shows the 0202 box no sooner, and its button powers off; with a
    // floor of three seconds, one that reports out after the sixtieth tick is
    // still taken.
    void drawerOpeningWait_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("never opens") << false;
        QTest::newRow("opens after sixty ticks, within the floor") << true;
    }
    void drawerOpeningWait()
    {
        QFETCH(bool, opens);
        Screen s;
        QVERIFY(s.ok());
        QVERIFY(s.silenceBoard());
        s.rig.link->chamberState = 0;
        CheckResultDialog *w = s.open(items(1));
        QVERIFY(s.settle());
        // The floor is raised to 3 s when the drawer is to open late, so a report after the
        // sixtieth tick still counts; otherwise the real-time floor stands.
        const ReplyFloor floor(opens ? 3000 : Clock::replyFloorRealMs());
        s.boxAnswer = 1;
        if (!opens)
            QTest::ignoreMessage(QtDebugMsg, "ChamberOut 0202");
        const auto faultBoxes = [&s] { return s.shown.filter(QStringLiteral("box2:")); };
        Clock::ElapsedTimer waited;
        waited.start();
        w->Chamber_Out();
        if (opens) {
            // Either condition ends the wait, so a box raised early fails on the check below
            // rather than by timeout.
            QTRY_VERIFY_WITH_TIMEOUT(w->ticks() > 60 || !faultBoxes().isEmpty(), 60000);
            s.rig.link->chamberState = 1;
        }
        QTRY_VERIFY_WITH_TIMEOUT(w->phase() == 2 || !faultBoxes().isEmpty(), 60000);
        if (opens) {
            QVERIFY2(faultBoxes().isEmpty(), qPrintable(faultBoxes().join(';')));
            return;
        }
        // A drawer that never reports out gives the 0202 box no sooner than DrawerWatch's limit
        // and after at least sixty ticks.
        QVERIFY2(waited.elapsed() >= DrawerWatch::limitMs(),
                 qPrintable(QStringLiteral("after %1 ms").arg(waited.elapsed())));
        QVERIFY(w->ticks() >= 60);
        QCOMPARE(faultBoxes().size(), 1);
        QVERIFY(faultBoxes().at(0).contains(QStringLiteral("故障码：0202")));
        // The box is answered with 1 and a power-off follows; finished is never emitted.
        QVERIFY(s.journalHas(QStringLiteral("poweroff")));
        QCOMPARE(s.finished, 0);
    }

    void drawerInRestartsOrPowersOff_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<int>("counter0215");
        QTest::addColumn<QString>("outcome"); // reboot, poweroff or finished
        // Bit 8 is 0215: reboot when its counter is at 1, only finish at 2; 0206 powers off, 0207
        // reboots, no bit just finishes.
        QTest::newRow("zh 0215 first") << 1 << quint32(1u << 8) << 1 << "reboot";
        QTest::newRow("zh 0215 repeated") << 1 << quint32(1u << 8) << 2 << "finished";
        QTest::newRow("en 0206") << 2 << quint32(1u << 20) << 0 << "poweroff";
        QTest::newRow("en 0207") << 2 << quint32(0x80000000u) << 0 << "reboot";
        QTest::newRow("en none") << 2 << quint32(0) << 0 << "finished";
    }
    void drawerInRestartsOrPowersOff()
    {
        QFETCH(int, language);
        QFETCH(quint32, bits);
        QFETCH(int, counter0215);
        QFETCH(QString, outcome);
        Screen s(language);
        QVERIFY(s.ok());
        CheckResultDialog::setRunBitsOverride(true, bits);
        CheckResultDialog *w = s.open(items(1));
        QVERIFY(s.settle());
        // The report path clears the counters; the check screen counts them again.
        DeviceSettingIni::Instance()->setCheck0215error(counter0215);
        QVERIFY(s.silenceBoard());
        s.rig.link->chamberState = 1;
        w->Chamber_In();
        // The first tick sees the drawer still out and enters phase 0; the second, with the drawer
        // reported in, ends the check.
        w->updatetime_ChamberIn();
        QCOMPARE(w->phase(), 0);
        s.rig.link->chamberState = 0;
        w->updatetime_ChamberIn();
        QVERIFY(GlobalVariable::sfinish);
        QCOMPARE(s.journalHas(QStringLiteral("reboot")), outcome == "reboot");
        // A restart writes the files out first.
        const QStringList journal = CommandRunner::journal();
        // When a reboot was run, a sync must appear in the journal before it.
        const int reboot = journal.indexOf(QRegularExpression(QStringLiteral(".*reboot.*")));
        if (reboot >= 0)
            QVERIFY(journal.mid(0, reboot).filter(QStringLiteral("sync")).size() > 0);
        QCOMPARE(s.journalHas(QStringLiteral("poweroff")), outcome == "poweroff");
        // A power-off leaves finished at 0; reboot and plain finish both emit it once.
        QCOMPARE(s.finished, outcome == "poweroff" ? 0 : 1);
    }

    // Eighteen items and more do not fit: the page keys lead to the last line.
    void tableOfEighteenAndNineteenItems()
    {
        // Both counts get a table taller than the view: n plus 18 rows, so 36 and 37.
        for (int n : {18, 19}) {
            Screen s;
            QVERIFY(s.ok());
            CheckResultDialog *w = s.open(items(n));
            const int count = GlobalVariable::sanalyzeresult.testDB.size();
            QCOMPARE(count, n);
            QCOMPARE(w->table()->rowCount(), n + 18);
            // The page's own sizes hold: rule rows 1 px, columns 26 px.
            QCOMPARE(w->table()->rowHeight(7), 1);
            QCOMPARE(w->table()->rowHeight(10), 15);
            QCOMPARE(w->table()->columnWidth(0), 26);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            QCoreApplication::processEvents();
            Ui::CheckResultDialog *f = w->form();
            QVERIFY(!f->pushButton_up->isHidden());
            // At the top the up button is shown but disabled while down is enabled.
            QVERIFY(!f->pushButton_up->isEnabled());
            QVERIFY(f->pushButton_down->isEnabled());
            QScrollBar *bar = w->table()->verticalScrollBar();
            // At most three presses of down reach the bottom; the loop stops as soon as down
            // disables.
            for (int press = 0; press < 3 && f->pushButton_down->isEnabled(); ++press)
                QTest::mouseClick(f->pushButton_down, Qt::LeftButton);
            QCoreApplication::processEvents();
            const int bottom = bar->value();
            QVERIFY(bottom > 0);
            // The last line is whole in view.
            QTableWidget *t = w->table();
            const int last = t->rowCount() - 1;
            // The last row's bottom edge must lie within the viewport, not cut off.
            QVERIFY2(t->rowViewportPosition(last) + t->rowHeight(last) <= t->viewport()->height(),
                     qPrintable(QString::number(t->rowViewportPosition(last))));
            QVERIFY(f->pushButton_up->isEnabled());
            w->up();
            QVERIFY(bar->value() < bottom);
            QVERIFY(f->pushButton_down->isEnabled());
            w->up();
            w->up();
            // Three presses of up bring the bar back to 0 and disable up again.
            QCOMPARE(bar->value(), 0);
            QVERIFY(!f->pushButton_up->isEnabled());
            // The table scrolls by design (page buttons); the rest must fit.
            QCOMPARE(misplacedWidgets(w), QStringList());
            grabPicture(w, QStringLiteral("result_screen_19_items"));
            QVERIFY(s.settle());
        }
    }
    void pageButtonsAlwaysLeadBack()
    {
        // A long table: one press of "down" leaves the view between top and bottom.
        Screen s;
        QVERIFY(s.ok());
        CheckResultDialog *w = s.open(
                items(19) + QStringLiteral(",TP:70,CRE:80,UREA:5,HDL-C:1.3,DBIL:3,ALB:40"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QScrollBar *bar = w->table()->verticalScrollBar();
        QVERIFY(bar->maximum() > 8);
        w->down();
        QCoreApplication::processEvents();
        // One press of down moves the scroll bar to 8, and both buttons are then enabled.
        QCOMPARE(bar->value(), 8);
        QVERIFY(w->form()->pushButton_up->isEnabled());
        QVERIFY(w->form()->pushButton_down->isEnabled());
        QVERIFY(s.settle());
    }

    // A report of many items rests on each of its pages; the screen rests
    // while the drawer goes out, while the panel waits to be taken and while
    // the drawer goes in: the drawer's polls change nothing on it.
    void restsOnEveryPageAndWhileTheDrawerMoves()
    {
        // The drawer's polls as often as the instrument makes them.
        TimeScaleFloor realTime(1.0);
        // Drawer travel of 5000 ms at real time keeps the drawer moving through each 1500 ms check
        // below.
        Screen s(GlobalVariable::Chinese, 5000);
        QVERIFY(s.ok());
        CheckResultDialog *w = s.open(
                items(19) + QStringLiteral(",TP:70,CRE:80,UREA:5,HDL-C:1.3,DBIL:3,ALB:40"));
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // idlePaints must report 0 once the window is shown and after each page press.
        QCOMPARE(idlePaints(w), 0);
        QVERIFY(w->form()->pushButton_down->isEnabled());
        // At most ten presses; the loop stops when down disables at the last page.
        for (int page = 0; page < 10 && w->form()->pushButton_down->isEnabled(); ++page) {
            windowTap(w->form()->pushButton_down);
            QCOMPARE(idlePaints(w), 0);
        }
        QVERIFY(!w->form()->pushButton_down->isEnabled());

        windowTap(w->form()->pushButton_ChamberOut);
        QCOMPARE(idlePaints(w, 1500), 0);
        // After 1500 ms the 5000 ms drawer is still travelling, so the dialog must still be in
        // phase 1.
        QVERIFY2(w->phase() == 1, "at rest only once the drawer was out");
        QVERIFY(s.untilOpen());
        QCOMPARE(idlePaints(w), 0);
        windowTap(w->form()->pushButton_ChamberIn);
        QCOMPARE(idlePaints(w, 1500), 0);
        QVERIFY2(w->phase() == 0, "at rest only once the drawer was in");
        QVERIFY(QTest::qWaitFor([&] { return s.finished > 0; }, 20000));
    }

    void ownRangesOfSexOther()
    {
        Screen s;
        QVERIFY(s.ok());
        ReferenceRangeInterface *store = ReferenceRangeInterface::Instance();
        QMap<QString, QVariant> before;
        // The stored "other"/"adult" ranges must exist, so the comparison after open means
        // something.
        store->getReferenceRange(QStringLiteral("other"), QStringLiteral("adult"), before);
        QVERIFY(!before.isEmpty());
        PatientInfo p = GlobalVariable::spatient;
        p.setSex(QStringLiteral("other"));
        GlobalVariable::spatient = p;
        // No ranges of the patient's own: the stored table stays.
        s.open(items(1));
        QMap<QString, QVariant> after;
        store->getReferenceRange(QStringLiteral("other"), QStringLiteral("adult"), after);
        QCOMPARE(after, before);
        // The pointer is cleared so the destructor does not delete this dialog a second time after
        // the next open replaces it.
        delete s.screen;
        s.screen = nullptr;
        QVERIFY(s.settle());

        // Ranges of the patient's own go in under the patient's age group.
        QMap<QString, QVariant> own = before;
        own.insert(QStringLiteral("ALT"), QVariantList {QStringLiteral("U/L"), 1.0, 2.0});
        p.setOtherSexReferrencerange(own);
        // With these own ranges and this age, the ALT upper limit 2.0 lands in the "children"
        // group.
        p.setAge(5109);
        GlobalVariable::spatient = p;
        s.open(items(1));
        QMap<QString, QVariant> children;
        store->getReferenceRange(QStringLiteral("other"), QStringLiteral("children"), children);
        QCOMPARE(children.value(QStringLiteral("ALT")).toList().value(2).toDouble(), 2.0);
        QVERIFY(s.settle());
    }

    void resultNotStoredIsTold()
    {
        Screen s;
        QVERIFY(s.ok());
        // Nothing can be written where the database should be.
        QFile::remove(QStringLiteral("database.db3"));
        QVERIFY(QDir().mkdir(QStringLiteral("database.db3")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not stored")));
        CheckResultDialog *w = s.open(items(2));
        QVERIFY(w->table());
        QVERIFY(s.settle());
        // Exactly one dialog tells the user the result was not saved, while the table and printout
        // still appear.
        QVERIFY2(s.shown.filter(QStringLiteral("结果保存失败")).size() == 1,
                 qPrintable(s.shown.join(QLatin1Char(';'))));
        // Printed all the same.
        QVERIFY(s.thermal.take(0).join(QLatin1Char(' ')).contains(QStringLiteral("ALT")));
    }

    void screensInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        // Language numbers 1 to 8 index this array; slot 0 is never used.
        const char *tags[] = {"", "zh", "en", "ru", "it", "de", "pt", "es", "ko"};
        for (int language = 1; language <= 8; ++language)
            QTest::newRow(tags[language]) << language;
    }
    void screensInEveryLanguage()
    {
        QFETCH(int, language);
        const QString tag = QLatin1String(QTest::currentDataTag());
        {
            Screen s(language);
            QVERIFY(s.ok());
            CheckResultDialog *w = s.open(items(19));
            const QImage shot = grabPicture(w, QStringLiteral("result_screen_") + tag);
            QVERIFY2(misplacedWidgets(w).isEmpty(), qPrintable(misplacedWidgets(w).join(";")));
            QVERIFY2(clippedLabels(w).isEmpty(), qPrintable(clippedLabels(w).join(";")));
            // The table's white rows lie on the screen, the drawer button below it.
            QVERIFY(countPixels(shot, QRect(100, 60, 600, 400), isWhite) > 100000);
            QVERIFY(s.settle());
        }
        {
            Screen s(language);
            QVERIFY(s.ok());
            CheckResultDialog *w = s.open(items(5), GlobalVariable::QualityControl);
            QVERIFY(w->table());
            grabPicture(w, QStringLiteral("result_qc_") + tag);
            QVERIFY2(misplacedWidgets(w).isEmpty(), qPrintable(misplacedWidgets(w).join(";")));
            QVERIFY(s.settle());
            // The drawer banner while the drawer opens.
            w->Chamber_Out();
            QVERIFY(!w->table()->isVisible());
            grabPicture(w, QStringLiteral("result_drawer_") + tag);
            QVERIFY2(clippedLabels(w).isEmpty(), qPrintable(clippedLabels(w).join(";")));
        }
    }
};

VK7_TEST(tst_ResultScreen)
#include "tst_resultscreen.moc"
