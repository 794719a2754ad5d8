/*
 * Exercises TipDialog, the dialog that explains a fault code. The tests cover the text or picture
 * it picks by language, mode and the stored repeat counters, how Next and Up walk its pages, when
 * it emits Finshed, the two-page wizard for 02081, power-off on 02134, and MainWindow opening the
 * Sponge reminder at start-up. Settings come from a TempRoot the class creates once and reloads
 * before each test, and several tests open their own TempRoot on top of it. LanguageScope sets the
 * language for as long as each dialog lives, and screens are saved through grabPicture and
 * VK7_LOOK.
 */
#include "screenshot.h"
#include "testmain.h"

#include "MiQC/miqc.h"
#include "data/globalvariable.h"
#include "device/qdevicewatcher.h"
#include "instrumentrig.h"
#include "languagescope.h"
#include "mainwindow.h"
#include "platform/clock.h"
#include "platform/commandrunner.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "ui/result/tipdialog.h"
#include "ui/result/tipdialog_p.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

namespace {

// Plain text of the dialog's text browser, the part most checks read.
QString shownText(TipDialog &d)
{
    return d.form()->textBrowser->toPlainText();
}

} // namespace

class tst_TipDialog : public QObject
{
    Q_OBJECT

    // The settings each step starts from live in a root of the class's own,
    // whichever class ran before it.
    std::unique_ptr<TempRoot> m_root;

private slots:
    void initTestCase() { m_root = std::make_unique<TempRoot>(); }
    void cleanupTestCase() { m_root.reset(); }
    // Reloading before each test makes it start from the settings on disk instead of counters
    // another test left in memory.
    void init() { DeviceSettingIni::Instance()->reloadIni(); }

