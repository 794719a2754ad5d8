/*
 * Checks the message boxes, the busy overlay and the help dialog from the outside. The checks
 * cover how many picture buttons each box type builds, what exec() returns for each, where the
 * form places the keys, which fonts and text formats are used, and how the password layout masks
 * its entry. Each slot builds its widgets directly, usually under a TempRoot and a LanguageScope,
 * and reads back geometry, child widgets, signal counts or grabbed pictures. exec() blocks until
 * the box closes, so the answering click is always arranged before exec() is entered.
 */
#include "temproot.h"
#include "testmain.h"
#include "widgets/basestyledialog.h"
#include "widgets/helpdialog.h"
#include "widgets/mymessagebox.h"
#include "widgets/pleasewaitwidget.h"
#include "widgets/tvxpushbutton.h"
#include "widgetsfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>

class tst_MessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the box kind (large picks myMessageBoxtwo), the type, the caption to press
    // and the exec() result expected: the single key and "是" give 1, "否" gives 0.
    void resultsOfTheButtons_data()
    {
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("result");
        QTest::newRow("one button") << false << 1 << "确定" << 1;
        QTest::newRow("yes") << false << 2 << "是" << 1;
        QTest::newRow("no") << false << 2 << "否" << 0;
        QTest::newRow("large one button") << true << 1 << "确定" << 1;
        QTest::newRow("large yes") << true << 2 << "是" << 1;
        QTest::newRow("large no") << true << 2 << "否" << 0;
    }
    void resultsOfTheButtons()
    {
        QFETCH(bool, large);
        QFETCH(int, type);
        QFETCH(QString, press);
        QFETCH(int, result);
        TempRoot root;
        LanguageScope chinese(1);
        // The static_cast gives both branches of the conditional the common type QDialog*, so one
        // pointer can own either box; the large box is built with an empty text.
        QScopedPointer<QDialog> box(large ? static_cast<QDialog *>(new myMessageBoxtwo("", type))
                                          : new myMessageBox("保存成功", type));
        // The type doubles as the key count here: type 1 builds one TVXPushButton, type 2 builds
        // two.
        QCOMPARE(box->findChildren<TVXPushButton *>().size(), type);
        clickOnNextModal(press);
        QCOMPARE(box->exec(), result);
    }

    // Types other than 1 and 2 build no keys: 0 on the small box and 3 on the large one.
    void otherTypesHaveNoButtons()
    {
        myMessageBox box(QStringLiteral("请等待"), 0);
        QVERIFY(box.findChildren<TVXPushButton *>().isEmpty());
        myMessageBoxtwo big(QString(), 3);
        QVERIFY(big.findChildren<TVXPushButton *>().isEmpty());
    }

    void buttonsStandWhereTheFormPutsThem()
    {
        myMessageBox one(QString(), 1);
        QCOMPARE(one.geometry(), QRect(135, 226, 530, 147));
        QCOMPARE(buttonCaptioned(&one, "确定")->geometry(), QRect(198, 90, 133, 47));
        myMessageBoxtwo two(QString(), 2);
        QCOMPARE(two.geometry(), QRect(125, 190, 550, 220));
        // Both keys of the large box share y 163 and a 133 by 47 size; the "否" key starts 174 px
        // to the right of "是" (295 - 121).
        QCOMPARE(buttonCaptioned(&two, "是")->geometry(), QRect(121, 163, 133, 47));
        QCOMPARE(buttonCaptioned(&two, "否")->geometry(), QRect(295, 163, 133, 47));
    }

    void fontFollowsTheLanguage()
    {
        {
            LanguageScope chinese(1);
            myMessageBox box(QStringLiteral("x"), 1);
            // The label gets the two-name family list, while the input line gets plain Roboto at
            // 14 points.
            QCOMPARE(box.findChild<QLabel *>()->font().family(), QStringLiteral("方正兰亭,Roboto"));
            QCOMPARE(box.inputEdit->font().family(), QStringLiteral("Roboto"));
            QCOMPARE(box.inputEdit->font().pointSize(), 14);
        }
        LanguageScope english(2);
        myMessageBox box(QStringLiteral("x"), 1);
        QCOMPARE(box.findChild<QLabel *>()->font().family(), QStringLiteral("Roboto"));
        QVERIFY(buttonCaptioned(&box, "Confirm"));
    }

    void callerTextIsNeverMarkup()
    {
        // Tags in caller text must show as characters: the label is forced to Qt::PlainText, so
        // "<b>x</b>" is not rendered bold.
        myMessageBox box(QStringLiteral("<b>x</b>"), 1);
        QCOMPARE(box.findChild<QLabel *>()->textFormat(), Qt::PlainText);

        myMessageBoxtwo two(QString(), 1);
        // The second argument picks the colour, 0 red and 1 black as the checks below read it; the
        // markup and the newline in this text must survive as literal text.
        two.setprompt(QStringLiteral("<img src=x>抽屉\n打开"), 0);
        two.setprompt(QStringLiteral("second"), 1);
        auto *view = two.findChild<QTextBrowser *>();
        QVERIFY(!view->isHidden());
        const QString plain = view->toPlainText();
        QVERIFY2(plain.startsWith(QStringLiteral("<img src=x>抽屉\n打开")), qPrintable(plain));
        // The second prompt follows the first after a newline, so each setprompt() call adds text
        // after the earlier one instead of replacing it.
        QVERIFY(plain.endsWith(QStringLiteral("\nsecond"))); // own paragraph below
        const QString html = view->toHtml();
        QVERIFY(html.contains(QStringLiteral("#ff0000"))); // colour 0: red
        QVERIFY(html.contains(QStringLiteral("#000000"))); // colour 1: black
    }

    void passwordLayoutMasksAndReturnsTheEntry()
    {
        TempRoot root;
        // The third constructor argument is the request text; it is found again below as a label
        // by its exact text.
        myMessageBoxtwo box(QString(), 2, QStringLiteral("请输入管理员密码"));
        box.setLineEditVisible(true);
        box.setpassword();
        QCOMPARE(box.inputEdit->echoMode(), QLineEdit::Password);
        // The input line sits at (191, 65) in box coordinates, 25 px below the request label at y
        // 40.
        QCOMPARE(box.inputEdit->mapTo(&box, QPoint(0, 0)), QPoint(191, 65));
        auto labels = box.findChildren<QLabel *>();
        QLabel *request = nullptr;
        for (QLabel *label : labels)
            if (label->text() == QStringLiteral("请输入管理员密码"))
                request = label;
        QVERIFY(request);
        QCOMPARE(request->y(), 40); // above the input line
        // The zero-delay timer fires inside the event loop that exec() runs. It types the digits,
        // checks that the displayed text is masked, then presses "是", which makes exec() return 1.
        QTimer::singleShot(0, &box, [&box] {
            QTest::keyClicks(box.inputEdit, QStringLiteral("2468"));
            QVERIFY(box.inputEdit->displayText() != QStringLiteral("2468"));
            QTest::mouseClick(buttonCaptioned(&box, QStringLiteral("是")), Qt::LeftButton);
        });
        QCOMPARE(box.exec(), 1);
        // Masking changes only displayText(); text() still returns the typed digits after the box
        // has closed.
        QCOMPARE(box.inputEdit->text(), QStringLiteral("2468"));
    }

    void derivedScreensKeepTheBackground()
    {
        // The subclass adds nothing, so every property checked below comes from BaseStyleDialog's
        // own constructor; even the objectName stays "BaseStyleDialog".
        class Screen : public BaseStyleDialog
        {
        };
        Screen screen;
        QCOMPARE(screen.objectName(), QStringLiteral("BaseStyleDialog"));
        QCOMPARE(screen.size(), QSize(800, 600));
        QCOMPARE(screen.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
        const QImage shot = screen.grab().toImage();
        QCOMPARE(QColor(shot.pixel(400, 2)), QColor("#2B5C8A")); // the top rule of the picture
    }

    void busyOverlay()
    {
        TempRoot root;
        // QPointer turns null once the parentless overlay is deleted, which is how the end of the
        // slot detects self-deletion.
        QPointer<PleaseWaitWidget> plain = new PleaseWaitWidget(QStringLiteral("请等待"), 0);
        QVERIFY(plain->findChild<TVXPushButton *>()->isHidden());
        // shownText() appends "..." to the text given; Setshow() replaces the text and keeps the
        // dots.
        QCOMPARE(plain->shownText(), QStringLiteral("请等待..."));
        plain->Setshow(QStringLiteral("正在上传"));
        QCOMPARE(plain->shownText(), QStringLiteral("正在上传..."));

        QPointer<PleaseWaitWidget> withCancel = new PleaseWaitWidget(QStringLiteral("正在压缩"), 1);
        withCancel->show();
        auto *cancelButton = withCancel->findChild<TVXPushButton *>();
        QVERIFY(!cancelButton->isHidden());
        // The cancel key is 138 by 62, the size a button takes from the :/images/bubutton picture
        // in the picture-button tests.
        QCOMPARE(cancelButton->geometry(), QRect(89, 511, 138, 62));
        QSignalSpy cancelled(withCancel.data(), &PleaseWaitWidget::cancel);
        QTest::mouseClick(cancelButton, Qt::LeftButton);
        QCOMPARE(cancelled.count(), 1);
        // Pressing cancel only emits cancel() once; the overlay stays visible, so hiding it is
        // left to whoever listens.
        QVERIFY(withCancel->isVisible());

        // Closing deletes the overlay; its only owner is itself.
        withCancel->close();
        plain->close();
        // Deferred deletions run only from the event loop; sending them here deletes both overlays
        // at once, so the QPointers can be checked without waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(withCancel.isNull());
        QVERIFY(plain.isNull());
    }

    // last is the index of the final page: 5 in Chinese (six pages) and 2 in English (three
    // pages).
    void helpPaging_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("last");
        QTest::newRow("Chinese") << 1 << 5;
        QTest::newRow("English") << 2 << 2;
    }
    void helpPaging()
    {
        QFETCH(int, language);
        QFETCH(int, last);
        TempRoot root;
        LanguageScope scope(language);
        HelpDialog help;
        help.show();
        auto *up = help.findChild<TVXPushButton *>(QStringLiteral("pushButton_up"));
        auto *next = help.findChild<TVXPushButton *>(QStringLiteral("pushButton_next"));
        QCOMPARE(help.lastPage(), last);
        QCOMPARE(help.page(), 0);
        QVERIFY(!up->isEnabled());
        // On the first page the "up" key is disabled and shows the "_x" picture, as "next" does on
        // the last page.
        QCOMPARE(up->getPicName(), QStringLiteral(":/images/bubutton_x"));
        // The first page's picture is kept so that coming back to page 0 can be checked to repaint
        // it exactly.
        const QImage first = help.grab().toImage();

        for (int i = 1; i <= last; ++i) {
            QTest::mouseClick(next, Qt::LeftButton);
            QCOMPARE(help.page(), i);
            QVERIFY(up->isEnabled());
        }
        QVERIFY(!next->isEnabled());
        QCOMPARE(next->getPicName(), QStringLiteral(":/images/bubutton_x"));
        // "next" is disabled on the last page, so a click would not reach the slot; calling
        // pagenext directly shows that it also stops at the last page.
        QMetaObject::invokeMethod(&help, "pagenext");
        QCOMPARE(help.page(), last);

        for (int i = last - 1; i >= 0; --i) {
            QTest::mouseClick(up, Qt::LeftButton);
            QCOMPARE(help.page(), i);
            QVERIFY(next->isEnabled());
        }
        QVERIFY(!up->isEnabled());
        QCOMPARE(help.grab().toImage(), first);

        // The Back key hides the dialog.
        QTest::mouseClick(help.findChild<TVXPushButton *>(QStringLiteral("pushButton_Back")),
                          Qt::LeftButton);
        QVERIFY(!help.isVisible());
    }
};

VK7_TEST(tst_MessageBoxes)
#include "tst_messageboxes.moc"
