/*
 * Tests the engineer's analysis run screen on the simulated instrument, using a sample of three
 * liver-panel tests. AnaRig gives the simulator the sample's factors and loads the GanGong panel,
 * keeping only the sample's tests. It stores the same factors as lot-0 calibration, so a run
 * should turn the simulated absorbances back into each test's target concentration. The static
 * helpers absorbanceText and resultLine are checked alone, on hand-built results from measured().
 * The slot tests drive real runs through a modal AnaDialog. Where tick counts matter, a test stops
 * the dialog's timer and calls updateTime itself, so each count is known. AnaRig's destructor
 * undoes the global state its constructor sets.
 */
#include "MiQC/miqc.h"
#include "TestCfg/projectthread.h"
#include "data/calibrateinfo.h"
#include "data/globalvariable.h"
#include "data/panelcatalog.h"
#include "device/cls_comcyclethread.h"
#include "device/cls_readspithread.h"
#include "idlepaints.h"
#include "instrumentrig.h"
#include "languagescope.h"
#include "modalscript.h"
#include "rigdevices.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "testmain.h"
#include "ui/editor/anadialog.h"
#include "ui/editor/anadialog_p.h"
#include "widgets/waveimage.h"
#include "windowtap.h"

#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <memory>

namespace {

// One test of the sample. The same k and b feed both the simulated sample and the calibration, so
// the run's result should land near c; wholeRun allows 10 percent.
struct Analyte
{
    const char *name;
    double c, k, b;
};
// Three tests of the liver panel, with the factors the sample is made of.
const QVector<Analyte> kSample = {
        {"TP", 65.0, 146.31, 12.523},
        {"ALB", 40.0, 98.72, 1.315},
        {"GGT", 50.0, 2870.6, -1.52},
};

// Builds the simulator's optics section. It gives a fixed "zero" pair and a "sample" for project
// GanGong whose items carry each analyte's c, k and b, with no holes and no dry time.
QJsonObject fpgaSection()
{
    QJsonObject items;
    for (const Analyte &a : kSample)
        items.insert(QLatin1String(a.name), QJsonObject {{"c", a.c}, {"k", a.k}, {"b", a.b}});
    QJsonObject sample {
            {"project", "GanGong"}, {"items", items}, {"holes", QJsonObject()}, {"dryMs", 0}};
    return QJsonObject {{"zero", QJsonArray {8125, 100}}, {"sample", sample}};
}

// The instrument with the sample's panel in the drawer and the three tests
// as the editor hands them to a run: the panel's lines, no panel code.
struct AnaRig
{
    // The reader is moved to readerThread before that thread starts, so every event it handles
    // runs on that thread.
    AnaRig()
        : rig(QJsonObject {{"chamberTemp", 37.0}, {"drawerMs", 600}}, fpgaSection())
    {
        reader.moveToThread(&readerThread);
        readerThread.start();
        programOptics(rig);
        ProjectInfo panel;
        // The load result is kept rather than checked here; ok() then reports a missing or
        // unreadable panel as a test failure.
        QString path = PanelCatalog::projectPath(QStringLiteral("GanGong"), false);
        loaded = panel.loadFile(path);
        project.name = panel.name;
        QVariantMap items;
        // The outer loop runs over kSample, so project.tests comes out in TP, ALB, GGT order
        // whatever the panel's order is; wholeRun relies on tests.at(i) matching kSample.at(i). A
        // name listed twice in the panel would be added twice and fail ok()'s size check.
        for (const Analyte &a : kSample) {
            for (const TestInfo &t : qAsConst(panel.tests)) {
                if (t.Name() == QLatin1String(a.name))
                    project.tests << t;
            }
            // The run is on lot 0: the engineer's run has no panel code.
            items.insert(QLatin1String(a.name), QVariantMap {{"0", QVariantList {a.k, a.b}}});
        }
        // The calibration map nests project, then test, then lot "0", then [k, b]; for example
        // GanGong, then TP, then "0", then [146.31, 12.523].
        CalibrateInfo::Instance()->setCalibtrate({{project.name, items}});
        patient.setID(QStringLiteral("E1"));
        patient.setSex(QStringLiteral("F"));
        // Mixing is switched off for every run in these tests; the destructor sets the flag back
        // to false.
        GlobalVariable::gs_nomix = true;
        // MiQC works on the rig's heater, motor and MCU for these runs; its end-of-program hook is
        // made a no-op.
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get()});
        MiQC::setProgramEnd([] {});
    }
    // The screen goes first, while the rig, channel and reader it uses still exist. The reader
    // thread is then quit and joined before the member destructors delete the reader.
    ~AnaRig()
    {
        delete screen.data();
        MiQC::setDevices({});
        readerThread.quit();
        readerThread.wait();
        GlobalVariable::gs_nomix = false;
    }
    // True only when the rig is up, the panel loaded, and all three sample tests were found in it.
    bool ok() const { return rig.ok() && loaded && project.tests.size() == 3; }

    // The run screen as the editor opens it: modal, on its project page.
    AnaDialog *open()
    {
        // The run's devices come from the rig, with this fixture's channel and reader, and the
        // process-wide device settings.
        RunDevices d = rigDevices(rig, &channel, &reader);
        d.device = DeviceSettingIni::Instance();
        // Opened on the Project page, which wholeRun expects to be stacked page 1.
        screen = new AnaDialog(project, patient, AnaDialog::Project, nullptr, d);
        screen->setWindowModality(Qt::ApplicationModal);
        screen->show();
        (void)QTest::qWaitForWindowExposed(screen);
        return screen;
    }
    AnaDialogForm *form() const { return screen->form(); }
    // The action button reading "退出" (exit) marks an ended run, whether it finished or was
    // cancelled. The wait defaults to two minutes.
    bool untilEnded(int ms = 120000)
    {
        return QTest::qWaitFor(
                [this] { return form()->pushButton->text() == QStringLiteral("退出"); }, ms);
    }
    // Every line of the result list, header lines included, in order.
    QStringList results() const
    {
        QStringList out;
        for (int i = 0; i < form()->listWidget_result->count(); ++i)
            out << form()->listWidget_result->item(i)->text();
        return out;
    }

    InstrumentRig rig;
    // Declared after rig, so it is built once rig's link and motor exist.
    CLS_ComCycleThread channel {rig.link.get(), rig.motor.get()};
    CLS_ReadSpiThread reader {rig.collect.get()};
    QThread readerThread;
    ProjectInfo project;
    PatientInfo patient;
    bool loaded = false;
    // Guarded pointer: it goes null if the dialog is deleted elsewhere, so the destructor's delete
    // is then a no-op.
    QPointer<AnaDialog> screen;
};

