/*
 * Drives the panel project editor through taps on its window on the simulated instrument. The
 * cases cover the test list, the confirm and save checks, opening through the project chooser,
 * running, and the drawer. Helpers write a project file as text, read a list's lines, tap one list
 * line, and open a file by answering the chooser and then any message box. Each test opens a fresh
 * EditorRig in Chinese and taps buttons through EditorRig::tap, which returns the answered boxes
 * as strings. It then compares the editor's project, working tests and lists. init resets the
 * global mix type, which refusedOpenKeepsTheProject changes.
 */
#include "editorrig.h"

#include "data/globalvariable.h"
#include "idlepaints.h"
#include "languagescope.h"
#include "screenshot.h"
#include "testmain.h"
#include "ui/check/projectselectdialog.h"
#include "ui/editor/anadialog_p.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// Returns the text of each item in row order, or an empty list if there are none.
QStringList lines(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// A project file as the editor and the check read it.
QByteArray projectFile(const QString &name, const QString &mix, const QStringList &tests)
{
    // For example, projectFile("S", "{DELAY:1}", {kAlt}) gives "#S\n$${DELAY:1}\n&ALT*1*4*…\n": a
    // name line, a mix line, and one "&" line per test.
    QString text = QLatin1Char('#') + name + QStringLiteral("\n$$") + mix + QLatin1Char('\n');
    for (const QString &t : tests)
        text += QLatin1Char('&') + t + QLatin1Char('\n');
    return text.toUtf8();
}

// Two complete test lines that differ in name, the second field and one factor. Shortened lines
// such as "AST*1*5" are what make a load refused.
const QString kAlt = QStringLiteral("ALT*1*4*29*1*8*0*0*1.5*0*0*0*0*0*0.01");
const QString kAst = QStringLiteral("AST*1*5*29*1*8*0*0*1.2*0*0*0*0*0*0.01");

// Taps line `row` of a list; message boxes are answered as by EditorRig::tap.
QStringList tapLine(QListWidget *list, int row)
{
    // Any message box raised by the tap is answered with its first button.
    ModalScript script({[](QWidget *box) { ModalScript::tapButton(box, 0); }});
    // Near the line's left end: a long line runs past the visible part.
    windowTap(list->viewport(), QPoint(20, list->visualItemRect(list->item(row)).center().y()));
    return script.seen;
}

// Opens the project file `base` through the chooser, as the engineer picks it.
QStringList openThroughChooser(EditorRig &r, const QString &base)
{
    // The first modal must be the chooser; it taps the label at base's index in projects(). A
    // failed QVERIFY here returns only from this lambda.
    ModalScript script({[base](QWidget *modal) {
                            auto *chooser = qobject_cast<ProjectSelectDialog *>(modal);
                            QVERIFY(chooser);
                            const int i = chooser->projects().indexOf(base);
                            QVERIFY(i >= 0);
                            windowTap(chooser->labels().at(i));
                        },
                        [](QWidget *box) { ModalScript::tapButton(box, 0); }});
    // pushButton_15 brings up the chooser.
    windowTap(r.form()->pushButton_15);
    return script.seen;
}

} // namespace

// The panel project editor's test tab and project files, on the simulated
// instrument, through taps on its window.
class tst_ProjectEditor : public QObject
{
    Q_OBJECT

private slots:
    // mixtype picks which "*"-separated mix section is loaded. Resetting it keeps one test's
    // choice from reaching the next.
    void init() { GlobalVariable::spanellotindex.mixtype = 0; }

