/*
 * Tests the project editor's command tab, where the mix script is built line by line. CommandRig
 * opens an EditorRig, names and confirms project "M", and switches to tab 1; its tap fails the
 * test if any message box appears. Each addcmd_ button appends one text command, built from its
 * direction box and value field. The move and delete buttons act on the current line. Saving joins
 * the list into the project's mix as braced commands, which "保存工程" writes as the second line of
 * the .pob file. The last test checks that a multi-section mix keeps the sections it was not
 * opened with.
 */
#include "editorrig.h"

#include "data/globalvariable.h"
#include "languagescope.h"
#include "screenshot.h"
#include "testmain.h"
#include "ui/check/projectselectdialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// The text of every list item, in row order.
QStringList lines(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void tapLine(QListWidget *list, int row)
{
    // Near the line's left end: a long line runs past the visible part.
    windowTap(list->viewport(), QPoint(20, list->visualItemRect(list->item(row)).center().y()));
}

// The editor with a confirmed project "M" of one test, on its command tab.
struct CommandRig
{
    // open() must come first, since f() reads the editor it creates.
    CommandRig()
    {
        r.open();
        EditorRig::tap(f()->pushButton_3);
        f()->lineEdit_pname->setText(QStringLiteral("M"));
        EditorRig::tap(f()->pushButton_13);
        f()->tabWidget->setCurrentIndex(1);
    }
    ProjectDialogForm *f() const { return r.form(); }
    QStringList list() const { return lines(f()->listWidget_cmds); }
    // Any message box raised by the tap shows up in the seen list and fails the comparison.
    void tap(QWidget *w) { QCOMPARE(EditorRig::tap(w), QStringList()); }

    EditorRig r;
};

} // namespace

// The command tab: composing the mix script as a list of commands.
class tst_CommandList : public QObject
{
    Q_OBJECT

private slots:
    // mixtype is process-wide and otherSectionsSurviveASave changes it, so each test starts from
    // section 0.
    void init() { GlobalVariable::spanellotindex.mixtype = 0; }