TestInfo item(const char *name)
{
    TestInfo t;
    t.setName(QLatin1String(name));
    return t;
}

// A result whose absorbance series has `cycles` points, each 0.5. With cycles 0 the series is
// empty, and the "never measured" row expects that to print ERR.
TestRes measured(const char *name, double c, int cycles = 3)
{
    TestRes r;
    r.info = item(name);
    r.C = c;
    r.absSeries = QVector<double>(cycles, 0.5);
    return r;
}

} // namespace

// The engineer's analysis run: the strip, the plot and list of the chosen
// test, the step timer and the result list, on k7sim's sample.
class tst_AnaDialog : public QObject
{
    Q_OBJECT

private slots:
    // The cut-off is above 4: 4.0 still prints with four decimals, and 4.5 reads ERR.
    void absorbanceLines()
    {
        QCOMPARE(AnaDialog::absorbanceText(4.5), QStringLiteral("ERR"));
        QCOMPARE(AnaDialog::absorbanceText(4.0), QStringLiteral("4.0000"));
        QCOMPARE(AnaDialog::absorbanceText(0.1), QStringLiteral("0.1000"));
    }

    // The rows give the unit factors. CRE 88.402 prints 1.00 conventional and 88.40 SI, so
    // conventional divides by 88.402. TP 65 prints 6.50, a division by 10. UREA 5 prints 30.03, a
    // factor of 6.006. Tests built by item() have no range, so it reads 0-0. Any value above it
    // gets ↑, a negative one ↓, zero no arrow, and -100000 reads ERR.
    void resultLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("c");
        QTest::addColumn<int>("cycles");
        QTest::addColumn<int>("unitSetting");
        QTest::addColumn<QString>("line");
        // Value padded to 19 (18 with an arrow, which counts two), range to 38.
        const QString range = QStringLiteral("\t0-0               \t\n");
        QTest::newRow("CRE conventional")
                << "CRE" << 88.402 << 3 << 0 << QStringLiteral("CRE     \t1.00↑    ") + range;
        QTest::newRow("CRE SI") << "CRE" << 88.402 << 3 << 1
                                << QStringLiteral("CRE     \t88.40↑   ") + range;
        QTest::newRow("zero") << "ALT" << 0.0 << 3 << 0
                              << QStringLiteral("ALT     \t0.00      \t0-0               \t\n");
        QTest::newRow("below zero")
                << "ALT" << -1.5 << 3 << 1 << QStringLiteral("ALT     \t-1.50↓   ") + range;
        QTest::newRow("no result")
                << "ALT" << -100000.0 << 3 << 0
                << QStringLiteral("ALT     \tERR       \t0-0               \t\n");
        QTest::newRow("never measured")
                << "TP" << 0.0 << 0 << 0
                << QStringLiteral("TP      \tERR       \t0-0               \t\n");
        // The panels' name for urea takes the result screen's factor.
        QTest::newRow("UREA conventional")
                << "UREA" << 5.0 << 3 << 0 << QStringLiteral("UREA    \t30.03↑   ") + range;
        QTest::newRow("TP conventional")
                << "TP" << 65.0 << 3 << 0 << QStringLiteral("TP      \t6.50↑    ") + range;
    }
    void resultLines()
    {
        QFETCH(QString, name);
        QFETCH(double, c);
        QFETCH(int, cycles);
        QFETCH(int, unitSetting);
        QFETCH(QString, line);
        // The row's name, concentration and cycle count become a TestRes; resultLine formats its
        // own info with the row's unit setting.
        const TestRes res = measured(qPrintable(name), c, cycles);
        QCOMPARE(AnaDialog::resultLine(res.info, res, unitSetting), line);
    }

    // A whole run on the sample: the timer counts the active steps only, each
    // from 0; the list of the chosen test; the results in both unit settings.
    void wholeRun()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        AnaRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        // SI units for the first check of the result list; the conventional setting is checked
        // after the run.
        DeviceSettingIni::Instance()->setUnittype(1);
        AnaDialog *d = r.open();
        auto *timer = d->findChild<QTimer *>(QStringLiteral("timer_tick"));
        QVERIFY(timer);
        timer->stop(); // the test ticks it, at the moments it looks at
        // Without mixing the run may reach its test step while the screen
        // opens on a crowded machine, and a tick of its own may have seen it.
        const bool testingBeforeStop = d->run()->isTesting();
        // The screen opens on the project page, and the progress bar's full length is the run's
        // intended time.
        QCOMPARE(r.form()->stackedWidget->currentIndex(), 1);
        QCOMPARE(r.form()->label_prjname->text(), QStringLiteral("GanGong"));
        QCOMPARE(r.form()->progressBar->maximum(), d->run()->GetIntendTime());

        QVERIFY(QTest::qWaitFor([d] { return d->run()->isTesting(); }, 60000));
        d->updateTime(); // the step changed: its timer starts from 0
        // If a tick already saw the test step before the timer stopped, the counter may be past 0.
        // Exact values are checked only when it did not; the relative +1 checks below hold either
        // way.
        if (!testingBeforeStop)
            QCOMPARE(r.form()->label_currTick->text(), QStringLiteral("0"));
        QCOMPARE(r.form()->label_currStep->text(), QStringLiteral("检测中"));
        d->updateTime();
        const int tick = r.form()->label_currTick->text().toInt();
        const int shown = r.form()->progressBar->value();
        d->updateTime();
        QCOMPARE(r.form()->label_currTick->text(), QString::number(tick + 1));
        QCOMPARE(r.form()->progressBar->value(), shown + 1);
        if (!testingBeforeStop) {
            QCOMPARE(r.form()->label_currTick->text(), QStringLiteral("1"));
            QCOMPARE(r.form()->progressBar->value(), 1);
        }

        // The chosen test's cycles, as they come.
        windowTap(d->testLabels().at(2));
        QCOMPARE(d->chosenTest(), 2);
        QVERIFY(QTest::qWaitFor([&] { return r.form()->listWidget_A->count() >= 3; }, 60000));
        QCOMPARE(r.form()->label_testinfo->text(), r.project.tests.at(2).getStr());
        VK7_LOOK(d, QStringLiteral("anarun_project"));

        QVERIFY(QTest::qWaitFor([d] { return d->run()->isFinished(); }, 120000));
        const int seconds = r.form()->progressBar->value();
        d->updateTime(); // finished: the list, the exit button, page 2
        d->updateTime(); // an idle step counts nothing
        // The progress bar counts every second of the run, while the step counter stays at 0 on
        // the idle finished step.
        QCOMPARE(r.form()->progressBar->value(), seconds + 1);
        QCOMPARE(r.form()->label_currTick->text(), QStringLiteral("0"));
        QCOMPARE(r.form()->pushButton->text(), QStringLiteral("退出"));
        QCOMPARE(r.form()->stackedWidget->currentIndex(), 2);

        const TestRes ggt = d->run()->resMap().value(QStringLiteral("GGT"));
        QCOMPARE(r.form()->listWidget_A->count(), ggt.absSeries.size());
        for (int i = 0; i < ggt.absSeries.size(); ++i)
            QCOMPARE(r.form()->listWidget_A->item(i)->text(),
                     AnaDialog::absorbanceText(ggt.absSeries.at(i)));
        QCOMPARE(d->plot()->curves().size(), 1);
        QCOMPARE(d->plot()->curves().first().data, ggt.absSeries);

        QStringList lines = r.results();
        // Seven lines: project, ID and sex headers, a rule of 47 dashes, then one line per test in
        // kSample order.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(0), QStringLiteral("检测项目:GanGong"));
        QCOMPARE(lines.at(1), QStringLiteral("编号  :E1"));
        QCOMPARE(lines.at(2), QStringLiteral("畜别  :F"));
        QCOMPARE(lines.at(3), QString(47, QLatin1Char('-')));
        const QMap<QString, TestRes> res = d->run()->resMap();
        for (int i = 0; i < 3; ++i) {
            const QString name = QLatin1String(kSample.at(i).name);
            // Each result must lie within 10 percent of the sample's target; for TP at 65, 58.5 to
            // 71.5 passes.
            QVERIFY2(qAbs(res.value(name).C - kSample.at(i).c) <= kSample.at(i).c * 0.1,
                     qPrintable(name));
            QCOMPARE(lines.at(4 + i),
                     AnaDialog::resultLine(r.project.tests.at(i), res.value(name), 1));
        }
        VK7_LOOK(d, QStringLiteral("anarun_results"));
        // With the conventional setting TP and ALB read in g/dL.
        DeviceSettingIni::Instance()->setUnittype(0);
        // Redrawing the report takes up the new unit setting. TP is divided by 10 as in the
        // resultLines TP row, while GGT prints unchanged.
        d->showReport();
        lines = r.results();
        QVERIFY2(lines.at(4).startsWith(
                         QStringLiteral("TP      \t%1↑").arg(res.value("TP").C / 10, 0, 'f', 2)),
                 qPrintable(lines.at(4)));
        QVERIFY(lines.at(6).startsWith(
                QStringLiteral("GGT     \t%1↑").arg(res.value("GGT").C, 0, 'f', 2)));

        // "退出" closes the ended run.
        windowTap(r.form()->pushButton);
        QTRY_VERIFY(!d->isVisible());
    }

    // The strip has three labels 256 px wide, 768 px in all. A tap at x=300 falls in 256 to 511,
    // so index 1. The right button pages 1, 2, 0 and the left button 0, 2, 1, both wrapping
    // around.
    void stripAndPages()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        AnaRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        AnaDialog *d = r.open();
        QCOMPARE(d->testLabels().size(), 3);
        for (QLabel *l : d->testLabels())
            QCOMPARE(l->width(), 256);
        QCOMPARE(d->testLabels().first()->styleSheet(), AnaDialog::selButtonStyle);
        windowTap(r.form()->frame_tests, QPoint(300, 25));
        QCOMPARE(d->chosenTest(), 1);
        QCOMPARE(d->testLabels().at(1)->styleSheet(), AnaDialog::selButtonStyle);
        QCOMPARE(d->testLabels().first()->styleSheet(), AnaDialog::unselButtonStyle);
        // The last pixel column lies past the three labels: index 3, ignored.
        windowTap(r.form()->frame_tests, QPoint(769, 25));
        QCOMPARE(d->chosenTest(), 1);

        windowTap(r.form()->pushButton_right);
        QCOMPARE(r.form()->stackedWidget->currentIndex(), 2);
        windowTap(r.form()->pushButton_right);
        QCOMPARE(r.form()->stackedWidget->currentIndex(), 0);
        VK7_LOOK(d, QStringLiteral("anarun_progress"));
        windowTap(r.form()->pushButton_left);
        QCOMPARE(r.form()->stackedWidget->currentIndex(), 2);
        windowTap(r.form()->pushButton_left);
        QCOMPARE(r.form()->stackedWidget->currentIndex(), 1);
    }

    void cancelDeclinedThenConfirmed()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        AnaRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        AnaDialog *d = r.open();
        // Waits until the run is past its first step, so the cancel has a running run to act on.
        QVERIFY(QTest::qWaitFor([d] { return d->run()->GetProjectStep() >= 1; }, 60000));
        {
            // The first box is declined with its second button; the text it showed confirms it was
            // the cancel question.
            ModalScript no({[](QWidget *box) { ModalScript::tapButton(box, 1); }});
            windowTap(r.form()->pushButton);
            QVERIFY(no.done());
            QVERIFY(no.seen.first().contains(
                    QStringLiteral("您确定要取消检测!？取消将作废盘片！")));
        }
        // A pause long enough that a decline which still stopped the run would show up below.
        QTest::qWait(Clock::scaled(3000));
        QVERIFY(d->run()->isRunning());
        QCOMPARE(r.form()->pushButton->text(), QStringLiteral("取消检测"));
        {
            ModalScript yes({[](QWidget *box) { ModalScript::tapButton(box, 0); }});
            windowTap(r.form()->pushButton);
            QVERIFY(yes.done());
        }
        QVERIFY(r.untilEnded());
        // A confirmed cancel ends in the stopped step. The screen moves to the results page with
        // no result lines, and the re-enabled button then closes it.
        QCOMPARE(d->run()->GetProjectStep(), int(ProjectThread::StepStopped));
        QCOMPARE(r.form()->stackedWidget->currentIndex(), 2);
        QCOMPARE(r.form()->listWidget_result->count(), 0);
        QVERIFY(r.form()->pushButton->isEnabled());
        windowTap(r.form()->pushButton);
        QTRY_VERIFY(!d->isVisible());
    }

    // The progress and project pages in every interface language.
    // The ended run rests: its tick has stopped and no page paints.
    void endedRunRests()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        AnaRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        AnaDialog *d = r.open();
        {
            ModalScript yes({[](QWidget *box) { ModalScript::tapButton(box, 0); }});
            windowTap(r.form()->pushButton);
            QVERIFY(yes.done());
        }
        QVERIFY(r.untilEnded());
        // idlePaints must find no paint on the shown page, and again on each of the three pages
        // after switching to it.
        QCOMPARE(idlePaints(d), 0);
        for (int page : {0, 1, 2}) {
            r.form()->stackedWidget->setCurrentIndex(page);
            QVERIFY2(idlePaints(d) == 0, qPrintable(QStringLiteral("page %1").arg(page)));
        }
    }

    void pagesInEveryLanguage()
    {
        AnaRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        // Entry 0 is unused, so names line up with language numbers 1 to 8.
        const char *names[] = {"", "CH", "EN", "RU", "IT", "DE", "POR", "SP", "KO"};
        for (int language = 1; language <= 8; ++language) {
            LanguageScope lang(language);
            AnaDialog *d = r.open();
            for (int page : {0, 1}) {
                r.form()->stackedWidget->setCurrentIndex(page);
                VK7_LOOK(d,
                         QStringLiteral("anarun_%1_%2")
                                 .arg(QLatin1String(names[language]))
                                 .arg(page));
            }
            // open() does not delete an earlier screen, so each language's dialog is removed
            // before the next opens.
            delete d;
        }
    }

    // Closing the screen while the run goes on stops the run and waits for it.
    void closedDuringARun()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        AnaRig r;
        QVERIFY2(r.ok(), qPrintable(r.rig.error()));
        AnaDialog *d = r.open();
        QVERIFY(QTest::qWaitFor([d] { return d->run()->isTesting(); }, 60000));
        // A guarded pointer, so the check after delete can tell that the run object was destroyed
        // with the dialog.
        QPointer<ProjectThread> run = d->run();
        QVERIFY(run->isRunning());
        delete d;
        QVERIFY(!run);
    }
};

VK7_TEST(tst_AnaDialog)
#include "tst_anadialog.moc"
