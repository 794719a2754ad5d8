/*
 * Covers the check and report settings screens: which menu tiles each language shows, which
 * screens the tiles open, what the hospital, remark, replacement, operation and privacy screens
 * store when clicked or left, and that the QC parameter buttons open nothing. init gives every
 * test a fresh TempRoot and the dictionary that the pinyin keyboard reads. Screens are touched
 * through the window system, modals are answered in order by ModalScript steps, and VK7_LOOK and
 * lookAt are passed a tag per screen and language.
 */
#include "testmain.h"

#include "data/dbrecords.h"
#include "data/globalvariable.h"
#include "data/sqliteinterface.h"
#include "input/inputcontext.h"
#include "input/phoneticcfg.h"
#include "input/tavrinim.h"
#include "languagescope.h"
#include "modalscript.h"
#include "screenshot.h"
#include "settings/devicesettingini.h"
#include "temproot.h"
#include "ui/settings/checkcustomdialog.h"
#include "ui/settings/operatesetdialog.h"
#include "ui/settings/reporttextdialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextBrowser>
#include <QWindow>

namespace {

template<typename D>
void showIt(D &d)
{
    d.show();
    if (!QTest::qWaitForWindowExposed(&d))
        QTest::qFail("the screen was not exposed", __FILE__, __LINE__);
}

// A touch on the box's indicator, through the window system.
void tapIndicator(QCheckBox *box)
{
    // The point is mapped into top-level coordinates because the click is delivered to the window
    // handle, not to the box.
    QWidget *top = box->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, box->mapTo(top, QPoint(20, 15)));
}

TVXPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<TVXPushButton *>(QLatin1String(name));
}

// Object names of the buttons visible within w, sorted so that the comparison does not depend on
// child order.
QStringList visibleButtons(QWidget *w)
{
    QStringList out;
    for (TVXPushButton *b : w->findChildren<TVXPushButton *>()) {
        if (b->isVisibleTo(w))
            out << b->objectName();
    }
    out.sort();
    return out;
}

// Counts the rows of setting type 1 through a separate connection, or returns -1 if the file does
// not open or the query fails; the inner scope releases the handles before removeDatabase.
int privacyRows()
{
    int rows = -1;
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "count");
        raw.setDatabaseName(QStringLiteral("database.db3"));
        if (raw.open()) {
            QSqlQuery q(raw);
            if (q.exec(QStringLiteral("select count(*) from Table_Setting where settingType = 1"))
                && q.next())
                rows = q.value(0).toInt();
            raw.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return rows;
}

} // namespace