    // With no confirmed project, each addcmd_ key adds nothing and shows no box. Saving then
    // leaves the mix empty.
    void keysNeedAConfirmedProject()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        EditorRig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        r.open();
        r.form()->tabWidget->setCurrentIndex(1);
        for (QPushButton *b : r.editor->findChildren<QPushButton *>()) {
            if (b->objectName().startsWith(QLatin1String("addcmd_")))
                QCOMPARE(EditorRig::tap(b), QStringList());
        }
        QCOMPARE(r.form()->listWidget_cmds->count(), 0);
        EditorRig::tap(r.form()->pushButton_savecmds);
        QVERIFY(r.editor->project().mix.isEmpty());
    }

    void commandTexts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("choice"); // direction box: 0 "正转", 1 "反转"
        QTest::addColumn<double>("value"); // the button's value field, -1: as it opens
        QTest::addColumn<QString>("text");
        // -1 keeps the field's starting value, so the defaults show in the text, for example
        // SPEED:1200 and UC:1:1500:500. Direction choice 0 writes 1 and choice 1 writes 0, in WISE
        // and in GEAR's second field.
        QTest::newRow("start") << "addcmd_startmotor" << 0 << -1.0 << "START:";
        QTest::newRow("stop") << "addcmd_stopmotor" << 0 << -1.0 << "STOP:";
        QTest::newRow("forward") << "addcmd_wise" << 0 << -1.0 << "WISE:1";
        QTest::newRow("reverse") << "addcmd_wise" << 1 << -1.0 << "WISE:0";
        QTest::newRow("uc") << "addcmd_uc" << 0 << -1.0 << "UC:1:1500:500";
        QTest::newRow("speed") << "addcmd_setspeed" << 0 << -1.0 << "SPEED:1200";
        QTest::newRow("delay 5") << "addcmd_delay" << 0 << 5.0 << "DELAY:5";
        QTest::newRow("37") << "addcmd_settemp" << 0 << 37.0 << "SETTEMP:37";
        QTest::newRow("37.5") << "addcmd_settemp" << 0 << 37.5 << "SETTEMP:37.5";
        QTest::newRow("gear") << "addcmd_gear" << 0 << -1.0 << "GEAR:1:1:700:4000:500:500";
        QTest::newRow("gear reverse") << "addcmd_gear" << 1 << -1.0 << "GEAR:1:0:700:4000:500:500";
        QTest::newRow("speedup") << "addcmd_speedup" << 0 << -1.0 << "SPEEDUP:4000";
        QTest::newRow("slowdown") << "addcmd_slowdown" << 0 << -1.0 << "SLOWDOWN:";
        QTest::newRow("pause") << "addcmd_pause" << 0 << -1.0 << "PAUSE";
        // The runner refuses more than 6375 rpm and 49 degrees: the fields stop there.
        QTest::newRow("speed top") << "addcmd_setspeed" << 0 << 8000.0 << "SPEED:6375";
        // 99.99 is clamped to 49 and prints without decimals, as 37 does; 37.5 keeps its decimal.
        QTest::newRow("heater top") << "addcmd_settemp" << 0 << 99.99 << "SETTEMP:49";
    }
    void commandTexts()
    {
        QFETCH(QString, button);
        QFETCH(int, choice);
        QFETCH(double, value);
        QFETCH(QString, text);
        LanguageScope lang(GlobalVariable::Chinese);
        CommandRig c;
        QVERIFY2(c.r.rig.ok(), qPrintable(c.r.rig.error()));
        // Both direction boxes take the row's choice; only the tapped button's own box affects its
        // text.
        c.f()->comboBox_cmdwise->setCurrentIndex(choice);
        c.f()->comboBox_cmdgearwise->setCurrentIndex(choice);
        // The value goes to the field that button reads: the temperature, the delay, or otherwise
        // the speed field.
        if (value >= 0) {
            if (button == QLatin1String("addcmd_settemp"))
                c.f()->doubleSpinBox_cmdsettemp->setValue(value);
            else if (button == QLatin1String("addcmd_delay"))
                c.f()->spinBox_cmddelay->setValue(int(value));
            else
                c.f()->spinBox_cmdspeed->setValue(int(value));
        }
        c.tap(c.r.editor->findChild<QPushButton *>(button));
        QCOMPARE(c.list(), QStringList {text});
    }

    // The heater's unit beside its field reads degrees Celsius.
    void heaterUnit()
    {
        CommandRig c;
        QVERIFY2(c.r.rig.ok(), qPrintable(c.r.rig.error()));
        QStringList units;
        // Unit labels are the siblings on the field's top line that start to its right.
        const QRect field = c.f()->doubleSpinBox_cmdsettemp->geometry();
        for (QLabel *l : c.f()->doubleSpinBox_cmdsettemp->parentWidget()->findChildren<QLabel *>())
            if (l->geometry().top() == field.top() && l->x() > field.left())
                units << l->text();
        QCOMPARE(units, QStringList {QStringLiteral("°C")});
    }

    void placingAndMoving()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        CommandRig c;
        QVERIFY2(c.r.rig.ok(), qPrintable(c.r.rig.error()));
        c.f()->spinBox_cmddelay->setValue(5);
        c.tap(c.f()->addcmd_startmotor);
        c.tap(c.f()->addcmd_delay);
        QCOMPARE(c.list(), (QStringList {"START:", "DELAY:5"}));
        QCOMPARE(c.f()->listWidget_cmds->currentRow(), -1);
        c.tap(c.f()->addcmd_stopmotor);
        tapLine(c.f()->listWidget_cmds, 1);
        c.tap(c.f()->addcmd_pause);
        QCOMPARE(c.list(), (QStringList {"START:", "DELAY:5", "PAUSE", "STOP:"}));
        QCOMPARE(c.f()->listWidget_cmds->currentRow(), 2);
        c.tap(c.f()->addcmd_slowdown); // below the new current line
        QCOMPARE(c.list(), (QStringList {"START:", "DELAY:5", "PAUSE", "SLOWDOWN:", "STOP:"}));

        tapLine(c.f()->listWidget_cmds, 0);
        c.tap(c.f()->pushButton_24);
        QCOMPARE(c.list().first(), QStringLiteral("START:"));
        tapLine(c.f()->listWidget_cmds, 4);
        c.tap(c.f()->pushButton_25);
        QCOMPARE(c.list().last(), QStringLiteral("STOP:"));
        c.tap(c.f()->pushButton_24);
        QCOMPARE(c.list(), (QStringList {"START:", "DELAY:5", "PAUSE", "STOP:", "SLOWDOWN:"}));
        QCOMPARE(c.f()->listWidget_cmds->currentRow(), 3);
        c.tap(c.f()->pushButton_11);
        QCOMPARE(c.list(), (QStringList {"START:", "DELAY:5", "PAUSE", "SLOWDOWN:"}));
        VK7_LOOK(c.r.editor, QStringLiteral("editor_commands_zh"));
    }

    void scriptSavedAndLoadedBack()
    {
        LanguageScope lang(GlobalVariable::Chinese);
        CommandRig c;
        QVERIFY2(c.r.rig.ok(), qPrintable(c.r.rig.error()));
        c.f()->doubleSpinBox_cmdsettemp->setValue(37);
        c.f()->spinBox_cmddelay->setValue(60);
        c.tap(c.f()->addcmd_settemp);
        c.tap(c.f()->addcmd_startmotor);
        c.tap(c.f()->addcmd_delay);
        c.tap(c.f()->pushButton_savecmds);
        // The saved mix wraps each line in braces and joins them with no separator.
        QCOMPARE(c.r.editor->project().mix, QStringLiteral("{SETTEMP:37}{START:}{DELAY:60}"));
        // The tab's "清除" empties the list only; "载入" brings the script back.
        c.tap(c.f()->pushButton_clearcmds);
        QCOMPARE(c.list(), QStringList());
        QCOMPARE(c.r.editor->project().mix, QStringLiteral("{SETTEMP:37}{START:}{DELAY:60}"));
        c.tap(c.f()->pushButton_loadcmds);
        QCOMPARE(c.list(), (QStringList {"SETTEMP:37", "START:", "DELAY:60"}));
        // A list edit not taken over is dropped by "保存工程".
        c.tap(c.f()->addcmd_pause);
        // "保存工程" restores the list from the mix, dropping the PAUSE that was never taken over. The
        // file's second line is "$$" followed by the mix.
        c.tap(c.f()->pushButton_16);
        QCOMPARE(c.list(), (QStringList {"SETTEMP:37", "START:", "DELAY:60"}));
        QCOMPARE(c.r.rig.root.readFile(QStringLiteral("VORIKA_Project/M.pob")).split('\n').at(1),
                 QByteArray("$${SETTEMP:37}{START:}{DELAY:60}"));
    }

    // A file whose mix holds a section per panel kind keeps the sections it
    // was not opened with.
    void otherSectionsSurviveASave_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<QString>("written");
        QTest::newRow("first") << 0 << "{DELAY:9}*{DELAY:2}*{DELAY:3}";
        QTest::newRow("second") << 1 << "{DELAY:1}*{DELAY:9}*{DELAY:3}";
        QTest::newRow("third") << 2 << "{DELAY:1}*{DELAY:2}*{DELAY:9}";
    }
    // The file's mix has three sections split by '*', and mixtype picks which one the editor
    // opens. Saving DELAY:9 replaces only that section in the file, while the editor's own mix
    // holds just the chosen section.
    void otherSectionsSurviveASave()
    {
        QFETCH(int, selector);
        QFETCH(QString, written);
        LanguageScope lang(GlobalVariable::Chinese);
        EditorRig r;
        QVERIFY2(r.rig.ok(), qPrintable(r.rig.error()));
        QVERIFY(r.rig.root.writeFile(
                QStringLiteral("VORIKA_Project/S.pob"),
                "#S\n$${DELAY:1}*{DELAY:2}*{DELAY:3}\n&ALT*1*4*29*1*8*0*0*1*0*0*0*0*0*0.01\n"));
        GlobalVariable::spanellotindex.mixtype = selector;
        r.open();
        // The chooser opened by pushButton_15 is answered with its first label; the DELAY check
        // below needs that to be S.
        ModalScript script({[](QWidget *modal) {
            auto *chooser = qobject_cast<ProjectSelectDialog *>(modal);
            QVERIFY(chooser);
            windowTap(chooser->labels().first());
        }});
        windowTap(r.form()->pushButton_15);
        QCOMPARE(lines(r.form()->listWidget_cmds),
                 QStringList {QStringLiteral("DELAY:%1").arg(selector + 1)});
        r.form()->tabWidget->setCurrentIndex(1);
        EditorRig::tap(r.form()->pushButton_clearcmds);
        r.form()->spinBox_cmddelay->setValue(9);
        EditorRig::tap(r.form()->addcmd_delay);
        EditorRig::tap(r.form()->pushButton_savecmds);
        // The project save must raise no message box.
        QCOMPARE(EditorRig::tap(r.form()->pushButton_16), QStringList());
        QCOMPARE(r.rig.root.readFile(QStringLiteral("VORIKA_Project/S.pob")).split('\n').at(1),
                 QByteArray("$$") + written.toUtf8());
        QCOMPARE(r.editor->project().mix, QStringLiteral("{DELAY:9}"));
        // A second save keeps them too.
        QCOMPARE(EditorRig::tap(r.form()->pushButton_16), QStringList());
        QCOMPARE(r.rig.root.readFile(QStringLiteral("VORIKA_Project/S.pob")).split('\n').at(1),
                 QByteArray("$$") + written.toUtf8());
    }
};

VK7_TEST(tst_CommandList)
#include "tst_commandlist.moc"