    void textsByModeLanguageAndCounter_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("start"); // of the shown text
        QTest::addColumn<QString>("contains");
        // Mode 1 gives the short review text whatever the counter.
        QTest::newRow("0214 review zh") << 1 << "0214" << 1 << 1 << "0214  光学窗口脏污。"
                                        << "";
        QTest::newRow("0214 review en") << 2 << "0214" << 1 << 2 << "0214  Optical window dirty."
                                        << "";
        QTest::newRow("0214 first zh")
                << 1 << "0214" << 0 << 1 << "0214  光学窗口脏污，设备进舱后将重启"
                << "";
        // A counter of 2 switches 0214 to the remote-diagnosis text; the contains column looks for
        // a word found only in that version.
        QTest::newRow("0214 repeated zh")
                << 1 << "0214" << 0 << 2 << "0214  光学窗口脏污，请联系官微"
                << "验证码";
        QTest::newRow("0207 first zh") << 1 << "0207" << 0 << 1 << "0207  软件异常，请重启设备。"
                                       << "";
        // The same switch for 0207: the repeated text is checked for a word the first text lacks.
        QTest::newRow("0207 repeated zh")
                << 1 << "0207" << 0 << 2 << "0207  请联系《拓维泽客户服务中心》"
                << "返厂";
        QTest::newRow("0239 zh") << 1 << "0239" << 0 << 0 << "0239  结果极度异常, 请立即复测。"
                                 << "";
        // In English, 0239 shows the same Chinese text.
        QTest::newRow("0239 en") << 2 << "0239" << 0 << 0 << "0239  结果极度异常, 请立即复测。"
                                 << "";
        // The English 0210 text is checked only for its code and for the "@" of an address.
        QTest::newRow("0210 en names the address") << 2 << "0210" << 0 << 0 << "0210 "
                                                   << "@";
        // The lookup names a code it has no guidance for.
        QTest::newRow("unknown code") << 1 << "9999" << 0 << 0 << "未知的故障码：9999"
                                      << "";
    }
    void textsByModeLanguageAndCounter()
    {
        QFETCH(int, language);
        QFETCH(QString, code);
        QFETCH(int, mode);
        QFETCH(int, counter);
        QFETCH(QString, start);
        QFETCH(QString, contains);
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        LanguageScope lang(language);
        // Both counters take the row's value, so one column drives the 0214 and 0207 rows alike.
        DeviceSettingIni::Instance()->setCheck0214error(counter);
        DeviceSettingIni::Instance()->setCheck0207error(counter);
        TipDialog d(code, mode, nullptr);
        const QString text = shownText(d);
        // The shown text is the failure message, so a mismatch prints what the dialog actually
        // showed.
        QVERIFY2(text.startsWith(start), qPrintable(text));
        QVERIFY2(text.contains(contains), qPrintable(text));
        // An empty start column requires the browser to be empty; an empty contains column always
        // passes.
        if (start.isEmpty())
            QVERIFY(text.isEmpty());
        // Every code in this table uses the plain background.
        QCOMPARE(d.backgroundName(), QStringLiteral(":/images/background.png"));
    }

    void pictureCodesInChinese()
    {
        TempRoot root;
        LanguageScope lang(GlobalVariable::Chinese);
        // In Chinese, each of these codes hides the text and shows a picture instead. Its
        // background name contains background.png but is not the plain one, and the image has to
        // load.
        for (const char *code : {"0209", "0231", "0232", "0233", "EDTA", "02134", "Sponge"}) {
            TipDialog d(QLatin1String(code), 0, nullptr);
            QVERIFY(d.form()->textBrowser->isHidden());
            QVERIFY(d.backgroundName().contains(QLatin1String("background.png")));
            QVERIFY(d.backgroundName() != QLatin1String(":/images/background.png"));
            QVERIFY2(!QPixmap(d.backgroundName()).isNull(), code);
            grabPicture(&d, QStringLiteral("tip_%1_zh").arg(QLatin1String(code)));
        }
        // The other languages show the text on the plain background.
        const char *tags[] = {"", "zh", "en", "ru", "it", "de", "pt", "es", "ko"};
        for (int language = 2; language <= 8; ++language) {
            LanguageScope scope(language);
            TipDialog d(QStringLiteral("Sponge"), 0, nullptr);
            QVERIFY(!d.form()->textBrowser->isHidden());
            // The Chinese term must not appear in any other language's text.
            QVERIFY(!shownText(d).contains(QStringLiteral("防尘海绵")));
            if (language == GlobalVariable::English)
                QVERIFY(shownText(d).contains(QStringLiteral("dust sponge")));
            VK7_LOOK(&d, QStringLiteral("tip_Sponge_%1").arg(QLatin1String(tags[language])));
        }
    }

    void singlePageClosesOnFirstPress()
    {
        TempRoot root;
        // Chinese opens "Water" and English opens "02081", which in English is one page of text
        // rather than the Chinese wizard.
        for (int language : {1, 2}) {
            LanguageScope lang(language);
            TipDialog d(language == 1 ? QStringLiteral("Water") : QStringLiteral("02081"), 0,
                        nullptr);
            QSignalSpy finished(&d, &TipDialog::Finshed);
            if (language == 2)
                QVERIFY(shownText(d).startsWith(QStringLiteral("02081  Too little sample")));
            d.Next();
            QCOMPARE(finished.count(), 1);
        }
        // A code not in the table, in Chinese, closes on the second press.
        LanguageScope lang(GlobalVariable::Chinese);
        // In Chinese, a code missing from the table needs two presses before Finshed.
        TipDialog d(QStringLiteral("9999"), 0, nullptr);
        QSignalSpy finished(&d, &TipDialog::Finshed);
        d.Next();
        QCOMPARE(finished.count(), 0);
        d.Next();
        QCOMPARE(finished.count(), 1);
    }

    void overheatingPowersOffWithoutFinishing()
    {
        // A rig built from empty JSON supplies the devices MiQC drives. The do-nothing program-end
        // hook keeps the test process running after the power-off.
        InstrumentRig rig {QJsonObject(), QJsonObject()};
        QVERIFY2(rig.ok(), qPrintable(rig.error()));
        MiQC::setDevices({rig.temp.get(), rig.motor.get(), rig.mcu.get()});
        MiQC::setProgramEnd([] {});
        for (int language : {1, 2}) {
            LanguageScope lang(language);
            TipDialog d(QStringLiteral("02134"), 0, nullptr);
            if (language == 2)
                QVERIFY(shownText(d).startsWith(
                        QStringLiteral("02134  The analyzer is overheated")));
            QSignalSpy finished(&d, &TipDialog::Finshed);
            // Next on 02134 powers off instead of closing, so Finshed stays at 0.
            d.Next();
            QCOMPARE(finished.count(), 0);
        }
        // One power-off per language, two in all, must reach CommandRunner's journal.
        QCOMPARE(CommandRunner::journal().filter(QStringLiteral("poweroff")).size(), 2);
        // Clears the devices so nothing later uses the rig, which goes away when this test ends.
        MiQC::setDevices({});
    }

    void wizard_data()
    {
        QTest::addColumn<int>("sample"); // 0 none, 1 whole blood, 2 serum
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("step");
        // Each row picks a sample type on page 0 and ticks on page 1; after the second press, the
        // background and text follow from both. Every row expects step 2, even the one that keeps
        // the tick page open.
        QTest::newRow("nothing ticked") << 1 << false << false << ":/images/background.png"
                                        << "未检测到样本，请更换盘片重新加样检测。" << 2;
        QTest::newRow("left only") << 2 << false << true << ":/images/result1background.png"
                                   << "" << 2;
        QTest::newRow("right, whole blood")
                << 1 << true << false << ":/images/result2background.png"
                << "" << 2;
        QTest::newRow("both, serum")
                << 2 << true << true << ":/images/background.png"
                << "样本离心不完全，小凝块阻塞流道。建议用4000转/分钟离心10分钟后重新检测。" << 2;
        // With no sample type chosen, the tick page stays on its own background.
        QTest::newRow("right, no sample type")
                << 0 << true << false << ":/images/02081background.png"
                << "" << 2;
    }
    void wizard()
    {
        QFETCH(int, sample);
        QFETCH(bool, right);
        QFETCH(bool, left);
        QFETCH(QString, background);
        QFETCH(QString, text);
        QFETCH(int, step);
        TempRoot root;
        LanguageScope lang(GlobalVariable::Chinese);
        TipDialog d(QStringLiteral("02081"), 0, nullptr);
        Ui::TipDialog *f = d.form();
        QSignalSpy finished(&d, &TipDialog::Finshed);
        // Page 0 shows the sample-type choice instead of text, and Next is labelled "下一步".
        QVERIFY(f->textBrowser->isHidden());
        QVERIFY(!f->radioButton_whole->isHidden());
        QCOMPARE(f->pushButton_next->text(), QStringLiteral("下一步"));
        if (sample == 1)
            f->radioButton_whole->setChecked(true);
        else if (sample == 2)
            f->radioButton_serum->setChecked(true);
        // The first press records the sample type and moves to the tick page, with its own
        // background and an Up button.
        d.Next();
        QCOMPARE(d.sampleType(), sample);
        QCOMPARE(d.backgroundName(), QStringLiteral(":/images/02081background.png"));
        QVERIFY(!f->pushButton_up->isHidden());
        QVERIFY(!f->checkBox_1->isHidden());
        f->checkBox_1->setChecked(right);
        f->checkBox_2->setChecked(left);
        d.Next();
        QCOMPARE(d.step(), step);
        QCOMPARE(d.backgroundName(), background);
        // Rows that show a picture leave the text unchecked.
        if (!text.isEmpty()) {
            QVERIFY(!f->textBrowser->isHidden());
            QCOMPARE(shownText(d), text);
        }
        if (sample == 0) {
            // The page stays; the next press closes the dialog.
            QVERIFY(!f->checkBox_1->isHidden());
        } else {
            QVERIFY(f->checkBox_1->isHidden());
            QCOMPARE(f->pushButton_next->text(), QStringLiteral("确  定"));
            // The screenshot name comes from the data tag: "right, whole blood" becomes
            // tip_02081_page2_right_whole_blood.
            grabPicture(&d,
                        QStringLiteral("tip_02081_page2_%1")
                                .arg(QTest::currentDataTag())
                                .replace(QLatin1Char(' '), QLatin1Char('_'))
                                .remove(QLatin1Char(',')));
            // Back to page 1 with the ticks kept, forward again.
            d.Up();
            QCOMPARE(d.step(), 1);
            QVERIFY(!f->checkBox_1->isHidden());
            QCOMPARE(f->checkBox_1->isChecked(), right);
            QCOMPARE(f->checkBox_2->isChecked(), left);
            QCOMPARE(f->pushButton_next->text(), QStringLiteral("下一步"));
            d.Next();
            QCOMPARE(d.backgroundName(), background);
        }
        QCOMPARE(finished.count(), 0);
        // Whatever path the row took, one more press closes the dialog exactly once.
        d.Next();
        QCOMPARE(finished.count(), 1);
    }

    void wizardBackToTheFirstPage()
    {
        TempRoot root;
        LanguageScope lang(GlobalVariable::Chinese);
        TipDialog d(QStringLiteral("02081"), 0, nullptr);
        VK7_LOOK(&d, QStringLiteral("tip_02081_page0"));
        d.form()->radioButton_whole->setChecked(true);
        d.Next();
        d.form()->checkBox_1->setChecked(true);
        VK7_LOOK(&d, QStringLiteral("tip_02081_page1"));
        // Up from the tick page returns to page 0: the Up button is hidden, the first page's label
        // is shown again, and the plain background is back.
        d.Up();
        QCOMPARE(d.step(), 0);
        QVERIFY(d.form()->pushButton_up->isHidden());
        QVERIFY(!d.form()->label_2->isHidden());
        QCOMPARE(d.backgroundName(), QStringLiteral(":/images/background.png"));
    }

    void dustFilterReminderOpensItsGuidance()
    {
        TempRoot root;
        DeviceSettingIni::Instance()->reloadIni();
        LanguageScope lang(GlobalVariable::Chinese);
        // A Sponge date one month before the clock's current date makes MainWindow raise the
        // dust-filter reminder.
        const QDate today = Clock::currentDateTime().date().addMonths(-1);
        DeviceSettingIni::Instance()->setSpongetips(Sponge {today.year(), today.month()});
        GlobalVariable::gs_starupType = 0;
        QString shown;
        // The reminder is modal and blocks MainWindow's start-up. Every 10 ms the timer looks for
        // it as the active modal widget, records its code and background, and presses Next to
        // close it.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto *tip = qobject_cast<TipDialog *>(QApplication::activeModalWidget())) {
                shown = tip->code() + QLatin1Char(':') + tip->backgroundName();
                tip->Next();
            }
        });
        answer.start(10);
        {
            // The window exists only inside this block, so it is destroyed before the checks that
            // follow.
            MainWindow window;
            QVERIFY(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 20000));
        }
        // Deletes the global watcher and sets it to null, so nothing later reaches the freed
        // object through it.
        delete GlobalVariable::gs_watcher;
        GlobalVariable::gs_watcher = nullptr;
        // The code, a colon, then the resource path, whose own leading colon gives the double
        // colon.
        QCOMPARE(shown, QStringLiteral("Sponge::/images/spongebackground.png"));
    }
};

VK7_TEST(tst_TipDialog)
#include "tst_tipdialog.moc"
