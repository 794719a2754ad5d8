/*
 * Checks the performance pages of the engineering screen (stray light, accuracy, linearity,
 * stability, repeatability and the pair series), measured on a cuvette or on a panel's holes in
 * the chamber, and checks the PerformanceRules text and pass rules on their own. The FPGA model
 * gets equal gains and fixed dark levels, and storeRecords writes matching working records to both
 * stores the screen reads. As a result, a shot's delta-A is simply the difference between the
 * absorbances setCuvette gives the model. Tests open a page through the tab bar and the page list,
 * tap start buttons through the window system, and read the labels, lists and style sheets the
 * checks fill, sometimes counting coloured pixels in a screenshot.
 */
#include "debugrig.h"

#include "languagescope.h"
#include "screenshot.h"
#include "testmain.h"
#include "ui/engineering/performancerules.h"
#include "windowtap.h"

#include <QJsonArray>
#include <QTabBar>

#include <cmath>
#include <limits>

namespace {

// Every light channel with one gain, so a cuvette's delta-A is its two
// absorbances' difference.
QJsonObject fpgaSection(const QJsonValue &cuvette, const QJsonObject &panel = QJsonObject())
{
    QJsonArray gain;
    for (int i = 0; i < 15; ++i)
        gain << 200;
    // dark1 lists nine dark levels; the ninth, for 800 nm, is 140, which storeRecords matches in
    // wl1id.
    QJsonObject s {{"gain", gain},
                   {"dark1", QJsonArray {150, 150, 150, 150, 150, 150, 150, 150, 140}}};
    // A null cuvette leaves the key out, for tests that measure a panel instead; an empty panel
    // object likewise adds nothing.
    if (!cuvette.isNull())
        s.insert("cuvette", cuvette);
    if (!panel.isEmpty())
        s.insert("panel", panel);
    return s;
}

// Levels of 100, dark levels as the model reads them; white's own dark
// level (the model's 150) differs from 800 nm's (140).
void storeRecords(InstrumentRig &rig)
{
    // The same record goes into the optics store and then into CfgSettingIni. The reload makes the
    // singleton read this test's file before its copy is written, so both stores hold the same
    // levels.
    McuCfg cfg = rig.optics->getMcucfg();
    cfg.wl340 = cfg.wl405 = cfg.wl450 = cfg.wl505 = cfg.wl546 = 100;
    cfg.wl600 = cfg.wl630 = cfg.wl700 = cfg.wl800 = cfg.wht = 100;
    cfg.xdelay = 500;
    // wl1id's ninth entry, 140, matches the model's 800 nm dark level, and its tenth, 150, matches
    // white's.
    cfg.wl1id = {150, 150, 150, 150, 150, 150, 150, 150, 140, 150};
    cfg.wl2id = {160, 160, 160, 160, 160, 160, 160, 160, 160, 150};
    QVERIFY(rig.optics->setMcucfg(cfg, rig.optics->getMcucfg()));
    // The chamber checks' reader, on this root's file.
    CfgSettingIni::Instance()->reloadIni();
    QVERIFY(CfgSettingIni::Instance()->setMcucfg(cfg, CfgSettingIni::Instance()->getMcucfg()));
}

// A cuvette: absorbance at 340 nm (channel 1), at 800 nm (channel 2), white.
QJsonArray cuvette(double a340, double a800 = 0.0, double white = 0.0)
{
    // Ten absorbances in channel order: index 0 is 340 nm, index 8 is 800 nm and index 9 is white;
    // the six in between stay 0.
    return QJsonArray {a340, 0, 0, 0, 0, 0, 0, 0, a800, white};
}

void tap(QWidget *w)
{
    // Fails the test and names the widget if it is disabled or hidden, since a tap on it would
    // otherwise silently start nothing.
    QVERIFY2(w->isEnabled() && w->isVisible(), qPrintable(w->objectName()));
    windowTap(w);
}

// A tap on a check box's indicator, through the window system.
void tick(QCheckBox *box)
{
    QWidget *top = box->window();
    // The click lands 8 pixels in at half height, on the indicator rather than the label. The
    // point is mapped into the top window so the event enters through that window's handle.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                      box->mapTo(top, QPoint(8, box->height() / 2)));
}

void openPage(DebugDialog *screen, int page)
{
    // Always clicks tab 3, which holds these pages, then picks the page in listWidget_7; the test
    // fails if the stacked widget did not follow.
    QTabBar *bar = screen->form()->tabWidget->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    QListWidget *pages = screen->form()->listWidget_7;
    QTest::mouseClick(pages->viewport(), Qt::LeftButton, {},
                      pages->visualItemRect(pages->item(page)).center());
    QCOMPARE(screen->form()->stackedWidget->currentIndex(), page);
}

QStringList items(QListWidget *list)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        all << list->item(i)->text();
    return all;
}

