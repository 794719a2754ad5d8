/*
 * Tests the fault-code lookup dialog (ErrInfoDialog) and the guidance dialog (TipDialog) that its
 * tip button opens. The main-window test uses a repeating timer to act on whichever modal widget
 * is active, and a step counter moves it through four stages: type the code, open the guidance,
 * read it, then press Back. Another test looks up two codes with a rig of devices attached and
 * checks that the program-end hook is not called and no poweroff command is logged. The remaining
 * tests check the Chinese button labels in two languages, that Back rejects, and which guidance
 * pages name an unknown code.
 */
#include "screenshot.h"
#include "testmain.h"

#include "MiQC/miqc.h"
#include "data/globalvariable.h"
#include "device/qdevicewatcher.h"
#include "instrumentrig.h"
#include "languagescope.h"
#include "mainwindow.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "ui/check/errinfodialog.h"
#include "ui/result/tipdialog.h"
#include "ui/result/tipdialog_p.h"
#include "widgets/tvxpushbutton.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTimer>

class tst_ErrInfoDialog : public QObject
{
    Q_OBJECT

private slots:
    // From the main window's button: the typed text goes to the guidance as
    // it stands, the field keeps it, Back returns to the main window.
    void mainWindowOpensTheGuidance_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("guidance");
        // The field is not trimmed, so a leading blank turns a known code into an unknown one.
        QTest::newRow("known code") << "0214" << true;
        QTest::newRow("blank before") << " 0214" << false;
        QTest::newRow("empty") << "" << false;
    }
    void mainWindowOpensTheGuidance()
    {
        QFETCH(QString, typed);
        QFETCH(bool, guidance);
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        LanguageScope lang(GlobalVariable::Chinese);
        GlobalVariable::gs_starupType = 0;

        QString tipCode;
        QString tipText;
        QString fieldAfter;
        int step = 0;
        QTimer driver;
        // Steps: 0 means nothing has been typed yet, 1 means the guidance was requested, 2 means
        // the guidance was read, and 3 means Back was clicked.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *tip = qobject_cast<TipDialog *>(modal)) {
                // The dust filter reminder can open at any point, so it is closed without
                // advancing the step.
                if (tip->code() == QLatin1String("Sponge")) {
                    QTimer::singleShot(0, tip, &TipDialog::Exit); // the dust filter reminder
                    return;
                }
                tipCode = tip->code();
                tipText = tip->form()->textBrowser->toPlainText();
                step = 2;
                // Exit is queued so that it runs after this handler returns, inside the guidance
                // dialog's own event loop.
                QTimer::singleShot(0, tip, &TipDialog::Exit);
            } else if (auto *lookup = qobject_cast<ErrInfoDialog *>(modal)) {
                if (step == 0) {
                    lookup->codeEdit()->setText(typed);
                    step = 1;
                    // Not from inside the timer: it would not fire again
                    // while the guidance runs.
                    QTimer::singleShot(0, lookup->tipButton(), &QPushButton::click);
                } else if (step == 2) {
                    // Reading the field after the guidance closes shows whether it kept the typed
                    // text.
                    fieldAfter = lookup->codeEdit()->text();
                    step = 3;
                    QTimer::singleShot(0, lookup->backButton(), &QPushButton::click);
                }
            }
        });
        driver.start(10);
        {
            MainWindow window;
            auto *button = window.findChild<TVXPushButton *>(QStringLiteral("pushButton_ErrInfo"));
            QVERIFY(button);
            // The click is queued because it blocks in the lookup's modal loop, and the waits
            // below need that loop running.
            QTimer::singleShot(0, [&] {
                // click() runs the lookup modally until Back.
                button->click();
            });
            QVERIFY(QTest::qWaitFor([&] { return step == 3; }, 20000));
            // Waiting until no modal is left lets the main window be destroyed with no dialog
            // still open over it.
            QVERIFY(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 20000));
        }
        // The main window leaves a watcher in this global, so it is deleted here before the next
        // test runs.
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
        QCOMPARE(tipCode, typed);
        QCOMPARE(fieldAfter, typed);
        if (guidance)
            QVERIFY(tipText.startsWith(QStringLiteral("0214")));
        else if (typed.isEmpty())
            QCOMPARE(tipText, QString());
        else // no guidance, but the page says the code is unknown
            QCOMPARE(tipText, QStringLiteral("未知的故障码：%1").arg(typed));
    }

    // Looking up the overheat codes explains them; the instrument stays on
    // and the lookup screen comes back.
    void lookupNeverPowersOff()
    {
        // The rig is built from two empty configurations; the test stops early if it failed to
        // start.
        InstrumentRig rig {QJsonObject(), QJsonObject()};
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get()});
        bool ended = false;
        // The hook only records whether the program asked to end, which the check after the loop
        // relies on.
        MiQC::setProgramEnd([&ended] { ended = true; });
        for (const char *code : {"02134", "02135"}) {
            LanguageScope lang(GlobalVariable::Chinese);
            ErrInfoDialog lookup;
            lookup.codeEdit()->setText(QLatin1String(code));
            bool finished = false;
            // The inner timer is queued before the tip button's click opens the guidance modally.
            // It therefore runs inside the guidance's loop, where it presses next. Back is queued
            // only after that click returns.
            QTimer::singleShot(0, lookup.tipButton(), [&] {
                QTimer::singleShot(0, [&] {
                    auto *tip = qobject_cast<TipDialog *>(QApplication::activeModalWidget());
                    QVERIFY(tip);
                    connect(tip, &TipDialog::Finshed, [&finished] { finished = true; });
                    QTest::mouseClick(tip->form()->pushButton_next, Qt::LeftButton);
                });
                lookup.tipButton()->click();
                QTimer::singleShot(0, lookup.backButton(), &QPushButton::click);
            });
            lookup.exec();
            QVERIFY2(finished, code);
        }
        // The devices are detached before the rig that owns them goes out of scope.
        MiQC::setDevices({});
        QVERIFY(!ended);
        QVERIFY(CommandRunner::journal().filter(QStringLiteral("poweroff")).isEmpty());
    }

    void backRejectsAndTextsStayChinese()
    {
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        // Language 1 is Chinese and 2 is another language; the labels must stay Chinese in both.
        for (int language : {int(GlobalVariable::Chinese), 2}) {
            LanguageScope lang(language);
            ErrInfoDialog dialog;
            dialog.codeEdit()->setText(QStringLiteral("0214"));
            QCOMPARE(dialog.tipButton()->text(), QStringLiteral("错误提示"));
            QCOMPARE(dialog.backButton()->text(), QStringLiteral("返回"));
            VK7_LOOK(&dialog, QStringLiteral("errinfo_%1").arg(language == 1 ? "zh" : "en"));
            QTimer::singleShot(0, dialog.backButton(), &QPushButton::click);
            // Back rejects the dialog, so exec returns QDialog::Rejected, which is 0.
            QCOMPARE(dialog.exec(), 0);
        }
    }

    // A code the lookup's guidance does not cover says so; known codes and
    // the check screens' own calls keep their pages.
    void unknownCodeIsNamed_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text"); // empty: no unknown-code text
        QTest::newRow("zh unknown") << int(GlobalVariable::Chinese) << "9999" << 0
                                    << QStringLiteral("未知的故障码：9999");
        // The trailing blank makes the code unknown, and the message repeats the code with the
        // blank kept.
        QTest::newRow("en unknown") << 2 << "0214 " << 0 << "Unknown fault code: 0214 ";
        QTest::newRow("en known") << 2 << "0214" << 0 << QString();
        QTest::newRow("empty field") << 2 << "" << 0 << QString();
        // Mode 1, the call from the check screens, shows no unknown-code text even for 9999.
        QTest::newRow("check screen call") << 2 << "9999" << 1 << QString();
    }
    void unknownCodeIsNamed()
    {
        QFETCH(int, language);
        QFETCH(QString, code);
        QFETCH(int, mode);
        QFETCH(QString, text);
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        LanguageScope lang(language);
        TipDialog tip(code, mode);
        const QString shown = tip.form()->textBrowser->toPlainText();
        // Matching "nknown" covers both "Unknown" and "unknown".
        if (text.isEmpty())
            QVERIFY2(!shown.contains(QStringLiteral("9999")) && !shown.contains("nknown"),
                     qPrintable(shown));
        else
            QCOMPARE(shown, text);
        // Only one row takes a screenshot.
        if (QTest::currentDataTag() == QLatin1String("en unknown"))
            VK7_LOOK(&tip, QStringLiteral("errinfo_unknown_en"));
    }
};

VK7_TEST(tst_ErrInfoDialog)
#include "tst_errinfodialog.moc"
