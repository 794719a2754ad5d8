/*
 * Checks the update notes dialog and the reboot tip dialog as shown on screen. Notes dialogs are
 * shown and paged with their up and down buttons, which move the text browser's scroll bar by 120
 * per tap. Answers to exec() come through execTapping, which taps a button once the modal loop is
 * running. The reboot tip counts down from 30 and is watched through its label and secondsLeft.
 * LanguageScope sets the caption language per data row, and TimeScaleFloor slows the clock so the
 * first countdown figure can still be read.
 */
#include "idlepaints.h"
#include "languagescope.h"
#include "modalanswers.h"
#include "screenshot.h"
#include "temproot.h"
#include "testmain.h"
#include "timescalefloor.h"
#include "windowtap.h"

#include "data/globalvariable.h"
#include "platform/clock.h"
#include "ui/update/dialogreboottip.h"
#include "ui/update/updateinfodialog.h"

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

namespace {

QWidget *child(QWidget *w, const char *name)
{
    return w->findChild<QWidget *>(QLatin1String(name));
}

// Eighty numbered lines joined by <br> give a scroll range well beyond two 120 steps, which the
// paging test waits for.
QString longNotes()
{
    QStringList lines;
    for (int i = 1; i <= 80; ++i)
        lines << QStringLiteral("%1. change number %1").arg(i);
    return lines.join(QStringLiteral("<br>"));
}

// exec() with a tap on the named button once the dialog shows.
int execTapping(QDialog &dialog, const char *button)
{
    // exec() blocks, so the tap is queued to run inside its modal loop; the dialog as timer
    // context drops the tap if the dialog is gone first.
    QTimer::singleShot(50, &dialog, [&dialog, button] {
        QTRY_VERIFY(dialog.isVisible());
        windowTap(child(&dialog, button));
    });
    return dialog.exec();
}

} // namespace

class tst_UpdateDialogs : public QObject
{
    Q_OBJECT

private slots:
    void notesPageBy120UntilTheEnd()
    {
        TempRoot root;
        UpdateInfoDialog dialog(QStringLiteral("发现新版本,请更新"), longNotes());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The notes dialog has a fixed geometry and stays above other windows.
        QCOMPARE(dialog.geometry(), QRect(210, 125, 380, 350));
        QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        QScrollBar *bar = dialog.findChild<QTextBrowser *>()->verticalScrollBar();
        // The scroll range appears only after layout, hence the wait for a maximum over 240.
        QTRY_VERIFY(bar->maximum() > 240);
        QTRY_VERIFY(!child(&dialog, "pushButton_up")->isVisible());
        QVERIFY(child(&dialog, "pushButton_down")->isVisible());
        int expected = 0;
        while (child(&dialog, "pushButton_down")->isVisible()) {
            windowTap(child(&dialog, "pushButton_down"));
            // Each down tap adds 120, clamped at the maximum; with a maximum of 500 the values run
            // 120, 240, 360, 480, 500, and then down hides.
            expected = qMin(expected + 120, bar->maximum());
            QCOMPARE(bar->value(), expected);
            QVERIFY(handleDueEvents()); // the repaint places the page buttons
            QVERIFY(child(&dialog, "pushButton_up")->isVisible());
            QVERIFY(expected <= bar->maximum());
        }
        QCOMPARE(bar->value(), bar->maximum());
        windowTap(child(&dialog, "pushButton_up"));
        // Up moves back by 120 from the bottom.
        QCOMPARE(bar->value(), bar->maximum() - 120);
        bar->setValue(0);
        // From the top, up stays at 0 rather than going below it.
        windowTap(child(&dialog, "pushButton_up"));
        QCOMPARE(bar->value(), 0);
    }