    // The editor at rest paints nothing, on each of its tabs.
    void restingEditorPaintsNothing()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        EditorRig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        ProjectDialog *editor = r.open();
        QCOMPARE(idlePaints(editor), 0);
        QTabWidget *tabs = r.form()->tabWidget;
        // Walks the tabs from last to first and checks for idle paints after each switch.
        for (int tab = tabs->count() - 1; tab >= 0; --tab) {
            tabs->setCurrentIndex(tab);
            QVERIFY2(idlePaints(editor) == 0, qPrintable(QStringLiteral("tab %1").arg(tab)));
        }
    }

    // The "确定" checks, in their order: each refusal names the first that fails.
    void confirmRefusesInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("box"); // empty: accepted
        QTest::addColumn<QString>("title");
        const QStringList none;
        const QStringList one {"ALT"};
        // Both name and list are empty, but only the name refusal appears, which shows the name is
        // checked first.
        QTest::newRow("empty name before empty list")
                << "" << none << "工程名为空，请输入正确的工程名称！"
                << "无效名称";
        QTest::newRow("slash") << "a/b" << one << "工程名包含非法字符，请输入正确的工程名称！"
                               << "无效名称";
        QTest::newRow("bar") << "a|b" << one << "工程名包含非法字符，请输入正确的工程名称！"
                             << "无效名称";
        QTest::newRow("name the load shortens")
                << "A_wholeblood" << one << "工程名包含非法字符，请输入正确的工程名称！"
                << "无效名称";
        // 41 characters are refused while 40 are accepted in the next row, so the limit is 40.
        QTest::newRow("41") << QString(41, QLatin1Char('n')) << one
                            << "工程名长度超过限制，请输入正确的工程名称！"
                            << "无效名称";
        QTest::newRow("40") << QString(40, QLatin1Char('n')) << one << ""
                            << "";
        QTest::newRow("empty list") << "T" << none << "工程内无有效项目，请添加相应的项目！"
                                    << "无项目";
        // Three items with one name repeated are refused as duplicates.
        QTest::newRow("two ALT") << "T" << QStringList {"ALT", "AST", "ALT"}
                                 << "有一个或者多个同名项目！"
                                 << "无效项目";
        QTest::newRow("Chinese") << "肝功" << QStringList {"ALT", "AST"} << ""
                                 << "";
    }
    void confirmRefusesInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        QFETCH(QString, box);
        QFETCH(QString, title);
        LanguageScope lang(GlobalVariable::Chinese);
        EditorRig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        r.open();
        // pushButton_3 adds each item with no box.
        for (const QString &item : items) {
            r.form()->comboBox_taskname->setCurrentText(item);
            QCOMPARE(EditorRig::tap(r.form()->pushButton_3), QStringList());
        }
        r.form()->lineEdit_pname->setText(name);
        // pushButton_13 is "确定".
        const QStringList seen = EditorRig::tap(r.form()->pushButton_13);
        if (box.isEmpty()) {
            QCOMPARE(seen, QStringList());
            // On acceptance, the project takes the typed name and every listed test.
            QCOMPARE(r.editor->project().name, name);
            QCOMPARE(r.editor->project().tests.size(), items.size());
        } else {
            QCOMPARE(seen.size(), 1);
            QCOMPARE(seen.first(), QStringLiteral("myMessageBox:%1|%2|确定").arg(box, title));
            // A refusal leaves the confirmed project empty.
            QVERIFY(r.editor->project().name.isEmpty());
            QVERIFY(r.editor->project().tests.isEmpty());
            // Saving runs the same checks and writes nothing.
            QCOMPARE(EditorRig::tap(r.form()->pushButton_16).size(), 1);
            // The folder is relative to the working directory, and a refused save does not create
            // it.
            QVERIFY(!QFile::exists(QStringLiteral("VORIKA_Project")));
        }
    }

    void savedProjectOpensAgain()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        EditorRig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        r.open();
        ProjectDialogForm *f = r.form();
        f->comboBox_taskname->setCurrentText(QStringLiteral("TP"));
        // The first test's hole, control hole, two wavelengths and factors, all checked again
        // after reopening.
        f->spinBox_testhole->setValue(12);
        f->spinBox_conthole->setValue(3);
        f->comboBox_wl1->setCurrentIndex(4);
        f->comboBox_wl2->setCurrentIndex(8);
        f->lineEdit_FAC_prop->setText(QStringLiteral("146.31"));
        f->lineEdit_FAC_const->setText(QStringLiteral("12.5"));
        EditorRig::tap(f->pushButton_3);
        f->comboBox_taskname->setCurrentText(QStringLiteral("UREA"));
        // The second test differs by name and task type index 1.
        f->comboBox_tasktype->setCurrentIndex(1);
        EditorRig::tap(f->pushButton_3);
        f->lineEdit_pname->setText(QStringLiteral("T"));
        QCOMPARE(EditorRig::tap(f->pushButton_13), QStringList());
        // Tab 1 holds the command list. START and then DELAY with 5 are saved into the mix.
        f->tabWidget->setCurrentIndex(1);
        f->spinBox_cmddelay->setValue(5);
        EditorRig::tap(f->addcmd_startmotor);
        EditorRig::tap(f->addcmd_delay);
        EditorRig::tap(f->pushButton_savecmds);
        // The save writes ./VORIKA_Project/T.pob, named after the project.
        QCOMPARE(EditorRig::tap(f->pushButton_16), QStringList());
        const QString path = QStringLiteral("./VORIKA_Project/T.pob");
        QVERIFY(QFile::exists(path));
        QCOMPARE(r.editor->projectFile(), QStringLiteral("T.pob"));
        const ProjectInfo saved = r.editor->project();

        // Opens the editor again before loading through the chooser.
        r.open();
        const QStringList seen = openThroughChooser(r, QStringLiteral("T"));
        QCOMPARE(seen.size(), 1); // the chooser only
        QCOMPARE(r.editor->project().name, QStringLiteral("T"));
        // The two commands are stored as one string and shown back as two lines.
        QCOMPARE(r.editor->project().mix, QStringLiteral("{START:}{DELAY:5}"));
        QCOMPARE(r.editor->projectDir(), QStringLiteral("./VORIKA_Project"));
        QCOMPARE(r.editor->project().tests.size(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(r.editor->project().tests.at(i).getSaveStr(), saved.tests.at(i).getSaveStr());
        QCOMPARE(r.form()->lineEdit_pname->text(), QStringLiteral("T"));
        QCOMPARE(lines(r.form()->listWidget).size(), 2);
        QCOMPARE(lines(r.form()->listWidget_cmds), (QStringList {"START:", "DELAY:5"}));
        // The fields follow the chosen line.
        tapLine(r.form()->listWidget, 0);
        QCOMPARE(r.form()->comboBox_taskname->currentText(), QStringLiteral("TP"));
        QCOMPARE(r.form()->spinBox_testhole->value(), 12);
        // Wavelength index 8 was stored and comes back as "800nm".
        QCOMPARE(r.form()->comboBox_wl2->currentText(), QStringLiteral("800nm"));
        QCOMPARE(r.form()->lineEdit_FAC_prop->text(), QStringLiteral("146.31"));
    }

    // A refused open names the file and leaves the open project as it was,
    // its other mix sections included, so a save writes it back whole.
    void refusedOpenKeepsTheProject()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        EditorRig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        QVERIFY(r.rig.root.writeFile(QStringLiteral("VORIKA_Project/S.pob"),
                                     projectFile("S", "{DELAY:1}*{DELAY:2}*{DELAY:3}", {kAlt})));
        QVERIFY(r.rig.root.writeFile(QStringLiteral("VORIKA_Project/Z.pob"),
                                     projectFile("Z", "{DELAY:7}", {kAst, "AST*1*5"})));
        GlobalVariable::spanellotindex.mixtype = 1;
        r.open();
        QCOMPARE(openThroughChooser(r, QStringLiteral("S")).size(), 1);
        QCOMPARE(r.editor->project().mix, QStringLiteral("{DELAY:2}"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused.*Z\\.pob"));
        const QStringList seen = openThroughChooser(r, QStringLiteral("Z"));
        // The chooser and then the failure box naming the path.
        QCOMPARE(seen.size(), 2);
        QVERIFY2(seen.last().contains(QStringLiteral("加载工程失败：./VORIKA_Project/Z.pob")),
                 qPrintable(seen.last()));
        QCOMPARE(r.editor->project().name, QStringLiteral("S"));
        QCOMPARE(r.editor->projectFile(), QStringLiteral("S.pob"));
        QCOMPARE(r.editor->project().tests.size(), 1);
        QCOMPARE(r.form()->lineEdit_pname->text(), QStringLiteral("S"));
        QCOMPARE(EditorRig::tap(r.form()->pushButton_16), QStringList());
        // After saving, S.pob's mix line still holds all three sections.
        QCOMPARE(r.rig.root.readFile(QStringLiteral("VORIKA_Project/S.pob")).split('\n').at(1),
                 QByteArray("$${DELAY:1}*{DELAY:2}*{DELAY:3}"));
        // Z.pob is left as written.
        QVERIFY(!r.rig.root.readFile(QStringLiteral("VORIKA_Project/Z.pob")).contains("DELAY:2"));
    }

    void failedSaveSaysSo()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        EditorRig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        // A file where the folder should be: nothing can be written below it.
        QVERIFY(r.rig.root.writeFile(QStringLiteral("VORIKA_Project"), "x"));
        r.open();
        EditorRig::tap(r.form()->pushButton_3);
        r.form()->lineEdit_pname->setText(QStringLiteral("T"));
        // Saving with the name T and one default test fails, because no file can be made below
        // VORIKA_Project. The box names the path.
        const QStringList seen = EditorRig::tap(r.form()->pushButton_16);
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.first().contains(QStringLiteral("工程保存失败：./VORIKA_Project/T.pob")),
                 qPrintable(seen.first()));
    }

    void listAndLinesInStep()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        EditorRig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        r.open();
        ProjectDialogForm *f = r.form();
        // "修改" and "删除" without a chosen line refuse and change nothing.
        for (QPushButton *b : {f->pushButton_4, f->pushButton}) {
            const QStringList seen = EditorRig::tap(b);
            QCOMPARE(seen.size(), 1);
            QCOMPARE(seen.first(),
                     QStringLiteral("myMessageBox:没有任务或未选中任务,请先添加并选中任务！|"
                                    "无效项目|确定"));
        }
        f->comboBox_taskname->setCurrentText(QStringLiteral("ALT"));
        EditorRig::tap(f->pushButton_3);
        f->comboBox_taskname->setCurrentText(QStringLiteral("AST"));
        EditorRig::tap(f->pushButton_3);
        // The line just added becomes current: row 1 after the second add.
        QCOMPARE(f->listWidget->currentRow(), 1);
        tapLine(f->listWidget, 0);
        // With ALT chosen, "删除" leaves only AST, and the list matches its getStr().
        EditorRig::tap(f->pushButton);
        QCOMPARE(r.editor->workingTests().size(), 1);
        QCOMPARE(r.editor->workingTests().first().Name(), QStringLiteral("AST"));
        QCOMPARE(lines(f->listWidget), QStringList {r.editor->workingTests().first().getStr()});

        // "修改" replaces the chosen line in place.
        tapLine(f->listWidget, 0);
        f->spinBox_testhole->setValue(7);
        // "修改" shows no box, stores hole 7 and keeps row 0 chosen.
        QCOMPARE(EditorRig::tap(f->pushButton_4), QStringList());
        QCOMPARE(r.editor->workingTests().first().hole(), 7);
        QCOMPARE(lines(f->listWidget), QStringList {r.editor->workingTests().first().getStr()});
        QCOMPARE(f->listWidget->currentRow(), 0);
        // Takes a look image named editor_tests_zh.
        VK7_LOOK(r.editor, QStringLiteral("editor_tests_zh"));

        // "清除" (no service codes typed) empties both.
        EditorRig::tap(f->pushButton_2);
        QCOMPARE(f->listWidget->count(), 0);
        QVERIFY(r.editor->workingTests().isEmpty());
    }

    void unknownItemNameKeepsTheFields()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        EditorRig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        QVERIFY(r.rig.root.writeFile(
                QStringLiteral("VORIKA_Project/Odd.pob"),
                projectFile(QStringLiteral("Odd"), QStringLiteral("{START:}"),
                            {kAlt, QStringLiteral("FOO*0*9*29*2*8*0*0*1*0*0*0*0*0*0.01")})));
        r.open();
        openThroughChooser(r, QStringLiteral("Odd"));
        QCOMPARE(r.form()->listWidget->count(), 2);
        // The hole is set to 3 before tapping the unknown line, so keeping 3 shows the fields were
        // left alone.
        r.form()->spinBox_testhole->setValue(3);
        const QStringList seen = tapLine(r.form()->listWidget, 1);
        QCOMPARE(seen.size(), 1);
        QVERIFY(seen.first().contains(QStringLiteral("选中项目名称无效，请删除该项目！")));
        QCOMPARE(r.form()->spinBox_testhole->value(), 3);
        QCOMPARE(r.form()->comboBox_taskname->currentText(), QStringLiteral("a-HBDH"));
    }

    void runNeedsAProject()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        EditorRig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        r.open();
        // pushButton_5 is "执行". With no project it shows one box.
        QStringList seen = EditorRig::tap(r.form()->pushButton_5);
        QCOMPARE(seen.size(), 1);
        QVERIFY(seen.first().contains(
                QStringLiteral("无有效工程，请载入或新建工程后再开始检测！")));
        // Tests added but not confirmed do not make a project either.
        EditorRig::tap(r.form()->pushButton_3);
        seen = EditorRig::tap(r.form()->pushButton_5);
        QVERIFY(seen.first().contains(QStringLiteral("无有效工程")));
    }

    // "执行" runs the confirmed project, not the edits made since.
    void runTakesTheConfirmedProject()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        EditorRig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        r.open();
        r.form()->comboBox_taskname->setCurrentText(QStringLiteral("ALT"));
        EditorRig::tap(r.form()->pushButton_3);
        r.form()->lineEdit_pname->setText(QStringLiteral("R"));
        EditorRig::tap(r.form()->pushButton_13);
        r.form()->comboBox_taskname->setCurrentText(QStringLiteral("AST"));
        // AST is added after "确定", so only ALT belongs to the run.
        EditorRig::tap(r.form()->pushButton_3); // not confirmed
        QStringList labels;
        int page = -1;
        // The run dialog must be an AnaDialog parented to the editor. The script records its page
        // and test labels, then rejects it.
        ModalScript script({[&](QWidget *modal) {
            auto *run = qobject_cast<AnaDialog *>(modal);
            QVERIFY(run);
            QCOMPARE(run->parentWidget(), r.editor.data());
            page = run->form()->stackedWidget->currentIndex();
            for (QLabel *l : run->testLabels())
                labels << l->text();
            run->reject();
        }});
        windowTap(r.form()->pushButton_5);
        QVERIFY(script.done());
        // The run opens on page 1, listing only the confirmed ALT.
        QCOMPARE(page, 1);
        QCOMPARE(labels, QStringList {QStringLiteral("ALT")});
        QVERIFY(r.editor->runScreen());
    }

    void drawerStaysUnderATurningDisc()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        EditorRig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        r.open();
        // Standing still, "出舱" opens the drawer and stops the heater.
        int before = r.frames().size();
        EditorRig::tap(r.form()->pushButton_18);
        QTRY_VERIFY(r.frames().size() >= before + 2);
        // Starts the disc at 1200 and waits up to 10 s until it is turning.
        r.rig.motor->BLDC_SetSpeed(1200, false);
        r.rig.motor->BLDC_Run(false);
        QTRY_VERIFY_WITH_TIMEOUT(r.rig.motor->IsRotating(), 10000);
        before = r.frames().size();
        EditorRig::tap(r.form()->pushButton_18);
        // Both "出舱" and pushButton_12 are tapped while the disc turns. No frame may follow within
        // one scaled second.
        EditorRig::tap(r.form()->pushButton_12);
        QTest::qWait(Clock::scaled(1000));
        QCOMPARE(r.frames().mid(before), QStringList());
        // "退出" halts the disc and says so.
        QSignalSpy exited(r.editor.data(), &ProjectDialog::exitprojectdialog);
        EditorRig::tap(r.form()->pushButton_17);
        QCOMPARE(exited.size(), 1);
        QVERIFY(!r.editor->isVisible());
        // The halt sends at least one frame after the quiet period.
        QTRY_VERIFY(r.frames().size() > before);
    }
};

VK7_TEST(tst_ProjectEditor)
#include "tst_projecteditor.moc"