class tst_ReportScreens : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_root.reset(new TempRoot);
        // The pinyin keyboard of the text fields reads its dictionary once.
        QVERIFY(m_root->writeFile(QStringLiteral("pinyin/ziku"), QByteArray("a\xe5\x95\x8a\r\n")));
        PhoneticCfg::Instance();
    }
    void cleanup() { m_root.reset(); }

    // Which tiles the two menus show, and their fonts, per language.
    void menus_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<QPoint>("hospitalAt");
        QTest::addColumn<int>("hospitalPt");
        QTest::addColumn<int>("backPt");
        const QStringList all
                = {"pushButton_back",   "pushButton_print",  "pushButton_referencerange",
                   "pushButton_remark", "pushButton_report", "pushButton_testlanguage",
                   "pushButton_unit"};
        const QStringList five
                = {"pushButton_back", "pushButton_print", "pushButton_referencerange",
                   "pushButton_report", "pushButton_unit"};
        // The Chinese row shows all seven tiles; the other two hide the remark and test-language
        // tiles, move the hospital tile and change its point size.
        QTest::newRow("Chinese") << 1 << all << QPoint(204, 249) << 16 << 16;
        QTest::newRow("English") << 2 << five << QPoint(309, 249) << 14 << 14;
        QTest::newRow("German") << 5 << five << QPoint(309, 249) << 12 << 14;
    }
    void menus()
    {
        QFETCH(int, language);
        QFETCH(QStringList, tiles);
        QFETCH(QPoint, hospitalAt);
        QFETCH(int, hospitalPt);
        QFETCH(int, backPt);
        LanguageScope scope(language);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        CheckCustomDialog menu;
        showIt(menu);
        QCOMPARE(visibleButtons(&menu), tiles);
        VK7_LOOK(&menu, QStringLiteral("checkcustom_") + tag);

        // Basic information opens the report menu, whose hospital tile opens
        // the hospital screen; each Return comes back to its opener.
        ModalScript script(
                {[&](QWidget *report) {
                     QCOMPARE(report->objectName(), QStringLiteral("ReportCustomDialog"));
                     TVXPushButton *hospital = button(report, "pushButton_hospital");
                     QCOMPARE(hospital->pos(), hospitalAt);
                     QCOMPARE(hospital->font().pointSize(), hospitalPt);
                     QCOMPARE(button(report, "pushButton_Back")->font().pointSize(), backPt);
                     // The office tile is visible only for language 1.
                     QCOMPARE(button(report, "pushButton_office")->isVisibleTo(report),
                              language == 1);
                     lookAt(report, QStringLiteral("reportcustom_") + tag);
                     windowTap(hospital);
                 },
                 [&](QWidget *hospital) {
                     QCOMPARE(hospital->objectName(), QStringLiteral("OrganizationCustomDialog"));
                     lookAt(hospital, QStringLiteral("hospital_") + tag);
                     ModalScript::tapButton(hospital, "pushButton_Back");
                 },
                 [](QWidget *report) {
                     QCOMPARE(report->objectName(), QStringLiteral("ReportCustomDialog"));
                     ModalScript::tapButton(report, "pushButton_Back");
                 }});
        windowTap(button(&menu, "pushButton_report"));
        QTRY_VERIFY(script.done());
        // The check menu is still open after both screens have returned to it.
        QVERIFY(menu.isVisible());
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // The tiles that open a screen of another menu, as a touch reaches them.
    void tileScreens_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("screen");
        QTest::newRow("reference ranges") << "pushButton_referencerange"
                                          << "RRSelectSexDialog";
        QTest::newRow("print settings") << "pushButton_print"
                                        << "PrintCustomDialog";
    }
    void tileScreens()
    {
        QFETCH(QString, tile);
        QFETCH(QString, screen);
        LanguageScope scope(GlobalVariable::Chinese);
        CheckCustomDialog menu;
        showIt(menu);
        // Checks the class of the opened modal and rejects it so that its exec returns.
        ModalScript script({[&](QWidget *opened) {
            QCOMPARE(QString::fromLatin1(opened->metaObject()->className()), screen);
            static_cast<QDialog *>(opened)->reject();
        }});
        windowTap(button(&menu, qPrintable(tile)));
        QTRY_VERIFY(script.done());
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // The hospital and remark screens store what they show when left, empty
    // texts included.
    void reportTextsSavedOnClose()
    {
        LanguageScope scope(GlobalVariable::Chinese);
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        settings->reloadIni();
        // Seeds all three hospital fields so that the test can tell a cleared title from an
        // untouched dealer.
        settings->setHosptialinfo({QStringLiteral("First Hospital"), QStringLiteral("138"),
                                   QStringLiteral("Dealer")});
        {
            OrganizationCustomDialog d;
            showIt(d);
            auto *hospital = d.findChild<QLineEdit *>(QStringLiteral("lineEdit_hospital"));
            auto *phone = d.findChild<QLineEdit *>(QStringLiteral("lineEdit_phone"));
            QCOMPARE(hospital->text(), QStringLiteral("First Hospital"));
            // The phone field has no keyboard of its own: the numeric keypad.
            QVERIFY(!qobject_cast<TavrinIM *>(InputContext::inputContext(phone)));
            QVERIFY(qobject_cast<TavrinIM *>(InputContext::inputContext(hospital)));
            hospital->clear();
            phone->setText(QStringLiteral("139"));
            windowTap(button(&d, "pushButton_Back"));
        }
        const HosptialInfo info = settings->getHosptialinfo();
        // A cleared field is stored as an empty text, not skipped.
        QCOMPARE(info.reporttitle, QString());
        QCOMPARE(info.phone, QStringLiteral("139"));
        QCOMPARE(info.dealer, QStringLiteral("Dealer"));
        {
            RemarksSetDialog d;
            showIt(d);
            auto *remark = d.findChild<QLineEdit *>();
            auto *keyboard = qobject_cast<TavrinIM *>(InputContext::inputContext(remark));
            QVERIFY(keyboard);
            // Emitting the keyboard's commit signal enters text the way the input method would.
            emit keyboard->setCommitString(QStringLiteral("空腹采血"));
            VK7_LOOK(&d, QStringLiteral("remarks_zh"));
            QVERIFY(d.findChild<QTextBrowser *>()->toPlainText().contains(QStringLiteral("A4/A5")));
            windowTap(button(&d, "pushButton_Back"));
        }
        QCOMPARE(settings->getRemarks(), QStringLiteral("空腹采血"));
    }

    // The replacement form: an empty field is refused; submitted, the
    // texts are stored; its back button rejects it and stores nothing.
    void replacementForm()
    {
        LanguageScope scope(GlobalVariable::Chinese);
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        settings->reloadIni();
        // An empty phone makes the first submit refuse with a box.
        settings->setHosptialinfo({QStringLiteral("H"), QString(), QStringLiteral("D")});
        {
            SetCompensateDialog form;
            auto *phone = form.findChild<QLineEdit *>(QStringLiteral("lineEdit_phone"));
            auto *latin = qobject_cast<TavrinIM *>(InputContext::inputContext(phone));
            // The phone field's TavrinIM must exist and differ from the hospital field's.
            QVERIFY(latin
                    && latin
                            != InputContext::inputContext(form.findChild<QLineEdit *>(
                                    QStringLiteral("lineEdit_hospital"))));
            // Three steps: the form itself as the modal (submit with the phone empty), the refusal
            // box, then the form again with a phone committed through its keyboard.
            ModalScript script(
                    {[&](QWidget *w) {
                         QCOMPARE(w, &form);
                         lookAt(w, QStringLiteral("compensate_zh"));
                         ModalScript::tapButton(w, "pushButton_set");
                     },
                     ModalScript::Step([](QWidget *box) { ModalScript::tapButton(box, 0); }),
                     [&](QWidget *w) {
                         emit latin->setCommitString(QStringLiteral("13800000000"));
                         ModalScript::tapButton(w, "pushButton_set");
                     }});
            // The second submit accepts the form.
            QCOMPARE(form.exec(), int(QDialog::Accepted));
            QVERIFY2(script.seen.value(1).contains(QStringLiteral("请输入信息！")),
                     qPrintable(script.seen.join('\n')));
        }
        QCOMPARE(settings->getHosptialinfo().phone, QStringLiteral("13800000000"));
        {
            SetCompensateDialog form;
            ModalScript script({[](QWidget *w) {
                auto *hospital = w->findChild<QLineEdit *>(QStringLiteral("lineEdit_hospital"));
                hospital->setText(QStringLiteral("Other"));
                ModalScript::tapButton(w, "pushButton_Back");
            }});
            // Back rejects the form, and the title typed before it is not stored.
            QCOMPARE(form.exec(), int(QDialog::Rejected));
        }
        QCOMPARE(settings->getHosptialinfo().reporttitle, QStringLiteral("H"));
    }

    // Both prompts on while the keys read 0 (or are absent); a press toggles,
    // the close writes both; values other than 0 and 1 read as off.
    void operationSwitches_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("afterPress");
        // -1 leaves both keys absent. Absent and 0 show on and 1 shows off; any other value, such
        // as 7, also shows off. A press writes 1 from on and 0 from off, and from 7 it writes 1,
        // which still shows off.
        QTest::newRow("absent") << -1 << true << 1;
        QTest::newRow("on") << 0 << true << 1;
        QTest::newRow("off") << 1 << false << 0;
        QTest::newRow("odd") << 7 << false << 1;
    }
    void operationSwitches()
    {
        QFETCH(int, stored);
        QFETCH(bool, on);
        QFETCH(int, afterPress);
        LanguageScope scope(GlobalVariable::English);
        DeviceSettingIni *settings = DeviceSettingIni::Instance();
        settings->reloadIni();
        if (stored >= 0) {
            settings->setBluefilmPrompt(stored);
            settings->setPanelTypeHelpIsNeed(stored);
        }
        const QString chosen = QStringLiteral(":/images/pushbuttonoption_ok");
        const QString plain = QStringLiteral(":/images/pushbuttonoption");
        {
            OperateSetDialog d;
            showIt(d);
            TVXPushButton *blue = button(&d, "pushButton_bluefilm");
            TVXPushButton *water = button(&d, "pushButton_waterbox");
            QCOMPARE(blue->getPicName(), on ? chosen : plain);
            QCOMPARE(water->getPicName(), on ? chosen : plain);
            windowTap(blue);
            // The picture after the press follows the value written: chosen only when afterPress
            // is 0.
            QCOMPARE(blue->getPicName(), afterPress == 0 ? chosen : plain);
            if (stored == -1)
                VK7_LOOK(&d, QStringLiteral("operation_en"));
            windowTap(button(&d, "pushButton_Back"));
            QVERIFY(!d.isVisible());
        }
        QCOMPARE(settings->getBluefilmPrompt(), afterPress);
        // The waterbox value was not pressed: it is written back as stored, or as 0 when absent.
        QCOMPARE(settings->getPanelTypeHelpIsNeed(), stored < 0 ? 0 : stored);
    }

    // Each click stores the consent at once, in one row; the page opens on
    // the stored state, at the top of the policy.
    void privacyConsent()
    {
        LanguageScope scope(GlobalVariable::Chinese);
        {
            PrivacyDialog d;
            showIt(d);
            auto *box = d.findChild<QCheckBox *>();
            QVERIFY(!box->isChecked());
            VK7_LOOK(&d, QStringLiteral("privacy_zh"));
            // The first click writes value 1 at once, while the dialog is still open.
            tapIndicator(box);
            Struct_Setting s;
            s.settingType = 1;
            QVERIFY(SqliteInterface::Instance()->GetSettingInfo(s));
            QCOMPARE(s.settingValue, 1);
            // The second click writes 0; closing the dialog adds no further change.
            tapIndicator(box);
            d.close();
        }
        Struct_Setting s;
        s.settingType = 1;
        QVERIFY(SqliteInterface::Instance()->GetSettingInfo(s));
        QCOMPARE(s.settingValue, 0);
        // Both clicks updated one row instead of adding a second.
        QCOMPARE(privacyRows(), 1);
        PrivacyDialog again;
        auto *policy = again.findChild<QTextBrowser *>();
        // The policy is scrolled to its end before showing, to check that showing returns it to
        // the top.
        policy->verticalScrollBar()->setValue(policy->verticalScrollBar()->maximum());
        showIt(again);
        QCOMPARE(policy->verticalScrollBar()->value(), 0);
        QVERIFY(!again.findChild<QCheckBox *>()->isChecked());
    }

    // The QC parameter buttons do nothing; only Return leaves.
    void qcParameterButtonsDoNothing()
    {
        LanguageScope scope(GlobalVariable::Chinese);
        QualityControlParametersDialog d;
        showIt(d);
        VK7_LOOK(&d, QStringLiteral("qcparameters_zh"));
        // Neither button may open a modal or close the screen.
        windowTap(button(&d, "pushButton_add"));
        windowTap(button(&d, "pushButton_query"));
        QVERIFY(d.isVisible());
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &d);
        windowTap(button(&d, "pushButton_Back"));
        QVERIFY(!d.isVisible());
        // Return closes the screen by accepting it.
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

private:
    std::unique_ptr<TempRoot> m_root;
};

VK7_TEST(tst_ReportScreens)
#include "tst_reportscreens.moc"