    // Short notes have no scroll range; down still shows but moves nothing, and up stays hidden.
    void shortNotesOfferOnlyNextWithoutEffect()
    {
        TempRoot root;
        UpdateInfoDialog dialog(QStringLiteral("软件发现新版本,请更新"),
                                QStringLiteral("1. faster"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(child(&dialog, "pushButton_down")->isVisible());
        QVERIFY(!child(&dialog, "pushButton_up")->isVisible());
        windowTap(child(&dialog, "pushButton_down"));
        QCOMPARE(dialog.findChild<QTextBrowser *>()->verticalScrollBar()->value(), 0);
    }

    void notesAcceptOrDecline_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        // Yes ends exec with 1 and no with 0.
        QTest::newRow("yes installs") << "pushButton_yes" << 1;
        QTest::newRow("no declines") << "pushButton_no" << 0;
    }
    void notesAcceptOrDecline()
    {
        QFETCH(QString, button);
        QFETCH(int, answer);
        TempRoot root;
        UpdateInfoDialog dialog(QStringLiteral("发现新版本,请更新"), longNotes());
        QCOMPARE(execTapping(dialog, qPrintable(button)), answer);
    }

    void rebootTipLeftAloneCountsDownToZero()
    {
        TempRoot root;
        LanguageScope chinese(GlobalVariable::Chinese);
        DialogRebootTip tip;
        auto *count = tip.findChild<QLabel *>(QStringLiteral("label_Count"));
        QCOMPARE(count->text(), QStringLiteral("倒计时:30"));
        QStringList seen;
        // The label text is taken as the dialog finishes, so it shows the countdown's last figure.
        QObject::connect(&tip, &QDialog::finished, [&] { seen << count->text(); });
        // Left alone, the countdown runs out and exec returns 1, the same as confirm.
        QCOMPARE(tip.exec(), 1);
        QCOMPARE(seen, QStringList {QStringLiteral("倒计时:0")});
        QCOMPARE(tip.secondsLeft(), 0);
    }

    void rebootTipButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel") << "pushButton_Back" << 0;
        QTest::newRow("confirm") << "pushButton_Confirm" << 1;
    }
    void rebootTipButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, answer);
        TempRoot root;
        DialogRebootTip tip;
        QCOMPARE(execTapping(tip, qPrintable(button)), answer);
        // The countdown stopped with the answer.
        const int left = tip.secondsLeft();
        QVERIFY(left > 0);
        QTest::qWait(Clock::scaled(3000));
        QCOMPARE(tip.secondsLeft(), left);
    }

    void captionsInChineseAndEnglish_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("tip");
        QTest::addColumn<QStringList>("notes");
        QTest::newRow("zh") << int(GlobalVariable::Chinese)
                            << QStringList {"温馨提示", "倒计时:30", "取    消", "确    认"}
                            << QStringList {"上一页", "下一页", "是", "否"};
        QTest::newRow("en") << 2
                            << QStringList {"Friendly Reminder", "countdown:30", "Cancel", "Ok"}
                            << QStringList {"Page Up", "Page Down", "Yes", "No"};
    }
    void captionsInChineseAndEnglish()
    {
        QFETCH(int, language);
        QFETCH(QStringList, tip);
        QFETCH(QStringList, notes);
        TempRoot root;
        LanguageScope scope(language);
        // The countdown ticks every instrument second: slower than real, so a
        // first show on a busy machine still reads its first figure.
        TimeScaleFloor slow(10.0);
        const QString tag = QTest::currentDataTag();
        {
            DialogRebootTip dialog;
            VK7_LOOK(&dialog, QStringLiteral("reboottip_") + tag);
            QCOMPARE(dialog.findChild<QLabel *>("label_title")->text(), tip.at(0));
            QCOMPARE(dialog.findChild<QLabel *>("label_Count")->text(), tip.at(1));
            QCOMPARE(dialog.findChild<TVXPushButton *>("pushButton_Back")->text(), tip.at(2));
            QCOMPARE(dialog.findChild<TVXPushButton *>("pushButton_Confirm")->text(), tip.at(3));
            QVERIFY(dialog.findChild<QLabel *>("label_content")->wordWrap());
            // Both buttons sit at fixed positions, with Confirm one pixel higher than Back.
            QCOMPARE(dialog.findChild<QWidget *>("pushButton_Back")->pos(), QPoint(94, 511));
            QCOMPARE(dialog.findChild<QWidget *>("pushButton_Confirm")->pos(), QPoint(610, 510));
        }
        {
            UpdateInfoDialog dialog(QStringLiteral("heading"), QStringLiteral("1. faster start"));
            VK7_LOOK(&dialog, QStringLiteral("updateinfo_") + tag);
            const char *names[]
                    = {"pushButton_up", "pushButton_down", "pushButton_yes", "pushButton_no"};
            // The four buttons are compared in order with the row's caption list.
            for (int i = 0; i < 4; ++i)
                QCOMPARE(dialog.findChild<TVXPushButton *>(names[i])->text(), notes.at(i));
            QCOMPARE(dialog.findChild<QLabel *>("label")->text(), QStringLiteral("heading"));
        }
    }
};

VK7_TEST(tst_UpdateDialogs)
#include "tst_updatedialogs.moc"