double after(const QString &text, const QString &prefix)
{
    return text.mid(prefix.size()).toDouble();
}

// Blue pixels inside a widget of the screen's picture.
int blueIn(const QImage &shot, DebugDialog *screen, QWidget *w)
{
    // The widget's rectangle is mapped into dialog coordinates because the screenshot shows the
    // whole dialog.
    const QRect area(w->mapTo(screen, QPoint(0, 0)), w->size());
    return countPixels(shot, area, isBlue);
}

void setCuvette(DebugRig &rig, const QJsonArray &a)
{
    // Changes the absorbances the model's cuvette reports for the shots that follow.
    rig.rig.fpga.event(QJsonObject {{"event", "cuvette"}, {"absorbance", a}});
}

} // namespace

class tst_DebugPerformance : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a rule, its input and the expected output. Stray light passes only when it is
    // above 2.3 as shown at four decimals: 2.3001 passes, while 2.30004, shown as 2.3000, fails
    // like 2.3 itself. The deviation colour follows the shown text, so 0.0499996 shows as 5.0000%
    // and is red even though the raw value is just under 5 %.
    void rules_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<double>("in");
        QTest::addColumn<QString>("out");
        // NaN and the +infinity from -log10(0) both stand for a shot without an absorbance and
        // must print ERR; a real value prints with four decimals.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("absorbance") << "text" << 0.12345 << "0.1235";
        QTest::newRow("no absorbance") << "text" << nan << "ERR";
        QTest::newRow("infinite") << "text" << -std::log10(0.0) << "ERR";
        QTest::newRow("stray light 2.3") << "stray" << 2.3 << "fails";
        QTest::newRow("stray light 2.3001") << "stray" << 2.3001 << "passes";
        QTest::newRow("stray light 2.30004") << "stray" << 2.30004 << "fails";
        QTest::newRow("stray light -3.0") << "stray" << -3.0 << "fails";
        QTest::newRow("deviation -5 %") << "deviation" << -0.05 << "-5.0000% red";
        QTest::newRow("deviation -4.9999 %") << "deviation" << -0.049999 << "-4.9999% blue";
        QTest::newRow("deviation 4.99996 %") << "deviation" << 0.0499996 << "5.0000% red";
        // With standard 0.980 and blank 0.010, an input of 0.480 gives |0.980 − 2·(0.480 − 0.010)|
        // = 0.0400, and 0.500 gives 0.
        QTest::newRow("accuracy 0.500") << "accuracy" << 0.500 << "0.0000";
        QTest::newRow("accuracy 0.480") << "accuracy" << 0.480 << "0.0400";
    }
    void rules()
    {
        QFETCH(QString, rule);
        QFETCH(double, in);
        QFETCH(QString, out);
        using namespace PerformanceRules;
        if (rule == "text") {
            QCOMPARE(absorbanceText(in), out);
        } else if (rule == "stray") {
            QCOMPARE(strayLightFails(in) ? "fails" : "passes", out);
        } else if (rule == "deviation") {
            const QString shown = deviationText(in);
            // deviationWithin judges the text that deviationText produced, not the raw number.
            QCOMPARE(shown + (deviationWithin(shown) ? " blue" : " red"), out);
        } else {
            // Standard 0.980, water blank 0.010.
            QCOMPARE(absorbanceText(accuracyResult(0.980, in, 0.010)), out);
        }
    }

    // Stray light, accuracy and a white-light shot on a cuvette.
    void strayLightAndAccuracyOnACuvette()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        // The cuvette reads 1.5 at 340 nm and nothing at 800 nm, so the first shot's ΔA is 1.5.
        DebugRig rig({}, fpgaSection(cuvette(1.5)));
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        // White light's DA value is 15 (wl2DA index 9), the level the white-light shot uses later.
        QCOMPARE(screen->wl2DA(9), QStringLiteral("15"));
        openPage(screen, 0);
        // The hole choice is disabled because the page starts in cuvette mode.
        QVERIFY(!ui->testhole[0]->isEnabled()); // cuvette mode from the start

        tap(ui->startTest[0]);
        // A first shot gives only the reagent's ΔA; the result label stays bare and unstyled until
        // a second shot.
        QVERIFY(ui->DeltaA_slight->text().startsWith(QStringLiteral("亚硝酸盐ΔA:")));
        QVERIFY(std::fabs(after(ui->DeltaA_slight->text(), "亚硝酸盐ΔA:") - 1.5) < 0.001);
        QCOMPARE(ui->label_slightResult->text(), QStringLiteral("结果:"));
        QCOMPARE(ui->label_slightResult->styleSheet(), QString());
        // When the tap returns, the check is over: the tabs are usable again and stop is disabled.
        QVERIFY(ui->tabWidget->isEnabled());
        QVERIFY(!ui->pushButton_stop->isEnabled());

        // The second shot makes the result; the reagent only renames it.
        setCuvette(rig, cuvette(0.0, 1.5));
        // Reagent index 1 only renames the label to 纯化水. The second cuvette gives ΔA 0 − 1.5 =
        // −1.5, and the result is 1.5 − (−1.5) = 3.0, painted blue.
        ui->comboBox_analyzeType->setCurrentIndex(1);
        tap(ui->startTest[0]);
        QVERIFY(ui->DeltaA_slight->text().startsWith(QStringLiteral("纯化水ΔA:")));
        QVERIFY(ui->label_slightResult->text().startsWith(QStringLiteral("结果:")));
        QVERIFY(std::fabs(after(ui->label_slightResult->text(), "结果:") - 3.0) < 0.002);
        QCOMPARE(ui->label_slightResult->styleSheet(), QStringLiteral("background-color: blue;"));
        QImage shot;
        VK7_LOOK(screen, QStringLiteral("debug_perf_slight"), &shot);
        // More than 100 blue pixels inside the label show that the style sheet actually painted on
        // screen.
        QVERIFY(blueIn(shot, screen, ui->label_slightResult) > 100);

        // Darker than its dark level: no absorbance, and no result step.
        setCuvette(rig, cuvette(7.0));
        // A 7.0 reading prints ERR. The next good shot, 0.2, starts a fresh pair, which the empty
        // style below shows.
        tap(ui->startTest[0]);
        QCOMPARE(ui->DeltaA_slight->text(), QStringLiteral("纯化水ΔA:ERR"));
        setCuvette(rig, cuvette(0.2));
        tap(ui->startTest[0]);
        QCOMPARE(ui->label_slightResult->styleSheet(), QString()); // a first measurement again

        // Accuracy: the known delta-A, then the result against the standard.
        openPage(screen, 2);
        // 0.5 at 340 nm and 0.02 at 800 nm give ΔA 0.48.
        setCuvette(rig, cuvette(0.5, 0.02));
        tap(ui->startTest[2]);
        const double d = after(ui->DeltaA_accr->text(), "ΔA:");
        QVERIFY2(std::fabs(d - 0.48) < 0.001, qPrintable(ui->DeltaA_accr->text()));
        ui->comboBox_accrstandard->setCurrentIndex(1);
        // The blank is typed as a user would. pushButton_35 then gives A = |0.98 − 2·(d − 0.01)|,
        // which for d = 0.48 is 0.0400.
        QTest::keyClicks(ui->water_value, QStringLiteral("0.010"));
        tap(ui->pushButton_35);
        QCOMPARE(ui->A_accr->text(),
                 QStringLiteral("A:%1").arg(std::fabs(0.98 - 2 * (d - 0.01)), 0, 'f', 4));

        // White light at its DA value 15 against its own dark level.
        ui->lambda1[2]->setCurrentIndex(9);
        // Index 9 selects white. Its 0.5 absorbance must come out as 0.5 when judged against
        // white's own dark level of 150, not 800 nm's 140.
        setCuvette(rig, cuvette(0.0, 0.0, 0.5));
        tap(ui->startTest[2]);
        QVERIFY2(std::fabs(after(ui->DeltaA_accr->text(), "ΔA:") - 0.5) < 0.001,
                 qPrintable(ui->DeltaA_accr->text()));
        VK7_LOOK(screen, QStringLiteral("debug_perf_accr"));
    }

    void linearityOnACuvette()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        DebugRig rig({}, fpgaSection(cuvette(0.1)));
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        openPage(screen, 1);
        // Confirming the initial count gives 11 absorbance rows and 7 deviation rows; index 0
        // gives 5 and 1. In both cases that is one deviation row for each point past the fourth.
        tap(ui->linearCnt_Sure);
        QCOMPARE(ui->listWidget_linear_absb->count(), 11);
        QCOMPARE(ui->listWidget_linear_relativeoffset->count(), 7);
        ui->linearCnt->setCurrentIndex(0);
        tap(ui->linearCnt_Sure);
        QCOMPARE(ui->listWidget_linear_absb->count(), 5);
        QCOMPARE(ui->listWidget_linear_relativeoffset->count(), 1);

        // Picks the point, sets the cuvette and shoots. In cuvette mode the current point must
        // stay where it was set, whereas the chamber check in chamberChecksAndThePairSeries
        // advances it.
        const auto measure = [&](int point, double a) {
            ui->linear_currentCnt->setCurrentIndex(point - 1);
            setCuvette(rig, cuvette(a));
            tap(ui->startTest[1]);
            QCOMPARE(ui->linear_currentCnt->currentIndex(), point - 1); // not advanced
        };
        // Points 1 to 4 at 0.1·p lie on one line; with only four points, no deviation is shown
        // yet.
        for (int p = 1; p <= 4; ++p)
            measure(p, 0.1 * p);
        QCOMPARE(ui->listWidget_linear_relativeoffset->item(0)->text(), QString());
        QCOMPARE(ui->listWidget_linear_absb->item(1)->text(), QStringLiteral("0.2000"));
        // Measured 0.6 against the 0.5 that line gives for point 5 is a 20 % deviation, so the row
        // turns red.
        measure(5, 0.6);
        const QString first = ui->listWidget_linear_relativeoffset->item(0)->text();
        QVERIFY2(first.endsWith('%') && std::fabs(first.chopped(1).toDouble() - 20.0) < 0.1,
                 qPrintable(first));
        QCOMPARE(ui->listWidget_linear_relativeoffset->item(0)->background().color(),
                 QColor(Qt::red));
        measure(3, 0.35); // the line moves: the shown deviation follows
        const QString again = ui->listWidget_linear_relativeoffset->item(0)->text();
        QVERIFY2(again != first, qPrintable(items(ui->listWidget_linear_absb).join(' ') + again));
        QImage shot;
        VK7_LOOK(screen, QStringLiteral("debug_perf_linear"), &shot);
        // Blue pixels inside the absorbance list show its rows were coloured on screen.
        QVERIFY(blueIn(shot, screen, ui->listWidget_linear_absb) > 100);

        // Points 1, 2, 3 and 5, then 6: no line without point 4.
        ui->linearCnt->setCurrentIndex(1);
        // Index 1 gives six points and two deviation rows, which stay empty below.
        tap(ui->linearCnt_Sure);
        for (int p : {1, 2, 3, 5})
            measure(p, 0.1 * p);
        // The warning box is answered with 确定 and its text kept. It appears when point 6 is
        // measured while point 4 is still missing.
        BoxAnswer answer(QString(), QStringLiteral("确定"));
        measure(6, 0.6);
        QTRY_VERIFY(answer.seen);
        QCOMPARE(answer.text, QStringLiteral("线性范围少于4个点"));
        QCOMPARE(items(ui->listWidget_linear_relativeoffset), QStringList({QString(), QString()}));

        // A shot without an absorbance shows "ERR" and joins no line.
        ui->linear_currentCnt->setCurrentIndex(3);
        // Point 4 (index 3) gets 7.0, which has no absorbance.
        setCuvette(rig, cuvette(7.0));
        tap(ui->startTest[1]);
        QCOMPARE(ui->listWidget_linear_absb->item(3)->text(), QStringLiteral("ERR"));
    }

    void stabilityAndRepeatabilityOnACuvette()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        DebugRig rig({}, fpgaSection(cuvette(0.3)));
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        openPage(screen, 3);
        // With one repetition, max and min are the same value, compared after their
        // seven-character prefixes, so the spread is 0.
        ui->times_stab->setValue(1);
        tap(ui->startTest[3]);
        QCOMPARE(ui->listWidget_stab_a->count(), 1);
        QCOMPARE(ui->MaxA_stab->text().mid(7), ui->MinA_stab->text().mid(7));
        QCOMPARE(ui->MaxMinA_stab->text(), QStringLiteral("ΔAMaxMin:0.0000"));
        VK7_LOOK(screen, QStringLiteral("debug_perf_stab"));

        // Two shots darker than the dark level: listed as ERR, no spread.
        openPage(screen, 4);
        setCuvette(rig, cuvette(7.0));
        // Two ERR shots give nothing to spread, so CV prints 0.
        ui->times_repeat->setValue(2);
        tap(ui->startTest[4]);
        QCOMPARE(items(ui->listWidget_repeat_a), QStringList({"ERR", "ERR"}));
        QCOMPARE(ui->CV_repeat->text(), QStringLiteral("CV:0"));
        // Three equal 0.3 shots keep CV close to 0.
        setCuvette(rig, cuvette(0.3));
        ui->times_repeat->setValue(3);
        tap(ui->startTest[4]);
        QCOMPARE(ui->listWidget_repeat_a->count(), 3);
        QVERIFY(ui->CV_repeat->text().startsWith(QStringLiteral("CV:")));
        QVERIFY(std::fabs(after(ui->CV_repeat->text(), "CV:")) < 0.01);
        VK7_LOOK(screen, QStringLiteral("debug_perf_repeat"));
    }

    // A panel in the chamber: holes of known absorbance, accepted repetitions
    // listed; then a pair series after that check still stops when told.
    void chamberChecksAndThePairSeries()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        // Hole 4 reads 0.7 at 340 nm and 0.2 at 800 nm, so each repetition's ΔA is 0.5.
        const QJsonObject panel {
                {"loaded", true},
                {"holes", QJsonObject {{"4", QJsonArray {0.7, 0, 0, 0, 0, 0, 0, 0, 0.2}}}}};
        DebugRig rig(QJsonObject {{"drawer", 0}}, fpgaSection(QJsonValue(), panel));
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        // Waits up to 20 s for the drawer-in board to bring the chamber state to 0 before any
        // chamber check starts.
        QVERIFY(QTest::qWaitFor([&] { return rig.rig.link->chamberState == 0; }, 20000));
        rig.rig.mcu->DA_SetValue(0, 100); // the levels the instrument started with
        rig.rig.mcu->DA_SetValue(8, 100);
        openPage(screen, 3);
        // Ticking colorimetry moves the page to the chamber and enables the hole choice.
        tick(ui->colorimetry[3]);
        QVERIFY(ui->testhole[3]->isEnabled());
        ui->times_stab->setValue(3);
        tap(ui->startTest[3]);
        // The tap returns while the check runs; the tabs come back only when it ends, which may
        // take up to 60 s.
        QTRY_VERIFY_WITH_TIMEOUT(ui->tabWidget->isEnabled(), 60000); // the check's end
        QCOMPARE(ui->listWidget_stab_a->count(), 3);
        QCOMPARE(ui->stab_cnt->text(), QStringLiteral("3"));
        for (const QString &row : items(ui->listWidget_stab_a))
            QVERIFY2(std::fabs(row.toDouble() - 0.5) < 0.001, qPrintable(row));
        QVERIFY(ui->MaxMinA_stab->text().startsWith(QStringLiteral("ΔAMaxMin:0.00")));
        // The finished check stays reachable through currentCheck after it ends.
        QVERIFY(screen->currentCheck());
        QVERIFY(ui->tabWidget->isEnabled());

        // The linearity page: five repetitions change its row once, at the last.
        openPage(screen, 1);
        tick(ui->colorimetry[1]);
        ui->linearCnt->setCurrentIndex(0);
        tap(ui->linearCnt_Sure);
        // Counts insertions into the absorbance list. Five repetitions must produce exactly one
        // insertion, at the end, rather than one each.
        int replaced = 0;
        QObject::connect(ui->listWidget_linear_absb->model(), &QAbstractItemModel::rowsInserted,
                         [&] { ++replaced; });
        tap(ui->startTest[1]);
        QTRY_VERIFY_WITH_TIMEOUT(ui->tabWidget->isEnabled(), 60000);
        QCOMPARE(replaced, 1);
        QVERIFY(std::fabs(ui->listWidget_linear_absb->item(0)->text().toDouble() - 0.5) < 0.001);
        QCOMPARE(ui->linear_currentCnt->currentIndex(), 1); // the end moves to the next point

        // The single-shot pair series on the empty drawer, stopped after 70 values.
        rig.rig.fpga.event(QJsonObject {{"event", "panel-out"}});
        // With the panel out and a 0.3 cuvette, the pair series on tab 1 of tabWidget_stab runs on
        // the cuvette.
        setCuvette(rig, cuvette(0.3));
        openPage(screen, 3);
        ui->tabWidget->findChild<QTabWidget *>("tabWidget_stab")->setCurrentIndex(1);
        QListWidget *all = ui->listWidget_stab_a_whole;
        int tappedAt = -1;
        // A zero-interval timer fires while the series processes events. Once 70 values are
        // listed, it taps stop a single time and notes the count.
        QTimer stopper;
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            if (tappedAt < 0 && all->count() >= 70) {
                tappedAt = all->count();
                windowTap(ui->pushButton_stop);
            }
        });
        stopper.start(0);
        // Ready for a cuvette-change prompt, which a stopped series must never reach.
        BoxAnswer change(QString(), QStringLiteral("确定"));
        tap(ui->start_stab_only);
        stopper.stop();
        QVERIFY(tappedAt > 0);
        // Exactly one more value follows the tap on stop.
        QCOMPARE(all->count(), tappedAt + 1);
        QVERIFY(ui->tabWidget->isEnabled());
        QVERIFY(!change.seen);
    }

    // A long chamber check runs beside the screen: it answers meanwhile, and
    // "中止检测" ends the check and halts the disc.
    void chamberCheckStoppedWhileItRuns()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        const QJsonObject panel {
                {"loaded", true},
                {"holes", QJsonObject {{"4", QJsonArray {0.7, 0, 0, 0, 0, 0, 0, 0, 0.2}}}}};
        DebugRig rig(QJsonObject {{"drawer", 0}}, fpgaSection(QJsonValue(), panel));
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        QVERIFY(QTest::qWaitFor([&] { return rig.rig.link->chamberState == 0; }, 20000));
        openPage(screen, 3);
        tick(ui->colorimetry[3]);
        // The maximum repetitions and delay make the check long enough to stop midway.
        ui->times_stab->setValue(ui->times_stab->maximum());
        ui->delay_stab->setValue(ui->delay_stab->maximum());
        tap(ui->startTest[3]);
        // Back from the tap while the check runs: busy, with the stop offered.
        QVERIFY(screen->currentCheck() && screen->currentCheck()->isRunning());
        QVERIFY(!ui->tabWidget->isEnabled() && !ui->pushButton_12->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(ui->listWidget_stab_a->count() >= 1, 60000);
        QVERIFY(screen->currentCheck()->isRunning());
        tap(ui->pushButton_stop);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->currentCheck()->isRunning(), 20000);
        QTRY_VERIFY(ui->tabWidget->isEnabled() && ui->pushButton_12->isEnabled());
        QVERIFY(!ui->pushButton_stop->isEnabled());
        // Fewer rows than requested show that the check ended early.
        QVERIFY(ui->listWidget_stab_a->count() < ui->times_stab->value());
        // The board model stops running, so the stop also halts the disc.
        QTRY_VERIFY(rig.rig.board.onModel([&] { return !rig.rig.board.model->running(); }));
    }

    void pairSeriesProgramme()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        DebugRig rig({}, fpgaSection(cuvette(0.3)));
        QVERIFY2(rig.rig.ok(), qPrintable(rig.rig.error()));
        storeRecords(rig.rig);
        DebugDialog *screen = rig.open();
        Ui::Debug *ui = screen->form();
        openPage(screen, 3);
        ui->tabWidget->findChild<QTabWidget *>("tabWidget_stab")->setCurrentIndex(1);
        // Runs the ten-shot series and then the single-shot series on the same page.
        for (bool ten : {true, false}) {
            int listedAtPrompt = -1;
            QTimer watch;
            // Every 10 ms, the first modal box seen records how many rows were listed, checks that
            // it asks for a cuvette change, and clicks its visible buttons through a queued call.
            QObject::connect(&watch, &QTimer::timeout, [&] {
                auto *box = qobject_cast<MessageBoxFrame *>(QApplication::activeModalWidget());
                if (!box || listedAtPrompt >= 0)
                    return;
                listedAtPrompt = ui->listWidget_stab_a_whole->count();
                QVERIFY(box->findChild<QLabel *>()->text() == QStringLiteral("请更换比色皿"));
                for (TVXPushButton *b : box->findChildren<TVXPushButton *>()) {
                    if (b->isVisible())
                        QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
                }
            });
            watch.start(10);
            tap(ten ? ui->start_stab_whole : ui->start_stab_only);
            // The prompt comes after two blocks of 61 rows, each a header plus 60 values. Eight
            // blocks make 488 rows in all.
            QCOMPARE(listedAtPrompt, 2 * 61);
            const QStringList whole = items(ui->listWidget_stab_a_whole);
            QCOMPARE(whole.size(), 8 * 61);
            QCOMPARE(whole.first(),
                     ten ? QStringLiteral("十次340/405:") : QStringLiteral("单次340/405:"));
            QCOMPARE(whole.at(61),
                     ten ? QStringLiteral("十次405/505:") : QStringLiteral("单次405/505:"));
            // The summary holds 32 rows, four for each of the eight pairs. Row 28 is the 546/800
            // ΔAMaxMin caption and row 29 its 0.0000, since the cuvette's reading never changes.
            const QStringList summary
                    = items(ten ? ui->listWidget_stab_ten : ui->listWidget_stab_only);
            QCOMPARE(summary.size(), 32);
            QCOMPARE(summary.at(28), QStringLiteral("546/800ΔAMaxMin:"));
            QCOMPARE(summary.at(29), QStringLiteral("0.0000"));
            QVERIFY(ui->tabWidget->isEnabled());
        }
        QCOMPARE(ui->listWidget_stab_ten->count(), 32); // kept by the single-shot run
        VK7_LOOK(screen, QStringLiteral("debug_perf_pairs"));
    }
};

VK7_TEST(tst_DebugPerformance)
#include "tst_debugperformance.moc"
